// The opening search of the product search window over 100,000 active products and four
// price tables, up to the grid's model filled, against the same statement read bare through
// QSqlQuery; with a contained text and with an empty text, on SQLite and (when VESK_TEST_PG
// is set) on PostgreSQL. Prints each pair's ratio at the end (goal: within 2x), beside it the
// ratio against the same read through the engine's own C API (the floor). The catalogue is a
// kept sample (bancobench::AbreAmostra).

#include "bench/BancoBench.h"
#include "bench/JanelaBench.h"
#include "common/ParamChaves.h"
#include "common/buscas/ConsultaProdutos.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "platform/widgets/ListGrid.h"

#include <QLineEdit>

namespace {

constexpr int kProdutos = 100000;
constexpr int kTabelas = 4;
const char* const kTextoContido = "PRODUTO 1";  // 11,111 of the products

// The sample's rows, written once into the kept sample (see bancobench::AbreAmostra).
void montaBusca(const QString& motor) {
  const auto [serie, de] = bancobench::SerieDe(motor, kProdutos);
  cnnBanco.BeginTrans();
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '138', 'GERAL', 'N')");
  for (int t = 1; t <= kTabelas; ++t)
    cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, ?, ?, 'N')",
                     {t, QStringLiteral("TABELA %1").arg(t)});
  cnnBanco.Execute(serie + "insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) select 'P' || i, 'PRODUTO ' || i, 'P', 'UN'" + de);
  cnnBanco.Execute(serie + "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_estatual, prod_situacao, dep_codigo)"
                   " select 1, 1, 'P' || i, i % 50, 'A', i % 7" + de);
  for (int t = 1; t <= kTabelas; ++t)
    cnnBanco.Execute(serie + QStringLiteral("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor)"
                                            " select 1, 1, 'P' || i, %1, (i %% 1000) + %1 * 0.25").arg(t).replace("%%", "%") + de);
  cnnBanco.CommitTrans();
  if (motor != "SQLite") cnnBanco.Execute("analyze");
}

// Fills the catalogue once per engine on the session's connection.
void preparaBanco(const QString& motor) {
  bancobench::AbreAmostra(motor, QStringLiteral("busca"),
                          QStringLiteral("busca 1: %1 produtos, %2 tabelas").arg(kProdutos).arg(kTabelas),
                          [&motor] { montaBusca(motor); });
}

void BM_Janela(benchmark::State& state, const QString& motor, const char* texto) {
  preparaBanco(motor);
  bancobench::ChamadorBusca(texto);
  int linhas = 0;
  for (auto _ : state) {
    frmvenBuscaProd busca;
    linhas = busca.grdProdutos->RowCount();
    benchmark::DoNotOptimize(linhas);
  }
  state.counters["linhas"] = linhas;
}

void BM_Bare(benchmark::State& state, const QString& motor, const char* texto) {
  preparaBanco(motor);
  Buscas::FiltroProdutos f;
  f.empresa = 1;
  f.estab = 1;
  f.descricao = QString::fromLatin1(texto);
  QList<Buscas::TabelaPreco> tabelas;
  for (int t = 1; t <= kTabelas; ++t) tabelas.append({t, QString()});
  const Buscas::Consulta c = Buscas::MontaConsulta(f, tabelas, Buscas::Colunas::Busca, false, true);
  int linhas = 0;
  for (auto _ : state) linhas = bancobench::LeTudo(c.sql, c.valores);
  state.counters["linhas"] = linhas;
}

}  // namespace

int main(int argc, char** argv) {
  bancobench::RatioReporter relator("Janela", QStringLiteral("janela / QSqlQuery"), "2x");
  return bancobench::Executa(argc, argv, true, [](const QString& m) {
    for (const auto& [rotulo, texto] : {std::pair{"contido", kTextoContido}, std::pair{"vazio", ""}}) {
      const std::string nome = m.toStdString() + "/" + rotulo;
      // Counted by the clock on the wall: on PostgreSQL most of a read is the server's, and
      // a count by this process's time alone ran each case some ten times as long.
      for (auto* b : {benchmark::RegisterBenchmark(("Janela/" + nome).c_str(), BM_Janela, m, texto),
                      benchmark::RegisterBenchmark(("Bare/" + nome).c_str(), BM_Bare, m, texto),
                      benchmark::RegisterBenchmark(("Piso/" + nome).c_str(), bancobench::ComPiso(BM_Bare), m, texto)})
        b->Unit(benchmark::kMillisecond)->UseRealTime();
    }
  }, relator);
}
