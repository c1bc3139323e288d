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

// The curve of a new session, planned as it finds the work table: its statistics gathered over
// an ended session's rows, or over the table still empty, so that this session's key is unknown
// to them. No statement of the curve joins the work table to a ranking of itself in a loop
// (a filter over a rescanned ranking, O(N²) in the products of a year); the ranks are the
// rows' own.
TEST_P(PlanosCurvaAbcTest, ANewSessionsCurveNeverRanksTheWorkTableOnceARow) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's plan by its statistics";
  strEstacao = QStringLiteral("PLANOS");
  for (const bool vazia : {false, true}) {
    SCOPED_TRACE(vazia ? "statistics of the empty table" : "statistics of an ended session");
    cnnBanco.Execute("delete from spool_curvabc_produto");
    if (!vazia)
      cnnBanco.Execute("insert into spool_curvabc_produto (estacao, prod_codigo, atual_class, ant_valor) "
                       "select 'ENCERRADA#1.000001', 'P' || i, i, i % 97 from generate_series(1, 3000) i");
    cnnBanco.Execute("analyze spool_curvabc_produto");
    if (!vazia) cnnBanco.Execute("delete from spool_curvabc_produto");
    // Every statement the curve runs on the work table, writes included.
    QList<testkit::Consulta> comandos;
    const db::Connection::Observer antigo = db::Connection::setObserver(
        [&](const db::Connection&, const QString& sql, const QVariantList& valores) {
          if (sql.contains(QLatin1String("spool_curvabc_produto"))) comandos.append({sql, valores});
        });
    const bool ok = CurvaAbc::CurvaProdutos(QStringLiteral("01/02/2026"), QStringLiteral("28/02/2026"),
                                            QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    db::Connection::setObserver(antigo);
    ASSERT_TRUE(ok);
    semMensagem();
    ASSERT_FALSE(comandos.isEmpty());
    for (const testkit::Consulta& c : comandos) {
      const QString plano = testkit::Plano(cnnBanco, c).join('\n');
      EXPECT_FALSE(plano.contains(QLatin1String("WindowAgg")) && plano.contains(QLatin1String("Nested Loop")))
          << plano.toStdString() << "\n  in: " << c.sql.toStdString();
      EXPECT_FALSE(plano.contains(QLatin1String("Join Filter"))) << plano.toStdString() << "\n  in: " << c.sql.toStdString();
    }
  }
  // This session's ranks are all there.
  QSqlQuery q = cnnBanco.Run("select count(*), count(ant_class), count(ant_valor) from spool_curvabc_produto where estacao = ?",
                             {Sessao::EstacaoRelatorio()});
  ASSERT_TRUE(q.next());
  EXPECT_GT(q.value(0).toInt(), 0);
  EXPECT_EQ(q.value(1).toInt(), q.value(2).toInt());
}

INSTANTIATE_TEST_SUITE_P(Bancos, PlanosCurvaAbcTest, ::testing::ValuesIn(testkit::backends()));

}  // namespace
