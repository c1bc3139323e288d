#include "platform/db/PackedRows.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <utility>

namespace db {

using namespace embalagem;

namespace {

// The most bytes a value takes packed: its kind, a number of up to ten bytes, and a double or
// its text's or bytes' own.
qsizetype maisBytes(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QString: return 11 + 2 * static_cast<const QString*>(v.constData())->size();
    case QMetaType::QByteArray: return 11 + static_cast<const QByteArray*>(v.constData())->size();
    default: return 11 + qsizetype(sizeof(double));
  }
}

Q_ALWAYS_INLINE quint64 leNumero(const char*& p) {
  quint64 v = 0;
  for (int s = 0;; s += 7) {
    const quint8 c = quint8(*p++);
    v |= quint64(c & 0x7f) << s;
    if (!(c & 0x80)) return v;
  }
}
Q_ALWAYS_INLINE qint64 leSinal(const char*& p) {
  const quint64 v = leNumero(p);
  return qint64(v >> 1) ^ -qint64(v & 1);
}

bool ascii(const QString& s) {
  for (const QChar c : s)
    if (c.unicode() >= 0x80) return false;
  return true;
}

qsizetype g_packFrom = 100000;

}  // namespace

qsizetype PackedRows::packFrom() { return g_packFrom; }
qsizetype PackedRows::setPackFrom(qsizetype values) { return std::exchange(g_packFrom, values); }

void PackedRows::clear() {
  data_ = QByteArray();
  used_ = 0;
  starts_ = QVector<qint64>();
  others_ = QVector<QVariant>();
  moments_ = QVector<QDateTime>();
  aboveAt_ = QVector<qint64>();
  columns_ = 0;
  column_ = 0;
}

// The rows are written straight into room made ahead, a doubling at a time: a year's report
// packs millions of values, and growing the array a byte at a time cost more than the packing
// itself.
char* PackedRows::grow(qsizetype most) {
  data_.resize(std::max({used_ + most, data_.size() + data_.size() / 2, qsizetype(4096)}));
  return data_.data() + used_;
}

char* PackedRows::putText(char* p, int c, bool curto, const void* units, qsizetype n) {
  const qint64 aqui = p - data_.constData();
  if (aboveAt_[c] >= 0) {
    const char* q = data_.constData() + aboveAt_[c];
    // texts of a column that differ mostly differ at their end (a code, a number)
    const size_t bytes = size_t(n) * (curto ? 1 : 2);
    if (*q++ == char(curto ? Ascii : Utf16) && leNumero(q) == quint64(n) &&
        (n == 0 || q[bytes - 1] == static_cast<const char*>(units)[bytes - 1]) && std::memcmp(q, units, bytes) == 0) {
      *p++ = char(Acima);
      return poeNumero(p, quint64(aqui - aboveAt_[c]));
    }
  }
  *p++ = char(curto ? Ascii : Utf16);
  p = poeNumero(p, quint64(n));
  std::memcpy(p, units, size_t(n) * (curto ? 1 : 2));
  aboveAt_[c] = aqui;
  return p + n * (curto ? 1 : 2);
}

void PackedRows::firstRow(int count) {
  columns_ = count;
  aboveAt_ = QVector<qint64>(count, -1);
}

void PackedRows::addUtf8(const char* text, qsizetype bytes) {
  quint8 bits = 0;
  for (qsizetype i = 0; i < bytes; ++i) bits |= quint8(text[i]);
  if (bits < 0x80) {
    char* p = room(11 + bytes);
    used_ = putText(p, column_, true, text, bytes) - data_.constData();
  } else {
    const QString s = QString::fromUtf8(text, bytes);
    char* p = room(11 + 2 * s.size());
    used_ = putText(p, column_, false, s.utf16(), s.size()) - data_.constData();
  }
  ++column_;
}

void PackedRows::addBytes(const char* bytes, qsizetype size) {
  if (!bytes) return add(QVariant(QByteArray()));  // an engine's empty blob: a null one, as its driver makes it
  char* p = room(11 + size);
  *p++ = char(Bytes);
  p = poeNumero(p, quint64(size));
  std::memcpy(p, bytes, size_t(size));
  used_ = p + size - data_.constData();
  ++column_;
}

void PackedRows::addMoment(const QDateTime& v) {
  char* p = room(11);
  *p = char(Momento);
  used_ = poeNumero(p + 1, quint64(moments_.size())) - data_.constData();
  moments_.append(v);
  ++column_;
}

void PackedRows::append(const QVariant* values, int count) {
  beginRow(count);
  for (int c = 0; c < count; ++c) add(values[c]);
}

