#pragma once
// What the races of several stations share: a child process of this test executable that
// runs one disabled worker test as a station, and the station's session on the race's database.

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/settings/IniFile.h"
#include "tests/support/kit/Session.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QTextStream>

#include <memory>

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

// PostgreSQL: another connection to this database waits for a lock (a row, a key) now. The
// statistics are looked at afresh: a transaction keeps its first look otherwise.
inline bool OutraEstacaoEspera(db::Connection& cn) {
  cn.Run(QStringLiteral("select pg_stat_clear_snapshot()"));
  QSqlQuery q = cn.Run(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() and "
                                      "wait_event_type = 'Lock' and pid <> pg_backend_pid()"));
  return q.next() && q.value(0).toInt() > 0;
}

}  // namespace postingtest
