#pragma once
// The logged-on session that the suite's programs share through the per-user settings
// (application "Logado", section "Geral"), and the session globals the shell adds.

#include <QString>

namespace db { class Connection; }

// The current company code as text ("1"), set with intEmpresa by the establishment choice.
extern QString strEmpresaCodigo;

namespace SessaoLogada {

// tConectado: a user of the suite is logged on.
bool Conectado();
// tprincipal: keep the session when a main window closes (set outside the programs).
bool Principal();
// Writes the session of a successful login, on the login's open connection (cnnBanco). No
// password reaches the disk: the session holds a random secret and the database the secret's
// hash, with the login, station and system user it was issued to. The password stays in this
// process's memory only (Conexao::GuardaSenhaLogin). When the hash cannot be stored the
// session is written without a secret, and another program asks for the login.
void Grava(const QString& usuario, const QString& senha, const QString& servidor, bool supervisor);
// The takeover of the session that the settings name, checked on the installation's
// connection (cnnBanco, opened here): the session's secret must hash to a stored session of
// the same login, station and system user, and the login must exist in usuario_system; the
// supervisor flag is the database's, written back into the session. False, with cnnBanco
// closed, when the session is missing or fails the check (a session file of an older
// version, which held an enciphered password, among them: that password is erased): the
// caller shows the login window.
bool ConfereSessao();
// The password check of a login row: a password hash matches as it is (a weaker one is
// re-hashed now); a password still stored in the clear (an older installation) matches
// when equal and is replaced by its hash now; an empty stored password matches nothing.
bool ConfereSenhaLogin(db::Connection& cn, const QString& login, const QString& digitada, const QString& guardada);
// Clears the session, and its stored hash when cnnBanco is open. The login window writes
// supervisor false, the main window empty.
void Limpa(bool supervisorFalso);

}  // namespace SessaoLogada
