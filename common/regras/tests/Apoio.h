#pragma once
// Small readers of the database state for the rules' tests.

#include "common/Sessao.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace apoio {

// The first column of the first row; an invalid variant when there is none.
inline QVariant valor(const QString& sql, const QVariantList& p = {}) {
  db::Recordset rs;
  rs.Open(sql, cnnBanco, db::Mode::Static, p);
  return rs.Eof() ? QVariant() : rs.value(0);
}

inline double numero(const QString& sql, const QVariantList& p = {}) { return valor(sql, p).toDouble(); }

inline int conta(const QString& tabela) {
  return valor("select count(*) from " + tabela).toInt();
}

}  // namespace apoio
