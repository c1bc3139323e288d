#pragma once
// What a database failure means for the person at the window: the engines' errors (SQLite's
// result codes, PostgreSQL's SQLSTATEs, the driver's own texts) sorted into the few kinds a
// clerk can act on, each told in Portuguese with what happened and what to do. The engine's
// own words stay with the error for the error log, never for a window.

#include <QString>

class QSqlError;

namespace db {

enum class Engine;

enum class FalhaBanco {
  Outra,           // anything not sorted below
  Trava,           // a lock another station holds (lock time-out, SQLite busy or locked)
  Impasse,         // a deadlock or a serialisation failure: this station's statement undone
  ConexaoPerdida,  // the server ended the session, went down, or the network dropped
  ServidorOcupado, // the server refuses for want of resources (connections, memory), or is
                   // starting or stopping
  TempoEsgotado,   // the server's own time limit for a statement
  DiscoCheio,      // no room left on the database's disk (or SQLite's file at its limit)
  SomenteLeitura,  // the database takes no writing (a read-only file or transaction)
  SemPermissao,    // the database user lacks the right
  Disco,           // a read or write error of the disk
  Corrompido,      // a damaged database file
  ChaveRepetida,   // a row whose key another row already has
  ValorRecusado,   // a value refused (empty, too long, out of range, a check)
  Comando,         // a statement the database does not know (a table or column missing)
  Abertura,        // the database could not be reached or opened at all
  Acesso,          // the server refused the login (user or password)
  Regra,           // a rule of the database's own (a trigger's raised refusal): its own words
};

// The kind of a statement's failure, by its native code first and its text after.
FalhaBanco ClassificaFalha(Engine engine, const QSqlError& erro, bool conexaoCaiu);
// What a rule of the database's own said when it refused (a trigger's RAISE): its first line,
// without the engine's prefix.
QString TextoDaRegra(const QSqlError& erro);
// The kind of a failure of a MySQL or MariaDB server (the data centre's), by its error number,
// its opening's too.
FalhaBanco ClassificaFalhaMySql(const QSqlError& erro);
// The kind of a failure known by the engine's words alone (an error's detail).
FalhaBanco ClassificaTexto(const QString& textoDoMotor);
// The kind of a connection's failure to open.
FalhaBanco ClassificaAbertura(const QString& textoDoMotor);

// The person's text of a kind: what happened, then what to do. `quem` names the station (or
// "Outra estação") and the record in a lock's text, when known; `alvo` the server or file of a
// failure to open, and the refusal's own words of a rule of the database's.
QString TextoFalha(FalhaBanco falha, const QString& quem = {}, const QString& alvo = {});

// Whether a text carries the engines' or the driver's own words (for the checks that no
// window shows them).
bool TemTextoDoMotor(const QString& texto);

}  // namespace db
