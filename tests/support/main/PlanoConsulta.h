#pragma once
// The engine's own plan of the statements a routine runs: every statement run on any
// connection is gathered while a Gravador lives, and FullScans tells which of the large tables
// a statement's plan reads whole (SQLite's EXPLAIN QUERY PLAN; PostgreSQL's EXPLAIN with
// sequential scans priced out, so that an index that can serve is taken whatever the rows).
// A read through an index on the company and establishment alone counts as whole.

#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace testkit {

struct Consulta {
  QString sql;
  QVariantList valores;
};

class Gravador {
 public:
  Gravador();
  ~Gravador();
  Gravador(const Gravador&) = delete;
  Gravador& operator=(const Gravador&) = delete;
  // The reads gathered (select and with statements, inserts from a select), each text once with
  // its first values.
  const QList<Consulta>& consultas() const { return consultas_; }

 private:
  QList<Consulta> consultas_;
  db::Connection::Observer antigo_;
};

// The large tables the windows bound by a period, a customer or a product.
QStringList TabelasGrandes();

// "table: plan line" for each table of `tabelas` that the plan of the statement reads whole.
QStringList FullScans(db::Connection& cn, const Consulta& c, const QStringList& tabelas = TabelasGrandes());

// SQLite: "table: plan line" for each table of `tabelas` whose range (a period, read by an
// index with > or <) the plan reads inside a loop over another table of the same select, and
// so reads again for each of that table's rows. Empty on other engines, which plan their joins
// by cost.
QStringList RangesRelidos(db::Connection& cn, const Consulta& c, const QStringList& tabelas = TabelasGrandes());

// "table: plan line" for each table of `tabelas` that the statement reads for every row it
// sorts or lists before its limit takes the page, rather than for the page's rows alone. On
// SQLite: read in the select that holds the limit (the whole statement, or the subquery whose
// alias follows it) when that select sorts, or in an IN list of that select, read whole first;
// on PostgreSQL: read under a Limit node with a sort, hash or aggregate between.
QStringList LidasAntesDoLimite(db::Connection& cn, const Consulta& c, const QStringList& tabelas);

// PostgreSQL: the lines of the statement's EXPLAIN as the engine plans it now, its values
// written in; empty on other engines or when it cannot be planned.
QStringList Plano(db::Connection& cn, const Consulta& c);

}  // namespace testkit
