// The store's day at once (sales/posting/tests/DiaDaLoja.h), at the volume sample's size: the
// day's sales are those of one weekday of the sample (Amostra::VendasDiaUtilVolume, about 950;
// VESK_BENCH_VENDAS_DIA chooses another count), shared among the stations: on SQLite two
// counters on one file and, with VESK_TEST_PG, on PostgreSQL three counters and an order-slip
// station, each station a process of this program with its own emulated printer. Per engine:
// the day's time per sale with the coupons printed inside the recordings ("Dia"; the emulated
// printers answer at once) against the same recordings without their coupons ("Bare"), then
// the first counter's last sale cancelled and the Z reductions, fiscal files and ledger
// comparison of the printed day, timed apart (the files in memory, a shared machine):
//   PostgreSQL/iterations:1/manual_time: venda com cupom 1.98x (goal informative)
//   SQLite/iterations:1/manual_time: venda com cupom 3.04x (goal informative)
//   PostgreSQL: 952 vendas, 5 ms por venda, conferência dos livros 913 ms, 0 desacordos
//   SQLite: 952 vendas, 9 ms por venda, conferência dos livros 467 ms, 0 desacordos
//   goal: informative; the worst case SQLite/iterations:1/manual_time at 3.04x
// The coupon's cost is the printer's commands and the fiscal mirror beside a recording that
// takes a few milliseconds; on SQLite also the coupon sale's work kept to let the file's lock
// go while the printer asks a person.
// Not run by ./test.sh (a benchmark, not a test): build/bench/dia_loja_bench.

#include "bench/BancoBench.h"
#include "db/lib/Volume.h"
#include "sales/posting/tests/DiaDaLoja.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// The day's sales in all: the sample's weekday, or VESK_BENCH_VENDAS_DIA.
int vendasDoDia() {
  const int pedidas = qEnvironmentVariableIntValue("VESK_BENCH_VENDAS_DIA");
  return pedidas > 0 ? pedidas : Amostra::VendasDiaUtilVolume();
}

struct Medidas {
  std::map<QString, qint64> msPorVenda, msConferencia;
  std::map<QString, int> desacordos, vendas;
};
Medidas& medidasDia() {
  static Medidas m;
  return m;
}

void BM_Dia(benchmark::State& state, const QString& motor, bool comCupom) {
  const QString nome = QStringLiteral("dia_%1").arg(comCupom ? "cupom" : "bare");
  const QString pasta = bancobench::Pasta().filePath(motor + QLatin1Char('-') + nome);
  for (auto _ : state) {
    bancobench::AbreSessao(motor, nome);
    QDir().mkpath(pasta);
    const auto arquivo = [pasta](const QString& n) { return pasta + QLatin1Char('/') + n; };
    const bool pg = motor == QLatin1String("PostgreSQL");
    const auto estacoes = diadaloja::EstacoesDoDia(pg);
    diadaloja::PreparaLoja(estacoes, arquivo);
    const QString conexao =
        pg ? qEnvironmentVariable("VESK_TEST_PG") +
                 QStringLiteral(";Schema=bench_%1_%2").arg(nome).arg(QCoreApplication::applicationPid())
           : QStringLiteral("Provider=SQLite;Data Source=") + bancobench::Pasta().filePath(nome + ".db");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!comCupom) env.insert("VESK_ESTACAO_SEM_CUPOM", "1");
    env.insert("VESK_ECF_ATRASO_CUPOM_MS", "0");  // the printers answer at once: the software's own time
    // Each station's share of the day, rounded up.
    const int porEstacao = (vendasDoDia() + int(estacoes.size()) - 1) / int(estacoes.size());
    QElapsedTimer relogio;
    relogio.start();
    const QStringList falhas = diadaloja::CorreDia(estacoes, conexao, porEstacao, arquivo, env, [](QProcess& p) {
      p.start(QCoreApplication::applicationFilePath(), {});
    });
    const double segundos = relogio.nsecsElapsed() / 1e9;
    state.SetIterationTime(segundos);
    for (const QString& f : falhas) std::fprintf(stderr, "%s\n", qPrintable(f));
    if (!comCupom) continue;
    medidasDia().vendas[motor] = porEstacao * int(estacoes.size());
    medidasDia().msPorVenda[motor] = qint64(segundos * 1000 / (porEstacao * int(estacoes.size())));
    if (const QString f = diadaloja::CancelaUltimaVenda(estacoes.front(), arquivo); !f.isEmpty())
      std::fprintf(stderr, "%s\n", qPrintable(f));
    relogio.restart();
    const QStringList desacordos = diadaloja::ConfereDia(estacoes, arquivo, [](bool mecaf) {
      ui::setMessageService(bancobench::RespostasDoZ(mecaf));
    });
    ui::setMessageService(std::make_shared<bancobench::SemMensagens>());
    medidasDia().msConferencia[motor] = relogio.elapsed();
    medidasDia().desacordos[motor] = int(desacordos.size());
    for (const QString& d : desacordos) std::fprintf(stderr, "%s\n", qPrintable(d));
  }
}

class Relator : public bancobench::RatioReporter {
 public:
  Relator() : RatioReporter("Dia", QStringLiteral("venda com cupom"), "informative") {}

 protected:
  void AntesDoFecho() override {
    for (const auto& [motor, ms] : medidasDia().msPorVenda)
      std::printf("%s: %d vendas, %lld ms por venda, conferência dos livros %lld ms, %d desacordos\n", qPrintable(motor),
                  medidasDia().vendas[motor], static_cast<long long>(ms), static_cast<long long>(medidasDia().msConferencia[motor]),
                  medidasDia().desacordos[motor]);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty("VESK_ESTACAO_CONEXAO")) {
    // A station of the day.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::setMessageService(std::make_shared<bancobench::SemMensagens>());
    const QString complemento = qEnvironmentVariable("VESK_ESTACAO_COMPL");
    QTemporaryDir raiz;
    postingtest::AbreSessaoEstacao(qEnvironmentVariable("VESK_ESTACAO_CONEXAO"), complemento,
                                   QStringLiteral("caixa") + complemento, raiz.filePath(QStringLiteral("vesk.ini")));
    const QString erro = diadaloja::VendeDia([] {});
    if (!erro.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(erro));
    return erro.isEmpty() ? 0 : 1;
  }
  // The day's files (the SQLite database, the emulated printers' state kept after each command)
  // in memory where the machine has it, as the tests keep theirs: on a disk their syncs weigh
  // as the shared machine's disk load does, not as the software's work.
  if (qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
    qputenv("TMPDIR", "/dev/shm");
  Relator relator;
  return bancobench::Executa(
      argc, argv, true,
      [](const QString& motor) {
        for (bool comCupom : {false, true})
          benchmark::RegisterBenchmark((std::string(comCupom ? "Dia/" : "Bare/") + motor.toStdString()).c_str(),
                                       [motor, comCupom](benchmark::State& s) { BM_Dia(s, motor, comCupom); })
              ->Iterations(1)
              ->UseManualTime()
              ->Unit(benchmark::kMillisecond);
      },
      relator);
}
