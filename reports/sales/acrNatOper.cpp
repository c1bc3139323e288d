#include "reports/sales/acrNatOper.h"

#include "platform/report/Section.h"

using report::SummaryType;
using namespace relatorios;

acrNatOperBase::acrNatOperBase(const QString& arquivo, bool porCliente)
    : DesenhoGrupoTotal(QStringLiteral("Movimento por Nat. Operação"), QStringLiteral("Rezeza por Período"), arquivo) {
  static const ColunaDesenho todos[] = {{"lblData", "Data", "fldData", 0.1, 1.8, false, "fldDataLinha"},
                                        {"lblNF", "NF", "fldDocto", 1.9, 1.4, false},
                                        {"lblPedido", "Pedido", "fldPedido", 3.3, 1.8, false},
                                        {"lblMarca", "CNPJ/CPF", "fldMarca", 5.1, 2.9, false},
                                        {"lblCli", "Nome Cliente", "fldCli", 8.0, 5.4, false},
                                        {"lblCond", "Condição", "fldCondPagto", 13.4, 3.2, false},
                                        {"lblTotal", "Total Venda", "fldTotal", 16.6, 2.7, true}};
  static const ColunaDesenho cliente[] = {{"lblData", "Data", "fldData", 0.1, 2.0, false, "fldDataLinha"},
                                          {"lblNF", "NF", "fldDocto", 2.1, 2.0, false},
                                          {"lblPedido", "Pedido", "fldPedido", 4.1, 3.0, false},
                                          {"lblCond", "Condição", "fldCondPagto", 7.1, 6.0, false},
                                          {"lblTotal", "Total Venda", "fldTotal", 16.6, 2.7, true}};
  const ColunaDesenho* cols = porCliente ? cliente : todos;
  const int n = porCliente ? 5 : 7;
  report::Section& ph = PageHeader();
  // The detail's date column shows the row's field; the header's fldData is today's date.
  Colunas(ph, 2.10, cols, n);
  if (porCliente) {
    ph.setHeight(report::cm(3.20));
    Regua(ph, "LineCli", 2.60, largura());
    Caixa(ph, "fldCli", 0.1, 2.68, 19.2).setBold(true);
  }

  GroupHeader2->setHeight(report::cm(0.55));
  Rotulo(*GroupHeader2, "lblNatOper", 0.1, 0.05, 3.6, QStringLiteral("Natureza da Operação:"), true);
  Caixa(*GroupHeader2, "fldNatOper", 3.7, 0.05, 12.0).setBold(true);
  const ColunaDesenho& total = cols[n - 1];
  Rodape(*GroupFooter2, 0.6, "lblTotalNat", QStringLiteral("Total da Natureza da Operação:"), 5.5, "fldSomaNat", total.left,
         total.width, SummaryType::Group, "LineNat");
  Rodape(*GroupFooter1, 0.55, "lblTotalGeral", QStringLiteral("Total Geral:"), 3.0, "fldSomaGeral", total.left, total.width,
         SummaryType::Report);
}

QString acrNatOperBase::ChaveNatureza(const QVariant& codigo, const QVariant& complemento) {
  return Texto(codigo) + QStringLiteral("/") + Texto(complemento);
}

void acrNatOperBase::ActiveReport_DataInitialize() {
  Campos({"fldData", "fldDocto", "fldTotal", "fldMarca", "fldCli", "fldCondPagto", "fldNatOper", "fldPedido"});
}

void acrNatOperBase::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  if (grupos_.Novo(0, ChaveNatureza(Coluna("ped_natoper"), Coluna("ped_nocomp")))) {
    QString t = Texto(Coluna("ped_natoper"));
    const QString comp = Texto(Coluna("ped_nocomp"));
    if (!comp.isEmpty()) t += QStringLiteral("/") + comp;
    t += QStringLiteral("-") + Texto(Coluna("no_descr"));
    field("fldNatOper") = t;
    toc().add(t);
  }
  field("fldDocto") = Texto(Coluna("ped_nf"));
  field("fldMarca") = Texto(Coluna("cf_docto"));
  field("fldCli") = TextoCliente(Coluna("cf_codigo"), Coluna("cf_nome"));
  field("fldCondPagto") = Texto(Coluna("cpr_descricao"));
  field("fldData") = TextoData(Coluna("ped_emissao"));
  field("fldPedido") = Texto(Coluna("ped_numero")) + QStringLiteral(" / ") + Texto(Coluna("ped_compl"));
  field("fldTotal") = DuasCasas(Coluna("total"));
  Avanca(eof);
}

acrVendaNatOper::acrVendaNatOper() : acrNatOperBase(QStringLiteral("acrVendaNatOper.rdf"), false) {}

acrVendaNatOper& acrVendaNatOper::instancia() {
  static acrVendaNatOper a;
  return a;
}

acrClientesNatOper::acrClientesNatOper() : acrNatOperBase(QStringLiteral("acrClientesNatOper.rdf"), true) {}

acrClientesNatOper& acrClientesNatOper::instancia() {
  static acrClientesNatOper a;
  return a;
}
