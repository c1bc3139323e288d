// The engine's plans of what the sales report windows read for one month: no whole read of
// sales, their lines, instalments, receivables or cash where the period bounds them.

#include "reports/tests/RelatoriosFixture.h"

#include "tests/support/main/PlanoConsulta.h"

using namespace relatoriostest;

namespace {

class PlanosRelatoriosTest : public RelatoriosTest {};

TEST_P(PlanosRelatoriosTest, AMonthsReportReadsItsPeriodByIndex) {
  const struct {
    const char* janela;
    bool analitico;
  } casos[] = {{"frmvenRelPeriodo", true},  {"frmvenRelPeriodo", false}, {"frmvenRelCidade", false},
               {"frmvenRelVendedor", false}, {"frmvenRelVendaNatOp", false}, {"frmvenRelPagto", false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.janela);
    auto* w = abre<JanelaRelatorio>(caso.janela);
    ASSERT_TRUE(w);
    periodo(w, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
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
      for (const QString& achado : testkit::FullScans(cnnBanco, c)) ADD_FAILURE() << achado.toStdString() << "\n  in: " << c.sql.toStdString();
    fecha(w);
  }
}

INSTANTIATE_TEST_SUITE_P(Bancos, PlanosRelatoriosTest, ::testing::ValuesIn(testkit::backends()));

}  // namespace