void PackedRows::add(const QVariant& v) {
  if (v.typeId() == QMetaType::QDateTime) return addMoment(*static_cast<const QDateTime*>(v.constData()));
  const int c = column_++;
  char* p = room(maisBytes(v));
  char* const inicio = p;
  auto feito = [&] { used_ += p - inicio; };
  switch (v.typeId()) {
    case QMetaType::Nullptr: *p++ = char(Nulo); return feito();
    case QMetaType::UnknownType: *p++ = char(Invalido); return feito();
    case QMetaType::Int:
      *p++ = char(Inteiro);
      p = poeSinal(p, *static_cast<const int*>(v.constData()));
      return feito();
    case QMetaType::LongLong:
      *p++ = char(Longo);
      p = poeSinal(p, *static_cast<const qlonglong*>(v.constData()));
      return feito();
    case QMetaType::Double:
      *p++ = char(Real);
      std::memcpy(p, v.constData(), sizeof(double));
      p += sizeof(double);
      return feito();
    case QMetaType::Bool: *p++ = char(*static_cast<const bool*>(v.constData()) ? Verdadeiro : Falso); return feito();
    case QMetaType::QString: {
      const QString& s = *static_cast<const QString*>(v.constData());
      if (s.isNull()) {
        *p++ = char(TextoNulo);
        return feito();
      }
      if (ascii(s)) {
        // the text a byte a character, made on the stack when it is short
        char curto[256];
        QByteArray longo;
        char* bytes = curto;
        if (s.size() > qsizetype(sizeof curto)) {
          longo.resize(s.size());
          bytes = longo.data();
        }
        for (qsizetype i = 0; i < s.size(); ++i) bytes[i] = char(s.at(i).unicode());
        p = putText(p, c, true, bytes, s.size());
      } else {
        p = putText(p, c, false, s.utf16(), s.size());
      }
      return feito();
    }
    case QMetaType::QDate: {
      const QDate d = *static_cast<const QDate*>(v.constData());
      if (!d.isValid()) break;
      *p++ = char(Data);
      p = poeSinal(p, d.toJulianDay());
      return feito();
    }
    case QMetaType::QByteArray: {
      const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
      if (b.isNull()) break;
      *p++ = char(Bytes);
      p = poeNumero(p, quint64(b.size()));
      std::memcpy(p, b.constData(), size_t(b.size()));
      p += b.size();
      return feito();
    }
    default: break;
  }
  *p++ = char(Outro);
  p = poeNumero(p, quint64(others_.size()));
  others_.append(v);
  feito();
}

namespace {

// The value built where it stays: a variant assigned from a temporary one goes through a swap,
// which cost more than the reading of the value.
template <typename... Args>
void poe(QVariant& out, Args&&... args) {
  out.~QVariant();
  new (&out) QVariant(std::forward<Args>(args)...);
}

}  // namespace

void PackedRows::at(const char*& p, QVariant& out) const {
  const char* inicio = p;
  switch (Tipo(*p++)) {
    case Nulo: return poe(out, QMetaType::fromType<std::nullptr_t>());
    case Invalido: return poe(out);
    case Inteiro: return poe(out, int(leSinal(p)));
    case Longo: return poe(out, qlonglong(leSinal(p)));
    case Real: {
      double d;
      std::memcpy(&d, p, sizeof d);
      p += sizeof d;
      return poe(out, d);
    }
    case Falso: return poe(out, false);
    case Verdadeiro: return poe(out, true);
    case Ascii: {
      const qsizetype n = qsizetype(leNumero(p));
      QString s = QString::fromLatin1(p, n);
      p += n;
      return poe(out, std::move(s));
    }
    case Utf16: {
      const qsizetype n = qsizetype(leNumero(p));
      QString s(reinterpret_cast<const QChar*>(p), n);
      p += n * 2;
      return poe(out, std::move(s));
    }
    case TextoNulo: return poe(out, QString());
    case Acima: {
      const char* texto = inicio - leNumero(p);
      return at(texto, out);
    }
    case Data: return poe(out, QDate::fromJulianDay(leSinal(p)));
    case Momento: return poe(out, moments_[qsizetype(leNumero(p))]);
    case Bytes: {
      const qsizetype n = qsizetype(leNumero(p));
      QByteArray b(p, n);
      p += n;
      return poe(out, std::move(b));
    }
    case Outro: out = others_[qsizetype(leNumero(p))]; return;
  }
  out = QVariant();
}

void PackedRows::read(int row, QVector<QVariant>& out) const {
  out.resize(columns_);
  QVariant* o = out.data();
  const char* p = data_.constData() + starts_[row];
  for (int c = 0; c < columns_; ++c) at(p, o[c]);
}

QVector<QVariant> PackedRows::all() const {
  QVector<QVariant> cells(qsizetype(rowCount()) * columns_);
  QVariant* o = cells.data();
  const char* p = data_.constData();
  for (qsizetype i = 0, n = cells.size(); i < n; ++i) at(p, o[i]);
  return cells;
}

void PackedRows::reserve(qsizetype bytes, int rows) {
  if (bytes > data_.size()) data_.resize(bytes + 64);  // a last value's room of its most bytes
  starts_.reserve(rows);
}

void PackedRows::squeeze() {
  data_.resize(used_);
  if (data_.capacity() - used_ > used_ / 8) data_.squeeze();  // a copy, worth it where much is spare
  starts_.squeeze();
  others_.squeeze();
  aboveAt_ = QVector<qint64>();
}

}  // namespace db
