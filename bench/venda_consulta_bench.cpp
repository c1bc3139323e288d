// The counter sale's consultation: Display of a stored sale with 150 item lines, 12
// instalments, 10 species rows, 20 returned lines and 5 fees, against the same queries read
// into arrays bare through QSqlQuery (goal: within 3x); Procurar with no criterion over
// 50,000 orders against its bare select (goal: within 2x). SQLite, and PostgreSQL when
// VESK_TEST_PG is set. Beside each ratio the one against the same queries read through the
// engine's own C API (the floor). The orders are a kept sample (bancobench::AbreAmostra).

#include "bench/ConsultaBench.h"

namespace {

using namespace consultabench;

void BM_Display(benchmark::State& state, const QString& motor) {
  preparaBancoConsulta(motor);
  auto w = abreConsulta();
  for (auto _ : state) {
    w->Display();
    if (w->xaVendaItens.UpperBound(1) != 150) state.SkipWithError("the lines were not shown");
  }
}

// Display's own queries, each read whole.
void BM_BareDisplay(benchmark::State& state, const QString& motor) {
  preparaBancoConsulta(motor);
  const QVariantList k{1, 1, 1, QStringLiteral("A")};
  const QString chave = QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");
  for (auto _ : state) {
    int n = bancobench::LeTudo("select p.*, c.cf_nome from pedidos p left join clifor c on p.cf_docto = c.cf_docto"
                               " where p.emp_codigo = ? and p.est_codigo = ? and p.ped_numero = ? and p.ped_compl = ?", k);
    n += bancobench::LeTudo("select os_numero, os_compl from ordservico" + chave, k);
    n += bancobench::LeTudo("select i.*, p.prod_tipo as tipo_produto from pedidos_itens i inner join produtos p on "
                            "p.prod_codigo = i.prod_codigo where i.emp_codigo = ? and i.est_codigo = ? and i.ped_numero = ? "
                            "and i.ped_compl = ? order by i.item_numero", k);
    n += bancobench::LeTudo("select * from pedidos_parcelas" + chave + " order by parc_numero", k);
    n += bancobench::LeTudo("select * from cheques where emp_codigo = ? and movto_seq = ? and login_id = ?", {1, 9, "ana"});
    n += bancobench::LeTudo("select b.*, a.odc_num from mov_caixa a inner join mov_caixa_esp b on a.emp_codigo = b.emp_codigo "
                            "and a.cx_data = b.cx_data and a.login_id = b.login_id where a.emp_codigo = ? and a.movto_seq = ? "
                            "and a.login_id = ?", {1, 9, "ana"});
    n += bancobench::LeTudo("select * from pedidos_manut" + chave, k);
    n += bancobench::LeTudo("select i.*, p.prod_descr, p.prod_unidade from pedidos_manut_itens i inner join produtos p on "
                            "p.prod_codigo = i.prod_codigo where i.emp_codigo = ? and i.est_codigo = ? and i.ped_numero = ? "
                            "and i.ped_compl = ? order by i.item_numero", k);
    n += bancobench::LeTudo("select * from pedidos_imp" + chave, k);
    if (n != 1 + 150 + 12 + 10 + 1 + 20 + 5) state.SkipWithError("a statement did not read its rows");
  }
}

void BM_Procurar(benchmark::State& state, const QString& motor) {
  preparaBancoConsulta(motor);
  auto w = abreConsulta();
  for (auto _ : state) {
    state.PauseTiming();
    w->Limpar();
    w->tdbComplemto->clear();
    state.ResumeTiming();
    w->Procurar();
    if (w->adoRSVenda.RecordCount() != kPedidosConsulta) state.SkipWithError("not every order was found");
  }
}

void BM_BareProcurar(benchmark::State& state, const QString& motor) {
  preparaBancoConsulta(motor);
  for (auto _ : state) {
    const int n = bancobench::LeTudo("select p.*, iif(c.cf_docto <> '999.999.999-99', c.cf_nome, p.ped_cliente) as cf_nome "
                                     "from (pedidos p left join clifor c on p.cf_docto = c.cf_docto) "
                                     "where p.emp_codigo = ? and p.est_codigo = ?", {1, 1});
    if (n != kPedidosConsulta) state.SkipWithError("not every order was read");
  }
}

}  // namespace

int main(int argc, char** argv) {
  bancobench::RatioReporter relator("", QStringLiteral("%1 / QSqlQuery"), "Display 3x, Procurar 2x");
  return bancobench::Executa(argc, argv, true, [](const QString& m) {
    const std::string d = m.toStdString() + "/venda150linhas";
    const std::string p = m.toStdString() + "/50000pedidos";
    // Counted by the clock on the wall: on PostgreSQL most of a read is the server's.
    for (auto* b : {benchmark::RegisterBenchmark(("Display/" + d).c_str(), BM_Display, m),
                    benchmark::RegisterBenchmark(("Bare/" + d).c_str(), BM_BareDisplay, m),
                    benchmark::RegisterBenchmark(("Piso/" + d).c_str(), bancobench::ComPiso(BM_BareDisplay), m),
                    benchmark::RegisterBenchmark(("Procurar/" + p).c_str(), BM_Procurar, m),
                    benchmark::RegisterBenchmark(("Bare/" + p).c_str(), BM_BareProcurar, m),
                    benchmark::RegisterBenchmark(("Piso/" + p).c_str(), bancobench::ComPiso(BM_BareProcurar), m)})
      b->Unit(benchmark::kMillisecond)->UseRealTime();
  }, relator);
}
