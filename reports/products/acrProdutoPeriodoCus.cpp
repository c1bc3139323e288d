#include "reports/products/acrProdutoPeriodoCus.h"

#include "platform/report/Section.h"

#include <tuple>

using namespace relatorios;

namespace {

// The columns of the detail, left to right; the heading of fldTotal is the design's.
std::vector<DesenhoProdPeriodo::ColunaPp> colunasPpc(const char* precoMedio) {
  return {{"Codigo", "fldCodigo", 0.1, 2.2}, {"Produto", "fldProduto", 2.4, 5.1}, {"Qtde", "fldQtde", 7.6, 1.9},
          {"Peso", "fldPeso", 9.6, 1.9},     {"Valor", "fldValor", 11.6, 2.1},    {"Custo", "fldCusto", 13.8, 2.1},
          {precoMedio, "fldTotal", 16.0, 2.1}};
}

const QString kTituloPpc = QStringLiteral("Produtos Vendidos  -  Período Por Custo");
const QString kCaptionPpc = QStringLiteral("Relação de produtos por Período Por Custo");

}  // namespace

// ================================================================ without break

acrProdutoPeriodoCus::acrProdutoPeriodoCus()
    : DesenhoProdPeriodo(kTituloPpc, kCaptionPpc, QStringLiteral("acrProdutoPeriodoCus.rdf"), false,
                         colunasPpc("Pr. Medio"), "fldDatas") {
  for (auto [s, rotulo, texto] : {std::tuple{GroupFooter1, "lblTotalData", "Total da Data:"},
                                  std::tuple{GroupFooter2, "lblTotalPeriodo", "Total do período:"}})
    Totais(*s, rotulo, texto, {"fldQtde", "fldPeso", "fldValor", "fldCusto", "fldTotal"}, "fldCusto");
}

void acrProdutoPeriodoCus::ActiveReport_DataInitialize() {
  Campos({"fldCodigo", "fldProduto", "fldQtde", "fldPeso", "fldValor", "fldTotal", "fldCusto", "fldDatas"});
}

void acrProdutoPeriodoCus::ActiveReport_ReportStart() { Inicio(); }

void acrProdutoPeriodoCus::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  Grupos();
  Linha();
  field("fldCusto") = DuasCasas(Coluna("custo"));
  Avanca(eof);
}

acrProdutoPeriodoCus& acrProdutoPeriodoCus::instancia() {
  static acrProdutoPeriodoCus a;
  return a;
}

// ================================================================ classification break

acrProdutoPeriodoDepCus::acrProdutoPeriodoDepCus()
    : DesenhoProdPeriodo(kTituloPpc, kCaptionPpc, QStringLiteral("acrProdutoPeriodoDepCus.rdf"), true,
                         colunasPpc("Valor Médio")) {
  for (auto [s, rotulo, texto] : {std::tuple{GroupFooter5, "lblTotalCol", "Total da Coleção:"},
                                  std::tuple{GroupFooter4, "lblTotalSub", "Total da Subclasse:"},
                                  std::tuple{GroupFooter3, "lblTotalClasse", "Total da Classe:"},
                                  std::tuple{GroupFooter1, "lblTotalDepto", "Total do Departamento:"},
                                  std::tuple{GroupFooter2, "lblTotalPeriodo", "Total do período:"}})
    Totais(*s, rotulo, texto, {"fldQtde", "fldPeso", "fldValor", "fldCusto"});
}

void acrProdutoPeriodoDepCus::ActiveReport_DataInitialize() {
  Campos({"fldCodigo", "fldProduto", "fldQtde", "fldPeso", "fldValor", "fldTotal", "fldCusto", "fldDepto", "fldClasse",
          "fldSub", "fldCol"});
}

void acrProdutoPeriodoDepCus::ActiveReport_ReportStart() { Inicio(); }

void acrProdutoPeriodoDepCus::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  // A lookup that cannot be opened has told; the data ends here.
  if (!Grupos()) {
    eof = true;
    return;
  }
  Linha();
  field("fldCusto") = DuasCasas(Coluna("custo"));
  Avanca(eof);
}

acrProdutoPeriodoDepCus& acrProdutoPeriodoDepCus::instancia() {
  static acrProdutoPeriodoDepCus a;
  return a;
}
