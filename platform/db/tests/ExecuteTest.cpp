// Execute keeps an insert, update or delete with values prepared for its next run: each run
// still stores the values it is given, and the kept statement survives what may stale it (a
// failed run inside a transaction, the table changing shape, a reconnection).

#include "platform/db/BatchInsert.h"
#include "platform/db/BatchUpdate.h"
#include "platform/db/Connection.h"
#include "platform/db/EmLista.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"
#include "tests/support/main/Backends.h"

#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

namespace {

class ExecuteTest : public testkit::EmptyDbTest {
 protected:
  QString linhas() {
    QStringList l;
    QSqlQuery q = cn.Run("select k, v, s from t order by k");
    while (q.next())
      l << QStringLiteral("%1:%2:%3")
               .arg(q.value(0).toString(), q.isNull(1) ? QStringLiteral("-") : q.value(1).toString(),
                    q.isNull(2) ? QStringLiteral("-") : q.value(2).toString());
    return l.join(' ');
  }
  qint64 preparadas(const char* texto) {  // the statements kept on the server holding the text
    QSqlQuery q = cn.Run("select count(*) from pg_prepared_statements where statement like ?",
                         {QLatin1Char('%') + QString::fromLatin1(texto) + QLatin1Char('%')});
    return q.next() ? q.value(0).toLongLong() : -1;
  }
};

TEST_P(ExecuteTest, ADataStatementRunAgainIsPreparedOnceAndStoresEachRunAsGiven) {
  cn.Execute("create table t (k integer not null primary key, v integer, s varchar(10))");
  const QString insere = QStringLiteral("insert into t (k, v, s) values (?, ?, ?)");
  const QVariant nulo(QMetaType::fromType<int>());
  cn.Execute(insere, {1, 0, "a"});
  cn.Execute(insere, {2, nulo, "b"});  // a Null after a zero of its type
  cn.Execute(insere, {3, 0, QString()});
  EXPECT_EQ(linhas(), "1:0:a 2:-:b 3:0:-");
  if (cn.engine() == db::Engine::PostgreSQL) { EXPECT_EQ(preparadas("insert into t "), 1); }
  const QString altera = QStringLiteral("update t set v = ? where k = ?");
  EXPECT_EQ(cn.Execute(altera, {9, 1}), 1);
  EXPECT_EQ(cn.Execute(altera, {9, 99}), 0);

  // A run refused inside a transaction whose statements have no savepoint: the transaction is
  // lost (PostgreSQL), the next one runs the same text.
  cn.BeginTrans();
  cn.setStatementGuard(false);
  EXPECT_THROW(cn.Execute(insere, {1, 5, "x"}), vb::Error);
  cn.RollbackTrans();
  cn.setStatementGuard(true);
  cn.BeginTrans();
  cn.Execute(insere, {4, 4, "d"});
  cn.CommitTrans();
  // With them, the refused run loses only itself.
  cn.BeginTrans();
  EXPECT_THROW(cn.Execute(insere, {1, 5, "x"}), vb::Error);
  cn.Execute(insere, {5, 5, "e"});
  cn.CommitTrans();

  // The table changes shape, here and on another connection.
  cn.Execute("alter table t add column w integer");
  cn.Execute(insere, {6, 6, "f"});
  {
    db::Connection outra;
    outra.Open(fresh->connectionText());
    outra.Execute("alter table t add column y integer");
  }
  cn.Execute(insere, {7, 7, "g"});
  EXPECT_EQ(cn.Execute(altera, {8, 7}), 1);
  // A new link to the database.
  cn.Open(fresh->connectionText());
  cn.Execute(insere, {8, nulo, "h"});
  EXPECT_EQ(linhas(), "1:9:a 2:-:b 3:0:- 4:4:d 5:5:e 6:6:f 7:8:g 8:-:h");
}

// A kept write refused by a deadlock is not run again into the same lock: it would wait on
// the row the other session holds, and win only by making that session the next victim.
// This session waits first on the other's row; the other then asks for this one's, so this
// session finds the deadlock and loses its write, and the other goes on once it rolls back.
TEST_P(ExecuteTest, AWriteRefusedByADeadlockIsNotRunAgainIntoTheLock) {
  if (cn.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "row locks between sessions are PostgreSQL's";
  cn.Execute("create table t (k integer not null primary key, v integer, s varchar(10))");
  cn.Execute("insert into t (k, v, s) values (1, 0, 'a')");
  cn.Execute("insert into t (k, v, s) values (2, 0, 'b')");
  const QString altera = QStringLiteral("update t set v = v + 1 where k = ?");
  cn.Execute(altera, {1});  // kept for the runs below

  std::atomic<int> fase{0};
  QString erroOutra;
  bool outraGravou = false;
  std::thread outra([&] {
    db::Connection o;
    try {
      o.Open(fresh->connectionText());
      // The server picks as the deadlock's victim the session whose wait ends first: this one
      // waits longer, so that a loaded machine's scheduling never makes it the victim.
      o.Execute("set deadlock_timeout = '20s'");
      o.BeginTrans();
      o.Execute("update t set s = 'x' where k = 1");
      fase = 1;
      // This session waits on row 1: now ask for its row 2.
      for (int i = 0; i < 6000; ++i) {
        QSqlQuery q = o.Run("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and datname = "
                            "current_database()");
        if (q.next() && q.value(0).toInt() > 0) break;
        q.finish();
        QThread::msleep(10);
      }
      o.Execute("update t set s = 'y' where k = 2");
      o.CommitTrans();
      outraGravou = true;
    } catch (const std::exception& e) {
      erroOutra = QString::fromUtf8(e.what());
      if (o.transactionLevel() > 0) o.RollbackTrans();
    }
    o.Close();
  });
  cn.BeginTrans();
  cn.Execute(altera, {2});
  while (fase == 0) QThread::msleep(5);
  QString erro;
  try {
    cn.Execute(altera, {1});
  } catch (const vb::Error& e) {
    erro = e.detail();  // the engine's words
  }
  cn.RollbackTrans();
  outra.join();
  EXPECT_TRUE(erro.contains("deadlock")) << "the write was run again: " << erro.toStdString();
  EXPECT_TRUE(outraGravou) << erroOutra.toStdString();
  EXPECT_EQ(linhas(), "1:1:x 2:0:y");
}

// Rows written many a statement, by a copy (COPY on PostgreSQL), or by the engine's bulk way
// (COPY, one kept insert stepped per row), keep each value as one written alone does (a Null, a zero, an accented text with a tab,
// a backslash, a quote and a line break, a date, a whole number past 32 bits, fractions and a
// money value in an unbounded numeric column, read back as the engine's text), and a row the
// engine refuses in a full batch is the one told, with the rows before it written.
TEST_P(ExecuteTest, ABatchStoresEachValueAsASingleInsertAndTellsTheRowRefused) {
  const QVariant nulo(QMetaType::fromType<int>());
  const QVariant nuloReal(QMetaType::fromType<double>());
  auto numero = [&](int k) -> QVariant {
    switch (k % 5) {
      case 0: return nuloReal;
      case 1: return 1.0 / k;
      case 2: return 0.1 * k;
      case 3: return QVariant::fromValue(vb::Currency::fromDouble(-1234.5678 - k));
      default: return double(k) / 4;
    }
  };
  auto linha = [&](int k) {
    return QVariantList{k, k % 3 == 0 ? nulo : QVariant(k % 2),
                        k % 4 == 0 ? QStringLiteral("Ação\t%1\\\"\n").arg(k) : QStringLiteral("Ação %1").arg(k),
                        QDateTime(QDate(2026, 3, 1 + k % 28), QTime(9, k % 60)), qlonglong(7890000000000LL + k),
                        numero(k)};
  };
  const QStringList colunas{"k", "v", "s", "d", "g", "n"};
  const QString insereU = QStringLiteral("insert into u (k, v, s, d, g, n) values (?, ?, ?, ?, ?, ?)");
  auto conteudo = [&](const char* tabela) {
    QStringList l;
    QSqlQuery q = cn.Run(QStringLiteral("select k, v, s, d, g, cast(n as varchar(60)) from %1 order by k").arg(tabela));
    while (q.next()) {
      QStringList c;
      for (int i = 0; i < 6; ++i) c << (q.isNull(i) ? QStringLiteral("-") : cn.fromDb(q.value(i), false).toString());
      l << c.join(':');
    }
    return l;
  };
  for (const auto jeito : {db::BatchInsert::Way::Statements, db::BatchInsert::Way::Copy, db::BatchInsert::Way::Load}) {
    SCOPED_TRACE(jeito == db::BatchInsert::Way::Load ? "load" : jeito == db::BatchInsert::Way::Copy ? "copy" : "statements");
    cn.Execute("drop table if exists t");
    cn.Execute("drop table if exists u");
    cn.Execute("create table t (k integer not null primary key, v integer, s varchar(20), d timestamp, g bigint, n numeric)");
    cn.Execute("create table u (k integer not null primary key, v integer, s varchar(20), d timestamp, g bigint, n numeric)");
    cn.BeginTrans();
    {
      db::BatchInsert lote(cn, "t", colunas, 10, jeito);
      for (int k = 1; k <= 25; ++k) {
        lote.add(linha(k));
        cn.Execute(insereU, linha(k));
      }
      lote.flush();
    }
    cn.CommitTrans();
    EXPECT_EQ(conteudo("t").size(), 25);
    EXPECT_EQ(conteudo("t"), conteudo("u"));

    // Refused outside a transaction and, where the statement's guard keeps it, inside one; in
    // a full batch (key 17, the seventh of the second) and in the last one, of fewer rows (key
    // 23, its third). What was there before and the rows before the refused one stay.
    for (const int recusada : {17, 23})
      for (const bool transacao : {false, true}) {
        SCOPED_TRACE(recusada);
        cn.Execute("delete from t");
        cn.Execute("insert into t (k) values (?)", {recusada});
        if (transacao) cn.BeginTrans();
        db::BatchInsert lote(cn, "t", colunas, 10, jeito);
        QString erro;
        try {
          for (int k = 1; k <= 25; ++k) lote.add(linha(k));
          lote.flush();
        } catch (const vb::Error& e) {
          erro = e.detail();  // the engine's words
        }
        EXPECT_TRUE(erro.contains(QString::number(recusada)) || erro.contains("UNIQUE") || erro.contains("duplicate"))
            << erro.toStdString();
        EXPECT_EQ(lote.failedRow(), recusada - 1);
        QSqlQuery q = cn.Run("select count(*) from t");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), recusada);
        q = QSqlQuery();
        if (transacao) cn.CommitTrans();
      }
  }
  // A column read back from each row, in the order added, full batches and the rest alike.
  cn.Execute("delete from t");
  db::BatchInsert lote(cn, "t", colunas, 10);
  lote.setReturning(QStringLiteral("k"));
  QVariantList esperadas;
  for (int k = 25; k >= 1; --k) {
    lote.add(linha(k));
    esperadas << k;
  }
  lote.flush();
  QVariantList lidas;
  for (const QVariant& v : lote.returned()) lidas << v.toInt();
  EXPECT_EQ(lidas, esperadas);
  EXPECT_EQ(conteudo("t").size(), 25);
}

