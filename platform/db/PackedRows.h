#pragma once
// The rows of a read-only recordset, kept packed: each value as its kind and its bytes (a text
// equal to the one above it in its column points back at it), so a year's rows take a few
// bytes a value instead of a variant and a text apiece. A row reads back as the variants that
// were put in, of the same types and to the bit; values of kinds it does not pack are kept
// as they are.

#include <QByteArray>
#include <QVariant>
#include <QVector>

namespace db {

class PackedRows {
 public:
  // From how many values a read-only recordset's read packs its rows (fewer stay variants,
  // read faster); sets it and gives the value before (tests).
  static qsizetype packFrom();
  static qsizetype setPackFrom(qsizetype values);

  void clear();
  int rowCount() const { return int(starts_.size()); }
  // Adds a row; every row has the same number of values.
  void append(const QVariant* values, int count);
  // The values of row `row` into `out`, sized to the row.
  void read(int row, QVector<QVariant>& out) const;
  // Every row's values, one row after the other.
  QVector<QVariant> all() const;
  // Gives back the room the rows did not take (when the last row is in).
  void squeeze();
  qsizetype bytes() const { return data_.capacity() + starts_.capacity() * qsizetype(sizeof(qint64)); }

 private:
  QVariant at(const char*& p) const;

  QByteArray data_;
  QVector<qint64> starts_;    // where each row's values begin in data_
  QVector<QVariant> others_;  // the values kept as they are
  int columns_ = 0;
  // While rows are added: the row above's texts and where each was written out in full.
  QVector<QString> above_;
  QVector<qint64> aboveAt_;
};

}  // namespace db
