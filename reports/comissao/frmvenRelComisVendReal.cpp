#include "reports/comissao/frmvenRelComisVendReal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QPushButton>

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/CaixaData.h"
#include "reports/ListaVendedores.h"
#include "reports/comissao/ComissaoRecebida.h"

using namespace FuncoesDiv;
using namespace relatorios;
using report::SummaryType;

// ---------------------------------------------------------------- design

acrComissaoVendReal::acrComissaoVendReal()
    : DesenhoPeriodo(QStringLiteral("Comissão de Vendedor por Recebimentos"),
                       QStringLiteral("Comissão de Vendedor por recebimentos"), QStringLiteral("acrComissaoVendReal.rdf")) {
  Grupo(2, GroupHeader2, GroupFooter2);
  report::Section& gh = *GroupHeader2;
  gh.setHeight(report::cm(1.05));
  Rotulo(gh, "lblVendedor", 0, 0.05, 1.8, QStringLiteral("Vendedor:"), true);
  Caixa(gh, "fldVendedor", 1.8, 0.05, 12).setBold(true);
  static const ColunaDesenho colunas[] = {{"lblVenda", "Venda", "fldVenda", 0, 1.8, false},
                                          {"lblDocto", "Docto.", "fldDocto", 1.8, 2.4, false},
                                          {"lblCliente", "Cliente", "fldCliente", 4.2, 8.2, false},
                                          {"lblTotal", "Total Venda", "fldTotal", 12.4, 2.6, true},
                                          {"lblPorc", "%", "fldPorc", 15.0, 1.4, true},
                                          {"lblComis", "Comissão", "fldComis", 16.4, 2.4, true}};
  Colunas(gh, 0.5, colunas, 6);
  Regua(gh, "LineVendedor", 1.0, largura());
  report::Section& gf = *GroupFooter2;
  gf.setHeight(report::cm(0.6));
  gf.addLine(QStringLiteral("LineTotal"), largura() / 2, report::cm(0.02), largura(), report::cm(0.02));
  Rotulo(gf, "lblTotal2", 9.0, 0.1, 3, QStringLiteral("Total :"), true);
  Soma(gf, "fldSomaTotal", 12.4, 0.1, 2.6, SummaryType::Group);
  Soma(gf, "fldSomaComis", 16.4, 0.1, 2.4, SummaryType::Group).setDataField(QStringLiteral("fldComis"));
}

acrComissaoVendReal& acrComissaoVendReal::instancia() {
  static acrComissaoVendReal a;
  return a;
}

void acrComissaoVendReal::ActiveReport_DataInitialize() {
  Campos({"fldVendedor", "fldDocto", "fldVenda", "fldCliente", "fldTotal", "fldComis", "fldPorc"});
}

void acrComissaoVendReal::ActiveReport_ReportStart() {
  chave_ = QVariant();
  GroupHeader2->setGroupValue(QVariant());
  InicioRelatorio(janela_);
}

void acrComissaoVendReal::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const QVariant codigo = Coluna("col_codigo");
  if (!chave_.isValid() || chave_ != codigo) {
    chave_ = codigo;
    GroupHeader2->setGroupValue(codigo);
    field("fldVendedor") = Texto(codigo) + QStringLiteral(" - ") + Texto(Coluna("col_nome"));
    toc().add(field("fldVendedor").value().toString());
  }
  field("fldVenda") = TextoData(Coluna("data_venda"));
  field("fldDocto") = Texto(Coluna("rec_docto"));
  const QVariant cliente = Coluna("cf_codigo");
  field("fldCliente") = cliente.isNull() ? Texto(Coluna("cf_nome"))
                                         : Texto(cliente) + QStringLiteral(" - ") + Texto(Coluna("cf_nome"));
  field("fldTotal") = DuasCasas(Coluna("tot"));
  field("fldPorc") = DuasCasas(Coluna("percentual"));
  field("fldComis") = DuasCasas(Coluna("com"));
  Avanca(eof);
}

// ---------------------------------------------------------------- window

namespace {

// The one exit of a failed run: logged, told, the pointer and the status text put back.
void falhaCvr(const std::exception& e) {
  if (Cancelado(e)) return;
  vb::Err().Set(e);
  GravaLogErro(QStringLiteral("Relatorio de comissão real"));
  strMensagem = QStringLiteral("Não foi possível executar o  comando!") + QStringLiteral("\r") + QString::fromUtf8(e.what());
  strBotoes = QStringLiteral("16");
  strTitulo = QStringLiteral("Erro na Abertura da Tabela");
  Mensagem();
  MensagemStatus(QString());
  ui::screen().setMousePointer(ui::vbDefault);
}

}  // namespace

frmvenRelComisVendReal::frmvenRelComisVendReal()
    : JanelaComissaoVendedor({QStringLiteral("frmvenRelComisVendReal"), QStringLiteral("Relatório de Comissão por Recebimentos")}) {
  PoeVendedores(false);
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  cmdImprime->setToolTip(QStringLiteral("imprime"));
  PoeBotoes();
  Encadeia(cmbVendedor, cmdImprime);
  Carrega();
}

void frmvenRelComisVendReal::Executa() {
  // One bar over the work rows (both passes) and the report's run.
  EtapasProgresso etapas({70, 30});
  MensagemStatus(QStringLiteral("Aguarde ... Selecionando informações."));
  ui::screen().setMousePointer(ui::vbHourglass);
  const auto termina = [] {
    MensagemStatus(QString());
    ui::screen().setMousePointer(ui::vbDefault);
  };
  try {
    if (!Comissao::PreencheRecebimentos(tdbPeriodoIni->text(), tdbPeriodoFin->text())) return termina();
    QVariantList v;
    strSql = Comissao::FonteRecebimentos(Vendedor(), v);
    if (!AbreConsulta(v)) return termina();
    termina();
  } catch (const std::exception& e) {
    falhaCvr(e);
    return;
  }
  Mostra(acrComissaoVendReal::instancia(), this);
  Comissao::LimpaRecebimentos();
  Progresso(101);
}
