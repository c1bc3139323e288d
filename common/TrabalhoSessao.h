#pragma once
// The work tables of the reports and authorisers (spool_*): rows a session writes for its own
// report or request, keyed by the session (Sessao::EstacaoRelatorio), never by the bare station
// name. One list of them; the routines that clear this session's rows and those of sessions
// that are no longer running.
//
// Whether a session still runs: on PostgreSQL each session holds an advisory lock named by its
// mark on its connection for as long as it lives (a session that ended or died lost it; one whose
// connection was dropped takes it again as the connection is opened again); on
// SQLite, whose file is on the computer that runs the programs, the process named in the mark
// is looked for on this computer (only keys of this station's name are judged).

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace TrabalhoSessao {

struct TabelaTrabalho {
  const char* tabela;
  const char* coluna;  // the session's key
  int largura;         // the key column's width
};
const QList<TabelaTrabalho>& Tabelas();

// This session's key in the table `tabela` (one of Tabelas()).
QString Chave(const QString& tabela);
// Deletes this session's rows of the work table `tabela`.
void Limpa(const QString& tabela);

// Marks this session as running for the others (at its start, once connected).
void MarcaViva(db::Connection& cn);
// Whether the session whose key is `chave` is still running (this session's own: true).
bool Viva(db::Connection& cn, const QString& chave);
// Deletes the rows of every session no longer running from every work table; a running
// session's rows are left alone. Gives the number of rows removed.
int RemoveEncerradas(db::Connection& cn);

}  // namespace TrabalhoSessao
