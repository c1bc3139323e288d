#include "platform/db/ConnectionString.h"

#include <QStringList>

namespace db {

namespace {

QString driverFor(const QString& provider) {
  const QString p = provider.trimmed().toLower();
  if (p.isEmpty() || p == "sqlite" || p == "qsqlite" || p.startsWith("sqlite")) return "QSQLITE";
  if (p == "postgresql" || p == "postgres" || p == "pgsql" || p == "qpsql" || p.startsWith("postgresql"))
    return "QPSQL";
  if (p.startsWith("oraoledb") || p == "msdaora" || p == "oracle" || p == "qoci") return "QOCI";
  if (p.startsWith("sqloledb") || p.startsWith("sqlncli") || p.startsWith("msoledbsql") || p == "msdasql" ||
      p == "odbc" || p == "qodbc" || p.startsWith("microsoft.jet") || p.startsWith("microsoft.ace"))
    return "QODBC";
  if (p == "mysql" || p == "mariadb" || p == "qmysql") return "QMYSQL";
  return {};
}

// Splits on ';' outside double or single quotes.
QStringList splitPairs(const QString& text) {
  QStringList out;
  QString cur;
  QChar quote;
  for (QChar c : text) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      else cur += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.trimmed().isEmpty()) out << cur;
  return out;
}

}  // namespace

ConnectionString ConnectionString::parse(const QString& text) {
  ConnectionString cs;
  for (const QString& pair : splitPairs(text)) {
    const int eq = pair.indexOf('=');
    if (eq < 0) continue;
    cs.keys.insert(pair.left(eq).trimmed().toLower(), pair.mid(eq + 1).trimmed());
  }
  auto first = [&](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (cs.keys.contains(n)) return cs.keys.value(n);
    return QString();
  };
  cs.provider = first({"provider", "driver"});
  cs.driver = driverFor(cs.provider);
  cs.user = first({"user id", "uid", "user", "username"});
  cs.password = first({"password", "pwd"});
  cs.schema = first({"schema", "search path"});
  for (const char* k : {"sslmode", "sslrootcert", "sslcert", "sslkey"})
    if (cs.keys.contains(k)) cs.tls.append({QString::fromLatin1(k), cs.keys.value(k)});
  const QString port = first({"port"});
  cs.port = port.toInt();
  if (cs.driver == "QSQLITE") {
    cs.database = first({"data source", "database", "dbq", "file"});
  } else {
    cs.host = first({"host", "server", "hostname", "address"});
    cs.database = first({"database", "initial catalog", "dbname"});
    const QString ds = first({"data source"});
    if (cs.host.isEmpty()) cs.host = ds;
    else if (cs.database.isEmpty()) cs.database = ds;
    // "host:port" or "host,port"
    for (QChar sep : {QChar(':'), QChar(',')}) {
      const int i = cs.host.lastIndexOf(sep);
      if (cs.port == 0 && i > 0 && cs.host.mid(i + 1).toInt() > 0) {
        cs.port = cs.host.mid(i + 1).toInt();
        cs.host = cs.host.left(i);
      }
    }
  }
  return cs;
}

QString ConnectionString::redacted(const QString& text) {
  QStringList out;
  for (const QString& pair : splitPairs(text)) {
    const int eq = pair.indexOf('=');
    const QString key = pair.left(eq).trimmed().toLower();
    out << ((key == "password" || key == "pwd") ? pair.left(eq + 1) + "****" : pair);
  }
  return out.join(';');
}

}  // namespace db
