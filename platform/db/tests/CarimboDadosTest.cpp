// The data stamp of a connection: the same across reads, another one after every kind of
// change of the database, none inside a transaction or on PostgreSQL.

#include "platform/db/Connection.h"
#include "tests/support/main/Backends.h"

#include <QSqlQuery>
#include <functional>

namespace {

class CarimboDadosTest : public testkit::EmptyDbTest {
 protected:
  void SetUp() override {
    EmptyDbTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cn.Execute("create table carimbo_t (cod integer not null primary key, nome varchar(20))");
    cn.Execute("insert into carimbo_t (cod, nome) values (1, 'um')");
  }
  // A statement run on this connection past db::Connection (the driver's own query).
  void direto(const QString& sql) {
    QSqlQuery q(cn.database());
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
  }
};

TEST_P(CarimboDadosTest, EveryKindOfChangeGivesAnotherStampAndReadsKeepIt) {
  if (fresh->engine() != db::Engine::SQLite) {
    EXPECT_FALSE(cn.CarimboDados().has_value());  // read every time
    return;
  }
  db::Connection outra;
  outra.Open(fresh->connectionText());
  struct Caso {
    const char* nome;
    std::function<void()> muda;
  };
  const Caso casos[] = {
      {"update here", [&] { cn.Execute("update carimbo_t set nome = 'dois' where cod = 1"); }},
      {"update past the connection", [&] { direto("update carimbo_t set nome = 'tres' where cod = 1"); }},
      {"insert on another connection", [&] { outra.Execute("insert into carimbo_t (cod, nome) values (2, 'x')"); }},
      {"delete on another connection", [&] { outra.Execute("delete from carimbo_t where cod = 2"); }},
      {"table made here", [&] { cn.Execute("create table carimbo_u (a integer primary key)"); }},
      {"table renamed past the connection", [&] { direto("alter table carimbo_u rename to carimbo_v"); }},
      {"table dropped on another connection", [&] { outra.Execute("drop table carimbo_v"); }},
      {"temporary table past the connection", [&] { direto("create temp table carimbo_t (cod integer, nome text)"); }},
      {"temporary table dropped", [&] { direto("drop table temp.carimbo_t"); }},
      {"rolled back", [&] {
         cn.BeginTrans();
         cn.Execute("update carimbo_t set nome = 'desfeito' where cod = 1");
         cn.RollbackTrans();
       }},
      {"reopened", [&] { cn.Open(fresh->connectionText()); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto antes = cn.CarimboDados();
    ASSERT_TRUE(antes.has_value());
    cn.Run("select nome from carimbo_t where cod = ?", {1});
    cn.RunKept("select * from carimbo_t where cod = ?", {1}).finish();
    outra.Run("select count(*) from carimbo_t");
    EXPECT_EQ(cn.CarimboDados(), antes);  // reads change nothing
    c.muda();
    const auto depois = cn.CarimboDados();
    ASSERT_TRUE(depois.has_value());
    EXPECT_NE(*depois, *antes);
    EXPECT_EQ(cn.CarimboDados(), depois);
  }
}

// Inside a transaction there is no stamp (a rollback brings older data back), whoever began
// it; a journal in WAL mode still shows another connection's commit.
TEST_P(CarimboDadosTest, ThereIsNoStampInsideATransactionAndWalCommitsAreSeen) {
  if (fresh->engine() != db::Engine::SQLite) GTEST_SKIP() << "SQLite only: PostgreSQL has no stamp";
  cn.BeginTrans();
  EXPECT_FALSE(cn.CarimboDados().has_value());
  cn.RollbackTrans();
  direto("begin");
  EXPECT_FALSE(cn.CarimboDados().has_value());
  direto("commit");
  EXPECT_TRUE(cn.CarimboDados().has_value());

  cn.Execute("pragma journal_mode = wal");
  db::Connection outra;
  outra.Open(fresh->connectionText());
  const auto antes = cn.CarimboDados();
  outra.Execute("update carimbo_t set nome = 'wal' where cod = 1");
  EXPECT_NE(cn.CarimboDados(), antes);
  cn.Close();
  EXPECT_FALSE(cn.CarimboDados().has_value());
}

VESK_DB_SUITE(CarimboDadosTest);

}  // namespace
