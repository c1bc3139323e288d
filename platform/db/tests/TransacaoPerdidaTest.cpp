// When the engine ends a transaction by itself (SQLite's own rollback on a full disk, a
// PostgreSQL backend killed), RollbackTrans closes it without an error of its own, so the
// caller reports the failure that ended it; a connection the server dropped is opened again by
// the next call outside a transaction, which says so; a lock another station holds is waited
// for the time-out and the wait told, naming that station.

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"
#include "tests/support/kit/DiscoPequeno.h"
#include "tests/support/main/Backends.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

#include <functional>
#include <utility>

namespace {

qint64 umValor(db::Connection& cn, const QString& sql, const QVariantList& p = {}) {
  QSqlQuery q = cn.Run(sql, p);
  return q.next() ? q.value(0).toLongLong() : -1;
}

// Restores the connection's hooks a test set.
struct Ganchos {
  db::Connection::AoReabrir reabrir;
  db::Connection::AoEsperar esperar;
  Ganchos(db::Connection::AoReabrir r, db::Connection::AoEsperar e)
      : reabrir(db::Connection::setAoReabrir(std::move(r))), esperar(db::Connection::setAoEsperar(std::move(e))) {}
  ~Ganchos() {
    db::Connection::setAoReabrir(std::move(reabrir));
    db::Connection::setAoEsperar(std::move(esperar));
  }
};

TEST(TransacaoPerdida, SqliteQueDesfezSozinhoNoDiscoCheioSeFechaSemErroEGravaDepois) {
  testkit::DiscoPequeno disco(192 * 1024);
  VESK_REQUIRE_DISCO(disco);
  db::Connection cn;
  cn.Open(QStringLiteral("Provider=SQLite;Data Source=") + disco.arquivo(QStringLiteral("vesk.db")));
  cn.Execute("create table t (k integer not null primary key, v varchar(300))");
  cn.Execute("insert into t (k, v) values (1, 'antes')");
  cn.Execute("pragma cache_size = 8");  // the pages spill to the file as the transaction grows

  // A routine's savepoint inside its caller's transaction, as the postings nest them.
  cn.BeginTrans();
  cn.BeginTrans();
  QString erro;
  try {
    for (int k = 2; k < 100000; ++k) cn.Execute("insert into t (k, v) values (?, ?)", {k, QString(250, QLatin1Char('x'))});
  } catch (const vb::Error& e) {
    erro = e.detail();  // the engine's words
  }
  ASSERT_TRUE(erro.contains(QStringLiteral("full"))) << erro.toStdString();
  EXPECT_FALSE(cn.engineInTransaction()) << "SQLite has undone the transaction by itself";
  EXPECT_NO_THROW(cn.RollbackTrans());
  EXPECT_NO_THROW(cn.RollbackTrans());
  EXPECT_EQ(cn.transactionLevel(), 0);
  EXPECT_EQ(umValor(cn, "select count(*) from t"), 1);

  // Still full: refused again, cleanly; once there is room it records.
  cn.BeginTrans();
  EXPECT_THROW(
      for (int k = 2; k < 100000; ++k) cn.Execute("insert into t (k, v) values (?, ?)", {k, QString(250, QLatin1Char('y'))}),
      vb::Error);
  EXPECT_NO_THROW(cn.RollbackTrans());
  disco.Esvazia();
  cn.BeginTrans();
  cn.Execute("insert into t (k, v) values (2, 'depois')");
  cn.CommitTrans();
  EXPECT_EQ(umValor(cn, "select count(*) from t"), 2);
}

class ConexaoDerrubadaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fresh = std::make_unique<testkit::FreshDatabase>("PostgreSQL");
    VESK_REQUIRE_DB(*fresh);
    cn.setIdentificacao(QStringLiteral("CAIXA-2 (maria)"));
    cn.Open(fresh->connectionText());
    outra.Open(fresh->connectionText());
    cn.Execute("create table t (k integer not null primary key, v varchar(20))");
    cn.Execute("insert into t (k, v) values (1, 'antes')");
  }
  // Ends cn's backend from another connection, as an administrator or a server restart does.
  void derruba() {
    const qint64 pid = umValor(cn, "select pg_backend_pid()");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(umValor(outra, "select count(*) from pg_stat_activity where pid = ? and application_name = ?",
                      {pid, QStringLiteral("CAIXA-2 (maria)")}),
              1)
        << "the connection names its station to the server";
    umValor(outra, "select pg_terminate_backend(?)", {pid});
    QElapsedTimer relogio;
    relogio.start();
    while (umValor(outra, "select count(*) from pg_stat_activity where pid = ?", {pid}) > 0 && relogio.elapsed() < 60000)
      QThread::msleep(10);
  }
  std::unique_ptr<testkit::FreshDatabase> fresh;
  db::Connection cn, outra;
};

