#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Currency.h"
#include "tests/support/main/Backends.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <cstring>
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using db::Mode;
using db::Recordset;

namespace {

bool isNull(const QVariant& v) { return v.typeId() == QMetaType::Nullptr; }

class RecordsetTest : public testkit::EmptyDbTest {
 protected:
  void SetUp() override {
    EmptyDbTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cn.Execute("create table cliente (cod integer not null primary key, nome varchar(40), limite numeric(19,4), "
               "nascido timestamp, cidade integer)");
    cn.Execute("create table cidade (cid integer not null primary key, cidade_nome varchar(40))");
    cn.Execute("insert into cidade (cid, cidade_nome) values (1, 'Campinas'), (2, 'Santos')");
    for (int i = 1; i <= 3; ++i)
      cn.Execute("insert into cliente (cod, nome, limite, nascido, cidade) values (?, ?, ?, ?, ?)",
                 {i, QStringLiteral("Cliente %1").arg(i), 100.5 * i, QDateTime(QDate(2000, 1, i), QTime(0, 0)), 1 + i % 2});
  }
  QString nomeDe(int cod) {
    Recordset rs;
    rs.Open("select nome from cliente where cod = ?", cn, Mode::Static, {cod});
    return rs.Eof() ? QStringLiteral("<nenhum>") : rs.value("nome").toString();
  }
};

TEST_P(RecordsetTest, ReadsTheWholeResultWithExactCountAndMoves) {
  Recordset rs;
  rs.Open("select * from cliente order by cod", cn, Mode::Static);
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_FALSE(rs.Bof());
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  EXPECT_EQ(rs.value("NOME").toString(), "Cliente 1");  // names without regard to case
  rs.MoveLast();
  EXPECT_EQ(rs.value("cod").toInt(), 3);
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_THROW(rs.MoveNext(), vb::Error);
  EXPECT_THROW(rs.value("nome"), vb::Error);
  rs.setBookmark(2);
  EXPECT_EQ(rs.value("cod").toInt(), 2);
  rs.MoveFirst();
  rs.MovePrevious();
  EXPECT_TRUE(rs.Bof());
  EXPECT_THROW(rs.Fields("nao_existe"), vb::Error);
}

TEST_P(RecordsetTest, EmptyResultIsBothBofAndEof) {
  Recordset rs;
  rs.Open("select * from cliente where cod = ?", cn, Mode::Static, {99});
  EXPECT_TRUE(rs.Bof());
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 0);
  rs.MoveFirst();  // no error on an empty result
  EXPECT_TRUE(rs.Eof());
}

TEST_P(RecordsetTest, NullsAndDatesComeBackAsTheyWereStored) {
  cn.Execute("insert into cliente (cod, nome) values (?, ?)", {9, QVariant::fromValue(nullptr)});
  Recordset rs;
  rs.Open("cliente", cn, Mode::Static);  // a bare table name opens the table
  rs.setBookmark(4);
  EXPECT_TRUE(isNull(rs.value("nome")));
  EXPECT_TRUE(isNull(rs.value("nascido")));
  rs.MoveFirst();
  EXPECT_EQ(rs.value("nascido").toDateTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
  EXPECT_DOUBLE_EQ(rs.value("limite").toDouble(), 100.5);
}

TEST_P(RecordsetTest, ReadOnlyModeRefusesEveryChange) {
  Recordset rs;
  rs.Open("select * from cliente", cn, Mode::Static);
  EXPECT_THROW(rs.setValue("nome", "x"), vb::Error);
  EXPECT_THROW(rs.AddNew(), vb::Error);
  EXPECT_THROW(rs.Delete(), vb::Error);
}

TEST_P(RecordsetTest, AddNewUpdateAndDeleteWriteTheBaseTable) {
  Recordset rs;
  rs.Open("select * from cliente where cod > ?", cn, Mode::Dynamic, {0});
  rs.AddNew();
  EXPECT_EQ(rs.EditMode(), db::adEditAdd);
  rs["cod"] = 10;
  rs["nome"] = QStringLiteral("Novo Ção");
  rs.Update();
  EXPECT_EQ(rs.EditMode(), db::adEditNone);
  EXPECT_EQ(rs.RecordCount(), 4);
  EXPECT_EQ(nomeDe(10), QStringLiteral("Novo Ção"));

  rs.MoveFirst();
  rs["nome"] = QStringLiteral("Alterado");
  EXPECT_EQ(rs.EditMode(), db::adEditInProgress);
  rs.Update();
  EXPECT_EQ(nomeDe(1), "Alterado");

  rs.setBookmark(2);
  rs.Delete();
  EXPECT_EQ(nomeDe(2), "<nenhum>");
  EXPECT_EQ(rs.RecordCount(), 3);
  rs.MoveNext();  // moves past the deleted row to the next one
  EXPECT_EQ(rs.value("cod").toInt(), 3);
}

TEST_P(RecordsetTest, CancelUpdateDropsThePendingChange) {
  Recordset rs;
  rs.Open("select * from cliente order by cod", cn, Mode::Pessimistic);
  rs["nome"] = QStringLiteral("Descartado");
  rs.CancelUpdate();
  EXPECT_EQ(rs.value("nome").toString(), "Cliente 1");
  rs.AddNew();
  rs.CancelUpdate();
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_EQ(rs.value("cod").toInt(), 1);
  EXPECT_EQ(nomeDe(1), "Cliente 1");
}

TEST_P(RecordsetTest, MovingOffAnEditedRowWritesIt) {
  Recordset rs;
  rs.Open("select * from cliente order by cod", cn, Mode::Dynamic);
  rs["nome"] = QStringLiteral("Gravado ao mover");
  rs.MoveNext();
  EXPECT_EQ(nomeDe(1), "Gravado ao mover");
}

TEST_P(RecordsetTest, JoinedColumnsAreReadOnlyAndOnlyTheBaseTableIsWritten) {
  Recordset rs;
  rs.Open("select c.*, d.cidade_nome from cliente c inner join cidade d on d.cid = c.cidade order by c.cod", cn,
          Mode::Dynamic);
  EXPECT_EQ(rs.value("cidade_nome").toString(), "Santos");
  EXPECT_THROW(rs.setValue("cidade_nome", "Outra"), vb::Error);
  rs["nome"] = QStringLiteral("Pelo join");
  rs.Update();
  EXPECT_EQ(nomeDe(1), "Pelo join");
  Recordset cidades;
  cidades.Open("select cidade_nome from cidade where cid = 2", cn, Mode::Static);
  EXPECT_EQ(cidades.value(0).toString(), "Santos");
}

TEST_P(RecordsetTest, AnUpdateThatMatchesNoRowIsAnError) {
  Recordset rs;
  rs.Open("select * from cliente order by cod", cn, Mode::Dynamic);
  cn.Execute("delete from cliente where cod = 1");  // another station removed it meanwhile
  rs["nome"] = QStringLiteral("Perdido");
  EXPECT_THROW(rs.Update(), vb::Error);
  rs.CancelUpdate();
  rs.MoveNext();
  EXPECT_EQ(nomeDe(2), "Cliente 2");
}

TEST_P(RecordsetTest, ABatchWritesTheRowsChangedAtItsEndAsEachUpdateWould) {
  Recordset rs;
  rs.Open("select * from cliente order by cod", cn, Mode::Dynamic);
  rs.BeginBatch();
  // 1 and 2 in the same columns (a Null and a fraction among them), 3 in others, 1 again.
  for (const char* nome : {"Ana Júlia", "Bruno \"Bê\" d'Ávila"}) {
    rs["nome"] = QString::fromUtf8(nome);
    rs["limite"] = 0.2;
    rs["cidade"] = QVariant::fromValue(nullptr);
    rs.MoveNext();  // leaving the row keeps its change
  }
  rs["nascido"] = QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58));
  rs.Update();
  rs.MoveFirst();
  rs["nome"] = QStringLiteral("Ana Júlia Segunda");
  rs.Update();
  EXPECT_EQ(nomeDe(1), "Cliente 1") << "nothing is written before the batch ends";
  rs.UpdateBatch();
  EXPECT_FALSE(rs.batching());
  EXPECT_EQ(nomeDe(1), "Ana Júlia Segunda");
  EXPECT_EQ(nomeDe(2), QString::fromUtf8("Bruno \"Bê\" d'Ávila"));
  Recordset lido;
  lido.Open("select limite, cidade, nascido from cliente order by cod", cn, Mode::Static);
  for (int cod = 1; cod <= 2; ++cod, lido.MoveNext()) {
    EXPECT_DOUBLE_EQ(lido.value(0).toDouble(), 0.2) << cod;
    EXPECT_TRUE(isNull(lido.value(1))) << cod;
  }
  EXPECT_EQ(lido.value(2).toDateTime(), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
  EXPECT_EQ(lido.value(1).toInt(), 2) << "a column not changed stays as it was";

  // An added row and a Delete write what the batch kept first; after the batch, Update writes at once.
  rs.BeginBatch();
  rs["nome"] = QStringLiteral("Antes da inclusão");
  rs.Update();
  rs.AddNew();
  rs["cod"] = 4;
  rs["nome"] = QStringLiteral("Nova");
  rs.Update();
  EXPECT_EQ(nomeDe(1), "Antes da inclusão");
  rs.MoveFirst();
  rs.MoveNext();
  rs["nome"] = QStringLiteral("Antes da exclusão");
  rs.Update();
  rs.MoveNext();
  rs.Delete();
  EXPECT_EQ(nomeDe(2), "Antes da exclusão");
  EXPECT_EQ(nomeDe(3), "<nenhum>");
  rs.UpdateBatch();
  rs.MoveFirst();
  rs["nome"] = QStringLiteral("Já fora do lote");
  rs.Update();
  EXPECT_EQ(nomeDe(1), "Já fora do lote");
}

