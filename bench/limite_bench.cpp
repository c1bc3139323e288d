// The counter sale's credit check (the party's row and its two sums of open instalments) for a
// customer with 50 open instalments among 500,000 instalments of 20,000 customers, against the
// same two sums read bare through QSqlQuery from the same table of open instalments; on SQLite
// and (when VESK_TEST_PG is set) on PostgreSQL. Prints each pair's ratio at the end (goal: within 1.5x),
// beside it the ratio against the two sums read through the engine's own C API (the floor). The
// instalments are a kept sample (bancobench::AbreAmostra).

#include "bench/BancoBench.h"
#include "common/FuncoesDiv.h"
#include "sales/posting/RegrasPagamento.h"

namespace {

constexpr int kClientes = 20000;
constexpr int kDocumentos = 100000;  // 5 instalments each
const QDate kHoje(2026, 4, 1);

// The sample's rows, written once into the kept sample (see bancobench::AbreAmostra).
void montaLimite(const QString& motor) {
  const bool sqlite = motor == "SQLite";
  cnnBanco.BeginTrans();
  auto [w1, f1] = bancobench::SerieDe(motor, kClientes);
  cnnBanco.Execute(w1 + "insert into clifor (cf_docto, cf_nome, cf_status, cf_limite) select 'C' || i, 'CLIENTE ' || i, 4, 1000000" + f1);
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_status, cf_limite) values ('ALVO', 'ALVO', 4, 1000000)");
  // 99,990 documents of the others, 10 of the customer checked.
  auto [w2, f2] = bancobench::SerieDe(motor, kDocumentos - 10);
  cnnBanco.Execute(w2 + QStringLiteral("insert into receber (emp_codigo, rec_docto, cf_docto) select 1, 'D' || i, 'C' || ((i %% %1) + 1)")
                            .arg(kClientes).replace("%%", "%") + f2);
  auto [w3, f3] = bancobench::SerieDe(motor, 10);
  cnnBanco.Execute(w3 + "insert into receber (emp_codigo, rec_docto, cf_docto) select 1, 'A' || i, 'ALVO'" + f3);
  const QString vencto = sqlite ? QStringLiteral("datetime('2026-01-01', '+' || (p.n * 30 + length(r.rec_docto)) || ' days')")
                                : QStringLiteral("timestamp '2026-01-01' + (p.n * 30 + length(r.rec_docto)) * interval '1 day'");
  cnnBanco.Execute("insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela, rd_vencto, rd_valor, rd_saldo, rd_status) "
                   "select r.emp_codigo, r.rec_docto, p.n, " + vencto +
                   ", 10, case when p.n = 1 and r.cf_docto <> 'ALVO' then 0 else 10 end, 'N' from receber r, "
                   "(select 1 as n union all select 2 union all select 3 union all select 4 union all select 5) p");
  cnnBanco.CommitTrans();
  cnnBanco.Execute("analyze");
}

void preparaLimite(const QString& motor) {
  bancobench::AbreAmostra(motor, QStringLiteral("limite"),
                          QStringLiteral("limite 1: %1 clientes, %2 documentos").arg(kClientes).arg(kDocumentos),
                          [&motor] { montaLimite(motor); });
}

void BM_ChecaLimite(benchmark::State& state, const QString& motor) {
  preparaLimite(motor);
  RegrasPagamento::Limite r;
  for (auto _ : state) {
    r = RegrasPagamento::LeLimite("ALVO", true, kHoje);
    benchmark::DoNotOptimize(r.bloqueia);
  }
  state.counters["mensagens"] = r.mensagens.size();
}

void BM_Bare(benchmark::State& state, const QString& motor) {
  preparaLimite(motor);
  const QString soma = "select sum(rd_saldo) from receber_abertas where emp_codigo = ? and cf_docto = ? and rd_vencto ";
  const QVariant hoje = FuncoesDiv::DataValor(kHoje);
  for (auto _ : state)
    for (const QString& op : {QStringLiteral("<"), QStringLiteral(">=")}) bancobench::LeTudo(soma + op + " ?", {1, "ALVO", hoje});
  double total = 0;  // what the two sums read, out of the timing
  for (const QString& op : {QStringLiteral("<"), QStringLiteral(">=")})
    if (QSqlQuery q = cnnBanco.Run(soma + op + " ?", {1, "ALVO", hoje}); q.next()) total += q.value(0).toDouble();
  state.counters["total"] = total;
}

}  // namespace

int main(int argc, char** argv) {
  bancobench::RatioReporter relator("ChecaLimite", QStringLiteral("ChecaLimite / QSqlQuery"), "1.5x");
  return bancobench::Executa(argc, argv, true, [](const QString& m) {
    benchmark::RegisterBenchmark(("ChecaLimite/" + m.toStdString()).c_str(), BM_ChecaLimite, m)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Bare/" + m.toStdString()).c_str(), BM_Bare, m)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Piso/" + m.toStdString()).c_str(), bancobench::ComPiso(BM_Bare), m)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }, relator);
}