TEST_F(ConexaoDerrubadaTest, ATransacaoDerrubadaSeDesfazSemErroEAProximaAcaoReabreAConexao) {
  QStringList avisos;
  Ganchos g([&](const QString& t) { avisos << t; }, {});
  cn.BeginTrans();
  cn.Execute("insert into t (k, v) values (2, 'durante')");
  derruba();
  // The sale in hand fails with the engine's cause; undoing it adds no error of its own.
  QString erro;
  try {
    cn.Execute("insert into t (k, v) values (3, 'durante')");
  } catch (const vb::Error& e) {
    erro = e.description();
  }
  EXPECT_TRUE(erro.startsWith(QStringLiteral("A conexão com o banco de dados foi perdida"))) << erro.toStdString();
  EXPECT_TRUE(cn.perdida());
  EXPECT_THROW(cn.CommitTrans(), vb::Error);  // never reported as recorded
  EXPECT_NO_THROW(cn.RollbackTrans());
  EXPECT_EQ(cn.transactionLevel(), 0);
  EXPECT_TRUE(avisos.isEmpty());

  // The next action opens it again, once, and says so.
  EXPECT_EQ(umValor(cn, "select count(*) from t"), 1);
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_EQ(avisos[0], "A conexão com o banco de dados foi perdida e foi reaberta.");
  EXPECT_FALSE(cn.perdida());

  // Dropped while idle: the next transaction finds it so and begins on a new one.
  derruba();
  cn.BeginTrans();
  cn.Execute("insert into t (k, v) values (2, 'depois')");
  cn.CommitTrans();
  EXPECT_EQ(umValor(cn, "select count(*) from t"), 2);
  EXPECT_EQ(avisos.size(), 2);
}

// Dropped while idle, under a transaction whose BEGIN waits for its first statement: that
// statement, whichever way it goes (reads together, a write, a key), finds it so and runs again
// with its BEGIN on the connection opened again, and the transaction records as any other.
TEST_F(ConexaoDerrubadaTest, OBeginQueEsperaOPrimeiroComandoComecaNaConexaoReaberta) {
  QStringList avisos;
  Ganchos g([&](const QString& t) { avisos << t; }, {});
  const std::pair<const char*, std::function<void()>> primeiros[] = {
      {"leituras",
       [&] {
         const auto l = cn.RunKeptLookups({{"select v from t where k = ?", {1}}, {"select count(*) from t where k > ?", {0}}});
         EXPECT_EQ(l.value(0).value(0).value(0).toString(), "antes");
       }},
      {"escrita", [&] { EXPECT_EQ(cn.Execute("update t set v = ? where k = ?", {QStringLiteral("antes"), 1}), 1); }},
      {"chave", [&] { cn.LockKey(QStringLiteral("t"), {1}); }},
  };
  int k = 10;
  for (const auto& [nome, primeiro] : primeiros) {
    SCOPED_TRACE(nome);
    derruba();
    const qsizetype antes = avisos.size();
    const db::Connection::SemGuarda semGuarda(cn);
    cn.BeginTransComPrimeiro();
    primeiro();
    cn.Execute("insert into t (k, v) values (?, 'depois')", {++k});
    EXPECT_EQ(umValor(outra, "select count(*) from t where k = ?", {k}), 0) << "not committed yet";
    cn.CommitTrans();
    EXPECT_EQ(avisos.size(), antes + 1);
    EXPECT_EQ(umValor(outra, "select count(*) from t where k = ?", {k}), 1);
  }
}

TEST_F(ConexaoDerrubadaTest, UmaTransacaoAbortadaNuncaSeDaPorGravada) {
  cn.BeginTrans();
  cn.setStatementGuard(false);
  EXPECT_THROW(cn.Execute("insert into t (k, v) values (1, 'repetida')"), vb::Error);
  EXPECT_THROW(cn.CommitTrans(), vb::Error);
  EXPECT_NO_THROW(cn.RollbackTrans());
  cn.setStatementGuard(true);
  EXPECT_EQ(cn.transactionLevel(), 0);
  EXPECT_EQ(umValor(cn, "select count(*) from t"), 1);
}

// A lock another station holds: waited for the time-out, then the waiting station is asked,
// with the holder's name; it may give up (the lock error, with that text) or wait again.
class EsperaTravaTest : public testkit::EmptyDbTest {};

TEST_P(EsperaTravaTest, QuemEsperaUmaTravaEAvisadoDeQuemATemEPodeDesistirOuEsperarMais) {
  const bool sqlite = fresh->engine() == db::Engine::SQLite;
  const QString texto = fresh->connectionText() + (sqlite ? ";Busy Timeout=300" : ";Lock Timeout=300");
  db::Connection dona, espera;
  dona.setIdentificacao(QStringLiteral("CAIXA-1 (joao)"));
  espera.setIdentificacao(QStringLiteral("CAIXA-2 (maria)"));
  dona.Open(texto);
  espera.Open(texto);
  auto toma = [&](db::Connection& c) {
    c.BeginTrans();  // SQLite: the file's write lock
    c.LockKey(QStringLiteral("nota_serie"), {QStringLiteral("411")});
  };
  toma(dona);

  QStringList avisos;
  int respostas = 0;
  {
    // Gives up at once.
    Ganchos g({}, [&](const QString& t) {
      avisos << t;
      return false;
    });
    QElapsedTimer relogio;
    relogio.start();
    try {
      toma(espera);
      ADD_FAILURE() << "the lock was taken while the other station held it";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), vb::ErrProviderGeneral);
      EXPECT_TRUE(e.description().contains(QStringLiteral("CAIXA-1 (joao)"))) << e.description().toStdString();
    }
    EXPECT_LT(relogio.elapsed(), 3000) << "told within the time-out";
    if (espera.transactionLevel() > 0) espera.RollbackTrans();
  }
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("A estação CAIXA-1 (joao) está gravando"))) << avisos[0].toStdString();
  {
    // Waits once more, and the other station ends meanwhile.
    Ganchos g({}, [&](const QString&) {
      ++respostas;
      dona.CommitTrans();
      return true;
    });
    EXPECT_NO_THROW(toma(espera));
    espera.CommitTrans();
  }
  EXPECT_EQ(respostas, 1);
}

VESK_DB_SUITE(EsperaTravaTest);

}  // namespace
