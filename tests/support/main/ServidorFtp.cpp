#include "tests/support/main/ServidorFtp.h"

#include "tests/support/main/Backends.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace testkit {

namespace {
QAtomicInt g_areaFtp;
}

ServidorFtp servidorFtp(const char* variavel) {
  ServidorFtp s;
  const QHash<QString, QString> v = LeServidor(variavel, s);
  s.usuario = v.value("user id");
  s.senha = v.value("password");
  s.certificado = v.value("certificate");
  s.impressao = v.value("fingerprint");
  return s;
}

AreaFtp::AreaFtp(const char* variavel) : s_(servidorFtp(variavel)) {
  nome_ = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(g_areaFtp.fetchAndAddRelaxed(1));
  if (s_.disponivel()) QDir(s_.pasta).mkpath(nome_ + "/atualiza");
}

AreaFtp::~AreaFtp() {
  if (s_.disponivel()) QDir(QDir(s_.pasta).filePath(nome_)).removeRecursively();
}

QString AreaFtp::endereco() const { return QStringLiteral("ftp://%1:%2/%3").arg(s_.host).arg(s_.porta).arg(nome_); }

void AreaFtp::publica(const QString& nome, const QByteArray& conteudo) const {
  QFile f(QDir(s_.pasta).filePath(nome_ + "/atualiza/" + nome));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
    ADD_FAILURE() << "Não foi possível publicar " << nome.toStdString();
}

void AreaFtp::retira(const QString& nome) const { QFile::remove(QDir(s_.pasta).filePath(nome_ + "/atualiza/" + nome)); }

}  // namespace testkit
