#include "platform/db/BatchInsert.h"

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace db {

namespace {

// A value's text as PostgreSQL reads it, as the driver would have bound it alone; false for
// a Null.
bool textoPostgres(const QVariant& v, QString& texto) {
  const int t = v.typeId();
  // A value the engine's reader gave as Null keeps its type (and reads 0) but is null.
  const bool nulo = v.isNull() || t == QMetaType::Nullptr || (t == QMetaType::QString && v.toString().isNull()) ||
                    (t == QMetaType::QDateTime && !v.toDateTime().isValid()) ||
                    (t == QMetaType::QDate && !v.toDate().isValid());
  if (nulo) return false;
  switch (t) {
    case QMetaType::QDateTime: texto = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); break;
    case QMetaType::QDate: texto = v.toDate().toString(QStringLiteral("yyyy-MM-dd")); break;
    case QMetaType::Bool: texto = v.toBool() ? QStringLiteral("t") : QStringLiteral("f"); break;
    // A fraction as its shortest text that reads back the same (the driver's form too): 0.2,
    // not 0.20000000000000001, which an unbounded numeric column would keep as written.
    default: texto = v.toString();
  }
  return true;
}

// A value as an element of a PostgreSQL array literal.
void elementoArray(QString& a, const QVariant& v) {
  QString texto;
  if (!textoPostgres(v, texto)) {
    a += QLatin1String("NULL");
    return;
  }
  a += QLatin1Char('"');
  for (QChar c : texto) {
    if (c == u'"' || c == u'\\') a += QLatin1Char('\\');
    a += c;
  }
  a += QLatin1Char('"');
}

}  // namespace

QString ArrayLiteral(const QVariantList& values) {
  QString a = QStringLiteral("{");
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i > 0) a += QLatin1Char(',');
    elementoArray(a, values[i]);
  }
  return a + QLatin1Char('}');
}

namespace {

// A value as a field of COPY's text form.
void campoCopia(QString& linha, const QVariant& v) {
  QString texto;
  if (!textoPostgres(v, texto)) {
    linha += QLatin1String("\\N");
    return;
  }
  // Most values hold nothing to escape: appended whole.
  const auto especial = [](QChar c) { return c == u'\\' || c == u'\t' || c == u'\n' || c == u'\r'; };
  if (std::none_of(texto.cbegin(), texto.cend(), especial)) {
    linha += texto;
    return;
  }
  for (QChar c : texto) {
    switch (c.unicode()) {
      case '\\': linha += QLatin1String("\\\\"); break;
      case '\t': linha += QLatin1String("\\t"); break;
      case '\n': linha += QLatin1String("\\n"); break;
      case '\r': linha += QLatin1String("\\r"); break;
      default: linha += c;
    }
  }
}

}  // namespace

void CopyRow(QString& out, const Connection& cn, const QVariantList& values, qsizetype from, int columns) {
  for (int c = 0; c < columns; ++c) {
    if (c) out += QLatin1Char('\t');
    campoCopia(out, cn.toDb(values[from + c]));
  }
  out += QLatin1Char('\n');
}

