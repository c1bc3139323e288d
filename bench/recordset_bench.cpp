// Opening a 10,000-row recordset and walking it, against the engine's own C API over the same
// rows (sqlite3; with VESK_TEST_PG set, libpq over the same rows on PostgreSQL, in a schema of
// this run's own, dropped at its end), and against a bare forward-only QSqlQuery, the baseline
// of before; each reads every column of each row, the date included. Each runs as a case of
// its own and, for the ratios, in pairs (bench/Pares.h): on SQLite by the processor time of
// each side (both only compute, over the pages the engine keeps), on PostgreSQL by the clock.
// Prints the ratios at the end, each against the C API with the QSqlQuery figure beside it,
// and the goal last: on SQLite the recordset within 1.5x of sqlite3 (where it was 2.15x of it,
// and 0.90x of QSqlQuery); on PostgreSQL within 1.3x of libpq (where it was 1.75-1.83x).

#include "bench/Pares.h"
#include "bench/Tempos.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Alocador.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;
// The pairs of each ratio: five repetitions of 40 (some 0.5 s each here); the cases apart, for
// the record, each run for 0.1 s of processor time (the command line may say otherwise).
constexpr int kPares = 40;
char kTempoApartado[] = "--benchmark_min_time=0.1";
constexpr int kRepeticoes = 5;
constexpr double kMeta = 1.5;    // the recordset against sqlite3
constexpr double kMetaPg = 1.3;  // and against libpq

db::Connection& connection() {
  static QTemporaryDir dir;
  static db::Connection cn;
  if (!cn.isOpen()) {
    cn.Open("Provider=SQLite;Data Source=" + dir.filePath("bench.db"));
    cn.Execute("create table itens (id integer primary key, descr varchar(40), preco numeric(19,4), "
               "qtde integer, data timestamp)");
    cn.BeginTrans();
    for (int i = 1; i <= kRows; ++i)
      cn.Execute("insert into itens (id, descr, preco, qtde, data) values (?, ?, ?, ?, ?)",
                 {i, QStringLiteral("Produto %1").arg(i), i * 1.25, i % 17,
                  QDateTime(QDate(2026, 1, 15), QTime(8, 0)).addSecs(i * 61).toString("yyyy-MM-dd HH:mm:ss")});
    cn.CommitTrans();
  }
  return cn;
}

const char* kSql = "select id, descr, preco, qtde, data from itens";

QString esquemaPg() { return QStringLiteral("bench_recordset_%1").arg(QCoreApplication::applicationPid()); }

// The same rows on PostgreSQL, written once.
db::Connection& conexaoPg() {
  static db::Connection cn;
  if (!cn.isOpen()) {
    const QString texto = qEnvironmentVariable("VESK_TEST_PG");
    {
      db::Connection admin;
      admin.Open(texto);
      admin.Execute("drop schema if exists " + esquemaPg() + " cascade");
      admin.Execute("create schema " + esquemaPg());
    }
    cn.Open(texto + ";Schema=" + esquemaPg());
    cn.Execute("create table itens (id integer primary key, descr varchar(40), preco numeric(19,4), "
               "qtde integer, data timestamp)");
    cn.Execute("insert into itens (id, descr, preco, qtde, data) select i, 'Produto ' || i, i * 1.25, i % 17, "
               "timestamp '2026-01-15 08:00:00' + i * interval '61 seconds' from generate_series(1, ?) as n(i)",
               {kRows});
  }
  return cn;
}

// One open and walk of the recordset: every column of each row, by name.
void leRecordset(db::Connection& cn) {
  db::Recordset rs;
  rs.Open(kSql, cn, db::Mode::Static);
  double soma = 0;
  while (!rs.Eof()) {
    soma += rs.value("id").toInt() + rs.value("preco").toDouble() + rs.value("qtde").toInt();
    benchmark::DoNotOptimize(rs.value("descr"));
    benchmark::DoNotOptimize(rs.value("data"));
    rs.MoveNext();
  }
  benchmark::DoNotOptimize(soma);
}

