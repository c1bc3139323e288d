#pragma once
// The condition "column is one of these values", written so that its text does not change with
// the number of values on PostgreSQL (one array value bound: the statement stays prepared for
// any list); elsewhere "in (?, ?, ...)", a marker a value.

#include <QString>
#include <QVariantList>
#include <QVector>

namespace db {

class Connection;

// The condition's text; its values are appended to `params`. `tipo` is the values' SQL type
// (varchar, integer...), by which PostgreSQL reads the array. An empty list matches nothing.
QString EmLista(const Connection& cn, const QString& coluna, const QVariantList& valores, const QString& tipo,
                QVariantList& params);

// The same condition on the key column `coluna` of the table `tabela`, named `alias` in the
// statement, its rows found through that key: on PostgreSQL each value is looked up by itself
// and the rows taken by their place (ctid). Over a list, PostgreSQL's planner may take another
// index on the column that also answers equality (the trigram index on a product's code), at a
// cost it misjudges by far (milliseconds a value on a large table of short codes).
// "alias.coluna = valor" (an expression of the statement, a column of another table joined),
// the row of `tabela` found through its key `coluna` on PostgreSQL, as EmListaPelaChave finds
// its rows: a join on the code of the products then reads each by its key.
QString PelaChave(const Connection& cn, const QString& tabela, const QString& alias, const QString& coluna,
                  const QString& valor);
QString EmListaPelaChave(const Connection& cn, const QString& tabela, const QString& alias, const QString& coluna,
                         const QVariantList& valores, const QString& tipo, QVariantList& params);

// The values split for EmLista conditions: all of them in one part on PostgreSQL (one array, one
// statement whatever their number), in parts of at most 500 elsewhere (SQLite bounds the values a
// statement binds). No part when there are no values.
QVector<QVariantList> PartesEmLista(const Connection& cn, const QVariantList& valores);

}  // namespace db