TEST_P(RecordsetTest, ABatchWithARowGoneIsTheErrorOfItsUpdateAndItsTransactionUndoesIt) {
  Recordset rs;
  rs.Open("select * from cliente order by cod", cn, Mode::Dynamic);
  cn.Execute("delete from cliente where cod = 2");  // another station removed it meanwhile
  cn.BeginTrans();
  rs.BeginBatch();
  for (; !rs.Eof(); rs.MoveNext()) rs["nome"] = QStringLiteral("Marcado");
  try {
    rs.UpdateBatch();
    ADD_FAILURE() << "a row gone was not reported";
  } catch (const vb::Error& e) {
    EXPECT_TRUE(e.description().startsWith("A linha não foi encontrada para atualização em cliente")) << e.description().toStdString();
  }
  EXPECT_FALSE(rs.batching());
  cn.RollbackTrans();
  EXPECT_EQ(nomeDe(1), "Cliente 1");
  EXPECT_EQ(nomeDe(3), "Cliente 3");
  rs.Requery();
  rs["nome"] = QStringLiteral("Depois");
  rs.Update();
  EXPECT_EQ(nomeDe(1), "Depois");
}

TEST_P(RecordsetTest, NestedTransactionsAreSavepoints) {
  cn.BeginTrans();
  cn.Execute("update cliente set nome = 'externo' where cod = 1");
  cn.BeginTrans();  // a rule that begins its own inside the caller's
  cn.Execute("update cliente set nome = 'interno' where cod = 2");
  cn.CommitTrans();  // releases only the inner one
  EXPECT_EQ(cn.transactionLevel(), 1);
  cn.BeginTrans();
  cn.Execute("update cliente set nome = 'desfeito' where cod = 3");
  cn.RollbackTrans();
  cn.RollbackTrans();  // the caller gives up: everything goes
  EXPECT_EQ(nomeDe(1), "Cliente 1");
  EXPECT_EQ(nomeDe(2), "Cliente 2");
  EXPECT_EQ(nomeDe(3), "Cliente 3");

  cn.BeginTrans();
  cn.BeginTrans();
  cn.Execute("update cliente set nome = 'interno' where cod = 2");
  cn.CommitTrans();
  cn.CommitTrans();
  EXPECT_EQ(nomeDe(2), "interno");
  EXPECT_THROW(cn.CommitTrans(), vb::Error);
}

TEST_P(RecordsetTest, ExecuteReturnsRowsAffectedAndBindsValuesNotText) {
  EXPECT_EQ(cn.Execute("update cliente set cidade = ? where cod >= ?", {7, 2}), 2);
  const QString hostile = "x'; delete from cliente; --";
  EXPECT_EQ(cn.Execute("update cliente set nome = ? where cod = ?", {hostile, 1}), 1);
  EXPECT_EQ(nomeDe(1), hostile);
  EXPECT_THROW(cn.Execute("update tabela_que_nao_existe set a = 1"), vb::Error);
}

TEST_P(RecordsetTest, ALockHeldByAnotherConnectionIsTheTableInUseError) {
  db::Connection other;
  QString text = fresh->connectionText();
  if (fresh->engine() == db::Engine::SQLite) text += ";Busy Timeout=50";
  other.Open(text);
  if (fresh->engine() == db::Engine::PostgreSQL) other.Execute("set lock_timeout = '100ms'");
  cn.BeginTrans();
  cn.Execute("update cliente set nome = 'preso' where cod = 1");
  try {
    other.BeginTrans();
    other.Execute("update cliente set nome = 'outro' where cod = 1");
    ADD_FAILURE() << "the second connection should have found the row locked";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::ErrProviderGeneral) << e.description().toStdString();
  }
  if (other.transactionLevel() > 0) other.RollbackTrans();
  cn.RollbackTrans();
}

// Many moments read on one connection, read again, then others: each is the one written,
// however many were read before it (midnight among them).
TEST_P(RecordsetTest, ManyMomentsReadAsWritten) {
  cn.Execute("create table momentos (k integer not null primary key, m timestamp)");
  const QDateTime inicio(QDate(2026, 1, 1), QTime(0, 0));
  auto momento = [&](int k) { return inicio.addSecs(qint64(k) * 3607); };
  QList<QVariantList> linhas;
  for (int k = 0; k < 3000; ++k) linhas.append({k, momento(k)});
  cn.BeginTrans();
  for (const QVariantList& l : linhas) cn.Execute("insert into momentos (k, m) values (?, ?)", l);
  cn.CommitTrans();
  for (const int de : {0, 0, 1500}) {
    Recordset rs;
    rs.Open("select k, m from momentos where k >= ? order by k", cn, Mode::Static, {de});
    int k = de;
    for (; !rs.Eof(); rs.MoveNext(), ++k) {
      ASSERT_EQ(rs.value(0).toInt(), k);
      ASSERT_EQ(rs.value(1), QVariant(momento(k))) << k;
    }
    EXPECT_EQ(k, 3000);
  }
}