// The same rows through a bare forward-only query, every column by its place.
void leBare(db::Connection& cn) {
  QSqlQuery q(cn.database());
  q.setForwardOnly(true);
  q.exec(kSql);
  double soma = 0;
  while (q.next()) {
    soma += q.value(0).toInt() + q.value(2).toDouble() + q.value(3).toInt();
    benchmark::DoNotOptimize(q.value(1));
    benchmark::DoNotOptimize(q.value(4));
  }
  benchmark::DoNotOptimize(soma);
}

// The same statement through sqlite3: prepared, stepped and finished each time, each value
// read in the type the engine holds it in (the texts as the engine's UTF-16). False when the
// engine refuses it.
bool leSqlite3(db::Connection& cn) {
  sqlite3* banco = *static_cast<sqlite3* const*>(cn.database().driver()->handle().constData());
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(banco, kSql, -1, &st, nullptr) != SQLITE_OK) return false;
  double soma = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    soma += sqlite3_column_int64(st, 0) + sqlite3_column_double(st, 2) + sqlite3_column_int64(st, 3);
    benchmark::DoNotOptimize(sqlite3_column_text16(st, 1));
    benchmark::DoNotOptimize(sqlite3_column_text16(st, 4));
  }
  sqlite3_finalize(st);
  benchmark::DoNotOptimize(soma);
  return true;
}

// The same statement through libpq on the connection's own link: its whole result, each
// value's text, the numbers read from theirs. False when the server refuses it.
bool leLibpq(db::Connection& cn) {
  PGconn* c = *static_cast<PGconn* const*>(cn.database().driver()->handle().constData());
  PGresult* r = PQexec(c, kSql);
  const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
  double soma = 0;
  for (int i = 0, n = ok ? PQntuples(r) : 0; i < n; ++i) {
    auto numero = [&](int coluna) {
      const char* t = PQgetvalue(r, i, coluna);
      double v = 0;
      std::from_chars(t, t + PQgetlength(r, i, coluna), v);
      return v;
    };
    soma += numero(0) + numero(2) + numero(3);
    benchmark::DoNotOptimize(PQgetvalue(r, i, 1));
    benchmark::DoNotOptimize(PQgetvalue(r, i, 4));
  }
  PQclear(r);
  benchmark::DoNotOptimize(soma);
  return ok;
}

bool leMotor(db::Connection& cn, bool pg) { return pg ? leLibpq(cn) : leSqlite3(cn); }

void BM_Recordset(benchmark::State& state, bool pg) {
  db::Connection& cn = pg ? conexaoPg() : connection();
  for (auto _ : state) leRecordset(cn);
}

void BM_BareQuery(benchmark::State& state, bool pg) {
  db::Connection& cn = pg ? conexaoPg() : connection();
  for (auto _ : state) leBare(cn);
}

void BM_Motor(benchmark::State& state, bool pg) {
  db::Connection& cn = pg ? conexaoPg() : connection();
  for (auto _ : state)
    if (!leMotor(cn, pg)) {
      state.SkipWithError("the engine refused the statement");
      break;
    }
}

// The recordset in pairs with the engine's C API (case "<engine>") or with the bare query
// ("<engine>/QSqlQuery"): SQLite's sides by the processor time they take, PostgreSQL's, which
// wait for the server, by the clock.
void BM_Pares(benchmark::State& state, bool pg, bool qsql) {
  db::Connection& cn = pg ? conexaoPg() : connection();
  auto tempo = [pg](const std::function<void()>& f) {
    return pg ? benchpares::Cronometra(f) : benchpares::CronometraCpu(f);
  };
  const std::string caso = std::string(pg ? "PostgreSQL" : "SQLite") + (qsql ? "/QSqlQuery" : "");
  benchpares::Mede(
      state, caso, [&] { return tempo([&] { leRecordset(cn); }); },
      [&] {
        return tempo([&] {
          if (qsql) leBare(cn);
          else leMotor(cn, pg);
        });
      });
}

