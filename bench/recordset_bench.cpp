// Opening a 10,000-row recordset and walking it, against a bare QSqlQuery over the same
// rows; both read every column of each row, the date included. Prints the ratio at the end.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;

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

void BM_Recordset(benchmark::State& state) {
  db::Connection& cn = connection();
  for (auto _ : state) {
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
}

void BM_BareQuery(benchmark::State& state) {
  db::Connection& cn = connection();
  for (auto _ : state) {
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
}

BENCHMARK(BM_Recordset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.benchmark_name() == "BM_Recordset") rs_ = r.GetAdjustedRealTime();
      if (r.benchmark_name() == "BM_BareQuery") bare_ = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (bare_ > 0) std::printf("Recordset / QSqlQuery: %.2fx (limit 3x)\n", rs_ / bare_);
  }

 private:
  double rs_ = 0, bare_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
