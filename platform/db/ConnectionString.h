#pragma once
// An ADO-style connection text ("Provider=...;Data Source=...;User ID=...;") taken apart.
// The provider chooses the Qt driver.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace db {

struct ConnectionString {
  QString provider;  // as written
  QString driver;    // Qt driver: QSQLITE, QPSQL, QOCI, QODBC, QMYSQL; empty when unknown
  QString host;
  int port = 0;
  QString database;  // database name, or the file for SQLite
  QString user;
  QString password;
  QString schema;    // PostgreSQL search path, when given
  // The PostgreSQL TLS keys given, by libpq's names (sslmode, sslrootcert, sslcert, sslkey),
  // in that order.
  QList<QPair<QString, QString>> tls;
  QMap<QString, QString> keys;  // every key, lower-cased name -> value

  static ConnectionString parse(const QString& text);
  // The same text with the password blanked, for logs and messages.
  static QString redacted(const QString& text);
};

}  // namespace db