// Each kind of value a recordset reads (on PostgreSQL from the engine's result in place) is the
// value and type the engine's driver gives: accented, empty and padded texts, small and negative
// whole numbers, booleans, dates, timestamps with and without a fraction of a second, Nulls;
// numerics as their numbers.
TEST_P(RecordsetTest, EachKindOfValueReadsAsTheDriverGivesIt) {
  cn.Execute("create table tipos (k integer not null primary key, t varchar(20), c char(4), i smallint, "
             "b boolean, d date, m timestamp, n numeric(19,4), g bigint, f double precision)");
  const QVariant nulo = QVariant::fromValue(nullptr);
  const QList<QVariantList> linhas = {
      {1, QStringLiteral("Ação\tçã"), QStringLiteral("ab"), -7, true, QDate(2026, 2, 28),
       QDateTime(QDate(2026, 3, 8), QTime(10, 15, 30)), 1234.5, qlonglong(7890000000001LL), 0.1},
      {2, QStringLiteral(""), QStringLiteral("abcd"), 32767, false, QDate(1999, 12, 31),
       QDateTime(QDate(2026, 3, 8), QTime(23, 59, 59, 250)), -0.0001, qlonglong(-5), -2.5},
      {3, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo},
      // the years' edges, every digit in a moment's text
      {20, QStringLiteral("a"), QStringLiteral("b"), 0, true, QDate(1, 1, 1), QDateTime(QDate(1, 1, 1), QTime(0, 0)),
       0.0, qlonglong(0), 0.0},
      {21, QStringLiteral("b"), QStringLiteral("c"), 0, true, QDate(9999, 12, 31),
       QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)), 0.0, qlonglong(0), 0.0},
      {22, QStringLiteral("c"), QStringLiteral("d"), 0, true, QDate(1987, 6, 29),
       QDateTime(QDate(1987, 6, 29), QTime(19, 48, 57)), 0.0, qlonglong(0), 0.0},
  };
  for (const QVariantList& l : linhas)
    cn.Execute("insert into tipos (k, t, c, i, b, d, m, n, g, f) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", l);
  // Longer texts, plain and with an accent in their first eight bytes, in the next eight or past them.
  const QStringList longos = {QStringLiteral("Drogaria Popular 12"), QStringLiteral("Drogaria São José"),
                              QStringLiteral("Drogaria 123456é"), QStringLiteral("Droga açúcar")};
  for (int k = 0; k < longos.size(); ++k)
    cn.Execute("insert into tipos (k, t, c, i, b, d, m, n, g, f) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {4 + k, longos[k], QStringLiteral("x"), 1, true, QDate(2026, 1, 2), QDateTime(QDate(2026, 1, 2), QTime(0, 0)),
                1.5, qlonglong(1), 1.0});
  // Every column, and only the kinds PostgreSQL's recordset reads from the engine's own texts
  // (the moment with a fraction among them, which it leaves to the driver), read-only and not.
  for (const char* sql : {"select k, t, c, i, b, d, m, n, g, f from tipos order by k",
                          "select k, t, c, i, b, d, m, n from tipos order by k"}) {
    for (const Mode modo : {Mode::Static, Mode::Dynamic}) {
      SCOPED_TRACE(std::string(sql) + (modo == Mode::Static ? " (read-only)" : ""));
      Recordset rs;
      rs.Open(sql, cn, modo);
      QSqlQuery q = cn.Run(sql);
      const int colunas = rs.fieldCount();
      int lidas = 0;
      while (q.next()) {
        ASSERT_FALSE(rs.Eof());
        for (int i = 0; i < colunas; ++i) {
          const QVariant driver = cn.fromDb(q.value(i), q.isNull(i));
          const QVariant lido = rs.value(i);
          SCOPED_TRACE(QStringLiteral("row %1, column %2: %3 / %4").arg(lidas).arg(i).arg(lido.toString(), driver.toString()).toStdString());
          if (i == 7 && !isNull(driver)) {
            EXPECT_DOUBLE_EQ(lido.toDouble(), driver.toDouble());
            continue;
          }
          EXPECT_EQ(lido.typeId(), driver.typeId());
          EXPECT_EQ(lido, driver);
        }
        rs.MoveNext();
        ++lidas;
      }
      EXPECT_EQ(lidas, linhas.size() + longos.size());
      EXPECT_TRUE(rs.Eof());
    }
  }
}

// On SQLite every storage class and every declared kind reads, through a read-only recordset
// (its rows packed straight from the engine) and an updatable one, walked once and again, as
// the Qt driver gives it (its value made what the routines see, as fromDb does): the same type
// and value, the same text and number when converted, a null text or blob apart from an empty
// one. The values are written as the routines write them and as other programs may have
// (texts in numeric columns, a text that is not UTF-8, moments with a fraction or a "T").
TEST_P(RecordsetTest, EverySQLiteKindReadsAsTheQtDriverGivesIt) {
  if (fresh->engine() != db::Engine::SQLite) GTEST_SKIP() << "the kinds of SQLite's own storage";
  cn.Execute("create table kinds (k integer not null primary key, i integer, r real, t varchar(20), b blob, "
             "n numeric(19,4), d decimal(10,2), dt date, ts timestamp, bo boolean, x)");
  const QVariant nulo = QVariant::fromValue(nullptr);
  const QList<QVariantList> escritas = {
      {1, qlonglong(7890000000001LL), 0.1, QStringLiteral("Ação\tçã"), QByteArray("\x00\xff\x01", 3), 1234.5,
       QVariant::fromValue(vb::Currency::fromDouble(19.99)), QDate(2026, 2, 28), QDateTime(QDate(2026, 3, 8), QTime(10, 15, 30)), true,
       QStringLiteral("2026-03-08 10:15:30.250")},
      {2, -5, -2.5, QStringLiteral(""), QByteArray(""), QStringLiteral("007"), QStringLiteral("12.50"),
       QStringLiteral("2026-02-30 00:00:00"), QDateTime(QDate(2026, 3, 8), QTime(23, 59, 59, 250)), false,
       QStringLiteral("ABC")},
      {3, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo},
      {4, 0, 1e308, QStringLiteral("Farmácia São José"), QByteArray("bytes"), QStringLiteral("1e3"), -0.0,
       QStringLiteral("2026-03-08T10:15:30"), QStringLiteral("2026-03-08 10:15:30"), 2, QStringLiteral("José")},
  };
  for (const QVariantList& l : escritas)
    cn.Execute("insert into kinds (k, i, r, t, b, n, d, dt, ts, bo, x) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", l);
  // As another program may have written them: the extremes, a text of bytes that are not UTF-8,
  // a blob in a text column, a text full of blanks, a moment of a day that does not exist.
  cn.Execute("insert into kinds (k, i, r, t, b, n, d, dt, ts, bo, x) values (5, 9223372036854775807, -1e-300, "
             "cast(x'c328e9' as text), x'', '  ', 'abc', '2026-13-01 00:00:00', '2026-03-08 25:00:00', 't', x'41')");
  // The same values again, so that a text meets the same text above it in its column.
  cn.Execute("insert into kinds select k + 10, i, r, t, b, n, d, dt, ts, bo, x from kinds");

  auto igual = [](const QVariant& a, const QVariant& b) {
    if (a.typeId() != b.typeId() || !(a == b) || a.toString() != b.toString()) return false;
    const double x = a.toDouble(), y = b.toDouble();
    if (std::memcmp(&x, &y, sizeof x) != 0 && !(std::isnan(x) && std::isnan(y))) return false;
    if (a.typeId() == QMetaType::QString && a.toString().isNull() != b.toString().isNull()) return false;
    return a.typeId() != QMetaType::QByteArray || a.toByteArray().isNull() == b.toByteArray().isNull();
  };
  const QStringList consultas = {
      "select k, i, r, t, b, n, d, dt, ts, bo, x from kinds order by t, k",
      "select k, typeof(n), n * 2, i + 1, t || '!', upper(x), length(b), null, x'00', '2026-03-08 10:15:30' "
      "from kinds order by k"};
  for (const QString& sql : consultas) {
    SCOPED_TRACE(sql.toStdString());
    // What the driver gives, made what the routines see.
    QList<QVariantList> driver;
    QSqlQuery q = cn.Run(sql);
    while (q.next()) {
      QVariantList linha;
      for (int i = 0; i < q.record().count(); ++i) linha << cn.fromDb(q.value(i), q.isNull(i));
      driver << linha;
    }
    ASSERT_EQ(driver.size(), 10);
    for (const Mode modo : {Mode::Static, Mode::Dynamic}) {
      Recordset rs;
      rs.Open(sql, cn, modo);
      ASSERT_EQ(rs.RecordCount(), driver.size());
      const QVariant* ultimo = nullptr;  // the last row's text, read in place on the first walk
      QVariant ultimoAntes;
      for (int volta = 0; volta < 2; ++volta) {
        rs.MoveFirst();
        // The second walk of a read-only one takes its rows as values: what the first read stays.
        if (ultimo) {
          EXPECT_TRUE(igual(*ultimo, ultimoAntes)) << "mode " << int(modo);
        }
        for (int r = 0; r < driver.size(); ++r, rs.MoveNext())
          for (int c = 0; c < driver[r].size(); ++c)
            EXPECT_TRUE(igual(rs.value(c), driver[r][c]))
                << "mode " << int(modo) << ", walk " << volta << ", row " << r << ", column " << c << ": "
                << rs.value(c).typeName() << " " << rs.value(c).toString().toStdString() << " / "
                << driver[r][c].typeName() << " " << driver[r][c].toString().toStdString();
        EXPECT_TRUE(rs.Eof());
        if (volta == 0) {
          rs.MoveLast();
          ultimo = &rs.value(3);
          ultimoAntes = *ultimo;
        }
      }
    }
  }
}

