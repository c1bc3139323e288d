// The engine's plans of what the product ABC curve reads for two months and for two years: the
// sales of each period read once by their dates, their lines by their sale.

#include "reports/tests/RelatoriosFixture.h"

#include "reports/abc/CurvaAbc.h"
#include "tests/support/main/PlanoConsulta.h"

using namespace relatoriostest;

namespace {

class PlanosCurvaAbcTest : public RelatoriosTest {};

TEST_P(PlanosCurvaAbcTest, ThePeriodsAreReadByIndex) {
  strEstacao = QStringLiteral("PLANOS");
  QList<testkit::Consulta> consultas;
  {
    testkit::Gravador g;
    ASSERT_TRUE(CurvaAbc::CurvaProdutos(QStringLiteral("01/02/2026"), QStringLiteral("28/02/2026"),
                                        QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026")));
    ASSERT_TRUE(CurvaAbc::CurvaProdutos(QStringLiteral("01/02/2024"), QStringLiteral("31/01/2025"),
                                        QStringLiteral("01/02/2025"), QStringLiteral("31/01/2026")));
    double total = 0;
    ASSERT_TRUE(CurvaAbc::TotalPeriodo(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"), std::nullopt, total));
    consultas = g.consultas();
  }
  semMensagem();
  EXPECT_FALSE(consultas.isEmpty());
  for (const testkit::Consulta& c : consultas)
    for (const QString& achado : testkit::FullScans(cnnBanco, c) + testkit::RangesRelidos(cnnBanco, c))
      ADD_FAILURE() << achado.toStdString() << "\n  in: " << c.sql.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bancos, PlanosCurvaAbcTest, ::testing::ValuesIn(testkit::backends()));

}  // namespace
