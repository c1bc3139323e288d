#include "common/shell/SessaoLogada.h"

#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Error.h"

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

bool ConfereSenhaLogin(db::Connection& cn, const QString& login, const QString& digitada, const QString& guardada) {
  bool trocar = false;
  if (crypto::IsPasswordHash(guardada)) {
    if (!crypto::VerifyPassword(digitada, guardada)) return false;
    trocar = crypto::NeedsRehash(guardada);
  } else {
    if (guardada.isEmpty() || digitada != guardada) return false;
    trocar = true;
  }
  if (trocar) {
    // A failed update does not stop this login; the next one tries again.
    try {
      cn.Execute(" update " + FuncoesDiv::NomeTabela(QStringLiteral("usuario_system")) + " set senha = ? where login_id = ? ",
                 {crypto::HashPassword(digitada), login});
    } catch (const std::exception& e) {
      vb::Err().Set(e);
      FuncoesDiv::GravaLogErro(QStringLiteral("SessaoLogada.ConfereSenhaLogin"));
    }
  }
  return true;
}

bool ConfereSessao() {
  if (!Conectado()) return false;
  const QString usuario = settings::GetSetting(kApp, kSecao, QStringLiteral("usuario"));
  const QString senha = settings::Unprotect(settings::GetSetting(kApp, kSecao, QStringLiteral("senha")));
  bool valida = false, supervisor = false;
  if (!usuario.isEmpty() && !senha.isEmpty()) {
    try {
      Conexao::ConectaBanco();
      db::Recordset rs;
      rs.Open(" select senha, supervisor from " + FuncoesDiv::NomeTabela(QStringLiteral("usuario_system")) +
                  " where login_id = ? ",
              cnnBanco, db::Mode::Static, {usuario});
      if (!rs.Eof()) {
        const QString guardada = FuncoesDiv::NuloTexto(rs.value(0));
        supervisor = FuncoesDiv::NuloNumero(rs.value(1)) != 0;
        rs.Close();
        valida = ConfereSenhaLogin(cnnBanco, usuario, senha, guardada);
      }
    } catch (const std::exception& e) {
      vb::Err().Set(e);
      FuncoesDiv::GravaLogErro(QStringLiteral("SessaoLogada.ConfereSessao"));
      valida = false;
    }
  }
  if (!valida) {
    if (cnnBanco.isOpen()) cnnBanco.Close();
    return false;
  }
  settings::SaveBoolSetting(kApp, kSecao, QStringLiteral("supervisor"), supervisor);
  blnSupervisor = supervisor;
  return true;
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