// A row keyed by its moment (a drawer movement's): changed and deleted through the recordset,
// its date read before the change or not at all, the write finds the row by that key and
// leaves the moment as it was stored.
TEST_P(RecordsetTest, ARowKeyedByItsMomentIsChangedAndDeletedWhetherItsDateWasReadOrNot) {
  cn.Execute("create table movto (cx_data timestamp not null, login_id varchar(20) not null, valor integer, "
             "primary key (cx_data, login_id))");
  const QDateTime manha(QDate(2026, 3, 10), QTime(8, 5, 9)), tarde(QDate(2026, 3, 10), QTime(18, 11, 34));
  for (const QDateTime& m : {manha, tarde})
    cn.Execute("insert into movto (cx_data, login_id, valor) values (?, 'josé', 1)", {m});
  Recordset rs;
  rs.Open("select cx_data, login_id, valor from movto order by cx_data", cn, Mode::Dynamic);
  rs["valor"] = 2;  // the date not read
  rs.Update();
  rs.MoveNext();
  EXPECT_EQ(rs.value("cx_data").toDateTime(), tarde);
  rs["valor"] = 3;
  rs.Update();
  QSqlQuery q = cn.Run("select cx_data, valor from movto order by cx_data");
  QStringList vistos;
  while (q.next())
    vistos << cn.fromDb(q.value(0), q.isNull(0)).toDateTime().toString(Qt::ISODate) + "=" + q.value(1).toString();
  EXPECT_EQ(vistos.join(' '), "2026-03-10T08:05:09=2 2026-03-10T18:11:34=3");
  rs.MoveFirst();
  rs.Delete();
  QSqlQuery resta = cn.Run("select cx_data from movto");
  ASSERT_TRUE(resta.next());
  EXPECT_EQ(cn.fromDb(resta.value(0), resta.isNull(0)).toDateTime(), tarde);
  EXPECT_FALSE(resta.next());
}

#if defined(__GLIBC__)
// What the allocator has handed out and not had back (its heap and its own mapped blocks).
double emUsoMb() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// A closed recordset gives back the room of its rows: a report window's year of rows must not
// stay in the program after the window has closed it (nor grow each recordset to its largest read).
TEST_P(RecordsetTest, ClosingGivesBackTheRoomOfItsRows) {
  const QString linhas = QStringLiteral(
      "with recursive n (i) as (select 1 union all select i + 1 from n where i < 300000) "
      "select i as cod, i * 2 as dobro, 'Farmácia ' || i as nome, i * 0.5 as meio from n");
  Recordset rs;
  const double antes = emUsoMb();
  rs.Open(linhas, cn, Mode::Static);
  EXPECT_EQ(rs.RecordCount(), 300000);
  rs.MoveLast();
  EXPECT_EQ(rs.value("nome").toString(), QStringLiteral("Farmácia 300000"));
  const double aberto = emUsoMb();
  EXPECT_GT(aberto - antes, 10.0);  // 1.2 million values, packed
  rs.Close();
  EXPECT_LT(emUsoMb() - antes, 4.0) << "open " << aberto - antes << " MB";
  // Opened again on a few rows, it holds no more than they need.
  rs.Open("select * from cliente order by cod", cn, Mode::Static);
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_LT(emUsoMb() - antes, 4.0);
  // Rows of cells, each value its own (texts plain and accented, moments, numbers, nulls), give
  // back all of theirs: read once first, for what the connection keeps.
  const QString quando = cn.engine() == db::Engine::SQLite
                             ? QStringLiteral("datetime('2026-01-01 08:00:00', '+' || (i % 40) || ' hours')")
                             : QStringLiteral("timestamp '2026-01-01 08:00:00' + (i % 40) * interval '1 hour'");
  const QString sql = QStringLiteral(
      "with recursive n (i) as (select 1 union all select i + 1 from n where i < 20000) "
      "select i as cod, 'Drogaria ' || i as nome, 'Farmácia ' || i as outro, "
      "case when i % 7 = 0 then null else i * 0.5 end as meio, %1 as quando from n").arg(quando);
  rs.Open(sql, cn, Mode::Dynamic);
  rs.Close();
  const double lidas = emUsoMb();
  rs.Open(sql, cn, Mode::Dynamic);
  ASSERT_EQ(rs.RecordCount(), 20000);
  rs.MoveLast();
  EXPECT_EQ(rs.value("outro").toString(), QStringLiteral("Farmácia 20000"));
  EXPECT_GT(emUsoMb() - lidas, 2.0);
  rs.Close();
  EXPECT_LT(emUsoMb() - lidas, 0.25);
}
#endif

VESK_DB_SUITE(RecordsetTest);

TEST(ConnectionString, TakesTheAdoTextApart) {
  struct Case { const char* text; const char* driver; const char* host; int port; const char* database; const char* user; };
  const Case cases[] = {
      {"Provider=SQLite;Data Source=/tmp/a.db", "QSQLITE", "", 0, "/tmp/a.db", ""},
      {"Provider=PostgreSQL;Host=db1;Port=5433;Database=vesk;User ID=loja;Password=x", "QPSQL", "db1", 5433, "vesk", "loja"},
      {"Provider=OraOLEDB.Oracle;Password=s;User ID=u;Data Source=PROD", "QOCI", "PROD", 0, "", "u"},
      {"Provider=SQLOLEDB;Data Source=srv,1444;Initial Catalog=vesk", "QODBC", "srv", 1444, "vesk", ""},
      {"Provider=Desconhecido;Data Source=x", "", "x", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto cs = db::ConnectionString::parse(c.text);
    EXPECT_EQ(cs.driver, c.driver);
    EXPECT_EQ(cs.host, c.host);
    EXPECT_EQ(cs.port, c.port);
    EXPECT_EQ(cs.database, c.database);
    EXPECT_EQ(cs.user, c.user);
  }
  EXPECT_EQ(db::ConnectionString::redacted("Provider=PostgreSQL;Password=segredo;User ID=u"),
            "Provider=PostgreSQL;Password=****;User ID=u");
}

TEST(Connection, AnUnknownProviderOrMissingFileIsAClearError) {
  db::Connection cn;
  EXPECT_THROW(cn.Open("Provider=Nada;Data Source=x"), vb::Error);
  EXPECT_THROW(cn.Open("Provider=SQLite"), vb::Error);
  EXPECT_FALSE(cn.isOpen());
  EXPECT_THROW(cn.Execute("select 1"), vb::Error);
}

}  // namespace

