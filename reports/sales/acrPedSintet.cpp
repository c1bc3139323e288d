#include "reports/sales/acrPedSintet.h"

#include "platform/report/Section.h"

using report::SummaryType;
using namespace relatorios;

namespace {
constexpr double kTwipPs = 1.0 / 567.0;
}  // namespace

acrPedSintet::acrPedSintet()
    : DesenhoPedidos(QStringLiteral("Pedidos - Sintético"), QStringLiteral("Pedidos - Sintético"),
                     QStringLiteral("acrPedSintet.rdf")) {
  fldTitulo->setVisible(false);
  Grupo(4, GroupHeader4, GroupFooter4);
  Grupo(3, GroupHeader3, GroupFooter3);
  Grupo(1, GroupHeader1, GroupFooter1);
  grupos_ = PassoGrupos({GroupHeader3, GroupHeader1});
  GroupHeader4->setHeight(0);
  GroupHeader3->setHeight(report::cm(0.55));
  Caixa(*GroupHeader3, "fldVendedor", 0, 0.05, largura() / report::cm(1)).setBold(true);

  report::Section& gd = *GroupHeader1;
  gd.setHeight(report::cm(1.05));
  Rotulo(gd, "lblDataPedido", 0, 0.05, 2.6, QStringLiteral("Data do Pedido:"), true);
  Caixa(gd, "fldDataPedido", 2.6, 0.05, 2.5, report::Align::Left, "fldData");
  static const ColunaDesenho colunas[] = {
      {"lblDocto", "Docto", "fldDocto", 0, 709 * kTwipPs, false},
      {"lblMarca", "CNPJ/CPF", "fldMarca", 720 * kTwipPs, 1550 * kTwipPs, false},
      {"lblCli", "Nome Cliente", "fldCli", 2265 * kTwipPs, 3300 * kTwipPs, false},
      {"lblPrevisao", "Previsão", "fldPrevisao", 5600 * kTwipPs, 750 * kTwipPs, false},
      {"lblCondicao", "Condição", "fldCondPagto", 6380 * kTwipPs, 1450 * kTwipPs, false},
      // Wide enough for the longest nature ("VENDA/ENTREGA FUTURA"), the total at the right edge.
      {"lblNatOper", "Nat. Oper.", "fldNatOper", 7860 * kTwipPs, 2090 * kTwipPs, false},
      {"lblTotal", "Total Venda", "fldTotal", 9960 * kTwipPs, 1040 * kTwipPs, true}};
  Colunas(gd, 0.55, colunas, 7);
  const double left = 9960 * kTwipPs, width = 1040 * kTwipPs;
  Rodape(*GroupFooter1, 0.55, "lblTotalDia", QStringLiteral("Total do Dia:"), 4.0, "fldSomaDia", left, width,
         SummaryType::Group);
  Rodape(*GroupFooter3, 0.55, "lblTotalVend", QStringLiteral("Total Vendedor:"), 4.0, "fldSomaVend", left, width,
         SummaryType::Group);
  Rodape(*GroupFooter4, 0.6, "lblTotalGeral", QStringLiteral("Total Geral:"), 4.0, "fldSomaGeral", left, width,
         SummaryType::Report, "LineGeral");
}

acrPedSintet& acrPedSintet::instancia() {
  static acrPedSintet a;
  return a;
}

void DesenhoPedidos::CamposPedido() {
  Campos({"fldVendedor", "fldData", "fldDocto", "fldMarca", "fldCli", "fldPrevisao", "fldCondPagto", "fldTotal",
          "fldNatOper"});
}

void DesenhoPedidos::ActiveReport_ReportStart() {
  grupos_.Inicia();
  InicioRelatorio(nullptr);
}

void DesenhoPedidos::LinhaPedido() {
  const QString vendedor = Texto(Coluna("col_nome"));
  const QString data = TextoData(Coluna("ped_data"));
  grupos_.Novo(0, vendedor);
  grupos_.Novo(1, data);
  field("fldData") = data;
  field("fldVendedor") = vendedor;
  field("fldDocto") = Texto(Coluna("ped_numero"));
  field("fldMarca") = Texto(Coluna("cf_docto"));
  field("fldCli") = TextoCliente(Coluna("cf_codigo"), Coluna("cf_nome"));
  field("fldPrevisao") = TextoData(Coluna("ped_previsao"));
  field("fldCondPagto") = Texto(Coluna("cpr_descricao"));
  field("fldNatOper") = Texto(Coluna("no_descr"));
  field("fldTotal") = DuasCasas(Coluna("ped_total"));
}

void acrPedSintet::ActiveReport_DataInitialize() { CamposPedido(); }

void acrPedSintet::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  LinhaPedido();
  Avanca(eof);
}
