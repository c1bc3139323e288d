#include "common/shell/Instalacao.h"

#include "common/Conexao.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/settings/IniFile.h"

namespace Instalacao {

QString Valor(const QString& secao, const QString& chave) {
  return settings::IniFile::read(Conexao::ArquivoInstalacao(), secao, chave).trimmed();
}

bool ConfereSenhaSupervisor(const QString& digitada) {
  return crypto::VerifyPassword(digitada.toUpper(), Valor(QStringLiteral("Seguranca"), QStringLiteral("SenhaSupervisor")));
}

QString SenhaPadraoLogin() {
  const QString v = Valor(QStringLiteral("Seguranca"), QStringLiteral("SenhaPadrao"));
  return crypto::IsPasswordHash(v) ? v : QString();
}

QString IniDesenvolvimento(const QString& estacaoMaiuscula) {
  if (estacaoMaiuscula.isEmpty()) return {};
  return Valor(QStringLiteral("Desenvolvimento"), estacaoMaiuscula);
}

}  // namespace Instalacao
