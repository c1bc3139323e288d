#pragma once
// What the database benchmarks share: the PostgreSQL test database of VESK_TEST_PG, in a
// schema of each benchmark's own, made once per process and dropped at its end.

#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace bancobench {

inline QStringList& esquemas() {
  static QStringList l;
  return l;
}

// Opens cn on the schema bench_<nome>_<pid>, made (empty) the first time.
inline void AbrePostgres(db::Connection& cn, const QString& nome) {
  const QString texto = qEnvironmentVariable("VESK_TEST_PG");
  const QString esquema = QStringLiteral("bench_%1_%2").arg(nome).arg(QCoreApplication::applicationPid());
  if (!esquemas().contains(esquema)) {
    db::Connection admin;
    admin.Open(texto);
    admin.Execute("drop schema if exists " + esquema + " cascade");
    admin.Execute("create schema " + esquema);
    esquemas() << esquema;
  }
  cn.Open(texto + ";Schema=" + esquema);
}

// Drops the schemas AbrePostgres made (their connections closed first).
inline void RemoveEsquemas() {
  if (esquemas().isEmpty()) return;
  db::Connection admin;
  admin.Open(qEnvironmentVariable("VESK_TEST_PG"));
  for (const QString& e : esquemas()) admin.Execute("drop schema if exists " + e + " cascade");
  esquemas().clear();
}

}  // namespace bancobench
