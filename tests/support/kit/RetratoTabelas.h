#pragma once
// Whole tables as text, so a test compares the database before and after an operation: each
// table's rows as sorted texts, the columns named in `fora` (surrogate keys, dates of change)
// left out, compared case-blind.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace testkit {

inline QStringList RetratoTabelas(db::Connection& cn, const QStringList& tabelas, const QStringList& fora = {}) {
  QStringList r;
  for (const QString& t : tabelas) {
    db::Recordset rs;
    rs.Open("select * from " + t, cn, db::Mode::Static);
    QStringList linhas;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList v;
      for (int i = 0; i < rs.fieldCount(); ++i)
        if (!fora.contains(rs.fieldName(i), Qt::CaseInsensitive)) v << rs.fieldName(i) + "=" + rs.value(i).toString();
      linhas << v.join('|');
    }
    linhas.sort();
    r << t + ": " + linhas.join(" / ");
  }
  return r;
}

}  // namespace testkit
