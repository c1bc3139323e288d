#pragma once
// What the races of several stations share: a child process of this test executable that
// runs one disabled worker test as a station, and the station's session on the race's database.

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/settings/IniFile.h"
#include "tests/support/kit/Session.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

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
  const bool terminou = p.waitForFinished(ms);
  if (!terminou) {
    p.kill();
    p.waitForFinished();
  }
  return terminou && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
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

}  // namespace postingtest
