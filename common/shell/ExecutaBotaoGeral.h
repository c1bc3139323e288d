#pragma once
// The general tools both programs share: users (through the supervisor login), password
// change, printer set-up, parameters, about box, change history, log-off and exit. Each
// dispatcher hands it every tool name first; a name it does not know does nothing.

#include <QString>

void ExecutaBotaoGeral(const QString& ferramenta);

namespace Geral {
// Unloads every window but the main one, asks for a new login and reconnects as the new
// user; a cancelled login ends the program, a failed reconnection is reported. A session
// with no establishment chosen yet is offered the choice again. A window that refuses to
// close stops it there, the session going on; a window whose work closes it at the work's end
// is waited for, and the login comes when the last of them has gone.
void Logoff();
// A log-off waits for such windows.
bool LogoffEmCurso();
}  // namespace Geral
