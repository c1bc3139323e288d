#pragma once
// Rows of one table changed or deleted by key, many at a time: on PostgreSQL one statement
// over arrays of each column's values (UPDATE ... FROM unnest, DELETE ... USING unnest), one
// round trip whatever the rows; on SQLite, where a statement costs no round trip, the one-row
// statement kept prepared and run for each row. A key given again goes to a later statement,
// so that every row sees the ones added before it, as if each ran alone in the order added.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace db {

class Connection;

class BatchUpdate {
 public:
  // A row's value: its name (":name" in the assignments) and its SQL type (integer, bigint,
  // numeric, varchar, timestamp), by which PostgreSQL reads its array.
  struct Column {
    QString name, type;
  };
  // `set` assigns the table's columns ("prod_estatual = coalesce(prod_estatual, 0) + :delta"),
  // naming the row's values as :name; an empty `set` deletes the rows. The rows changed are
  // those whose `keys` columns equal the row's values of the same names and, when given, that
  // meet `condition` (over the table's own columns, unqualified). The `returning` columns of
  // the table are read back for each row changed.
  BatchUpdate(Connection& cn, const QString& table, const QString& set, const QVector<Column>& keys,
              const QVector<Column>& values = {}, const QStringList& returning = {}, const QString& condition = {});

  // One row's values: the keys' in their order, then the values'.
  void add(const QVariantList& row);
  qsizetype size() const { return rows_.size(); }

  // Runs every row added (then forgets them): for each, in the order added, what `returning`
  // read of the row it changed (empty when it changed none or nothing is returned). Raises
  // vb::Error.
  QVector<QVariantList> run();

 private:
  Connection& cn_;
  QVector<Column> keys_, values_;
  int returned_ = 0;
  QString sql_;
  QVector<int> order_;  // SQLite: the row value bound at each marker
  QVector<QVariantList> rows_;
};

}  // namespace db
