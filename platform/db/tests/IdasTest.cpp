// What each kind of statement costs in round trips to PostgreSQL, counted by a delaying proxy
// between the connection and the server: none more than one warm (kept, or sent with its
// values), nor cold outside a transaction's guard (prepared in the text that runs it), a first read of a table no look-up of
// the catalogue, the statement guard of a transaction one (its savepoint, released with the
// statement), the kept statements let go one at a time.

#include "platform/db/BatchInsert.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"
#include "tests/support/main/Backends.h"
#include "tests/support/rede/ProxyAtraso.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class IdasTest : public testkit::EmptyDbTest {
 protected:
  void SetUp() override {
    EmptyDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (cn.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "round trips are PostgreSQL's";
    cn.Execute("create table t (k integer not null primary key, v integer, s varchar(20), d timestamp)");
    cn.Execute("insert into t (k, v, s, d) values (1, 10, 'um', '2026-12-28 10:00:00')");
    proxy = std::make_unique<testkit::ProxyAtraso>(fresh->connectionText());
    ASSERT_TRUE(proxy->ok());
    rede.Open(proxy->textoConexao());
  }
  long idas(const std::function<void()>& acao) {
    proxy->zera();
    acao();
    return proxy->contagem().idas;
  }
  std::string porTipo() const { return proxy->contagem().texto(); }
  std::unique_ptr<testkit::ProxyAtraso> proxy;
  db::Connection rede;
};

struct Caso {
  const char* nome;
  std::function<void(db::Connection&)> acao;
  long idasFrio, idasQuente;  // the first run on the connection, and each one after it
};

const QString kLeitura = QStringLiteral("select k, v, s from t where k = ?");