class RatioReporter : public benchtempos::TemposReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    linha("SQLite", "sqlite3", kMeta, "BM_Recordset", "BM_Sqlite3", "BM_BareQuery");
    linha("PostgreSQL", "libpq", kMetaPg, "BM_Recordset/PostgreSQL", "BM_Libpq/PostgreSQL", "BM_BareQuery/PostgreSQL");
    std::printf("Goal: on SQLite the recordset within %.1fx of sqlite3 over the same rows (it was within 1.2x of "
                "QSqlQuery, itself 2.39x of sqlite3); on PostgreSQL within %.1fx of libpq (it was 1.75-1.83x)\n",
                kMeta, kMetaPg);
  }

 private:
  // "<engine>: Recordset / <api>: the pairs' ratio (goal), the median of ..., each side's
  // median time; the cases apart; beside it, against QSqlQuery (the old figure)".
  void linha(const std::string& motor, const char* api, double meta, const char* rs, const char* c,
             const char* bare) const {
    const double pares = benchpares::Razao(motor), paresQsql = benchpares::Razao(motor + "/QSqlQuery");
    const double tRs = tempo(rs), tC = tempo(c), tBare = tempo(bare);
    if (pares <= 0 && (tRs <= 0 || tC <= 0)) return;
    std::printf("%s: Recordset / %s: ", motor.c_str(), api);
    if (pares > 0) {
      std::printf("%.2fx (goal %.1fx), the median %s", pares, meta, benchpares::Detalhe(motor).c_str());
      std::vector<double> medidos, bases;
      for (const benchpares::Repeticao& r : benchpares::Repeticoes()[motor]) {
        medidos.push_back(r.medido);
        bases.push_back(r.base);
      }
      std::printf(" (%.2f ms against %.2f ms, the medians of the repetitions' sides); ",
                  benchpares::Mediana(medidos) * 1e3, benchpares::Mediana(bases) * 1e3);
    }
    if (tRs > 0 && tC > 0) std::printf("the cases apart, by their medians: %.2fx", tRs / tC);
    if (paresQsql > 0)
      std::printf("; Recordset / QSqlQuery (the old figure, its goal 1.2x): %.2fx, the median %s", paresQsql,
                  benchpares::Detalhe(motor + "/QSqlQuery").c_str());
    if (tBare > 0 && tC > 0) std::printf("; QSqlQuery / %s: %.2fx", api, tBare / tC);
    std::printf("\n");
  }
};

}  // namespace

int main(int argc, char** argv) {
  ui::AjustaAlocador();  // as the programs do
  QCoreApplication app(argc, argv);
  connection();  // the rows are written before any case is timed (or counted under callgrind)
  const bool pg = !qEnvironmentVariableIsEmpty("VESK_TEST_PG");
  if (pg) conexaoPg();
  for (const bool p : pg ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
    const std::string sufixo = p ? "/PostgreSQL" : "";
    benchmark::RegisterBenchmark((std::string(p ? "BM_Libpq" : "BM_Sqlite3") + sufixo).c_str(), BM_Motor, p)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Recordset" + sufixo).c_str(), BM_Recordset, p)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_BareQuery" + sufixo).c_str(), BM_BareQuery, p)->Unit(benchmark::kMillisecond);
    const std::string motor = p ? "PostgreSQL" : "SQLite";
    benchpares::Registra(motor, kPares, kRepeticoes, [p](benchmark::State& s) { BM_Pares(s, p, false); });
    benchpares::Registra(motor + "/QSqlQuery", kPares, kRepeticoes, [p](benchmark::State& s) { BM_Pares(s, p, true); });
  }
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, kTempoApartado);
  argc = int(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&argc, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (pg) {
    conexaoPg().Close();
    db::Connection admin;
    admin.Open(qEnvironmentVariable("VESK_TEST_PG"));
    admin.Execute("drop schema if exists " + esquemaPg() + " cascade");
  }
  return 0;
}