// Rows changed by key together: a key given again sees what its earlier rows did, each row
// reads back what it left, a row whose key matches nothing reads nothing; deleted likewise.
TEST_P(ExecuteTest, ABatchOfKeyedChangesRunsAsIfEachRowRanAloneInOrder) {
  cn.Execute("drop table if exists t");
  cn.Execute("create table t (k integer not null primary key, v integer, s varchar(20), n numeric(19,4), d timestamp)");
  cn.Execute("insert into t (k, v, s, n) values (1, 1, 'Ação', 10), (2, 2, null, null), (3, 3, 'c', 0)");
  cn.BeginTrans();
  const QVector<db::BatchUpdate::Column> chave{{"k", "integer"}};
  db::BatchUpdate soma(cn, "t", "n = coalesce(n, 0) + :delta, d = :dia, s = coalesce(:texto, s)", chave,
                       {{"delta", "numeric"}, {"dia", "timestamp"}, {"texto", "varchar"}}, {"n", "s"});
  const QDateTime dia(QDate(2026, 3, 10), QTime(0, 0));
  auto delta = [](const char* t) { return QVariant::fromValue(vb::Currency::parse(QString::fromLatin1(t))); };
  soma.add({1, delta("-2.5"), dia, QVariant()});
  soma.add({2, delta("1.25"), dia, QStringLiteral("Pão")});
  soma.add({1, delta("-7.5"), dia, QVariant()});
  soma.add({9, delta("1"), dia, QVariant()});
  soma.add({1, delta("0.0001"), dia, QStringLiteral("fim")});
  QStringList lidas;
  for (const QVariantList& r : soma.run())
    lidas << (r.isEmpty() ? QStringLiteral("-")
                          : vb::CCur(r[0]).toString() + QLatin1Char('/') + r[1].toString());
  EXPECT_EQ(lidas, QStringList({"7,5/Ação", "1,25/Pão", "0/Ação", "-", "0,0001/fim"}));
  db::BatchUpdate apaga(cn, "t", {}, chave);
  apaga.add({3});
  apaga.add({9});
  apaga.run();
  // A row its condition leaves out stays as it was and reads nothing back.
  db::BatchUpdate abertas(cn, "t", "v = :v", chave, {{"v", "integer"}}, {"k"}, "s is null or s <> 'fim'");
  abertas.add({1, 10});
  abertas.add({2, 20});
  QStringList mudadas;
  for (const QVariantList& r : abertas.run()) mudadas << (r.isEmpty() ? QStringLiteral("-") : r[0].toString());
  EXPECT_EQ(mudadas, QStringList({"-", "2"}));
  cn.CommitTrans();
  EXPECT_EQ(linhas(), "1:1:fim 2:20:Pão");
  QSqlQuery q = cn.Run("select count(*) from t where d is not null");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);
}

