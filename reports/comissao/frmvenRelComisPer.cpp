#include "reports/comissao/frmvenRelComisPer.h"

#include <QPushButton>

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/CaixaData.h"

using namespace FuncoesDiv;
using namespace relatorios;
using report::SummaryType;

// ---------------------------------------------------------------- design

acrComissPeriodo::acrComissPeriodo()
    : DesenhoPeriodo(QStringLiteral("Comissões  -  Período/Vendedor"),
                       QStringLiteral("Comissões  -  Período/Vendedor"), QStringLiteral("acrComissPeriodo.rdf")) {
  fldTitulo->setVisible(false);
  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(2, GroupHeader2, GroupFooter2);
  grupos_ = PassoGrupos({GroupHeader2});
  report::Section& gp = *GroupHeader1;
  gp.setHeight(report::cm(1.05));
  Rotulo(gp, "lblPeriodoTit", 0, 0.05, 1.6, QStringLiteral("Período:"), true);
  lblPeriodo = &Caixa(gp, "lblPeriodo", 1.6, 0.05, 6);
  lblPeriodo->setDataField(QString());
  static const ColunaDesenho colunas[] = {{"lblData", "Data", "fldDataMov", 0, 2.2, false},
                                          {"lblHistorico", "Histórico", "fldHistorico", 2.3, 12.0, false},
                                          {"lblValor", "Valor Comissão", "fldValorCom", 15.0, 3.5, true}};
  Colunas(gp, 0.5, colunas, 3);
  Regua(gp, "LinePeriodo", 1.0, largura());
  if (auto* t = Detail().find<report::TextBox>(QStringLiteral("fldValorCom")))
    t->setOutputFormat(QStringLiteral("###,##0.00"));
  report::Section& gc = *GroupHeader2;
  gc.setHeight(report::cm(0.5));
  Rotulo(gc, "lblColab", 0, 0.05, 2.2, QStringLiteral("Colaborador :"), true);
  Caixa(gc, "fldColab", 2.3, 0.05, 12).setBold(true);
  report::Section& fc = *GroupFooter2;
  fc.setHeight(report::cm(0.6));
  Rotulo(fc, "lblTotalVend", 9.0, 0.05, 6.0, QStringLiteral("Total Vendedor:"), true, report::Align::Right);
  Soma(fc, "fldSomaVend", 15.0, 0.05, 3.5, SummaryType::Group).setDataField(QStringLiteral("fldValorCom"));
  Regua(fc, "LineVendedor", 0.55, largura());
  report::Section& fp = *GroupFooter1;
  fp.setHeight(report::cm(0.55));
  Rotulo(fp, "lblTotalPer", 9.0, 0.05, 6.0, QStringLiteral("Total Período:"), true, report::Align::Right);
  Soma(fp, "fldSomaPer", 15.0, 0.05, 3.5, SummaryType::Report).setDataField(QStringLiteral("fldValorCom"));
}

acrComissPeriodo& acrComissPeriodo::instancia() {
  static acrComissPeriodo a;
  return a;
}

QString acrComissPeriodo::Historico(const QVariant& operacao, const QVariant& historico) {
  const QString numero =
      operacao.isNull() ? QString() : QString::number(operacao.toLongLong()).rightJustified(2, QLatin1Char('0'));
  return numero + QStringLiteral("-") + Texto(historico);
}

void acrComissPeriodo::ActiveReport_DataInitialize() {
  Campos({"fldColab", "fldDataMov", "fldHistorico", "fldValorCom"});
}

void acrComissPeriodo::ActiveReport_ReportStart() {
  grupos_.Inicia();
  if (InicioRelatorio(nullptr) && janela_)
    lblPeriodo->setText(janela_->PeriodoIni() + QStringLiteral(" a ") + janela_->PeriodoFin());
}

void acrComissPeriodo::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const QString colab = TituloVendedor(Coluna("col_codigo"), Coluna("col_nome"));
  grupos_.Novo(0, Coluna("col_codigo"));
  field("fldColab") = colab;
  field("fldDataMov") = TextoData(Coluna("mov_data"));
  field("fldHistorico") = Historico(Coluna("odc_num"), Coluna("mov_historico"));
  field("fldValorCom") = Valor(Coluna("mov_valor"));
  Avanca(eof);
}

// ---------------------------------------------------------------- window

frmvenRelComisPer::frmvenRelComisPer()
    : JanelaRelatorio({QStringLiteral("frmvenRelComisPer"),
                       QStringLiteral("Comissões Por Período"),
                       {},
                       false,
                       false,
                       QStringLiteral("Movimento de Comissão")}) {
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  cmdImprime->setToolTip(QStringLiteral("imprime"));
  PoeBotoes();
  Carrega();
}

bool frmvenRelComisPer::ConsisteAntes() {
  const auto ini = tdbPeriodoIni->data();
  const auto fin = tdbPeriodoFin->data();
  if (!ini)
    Recusa(QStringLiteral("Favor preencher período inicial."), tdbPeriodoIni);
  else if (!fin)
    Recusa(QStringLiteral("Favor preencher período final."), tdbPeriodoFin);
  else if (*fin < *ini)
    Recusa(QStringLiteral("Período final menor que o inicial."), tdbPeriodoIni);
  else
    return true;
  return false;
}

void frmvenRelComisPer::Executa() {
  MensagemStatus(QStringLiteral("Selecionando Movimento, aguarde..."));
  ui::screen().setMousePointer(ui::vbHourglass);
  strSql = "select a.*, b.col_nome from" + NomeTabela("mov_comissao") + "a," + NomeTabela("colaboradores") +
           "b where a.mov_data between ? and ? and a.emp_codigo = ? and a.est_codigo = ? and a.emp_codigo = "
           "b.emp_codigo and a.col_codigo = b.col_codigo"
           " order by a.col_codigo, a.mov_data";
  const bool aberta = AbreConsulta(
      {DataValor(tdbPeriodoIni->text()), DataValor(tdbPeriodoFin->text()), int(intEmpresa), int(intEstab)});
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  if (aberta) Mostra(acrComissPeriodo::instancia(), this);
}