namespace {

class MoneyTest : public testkit::EmptyDbTest {};

TEST_P(MoneyTest, CurrencyValuesAreStoredExactly) {
  cn.Execute("create table caixa (id integer not null primary key, valor numeric(19,4))");
  const vb::Currency a = vb::Currency::parse("1.234,5678"), b = vb::Currency::parse("-0,0001");
  cn.Execute("insert into caixa (id, valor) values (?, ?), (?, ?)", {1, QVariant(a), 2, QVariant(b)});
  db::Recordset rs;
  rs.Open("select valor from caixa order by id", cn, db::Mode::Static);
  EXPECT_EQ(vb::Currency(rs.value(0).toDouble()), a);
  rs.MoveNext();
  EXPECT_EQ(vb::Currency(rs.value(0).toDouble()), b);
  rs.Open("select sum(valor) from caixa where valor > ?", cn, db::Mode::Static, {QVariant(vb::Currency(1000))});
  EXPECT_EQ(vb::Currency(rs.value(0).toDouble()), a);
}

// Whole-number codes come whole (a 13-digit barcode, one past 64 bits as a double), decimals as
// the nearest double of the engine's digits, Null as Null.
TEST_P(MoneyTest, NumericsAreReadAsTheirDigitsSay) {
  cn.Execute("create table n (id integer not null primary key, codigo numeric(19,0), valor numeric(19,4))");
  cn.Execute("insert into n (id, codigo, valor) values (1, 7891234567890, -1234.5678), (2, 9999999999999999999, 0.0001), "
             "(3, 0, 99999999999.9999), (4, null, null)");
  db::Recordset rs;
  rs.Open("select codigo, valor from n order by id", cn, db::Mode::Static);
  EXPECT_EQ(rs.value(0).typeId(), QMetaType::LongLong);
  EXPECT_EQ(rs.value(0).toLongLong(), 7891234567890LL);
  EXPECT_EQ(rs.value(1).toDouble(), QStringLiteral("-1234.5678").toDouble());
  rs.MoveNext();
  EXPECT_EQ(rs.value(0).toDouble(), 1e19);
  EXPECT_EQ(rs.value(1).toDouble(), 0.0001);
  rs.MoveNext();
  EXPECT_EQ(rs.value(0).toLongLong(), 0);
  EXPECT_EQ(rs.value(1).toDouble(), QStringLiteral("99999999999.9999").toDouble());
  rs.MoveNext();
  EXPECT_TRUE(isNull(rs.value(0)));
  EXPECT_TRUE(isNull(rs.value(1)));

  // Each decimal the nearest double of its digits, however many they are: the whole numbers
  // above 2^53 of their digits among them, and columns of no declared scale.
  const QStringList decimais = {"0.1",         "-0.5",           "0.0000",         "12.3400",
                                "-99.9900",    "1234567.8901",   "900719925474.0991", "900719925474.0993",
                                "-922337203685477.5807", "123456789012345.6789", "0.0003", "5"};
  cn.Execute("create table d (id integer not null primary key, v numeric(19,4), livre numeric)");
  for (int i = 0; i < decimais.size(); ++i)
    cn.Execute("insert into d (id, v, livre) values (?, cast(? as numeric), cast(? as numeric))",
               {i, decimais[i], decimais[i]});
  rs.Open("select v, livre from d order by id", cn, db::Mode::Static);
  for (const QString& texto : decimais) {
    SCOPED_TRACE(texto.toStdString());
    const double esperado = texto.toDouble();
    for (int c = 0; c < 2; ++c) {
      // (SQLite keeps a decimal of no fraction as a whole number)
      if (fresh->engine() == db::Engine::PostgreSQL) {
        EXPECT_EQ(rs.value(c).typeId(), QMetaType::Double);
      }
      const double lido = rs.value(c).toDouble();
      EXPECT_EQ(std::memcmp(&esperado, &lido, sizeof lido), 0) << lido;
    }
    rs.MoveNext();
  }
}

VESK_DB_SUITE(MoneyTest);

}  // namespace

namespace {

class TransactionTest : public testkit::EmptyDbTest {};

TEST_P(TransactionTest, AFailedStatementLosesOnlyItselfNotTheTransaction) {
  cn.Execute("create table t (id integer not null primary key, nome varchar(10))");
  cn.BeginTrans();
  cn.Execute("insert into t (id, nome) values (?, ?)", {1, QStringLiteral("um")});
  EXPECT_THROW(cn.Execute("insert into t (id, nome) values (?, ?)", {1, QStringLiteral("repetido")}), vb::Error);
  db::Recordset rs;
  EXPECT_THROW(rs.Open("select * from nao_existe", cn, db::Mode::Static), vb::Error);
  cn.Execute("insert into t (id, nome) values (?, ?)", {2, QStringLiteral("dois")});
  cn.CommitTrans();
  rs.Open("select nome from t order by id", cn, db::Mode::Static);
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.value(0).toString(), "um");
}

VESK_DB_SUITE(TransactionTest);

}  // namespace

namespace {

class TransactionReadTest : public testkit::EmptyDbTest {};

TEST_P(TransactionReadTest, RowsReadInsideATransactionAreAllThere) {
  cn.Execute("create table t (id integer not null primary key)");
  for (int i = 1; i <= 50; ++i) cn.Execute("insert into t (id) values (?)", {i});
  cn.BeginTrans();
  db::Recordset a, b;
  a.Open("select id from t order by id", cn, db::Mode::Static);
  b.Open("select count(*) from t where id > ?", cn, db::Mode::Static, {10});
  cn.Execute("delete from t where id = ?", {50});
  EXPECT_EQ(a.RecordCount(), 50);
  a.MoveLast();
  EXPECT_EQ(a.value(0).toInt(), 50);
  EXPECT_EQ(b.value(0).toInt(), 40);
  cn.RollbackTrans();
}

VESK_DB_SUITE(TransactionReadTest);

}  // namespace

namespace {

// A result read row by row while other statements run on the same connection keeps every
// row, inside a transaction and outside one.
TEST_P(RecordsetTest, AResultReadWhileOtherStatementsRunKeepsEveryRow) {
  for (const bool transacao : {false, true}) {
    if (transacao) cn.BeginTrans();
    QSqlQuery q = cn.Run("select cod from cliente order by cod");
    QList<int> lidos;
    while (q.next()) {
      lidos << q.value(0).toInt();
      EXPECT_EQ(nomeDe(lidos.last()), QStringLiteral("Cliente %1").arg(lidos.last()));
      cn.Execute("update cliente set cidade = cidade where cod = ?", {lidos.last()});
    }
    EXPECT_EQ(lidos, (QList<int>{1, 2, 3})) << (transacao ? "in a transaction" : "outside a transaction");
    if (transacao) cn.RollbackTrans();
  }
}

}  // namespace

// Reads keep their statement prepared per connection and text: a later read of the same text
// takes new values, sees a table whose shape changed, and inside a transaction a read that
// fails leaves the transaction and the kept statements usable.
TEST_P(RecordsetTest, AReadOfTheSameTextAgainSeesNewValuesRowsAndColumns) {
  EXPECT_EQ(nomeDe(1), "Cliente 1");
  EXPECT_EQ(nomeDe(2), "Cliente 2");
  EXPECT_EQ(nomeDe(99), "<nenhum>");
  {
    Recordset rs;
    rs.Open("select * from cliente where cod = ?", cn, Mode::Static, {1});
    EXPECT_FALSE(rs.hasField("apelido"));
  }
  cn.Execute("alter table cliente add column apelido varchar(10)");
  cn.Execute("update cliente set apelido = 'Um', nome = 'Outro' where cod = 1");
  Recordset rs;
  rs.Open("select * from cliente where cod = ?", cn, Mode::Static, {1});
  ASSERT_TRUE(rs.hasField("apelido"));
  EXPECT_EQ(rs.value("apelido").toString(), "Um");
  EXPECT_EQ(nomeDe(1), "Outro");

  cn.BeginTrans();
  EXPECT_THROW(rs.Open("select nada from cliente where cod = ?", cn, Mode::Static, {1}), vb::Error);
  EXPECT_FALSE(rs.isOpen());
  cn.Execute("update cliente set nome = 'Na transação' where cod = 2");
  EXPECT_EQ(nomeDe(2), "Na transação");
  cn.RollbackTrans();
  EXPECT_EQ(nomeDe(2), "Cliente 2");
  // Closing the connection drops the kept statements; the same text reads on a new one.
  const QString texto = cn.ConnectionString();
  cn.Close();
  cn.Open(texto);
  EXPECT_EQ(nomeDe(3), "Cliente 3");
}

// A walk finds each column by its name however the names come: written in the code or built
// at run time, in another case, in another order from one row to the next, with letters
// outside ASCII, or on the same recordset opened again on columns in another order.
TEST_P(RecordsetTest, EveryWayOfNamingAColumnFindsItOnEveryRow) {
  cn.Execute("update cliente set nome = ? where cod = 2", {QStringLiteral("Pão de açúcar 🍞")});
  cn.Execute("update cliente set nome = '' where cod = 3");
  Recordset rs;
  rs.Open("select cod, nome, cidade, nome as \"preço\" from cliente order by cod", cn, Mode::Static);
  const QString nome = QStringLiteral("nome");
  const QStringList esperados = {"Cliente 1", "Pão de açúcar 🍞", ""};
  for (int linha = 0; !rs.Eof(); ++linha, rs.MoveNext()) {
    SCOPED_TRACE(linha);
    if (linha == 1) {  // another order on this row
      EXPECT_EQ(rs.value("cidade").toInt(), 1 + (linha + 1) % 2);
      EXPECT_EQ(rs.value(nome).toString(), esperados[linha]);
    }
    EXPECT_EQ(rs.value("cod").toInt(), linha + 1);
    EXPECT_EQ(rs.value("nome").toString(), esperados[linha]);
    EXPECT_EQ(rs.value(QStringLiteral("NOME")).toString(), esperados[linha]);
    EXPECT_EQ(rs.Fields("preço").Value().toString(), esperados[linha]);
    EXPECT_EQ(rs["PREÇO"].Value().toString(), esperados[linha]);
    EXPECT_EQ(rs.value("cid" + QStringLiteral("ade")).toInt(), 1 + (linha + 1) % 2);
    EXPECT_EQ(rs.fieldIndex("cidade"), 2);
    EXPECT_EQ(rs.fieldIndex("cidad"), -1);
    EXPECT_THROW(rs.value("nomes"), vb::Error);
    EXPECT_FALSE(rs.value("nome").toString().isNull());
  }
  rs.Open("select nome, cidade as cod, cod as cidade from cliente order by cliente.cod", cn, Mode::Static);
  EXPECT_EQ(rs.value("cod").toInt(), 2);
  EXPECT_EQ(rs.value("nome").toString(), "Cliente 1");
  EXPECT_EQ(rs.value("cidade").toInt(), 1);
  EXPECT_THROW(rs.value("preço"), vb::Error);
  rs.Close();
  EXPECT_THROW(rs.value("nome"), vb::Error);
}

