#include "reports/manutencao/acrComandas.h"

#include "platform/report/Section.h"

#include <QLocale>

using report::SummaryType;
using namespace relatorios;

// ================================================================ acrRelComandaAberta

acrRelComandaAberta::acrRelComandaAberta()
    : DesenhoRelatorio(QStringLiteral("Comandas em aberto"), QStringLiteral("Comandas em aberto"),
                       QStringLiteral("acrRelComandaAberta.rdf")) {
  fldTitulo->setVisible(false);
  Grupo(1, GroupHeader1, GroupFooter1);
  report::Section& gh = *GroupHeader1;
  gh.setHeight(report::cm(0.6));
  static const ColunaDesenho colunas[] = {{"lblComanda", "Comanda", "fldComanda", 0, 1.6, true},
                                          {"lblData", "Data", "fldData", 1.8, 2.0, false, "fldDataComanda"},
                                          {"lblCodVend", "Codigo", "fldCodVend", 3.9, 1.2, true},
                                          {"lblVendedor", "Vendedor", "fldvendedor", 5.3, 4.0, false, "fldVendedor"},
                                          {"lblCodProd", "Código", "fldCodProd", 9.4, 2.2, false},  // a 13-digit bar code
                                          {"lblProduto", "Produto", "fldProduto", 11.7, 5.0, false},
                                          {"lblValor", "Valor", "fldTotal", 16.8, 2.6, true}};
  Colunas(gh, 0.05, colunas, 7);
  Regua(gh, "LineColunas", 0.55, largura());
  Rodape(*GroupFooter1, 0.6, "lblTotalGeral", QStringLiteral("Total Geral:"), 4.0, "fldSomaGeral", 16.8, 2.6,
         SummaryType::Report);
}

void acrRelComandaAberta::ActiveReport_DataInitialize() {
  Campos({"fldComanda", "fldData", "fldCodVend", "fldvendedor", "fldCodProd", "fldProduto", "fldTotal"});
}

void acrRelComandaAberta::ActiveReport_ReportStart() { InicioRelatorio(nullptr); }

void acrRelComandaAberta::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  field("fldComanda") = Texto(Coluna("ped_auxiliar"));
  field("fldData") = TextoData(Coluna("ped_data"));
  field("fldCodVend") = Texto(Coluna("col_codigo"));
  field("fldvendedor") = Texto(Coluna("col_nome"));
  field("fldCodProd") = Texto(Coluna("prod_codigo"));
  field("fldProduto") = Texto(Coluna("item_descr"));
  field("fldTotal") = DuasCasas(Coluna("item_total"));
  Avanca(eof);
}

// ================================================================ acrPedAnalit

namespace {
QString formataPedAnalit(const QVariant& v, int casas) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.isNull() ? 0.0 : v.toString().toDouble(), 'f', casas);
}
}  // namespace

