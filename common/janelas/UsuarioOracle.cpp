#include "common/janelas/UsuarioOracle.h"

#include <QRegularExpression>

namespace UsuarioOracle {

bool Qualifica(const QString& login, const QString& senha) {
  static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
  return identificador.match(login).hasMatch() && !senha.isEmpty() && !senha.contains(QLatin1Char('"'));
}

QStringList Criacao(const QString& login, const QString& senha) {
  if (!Qualifica(login, senha)) return {};
  QStringList r;
  r << QStringLiteral("CREATE USER ") + login + QStringLiteral(" IDENTIFIED BY \"") + senha +
           QStringLiteral("\" DEFAULT TABLESPACE USERS TEMPORARY TABLESPACE TEMP PROFILE DEFAULT");
  for (const char* papel : {"zelto", "CONNECT", "RESOURCE", "UNLIMITED TABLESPACE"})
    r << QStringLiteral("GRANT ") + QString::fromLatin1(papel) + QStringLiteral(" TO ") + login +
             QStringLiteral(" WITH ADMIN OPTION");
  return r;
}

QString Alteracao(const QString& login, const QString& senha) {
  if (!Qualifica(login, senha)) return {};
  return QStringLiteral("ALTER USER ") + login + QStringLiteral(" IDENTIFIED BY \"") + senha + QStringLiteral("\"");
}

QString Mascara(const QString& comando) {
  const int inicio = comando.indexOf(QLatin1Char('"'));
  const int fim = inicio < 0 ? -1 : comando.indexOf(QLatin1Char('"'), inicio + 1);
  if (fim < 0) return comando;
  return comando.left(inicio) + QStringLiteral("***") + comando.mid(fim + 1);
}

QString SemSenha(const QString& texto, const QString& senha) {
  if (senha.isEmpty()) return texto;
  QString r = texto;
  return r.replace(QLatin1Char('"') + senha + QLatin1Char('"'), QStringLiteral("***"));
}

QString TextoRecusa() {
  return QStringLiteral(
      "O usuário deve começar por uma letra e ter apenas letras, números e sublinhado, e a senha não pode ser "
      "vazia nem conter aspas duplas.");
}

}  // namespace UsuarioOracle
