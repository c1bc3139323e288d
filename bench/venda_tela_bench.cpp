// A product code entered on the item line of a counter sale that already holds 200 lines:
// leprodutos then Incluir (the lookups, the inclusion checks, the totals, the footer and the
// grid refresh), against the lookup's own statements (product, price, taxes by the
// customer's state, the customer's and the salesperson's commission) read bare through
// QSqlQuery; on SQLite and (when VESK_TEST_PG is set) on PostgreSQL. "JanelaPintada" also
// times the repaint that follows (offscreen). Prints each ratio at the end (goal: within 2x),
// beside it the ratio against the same statements read through the engine's own C API (the
// floor). The catalogue is a kept sample (bancobench::AbreAmostra).

#include "bench/BancoBench.h"
#include "bench/JanelaBench.h"
#include "customers/ZeltoBrumo.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/frmvenVendas.h"

#include <QLineEdit>
#include <QTabWidget>
#include <memory>

namespace {

constexpr int kProdutosVenda = 20000;  // the catalogue
constexpr int kLinhasVenda = 200;      // lines already in the sale
const char* const kClienteVenda = "111.444.777-35";

void parametroVenda(int t, const char* p, const char* v) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                   {t, QString::fromLatin1(p), QString::fromLatin1(v)});
}

// The sample's rows, written once into the kept sample (see bancobench::AbreAmostra).
void montaVenda(const QString& motor) {
  const auto [serie, de] = bancobench::SerieDe(motor, kProdutosVenda);
  cnnBanco.BeginTrans();
  cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (1, 'Drogaria Teste Ltda.', 'Teste')");
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_desabilitado) values (1, 1, 'Loja Centro', 'N')");
  cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values (1, 7, 'ANA', 'V', 'N')");
  cnnBanco.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) values (1, '5102', ' ', 'VENDA', 1, 'N')");
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 1, 'A VISTA', 'N')");
  cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, 1, 'BALCAO', 'N')");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_uf, cf_status) values (?, 'JOAO', 'PE', 4)", {kClienteVenda});
  cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, cf_comissao) values (?, 1, 1, 0)", {kClienteVenda});
  cnnBanco.Execute("insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) values (1, 7, 2, 1, 1, 3)");
  parametroVenda(6, "94", "N");
  parametroVenda(6, "123", "N");
  parametroVenda(6, "85", "T99");
  parametroVenda(6, "110", "N");
  parametroVenda(6, "84", "999.99");
  parametroVenda(6, "86", "N");
  parametroVenda(6, "01", "V");
  parametroVenda(6, "1111", "A");
  parametroVenda(3, "11", "R$");
  cnnBanco.Execute(serie + "insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_calcpeso, "
                           "prod_pesoliq, prod_pesobruto) select 'P' || i, 'PRODUTO ' || i, 'P', 'cx', 0, 0.2, 0.25" + de);
  cnnBanco.Execute(serie + "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, "
                           "prod_ecf, prod_estatual) select 1, 1, 'P' || i, 'A', 2, 'F1', 1000" + de);
  cnnBanco.Execute(serie + "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto)"
                           " select 1, 1, 'P' || i, 1, (i % 1000) + 0.25, 10" + de);
  cnnBanco.Execute(serie + "insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_uf, imp_icms, imp_redicms, "
                           "imp_sittrib, imp_icms_2, imp_redicms_2, imp_sittrib2, imp_aipi, imp_vipi, imp_clasfiscal) "
                           "select 1, 1, 'P' || i, 'PE', 17, 0, '000', 12, 10, '020', 5, 1, '3004'" + de);
  cnnBanco.CommitTrans();
  if (motor != "SQLite") cnnBanco.Execute("analyze");
}

// The catalogue, the customer and the lists the window's load needs, once per engine.
void preparaBancoVenda(const QString& motor) {
  bancobench::AbreAmostra(motor, QStringLiteral("venda"),
                          QStringLiteral("venda 1: %1 produtos").arg(kProdutosVenda),
                          [&motor] { montaVenda(motor); });
}

// A sale window on the items page with the customer and kLinhasVenda lines typed in, kept open
// from one run of a case to the next (bancobench::JanelaGuardada).
bancobench::JanelaGuardada<frmvenVendas> venda(const QString& motor) {
  return {motor.toStdString(), {[] {
            bancobench::MenuPrincipal();
            auto w = std::make_unique<frmvenVendas>();
            w->resize(1000, 700);
            w->show();
            w->ucsCliFor->setDocto(kClienteVenda);
            w->tabDados->setCurrentIndex(1);
            QApplication::processEvents();
            for (int i = 1; i <= kLinhasVenda; ++i) {
              w->tdbCodigo->setText(QStringLiteral("P%1").arg(i));
              w->leprodutos();
              w->tdbQtde->setDinheiro(vb::Currency(1));
              w->Incluir();
            }
            return w;
          }}};
}

// With `pinta` the repaint of the window (grid, footer, totals) that follows is timed too.
void BM_JanelaVenda(benchmark::State& state, const QString& motor, bool pinta) {
  preparaBancoVenda(motor);
  const auto w = venda(motor);
  const int antes = w->xaVendaItens.Count(1);
  int codigo = kLinhasVenda;
  for (auto _ : state) {
    codigo = codigo % kProdutosVenda + 1;
    bancobench::AlternaContagem();
    w->tdbCodigo->setText(QStringLiteral("P%1").arg(codigo));
    w->leprodutos();
    w->tdbQtde->setDinheiro(vb::Currency(1));
    w->Incluir();
    if (pinta) bancobench::Assenta();
    bancobench::AlternaContagem();
    state.PauseTiming();
    if (!pinta) bancobench::Assenta();
    if (w->xaVendaItens.Count(1) != antes + 1) {
      state.SkipWithError("the line was not added");
      break;  // the timer stays paused: resuming it after the error aborts the run
    }
    // The line taken out as the grid is told of it.
    const int r = w->xaVendaItens.UpperBound(1);
    w->xaVendaItens.Delete(1, r);
    w->grdItens->LinhasExcluidas(r, r);
    bancobench::Assenta();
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
