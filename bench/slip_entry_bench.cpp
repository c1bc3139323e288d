// A product entered on the order-slip sale screen over a catalogue of 100,000 products with
// their details, prices and tax rows: Enter in tdbDescricao with a code (or a weighed-goods
// label) until the line is painted in grdItens, as the 1st line and as the 50th, also with
// the promotional message's timer at its fastest interval (1 ms). Set against the entry's own
// reads run bare through QSqlQuery (product, price, tax row, commission, parameter rows); on
// SQLite and (when VESK_TEST_PG is set) on PostgreSQL. Prints each ratio at the end
// (goal: within 3x and under 20 ms), beside it the ratio against the same reads through the
// engine's own C API (the floor). The catalogue is a kept sample (bancobench::AbreAmostra).

#include "bench/BancoBench.h"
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

constexpr int kProdutosComanda = 100000;
const char* const kEtiquetaComanda = "2012340015007";  // product 0123, 15,00

void parametroComanda(int t, const char* p, const char* v) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                   {t, QString::fromLatin1(p), QString::fromUtf8(v)});
}

// The sample's rows, written once into the kept sample (see bancobench::AbreAmostra).
void montaComanda(const QString& motor) {
  const auto [serie, de] = bancobench::SerieDe(motor, kProdutosComanda);
  cnnBanco.BeginTrans();
  cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia, emp_uf) values (1, 'Drogaria Teste Ltda.', 'Teste', 'SP')");
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_desabilitado) values (1, 1, 'Loja Centro', 'N')");
  cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values (1, 7, 'ANA', 'V', 'N')");
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 1, 'A VISTA', 'N')");
  cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, 1, 'BALCAO', 'N')");
  cnnBanco.Execute("insert into especies (esp_codigo, esp_descricao, esp_desabilitado) values (1, 'DINHEIRO', 'N')");
  cnnBanco.Execute("insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) values (1, 7, 2, 1, 1, 3)");
  for (auto [p, v] : std::initializer_list<std::pair<const char*, const char*>>{
           {"102", "C"}, {"05", "S"}, {"14", "Prazo;1"}, {"15", "Recebido (caixa);2"}, {"16", "Cartão;3"},
           {"17", "Contra-Entrega;4"}, {"03", "P"}, {"73", "5102;1"}, {"76", "1"}, {"70", "1"}, {"117", "N"},
           {"128", "N"}, {"74", "1"}, {"111", "N"}, {"112", "0"}, {"113", "N"}, {"114", "0"}, {"94", "S"},
           {"86", "N"}, {"115", "N"}, {"96", "S"}, {"121", "N"}, {"122", "0"}, {"84", "999.99"}, {"123", "N"},
           {"85", "T99"}, {"01", "V"}, {"07", "S"}})
    parametroComanda(6, p, v);
  cnnBanco.Execute(serie + "insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_calcpeso, "
                           "prod_pesoliq, prod_pesobruto, prod_controlado) select 'P' || i, 'PRODUTO ' || i, 'P', 'cx', 0, "
                           "0.2, 0.25, 'N'" + de);
  cnnBanco.Execute(serie + "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, "
                           "prod_ecf, prod_estatual) select 1, 1, 'P' || i, 'A', 2, 'F1', 1000" + de);
  cnnBanco.Execute(serie + "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto)"
                           " select 1, 1, 'P' || i, 1, (i % 1000) + 0.25, 0" + de);
  cnnBanco.Execute(serie + "insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_uf, imp_icms, imp_redicms, "
                           "imp_sittrib, imp_icms_2, imp_redicms_2, imp_sittrib2, imp_aipi, imp_vipi, imp_clasfiscal) "
                           "select 1, 1, 'P' || i, 'SP', 17, 0, '000', 12, 10, '020', 5, 1, '3004'" + de);
  // The weighed product of the label.
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_calcpeso, prod_pesoliq, "
                   "prod_pesobruto, prod_controlado) values ('0123', 'QUEIJO PRATO', 'P', 'kg', 1, 1, 1, 'N')");
  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, prod_ecf, "
                   "prod_estatual) values (1, 1, '0123', 'A', 2, 'F1', 1000)");
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto) "
                   "values (1, 1, '0123', 1, 5, 0)");
  cnnBanco.CommitTrans();
  if (motor != "SQLite") cnnBanco.Execute("analyze");
}

void preparaBancoComanda(const QString& motor) {
  bancobench::AbreAmostra(motor, QStringLiteral("comanda"),
                          QStringLiteral("comanda 1: %1 produtos").arg(kProdutosComanda),
                          [&motor] { montaComanda(motor); });
}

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
