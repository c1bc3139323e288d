#pragma once
// A test server's environment variable ("Host=..;Port=..;Folder=..;..."): the address of the
// server and the rest of its parts.

#include <QHash>
#include <QString>

namespace testkit {

// Where a test server listens and the folder it serves from this machine.
struct EnderecoServidor {
  QString host;
  int porta = 0;
  QString pasta;
  bool disponivel() const { return porta > 0 && !pasta.isEmpty(); }
};

// The parts of the variable by their names in lower case; empty when test.sh started no such
// server.
inline QHash<QString, QString> VariavelServidor(const char* variavel) {
  QHash<QString, QString> partes;
  const QString texto = QString::fromLocal8Bit(qgetenv(variavel));
  for (const QString& parte : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const int igual = parte.indexOf(QLatin1Char('='));
    if (igual >= 0) partes.insert(parte.left(igual).trimmed().toLower(), parte.mid(igual + 1));
  }
  return partes;
}

// Host, port and folder of `s` from the variable; all its parts.
inline QHash<QString, QString> LeServidor(const char* variavel, EnderecoServidor& s) {
  const QHash<QString, QString> v = VariavelServidor(variavel);
  s.host = v.value("host");
  s.porta = v.value("port").toInt();
  s.pasta = v.value("folder");
  return v;
}

}  // namespace testkit
