// The product ABC curve's run (delete, products with the current total, previous figures with
// the previous total, inserts, the numbering of the previous ranks, the final recordset
// opened) over 100,000 generated order lines in two periods (3,000 products, some sold in one
// period only), against the bare SQL aggregation: one grouped query per period over the same
// lines, read to the end. The work table's statistics are those of an ended session's rows.
// On SQLite and, when VESK_TEST_PG is set, PostgreSQL. Prints both times, lines per second and
// the ratio (goal within 3x), beside it the ratio against the same queries read through the
// engine's own C API (the floor). The lines are a kept sample (bancobench::AbreAmostra).

#include "bench/BancoBench.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "reports/abc/CurvaAbc.h"

#include <QDateTime>

namespace {

constexpr int kPedidosAbc = 25000;  // four lines each
constexpr int kProdutosAbc = 3000;

const QString kIniAtualAbc = QStringLiteral("01/06/2026"), kFinAtualAbc = QStringLiteral("30/06/2026");
const QString kIniAntAbc = QStringLiteral("01/05/2026"), kFinAntAbc = QStringLiteral("31/05/2026");

// The sample's rows, written once into the kept sample (see bancobench::AbreAmostra).
void montaAbc(const QString& motor) {
  cnnBanco.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_relatorios, no_desabilitado) "
                   "values (1, '5102', '', 'VENDA', 1, 'N')");
  auto s = bancobench::SerieDe(motor, kProdutosAbc);
  cnnBanco.Execute(s.com + "insert into produtos (prod_codigo, prod_descr, prod_unidade) select 'B' || i, 'PRODUTO ' || i, "
                           "'UN'" + s.de);
  // Odd orders in June on products 1 to 2,800, even ones in May on products 201 to 3,000.
  s = bancobench::SerieDe(motor, kPedidosAbc);
  for (int par : {1, 0})
    cnnBanco.Execute(s.com + "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, "
                             "ped_total, col_codigo, ped_natoper, ped_nocomp, ped_tipo) select 1, 1, i, '', 'C' || (i % 500), ?, "
                             "0, 1, '5102', '', 'S'" + s.de + " where i % 2 = ?",
                     {QDateTime(par ? QDate(2026, 6, 10) : QDate(2026, 5, 10), QTime(0, 0)), par});
  s = bancobench::SerieDe(motor, kPedidosAbc * 4);
  cnnBanco.Execute(s.com + "insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                           "item_qtde, item_peso, item_total) select 1, 1, (i - 1) / 4 + 1, '', (i - 1) % 4 + 1, "
                           "'B' || (((i - 1) / 8 * 4 + (i - 1) % 4) % 2800 + case when ((i - 1) / 4 + 1) % 2 = 1 then 1 else 201 end), "
                           "1 + i % 3, 0, (i * 37) % 9000 / 100.0 + 1" + s.de);
  // The work table as a running database leaves it: its statistics gathered over an ended
  // session's rows (those rows removed since), so this session's key is unknown to them.
  s = bancobench::SerieDe(motor, kProdutosAbc);
  cnnBanco.Execute(s.com + "insert into spool_curvabc_produto (estacao, prod_codigo, atual_class, ant_valor) select "
                           "'ENCERRADA#1.000001', 'B' || i, i, i % 97" + s.de);
  cnnBanco.Execute("analyze");
  cnnBanco.Execute("delete from spool_curvabc_produto");
}

void preparaAbcBench(const QString& motor) {
  strEstacao = QStringLiteral("BENCH");
  bancobench::AbreAmostra(motor, QStringLiteral("curvaabc"),
                          QStringLiteral("curva abc 1: %1 pedidos, %2 produtos").arg(kPedidosAbc).arg(kProdutosAbc),
                          [&motor] { montaAbc(motor); });
}

void BM_Curva(benchmark::State& state, const QString& motor) {
  preparaAbcBench(motor);
  int linhas = 0;
  for (auto _ : state) {
    if (!CurvaAbc::CurvaProdutos(kIniAntAbc, kFinAntAbc, kIniAtualAbc, kFinAtualAbc)) {
      state.SkipWithError("a query could not be opened");
      return;
    }
    strSql = "select * from" + FuncoesDiv::NomeTabela("spool_curvabc_produto") + "where estacao = ? order by atual_class";
    FuncoesDiv::abretabela(adoRSRelatorio, strSql, cnnBanco, 1, {Sessao::EstacaoRelatorio()});
    linhas = adoRSRelatorio.RecordCount();
  }
  state.counters["produtos"] = linhas;
  state.counters["linhas/s"] = benchmark::Counter(kPedidosAbc * 4.0, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Bare(benchmark::State& state, const QString& motor) {
  preparaAbcBench(motor);
  const QString sql = QStringLiteral(
      "select a.prod_codigo, sum(a.item_qtde), sum(a.item_peso), sum(a.item_total) from pedidos_itens a, pedidos b, "
      "nat_operacao d where b.emp_codigo = ? and b.est_codigo = ? and b.ped_emissao between ? and ? and "
      "b.emp_codigo = d.emp_codigo and b.ped_natoper = d.no_codigo and b.ped_nocomp = d.no_comp and b.ped_tipo = 'S' and "
      "d.no_relatorios = 1 and a.emp_codigo = b.emp_codigo and a.est_codigo = b.est_codigo and a.ped_numero = b.ped_numero "
      "and a.ped_compl = b.ped_compl group by a.prod_codigo");
  auto dia = [](const QString& t) { return QDateTime(QDate::fromString(t, QStringLiteral("dd/MM/yyyy")), QTime(0, 0)); };
  for (auto _ : state) {
    bancobench::LeTudo(sql, {1, 1, dia(kIniAtualAbc), dia(kFinAtualAbc)});
    bancobench::LeTudo(sql, {1, 1, dia(kIniAntAbc), dia(kFinAntAbc)});
  }
  state.counters["linhas/s"] = benchmark::Counter(kPedidosAbc * 4.0, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

int main(int argc, char** argv) {
  bancobench::RatioReporter relator("Curva", QStringLiteral("product curve / bare aggregation"), "3x");
  return bancobench::Executa(
      argc, argv, true,
      [](const QString& m) {
        const std::string s = m.toStdString();
        benchmark::RegisterBenchmark(("Curva/" + s).c_str(), BM_Curva, m)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
        benchmark::RegisterBenchmark(("Bare/" + s).c_str(), BM_Bare, m)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
        benchmark::RegisterBenchmark(("Piso/" + s).c_str(), bancobench::ComPiso(BM_Bare), m)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
      },
      relator);
}
