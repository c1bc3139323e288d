#pragma once
// A new installation: the ini files of the install root and the sample database
// (a company, its establishments, a supervisor login and the registers a newcomer tries).

#include <QDate>
#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace Amostra {

struct Resultado {
  bool supervisorCriado = false;
  QString login;
  QString senha;  // the generated password, only when the login was created now
};

// Writes vesk.ini (SQLite beside it unless a connection text is given) and
// instalacao.ini in the root when they are missing, copies the default print layouts
// that are missing into its folder "dados", and lays out what the change history opens
// (Atualiza.dat, atualizacoes/Alteracao.txt) and the report logo logorel.bmp, each only
// when missing. Returns the connection text.
QString PreparaRaiz(const QString& raiz, const QString& conexao = {});
// The programs VeskVendas and VeskCadastros found in the folder origem, copied into
// <raiz>/bin (replacing older copies); returns the files copied.
QStringList CopiaProgramas(const QString& origem, const QString& raiz);

// Adds the sample rows that are missing, in one transaction: the company with two
// establishments, the supervisor login (a new one gets a random password) and the version
// rows 9/"31" and 9/"32" of the server updates ("00000000" for all stations); with
// cadastros, also price tables, departments, payment species, products with details and
// prices in both establishments, customers, sellers, a card terminal, payment conditions
// with their terms (each only while the company has none of that kind), and today's cash
// drawer open for the supervisor.
// `dia`: the installation's day, whose cash drawers it opens (the clock service's when null).
Resultado CarregaAmostra(db::Connection& cn, bool novaSenha = false, bool cadastros = true, const QDate& dia = {});

// A file that may hold a secret (vesk.ini, instalacao.ini, a private key) made the owner's
// alone (0600) when it exists; raises vb::Error when its mode cannot be changed.
void ProtegeSegredo(const QString& arquivo);

// The private files an installation finds beside its own, made the owner's alone (0600): the
// daily error and sale logs in the installation's folder (SQL texts, customers' names), the
// update server's connection file bin/CONNECT.DAT, the authorisers' exchange folders TRNCENTR
// (with Req and Resp) and FPopular (0700) with every file in them, and this user's settings
// folder (0700) with every file in it (the shared logon session and its secret, the key that
// protects the settings, the windows' options). Raises vb::Error when a mode cannot be changed.
void ProtegeArquivosPrivados(const QString& raiz);

// An SQLite database of the connection and its journal, -wal and -shm files, where they
// exist, made the owner's alone (0600). Nothing for another engine.
void ProtegeArquivosBanco(const db::Connection& cn);

// Merges the parameter catalogue for every establishment, on cnnBanco (open), with the
// program folder <raiz>/bin for the path defaults; with no folder set for the report viewer's
// file dialogs (16/"000001"), sets <raiz>/exportacoes and makes it. Raises vb::Error when the merge fails. The
// session's company and establishment are the caller's again afterwards.
void MesclaParametros(const QString& raiz);

}  // namespace Amostra
