#pragma once
// The logged-on session that the suite's programs share through the per-user settings
// (application "Logado", section "Geral"), and the session globals the shell adds.

#include <QString>

// The current company code as text ("1"), set with intEmpresa by the establishment choice.
extern QString strEmpresaCodigo;

namespace SessaoLogada {

// tConectado: a user of the suite is logged on.
bool Conectado();
// tprincipal: keep the session when a main window closes (set outside the programs).
bool Principal();
// Writes the session of a successful login; the password is kept protected for this user.
void Grava(const QString& usuario, const QString& senha, const QString& servidor, bool supervisor);
// Clears the session. The login window writes supervisor false, the main window empty.
void Limpa(bool supervisorFalso);

}  // namespace SessaoLogada
