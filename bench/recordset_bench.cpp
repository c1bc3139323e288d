// Opening a 10,000-row recordset and walking it, against a bare forward-only QSqlQuery over
// the same rows, and that against the engine's own C API (sqlite3) over them; each reads every
// column of each row, the date included. With VESK_TEST_PG set, the recordset and the bare
// query also over the same rows on PostgreSQL (a schema of this run's own, dropped at its end).
// The recordset and the bare query run as cases of their own and, for the ratio the goal
// holds, in pairs (bench/Pares.h). Prints the ratios at the end (goal: the recordset within
// 1.2x of the bare query, where it was 1.5x; the query against sqlite3 is for the record).

#include "bench/Pares.h"
#include "bench/Tempos.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kRows = 10000;
// The pairs of the ratio the goal holds: five repetitions of 40 (some 1.5 s each here).
constexpr int kPares = 40;
constexpr int kRepeticoes = 5;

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

void BM_Recordset(benchmark::State& state, bool pg) {
  db::Connection& cn = pg ? conexaoPg() : connection();
  for (auto _ : state) leRecordset(cn);
}

void BM_BareQuery(benchmark::State& state, bool pg) {
  db::Connection& cn = pg ? conexaoPg() : connection();
  for (auto _ : state) leBare(cn);
}

// The two in pairs (see Pares.h): the ratio the goal holds.
void BM_Pares(benchmark::State& state, bool pg) {
  db::Connection& cn = pg ? conexaoPg() : connection();
  benchpares::Mede(
      state, pg ? "PostgreSQL" : "SQLite", [&] { return benchpares::Cronometra([&] { leRecordset(cn); }); },
      [&] { return benchpares::Cronometra([&] { leBare(cn); }); });
}

// The same statement through the engine's C API: prepared, stepped and finished each time,
// each value read in the type the engine holds it in (the texts as the engine's UTF-16).
void BM_Sqlite3(benchmark::State& state) {
  db::Connection& cn = connection();
  sqlite3* banco = *static_cast<sqlite3* const*>(cn.database().driver()->handle().constData());
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(banco, kSql, -1, &st, nullptr) != SQLITE_OK) {
      state.SkipWithError(sqlite3_errmsg(banco));
      break;
    }
    double soma = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      soma += sqlite3_column_int64(st, 0) + sqlite3_column_double(st, 2) + sqlite3_column_int64(st, 3);
      benchmark::DoNotOptimize(sqlite3_column_text16(st, 1));
      benchmark::DoNotOptimize(sqlite3_column_text16(st, 4));
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(soma);
  }
}

BENCHMARK(BM_Sqlite3)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchtempos::TemposReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double rs = tempo("BM_Recordset"), bare = tempo("BM_BareQuery"), c = tempo("BM_Sqlite3");
    const double rsPg = tempo("BM_Recordset/PostgreSQL"), barePg = tempo("BM_BareQuery/PostgreSQL");
    razao("", "SQLite", bare > 0 ? rs / bare : 0);
    razao("PostgreSQL: ", "PostgreSQL", barePg > 0 ? rsPg / barePg : 0);
    if (c > 0) std::printf("QSqlQuery / sqlite3: %.2fx (for the record)\n", bare / c);
  }

 private:
  // The pairs' ratio, and beside it the ratio of the two cases' own medians (the measure of
  // before, which the load of the moment each case ran in moved by up to 1.5x).
  static void razao(const char* prefixo, const std::string& motor, double apartados) {
    const double pares = benchpares::Razao(motor);
    if (pares <= 0) {
      if (apartados > 0) std::printf("%sRecordset / QSqlQuery, cases apart: %.2fx (goal 1.2x)\n", prefixo, apartados);
      return;
    }
    std::printf("%sRecordset / QSqlQuery: %.2fx (goal 1.2x), the median %s", prefixo, pares,
                benchpares::Detalhe(motor).c_str());
    if (apartados > 0) std::printf("; the cases apart, by their medians: %.2fx", apartados);
    std::printf("\n");
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  connection();  // the rows are written before any case is timed (or counted under callgrind)
  benchmark::RegisterBenchmark("BM_Recordset", BM_Recordset, false)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_BareQuery", BM_BareQuery, false)->Unit(benchmark::kMillisecond);
  benchpares::Registra("SQLite", kPares, kRepeticoes, [](benchmark::State& s) { BM_Pares(s, false); });
  const bool pg = !qEnvironmentVariableIsEmpty("VESK_TEST_PG");
  if (pg) {
    conexaoPg();
    benchmark::RegisterBenchmark("BM_Recordset/PostgreSQL", BM_Recordset, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BareQuery/PostgreSQL", BM_BareQuery, true)->Unit(benchmark::kMillisecond);
    benchpares::Registra("PostgreSQL", kPares, kRepeticoes, [](benchmark::State& s) { BM_Pares(s, true); });
  }
  benchmark::Initialize(&argc, argv);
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
