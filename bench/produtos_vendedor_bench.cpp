// The products-sold-by-seller report with the classification break (all four levels) over
// the sample's item lines (about 100,000), on SQLite and (when VESK_TEST_PG is set)
// PostgreSQL: from the click of "Continua >>>" to the pages in the viewer and on to the PDF,
// against its parts done bare: the window's union query read forward-only through QSqlQuery
// (every column), and the same design laid out from the rows already in memory and written to
// PDF. Prints, per engine, the window's time over the sum of the two (goal: within 3x), beside
// it over the sum with the query read through the engine's own C API (the floor), and the
// lookups the design ran. The sample is kept between runs (bancobench::AbreAmostra).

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
#include "reports/products/CalculoProdutos.h"
#include "reports/products/JanelasProdutos.h"
#include "reports/products/acrProdutoVendedor.h"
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

constexpr int kVendasPv = 40000;  // about 2.5 lines each

QTemporaryDir& pastaPvBench() {
  static QTemporaryDir d;
  return d;
}

std::map<QString, std::unique_ptr<frmvenRelProdVendedor>>& janelasPvBench() {
  static std::map<QString, std::unique_ptr<frmvenRelProdVendedor>> j;
  return j;
}

std::map<std::string, double>& linhasPvBench() {
  static std::map<std::string, double> l;
  return l;
}

frmvenRelProdVendedor& preparaPvBench(const QString& motor) {
  amostra::Opcoes o;
  o.vendas = kVendasPv;
  bancobench::AbreAmostra(motor, QStringLiteral("vendas_%1").arg(kVendasPv), amostra::Versao(o), [&o] {
    amostra::Gera(cnnBanco, o);
    cnnBanco.Execute("analyze");
  });
  double& linhas = linhasPvBench()[motor.toStdString()];
  if (linhas == 0) {
    QSqlQuery q = cnnBanco.Run("select count(*) from pedidos_itens");
    q.next();
    linhas = q.value(0).toDouble();
  }
  auto& janela = janelasPvBench()[motor];
  if (!janela) {
    bancobench::MenuPrincipal();
    janela = std::make_unique<frmvenRelProdVendedor>();
    janela->tdbPeriodoIni->setTexto(QStringLiteral("01/01/2026"));
    janela->tdbPeriodoFin->setTexto(QStringLiteral("30/06/2026"));
    janela->optQuebra1->setChecked(true);
    for (QCheckBox* c : {janela->chkDep, janela->chkCla, janela->ChkSub, janela->chkCol}) c->setChecked(true);
  }
  return *janela;
}

void BM_JanelaPv(benchmark::State& state, const QString& motor) {
  frmvenRelProdVendedor& w = preparaPvBench(motor);
  const QString pdf = pastaPvBench().filePath("janela.pdf");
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
  int consultas = 0;
  for (auto _ : state) {
    ProdutosVendidos::ZeraConsultas();
    relogio.start();
    w.cmdImprime->click();
    consultas = ProdutosVendidos::Consultas();
  }
  relatorio::setExecutorModal({});
  bancobench::MotorDasLinhas() = motor;
  state.counters["paginas"] = paginas;
  state.counters["ate_viewer_ms"] = ateViewer / double(state.iterations());
  state.counters["linhas"] = adoRSRelatorio.RecordCount();
  state.counters["consultas"] = consultas;
  state.counters["itens"] = linhasPvBench()[motor.toStdString()];
}

void BM_ConsultaPv(benchmark::State& state, const QString& motor) {
  frmvenRelProdVendedor& w = preparaPvBench(motor);
  bancobench::LinhasDaJanela(motor, *w.cmdImprime);  // the window's own query text and values
  const QString sql = w.UltimaConsulta();
  const QVariantList valores = w.UltimosValores();
  long linhas = 0;
  for (auto _ : state) linhas = bancobench::LeTudo(sql, valores);
  state.counters["linhas"] = double(linhas);
}

void BM_DesenhoPv(benchmark::State& state, const QString& motor) {
  frmvenRelProdVendedor& w = preparaPvBench(motor);
  bancobench::LinhasDaJanela(motor, *w.cmdImprime);  // its rows in adoRSRelatorio
  acrProdutoVendedor& d = acrProdutoVendedor::instancia();
  const ProdutosVendidos::JanelaProdVendedor* janela = &w;
  d.setJanela(janela);
  const QString pdf = pastaPvBench().filePath("desenho.pdf");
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
    benchmark::RegisterBenchmark(("Janela/" + s).c_str(), BM_JanelaPv, m)->Unit(benchmark::kMillisecond)->Iterations(2);
    benchmark::RegisterBenchmark(("Consulta/" + s).c_str(), BM_ConsultaPv, m)->Unit(benchmark::kMillisecond)->Iterations(2);
    benchmark::RegisterBenchmark(("Piso/" + s).c_str(), bancobench::ComPiso(BM_ConsultaPv), m)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark(("Desenho/" + s).c_str(), BM_DesenhoPv, m)->Unit(benchmark::kMillisecond)->Iterations(2);
  }
  bancobench::PartesReporter reporter("consultas", "lookup queries");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  janelasPvBench().clear();
  bancobench::Termina();
  return 0;
}
