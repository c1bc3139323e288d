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

// The stored form of a password: its hash; a text that already is a hash stays as it is.
QString GuardaSenha(const QString& senha);

// The installation's initial release password: instalacao.ini, section "Seguranca", key
// "SenhaLiberacaoVenda" (the password itself or its hash); empty when not set.
QString SenhaLiberacaoInicial();

}  // namespace Param