const std::vector<Caso>& casos() {
  static const std::vector<Caso> c = {
      {"uma leitura com valores, de uma vez", [](db::Connection& cn) { cn.Run(kLeitura, {1}).next(); }, 1, 1},
      {"uma leitura guardada",
       [](db::Connection& cn) {
         QSqlQuery q = cn.RunKeptLookup(kLeitura, {1});
         q.next();
         q.finish();
       },
       1, 1},
      {"a leitura de um conjunto de registros",
       [](db::Connection& cn) {
         QSqlQuery q = cn.RunKept(QStringLiteral("select * from t where k >= ?"), {0});
         while (q.next()) {
         }
         q.finish();
       },
       1, 1},
      {"uma alteração com valores", [](db::Connection& cn) { cn.Execute("update t set v = ? where k = ?", {11, 1}); }, 1, 1},
      {"uma data como valor",
       [](db::Connection& cn) {
         cn.Run("select count(*) from t where d < ?", {QDateTime(QDate(2026, 12, 29), QTime(0, 0))}).next();
       },
       1, 1},
      {"a chave da sessão", [](db::Connection& cn) { cn.HoldForSession("pedido", "1|2"); }, 1, 0},
      {"um conjunto de registros",
       [](db::Connection& cn) {
         db::Recordset rs;
         rs.Open("select t.k, t.v, u.k as u from t join t u on u.k = t.k where t.k >= ?", cn, db::Mode::Static, {0});
         EXPECT_EQ(rs.RecordCount(), 1);
       },
       1, 1},
      {"uma falha na transação não a perde",
       [](db::Connection& cn) {
         cn.BeginTrans();
         EXPECT_THROW(cn.Execute("insert into t (k, v) values (?, ?)", {1, 0}), vb::Error);
         EXPECT_EQ(cn.Execute("update t set v = ? where k = ?", {13, 1}), 1);
         cn.RollbackTrans();
       },
       8, 6},  // begin, the savepoint, the insert, its undoing, the update, the rollback; the preparing
      {"uma leitura na transação",
       [](db::Connection& cn) {
         cn.BeginTrans();
         cn.Run(kLeitura, {1}).next();
         cn.Execute("update t set v = ? where k = ?", {12, 1});
         cn.CommitTrans();
       },
       6, 5},  // begin, the savepoint, the read, the update, the commit; the update's preparing
      {"escritas sem a guarda, com a leitura seguinte",
       [](db::Connection& cn) {
         cn.BeginTrans();
         const db::Connection::SemGuarda semGuarda(cn);
         cn.Adia("update t set v = ? where k = ?", {14, 1});
         cn.Adia("update t set s = ? where k = ?", {"dois", 1});
         cn.Run(kLeitura, {1}).next();
         cn.Adia("update t set v = ? where k = ?", {15, 1});
         cn.CommitTrans();
       },
       3, 3},  // begin, the read with the writes before it, the commit with the last one
      {"leituras juntas",
       [](db::Connection& cn) {
         const auto lidas = cn.RunKeptLookups({{kLeitura, {1}}, {"select count(*) from t where v > ?", {0}},
                                               {"select max(k) from t where k < ?", {9}}});
         EXPECT_EQ(lidas[1].value(0).value(0).toInt(), 1);
       },
       1, 1},  // prepared in the text that runs them
      {"uma leitura única",
       [](db::Connection& cn) {
         cn.LeituraUnica([&] {
           const db::Connection::SemGuarda semGuarda(cn);
           cn.Run(kLeitura, {1}).next();
         });
       },
       2, 2},  // the begin with the read, the rollback
      {"uma leitura única com as últimas leituras",
       [](db::Connection& cn) {
         const auto lidas = cn.LeituraUnica(
             [&] {
               const db::Connection::SemGuarda semGuarda(cn);
               cn.Run(kLeitura, {1}).next();
             },
             [] {
               return QVector<db::Connection::Leitura>{{kLeitura, {1}}, {"select count(*) from t where v > ?", {0}}};
             });
         EXPECT_EQ(lidas[1].value(0).value(0).toInt(), 1);
       },
       2, 2},  // the begin with the read; the last ones, prepared in their text, with the rollback
      {"uma leitura única sem leitura", [](db::Connection& cn) { cn.LeituraUnica([] {}); }, 0, 0},
      {"leituras com o início da transação",
       [](db::Connection& cn) {
         const auto lidas = cn.BeginTrans({{kLeitura, {1}}, {"select count(*) from t where v > ?", {0}}});
         EXPECT_EQ(lidas[1].value(0).value(0).toInt(), 1);
         EXPECT_EQ(cn.transactionLevel(), 1);
         EXPECT_TRUE(cn.engineInTransaction());
         cn.Execute("update t set v = v + 1 where k = ?", {1});
         cn.RollbackTrans();
       },
       5, 4},  // the reads with the begin; the write's savepoint, the write (its preparing, cold); the rollback
      {"um conjunto de registros lido de novo com a confirmação",
       [](db::Connection& cn) {
         db::Recordset rs;
         rs.Open("select k, v from t where k >= ? order by k", cn, db::Mode::Static, {0});
         const int antes = rs.value("v").toInt();
         cn.BeginTransComPrimeiro();
         {
           const db::Connection::SemGuarda semGuarda(cn);
           cn.Adia("update t set v = v + ? where k = ?", {1, 1});
         }
         rs.RequeryAposConfirmar();
         cn.CommitTrans();
         rs.Requery();
         EXPECT_EQ(rs.value("v").toInt(), antes + 1);
       },
       2, 2},  // the read; the begin, the write, the commit and the read again in one text
  };
  return c;
}

TEST_P(IdasTest, EachStatementIsOneRoundTripColdAndWarm) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.nome);
    db::Connection cn2;
    cn2.Open(proxy->textoConexao());
    EXPECT_EQ(idas([&] { c.acao(cn2); }), c.idasFrio) << porTipo();
    EXPECT_EQ(idas([&] { c.acao(cn2); }), c.idasQuente) << porTipo();
  }
}

// A connection that has run more statements than it keeps lets go of one at a time, the one
// used longest ago: those in use stay kept, and no statement pays for the others' going.
TEST_P(IdasTest, TheKeptStatementsGoOneAtATime) {
  auto le = [&](int i) {
    QSqlQuery q = rede.RunKeptLookup(QStringLiteral("select k + %1 from t where k = ?").arg(i), {1});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), i + 1);
  };
  for (int i = 0; i < 300; ++i) {
    le(i % 10);  // ten in use all along
    le(100 + i);
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(idas([&] { le(i); }), 1) << porTipo();
  EXPECT_EQ(idas([&] { le(1000); }), 1) << porTipo();  // a new one: prepared in the text that runs it
  QSqlQuery q = rede.Run("select count(*) from pg_prepared_statements");
  ASSERT_TRUE(q.next());
  EXPECT_LE(q.value(0).toInt(), 257);
}