// SQLite keeps dates as text: each one read with its time is the same local moment that date
// and time make, on days the clocks change (a clock time that never was, one that was twice)
// and on the days around them, before 1970 and at midnight.
TEST_P(RecordsetTest, DatesWithTheirTimeAreTheLocalMomentOfThatClockTime) {
  if (cn.engine() != db::Engine::SQLite) GTEST_SKIP() << "dates stored as text are SQLite's";
  const QByteArray tz = qgetenv("TZ");
  const bool tinha = qEnvironmentVariableIsSet("TZ");
  qputenv("TZ", "America/Sao_Paulo");  // clocks went forward at 2018-11-04 00:00 and back at 2019-02-17 00:00
  tzset();
  const QStringList textos = {"2018-11-03 23:59:59", "2018-11-04 00:30:00", "2018-11-04 01:30:00",
                              "2018-11-04 12:00:00", "2018-11-05 08:15:00", "2019-02-16 22:00:00",
                              "2019-02-16 23:30:00", "2019-02-17 00:30:00", "2019-02-17 23:00:00",
                              "1969-12-31 23:59:59", "1950-06-01 10:00:00", "2026-03-10 00:00:00",
                              "2026-03-10 14:25:07", "2026-03-10 14:25:07", "2026-02-30 10:00:00",
                              // the years' edges and every digit; then a character out of place
                              // or not a digit where one goes (those just before '0' and after '9'
                              // among them), a time that is not
                              "0001-01-01 00:00:00", "9999-12-31 23:59:59", "1987-06-29 19:48:57",
                              "2026-03-1: 10:00:00", "2026-03-10 10:0/:00", "2026-03-10T10:00:00",
                              "2026/03/10 10:00:00", "2026-03-10 10-00-00", "2026-03-10 10:00:0a",
                              "2O26-03-10 10:00:00", "2026-03-10 10:00:00 ", "2026-03-10 24:00:00",
                              "2026-13-01 10:00:00", QStringLiteral("2026-03-1\u0130 10:00:00")};
  cn.Execute("create table momentos (n integer primary key, quando timestamp)");
  for (int i = 0; i < textos.size(); ++i) cn.Execute("insert into momentos values (?, ?)", {i, textos[i]});
  // Read as stored (read-only and not), and as a value set on the row.
  static const QRegularExpression forma(R"(^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$)");
  Recordset rs, aberto, posto;
  rs.Open("select quando from momentos order by n", cn, Mode::Static);
  aberto.Open("select quando from momentos order by n", cn, Mode::Dynamic);
  posto.Open("select n, quando from momentos order by n", cn, Mode::Dynamic);
  for (const QString& texto : textos) {
    SCOPED_TRACE(texto.toStdString());
    posto.setValue("quando", texto);
    const QVariant v = rs.value("quando");
    EXPECT_EQ(aberto.value("quando"), v);
    EXPECT_EQ(posto.value("quando"), v);
    posto.CancelUpdate();
    const QDate dia = QDate::fromString(texto.left(10), "yyyy-MM-dd");
    const QTime hora = QTime::fromString(texto.mid(11), "HH:mm:ss");
    if (!forma.match(texto).hasMatch() || !dia.isValid() || !hora.isValid()) {
      EXPECT_EQ(v, QVariant(texto));  // not a moment: the text as stored
    } else {
      const QDateTime esperado(dia, hora);
      ASSERT_EQ(v.typeId(), QMetaType::QDateTime);
      const QDateTime lido = v.toDateTime();
      EXPECT_EQ(lido, esperado);
      EXPECT_EQ(lido.isValid(), esperado.isValid());
      EXPECT_EQ(lido.timeSpec(), Qt::LocalTime);
      EXPECT_EQ(lido.toString(Qt::ISODate), esperado.toString(Qt::ISODate));
      EXPECT_EQ(lido.offsetFromUtc(), esperado.offsetFromUtc());
      EXPECT_EQ(lido.toMSecsSinceEpoch(), esperado.toMSecsSinceEpoch());
    }
    rs.MoveNext();
    aberto.MoveNext();
    posto.MoveNext();
  }
  if (tinha) qputenv("TZ", tz);
  else qunsetenv("TZ");
  tzset();
}

// The same insert run again and again stays prepared: a Null after a zero of the same type
// (and a zero after a Null) is stored as given, not as the value of the run before.
TEST_P(RecordsetTest, ARepeatedInsertStoresEachNullAndZeroAsGiven) {
  cn.Execute("create table marcas (n integer primary key, v integer, t varchar(5))");
  const QVariant nulo(QMetaType(QMetaType::Int)), textoNulo(QMetaType(QMetaType::QString));
  const QList<QVariantList> linhas = {{1, 0, "a"}, {2, nulo, textoNulo}, {3, 0, "a"}, {4, 0, textoNulo}, {5, nulo, "a"}};
  for (const QVariantList& l : linhas) cn.Execute("insert into marcas (n, v, t) values (?, ?, ?)", l);
  Recordset rs;
  rs.Open("select v, t from marcas order by n", cn, Mode::Static);
  for (const QVariantList& l : linhas) {
    SCOPED_TRACE(l[0].toInt());
    EXPECT_EQ(isNull(rs.value("v")), l[1].isNull());
    EXPECT_EQ(isNull(rs.value("t")), l[2].isNull());
    rs.MoveNext();
  }
}

// A kept read sees every change of its table's shape, made on its own connection or on
// another one: a column added, the table made again with a column renamed (same count) or its
// columns in another order, the table dropped (the read fails) and made again; a kept write
// of the same text writes the new table.
TEST_P(RecordsetTest, AKeptStatementSeesTheTableChangedByThisOrAnotherConnection) {
  struct Caso {
    const char* nome;
    const char* ddl;
    const char* coluna;  // the column the read must find, holding "Cliente 1" or 'x'
    const char* ausente;  // the column it must not find any more
  };
  const Caso casos[] = {
      {"add column", "alter table cliente add column apelido varchar(10) default 'x'", "apelido", nullptr},
      {"renamed", "create table cliente (cod integer not null primary key, apelido varchar(40), limite numeric(19,4), "
                  "nascido timestamp, cidade integer)", "apelido", "nome"},
      {"reordered", "create table cliente (nome varchar(40), cidade integer, cod integer not null primary key, "
                    "nascido timestamp, limite numeric(19,4))", "nome", nullptr},
  };
  db::Connection other;
  other.Open(fresh->connectionText());
  int i = 0;
  for (const bool outra : {false, true}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (outra ? " on another connection" : " on this connection"));
      db::Connection& ddl = outra ? other : cn;
      for (int vez = 0; vez < 2; ++vez) EXPECT_EQ(nomeDe(1), "Cliente 1");  // kept and run again
      {
        Recordset rs;
        rs.Open("select * from cliente where cod = ?", cn, Mode::Static, {1});
      }
      const bool refaz = QByteArray(c.ddl).startsWith("create");
      if (refaz) {
        ddl.Execute("drop table cliente");
        Recordset rs;
        EXPECT_THROW(rs.Open("select * from cliente where cod = ?", cn, Mode::Static, {1}), vb::Error);
        ddl.Execute(c.ddl);
        ddl.Execute(QStringLiteral("insert into cliente (cod, %1) values (1, 'Cliente 1')").arg(c.coluna));
      } else {
        ddl.Execute(c.ddl);
      }
      Recordset rs;
      rs.Open("select * from cliente where cod = ?", cn, Mode::Static, {1});
      ASSERT_TRUE(rs.hasField(c.coluna));
      EXPECT_EQ(rs.value(c.coluna).toString(), refaz ? "Cliente 1" : "x");
      if (c.ausente) { EXPECT_FALSE(rs.hasField(c.ausente)); }
      if (refaz) { EXPECT_EQ(rs.value("cod").toInt(), 1); }
      // A kept write of the same text goes on writing the new table.
      Recordset w;
      w.Open("select * from cliente where cod = ?", cn, Mode::Dynamic, {1});
      w["cidade"] = 7 + i;
      w.Update();
      Recordset r;
      r.Open("select * from cliente where cod = ?", cn, Mode::Static, {1});
      EXPECT_EQ(r.value("cidade").toInt(), 7 + i);
      EXPECT_EQ(r.value(c.coluna).toString(), refaz ? "Cliente 1" : "x");
      ++i;
      // Back to the table of the fixture for the next case.
      ddl.Execute("drop table cliente");
      ddl.Execute("create table cliente (cod integer not null primary key, nome varchar(40), limite numeric(19,4), "
                  "nascido timestamp, cidade integer)");
      ddl.Execute("insert into cliente (cod, nome) values (1, 'Cliente 1')");
    }
  }
}

