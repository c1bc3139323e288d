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
// Writes the session of a successful login; the password is kept protected for this user.
void Grava(const QString& usuario, const QString& senha, const QString& servidor, bool supervisor);
// The takeover of the session that the settings name, checked on the installation's
// connection (cnnBanco, opened here): the login must exist in usuario_system and the
// session's protected password must match it (ConfereSenhaLogin); the supervisor flag is
// the database's, written back into the session. False, with cnnBanco closed, when the
// session is missing or fails the check: the caller shows the login window.
bool ConfereSessao();
// The password check of a login row: a password hash matches as it is (a weaker one is
// re-hashed now); a password still stored in the clear (an older installation) matches
// when equal and is replaced by its hash now; an empty stored password matches nothing.
bool ConfereSenhaLogin(db::Connection& cn, const QString& login, const QString& digitada, const QString& guardada);
// Clears the session. The login window writes supervisor false, the main window empty.
void Limpa(bool supervisorFalso);

}  // namespace SessaoLogada
