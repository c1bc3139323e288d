// A product entered on the order-slip sale screen over a catalogue of 100,000 products with
// their details, prices and tax rows: Enter in tdbDescricao with a code (or a weighed-goods
// label) until the line is painted in grdItens, as the 1st line and as the 50th, also with
// the promotional message's timer at its fastest interval (1 ms). Set against the entry's own
// reads run bare through QSqlQuery (product, price, tax row, commission, parameter rows); on
// SQLite and (when VESK_TEST_PG is set) on PostgreSQL. Prints each ratio at the end
// (goal: within 3x and under 20 ms), beside it the ratio against the same reads through the
// engine's own C API (the floor). The catalogue is a kept sample (bancobench::AbreAmostra).

#include "bench/BancoBench.h"
#include "bench/ComandaBench.h"
#include "bench/JanelaBench.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/slip/frmvenVendasComanda.h"

#include <QLineEdit>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>
#include <memory>

namespace {

using comandabench::kEtiquetaComanda;
using comandabench::kProdutosComanda;
using comandabench::preparaBancoComanda;

// The screen with `linhas` lines already entered, kept open from one run of the case to the next
// (bancobench::JanelaGuardada), its message timer at `intervalo` ms while the case runs.
bancobench::JanelaGuardada<frmvenVendasComanda> comanda(const QString& motor, int linhas, int intervalo) {
  const auto timer = [intervalo](frmvenVendasComanda& w) {
    // The message's speed, which each tick sets the timer's interval from.
    lngVelMsgPromocional = intervalo;
    w.Timer1->setInterval(intervalo);
    w.Timer1->start();
  };
  return {QStringLiteral("%1/%2/%3").arg(motor).arg(linhas).arg(intervalo).toStdString(),
          {[&] {
             bancobench::MenuPrincipal();
             auto w = std::make_unique<frmvenVendasComanda>();
             w->resize(1000, 700);
             w->show();
             w->cmbVendedor->setCurrentIndex(0);
             timer(*w);
             for (int i = 1; i <= linhas; ++i) {
               w->tdbDescricao->setText(QStringLiteral("P%1").arg(kProdutosComanda - i));
               w->tdbDescricao_KeyEnter();
             }
             return w;
           },
           timer, [](frmvenVendasComanda& w) { w.Timer1->stop(); }}};
}

void BM_TelaComanda(benchmark::State& state, const QString& motor, int linha, bool etiqueta, int intervalo) {
  preparaBancoComanda(motor);
  const auto w = comanda(motor, linha - 1, intervalo);
  int codigo = 0;
  for (auto _ : state) {
    codigo = codigo % (kProdutosComanda / 2) + 1;
    bancobench::AlternaContagem();
    w->tdbDescricao->setFocus();
    w->tdbDescricao->setText(etiqueta ? QString::fromLatin1(kEtiquetaComanda) : QStringLiteral("P%1").arg(codigo));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->tdbDescricao, &enter);
    bancobench::Assenta();  // the grid painted
    bancobench::AlternaContagem();
    state.PauseTiming();
    if (w->venda.Linhas() != linha) {
      state.SkipWithError("the line was not added");
      break;  // the timer stays paused: resuming it after the error aborts the run
    }
    // The line taken out as the grid is told of it (the grid read again only when it is left
    // empty, as a new screen's).
    const int r = w->venda.XAItens.UpperBound(1);
    w->venda.XAItens.Delete(1, r);
    w->grdItens->LinhasExcluidas(r, r);
    if (w->venda.Linhas() == 0) w->grdItens->ReBind();
    bancobench::Assenta();
    state.ResumeTiming();
  }
  state.counters["linha"] = linha;
}

// The entry's reads: product with details, price, tax row of the customer's state,
// commission, and the parameter rows the entry consults.
void BM_BareComanda(benchmark::State& state, const QString& motor, int linha, bool etiqueta, int) {
  preparaBancoComanda(motor);
  const QString sqls[] = {
      "select a.prod_descr, a.prod_unidade, a.prod_pesoliq, a.prod_pesobruto, a.prod_controlado, a.prod_calcpeso, "
      "c.dep_codigo, c.prod_ecf, c.prod_estatual from produtos_detalhe c inner join produtos a on a.prod_codigo = "
      "c.prod_codigo where c.emp_codigo = ? and c.est_codigo = ? and a.prod_codigo = ? and c.prod_situacao = 'A' and "
      "a.prod_tipo = 'P'",
      "select * from precos where emp_codigo = ? and est_codigo = ? and prod_codigo = ? and tab_codigo = ?",
      "select * from impostos where emp_codigo = ? and est_codigo = ? and prod_codigo = ? and imp_uf = ?",
      "select com_porc from comissoes where emp_codigo = ? and col_codigo = ?",
      "select par_descricao from parametros where par_tabela = ? and par_posicao in ('94', '96', '115', '121', '84', "
      "'123', '85', '86', '111')",
  };
  int codigo = 0;
  for (auto _ : state) {
    codigo = codigo % (kProdutosComanda / 2) + 1;
    const QString prod = etiqueta ? QStringLiteral("0123") : QStringLiteral("P%1").arg(codigo);
    const QVariantList valores[] = {{1, 1, prod}, {1, 1, prod, 1}, {1, 1, prod, QStringLiteral("SP")}, {1, 7}, {6}};
    int linhas = 0;
    bancobench::AlternaContagem();
    for (int s = 0; s < 5; ++s) linhas += bancobench::LeTudo(sqls[s], valores[s]);
    bancobench::AlternaContagem();
    if (linhas < 4) state.SkipWithError("a statement found no row");
  }
  state.counters["linha"] = linha;
}

}  // namespace

int main(int argc, char** argv) {
  bancobench::RatioReporter relator("Tela", QStringLiteral("%1 / QSqlQuery"), "3x, under 20 ms");
  return bancobench::Executa(argc, argv, true, [](const QString& m) {
    struct Caso {
      const char* nome;
      int linha;
      bool etiqueta;
      int intervalo;
    };
    for (const Caso& c : {Caso{"codigo/linha1", 1, false, 50}, Caso{"codigo/linha50", 50, false, 50},
                          Caso{"etiqueta/linha1", 1, true, 50}, Caso{"etiqueta/linha50", 50, true, 50},
                          Caso{"codigo/linha50/timer1ms", 50, false, 1}}) {
      const std::string nome = m.toStdString() + "/" + c.nome;
      // Five repetitions each, interleaved, compared by their medians; their iterations
      // counted by the clock on the wall (on PostgreSQL most of a read is the server's) until each
      // has run a tenth of a second, hundreds of them in a bare case and about a hundred in a
      // window's.
      for (auto* b : {benchmark::RegisterBenchmark(("Tela/" + nome).c_str(), BM_TelaComanda, m, c.linha, c.etiqueta, c.intervalo),
                      benchmark::RegisterBenchmark(("Bare/" + nome).c_str(), BM_BareComanda, m, c.linha, c.etiqueta, c.intervalo),
                      benchmark::RegisterBenchmark(("Piso/" + nome).c_str(), bancobench::ComPiso(BM_BareComanda), m, c.linha,
                                                   c.etiqueta, c.intervalo)})
        b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.1)->Repetitions(5)->ReportAggregatesOnly(true);
    }
  }, relator, true);
}
