#pragma once
// Row sources of bound designs: the engine reads them from their first row, copies each
// row's columns into the design's fields (by column name) and moves on after each row.
// Unbound designs have none and deliver their rows in FetchData.

#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace xarray {
class XArray;
}

namespace report {

class DataSource {
 public:
  virtual ~DataSource() = default;
  virtual void open() {}   // before the first row
  virtual void close() {}  // after the last one
  virtual bool atEnd() const = 0;
  virtual void moveNext() = 0;
  virtual int columnCount() const = 0;
  virtual QString columnName(int column) const = 0;
  virtual QVariant value(int column) const = 0;
};

// A recordset that belongs to the caller; read from its first row, or only its rows from
// position `primeira` to `ultima` (counted from 1; none when `primeira` is past `ultima`).
class RecordsetSource : public DataSource {
 public:
  explicit RecordsetSource(db::Recordset& rs) : rs_(rs) {}
  RecordsetSource(db::Recordset& rs, int primeira, int ultima) : rs_(rs), primeira_(primeira), ultima_(ultima) {}
  void open() override;
  bool atEnd() const override;
  void moveNext() override;
  int columnCount() const override;
  QString columnName(int column) const override;
  QVariant value(int column) const override;

 private:
  db::Recordset& rs_;
  int primeira_ = 0, ultima_ = -1;  // -1: to the last row
};

// A query of its own, opened read-only when the run starts (on the given connection, or the
// default connection of reports) and closed when it ends.
class SqlSource : public DataSource {
 public:
  SqlSource(QString sql, QVariantList params = {}, db::Connection* cn = nullptr);
  ~SqlSource() override;
  const QString& sql() const { return sql_; }
  void open() override;
  void close() override;
  bool atEnd() const override;
  void moveNext() override;
  int columnCount() const override;
  QString columnName(int column) const override;
  QVariant value(int column) const override;

 private:
  QString sql_;
  QVariantList params_;
  db::Connection* cn_;
  std::unique_ptr<db::Recordset> rs_;
};

// The rows of an in-memory array from its lower to its upper row bound; its columns, from the
// lower bound on, take the names given (columns without a name are not read).
class XArraySource : public DataSource {
 public:
  XArraySource(const xarray::XArray& array, QStringList names);
  void open() override;
  bool atEnd() const override;
  void moveNext() override;
  int columnCount() const override { return int(names_.size()); }
  QString columnName(int column) const override { return names_.value(column); }
  QVariant value(int column) const override;

 private:
  const xarray::XArray& array_;
  QStringList names_;
  int row_ = 0;
};

// The connection that SQL sources use when none is given (the program's one connection).
void setDefaultConnection(db::Connection* cn);
db::Connection* defaultConnection();

}  // namespace report
