#pragma once
// Settings of the installation (instalacao.ini beside vesk.ini): the supervisor password
// and the password of new logins, kept as salted hashes, and the development stations'
// ini files.

#include <QString>

namespace Instalacao {

// A value of instalacao.ini (empty when the file, section or key is missing).
QString Valor(const QString& secao, const QString& chave);

// True when the typed text, upper-cased, is the supervisor password ([Seguranca]
// SenhaSupervisor, a password hash). A missing or malformed setting accepts nothing.
bool ConfereSenhaSupervisor(const QString& digitada);

// The stored form (a password hash) of the password that a new login left without one
// receives ([Seguranca] SenhaPadrao); empty when not set.
QString SenhaPadraoLogin();

// The ini file name of a development station ([Desenvolvimento], key = the station in
// upper case), empty when the station is not in the list.
QString IniDesenvolvimento(const QString& estacaoMaiuscula);

}  // namespace Instalacao
