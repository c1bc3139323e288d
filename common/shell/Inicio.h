#pragma once
// The start-up of both programs: one instance per program and user, the station and its
// ini file, the tool-bar layout file, the login or the takeover of the suite's session, the
// main window, the connection and the first establishment choice.

#include "common/shell/Programa.h"
#include "common/shell/frmMenu.h"

#include <QString>
#include <memory>

namespace Inicio {

// True when another instance of this program runs for this user; otherwise this process
// holds the instance lock from now on (until LiberaInstancia or the end of the process).
bool OutraInstancia();
void LiberaInstancia();
// The lock file of this program and user.
QString ArquivoInstancia();

// The ini file of the station: vesk.ini beside the program folder, or, when debug.dat is
// there, the file that the development list of instalacao.ini names for the station.
QString EscolheArquivoIni(const QString& estacao);

// Runs the start-up. Returns the main window, shown, connected and with the establishment
// chosen or offered; null when the program must end (second instance, login abandoned or
// refused, connection failed: the user has been told).
std::unique_ptr<frmMenu> Main(const Shell::Programa& programa);

}  // namespace Inicio
