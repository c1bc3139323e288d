#pragma once
// Rows of one table written many at a time: in SQLite one insert of many rows kept prepared on
// the connection, the rest of a batch by the one-row insert kept prepared, stepped for each row
// (no statement of their number parsed anew); in PostgreSQL one insert from an array of each
// column's values (one round trip and a few long values a batch; the plain form when a column's
// type cannot be read). When the engine refuses a batch, its rows are written again one at a time, so
// that the error raised is the one of the row refused and failedRow() tells which row it was.
// A load (many thousands of rows into one table) goes by the engine's bulk way instead: on
// PostgreSQL each batch is one COPY, on SQLite one prepared one-row insert is stepped for each
// row; a refused row is told in the same way. A copy (a report's work table, written and read
// back in one work) is a COPY a batch on PostgreSQL and the many-row inserts elsewhere, which
// SQLite runs faster there than the stepped insert.

#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlQuery;

namespace db {

class Connection;

class BatchInsert {
 public:
  // At most maxRows rows a statement, fewer when the engine's limit of bound values (999 in
  // SQLite's oldest builds, 65535 in PostgreSQL) asks for it.
  enum class Way { Statements, Copy, Load };
  BatchInsert(Connection& cn, const QString& table, const QStringList& columns, int maxRows = 100,
              Way way = Way::Statements);
  // In the given way, batches of its own size: a copy's or a load's some 50,000 values (a few
  // round trips for a table of tens of thousands of rows, a batch's values in a few megabytes),
  // the statements' 100 rows.
  BatchInsert(Connection& cn, const QString& table, const QStringList& columns, Way way);

  // A column of the table read back from each row written (its generated id), in the order
  // the rows were added: set before the first row, for statements only.
  void setReturning(const QString& column);
  const QVariantList& returned() const { return returned_; }

  // One row's values, in the order of the columns; the batch is written when it is full.
  // Raises vb::Error.
  void add(const QVariantList& values);
  // Writes the rows still pending. Raises vb::Error.
  void flush();

  qint64 total() const { return total_; }  // rows added
  // After a refused batch: the row refused, counted from 0 in the order rows were added; -1
  // when the engine refused no single row (the transaction was already lost, or the batch
  // was cancelled).
  qint64 failedRow() const { return failedRow_; }

 private:
  QString sql(int rows) const;
  void write();
  // Rows from `from` on written one statement each, telling the one refused.
  void writeOneByOne(const QVariantList& values, int from, int rows);
  void read(QSqlQuery& q);

  Connection& cn_;
  QString table_, head_, row_, full_;
  QStringList columnNames_;
  bool copy_ = false, steps_ = false;
  int columns_ = 0, rows_ = 0, pending_ = 0;
  qint64 total_ = 0, failedRow_ = -1;
  QVariantList values_;
  QString returning_;
  QVariantList returned_;
};

// One row of `columns` values from values[from] on, in COPY's text form (fields apart by tabs,
// \N for a Null, ended by a newline), appended to `out`; each value as the driver would bind it.
void CopyRow(QString& out, const Connection& cn, const QVariantList& values, qsizetype from, int columns);

// A PostgreSQL array literal ("{...}") of the values as the engine stores them, each written as
// the driver would bind it (a Null as NULL).
QString ArrayLiteral(const QVariantList& values);

}  // namespace db
