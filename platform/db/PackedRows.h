#pragma once
// The rows of a read-only recordset, kept packed: each value as its kind and its bytes (a text
// equal to the one above it in its column points back at it), so a year's rows take a few
// bytes a value instead of a variant and a text apiece. A row reads back as the variants that
// were put in, of the same types and to the bit; values of kinds it does not pack are kept
// as they are.

#include <QByteArray>
#include <QDateTime>
#include <QVariant>
#include <QVector>

#include <cstring>

namespace db {

// The form of a packed value: its kind, then its bytes.
namespace embalagem {

enum Tipo : char {
  Nulo,        // the engines' null (a variant of nullptr)
  Invalido,    // QVariant()
  Inteiro,     // int
  Longo,       // qlonglong
  Real,        // double, its 8 bytes
  Falso,
  Verdadeiro,
  Ascii,       // a text of ASCII characters, one byte each
  Utf16,       // any other text, its UTF-16 units
  TextoNulo,   // QString()
  Acima,       // the text written at this many bytes back
  Data,        // QDate, its Julian day
  Momento,     // moments_[n]
  Bytes,       // QByteArray
  Outro,       // others_[n]
};

inline char* poeNumero(char* p, quint64 v) {
  while (v >= 0x80) {
    *p++ = char(v | 0x80);
    v >>= 7;
  }
  *p++ = char(v);
  return p;
}
inline char* poeSinal(char* p, qint64 v) { return poeNumero(p, (quint64(v) << 1) ^ quint64(v >> 63)); }

}  // namespace embalagem

class PackedRows {
 public:
  // From how many values a read-only recordset read through a driver packs its rows (fewer stay
  // variants); one read straight from SQLite packs them whatever their number, and one of fewer
  // takes them as variants when it reads its rows again. Sets it and gives the value before
  // (tests).
  static qsizetype packFrom();
  static qsizetype setPackFrom(qsizetype values);

  void clear();
  int rowCount() const { return int(starts_.size()); }
  // Adds a row; every row has the same number of values.
  void append(const QVariant* values, int count);
  // Adds a row a value at a time, straight from an engine's values: beginRow, then one add
  // for each of its `count` values, in order. A row so added reads back as append would have
  // read the variants of these values (Null, qlonglong, double, QString, QByteArray).
  void beginRow(int count);
  void addNull();
  void addInteger(qint64 v);
  void addReal(double v);
  // An engine's int, bool and date, read back as those types.
  void addInt(int v);
  void addBool(bool v);
  void addDate(QDate v);
  void addUtf8(const char* text, qsizetype bytes);
  void addBytes(const char* bytes, qsizetype size);
  void addMoment(const QDateTime& v);
  void add(const QVariant& v);
  // Room made at once for rows of about so many bytes (a read's last run's).
  void reserve(qsizetype bytes, int rows);
  qsizetype used() const { return used_; }
  // The values of row `row` into `out`, sized to the row.
  void read(int row, QVector<QVariant>& out) const;
  // Every row's values, one row after the other.
  QVector<QVariant> all() const;
  // Gives back the room the rows did not take (when the last row is in).
  void squeeze();
  qsizetype bytes() const { return data_.capacity() + starts_.capacity() * qsizetype(sizeof(qint64)); }

 private:
  // The value at p into `out`, p moved past it.
  void at(const char*& p, QVariant& out) const;
  // Room for `most` more bytes after those used, and its start.
  char* room(qsizetype most) { return used_ + most <= data_.size() ? data_.data() + used_ : grow(most); }
  char* grow(qsizetype most);
  // Writes a text of `n` units (ASCII bytes or UTF-16) as the next value of column `c`: a
  // pointer back at the text above it in its column when they are equal.
  char* putText(char* p, int c, bool ascii, const void* units, qsizetype n);

  QByteArray data_;  // its first used_ bytes hold the rows
  qsizetype used_ = 0;
  int column_ = 0;  // the next value's column, while a row is added a value at a time
  QVector<qint64> starts_;    // where each row's values begin in data_
  QVector<QVariant> others_;  // the values kept as they are
  QVector<QDateTime> moments_;
  int columns_ = 0;
  // While rows are added: where the text above in each column was written out in full.
  QVector<qint64> aboveAt_;
  void firstRow(int count);
};

inline void PackedRows::beginRow(int count) {
  if (starts_.isEmpty()) firstRow(count);
  starts_.append(used_);
  column_ = 0;
}

inline void PackedRows::addNull() {
  *room(1) = char(embalagem::Nulo);
  ++used_;
  ++column_;
}

inline void PackedRows::addInteger(qint64 v) {
  char* p = room(11);
  *p = char(embalagem::Longo);
  used_ = embalagem::poeSinal(p + 1, v) - data_.constData();
  ++column_;
}

inline void PackedRows::addInt(int v) {
  char* p = room(11);
  *p = char(embalagem::Inteiro);
  used_ = embalagem::poeSinal(p + 1, v) - data_.constData();
  ++column_;
}

inline void PackedRows::addBool(bool v) {
  *room(1) = char(v ? embalagem::Verdadeiro : embalagem::Falso);
  ++used_;
  ++column_;
}

inline void PackedRows::addDate(QDate v) {
  if (!v.isValid()) return add(QVariant(v));
  char* p = room(11);
  *p = char(embalagem::Data);
  used_ = embalagem::poeSinal(p + 1, v.toJulianDay()) - data_.constData();
  ++column_;
}

inline void PackedRows::addReal(double v) {
  char* p = room(1 + sizeof v);
  *p = char(embalagem::Real);
  std::memcpy(p + 1, &v, sizeof v);
  used_ += 1 + qsizetype(sizeof v);
  ++column_;
}

}  // namespace db
