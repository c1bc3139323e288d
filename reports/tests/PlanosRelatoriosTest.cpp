// The engine's plans of what the sales report windows read for one month and for a year: no
// whole read of sales, their lines, instalments, receivables or cash where the period bounds
// them, and no period read again for each row of a small table joined to it.

#include "reports/tests/RelatoriosFixture.h"

#include "tests/support/main/PlanoConsulta.h"

using namespace relatoriostest;

namespace {

class PlanosRelatoriosTest : public RelatoriosTest {
 protected:
  // SQLite: the planner's statistics of a year of three counters (300,000 sales, a few hundred
  // a day, 20,000 customers, two payment conditions), as the installation's analyze leaves
  // them, in place of the small sample's.
  void estatisticasDeUmAno() {
    if (strBanco != "SQLite") return;
    cnnBanco.Execute("analyze");
    const std::pair<const char*, const char*> linhas[] = {
        {"pedidos_emissao", "300018 150009 100006 272"}, {"pedidos_entrega", "300018 150009 100006 100006"},
        {"pedidos_data", "300018 150009 100006 273"},    {"sqlite_autoindex_pedidos_1", "300018 150009 100006 1 1"},
        {"sqlite_autoindex_cond_pagto_1", "2 2 1"},       {"sqlite_autoindex_clifor_1", "20004 1"}};
    for (const auto& [indice, figuras] : linhas)
      cnnBanco.Execute("update sqlite_stat1 set stat = ? where idx = ?",
                       {QString::fromLatin1(figuras), QString::fromLatin1(indice)});
    cnnBanco.Execute("analyze sqlite_schema");
  }
};

TEST_P(PlanosRelatoriosTest, AMonthsAndAYearsReportReadItsPeriodByIndexOnce) {
  const struct {
    const char* janela;
    bool analitico;
  } casos[] = {{"frmvenRelPeriodo", true},  {"frmvenRelPeriodo", false}, {"frmvenRelCidade", false},
               {"frmvenRelVendedor", false}, {"frmvenRelVendaNatOp", false}, {"frmvenRelPagto", false}};
  // A month, and a year that ends in the sample's first month (the year's rows a part of the
  // table, as they are where a pharmacy has kept several years).
  const struct {
    QString ini, fin;
    bool ano;
  } periodos[] = {{QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), false},
                  {QStringLiteral("01/02/2025"), QStringLiteral("31/01/2026"), true}};
  for (const auto& caso : casos)
    for (const auto& [ini, fin, ano] : periodos) {
      SCOPED_TRACE(std::string(caso.janela) + " " + fin.toStdString());
      if (ano) estatisticasDeUmAno();
      auto* w = abre<JanelaRelatorio>(caso.janela);
      ASSERT_TRUE(w);
      periodo(w, ini, fin);
      if (auto* a = w->findChild<QRadioButton*>(QStringLiteral("optAnalitico")); a && caso.analitico) a->setChecked(true);
      QList<testkit::Consulta> consultas;
      {
        testkit::Gravador g;
        roda(w);
        consultas = g.consultas();
      }
      semMensagem();
      EXPECT_TRUE(paginas) << "no preview";
      for (const testkit::Consulta& c : consultas)
        for (const QString& achado : testkit::FullScans(cnnBanco, c) + testkit::RangesRelidos(cnnBanco, c))
          ADD_FAILURE() << achado.toStdString() << "\n  in: " << c.sql.toStdString();
      fecha(w);
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, PlanosRelatoriosTest, ::testing::ValuesIn(testkit::backends()));

}  // namespace
