#pragma once
// What the races of several stations share: a child process of this test executable that
// runs one disabled worker test as a station, and the station's session on the race's database.

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/App.h"
#include "tests/support/kit/Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace postingtest {

// This process's environment for a child station: the shard ctest gave this process is left
// out, so that the worker runs whatever shard it is.
inline QProcessEnvironment AmbienteEstacao() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("GTEST_TOTAL_SHARDS");
  env.remove("GTEST_SHARD_INDEX");
  return env;
}

// A station not started yet: the worker test `trabalhador` ("Suite.DISABLED_Name") of this
// executable with `env`, its output into the file `registro` (a full pipe would stop it).
inline std::unique_ptr<QProcess> NovaEstacao(const QProcessEnvironment& env, const QString& registro) {
  auto p = std::make_unique<QProcess>();
  p->setProcessEnvironment(env);
  p->setProcessChannelMode(QProcess::MergedChannels);
  p->setStandardOutputFile(registro);
  return p;
}
inline void IniciaEstacao(QProcess& p, const QString& trabalhador) {
  p.start(QCoreApplication::applicationFilePath(),
          {QStringLiteral("--gtest_filter=") + trabalhador, QStringLiteral("--gtest_also_run_disabled_tests")});
}

// Waits up to `ms` for a station to end (killing it past that): true when it ended by itself
// with exit code 0.
inline bool TerminaEstacao(QProcess& p, int ms) {
  // waitForFinished is false for a station that has ended already.
  const bool terminou = p.state() == QProcess::NotRunning || p.waitForFinished(ms);
  if (!terminou) {
    p.kill();
    p.waitForFinished();
  }
  return terminou && p.error() != QProcess::FailedToStart && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The session of a station on the race's database (company 1, establishment 1), as `usuario`
// at `estacao` (so it is named to the stations that wait for it), its settings in `ini`.
inline void AbreSessaoEstacao(const QString& conexao, const QString& estacao, const QString& usuario, const QString& ini) {
  Sessao::Reinicia();
  const QString banco = conexao.contains(QStringLiteral("SQLite"), Qt::CaseInsensitive) ? QStringLiteral("SQLite")
                                                                                       : QStringLiteral("PostgreSQL");
  settings::IniFile::write(ini, "Conexao", "Banco", banco);
  settings::IniFile::write(ini, "Conexao", banco, conexao);
  strArquivoIni = ini;
  strEstacao = estacao;
  strBanco = banco;
  strConexao = conexao;
  strUsuario = usuario;
  blnSupervisor = true;
  intEmpresa = 1;
  intEstab = 1;
  cnnBanco.setIdentificacao(estacao + QStringLiteral(" (") + usuario + QLatin1Char(')'));
  cnnBanco.Open(conexao);
  blnConectado = true;
}

// The same in an install root of its own, which lives as long as the result.
inline std::unique_ptr<testkit::InstallRoot> AbreEstacao(const QString& conexao, const QString& estacao,
                                                         const QString& usuario) {
  auto raiz = std::make_unique<testkit::InstallRoot>();
  AbreSessaoEstacao(conexao, estacao, usuario, raiz->iniFile());
  return raiz;
}

// A station's report to the race: each line written to its file at once, for the race to read
// while the station runs.
class RelatoEstacao {
 public:
  explicit RelatoEstacao(const QString& arquivo) : f_(arquivo) {
    aberto_ = f_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out_.setDevice(&f_);
  }
  bool aberto() const { return aberto_; }
  void operator()(const QString& linha) {
    out_ << linha << '\n';
    out_.flush();
  }

 private:
  QFile f_;
  QTextStream out_;
  bool aberto_ = false;
};

// A station's report file as written so far (empty when there is none yet).
inline QString LeRelato(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Waits up to `ms` until every station's report holds `marca` (or one of them has ended).
inline void EsperaRelatos(const std::vector<std::unique_ptr<QProcess>>& estacoes, const QStringList& relatos,
                          const QString& marca, int ms) {
  QElapsedTimer relogio;
  relogio.start();
  const auto pronto = [&] {
    for (qsizetype i = 0; i < relatos.size(); ++i)
      if (!LeRelato(relatos[i]).contains(marca) && estacoes[size_t(i)]->state() != QProcess::NotRunning) return false;
    return true;
  };
  while (!pronto() && relogio.elapsed() < ms) QThread::msleep(20);
}

// The race's signal to its stations: the file `sinal` comes to exist.
inline bool DaSinal(const QString& sinal) {
  QFile f(sinal);
  return f.open(QIODevice::WriteOnly);
}
// A station waits up to `ms` for the race's signal.
inline bool EsperaSinal(const QString& sinal, int ms) {
  QElapsedTimer relogio;
  relogio.start();
  while (!QFile::exists(sinal) && relogio.elapsed() < ms) QThread::msleep(20);
  return QFile::exists(sinal);
}

// A station process that sells and is killed (SIGKILL, the power gone) at the printer's prompt
// of its coupon: it runs this executable's test `trabalhador` with the keys `<prefixo>_CONEXAO`,
// `_PASTA` (the program folder), `_ECF` (the printer's folder), `_PEDIDO`, `_CARTAO` ("S": paid
// on the card, with a linked receipt), `_FALHA` (the printer's fault script), `_SINAL` and the
// `outras`; killed once it writes its signal, or when it ends first. True when it signalled; its
// report in `relato` otherwise.
inline bool EstacaoMortaNoAviso(const QString& prefixo, const QString& trabalhador, const QString& conexao,
                                const QString& pastaEcf, qint64 pedido, bool cartao, const QString& falha,
                                const QString& sinal, QString& relato,
                                const QList<std::pair<QString, QString>>& outras = {}) {
  QProcessEnvironment env = AmbienteEstacao();
  env.insert(prefixo + "_CONEXAO", conexao);
  env.insert(prefixo + "_PASTA", ui::App::Path());
  env.insert(prefixo + "_ECF", pastaEcf);
  env.insert(prefixo + "_PEDIDO", QString::number(pedido));
  env.insert(prefixo + "_CARTAO", cartao ? "S" : "N");
  env.insert(prefixo + "_FALHA", falha);
  env.insert(prefixo + "_SINAL", sinal);
  for (const auto& [chave, valor] : outras) env.insert(prefixo + "_" + chave, valor);
  auto estacao = NovaEstacao(env, sinal + ".log");
  IniciaEstacao(*estacao, trabalhador);
  QElapsedTimer relogio;
  relogio.start();
  while (!QFile::exists(sinal) && !estacao->waitForFinished(20) && relogio.elapsed() < 120000) {
  }
  const bool chegou = QFile::exists(sinal);
  estacao->kill();
  estacao->waitForFinished();
  if (!chegou) relato = LeRelato(sinal + ".log");
  return chegou;
}

// Sessions of one station name at once: one process per period runs this executable's test
// `caso`, its environment keys `<prefixo>_CONEXAO`, `_INI`, `_FIN`, `_SAIDA` and `_SEGUE`; once
// all have written ("GRAVADA") they are let read. Gives what went wrong, per session: an end
// that was not well, or a report without its expected line.
inline QStringList SessoesDeUmNome(const QString& prefixo, const QString& caso, const QString& conexao,
                                   const std::vector<QStringList>& periodos, const QStringList& esperado,
                                   const std::function<QString(const QString&)>& arquivo) {
  const QString segue = arquivo(prefixo + QStringLiteral("-segue"));
  std::vector<std::unique_ptr<QProcess>> sessoes;
  QStringList saidas;
  for (size_t i = 0; i < periodos.size(); ++i) {
    saidas << arquivo(QStringLiteral("%1-%2.txt").arg(prefixo).arg(i));
    QProcessEnvironment env = AmbienteEstacao();
    env.insert(prefixo + QStringLiteral("_CONEXAO"), conexao);
    env.insert(prefixo + QStringLiteral("_INI"), periodos[i].value(0));
    env.insert(prefixo + QStringLiteral("_FIN"), periodos[i].value(1));
    env.insert(prefixo + QStringLiteral("_SAIDA"), saidas.last());
    env.insert(prefixo + QStringLiteral("_SEGUE"), segue);
    sessoes.push_back(NovaEstacao(env, saidas.last() + ".log"));
    IniciaEstacao(*sessoes.back(), caso);
  }
  EsperaRelatos(sessoes, saidas, QStringLiteral("GRAVADA"), 120000);
  QStringList falhas;
  if (!DaSinal(segue)) falhas << QStringLiteral("the signal could not be given: ") + segue;
  for (qsizetype i = 0; i < saidas.size(); ++i) {
    if (!TerminaEstacao(*sessoes[size_t(i)], 120000))
      falhas << QStringLiteral("session %1 did not end well: %2").arg(i).arg(LeRelato(saidas[i] + ".log"));
    if (!LeRelato(saidas[i]).contains(esperado.value(i)))
      falhas << QStringLiteral("session %1 read %2 / %3").arg(i).arg(LeRelato(saidas[i]), esperado.value(i));
  }
  return falhas;
}

// PostgreSQL: another connection to this database waits for a lock (a row, a key) now. The
// statistics are looked at afresh: a transaction keeps its first look otherwise.
inline bool OutraEstacaoEspera(db::Connection& cn) {
  cn.Run(QStringLiteral("select pg_stat_clear_snapshot()"));
  QSqlQuery q = cn.Run(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() and "
                                      "wait_event_type = 'Lock' and pid <> pg_backend_pid()"));
  return q.next() && q.value(0).toInt() > 0;
}

}  // namespace postingtest