// A list of keys longer than SQLite binds in one statement, read in its parts: every key found
// once, in one part on PostgreSQL.
TEST_P(ExecuteTest, AListOfKeysReadInItsPartsFindsEachKeyOnce) {
  cn.Execute("drop table if exists t");
  cn.Execute("create table t (k integer not null primary key, v integer, s varchar(20))");
  QVariantList chaves;
  cn.BeginTrans();
  {
    db::BatchInsert lote(cn, "t", {"k", "v", "s"}, 1000);
    for (int k = 1; k <= 1201; ++k) {
      lote.add({k, k % 7, QStringLiteral("Nº %1").arg(k)});
      chaves << k;
    }
    lote.flush();
  }
  cn.CommitTrans();
  chaves << 5000;  // absent
  const QVector<QVariantList> partes = db::PartesEmLista(cn, chaves);
  EXPECT_EQ(partes.size(), cn.engine() == db::Engine::PostgreSQL ? 1 : 3);
  qint64 achadas = 0, soma = 0;
  for (const QVariantList& parte : partes) {
    EXPECT_LE(parte.size(), cn.engine() == db::Engine::PostgreSQL ? chaves.size() : 500);
    QVariantList valores;
    QSqlQuery q = cn.Run("select count(*), sum(k) from t where " + db::EmLista(cn, "k", parte, "integer", valores), valores);
    ASSERT_TRUE(q.next());
    achadas += q.value(0).toLongLong();
    soma += q.value(1).toLongLong();
  }
  EXPECT_EQ(achadas, 1201);
  EXPECT_EQ(soma, 1201LL * 1202 / 2);
  EXPECT_TRUE(db::PartesEmLista(cn, {}).isEmpty());
}

