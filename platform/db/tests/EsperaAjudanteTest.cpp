// While the windows' thread waits for a statement with an Espera set, the statement runs on a
// helper thread. The wait never outlives it: another thread's statements meanwhile run on their
// own, each with its own answer; an Espera that raises stops the statement on the server, and
// the connection answers the next one at once.

#include "platform/db/BatchInsert.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"
#include "tests/support/main/Backends.h"
#include "tests/support/main/Demora.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

namespace {

QVariant valorDa(db::Connection& cn, const QString& sql, const QVariantList& p = {}) {
  QSqlQuery q = cn.Run(sql, p);
  return q.next() ? q.value(0) : QVariant();
}

// A read of `segundos` seconds of the real clock that answers 42.
QString leituraLonga(db::Connection& cn, int segundos) {
  return QStringLiteral("select 42 + %1").arg(testkit::Demora(cn, segundos * 1000));
}

struct EsperaDoTeste {
  db::Connection::Espera antes;
  explicit EsperaDoTeste(db::Connection::Espera e) : antes(db::Connection::setEspera(std::move(e))) {}
  ~EsperaDoTeste() { db::Connection::setEspera(std::move(antes)); }
};

class EsperaAjudanteTest : public testkit::EmptyDbTest {};

TEST_P(EsperaAjudanteTest, AnotherThreadsStatementsDuringTheWaitRunOnTheirOwnWithTheirOwnAnswers) {
  db::Connection janelas;
  janelas.Open(fresh->connectionText());
  std::atomic<bool> comecou{false}, terminou{false};
  std::atomic<int> lidas{0}, erradas{0};
  QString falha;
  std::thread outra([&] {
    db::Connection cn;
    cn.Open(fresh->connectionText());
    QElapsedTimer prazo;
    prazo.start();
    while (!comecou && prazo.elapsed() < 60000) QThread::msleep(2);
    try {
      for (int i = 0; !terminou && i < 2000; ++i, ++lidas)
        if (valorDa(cn, "select ? + 1", {i}).toInt() != i + 1) ++erradas;
    } catch (const std::exception& e) {
      falha = QString::fromUtf8(e.what());
    }
  });
  int vezes = 0;
  QVariant lido;
  {
    EsperaDoTeste espera([&] {
      ++vezes;
      comecou = true;
    });
    try {
      lido = valorDa(janelas, leituraLonga(janelas, 2));
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
  terminou = true;
  outra.join();
  EXPECT_GT(vezes, 0) << "the statement ran without its Espera";
  EXPECT_EQ(lido.toInt(), 42);
  EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
  EXPECT_GT(lidas.load(), 0);
  EXPECT_EQ(erradas.load(), 0);
  EXPECT_EQ(valorDa(janelas, "select ? * 2", {21}).toInt(), 42);
}

TEST_P(EsperaAjudanteTest, AnEsperaThatRaisesStopsTheStatementAndTheConnectionServesTheNextAtOnce) {
  db::Connection janelas;
  janelas.Open(fresh->connectionText());
  QElapsedTimer t;
  QString erro;
  for (const bool emTransacao : {false, true}) {
    SCOPED_TRACE(emTransacao ? "inside a transaction" : "alone");
    if (emTransacao) {
      janelas.Execute("create table if not exists marca (k integer not null primary key)");
      janelas.BeginTrans();
      janelas.Execute("insert into marca (k) values (?)", {1});
    }
    int vezes = 0;
    t.start();
    {
      EsperaDoTeste espera([&] {
        if (++vezes == 3) throw vb::Error(vb::ErrDatabase, QStringLiteral("A janela parou."));
      });
      try {
        valorDa(janelas, leituraLonga(janelas, 30));
        ADD_FAILURE() << "the read ended as if nothing had raised";
      } catch (const vb::Error& e) {
        erro = e.description();
      }
    }
    EXPECT_EQ(erro, QStringLiteral("A janela parou."));
    EXPECT_LT(t.elapsed(), 15000) << "the statement ran on after its Espera raised";
    if (emTransacao) {
      janelas.RollbackTrans();
      EXPECT_EQ(valorDa(janelas, "select count(*) from marca").toInt(), 0);
    }
    for (int i = 0; i < 20; ++i) EXPECT_EQ(valorDa(janelas, "select ? + 1", {i}).toInt(), i + 1);
    EXPECT_EQ(janelas.transactionLevel(), 0);
  }
}

// A large read's rows are freed a slice at a time with the windows' turns between the slices
// (a year's rows take a tenth of a second and more to free), whether it is closed or dropped; an
// Espera that raises meanwhile (a cancelled work) neither stops the freeing nor escapes. (An
// updatable read keeps its values one by one; a read-only one packs them and frees them at once.)
TEST_P(EsperaAjudanteTest, ClosingALargeReadGivesTheWindowsTheirTurnAndNeverRaises) {
  db::Connection cn;
  cn.Open(fresh->connectionText());
  const QString sql = QStringLiteral(
      "with recursive c(x) as (select 1 union all select x + 1 from c where x < 100000) "
      "select x, 'Linha de produto ' || x as nome from c");
  const struct {
    const char* caso;
    bool levanta, larga;
  } casos[] = {{"closed, an Espera that counts", false, false},
               {"closed, an Espera that raises", true, false},
               {"dropped, an Espera that counts", false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto rs = std::make_unique<db::Recordset>();
    rs->Open(sql, cn, db::Mode::Dynamic);
    ASSERT_EQ(rs->RecordCount(), 100000);
    bool fechando = false;
    int vezes = 0;
    const EsperaDoTeste espera([&] {
      if (!fechando) return;
      ++vezes;
      if (c.levanta) throw vb::Error(vb::ErrCancelado, QStringLiteral("Operação cancelada."));
    });
    // The windows' turn comes at most every 50 ms: let one come due before the close.
    QElapsedTimer desde;
    desde.start();
    while (desde.elapsed() < 120) QThread::msleep(10);
    fechando = true;
    if (c.larga) {
      rs.reset();
    } else {
      EXPECT_NO_THROW(rs->Close());
      EXPECT_FALSE(rs->isOpen());
    }
    fechando = false;
    EXPECT_GE(vezes, 1);
    EXPECT_EQ(valorDa(cn, "select ? + 1", {41}).toInt(), 42);
  }
}

// Cancelar pressed while a batch of a copy or a load goes in (COPY; on SQLite the many-row
// insert, or one kept insert stepped per row; each row slowed here by a trigger) stops it
// there, inside the work's transaction with the statement's guard off (as the work tables are
// written) and on: the batch raises the cancel, the statements after it are refused until the
// work ends, its undoing leaves none of its rows, and the connection takes the next load whole
// at once.
TEST_P(EsperaAjudanteTest, CancelarStopsALoadMidBatchAndLeavesNoneOfItsRows) {
  db::Connection janelas;
  janelas.Open(fresh->connectionText());
  janelas.Execute("create table carga (k integer not null primary key, s varchar(40), d timestamp, g bigint)");
  if (fresh->engine() == db::Engine::PostgreSQL) {
    janelas.Execute("create function carga_lenta() returns trigger language plpgsql as "
                    "$$ begin perform pg_sleep(0.005); return new; end $$");
    janelas.Execute("create trigger carga_lenta before insert on carga for each row execute function carga_lenta()");
  } else {
    janelas.Execute("create trigger carga_lenta before insert on carga begin select " + testkit::Demora(janelas, 5) +
                    "; end");
  }
  janelas.Execute("insert into carga (k, s) values (0, 'DE ANTES')");
  const QStringList colunas{"k", "s", "d", "g"};
  auto linha = [](int k) {
    return QVariantList{k, QStringLiteral("Drogaria São João %1").arg(k), QDateTime(QDate(2026, 3, 1), QTime(9, k % 60)),
                        qlonglong(7890000000000LL + k)};
  };
  auto conta = [&] { return valorDa(janelas, "select count(*) from carga").toInt(); };
  for (const auto jeito : {db::BatchInsert::Way::Copy, db::BatchInsert::Way::Load})
  for (const bool guarda : {false, true}) {
    SCOPED_TRACE(jeito == db::BatchInsert::Way::Load ? "load" : "copy");
    SCOPED_TRACE(guarda ? "with the statement's guard" : "without the statement's guard");
    janelas.BeginTrans();
    janelas.setStatementGuard(guarda);
    QElapsedTimer t;
    t.start();
    int vezes = 0;
    int numero = 0;
    {
      EsperaDoTeste espera([&] {
        if (++vezes == 3) db::Connection::Cancela();
      });
      // Batches of 12,500 rows (of 249 on SQLite by a copy): the first one still going in a
      // minute after it began.
      db::BatchInsert lote(janelas, "carga", colunas, jeito);
      try {
        for (int k = 1; k <= 20000; ++k) lote.add(linha(k));
        lote.flush();
        ADD_FAILURE() << "the load ended as if nothing had cancelled it";
      } catch (const vb::Error& e) {
        numero = e.number();
        if (numero != vb::ErrCancelado) ADD_FAILURE() << e.description().toStdString();
      }
    }
    const qint64 ms = t.elapsed();
    EXPECT_EQ(numero, vb::ErrCancelado);
    EXPECT_LT(ms, 20000) << "the batch went on after Cancelar";
    // Refused: as cancelled, or on SQLite as the transaction its interrupted write undid.
    EXPECT_THROW(janelas.Execute("insert into carga (k) values (?)", {99999}), vb::Error)
        << "a statement of the cancelled work ran";
    janelas.setStatementGuard(true);
    janelas.RollbackTrans();
    db::Connection::setCancelado(false);
    EXPECT_EQ(janelas.transactionLevel(), 0);
    EXPECT_EQ(conta(), 1) << "rows of the cancelled load stayed";
  }
  janelas.Execute("drop trigger carga_lenta" + QString(fresh->engine() == db::Engine::PostgreSQL ? " on carga" : ""));
  {
    db::BatchInsert lote(janelas, "carga", colunas, db::BatchInsert::Way::Load);
    for (int k = 1; k <= 300; ++k) lote.add(linha(k));
    lote.flush();
  }
  EXPECT_EQ(conta(), 301);
}

// A Cancelar that comes before its statement reaches the server (here as the statement is
// about to go, with no statement yet in course for its request): the statement still stops,
// raised as the cancel instead of running to its end and answering.
TEST_P(EsperaAjudanteTest, ACancelBeforeTheStatementReachesTheServerStillStopsIt) {
  db::Connection janelas;
  janelas.Open(fresh->connectionText());
  const QString sql = leituraLonga(janelas, 60);
  int cancelados = 0;
  const db::Connection::AoComando antes = db::Connection::setAoComando([&](db::Connection&, db::Connection::Momento m) {
    if (m == db::Connection::Momento::Comando && cancelados++ == 0) db::Connection::Cancela();
  });
  QVariant lido;
  int numero = 0;
  {
    EsperaDoTeste espera([] {});
    try {
      lido = valorDa(janelas, sql);
    } catch (const vb::Error& e) {
      numero = e.number();
    }
  }
  db::Connection::setAoComando(antes);
  db::Connection::setCancelado(false);
  EXPECT_EQ(cancelados, 1);
  EXPECT_EQ(numero, vb::ErrCancelado) << "the statement ran to its end after Cancelar";
  EXPECT_FALSE(lido.isValid());
  EXPECT_EQ(valorDa(janelas, "select ? + 1", {41}).toInt(), 42);
}

VESK_DB_SUITE(EsperaAjudanteTest);

}  // namespace