// A kept read run again takes every value it is given, whether the others stayed or not: a
// text after another, a number after another, an empty text after Null and Null after it.
TEST_P(RecordsetTest, AKeptReadRunAgainTakesEachValueItIsGiven) {
  cn.Execute("insert into cliente (cod, nome) values (10, ''), (11, null)");
  const QVariant nulo = QVariant::fromValue(nullptr);
  struct Caso {
    QVariant nome, desde;
    int achados;
  };
  const Caso casos[] = {
      {QStringLiteral("Cliente 1"), 0, 1},  {QStringLiteral("Cliente 1"), 1, 0}, {QStringLiteral("Cliente 2"), 1, 1},
      {QStringLiteral("Cliente 2"), 2, 0},  {QString(""), 0, 1},               {nulo, 0, 1},
      {QString(""), 0, 1},                  {QString(""), 10, 0},              {nulo, 10, 1},
      {QStringLiteral("Cliente 3"), qlonglong(2), 1}, {QStringLiteral("Cliente 3"), 3, 0},
  };
  for (const Caso& c : casos) {
    Recordset rs;
    rs.Open("select cod, nome from cliente where coalesce(nome, '<nulo>') = coalesce(?, '<nulo>') and cod > ?", cn,
            Mode::Static, {c.nome, c.desde});
    EXPECT_EQ(rs.RecordCount(), c.achados) << c.nome.toString().toStdString() << " " << c.desde.toInt()
                                           << (isNull(c.nome) ? " (Null)" : "");
  }
}

namespace {

int contaClientes(db::Connection& cn, int cod) {
  Recordset rs;
  rs.Open("select count(*) from cliente where cod = ?", cn, Mode::Static, {cod});
  return rs.value(0).toInt();
}

}  // namespace

// A recordset's writes keep their statement prepared per text, as reads do: each run of the
// same insert, update or delete text writes its own row exactly once, also after the table
// changed shape, and a write that fails inside a transaction loses only itself (or, with the
// statement savepoints off, reports its own error, not the aborted transaction).
TEST_P(RecordsetTest, RepeatedWritesOfOneTextEachWriteTheirRowOnce) {
  Recordset rs;
  rs.Open("select * from cliente order by cod", cn, Mode::Dynamic);
  for (; !rs.Eof(); rs.MoveNext()) {
    rs["nome"] = QStringLiteral("N%1").arg(rs.value("cod").toInt());
    rs.Update();
  }
  for (int cod = 1; cod <= 3; ++cod) EXPECT_EQ(nomeDe(cod), QStringLiteral("N%1").arg(cod));

  auto inclui = [&](int cod) {
    rs.AddNew();
    rs["cod"] = cod;
    rs["nome"] = QStringLiteral("Incluído %1").arg(cod);
    rs.Update();
  };
  inclui(20);
  EXPECT_TRUE(isNull(rs.value("cidade")));  // the row as the insert returned it
  inclui(21);
  cn.Execute("alter table cliente add column apelido varchar(10) default 'sem'");
  inclui(22);
  EXPECT_EQ(rs.value("cod").toInt(), 22);
  for (int cod : {20, 21, 22}) EXPECT_EQ(contaClientes(cn, cod), 1) << cod;
  EXPECT_EQ(nomeDe(22), QStringLiteral("Incluído 22"));

  rs.MoveFirst();
  rs.Delete();
  rs.MoveNext();
  rs.Delete();
  EXPECT_EQ(contaClientes(cn, 1), 0);
  EXPECT_EQ(contaClientes(cn, 2), 0);
  EXPECT_EQ(contaClientes(cn, 3), 1);

  cn.BeginTrans();
  EXPECT_THROW(inclui(3), vb::Error);  // the key is taken
  rs.CancelUpdate();
  inclui(23);
  cn.CommitTrans();
  EXPECT_EQ(contaClientes(cn, 23), 1);
  EXPECT_EQ(nomeDe(3), "N3");

  cn.BeginTrans();
  cn.setStatementGuard(false);
  try {
    inclui(3);
    ADD_FAILURE() << "a taken key was written";
  } catch (const vb::Error& e) {
    EXPECT_TRUE(e.detail().contains("cliente")) << e.detail().toStdString();  // the engine's words name the table
    EXPECT_TRUE(e.description().startsWith("Já existe um registro")) << e.description().toStdString();
  }
  cn.setStatementGuard(true);
  rs.CancelUpdate();
  cn.RollbackTrans();
  inclui(24);
  EXPECT_EQ(contaClientes(cn, 24), 1);
}