// A refused statement inside a transaction loses only itself, whatever ran since the statement
// before it: the savepoint the statements keep ready never reaches back over other work.
TEST_P(ExecuteTest, ARefusedStatementLosesOnlyItselfWhateverRanSinceTheOneBefore) {
  cn.Execute("create table t (k integer not null primary key, v integer, s varchar(10))");
  const QString insere = QStringLiteral("insert into t (k, v, s) values (?, ?, ?)");
  const struct {
    const char* nome;
    std::function<void()> entre;  // what runs between a statement and the refused one
  } casos[] = {
      {"nothing", [] {}},
      {"a statement without values", [&] { cn.Execute("update t set s = 'z' where k = 1"); }},
      {"a nested transaction confirmed",
       [&] {
         cn.BeginTrans();
         cn.Execute(insere, {2, 2, "b"});
         cn.CommitTrans();
       }},
      {"a nested transaction undone after its own refusal",
       [&] {
         cn.BeginTrans();
         cn.Execute(insere, {2, 2, "b"});
         EXPECT_THROW(cn.Execute(insere, {1, 0, "x"}), vb::Error);
         cn.RollbackTrans();
         cn.Execute(insere, {3, 3, "c"});
       }},
      {"statements without their savepoints",
       [&] {
         cn.setStatementGuard(false);
         cn.Execute(insere, {2, 2, "b"});
         cn.setStatementGuard(true);
       }},
      {"a statement on the driver's connection",
       [&] { QSqlQuery(cn.database()).exec(QStringLiteral("insert into t (k, v, s) values (2, 2, 'b')")); }},
      {"a key lock", [&] { cn.LockKey(QStringLiteral("t"), {1}); }},
      {"a row lock, and a statement after it",
       [&] {
         EXPECT_TRUE(cn.LockRows(QStringLiteral("t"), {"k"}, {1}, db::RowLock::Update));
         cn.Execute("update t set s = 'w' where k = 1");
       }},
      {"a batch", [&] {
         db::BatchInsert b(cn, QStringLiteral("t"), {"k", "v", "s"});
         b.add({2, 2, "b"});
         b.add({3, 3, "c"});
         b.flush();
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    cn.Execute("delete from t");
    const QString antes = linhas();
    cn.BeginTrans();
    cn.Execute(insere, {1, 1, "a"});
    c.entre();
    const QString feito = linhas();
    EXPECT_THROW(cn.Execute(insere, {1, 9, "x"}), vb::Error);
    EXPECT_EQ(linhas(), feito);
    cn.Execute(insere, {9, 9, "i"});
    cn.CommitTrans();
    EXPECT_EQ(linhas(), feito + " 9:9:i");
    EXPECT_NE(feito, antes);
  }
}

// A write nobody reads the result of, inside a transaction without the statements' guard,
// goes with the next statement: what follows sees it, the commit stores it, an undoing (of the
// transaction or of a savepoint after which it came) drops it, and its refusal is raised by the
// statement that carried it, the transaction undone whole and the next one running as before.
TEST_P(ExecuteTest, AWriteSentWithTheNextStatementIsSeenStoredOrUndoneAsOneRunAtOnce) {
  cn.Execute("create table t (k integer not null primary key, v integer, s varchar(10))");
  const QString insere = QStringLiteral("insert into t (k, v, s) values (?, ?, ?)");
  const QString altera = QStringLiteral("update t set v = v + ? where k = ?");
  auto conta = [&] {
    QSqlQuery q = cn.RunKeptLookup("select count(*), coalesce(sum(v), 0) from t where k > ?", {0});
    return q.next() ? QStringLiteral("%1/%2").arg(q.value(0).toInt()).arg(q.value(1).toInt()) : QString();
  };
  cn.BeginTrans();
  {
    const db::Connection::SemGuarda semGuarda(cn);
    cn.Adia(insere, {1, 10, QStringLiteral("Ação")});
    cn.Adia(altera, {5, 1});
    EXPECT_EQ(conta(), "1/15");  // the read comes after both
    cn.Adia(insere, {2, 20, "b"});
    cn.BeginTrans();  // a savepoint: the write before it stays, the one after it goes
    cn.Adia(insere, {3, 30, "c"});
    cn.RollbackTrans();
    cn.Adia(altera, {1, 2});
  }
  cn.CommitTrans();
  EXPECT_EQ(linhas(), "1:15:Ação 2:21:b");

  // Refused where it is carried: the read that follows, or the commit.
  for (const bool peloCommit : {false, true}) {
    SCOPED_TRACE(peloCommit ? "carried by the commit" : "carried by a read");
    cn.BeginTrans();
    cn.setStatementGuard(false);
    bool recusada = false;
    try {
      cn.Adia(insere, {4, 40, "d"});
      cn.Adia(insere, {1, 99, "repetida"});  // the key is there
      cn.Adia("update t set s = ? where k = ?", {"nova", 2});  // a statement first prepared after the refused one
      if (peloCommit) cn.CommitTrans();
      else conta();
    } catch (const vb::Error&) {
      recusada = true;
    }
    cn.setStatementGuard(true);
    EXPECT_TRUE(recusada);
    cn.RollbackTrans();
    EXPECT_EQ(linhas(), "1:15:Ação 2:21:b");
  }
  // The statements prepared by the refused text, or never prepared by it, run in the next one.
  cn.BeginTrans();
  cn.setStatementGuard(false);
  cn.Adia(insere, {4, 40, "d"});
  cn.Adia("update t set s = ? where k = ?", {"nova", 2});
  cn.setStatementGuard(true);
  cn.CommitTrans();
  EXPECT_EQ(linhas(), "1:15:Ação 2:21:nova 4:40:d");
}

// Reads run together hand back each one's rows; a refused one raises, on every engine.
TEST_P(ExecuteTest, ReadsRunTogetherGiveEachOnesRows) {
  cn.Execute("create table t (k integer not null primary key, v integer, s varchar(10))");
  for (int k = 1; k <= 3; ++k) cn.Execute("insert into t (k, v, s) values (?, ?, ?)", {k, k * 10, k == 2 ? QVariant() : QVariant("x")});
  for (const bool guarda : {true, false}) {
    SCOPED_TRACE(guarda ? "with the guard" : "without the guard");
    cn.BeginTrans();
    cn.setStatementGuard(guarda);
    cn.Adia("update t set v = v + ? where k = ?", {1, 3});
    const QVector<QVector<QVariantList>> lidas = cn.RunKeptLookups({
        {"select k, s from t where k <= ? order by k", {2}},
        {"select v from t where k = ?", {3}},
        {"select k from t where k > ?", {10}},
    });
    ASSERT_EQ(lidas.size(), 3);
    ASSERT_EQ(lidas[0].size(), 2);
    EXPECT_EQ(lidas[0][0][0].toInt(), 1);
    EXPECT_EQ(lidas[0][0][1].toString(), "x");
    EXPECT_TRUE(lidas[0][1][1].isNull());
    ASSERT_EQ(lidas[1].size(), 1);
    EXPECT_EQ(lidas[1][0][0].toInt(), 31);
    EXPECT_TRUE(lidas[2].isEmpty());
    EXPECT_THROW(cn.RunKeptLookups({{"select k from t where k = ?", {1}}, {"select nada from t where k = ?", {1}}}),
                 vb::Error);
    cn.setStatementGuard(true);
    cn.RollbackTrans();
  }
}

// A snapshot read: its reads, the last ones sent with its end included, see one state of the
// database; whatever way it ends (its reads refused, none made, inside a transaction), the
// connection goes on as before it, outside a transaction unless it was in one.
TEST_P(ExecuteTest, ASnapshotReadSeesOneStateAndEndsWhateverItsReads) {
  cn.Execute("create table t (k integer not null primary key, v integer, s varchar(10))");
  cn.Execute("insert into t (k, v, s) values (1, 10, 'um')");
  const bool pg = cn.engine() == db::Engine::PostgreSQL;
  db::Connection outra;
  outra.Open(fresh->connectionText());
  const QString le = QStringLiteral("select v from t where k = ?");
  auto valor = [&] {
    QSqlQuery q = cn.Run(le, {1});
    return q.next() ? q.value(0).toInt() : -1;
  };
  struct Caso {
    const char* nome;
    std::function<void(QVector<QVector<QVariantList>>&)> leitura;
    bool recusada;
  };
  const Caso casos[] = {
      {"a read, another station's commit, the last reads",
       [&](QVector<QVector<QVariantList>>& lidas) {
         int antes = 0;
         lidas = cn.LeituraUnica(
             [&] {
               antes = valor();
               if (pg) outra.Execute("update t set v = v + 1 where k = 1");  // SQLite's readers hold its writers
             },
             [&]() -> QVector<db::Connection::Leitura> {
               return {{le, {1}}, {"select count(*) from t where k > ?", {0}}};
             });
         EXPECT_EQ(lidas[0].value(0).value(0).toInt(), antes);
         EXPECT_EQ(lidas[1].value(0).value(0).toInt(), 1);
       },
       false},
      {"no read at all", [&](QVector<QVector<QVariantList>>&) { cn.LeituraUnica([] {}); }, false},
      {"the last reads alone",
       [&](QVector<QVector<QVariantList>>& lidas) {
         lidas = cn.LeituraUnica([] {}, [&]() -> QVector<db::Connection::Leitura> { return {{le, {1}}}; });
         EXPECT_EQ(lidas.value(0).size(), 1);
       },
       false},
      {"its first read refused", [&](QVector<QVector<QVariantList>>&) { cn.LeituraUnica([&] { cn.Run("select nada from t"); }); },
       true},
      {"a last read refused",
       [&](QVector<QVector<QVariantList>>&) {
         cn.LeituraUnica([&] { valor(); },
                         [&]() -> QVector<db::Connection::Leitura> {
                           return {{le, {1}}, {"select nada from t where k = ?", {1}}};
                         });
       },
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QVector<QVector<QVariantList>> lidas;
    bool recusada = false;
    try {
      c.leitura(lidas);
    } catch (const vb::Error&) {
      recusada = true;
    }
    EXPECT_EQ(recusada, c.recusada);
    EXPECT_EQ(cn.transactionLevel(), 0);
    // Outside any transaction: what it writes now is stored at once, for the other station too,
    // and it sees what the other one stored.
    const int v = valor();
    cn.Execute("update t set v = ? where k = 1", {v + 100});
    QSqlQuery q = outra.Run(le, {1});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), v + 100);
    q.finish();
    cn.BeginTrans();
    cn.Execute("update t set s = ? where k = 1", {"dois"});
    cn.CommitTrans();
    outra.Execute("update t set s = 'tres' where k = 1");
    QSqlQuery s = cn.Run("select s from t where k = ?", {1});
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toString(), "tres");
  }
  // Inside a transaction it simply reads, and the transaction stays the caller's.
  cn.BeginTrans();
  cn.Execute("update t set v = ? where k = 1", {7});
  const auto lidas = cn.LeituraUnica([&] { EXPECT_EQ(valor(), 7); },
                                     [&]() -> QVector<db::Connection::Leitura> { return {{le, {1}}}; });
  EXPECT_EQ(lidas.value(0).value(0).value(0).toInt(), 7);
  EXPECT_EQ(cn.transactionLevel(), 1);
  cn.RollbackTrans();
  EXPECT_NE(valor(), 7);
}

