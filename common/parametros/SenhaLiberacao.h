#pragma once
// The sale-release password, parameter 6/"77" ("GERAL"): kept as a password hash like the
// login passwords, never in clear. The sale windows check a typed password with
// ConfereSenhaLiberacao instead of comparing the parameter's text.

#include <QString>

namespace Param {

// True for the key of the release password.
bool EhSenhaLiberacao(short tabela, const QString& posicao);

// True when the typed text is the stored release password. No password stored (Null, or a
// value that is not a hash) accepts nothing.
bool ConfereSenhaLiberacao(const QString& digitada);

// The wrong tries at the release password of this station (strEstacao) and login
// (strUsuario), kept in the database so that no reopened window, restarted program or other
// program of the suite starts them again. From the third wrong try in a row on, each one is
// followed by a pause that doubles (2 s, 4 s, 8 s ... up to 10 minutes); a right password
// clears them, and so does an hour without a wrong try.
// The seconds still to wait before a typed password is checked; 0 when none.
int PausaSenhaLiberacao();
// Records a wrong try.
void FalhaSenhaLiberacao();
// The right password was typed: the count starts again.
void AcertoSenhaLiberacao();

// The stored form of a password: its hash; a text that already is a hash stays as it is.
QString GuardaSenha(const QString& senha);

// The installation's initial release password: instalacao.ini, section "Seguranca", key
// "SenhaLiberacaoVenda" (the password itself or its hash); empty when not set.
QString SenhaLiberacaoInicial();

}  // namespace Param