acrPedAnalit::acrPedAnalit()
    : DesenhoPedidos(QStringLiteral("Pedidos - Analítico"), QStringLiteral("Pedidos - Analítico"),
                     QStringLiteral("acrPedAnalit.rdf")) {
  fldTitulo->setVisible(false);
  Grupo(1, GroupHeader1, GroupFooter1);
  Grupo(2, GroupHeader2, GroupFooter2);
  Grupo(3, GroupHeader3, GroupFooter3);
  Grupo(4, GroupHeader4, GroupFooter4);
  grupos_ = PassoGrupos({GroupHeader2, GroupHeader3, GroupHeader4});
  GroupHeader1->setHeight(0);
  GroupHeader2->setHeight(report::cm(0.55));
  Caixa(*GroupHeader2, "fldVendedor", 0, 0.05, largura() / report::cm(1)).setBold(true);
  report::Section& gd = *GroupHeader3;
  gd.setHeight(report::cm(1.0));
  Rotulo(gd, "lblDataPedido", 0, 0.05, 2.6, QStringLiteral("Data do Pedido:"), true);
  Caixa(gd, "fldDataPedido", 2.6, 0.05, 2.5, report::Align::Left, "fldData");
  struct ColunaPed {
    const char* rotulo;
    const char* titulo;
    const char* campo;
    double left, width;
    bool direita;
  };
  static const ColunaPed pedido[] = {{"lblDocto", "Docto", "fldDocto", 0, 1.3, false},
                                     {"lblMarca", "CNPJ/CPF", "fldMarca", 1.4, 2.8, false},
                                     {"lblCli", "Nome Cliente", "fldCli", 4.3, 5.6, false},
                                     {"lblPrevisao", "Previsão", "fldPrevisao", 10.0, 1.9, false},
                                     {"lblCondicao", "Condição", "fldCondPagto", 12.0, 2.3, false},
                                     {"lblNatOper", "Nat.Oper.", "fldNatOper", 14.4, 2.4, false},
                                     {"lblTotal", "Total Venda", "fldTotal", 16.9, 2.5, true}};
  report::Section& go = *GroupHeader4;
  go.setHeight(report::cm(0.95));
  for (const ColunaPed& c : pedido) {
    const report::Align a = c.direita ? report::Align::Right : report::Align::Left;
    Rotulo(gd, c.rotulo, c.left, 0.5, c.width, QString::fromUtf8(c.titulo), true, a);
    Caixa(go, c.campo, c.left, 0.05, c.width, a);
  }
  static const ColunaPed itens[] = {{"lblItem", "Item", "fldItem", 0.4, 1.6, false},
                                    {"lblDescr", "Descrição", "fldDescr", 2.1, 5.6, false},
                                    {"lblVlUnit", "Vl. Unit.", "fldVlUnit", 7.8, 1.8, true},
                                    {"lblQtde", "Qtde.", "fldQtde", 9.7, 1.3, true},
                                    {"lblPeso", "Peso", "fldPeso", 11.1, 1.5, true},
                                    {"lblSubItem", "Subtotal", "fldSubItem", 12.7, 2.0, true},
                                    {"lblAjItem", "Ajuste", "fldAjItem", 14.8, 1.8, true},
                                    {"lblTotItem", "Total", "fldTotItem", 16.9, 2.5, true}};
  report::Section& d = Detail();
  d.setHeight(report::cm(0.45));
  // The detail fields are filled as formatted text ("###,##0.00", quantity "###,##0", weight "#,##0.00").
  for (const ColunaPed& c : itens) {
    const report::Align a = c.direita ? report::Align::Right : report::Align::Left;
    Rotulo(go, c.rotulo, c.left, 0.5, c.width, QString::fromUtf8(c.titulo), true, a);
    Caixa(d, c.campo, c.left, 0, c.width, a);
  }
  auto soma = [this](report::Section& s, const char* rotulo, const char* texto, const char* nome, SummaryType tipo,
                     const char* regua) {
    s.setHeight(report::cm(0.6));
    Rotulo(s, rotulo, 12.9, 0.05, 4.0, QString::fromUtf8(texto), true, report::Align::Right);
    report::TextBox& t = Caixa(s, nome, 16.9, 0.05, 2.5, report::Align::Right, "fldTotItem");
    t.setSummary(tipo, report::SummaryFunc::Sum);
    t.setOutputFormat(QStringLiteral("###,##0.00"));
    t.setBold(true);
    if (regua) Regua(s, regua, 0.55, largura());
  };
  soma(*GroupFooter4, "lblTotalPedido", "Total do Pedido:", "fldSomaPedido", SummaryType::Group, "LinePedido");
  soma(*GroupFooter3, "lblTotalDia", "Total do Dia:", "fldSomaDia", SummaryType::Group, nullptr);
  soma(*GroupFooter2, "lblTotalVend", "Total Vendedor:", "fldSomaVend", SummaryType::Group, nullptr);
  soma(*GroupFooter1, "lblTotalGeral", "Total Geral:", "fldSomaGeral", SummaryType::Report, nullptr);
  Regua(*GroupFooter1, "LineGeral", 0.0, largura());
}

acrPedAnalit& acrPedAnalit::instancia() {
  static acrPedAnalit a;
  return a;
}

void acrPedAnalit::ActiveReport_DataInitialize() {
  CamposPedido();
  Campos({"fldItem", "fldDescr", "fldVlUnit", "fldQtde", "fldPeso", "fldSubItem", "fldAjItem", "fldTotItem"});
}

void acrPedAnalit::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  LinhaPedido();
  grupos_.Novo(2, Texto(Coluna("ped_numero")));
  field("fldItem") = Texto(Coluna("prod_codigo"));
  field("fldDescr") = Texto(Coluna("item_descr"));
  field("fldVlUnit") = formataPedAnalit(Coluna("item_vlunit"), 2);
  field("fldQtde") = formataPedAnalit(Coluna("item_qtde"), 0);
  field("fldPeso") = formataPedAnalit(Coluna("item_peso"), 2);
  field("fldSubItem") = formataPedAnalit(Coluna("item_subtotal"), 2);
  field("fldAjItem") = formataPedAnalit(Coluna("item_difer"), 2);
  field("fldTotItem") = DuasCasas(Coluna("item_total"));
  Avanca(eof);
}