// SQLite: a kept transaction lets the file's lock go and runs its work again; it stands only
// when what it read and wrote is as another station left it.
TEST_P(ExecuteTest, AKeptTransactionLetGoStandsOnlyWhenWhatItReadAndWroteStayed) {
  if (cn.engine() != db::Engine::SQLite) GTEST_SKIP() << "only SQLite lets a transaction's lock go";
  cn.Execute("create table t (k integer not null primary key, v integer, s varchar(10))");
  cn.Execute("create table u (k integer not null primary key, n varchar(20))");
  db::Connection outra;
  outra.Open(fresh->connectionText());
  // The sale's work: reads before and after its own writes, a nested level, an insert.
  const auto trabalho = [&] {
    QSqlQuery q = cn.Run("select v from t where k = ?", {1});
    const int v = q.next() ? q.value(0).toInt() : -1;
    q.finish();
    cn.Execute("update t set v = ? where k = ?", {v - 1, 1});
    cn.BeginTrans();
    cn.Execute("insert into u (k, n) values (?, ?)", {v, QStringLiteral("Dipirona Sódica")});
    cn.CommitTrans();
    QSqlQuery c = cn.Run("select count(*), sum(v) from t where v < ?", {100});
    EXPECT_TRUE(c.next());
    c.finish();
    cn.Execute("update t set s = ? where k = ?", {"vendido", 2});
  };
  struct Caso {
    const char* nome;
    const char* outraFaz;  // what the other station stores while the lock is let go
    bool vale;
  };
  const Caso casos[] = {
      {"no other station", "", true},
      {"a table the work never touched", "insert into u (k, n) values (900, 'Atadura')", true},
      {"a row of a read", "update t set v = 20 where k = 1", false},
      {"a row the last read counts", "insert into t (k, v, s) values (3, 1, 'tres')", false},
      {"a row a write changed", "delete from t where k = 2", false},
      {"an insert's row id taken", "insert into u (k, n) values (10, 'Gaze')", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cn.Execute("delete from t");
    cn.Execute("delete from u");
    cn.Execute("insert into t (k, v, s) values (1, 10, 'um'), (2, 50, 'dois')");
    cn.guardaTransacao(true);
    cn.BeginTrans();
    trabalho();
    ASSERT_TRUE(cn.SoltaTransacao());
    if (*c.outraFaz) outra.Execute(c.outraFaz);  // refused were the lock still held
    EXPECT_EQ(cn.RetomaTransacao(), c.vale);
    if (c.vale) {
      // Let go a second time, with nothing changed since: it stands again and is stored whole.
      ASSERT_TRUE(cn.SoltaTransacao());
      EXPECT_TRUE(cn.RetomaTransacao());
      cn.CommitTrans();
      QSqlQuery q = outra.Run("select v, s from t where k = 1 union all select v, s from t where k = 2");
      ASSERT_TRUE(q.next());
      EXPECT_EQ(q.value(0).toInt(), 9);
      ASSERT_TRUE(q.next());
      EXPECT_EQ(q.value(1).toString(), "vendido");
      q.finish();
      QSqlQuery u = outra.Run("select n from u where k = 10");
      ASSERT_TRUE(u.next());
      EXPECT_EQ(u.value(0).toString(), QStringLiteral("Dipirona Sódica"));
    } else {
      cn.RollbackTrans();
    }
    cn.guardaTransacao(false);
  }
}

VESK_DB_SUITE(ExecuteTest);

}  // namespace
