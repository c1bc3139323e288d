// The detailed sales-by-period report (frmvenRelPeriodo "Analítico", month groups) over the
// sample of 100,000 sales, on SQLite and (when VESK_TEST_PG is set) PostgreSQL: from the
// click of "Continua >>>" to the pages in the viewer and on to the PDF, against its parts done
// bare: the window's query read forward-only through QSqlQuery (every column), and the same
// design laid out from the rows already in memory and written to PDF. Prints, per engine,
// the window's time over the sum of the two (goal: within 3x), and beside it over the sum with
// the query read through the engine's own C API (the floor). The sample is kept between runs
// (bancobench::AbreAmostra).

#include "bench/BancoBench.h"
#include "bench/JanelaBench.h"
#include "bench/RelatorioBench.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "common/relatorio/frmViewer.h"
#include "db/lib/Schema.h"
#include "platform/db/Recordset.h"
#include "platform/report/Export.h"
#include "platform/ui/Messages.h"
#include "platform/widgets/CaixaData.h"
#include "reports/sales/JanelasVendas.h"
#include "reports/sales/acrVendaPeriodo.h"
#include "tests/support/amostra/AmostraVendas.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kVendas = 100000;

QTemporaryDir& pastaRelBench() {
  static QTemporaryDir d;
  return d;
}

std::map<QString, std::unique_ptr<frmvenRelPeriodo>>& janelasRelBench() {
  static std::map<QString, std::unique_ptr<frmvenRelPeriodo>> j;
  return j;
}

frmvenRelPeriodo& preparaRelBench(const QString& motor) {
  amostra::Opcoes o;
  o.vendas = kVendas;
  bancobench::AbreAmostra(motor, QStringLiteral("vendas_%1").arg(kVendas), amostra::Versao(o), [&o] {
    amostra::Gera(cnnBanco, o);
    cnnBanco.Execute("analyze");
  });
  auto& janela = janelasRelBench()[motor];
  if (!janela) {
    bancobench::MenuPrincipal();
    janela = std::make_unique<frmvenRelPeriodo>();
    janela->tdbPeriodoIni->setTexto(QStringLiteral("01/01/2026"));
    janela->tdbPeriodoFin->setTexto(QStringLiteral("30/06/2026"));
    janela->optAnalitico->setChecked(true);
    janela->chkMes->setChecked(true);
  }
  return *janela;
}

void BM_Janela(benchmark::State& state, const QString& motor) {
  frmvenRelPeriodo& w = preparaRelBench(motor);
  const QString pdf = pastaRelBench().filePath("janela.pdf");
  int paginas = 0;
  double ateViewer = 0;
  QElapsedTimer relogio;
  relatorio::setExecutorModal([&](QDialog& d) {
    if (auto* v = dynamic_cast<frmViewer*>(&d)) {
      ateViewer += relogio.nsecsElapsed() / 1e6;
      paginas = v->pages()->pageCount();
      report::exportPdf(*v->pages(), pdf);
    }
    return int(QDialog::Accepted);
  });
  for (auto _ : state) {
    relogio.start();
    w.cmdImprime->click();
  }
  relatorio::setExecutorModal({});
  bancobench::MotorDasLinhas() = motor;
  state.counters["paginas"] = paginas;
  state.counters["ate_viewer_ms"] = ateViewer / double(state.iterations());
  state.counters["linhas"] = adoRSRelatorio.RecordCount();
}

void BM_Consulta(benchmark::State& state, const QString& motor) {
  frmvenRelPeriodo& w = preparaRelBench(motor);
  bancobench::LinhasDaJanela(motor, *w.cmdImprime);  // the window's own query text and values
  const QString sql = w.UltimaConsulta();
  const QVariantList valores = w.UltimosValores();
  long linhas = 0;
  for (auto _ : state) linhas = bancobench::LeTudo(sql, valores);
  state.counters["linhas"] = double(linhas);
}

void BM_Desenho(benchmark::State& state, const QString& motor) {
  frmvenRelPeriodo& w = preparaRelBench(motor);
  bancobench::LinhasDaJanela(motor, *w.cmdImprime);  // its rows in adoRSRelatorio
  acrVendaAnalitico& d = acrVendaAnalitico::instancia();
  d.setJanela(&w);
  const QString pdf = pastaRelBench().filePath("desenho.pdf");
  for (auto _ : state) {
    adoRSRelatorio.MoveFirst();
    d.restart();
    d.run();
    report::exportPdf(d.document(), pdf);
  }
  state.counters["paginas"] = d.pageCount();
}


}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  ui::setMessageService(std::make_shared<bancobench::SemMensagens>());
  benchmark::Initialize(&argc, argv);
  QStringList motores = {"SQLite"};
  if (!qEnvironmentVariableIsEmpty("VESK_TEST_PG")) motores << "PostgreSQL";
  for (const QString& m : motores) {
    const std::string s = m.toStdString();
    // The window and the design take seconds each and vary by about 1 % between runs: one run
    // of each; the query, a fraction of that, twice.
    benchmark::RegisterBenchmark(("Janela/" + s).c_str(), BM_Janela, m)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark(("Consulta/" + s).c_str(), BM_Consulta, m)->Unit(benchmark::kMillisecond)->Iterations(2);
    benchmark::RegisterBenchmark(("Piso/" + s).c_str(), bancobench::ComPiso(BM_Consulta), m)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark(("Desenho/" + s).c_str(), BM_Desenho, m)->Unit(benchmark::kMillisecond)->Iterations(1);
  }
  bancobench::PartesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  janelasRelBench().clear();
  bancobench::Termina();
  return 0;
}
