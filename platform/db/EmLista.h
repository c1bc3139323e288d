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

// The values split for EmLista conditions: all of them in one part on PostgreSQL (one array, one
// statement whatever their number), in parts of at most 500 elsewhere (SQLite bounds the values a
// statement binds). No part when there are no values.
QVector<QVariantList> PartesEmLista(const Connection& cn, const QVariantList& valores);

}  // namespace db
