#include "reports/products/acrProdutoPeriodo.h"

#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/report/Section.h"
#include "platform/vb/Format.h"
#include "reports/products/CalculoProdutos.h"

#include <cmath>
#include <tuple>

using namespace relatorios;

namespace {

const QString kCaptionPp = QStringLiteral("Relação de produtos por Período");

// A group's share: its sum so far with two decimals and "%".
void porcentoPp(report::TextBox* t) {
  t->setText(vb::Format(t->dataValue(), QStringLiteral("#,##0.00")) + QStringLiteral("%"));
}

}  // namespace

// ================================================================ without break

acrProdutoPeriodo::acrProdutoPeriodo()
    : DesenhoProdPeriodo(QStringLiteral("Produtos Vendidos  -  Período"), kCaptionPp, QStringLiteral("acrProdutoPeriodo.rdf"),
                         false,
                         {{"Código", "fldCodigo", 0.1, 2.2},  // a 13-digit bar code on one line
                          {"Produto", "fldProduto", 2.4, 4.8},
                          {"Qtde", "fldQtde", 7.3, 1.9},
                          {"Peso", "fldPeso", 9.3, 1.9},
                          {"Valor", "fldValor", 11.3, 2.1},
                          {"Pr. Medio", "fldTotal", 13.5, 2.0},
                          {"Prazo Médio Cobrança", "fldPrazo", 15.6, 3.6}},
                         "fldData") {
  for (auto [s, rotulo, texto] : {std::tuple{GroupFooter1, "lblTotalData", "Total da Data:"},
                                  std::tuple{GroupFooter2, "lblTotalPeriodo", "Total do período:"}})
    Totais(*s, rotulo, texto, {"fldQtde", "fldPeso", "fldValor"});
}

void acrProdutoPeriodo::ActiveReport_DataInitialize() {
  Campos({"fldCodigo", "fldProduto", "fldQtde", "fldPeso", "fldValor", "fldTotal", "fldData", "fldPrazo"});
}

void acrProdutoPeriodo::ActiveReport_ReportStart() { Inicio(); }

void acrProdutoPeriodo::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  Grupos();
  Linha();
  field("fldPrazo") = DuasCasas(Coluna("prazo"));
  Avanca(eof);
}

acrProdutoPeriodo& acrProdutoPeriodo::instancia() {
  static acrProdutoPeriodo a;
  return a;
}

// ================================================================ classification break

acrProdutoPeriodoDep::acrProdutoPeriodoDep()
    : DesenhoProdPeriodo(QStringLiteral("Produtos por Período - Analítico"), kCaptionPp,
                         QStringLiteral("acrProdutoPeriodoDep.rdf"), true,
                         {{"Código", "fldCodigo", 0.1, 2.2},  // a 13-digit bar code on one line
                          {"Produto", "fldProduto", 2.4, 3.8},
                          {"Qtde Vendida", "fldQtde", 6.3, 1.9},
                          {"Estoque Atual", "fldPeso", 8.3, 1.9},
                          {"Valor", "fldValor", 10.25, 1.85},
                          {"Valor Médio", "fldTotal", 12.2, 1.8},
                          {"Porcentagem", "fldPorcentagem", 14.1, 1.9},
                          {"Prazo Médio Cobrança", "fldCob", 16.1, 3.2}}) {
  fldPorcentagem = Detail().find<report::TextBox>(QStringLiteral("fldPorcentagem"));
  Detail().onFormat = [t = fldPorcentagem] { t->setText(Texto(t->dataValue()) + QStringLiteral("%")); };
  struct RodapePp {
    report::Section* s;
    const char *rotulo, *texto, *parte;
    report::TextBox** caixa;
  };
  const RodapePp rodapes[] = {
      {GroupFooter5, "lblTotalCol", "Total da Coleção:", "fldPorcentagemCol", &fldPorcentagemCol},
      {GroupFooter4, "lblTotalSub", "Total da Subclasse:", "fldPorcentagemSub", &fldPorcentagemSub},
      {GroupFooter3, "lblTotalClasse", "Total da Classe:", "fldPorcentagemCla", &fldPorcentagemCla},
      {GroupFooter1, "lblTotalDepto", "Total do Departamento:", "fldPorcentagemDep", &fldPorcentagemDep},
      {GroupFooter2, "lblTotalPeriodo", "Total do período:", "fldPorcentagemTotal", &fldPorcentagemTotal}};
  for (const RodapePp& r : rodapes) {
    Totais(*r.s, r.rotulo, r.texto, {"fldQtde", "fldPeso", "fldValor"});
    report::TextBox* t = &SomaColuna(*r.s, r.parte, "fldPorcentagem");
    *r.caixa = t;
    r.s->onFormat = [t] { porcentoPp(t); };
  }
  // The period's share: the whole part of the sum of the lines' two-decimal shares.
  GroupFooter2->onFormat = [t = fldPorcentagemTotal] {
    t->setText(DuasCasas(std::floor(Valor(t->dataValue()))) + QStringLiteral("%"));
  };
}

void acrProdutoPeriodoDep::ActiveReport_DataInitialize() {
  Campos({"fldCodigo", "fldProduto", "fldQtde", "fldPeso", "fldValor", "fldTotal", "fldSub", "fldDepto", "fldClasse",
          "fldCol", "fldPorcentagem", "fldCob"});
}

void acrProdutoPeriodoDep::ActiveReport_ReportStart() { Inicio(); }

void acrProdutoPeriodoDep::ActiveReport_FetchData(bool& eof) {
  eof = adoRSRelatorio.Eof() || adoRSAux4.Eof();
  if (eof) return;
  // A lookup that cannot be opened has told; the data ends here.
  if (!Grupos()) {
    eof = true;
    return;
  }
  Linha();
  // The rows' peso is the current stock; a product sold by weight is priced by the weight sold.
  field("fldTotal") = ProdutosVendidos::TextoPrecoMedio(Coluna("prod_calcpeso"), Coluna("total"), Coluna("peso_vendido"),
                                                        Coluna("qtde"));
  // The share over a net value of 0 or Null is 0.
  const double geral = Valor(adoRSAux4.value(QStringLiteral("total_geral")));
  field("fldPorcentagem") = DuasCasas(geral == 0 ? 0.0 : Valor(Coluna("total")) * 100 / geral);
  field("fldCob") = DuasCasas(Coluna("prazo"));
  Avanca(eof);
}

acrProdutoPeriodoDep& acrProdutoPeriodoDep::instancia() {
  static acrProdutoPeriodoDep a;
  return a;
}