// A statement prepared in the text that first runs it: one the server cannot prepare runs with
// its values in its text, and one whose first run fails reports its own error and stays kept,
// the next run right.
TEST_P(IdasTest, AStatementPreparedWithItsFirstRunReportsItsOwnFailure) {
  QSqlQuery q = rede.RunKeptLookup(QStringLiteral("select count(*) from t where ? is null"), {QVariant()});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
  q.finish();
  const QString divide = QStringLiteral("select v / ? from t where k = ?");
  try {
    rede.RunKeptLookup(divide, {0, 1});
    ADD_FAILURE() << "a division by zero ran";
  } catch (const vb::Error& e) {
    EXPECT_TRUE(e.description().contains(QStringLiteral("recusou um valor"))) << e.description().toStdString();
  }
  EXPECT_EQ(idas([&] {
              QSqlQuery r = rede.RunKeptLookup(divide, {5, 1});
              ASSERT_TRUE(r.next());
              EXPECT_EQ(r.value(0).toInt(), 2);
            }),
            1)
      << porTipo();
  rede.BeginTrans();
  EXPECT_EQ(rede.Execute("update t set v = ? where k = ?", {20, 1}), 1);
  rede.CommitTrans();
  EXPECT_EQ(rede.Run("select v from t where k = ?", {1}).next(), true);
}

// A value sent with its text is the value it is, whatever quotes, backslashes or statement
// words it holds, even where the database's own setting would read backslashes as escapes.
TEST_P(IdasTest, AValueSentWithItsTextIsTakenAsItIs) {
  cn.Execute(QStringLiteral("alter database ") + cn.database().databaseName() +
             QStringLiteral(" set standard_conforming_strings = off"));
  db::Connection outra;
  outra.Open(fresh->connectionText());
  const QString hostis[] = {QStringLiteral("D'ÁVILA \\'); delete from t; --"), QStringLiteral("\\"),
                            QStringLiteral("a\\'b"), QStringLiteral("''; drop table t; --")};
  int k = 100;
  for (const QString& v : hostis) {
    SCOPED_TRACE(v.toStdString());
    ++k;
    outra.Execute(QStringLiteral("insert into t (k, s) values (?, ?)"), {k, v.left(20)});
    QSqlQuery q = outra.Run(QStringLiteral("select s from t where k = ? and s = ?"), {k, v.left(20)});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), v.left(20));
    QSqlQuery g = outra.RunKeptLookup(QStringLiteral("select count(*) from t where s = ?"), {v.left(20)});
    ASSERT_TRUE(g.next());
    EXPECT_EQ(g.value(0).toInt(), 1);
  }
  QSqlQuery n = outra.Run(QStringLiteral("select count(*) from t"));
  ASSERT_TRUE(n.next());
  EXPECT_EQ(n.value(0).toInt(), 1 + int(std::size(hostis)));
}

// A load's batches in a transaction without the statements' guard wait for the next statement,
// but not all of them: they go in texts of a bounded size as the load runs, so that neither this
// process nor the server holds the whole load as one text; every row is stored.
TEST_P(IdasTest, ALoadsWaitingWritesGoInTextsOfBoundedSize) {
  constexpr int kLinhas = 60000;
  rede.BeginTrans();
  rede.setStatementGuard(false);
  proxy->guardaTextos(true);
  long durante = 0;
  {
    db::BatchInsert lote(rede, QStringLiteral("t"), {"k", "v", "s", "d"});
    const QDateTime d(QDate(2026, 6, 30), QTime(9, 30));
    proxy->zera();
    for (int k = 2; k < kLinhas + 2; ++k) lote.add({k, k % 97, QStringLiteral("DIPIRONA SÓDICA %1").arg(k % 1000), d});
    durante = proxy->contagem().idas;
    lote.flush();
  }
  rede.setStatementGuard(true);
  rede.CommitTrans();
  EXPECT_GE(durante, 3) << porTipo();  // sent while the rows were added
  size_t maior = 0;
  for (const auto& [tipo, texto] : proxy->textos()) maior = std::max(maior, texto.size());
  EXPECT_LT(maior, size_t(2) << 20);
  QSqlQuery q = rede.Run("select count(*), sum(v) from t where k > ?", {1});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), kLinhas);
  qint64 soma = 0;
  for (int k = 2; k < kLinhas + 2; ++k) soma += k % 97;
  EXPECT_EQ(q.value(1).toLongLong(), soma);
}

VESK_DB_SUITE(IdasTest);

}  // namespace