// A read-only recordset keeps its rows packed: every value reads back as the same recordset
// opened for changes reads it (same type, same value, a null text apart from an empty one),
// walked forward, backward and by bookmark, sorted and added to; a value read stays as it was
// while the next row is read.
TEST_P(RecordsetTest, AReadOnlyRecordsetReadsEveryValueAsAnUpdatableOne) {
  cn.Execute("create table vendas_pv (k integer not null primary key, vendedor varchar(40), produto varchar(60), "
             "codigo varchar(13), obs varchar(20), q smallint, b boolean, d date, m timestamp, n numeric(19,4), "
             "g bigint, f double precision)");
  const QStringList vendedores = {QStringLiteral("José da Conceição"), QStringLiteral("Ângela Müller"), QStringLiteral("ANA")};
  const QVariant nulo = QVariant::fromValue(nullptr);
  for (int k = 1; k <= 240; ++k) {
    const QVariant obs = k % 5 == 0 ? nulo : k % 5 == 1 ? QVariant(QStringLiteral("")) : QVariant(QStringLiteral("obs %1").arg(k % 3));
    cn.Execute("insert into vendas_pv (k, vendedor, produto, codigo, obs, q, b, d, m, n, g, f) "
               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {k, vendedores[k / 100], k % 7 ? QVariant(QStringLiteral("Dipirona Sódica 500mg %1").arg(k % 4)) : nulo,
                QStringLiteral("789%1").arg(1000000000 + k, 10, 10, QChar('0')), obs, k % 9 - 4, k % 2 == 0,
                QDate(2026, 1 + k % 12, 1 + k % 28), QDateTime(QDate(2026, 3, 1 + k % 28), QTime(k % 24, k % 60, 7)),
                k * 1.25 - 100, qlonglong(7890000000000LL + k), k / 3.0});
  }
  const QString sql = QStringLiteral("select k, vendedor, produto, codigo, obs, q, b, d, m, n, g, f from vendas_pv order by vendedor, k");
  // Packed from the 84th row on: the rows read before are packed when the read gets there.
  struct Volta {
    qsizetype antes;
    ~Volta() { db::PackedRows::setPackFrom(antes); }
  } volta{db::PackedRows::setPackFrom(1000)};
  Recordset lido, aberto;
  lido.Open(sql, cn, Mode::Static);
  aberto.Open(sql, cn, Mode::Dynamic);
  ASSERT_EQ(lido.RecordCount(), 240);
  ASSERT_EQ(aberto.RecordCount(), 240);
  auto igual = [](const QVariant& a, const QVariant& b) {
    if (a.typeId() != b.typeId() || !(a == b)) return false;
    return a.typeId() != QMetaType::QString || a.toString().isNull() == b.toString().isNull();
  };
  auto confere = [&](const char* quando) {
    for (int c = 0; c < 12; ++c)
      EXPECT_TRUE(igual(lido.value(c), aberto.value(c)))
          << quando << " row " << aberto.AbsolutePosition() << " column " << c << ": "
          << lido.value(c).toString().toStdString() << " / " << aberto.value(c).toString().toStdString();
  };
  for (; !aberto.Eof(); lido.MoveNext(), aberto.MoveNext()) confere("forward");
  EXPECT_TRUE(lido.Eof());
  lido.MoveLast();
  aberto.MoveLast();
  for (; !aberto.Bof(); lido.MovePrevious(), aberto.MovePrevious()) confere("backward");
  for (int pos : {120, 1, 240, 2, 119, 120}) {
    lido.setBookmark(pos);
    aberto.setBookmark(pos);
    confere("bookmark");
  }
  lido.MoveFirst();
  const QVariant& vendedor = lido.value("vendedor");
  const QVariant& produto = lido.value("produto");
  const QVariant vendedorAntes = vendedor, produtoAntes = produto;
  lido.MoveNext();
  EXPECT_FALSE(igual(lido.value("produto"), produtoAntes));  // the next row is another
  EXPECT_TRUE(igual(vendedor, vendedorAntes));
  EXPECT_TRUE(igual(produto, produtoAntes));

  // Sorted and added to, it reads as the updatable one does.
  lido.Sort("codigo", false);
  aberto.Sort("codigo", false);
  lido.MoveFirst();
  aberto.MoveFirst();
  for (; !aberto.Eof(); lido.MoveNext(), aberto.MoveNext()) confere("sorted");
  Recordset mais, maisAberto;
  mais.Open(sql, cn, Mode::Static);
  maisAberto.Open(sql, cn, Mode::Dynamic);
  Recordset pagina, paginaAberta;
  pagina.Open(sql, cn, Mode::Static);
  paginaAberta.Open(sql, cn, Mode::Dynamic);
  mais.Acrescenta(pagina);
  maisAberto.Acrescenta(paginaAberta);
  ASSERT_EQ(mais.RecordCount(), 480);
  lido.Close();
  aberto.Close();
  mais.setBookmark(300);
  maisAberto.setBookmark(300);
  for (int c = 0; c < 12; ++c) EXPECT_TRUE(igual(mais.value(c), maisAberto.value(c))) << "added, column " << c;
}

// A recordset read again with the commit of the transaction that wrote (a window's orders after
// a sale is stored) ends as its own Requery just after the commit leaves it: the same columns,
// kinds of value, rows and writable columns, on its first row. A commit that fails, the
// transaction undone, or a statement sent after the commit leave it as it is until its Requery,
// which then reads as ever.
TEST_P(RecordsetTest, ARecordsetReadAgainWithTheCommitEndsAsItsOwnRequery) {
  cn.Execute("create table pedido (num integer not null primary key, cod integer, total numeric(19,2), obs varchar(20), "
             "emitido timestamp, dia date, pago boolean)");
  cn.Execute("create table pedido_item (num integer not null primary key, pedido integer references pedido (num) "
             "deferrable initially deferred)");
  if (cn.engine() == db::Engine::SQLite) cn.Execute("PRAGMA foreign_keys = ON");
  const QString sql = QStringLiteral(
      "select p.num, p.cod, p.total, p.obs, p.emitido, p.dia, p.pago, c.nome from pedido p left join cliente c on c.cod = "
      "p.cod where p.num >= ? order by p.num");
  int proximo = 0;
  auto grava = [&](db::Connection& c) {
    ++proximo;
    c.Execute("insert into pedido (num, cod, total, obs, emitido, dia, pago) values (?, ?, ?, ?, ?, ?, ?)",
              {proximo, proximo % 2 ? QVariant(1) : QVariant::fromValue(nullptr), 12.5 * proximo,
               QStringLiteral("Entrega à tarde %1").arg(proximo), QDateTime(QDate(2026, 12, 29), QTime(10, proximo, 5)),
               QDate(2026, 12, proximo), proximo % 2 == 0});
  };
  auto igual = [](const QVariant& a, const QVariant& b) {
    if (a.typeId() != b.typeId() || !(a == b)) return false;
    return a.typeId() != QMetaType::QString || a.toString().isNull() == b.toString().isNull();
  };
  // What a recordset opened now on the same statement holds.
  auto comoAberto = [&](Recordset& rs) {
    Recordset aberto;
    aberto.Open(sql, cn, Mode::Dynamic, {1});
    ASSERT_TRUE(rs.isOpen());
    ASSERT_EQ(rs.fieldCount(), aberto.fieldCount());
    ASSERT_EQ(rs.RecordCount(), aberto.RecordCount());
    EXPECT_EQ(rs.AbsolutePosition(), aberto.AbsolutePosition());
    for (int c = 0; c < rs.fieldCount(); ++c) {
      EXPECT_EQ(rs.fieldName(c), aberto.fieldName(c));
      EXPECT_EQ(rs.isWritable(c), aberto.isWritable(c)) << c;
    }
    for (; !aberto.Eof(); rs.MoveNext(), aberto.MoveNext())
      for (int c = 0; c < rs.fieldCount(); ++c)
        EXPECT_TRUE(igual(rs.value(c), aberto.value(c)))
            << "row " << aberto.AbsolutePosition() << " column " << c << ": " << rs.value(c).toString().toStdString()
            << " / " << aberto.value(c).toString().toStdString();
    rs.MoveFirst();
  };
  grava(cn);
  Recordset rs;
  rs.Open(sql, cn, Mode::Dynamic, {1});
  struct Caso {
    const char* nome;
    std::function<void()> antesDeConfirmar;  // inside the transaction, after the sale's writes
    bool confirma;  // false: the commit fails (an item whose order is not there)
    std::function<void()> depois;  // after the commit (or the undoing)
  };
  const Caso casos[] = {
      {"confirmada", [] {}, true, [] {}},
      {"confirmada com as escritas adiadas",
       [&] {
         const db::Connection::SemGuarda semGuarda(cn);
         cn.Adia("update pedido set obs = ? where num = ?", {QStringLiteral("Adiada"), proximo});
       },
       true, [] {}},
      {"confirmação recusada", [&] { cn.Execute("insert into pedido_item (num, pedido) values (?, ?)", {1, 999}); }, false,
       [] {}},
      {"desfeita", [&] { cn.RollbackTrans(); }, false, [] {}},
      {"uma escrita depois da confirmação", [] {}, true, [&] { grava(cn); }},
      {"lida de novo numa transação dentro da outra",
       [&] {
         cn.BeginTrans();
         rs.RequeryAposConfirmar();
         cn.CommitTrans();
       },
       true, [] {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const int antes = rs.RecordCount();
    rs.MoveLast();
    cn.BeginTrans();
    grava(cn);
    cn.Execute("update pedido set total = total + ? where num = ?", {1, 1});
    rs.RequeryAposConfirmar();
    c.antesDeConfirmar();
    if (cn.transactionLevel() > 0) {
      if (c.confirma) {
        cn.CommitTrans();
      } else {
        EXPECT_THROW(cn.CommitTrans(), vb::Error);
        cn.RollbackTrans();
        --proximo;
      }
    } else {
      --proximo;
    }
    c.depois();
    // Untouched until its Requery: the rows and the row it stood on.
    EXPECT_EQ(rs.RecordCount(), antes);
    EXPECT_EQ(rs.AbsolutePosition(), antes);
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), proximo);
    comoAberto(rs);
    if (HasFailure()) return;
  }
  // Still a recordset of its base table: an edit writes it.
  rs.MoveLast();
  rs.setValue("obs", QStringLiteral("Conferido"));
  rs.Update();
  Recordset obs;
  obs.Open("select obs from pedido where num = ?", cn, Mode::Static, {proximo});
  EXPECT_EQ(obs.value(0).toString(), "Conferido");
}
