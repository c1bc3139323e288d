#pragma once
// The associate-card web key: the per-user setting "ChaveWeb" (application "Rezeza", section
// "frmConsultaCartaoAssoc"), kept protected for the user, or else the installation's key
// (instalacao.ini). Never shown or logged.

#include <QString>

namespace ChaveWeb {

// The key in force. A value stored unprotected (by an older program) is taken over: used,
// and stored again protected.
QString Le();
// Stores a new key for this user, protected.
void Grava(const QString& chave);

}  // namespace ChaveWeb
