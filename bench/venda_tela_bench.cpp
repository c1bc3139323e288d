// A product code entered on the item line of a counter sale that already holds 200 lines:
// leprodutos then Incluir (the lookups, the inclusion checks, the totals, the footer and the
// grid refresh), against the lookup's own statements (product, price, taxes by the
// customer's state, the customer's and the salesperson's commission) read bare through
// QSqlQuery; on SQLite and (when VESK_TEST_PG is set) on PostgreSQL. "JanelaPintada" also
// times the repaint that follows (offscreen). Prints each ratio at the end (goal: within 2x),
// beside it the ratio against the same statements read through the engine's own C API (the
// floor). The catalogue is a kept sample (bancobench::AbreAmostra).

#include "bench/VendaBench.h"

namespace {

using namespace vendabench;

// With `pinta` the repaint of the window (grid, footer, totals) that follows is timed too.
void BM_JanelaVenda(benchmark::State& state, const QString& motor, bool pinta) {
  preparaBancoVenda(motor);
  const auto w = venda(motor);
  const int antes = w->xaVendaItens.Count(1);
  int codigo = kLinhasVenda;
  for (auto _ : state) {
    codigo = codigo % kProdutosVenda + 1;
    bancobench::AlternaContagem();
    DigitaLinha(*w, codigo);
    if (pinta) bancobench::Assenta();
    bancobench::AlternaContagem();
    state.PauseTiming();
    if (!pinta) bancobench::Assenta();
    if (w->xaVendaItens.Count(1) != antes + 1) {
      state.SkipWithError("the line was not added");
      break;  // the timer stays paused: resuming it after the error aborts the run
    }
    TiraUltimaLinha(*w);
    state.ResumeTiming();
  }
  state.counters["linhas"] = antes;
}

// The lookup's statements: product, price, taxes by the customer's state, the customer's
// commission and the salesperson's.
void BM_BareVenda(benchmark::State& state, const QString& motor) {
  preparaBancoVenda(motor);
  const QString sqls[] = {
      "select p.prod_calcpeso, p.prod_unidade, p.prod_descr, p.prod_pesobruto, p.prod_pesoliq, d.dep_codigo, d.prod_ecf "
      "from produtos p inner join produtos_detalhe d on p.prod_codigo = d.prod_codigo where d.emp_codigo = ? and "
      "d.est_codigo = ? and p.prod_codigo = ? and d.prod_situacao = 'A' and p.prod_tipo = 'P'",
      "select * from precos where emp_codigo = ? and est_codigo = ? and prod_codigo = ? and tab_codigo = ?",
      "select i.*, c.cf_enquadra from impostos i, clifor c where i.emp_codigo = ? and i.est_codigo = ? and "
      "i.prod_codigo = ? and c.cf_docto = ? and i.imp_uf = c.cf_uf",
      "select * from clifor_fat where cf_docto = ?",
      "select com_porc from comissoes where emp_codigo = ? and col_codigo = ?",
  };
  int codigo = kLinhasVenda;
  int linhas = 0;
  for (auto _ : state) {
    codigo = codigo % kProdutosVenda + 1;
    const QString prod = QStringLiteral("P%1").arg(codigo);
    const QVariantList valores[] = {
        {1, 1, prod}, {1, 1, prod, 1}, {1, 1, prod, QString::fromLatin1(kClienteVenda)}, {QString::fromLatin1(kClienteVenda)}, {1, 7}};
    linhas = 0;
    bancobench::AlternaContagem();
    for (int s = 0; s < 5; ++s) linhas += bancobench::LeTudo(sqls[s], valores[s]);
    bancobench::AlternaContagem();
    if (linhas != 5) state.SkipWithError("a statement found no row");
  }
}

}  // namespace

int main(int argc, char** argv) {
  bancobench::RatioReporter relator("Janela", QStringLiteral("%1 / QSqlQuery"), "2x");
  return bancobench::Executa(argc, argv, true, [](const QString& m) {
    const std::string nome = m.toStdString() + "/200linhas";
    // Five repetitions each, interleaved, compared by their medians; their iterations
    // counted by the clock on the wall (on PostgreSQL most of a read is the server's) until each
    // has run a tenth of a second, hundreds of them in a bare case and about a hundred in a
    // window's.
    for (auto* b : {benchmark::RegisterBenchmark(("Janela/" + nome).c_str(), BM_JanelaVenda, m, false),
                    benchmark::RegisterBenchmark(("JanelaPintada/" + nome).c_str(), BM_JanelaVenda, m, true),
                    benchmark::RegisterBenchmark(("Bare/" + nome).c_str(), BM_BareVenda, m),
                    benchmark::RegisterBenchmark(("Piso/" + nome).c_str(), bancobench::ComPiso(BM_BareVenda), m)})
      b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.1)->Repetitions(5)->ReportAggregatesOnly(true);
  }, relator, true);
}
