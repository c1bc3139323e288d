#include "common/shell/SessaoLogada.h"

#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Error.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <openssl/rand.h>
#include <unistd.h>

QString strEmpresaCodigo;

namespace SessaoLogada {

namespace {
const QString kApp = QStringLiteral("Logado");
const QString kSecao = QStringLiteral("Geral");
const QString kSegredo = QStringLiteral("sessao");

QString tabelaSessoes() { return FuncoesDiv::NomeTabela(QStringLiteral("sessoes_logadas")); }
QString hashSegredo(const QString& segredo) {
  return QString::fromLatin1(QCryptographicHash::hash(segredo.toLatin1(), QCryptographicHash::Sha256).toHex());
}
// The system user the session was issued to, by its number: another account of the machine
// that copies the session file does not match.
QString usuarioSistema() { return QString::number(geteuid()); }

QString novoSegredo() {
  QByteArray b(32, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), int(b.size())) != 1) return {};
  return QString::fromLatin1(b.toHex());
}

void logaErro(const std::exception& e, const char* onde) {
  vb::Err().Set(e);
  FuncoesDiv::GravaLogErro(QString::fromLatin1(onde));
}
}  // namespace

bool Conectado() { return settings::GetBoolSetting(kApp, kSecao, QStringLiteral("tConectado")); }

bool Principal() { return settings::GetBoolSetting(kApp, kSecao, QStringLiteral("tprincipal")); }

void Grava(const QString& usuario, const QString& senha, const QString& servidor, bool supervisor) {
  Conexao::GuardaSenhaLogin(senha);
  QString segredo = novoSegredo();
  if (!segredo.isEmpty()) {
    try {
      // One live session per login, station and system user: an earlier one of them ends.
      cnnBanco.Execute(" delete from " + tabelaSessoes() + " where login_id = ? and estacao = ? and usuario_so = ? ",
                       {usuario, strEstacao, usuarioSistema()});
      cnnBanco.Execute(" insert into " + tabelaSessoes() +
                           " (sessao_hash, login_id, estacao, usuario_so, criada) values (?, ?, ?, ?, ?) ",
                       {hashSegredo(segredo), usuario, strEstacao, usuarioSistema(), QDateTime::currentDateTime()});
    } catch (const std::exception& e) {
      logaErro(e, "SessaoLogada.Grava");
      segredo.clear();
    }
  }
  settings::SaveBoolSetting(kApp, kSecao, QStringLiteral("tConectado"), true);
  settings::SaveSetting(kApp, kSecao, QStringLiteral("usuario"), usuario);
  settings::DeleteSetting(kApp, kSecao, QStringLiteral("senha"));
  settings::SaveSetting(kApp, kSecao, kSegredo, segredo);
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
  // A session file of an older version kept the password enciphered beside its key: erased.
  if (!settings::GetSetting(kApp, kSecao, QStringLiteral("senha")).isEmpty())
    settings::DeleteSetting(kApp, kSecao, QStringLiteral("senha"));
  const QString usuario = settings::GetSetting(kApp, kSecao, QStringLiteral("usuario"));
  const QString segredo = settings::GetSetting(kApp, kSecao, kSegredo);
  bool valida = false, supervisor = false;
  if (!usuario.isEmpty() && !segredo.isEmpty()) {
    try {
      Conexao::ConectaBanco();
      db::Recordset rs;
      rs.Open(" select b.supervisor from " + tabelaSessoes() + " a inner join " +
                  FuncoesDiv::NomeTabela(QStringLiteral("usuario_system")) +
                  " b on b.login_id = a.login_id where a.sessao_hash = ? and a.login_id = ? and a.estacao = ?"
                  " and a.usuario_so = ? ",
              cnnBanco, db::Mode::Static, {hashSegredo(segredo), usuario, strEstacao, usuarioSistema()});
      valida = !rs.Eof();
      if (valida) supervisor = FuncoesDiv::NuloNumero(rs.value(0)) != 0;
    } catch (const std::exception& e) {
      logaErro(e, "SessaoLogada.ConfereSessao");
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
  const QString segredo = settings::GetSetting(kApp, kSecao, kSegredo);
  if (!segredo.isEmpty() && cnnBanco.isOpen()) {
    try {
      cnnBanco.Execute(" delete from " + tabelaSessoes() + " where sessao_hash = ? ", {hashSegredo(segredo)});
    } catch (const std::exception& e) {
      logaErro(e, "SessaoLogada.Limpa");
    }
  }
  settings::SaveBoolSetting(kApp, kSecao, QStringLiteral("tConectado"), false);
  settings::SaveSetting(kApp, kSecao, QStringLiteral("usuario"), QString());
  settings::DeleteSetting(kApp, kSecao, QStringLiteral("senha"));
  settings::SaveSetting(kApp, kSecao, kSegredo, QString());
  settings::SaveSetting(kApp, kSecao, QStringLiteral("servidor"), QString());
  if (supervisorFalso)
    settings::SaveBoolSetting(kApp, kSecao, QStringLiteral("supervisor"), false);
  else
    settings::SaveSetting(kApp, kSecao, QStringLiteral("supervisor"), QString());
}

}  // namespace SessaoLogada
