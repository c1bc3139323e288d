#pragma once
// The session's connection: built from the ini file and the logged-on session.

#include <QString>

namespace Conexao {

// (Re)opens cnnBanco from the ini pieces and the session settings and sets the session
// globals. Raises the connection's error to the caller.
void ConectaBanco();

// The computer name, empty when it cannot be read.
QString NomeComputador();
// The text up to its first NUL character.
QString TiraNulo(const QString& texto);

// The installation's cipher key text (a protected setting of the installation).
QString ChaveCriptoInstalacao();
// The associate-card web key of the installation (a protected setting of the installation);
// the per-user setting "ChaveWeb" overrides it.
QString ChaveWebInstalacao();
// The installation's settings file, beside vesk.ini.
QString ArquivoInstalacao();

}  // namespace Conexao
