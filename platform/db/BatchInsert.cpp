#include "platform/db/BatchInsert.h"

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace db {

namespace {

// A value as an element of a PostgreSQL array literal, as the driver would have bound it alone.
void elementoArray(QString& a, const QVariant& v) {
  const int t = v.typeId();
  // A value the engine's reader gave as Null keeps its type (and reads 0) but is null.
  const bool nulo = v.isNull() || t == QMetaType::Nullptr || (t == QMetaType::QString && v.toString().isNull()) ||
                    (t == QMetaType::QDateTime && !v.toDateTime().isValid()) ||
                    (t == QMetaType::QDate && !v.toDate().isValid());
  if (nulo) {
    a += QLatin1String("NULL");
    return;
  }
  QString texto;
  switch (t) {
    case QMetaType::QDateTime: texto = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); break;
    case QMetaType::QDate: texto = v.toDate().toString(QStringLiteral("yyyy-MM-dd")); break;
    case QMetaType::Bool: texto = v.toBool() ? QStringLiteral("t") : QStringLiteral("f"); break;
    case QMetaType::Double:
    case QMetaType::Float: texto = QString::number(v.toDouble(), 'g', 17); break;
    default: texto = v.toString();
  }
  a += QLatin1Char('"');
  for (QChar c : texto) {
    if (c == u'"' || c == u'\\') a += QLatin1Char('\\');
    a += c;
  }
  a += QLatin1Char('"');
}

}  // namespace

BatchInsert::BatchInsert(Connection& cn, const QString& table, const QStringList& columns, int maxRows)
    : cn_(cn), head_(QStringLiteral("insert into %1 (%2) values ").arg(table, columns.join(QStringLiteral(", ")))),
      columns_(int(columns.size())) {
  row_ = QLatin1Char('(') + QStringList(columns_, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
  if (cn.engine() == Engine::PostgreSQL) {
    // One array of each column's values: the server reads a few long values instead of
    // binding thousands.
    QHash<QString, QString> tipos;
    for (QSqlQuery q = cn.Run(QStringLiteral("select a.attname, format_type(a.atttypid, null) from pg_attribute a where "
                                             "a.attrelid = ?::regclass and a.attnum > 0 and not a.attisdropped"),
                              {table.trimmed().toLower()});
         q.next();)
      tipos.insert(q.value(0).toString(), q.value(1).toString());
    QStringList arrays;
    for (const QString& c : columns) {
      const QString tipo = tipos.value(c.trimmed().toLower());
      if (tipo.isEmpty() || tipo.endsWith(QLatin1String("[]"))) {
        arrays.clear();
        break;
      }
      arrays << QStringLiteral("?::%1[]").arg(tipo);
    }
    if (!arrays.isEmpty()) {
      rows_ = std::max(1, maxRows);
      full_ = QStringLiteral("insert into %1 (%2) select * from unnest(%3)")
                  .arg(table, columns.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")));
      return;
    }
  }
  const int limite = cn.engine() == Engine::PostgreSQL ? 65535 : 999;
  rows_ = std::max(1, std::min(maxRows, limite / std::max(1, columns_)));
  full_ = sql(rows_);
}

QString BatchInsert::sql(int rows) const { return head_ + QStringList(rows, row_).join(QStringLiteral(", ")); }

void BatchInsert::add(const QVariantList& values) {
  values_ += values;
  ++pending_;
  ++total_;
  if (pending_ == rows_) write();
}

void BatchInsert::flush() {
  if (pending_) write();
}

void BatchInsert::write() {
  const int n = pending_;
  QVariantList valores;
  valores.swap(values_);
  pending_ = 0;
  try {
    if (full_.contains(QLatin1String("unnest("))) {
      QVariantList arrays;
      for (int c = 0; c < columns_; ++c) {
        QString a(QLatin1Char('{'));
        for (int r = 0; r < n; ++r) {
          if (r) a += QLatin1Char(',');
          elementoArray(a, cn_.toDb(valores[r * columns_ + c]));
        }
        arrays << a + QLatin1Char('}');
      }
      QSqlQuery q = cn_.RunKeptWrite(full_, arrays);
      q.finish();
      return;
    }
    // SQLite's full batches are bound straight on the engine's statement: through the driver,
    // binding took longer than the engine's own work.
    if (n == rows_ && cn_.engine() == Engine::SQLite) {
      cn_.WriteKeptSqlite(full_, valores);
      return;
    }
    QSqlQuery q = n == rows_ ? cn_.RunKeptWrite(full_, valores) : cn_.Run(sql(n), valores);
    q.finish();
    return;
  } catch (const vb::Error&) {
    // Without the statement guard a failed statement has lost PostgreSQL's transaction: no
    // row could be tried again.
    if (cn_.engine() == Engine::PostgreSQL && cn_.transactionLevel() > 0 && !cn_.statementGuard()) throw;
  }
  const QString umaLinha = sql(1);
  for (int i = 0; i < n; ++i) {
    try {
      QSqlQuery q = cn_.RunKeptWrite(umaLinha, valores.mid(i * columns_, columns_));
      q.finish();
    } catch (const vb::Error&) {
      failedRow_ = total_ - n + i;
      throw;
    }
  }
}

}  // namespace db
