#include "common/shell/SessaoLogada.h"

#include "platform/settings/Settings.h"

QString strEmpresaCodigo;

namespace SessaoLogada {

namespace {
const QString kApp = QStringLiteral("Logado");
const QString kSecao = QStringLiteral("Geral");
}  // namespace

bool Conectado() { return settings::GetBoolSetting(kApp, kSecao, QStringLiteral("tConectado")); }

bool Principal() { return settings::GetBoolSetting(kApp, kSecao, QStringLiteral("tprincipal")); }

void Grava(const QString& usuario, const QString& senha, const QString& servidor, bool supervisor) {
  settings::SaveBoolSetting(kApp, kSecao, QStringLiteral("tConectado"), true);
  settings::SaveSetting(kApp, kSecao, QStringLiteral("usuario"), usuario);
  settings::SaveSetting(kApp, kSecao, QStringLiteral("senha"), settings::Protect(senha));
  settings::SaveSetting(kApp, kSecao, QStringLiteral("servidor"), servidor);
  settings::SaveBoolSetting(kApp, kSecao, QStringLiteral("supervisor"), supervisor);
}

void Limpa(bool supervisorFalso) {
  settings::SaveBoolSetting(kApp, kSecao, QStringLiteral("tConectado"), false);
  settings::SaveSetting(kApp, kSecao, QStringLiteral("usuario"), QString());
  settings::SaveSetting(kApp, kSecao, QStringLiteral("senha"), QString());
  settings::SaveSetting(kApp, kSecao, QStringLiteral("servidor"), QString());
  if (supervisorFalso)
    settings::SaveBoolSetting(kApp, kSecao, QStringLiteral("supervisor"), false);
  else
    settings::SaveSetting(kApp, kSecao, QStringLiteral("supervisor"), QString());
}

}  // namespace SessaoLogada
