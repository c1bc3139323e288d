#pragma once
// Creates or upgrades a database from the portable DDL: the files of schema/comum and,
// for the engine in use, of schema/<engine>, applied in the order of their names, each
// once, recorded in vesk_versao; what one upgrade applies is one transaction.

#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace Schema {

// Applies what is missing; returns the files applied now. Raises vb::Error on failure (the
// file's name, then the engine's error or, where a file needs something of the stored rows,
// which rows stand in its way), leaving the database as it was before the upgrade.
QStringList Aplica(db::Connection& cn);
// Every schema file, in the order it is applied, for the connection's engine.
QStringList Arquivos(const db::Connection& cn);
// The statements of one DDL text, with the engine's forms of the placeholders.
QStringList Comandos(const QString& ddl, const db::Connection& cn);
// Runs the statements of one schema file (a name of Arquivos), without recording it.
void Executa(db::Connection& cn, const QString& arquivo);

}  // namespace Schema
