// A product code entered on the item line of a counter sale that already holds 200 lines:
// leprodutos then Incluir (the lookups, the inclusion checks, the totals, the footer and the
// grid refresh), against the lookup's own statements (product, price, taxes by the
// customer's state, the customer's and the salesperson's commission) read bare through
// QSqlQuery; on SQLite and (when VESK_TEST_PG is set) on PostgreSQL. "JanelaPintada" also
// times the repaint that follows (offscreen). Prints each ratio at the end (goal: within 2x).

#include "bench/BancoBench.h"
#include "common/Sessao.h"
#include "common/shell/Layout.h"
#include "common/shell/frmBotoes.h"
#include "common/shell/frmMenu.h"
#include "customers/ZeltoBrumo.h"
#include "db/lib/Schema.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/frmvenVendas.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kProdutosVenda = 20000;  // the catalogue
constexpr int kLinhasVenda = 200;      // lines already in the sale
const char* const kClienteVenda = "111.444.777-35";

int& mensagensVenda() {
  static int n = 0;
  return n;
}

void parametroVenda(int t, const char* p, const char* v) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                   {t, QString::fromLatin1(p), QString::fromLatin1(v)});
}

// The catalogue, the customer and the lists the window's load needs, once per engine.
void preparaBancoVenda(const QString& motor) {
  static std::map<QString, bool> pronto;
  static QTemporaryDir dir;
  strBanco = motor;
  if (cnnBanco.isOpen()) cnnBanco.Close();
  if (motor == "SQLite") {
    cnnBanco.Open("Provider=SQLite;Data Source=" + dir.filePath("venda.db"));
  } else {
    bancobench::AbrePostgres(cnnBanco, QStringLiteral("venda"));
  }
  intEmpresa = 1;
  intEstab = 1;
  if (pronto[motor]) return;
  Schema::Aplica(cnnBanco);
  const QString serie = motor == "SQLite"
                            ? QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ")
                                  .arg(kProdutosVenda)
                            : QString();
  const QString de = motor == "SQLite" ? QStringLiteral(" from n")
                                       : QStringLiteral(" from generate_series(1, %1) as n(i)").arg(kProdutosVenda);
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
  pronto[motor] = true;
}

// A main window whose tool bar has the shared bands the sale window takes part in.
void barraVenda(widgets::ToolBar& bar) {
  Layout::FerramentasComuns(bar);
  Layout::BandaMovBanco(bar);
  Layout::BandasJanelasEmpresasAjuda(bar);
}

frmMenu& menuVenda() {
  static std::unique_ptr<frmMenu> menu;
  if (!menu) {
    frmBotoes b(&barraVenda);
    b.Form_Load();
    menu = std::make_unique<frmMenu>([](const QString&) {});
    menu->Form_Load();
  }
  return *menu;
}

// A sale window on the items page with the customer and kLinhasVenda lines typed in.
std::unique_ptr<frmvenVendas> abreVenda() {
  menuVenda();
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
  QApplication::processEvents();
  return w;
}

// With `pinta` the repaint of the window (grid, footer, totals) that follows is timed too.
void BM_JanelaVenda(benchmark::State& state, const QString& motor, bool pinta) {
  preparaBancoVenda(motor);
  auto w = abreVenda();
  const int antes = w->xaVendaItens.Count(1);
  int codigo = kLinhasVenda;
  for (auto _ : state) {
    codigo = codigo % kProdutosVenda + 1;
    w->tdbCodigo->setText(QStringLiteral("P%1").arg(codigo));
    w->leprodutos();
    w->tdbQtde->setDinheiro(vb::Currency(1));
    w->Incluir();
    if (pinta) QApplication::processEvents();
    state.PauseTiming();
    if (!pinta) QApplication::processEvents();
    if (w->xaVendaItens.Count(1) != antes + 1) state.SkipWithError("the line was not added");
    w->xaVendaItens.Delete(1, w->xaVendaItens.UpperBound(1));
    w->grdItens->ReBind();
    QApplication::processEvents();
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
    for (int s = 0; s < 5; ++s) {
      QSqlQuery q(cnnBanco.database());
      q.setForwardOnly(true);
      q.prepare(sqls[s]);
      for (const QVariant& v : valores[s]) q.addBindValue(v);
      q.exec();
      const int n = q.record().count();
      while (q.next()) {
        for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(q.value(i));
        ++linhas;
      }
    }
    if (linhas != 5) state.SkipWithError("a statement found no row");
  }
}

class RatioReporterVenda : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) tempos_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [nome, t] : tempos_) {
      const auto barra = nome.find('/');
      if (nome.rfind("Janela", 0) != 0 || barra == std::string::npos) continue;
      auto it = tempos_.find("Bare" + nome.substr(barra));
      if (it != tempos_.end() && it->second > 0)
        std::printf("%s: %s / QSqlQuery %.2fx (goal 2x)\n", nome.substr(barra + 1).c_str(), nome.substr(0, barra).c_str(),
                    t / it->second);
    }
    if (mensagensVenda() > 0) std::printf("%d unexpected message(s) shown\n", mensagensVenda());
  }

 private:
  std::map<std::string, double> tempos_;
};

// The entry shows no message (stock is ample, no discount); one that appeared is counted.
class SemMensagensVenda : public ui::MessageService {
 public:
  int show(const QString& text, int, const QString&) override {
    ++mensagensVenda();
    std::fprintf(stderr, "message: %s\n", qPrintable(text));
    return ui::OK;
  }
  void beep() override {}
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::setMessageService(std::make_shared<SemMensagensVenda>());
  benchmark::Initialize(&argc, argv);
  QStringList motores = {"SQLite"};
  if (!qEnvironmentVariableIsEmpty("VESK_TEST_PG")) motores << "PostgreSQL";
  for (const QString& m : motores) {
    const std::string nome = m.toStdString() + "/200linhas";
    benchmark::RegisterBenchmark(("Janela/" + nome).c_str(), BM_JanelaVenda, m, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("JanelaPintada/" + nome).c_str(), BM_JanelaVenda, m, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Bare/" + nome).c_str(), BM_BareVenda, m)->Unit(benchmark::kMillisecond);
  }
  RatioReporterVenda reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  cnnBanco.Close();
  bancobench::RemoveEsquemas();
  return 0;
}
