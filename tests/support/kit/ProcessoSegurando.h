#pragma once
// Another program on the test's database, as a separate process: psql on PostgreSQL (named to
// the server as `aplicacao`), the sqlite3 shell on SQLite, fed `comandos` and kept running
// (what it holds stays held) until the caller ends it. It is handed back once it printed
// "pronto" (the commands end by printing it: "\echo pronto" or ".print pronto"); nullptr when
// it never did.

#include "platform/db/ConnectionString.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>

namespace testkit {

inline std::unique_ptr<QProcess> ProcessoSegurando(const QString& conexao, bool postgres, const QString& arquivoSqlite,
                                                   const QString& comandos, const QString& aplicacao = {}) {
  auto p = std::make_unique<QProcess>();
  if (postgres) {
    const auto cs = db::ConnectionString::parse(conexao);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!cs.schema.isEmpty()) env.insert("PGOPTIONS", "-csearch_path=" + cs.schema);
    if (!aplicacao.isEmpty()) env.insert("PGAPPNAME", aplicacao);
    p->setProcessEnvironment(env);
    p->start("psql", {"-q", "-X", "-h", cs.host, "-p", QString::number(cs.port), "-U", cs.user, "-d", cs.database});
  } else {
    p->start("sqlite3", {arquivoSqlite});
  }
  if (!p->waitForStarted(60000)) return nullptr;
  p->write(comandos.toUtf8());
  QByteArray saida;
  while (!saida.contains("pronto") && p->waitForReadyRead(60000)) saida += p->readAllStandardOutput();
  if (!saida.contains("pronto")) return nullptr;
  return p;
}

}  // namespace testkit