BatchInsert::BatchInsert(Connection& cn, const QString& table, const QStringList& columns, int maxRows, Way way)
    : cn_(cn), table_(table),
      head_(QStringLiteral("insert into %1 (%2) values ").arg(table, columns.join(QStringLiteral(", ")))),
      columnNames_(columns), columns_(int(columns.size())) {
  row_ = QLatin1Char('(') + QStringList(columns_, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
  if (cn.engine() == Engine::PostgreSQL) {
    // One array of each column's values: the server reads a few long values instead of
    // binding thousands. The types are the connection's, read once.
    const QHash<QString, QString> tipos = cn.columnTypes(table);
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
      copy_ = way != Way::Statements;
      full_ = QStringLiteral("insert into %1 (%2) select * from unnest(%3)")
                  .arg(table, columns.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")));
      return;
    }
  }
  if (way == Way::Load && cn.engine() == Engine::SQLite) {
    // One row a statement, kept prepared: the engine's own loop, with nothing to parse or
    // bind beyond the row.
    steps_ = true;
    rows_ = std::max(1, maxRows);
    full_ = sql(1);
    return;
  }
  const int limite = cn.engine() == Engine::PostgreSQL ? 65535 : 999;
  rows_ = std::max(1, std::min(maxRows, limite / std::max(1, columns_)));
  full_ = sql(rows_);
}

BatchInsert::BatchInsert(Connection& cn, const QString& table, const QStringList& columns, Way way)
    : BatchInsert(cn, table, columns,
                  way == Way::Statements ? 100 : std::max(1, 50000 / std::max(1, int(columns.size()))), way) {}

QString BatchInsert::sql(int rows) const {
  return head_ + QStringList(rows, row_).join(QStringLiteral(", ")) + returning_;
}

void BatchInsert::setReturning(const QString& column) {
  if (copy_ || steps_) throw vb::Error(vb::ErrDatabase, QStringLiteral("Uma carga em lote não devolve colunas."), table_);
  returning_ = QStringLiteral(" returning ") + column;
  if (!full_.contains(QLatin1String("unnest("))) full_ = sql(rows_);
  else full_ += returning_;
}

void BatchInsert::read(QSqlQuery& q) {
  if (returning_.isEmpty()) return;
  while (q.next()) returned_ << q.value(0);
}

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
  // SQLite's rows read back, fewer than a batch: each by the one-row insert kept prepared.
  if (cn_.engine() == Engine::SQLite && !steps_ && n < rows_ && !returning_.isEmpty()) {
    writeOneByOne(valores, 0, n);
    return;
  }
  int desde = 0;  // the first row not stored when the batch is refused
  try {
    if (steps_) {
      int gravadas = 0;
      try {
        cn_.WriteKeptSqliteRows(full_, valores, columns_, gravadas);
      } catch (const vb::Error&) {
        desde = gravadas;
        throw;
      }
      return;
    }
    if (copy_) {
      QString texto;
      for (int r = 0; r < n; ++r) CopyRow(texto, cn_, valores, qsizetype(r) * columns_, columns_);
      if (cn_.CopyIn(table_, columnNames_, texto.toUtf8())) return;
    }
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
      // Nothing read back: it may go with the next statement.
      if (returning_.isEmpty()) {
        cn_.Adia(full_, arrays);
        return;
      }
      QSqlQuery q = cn_.RunKeptWrite(full_, arrays);
      read(q);
      q.finish();
      return;
    }
    // SQLite's full batches are bound straight on the engine's statement: through the driver,
    // binding took longer than the engine's own work. Fewer rows go through the one-row insert
    // kept prepared, stepped for each: a statement of their number would be prepared anew at
    // every batch, and the engine's parse of its markers grows with their square.
    if (cn_.engine() == Engine::SQLite && returning_.isEmpty()) {
      if (n == rows_) {
        cn_.WriteKeptSqlite(full_, valores);
        return;
      }
      int gravadas = 0;
      try {
        cn_.WriteKeptSqliteRows(sql(1), valores, columns_, gravadas);
      } catch (const vb::Error&) {
        desde = gravadas;
        throw;
      }
      return;
    }
    QSqlQuery q = n == rows_ ? cn_.RunKeptWrite(full_, valores) : cn_.Run(sql(n), valores);
    read(q);
    q.finish();
    return;
  } catch (const vb::Error& e) {
    // A cancelled batch refused no row: the cancel is told as it is (SQLite has undone the
    // transaction of an interrupted write by itself, so the rows could not be tried again).
    if (e.number() == vb::ErrCancelado) throw;
    // Without the statement guard a failed statement has lost PostgreSQL's transaction: no
    // row could be tried again.
    if (cn_.engine() == Engine::PostgreSQL && cn_.transactionLevel() > 0 && !cn_.statementGuard()) throw;
  }
  writeOneByOne(valores, desde, n);
}

void BatchInsert::writeOneByOne(const QVariantList& valores, int from, int n) {
  const QString umaLinha = sql(1);
  for (int i = from; i < n; ++i) {
    try {
      QSqlQuery q = cn_.RunKeptWrite(umaLinha, valores.mid(i * columns_, columns_));
      read(q);
      q.finish();
    } catch (const vb::Error&) {
      failedRow_ = total_ - n + i;
      throw;
    }
  }
}

}  // namespace db
