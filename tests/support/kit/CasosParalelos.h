#pragma once
// Cases that wait on the machine's own clock, run side by side: each case of a table is a test
// of its own (VESK_DB_CASES), run in a process of its own (this test executable filtered to
// it), and one test starts them all at once, a few at a time, so that their waits overlap and
// cost wall time once. A case runs only inside such a process (it is skipped in the plain
// run, where the test that starts them stands for it); its output is shown when it fails.
// Header-only.

#include "tests/support/kit/SimuladorAutorizador.h"
#include "tests/support/main/Backends.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace testkit {

inline const char* kVariavelCaso = "VESK_CASO_PARALELO";

// True inside the process that runs one case; the case's test returns at once otherwise.
inline bool EmCasoParalelo() { return qEnvironmentVariableIsSet(kVariavelCaso); }

#define VESK_SO_EM_CASO_PARALELO()                                                        \
  do {                                                                                    \
    if (!::testkit::EmCasoParalelo()) GTEST_SKIP() << "corre pelo teste que o inicia";  \
  } while (0)

// The fixture of a table's cases: `Base` (made with `args`) set up only inside a case's own
// process.
template <class Base, auto... args>
class CasoParalelo : public Base {
 protected:
  CasoParalelo() : Base(args...) {}
  void SetUp() override {
    VESK_SO_EM_CASO_PARALELO();
    Base::SetUp();
  }
};

// How a client on the machine's own clock writes a reply (the simulator's ways, see
// SimuladorAutorizador::escreve), and after how many seconds it starts.
struct EscritaCliente {
  const char* escrita = "crlf";
  double pausa = 0.3;
  int apos = 1;
  int tamanho = 7;
  double atraso = 0;
  // The reply to the requests of `chave`, written so.
  void responde(SimuladorAutorizador& sim, const QString& chave, const QStringList& linhas) const {
    sim.responde(chave, linhas, atraso > 0 ? QStringLiteral("atraso") : QStringLiteral("imediato"), atraso);
    sim.escreve(chave, QString::fromLatin1(escrita), pausa, apos, tamanho);
  }
  std::string nome() const { return std::string(escrita) + " " + std::to_string(apos) + "/" + std::to_string(tamanho); }
};

// Runs `prefixo` + "/" + each engine-and-case name of a table of `n` cases (e.g. prefixo
// "Casos/TrnVendaNoRelogio.ComoOClienteEscreve"), at most `juntos` processes at a time besides
// the long ones, and fails for each case whose process did not pass. A case's process spends
// most of its life asleep, on the real clock as on the stepping one (which sleeps a real slice
// at every step): its own work is its start and its database, under a second of processor
// time, so many run at a time. The cases of `longos` (those that wait out a whole wait) all
// start at once, on every engine, and take no place of the others: the table costs one such
// wait with the others run beside it, not one after another.
//
// The test that calls this is named <Suite>Juntos.CadaCasoNoSeuProcesso: the build runs each
// such test as a ctest test of its own, beside the executable's shards (cmake/Vesk.cmake).
constexpr int kJuntosNoRelogio = 8;
// With `saltosValem`, a case that skips itself (naming why) passes too.
// `aoTerminar`, when given, is handed each case's name, output and whether it passed;
// `dispensa`, each case's name before it starts: true leaves it out (what the cases ended so
// far tell makes it needless).
using AoTerminarCaso = std::function<void(const QString& nome, const QString& saida, bool passou)>;
inline void CorreCasosParalelos(const QString& prefixo, int n, int juntos = kJuntosNoRelogio,
                                const std::vector<int>& longos = {}, bool saltosValem = false,
                                const AoTerminarCaso& aoTerminar = {},
                                const std::function<bool(const QString& nome)>& dispensa = {}) {
  struct Corrida {
    QString nome;
    std::unique_ptr<QProcess> p;
    bool longo = false;
  };
  QStringList fila, primeiros;
  for (const std::string& param : backendCases(n)) {
    std::string nome = param;
    std::replace(nome.begin(), nome.end(), '#', '_');
    const bool longo = std::find(longos.begin(), longos.end(), caseOf(param)) != longos.end();
    (longo ? primeiros : fila) << prefixo + QStringLiteral("/") + QString::fromStdString(nome);
  }
  fila = primeiros + fila;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kVariavelCaso), QStringLiteral("1"));
  env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
  env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
  const int nLongos = int(primeiros.size());
  std::list<Corrida> correndo;
  int curtosCorrendo = 0;
  const auto termina = [saltosValem, &aoTerminar](Corrida& c) {
    c.p->waitForFinished(-1);
    const bool passou = c.p->exitStatus() == QProcess::NormalExit && c.p->exitCode() == 0;
    const QString saida = QString::fromUtf8(c.p->readAll());
    const bool valeu = saida.contains(QStringLiteral("[  PASSED  ] 1 test")) ||
                       (saltosValem && saida.contains(QStringLiteral("[  SKIPPED ] 1 test")));
    if (!passou || !valeu)
      ADD_FAILURE() << c.nome.toStdString() << ":\n" << saida.toStdString();
    if (aoTerminar) aoTerminar(c.nome, saida, passou && valeu);
  };
  int iniciados = 0;
  while (!fila.isEmpty() || !correndo.empty()) {
    while (!fila.isEmpty() && (iniciados < nLongos || curtosCorrendo < juntos)) {
      if (dispensa && iniciados >= nLongos && dispensa(fila.first())) {
        fila.removeFirst();
        continue;
      }
      const bool longo = iniciados++ < nLongos;
      curtosCorrendo += longo ? 0 : 1;
      Corrida c{fila.takeFirst(), std::make_unique<QProcess>(), longo};
      c.p->setProcessEnvironment(env);
      c.p->setProcessChannelMode(QProcess::MergedChannels);
      c.p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + c.nome});
      correndo.push_back(std::move(c));
    }
    // The first to end frees its place; its output is read as it comes so that no pipe fills.
    for (auto it = correndo.begin(); it != correndo.end();) {
      it->p->waitForFinished(20);
      if (it->p->state() == QProcess::NotRunning) {
        termina(*it);
        curtosCorrendo -= it->longo ? 0 : 1;
        it = correndo.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace testkit
