#include "reports/sales/acrCidade.h"

#include "platform/report/Section.h"

using report::SummaryType;
using namespace relatorios;

acrCidadeBase::acrCidadeBase(const QString& titulo, const QString& arquivo, bool analitico)
    : DesenhoGrupoTotal(titulo, titulo, arquivo), analitico_(analitico) {

  static const ColunaDesenho sintetico[] = {{"lblVenda", "Venda", "fldVenda", 0.1, 3.0, false},
                                            {"lblTotal", "Total Venda", "fldTotal", 3.5, 3.5, true}};
  static const ColunaDesenho analiticoCols[] = {{"lblDocto", "Docto", "fldDocto", 0.1, 2.0, false},
                                                {"lblVenda", "Venda", "fldVenda", 2.1, 2.0, false},
                                                {"lblCli", "Nome Cliente", "fldCli", 4.1, 7.0, false},
                                                {"lblNat", "Nat. Oper.", "fldNatOper", 11.1, 5.0, false},
                                                {"lblTotal", "Total Venda", "fldTotal", 16.3, 3.0, true}};
  const ColunaDesenho* cols = analitico ? analiticoCols : sintetico;
  const int n = analitico ? 5 : 2;

  report::Section& gh = *GroupHeader2;
  gh.setHeight(report::cm(1.05));
  Rotulo(gh, "lblCidade", 0.1, 0.05, 1.5, QStringLiteral("Cidade:"), true);
  Caixa(gh, "fldcidade", 1.6, 0.05, 10.0).setBold(true);
  Colunas(gh, 0.5, cols, n);
  Regua(gh, "Line5", 1.0, largura());
  const ColunaDesenho& total = cols[n - 1];
  Rodape(*GroupFooter2, 0.55, "lblTotalCidade", QStringLiteral("Total :"), 3.0, "fldSomaCidade", total.left, total.width,
         SummaryType::Group);
  Rodape(*GroupFooter1, 0.55, "lblTotalGeral", QStringLiteral("Total Geral:"), 3.0, "fldSomaGeral", total.left, total.width,
         SummaryType::Report);
}

void acrCidadeBase::ActiveReport_FetchData(bool& eof) {
  if (Fim(eof)) return;
  const QVariant cidade = Coluna("cf_cidade");
  if (grupos_.Novo(0, cidade)) {
    field("fldcidade") = TituloGrupo(cidade, Texto(cidade), QStringLiteral("Sem cidade"));
    toc().add(field("fldcidade").value().toString());
  }
  if (analitico_) field("fldDocto") = Texto(Coluna("ped_numero"));
  field("fldVenda") = TextoData(Coluna("ped_emissao"));
  if (analitico_) {
    field("fldCli") = TextoCliente(Coluna("cf_codigo"), Coluna("cf_nome"));
    field("fldNatOper") = Texto(Coluna("no_descr"));
  }
  field("fldTotal") = DuasCasas(Coluna(analitico_ ? "ped_total" : "total"));
  Avanca(eof);
}

acrCidadeSintetico::acrCidadeSintetico()
    : acrCidadeBase(QStringLiteral("Rezeza por Cidade - Sintético"), QStringLiteral("acrCidadeSintetico.rdf"), false) {}

acrCidadeSintetico& acrCidadeSintetico::instancia() {
  static acrCidadeSintetico a;
  return a;
}

void acrCidadeSintetico::ActiveReport_DataInitialize() { Campos({"fldcidade", "fldVenda", "fldTotal"}); }

acrCidadeAnalitico::acrCidadeAnalitico()
    : acrCidadeBase(QStringLiteral("Rezeza por Cidade - Analítico"), QStringLiteral("acrCidadeAnalitico.rdf"), true) {}

acrCidadeAnalitico& acrCidadeAnalitico::instancia() {
  static acrCidadeAnalitico a;
  return a;
}

void acrCidadeAnalitico::ActiveReport_DataInitialize() {
  Campos({"fldcidade", "fldVenda", "fldTotal", "fldDocto", "fldCli", "fldNatOper"});
}
