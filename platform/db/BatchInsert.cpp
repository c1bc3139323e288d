#include "platform/db/BatchInsert.h"

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

#include <QSqlQuery>
#include <algorithm>

namespace db {

BatchInsert::BatchInsert(Connection& cn, const QString& table, const QStringList& columns, int maxRows)
    : cn_(cn), head_(QStringLiteral("insert into %1 (%2) values ").arg(table, columns.join(QStringLiteral(", ")))),
      columns_(int(columns.size())) {
  const int limite = cn.engine() == Engine::PostgreSQL ? 65535 : 999;
  rows_ = std::max(1, std::min(maxRows, limite / std::max(1, columns_)));
  row_ = QLatin1Char('(') + QStringList(columns_, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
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
