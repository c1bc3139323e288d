// The engine's plans of what the product ABC curve reads for two months and for two years: the
// sales of each period read once by their dates, their lines by their sale.

#include "reports/tests/RelatoriosFixture.h"

#include "common/Sessao.h"
#include "reports/abc/CurvaAbc.h"
#include "tests/support/main/PlanoConsulta.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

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

// The previous ranks' numbering, planned as a new session finds the work table: its statistics
// gathered over an ended session's rows, so that this session's key is unknown to them. The
// rows to update are joined to the ranking through their key's index (or a hash), never by a
// filter in a loop that ranks the session again for each row.
TEST_P(PlanosCurvaAbcTest, TheNumberingOfANewSessionJoinsItsRanksByTheKey) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's plan by its statistics";
  cnnBanco.Execute("insert into spool_curvabc_produto (estacao, prod_codigo, atual_class, ant_valor) "
                   "select 'ENCERRADA#1.000001', 'P' || i, i, i % 97 from generate_series(1, 3000) i");
  cnnBanco.Execute("analyze spool_curvabc_produto");
  // Prepared with its value as a parameter, as the program runs it.
  QSqlField chave(QStringLiteral("chave"), QMetaType(QMetaType::QString));
  chave.setValue(Sessao::EstacaoRelatorio());
  QSqlQuery q(cnnBanco.database());
  ASSERT_TRUE(q.exec("prepare numera_abc(varchar) as " + CurvaAbc::SqlNumeraAnteriores().replace('?', QLatin1String("$1"))))
      << q.lastError().text().toStdString();
  ASSERT_TRUE(q.exec("explain execute numera_abc(" + cnnBanco.database().driver()->formatValue(chave) + ")"))
      << q.lastError().text().toStdString();
  QStringList plano;
  while (q.next()) plano << q.value(0).toString();
  q.exec(QStringLiteral("deallocate numera_abc"));
  const QString texto = plano.join('\n');
  ASSERT_FALSE(plano.isEmpty());
  EXPECT_FALSE(texto.contains(QLatin1String("Join Filter"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QLatin1String("Index Cond: (chave = r.chave_n)")) || texto.contains(QLatin1String("Hash Cond")))
      << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bancos, PlanosCurvaAbcTest, ::testing::ValuesIn(testkit::backends()));

}  // namespace
