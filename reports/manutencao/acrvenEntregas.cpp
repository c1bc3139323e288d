#include "reports/manutencao/acrvenEntregas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/report/Section.h"

#include <cmath>

using namespace relatorios;

namespace {
qint64 centavosEntrega(const QVariant& v) { return v.isNull() ? 0 : qint64(std::llround(v.toString().toDouble() * 100)); }
QString textoCentavosEntrega(qint64 c) { return DuasCasas(QString::number(double(c) / 100.0, 'f', 2)); }
}  // namespace

acrvenEntregas::acrvenEntregas()
    : DesenhoPeriodo(QStringLiteral("Relatório de Entregas"), QStringLiteral("Relatório de Entregas"),
                       QStringLiteral("acrvenEntregas.rdf")) {
  imgLogo->setVisible(false);
  LBL_Periodo = fldTitulo;
  for (const auto& c : PageFooter().controls()) c->setVisible(false);
  Grupo(1, GroupHeader1, GroupFooter1);
  report::Section& gh = *GroupHeader1;
  gh.setHeight(report::cm(0.6));
  static const ColunaDesenho colunas[] = {{"lblData", "Data", "fldData1", 0, 2.0, false},
                                          {"lblEntregador", "Entregador", "fldEntregador", 2.1, 6.0, false},
                                          {"lblControle", "Controle", "fldNControle", 8.2, 1.8, true},
                                          {"lblPedido", "Nº Pedido", "fldNPedido", 10.1, 1.8, true},
                                          {"lblValor", "Valor", "fldValor", 12.1, 2.3, true},
                                          {"lblTaxa", "Taxa", "fldTaxa", 14.5, 2.0, true},
                                          {"lblTotal", "Total", "fldTotal", 16.6, 2.8, true}};
  Colunas(gh, 0.1, colunas, 7);
  report::Section& gf = *GroupFooter1;
  gf.setHeight(report::cm(1.6));
  Regua(gf, "LineRodape", 0.05, largura());
  struct Linha {
    const char* rotulo;
    const char* texto;
    const char* campo;
    double left, top, wRotulo, wCampo;
  };
  static const Linha linhas[] = {
      {"lblQtde", "Qtde Entregas:", "fldQtde", 0, 0.15, 2.6, 1.0},
      {"lblQtdeCompra", "Qtde Compra Fora:", "fldQtdeCompra", 3.8, 0.15, 3.0, 1.0},
      {"lblValores", "Valores (R$) :", nullptr, 9.6, 0.15, 2.4, 0},
      {"lblQtdeTransf", "Qtde Transfer.:", "fldQtdeTransf", 0, 0.6, 2.6, 1.0},
      {"lblQtdeDoacao", "Qtde Doações:", "fldQtdeDoacao", 3.8, 0.6, 3.0, 1.0},
      {"lblMedia", "Média Geral (Somente Entregas):", "fldMedia", 9.6, 0.6, 5.4, 2.5},
      {"lblQtdeCancel", "Qtde Cancel.:", "fldQtdeCancel", 0, 1.05, 2.6, 1.0},
      {"lblViagens", "Total de Viagens:", "fldQtdeViagens", 3.8, 1.05, 3.0, 1.0},
      {"lblPagar", "Total a Pagar:", "fldPagar", 9.6, 1.05, 2.6, 2.5}};
  for (const Linha& l : linhas) {
    Rotulo(gf, l.rotulo, l.left, l.top, l.wRotulo, QString::fromUtf8(l.texto), true);
    if (l.campo) Caixa(gf, l.campo, l.left + l.wRotulo, l.top, l.wCampo, report::Align::Right).setBold(true);
  }
  Caixa(gf, "fldValorTotal", 12.1, 0.15, 2.3, report::Align::Right).setBold(true);
  Caixa(gf, "fldTaxaTotal", 14.5, 0.15, 2.0, report::Align::Right).setBold(true);
  Caixa(gf, "fldTotalGeral", 16.6, 0.15, 2.8, report::Align::Right).setBold(true);
}

void acrvenEntregas::ActiveReport_DataInitialize() {
  Campos({"fldData1", "fldNControle", "fldEntregador", "fldNPedido", "fldValor", "fldTotal", "fldTaxa", "fldQtde",
          "fldMedia", "fldQtdeCompra", "fldQtdeTransf", "fldQtdeDoacao", "fldQtdeCancel", "fldQtdeViagens", "fldPagar",
          "fldValorTotal", "fldTotalGeral", "fldTaxaTotal"});
}

void acrvenEntregas::ActiveReport_ReportStart() {
  entregas_ = transferencias_ = compras_ = doacoes_ = canceladas_ = 0;
  valorTotal_ = taxaTotal_ = totalGeral_ = 0;
  InicioRelatorio(janela_);
}

void acrvenEntregas::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const QString entregador = Texto(Coluna("col_nome"));
  const QVariant numero = Coluna("ped_numero");
  const qint64 pedido = centavosEntrega(Coluna("ped_total"));
  const bool cancelada = entregador == QLatin1String("CANCELADA");
  field("fldData1") = TextoData(Coluna("ent_data"));
  field("fldEntregador") = entregador;
  field("fldNControle") = Texto(Coluna("ent_romaneio"));
  field("fldNPedido") = Texto(numero);
  const QString valor = pedido < 5 ? QStringLiteral("0,00") : textoCentavosEntrega(pedido);
  field("fldValor") = valor;
  if (!cancelada) valorTotal_ += pedido;

  const QVariant taxa = Coluna("ent_taxa");
  if (taxa.isNull()) {
    field("fldTaxa") = QStringLiteral("0,00");
    field("fldTotal") = valor;
    if (!cancelada) totalGeral_ += pedido;
  } else {
    const qint64 t = centavosEntrega(taxa);
    field("fldTaxa") = textoCentavosEntrega(t);
    taxaTotal_ += t;
    field("fldTotal") = textoCentavosEntrega(pedido + t);
    if (!cancelada) totalGeral_ += pedido + t;
  }

  if (entregador == QStringLiteral("TRANSFERÊNCIA")) ++transferencias_;
  else if (entregador == QLatin1String("COMPRA FORA")) ++compras_;
  else if (entregador == QStringLiteral("DOAÇÃO")) ++doacoes_;
  else if (cancelada) ++canceladas_;
  else ++entregas_;
  const int viagens = entregas_ + transferencias_ + compras_ + doacoes_ + canceladas_;
  field("fldQtde") = QString::number(entregas_);
  field("fldQtdeTransf") = QString::number(transferencias_);
  field("fldQtdeCompra") = QString::number(compras_);
  field("fldQtdeDoacao") = QString::number(doacoes_);
  field("fldQtdeCancel") = QString::number(canceladas_);
  field("fldQtdeViagens") = QString::number(viagens);
  // No ordinary delivery counted yet: the average shows 0,00.
  field("fldMedia") = entregas_ == 0 ? QStringLiteral("0,00")
                                     : DuasCasas(QString::number(double(totalGeral_) / 100.0 / entregas_, 'f', 6));
  field("fldPagar") = textoCentavosEntrega(qint64(viagens) * 200);
  field("fldValorTotal") = textoCentavosEntrega(valorTotal_);
  field("fldTaxaTotal") = textoCentavosEntrega(taxaTotal_);
  field("fldTotalGeral") = textoCentavosEntrega(totalGeral_);
  Avanca(eof);
}
