// The wait for an authoriser's reply file: from the moment the reply appears (renamed into
// place by another thread) to AguardaArquivo returning, against a bare loop that tests the
// file's existence without pause. Prints the ratio and the wait's latency at the end (goal:
// under 50 ms).

#include "authorisers/troca/Troca.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using RelogioBench = std::chrono::steady_clock;

QTemporaryDir& pastaBench() {
  static QTemporaryDir d;
  return d;
}

double g_mediaEspera = 0, g_mediaLaco = 0;

// Writes the reply after a short pause and reports when it appeared.
template <typename Espera>
void medeTrocaBench(benchmark::State& state, Espera espera, double* media) {
  const QString caminho = QDir(pastaBench().path()).filePath("R1.RET");
  const QString tmp = caminho + ".tmp";
  double soma = 0;
  int n = 0;
  for (auto _ : state) {
    QFile::remove(caminho);
    std::atomic<RelogioBench::time_point::rep> apareceu{0};
    std::thread escritor([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      {
        QFile f(tmp);
        if (f.open(QIODevice::WriteOnly)) f.write("910201ATIVO\r\n");
      }
      std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(caminho).constData());
      apareceu = RelogioBench::now().time_since_epoch().count();
    });
    espera(caminho);
    const auto voltou = RelogioBench::now();
    escritor.join();
    const double s = std::chrono::duration<double>(voltou - RelogioBench::time_point(RelogioBench::duration(apareceu.load()))).count();
    state.SetIterationTime(s > 0 ? s : 0);
    soma += s > 0 ? s : 0;
    ++n;
  }
  *media = n ? soma / n : 0;
}

void BM_AguardaArquivo(benchmark::State& state) {
  medeTrocaBench(state, [](const QString& c) { troca::AguardaArquivo(c); }, &g_mediaEspera);
}

void BM_LacoExistencia(benchmark::State& state) {
  medeTrocaBench(state, [](const QString& c) {
    while (!QFileInfo::exists(c)) {
    }
  }, &g_mediaLaco);
}

BENCHMARK(BM_AguardaArquivo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_LacoExistencia)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double razao = g_mediaLaco > 0 ? g_mediaEspera / g_mediaLaco : 0;
  std::printf("AguardaArquivo / laço de existência: %.3f ms / %.3f ms = %.1fx (meta: espera abaixo de 50 ms: %s)\n",
              g_mediaEspera * 1000, g_mediaLaco * 1000, razao, g_mediaEspera < 0.050 ? "atingida" : "NÃO atingida");
  return 0;
}
