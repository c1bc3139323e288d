#pragma once
// The condition "column is one of these values", written so that its text does not change with
// the number of values on PostgreSQL (one array value bound: the statement stays prepared for
// any list); elsewhere "in (?, ?, ...)", a marker a value.

#include <QString>
#include <QVariantList>

namespace db {

class Connection;

// The condition's text; its values are appended to `params`. `tipo` is the values' SQL type
// (varchar, integer...), by which PostgreSQL reads the array. An empty list matches nothing.
QString EmLista(const Connection& cn, const QString& coluna, const QVariantList& valores, const QString& tipo,
                QVariantList& params);

}  // namespace db
