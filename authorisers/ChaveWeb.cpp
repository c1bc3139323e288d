#include "authorisers/ChaveWeb.h"

#include "common/Conexao.h"
#include "platform/crypto/Cifra.h"
#include "platform/settings/Settings.h"

namespace {
const QString kAppChaveWeb = QStringLiteral("Rezeza");
const QString kSecaoChaveWeb = QStringLiteral("frmConsultaCartaoAssoc");
const QString kNomeChaveWeb = QStringLiteral("ChaveWeb");
}  // namespace

namespace ChaveWeb {

QString Le() {
  const QString guardada = settings::GetSetting(kAppChaveWeb, kSecaoChaveWeb, kNomeChaveWeb);
  if (guardada.isEmpty()) return Conexao::ChaveWebInstalacao();
  if (crypto::EhCifrado(guardada)) {
    const QString chave = settings::Unprotect(guardada);
    return chave.isEmpty() ? Conexao::ChaveWebInstalacao() : chave;
  }
  Grava(guardada);
  return guardada;
}

void Grava(const QString& chave) {
  settings::SaveSetting(kAppChaveWeb, kSecaoChaveWeb, kNomeChaveWeb, settings::Protect(chave));
}

}  // namespace ChaveWeb
