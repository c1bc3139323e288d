#pragma once
// The statements that keep the database user behind a login in the Oracle dialect. The
// login enters them only as a plain identifier (a letter, then letters, digits and
// underscores) and the password only inside double quotes, non-empty and without a double
// quote; a login or password that does not qualify gives no statement at all.

#include <QString>
#include <QStringList>

namespace UsuarioOracle {

bool Qualifica(const QString& login, const QString& senha);
// CREATE USER with the default tablespaces and profile, then the grants of the role zelto,
// CONNECT, RESOURCE and UNLIMITED TABLESPACE, each with admin option; empty when the login or
// password does not qualify.
QStringList Criacao(const QString& login, const QString& senha);
// ALTER USER ... IDENTIFIED BY; empty when the login or password does not qualify.
QString Alteracao(const QString& login, const QString& senha);
// The statement as strCmd may keep it: the quoted password replaced by "***".
QString Mascara(const QString& comando);

// An engine's error text with the quoted password masked (an engine may quote the statement).
QString SemSenha(const QString& texto, const QString& senha);

// The refusal shown when a login or password does not qualify.
QString TextoRecusa();

}  // namespace UsuarioOracle
