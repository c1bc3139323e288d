#include "platform/db/PackedRows.h"

#include <QDate>
#include <cstring>
#include <utility>

namespace db {

namespace {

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
  Bytes,       // QByteArray
  Outro,       // others_[n]
};

char* poeNumero(char* p, quint64 v) {
  while (v >= 0x80) {
    *p++ = char(v | 0x80);
    v >>= 7;
  }
  *p++ = char(v);
  return p;
}
char* poeSinal(char* p, qint64 v) { return poeNumero(p, (quint64(v) << 1) ^ quint64(v >> 63)); }

// The most bytes a value takes packed: its kind, a number of up to ten bytes, and a double or
// its text's or bytes' own.
qsizetype maisBytes(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QString: return 11 + 2 * static_cast<const QString*>(v.constData())->size();
    case QMetaType::QByteArray: return 11 + static_cast<const QByteArray*>(v.constData())->size();
    default: return 11 + qsizetype(sizeof(double));
  }
}

quint64 leNumero(const char*& p) {
  quint64 v = 0;
  for (int s = 0;; s += 7) {
    const quint8 c = quint8(*p++);
    v |= quint64(c & 0x7f) << s;
    if (!(c & 0x80)) return v;
  }
}
qint64 leSinal(const char*& p) {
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
  starts_ = QVector<qint64>();
  others_ = QVector<QVariant>();
  above_ = QVector<QString>();
  aboveAt_ = QVector<qint64>();
  columns_ = 0;
}

// A row is written straight into room made for its largest packing, then cut to what it took:
// a year's report packs millions of values, and growing the array a byte at a time cost more
// than the packing itself.
void PackedRows::append(const QVariant* values, int count) {
  if (starts_.isEmpty()) {
    columns_ = count;
    above_ = QVector<QString>(count);
    aboveAt_ = QVector<qint64>(count, -1);
  }
  const qsizetype inicio = data_.size();
  starts_.append(inicio);
  qsizetype most = 0;
  for (int c = 0; c < count; ++c) most += maisBytes(values[c]);
  data_.resize(inicio + most);
  char* const base = data_.data();
  char* p = base + inicio;
  for (int c = 0; c < count; ++c) {
    const QVariant& v = values[c];
    const qint64 aqui = p - base;
    switch (v.typeId()) {
      case QMetaType::Nullptr: *p++ = char(Nulo); continue;
      case QMetaType::UnknownType: *p++ = char(Invalido); continue;
      case QMetaType::Int:
        *p++ = char(Inteiro);
        p = poeSinal(p, *static_cast<const int*>(v.constData()));
        continue;
      case QMetaType::LongLong:
        *p++ = char(Longo);
        p = poeSinal(p, *static_cast<const qlonglong*>(v.constData()));
        continue;
      case QMetaType::Double:
        *p++ = char(Real);
        std::memcpy(p, v.constData(), sizeof(double));
        p += sizeof(double);
        continue;
      case QMetaType::Bool: *p++ = char(*static_cast<const bool*>(v.constData()) ? Verdadeiro : Falso); continue;
      case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        if (s.isNull()) {
          *p++ = char(TextoNulo);
          continue;
        }
        if (aboveAt_[c] >= 0 && above_[c] == s) {
          *p++ = char(Acima);
          p = poeNumero(p, quint64(aqui - aboveAt_[c]));
          continue;
        }
        const bool curto = ascii(s);
        *p++ = char(curto ? Ascii : Utf16);
        p = poeNumero(p, quint64(s.size()));
        if (curto) {
          for (const QChar ch : s) *p++ = char(ch.unicode());
        } else {
          std::memcpy(p, s.utf16(), size_t(s.size()) * 2);
          p += s.size() * 2;
        }
        above_[c] = s;
        aboveAt_[c] = aqui;
        continue;
      }
      case QMetaType::QDate: {
        const QDate d = *static_cast<const QDate*>(v.constData());
        if (!d.isValid()) break;
        *p++ = char(Data);
        p = poeSinal(p, d.toJulianDay());
        continue;
      }
      case QMetaType::QByteArray: {
        const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
        if (b.isNull()) break;
        *p++ = char(Bytes);
        p = poeNumero(p, quint64(b.size()));
        std::memcpy(p, b.constData(), size_t(b.size()));
        p += b.size();
        continue;
      }
      default: break;
    }
    *p++ = char(Outro);
    p = poeNumero(p, quint64(others_.size()));
    others_.append(v);
  }
  data_.resize(p - base);
}

QVariant PackedRows::at(const char*& p) const {
  const char* inicio = p;
  switch (Tipo(*p++)) {
    case Nulo: return QVariant::fromValue(nullptr);
    case Invalido: return QVariant();
    case Inteiro: return QVariant(int(leSinal(p)));
    case Longo: return QVariant(qlonglong(leSinal(p)));
    case Real: {
      double d;
      std::memcpy(&d, p, sizeof d);
      p += sizeof d;
      return QVariant(d);
    }
    case Falso: return QVariant(false);
    case Verdadeiro: return QVariant(true);
    case Ascii: {
      const qsizetype n = qsizetype(leNumero(p));
      const QString s = QString::fromLatin1(p, n);
      p += n;
      return QVariant(s);
    }
    case Utf16: {
      const qsizetype n = qsizetype(leNumero(p));
      const QString s(reinterpret_cast<const QChar*>(p), n);
      p += n * 2;
      return QVariant(s);
    }
    case TextoNulo: return QVariant(QString());
    case Acima: {
      const char* texto = inicio - leNumero(p);
      return at(texto);
    }
    case Data: return QVariant(QDate::fromJulianDay(leSinal(p)));
    case Bytes: {
      const qsizetype n = qsizetype(leNumero(p));
      const QByteArray b(p, n);
      p += n;
      return QVariant(b);
    }
    case Outro: return others_[qsizetype(leNumero(p))];
  }
  return QVariant();
}

void PackedRows::read(int row, QVector<QVariant>& out) const {
  out.resize(columns_);
  const char* p = data_.constData() + starts_[row];
  for (int c = 0; c < columns_; ++c) out[c] = at(p);
}

QVector<QVariant> PackedRows::all() const {
  QVector<QVariant> cells;
  cells.reserve(qsizetype(rowCount()) * columns_);
  const char* p = data_.constData();
  for (qsizetype i = 0, n = qsizetype(rowCount()) * columns_; i < n; ++i) cells.append(at(p));
  return cells;
}

void PackedRows::squeeze() {
  data_.squeeze();
  starts_.squeeze();
  others_.squeeze();
  above_ = QVector<QString>();
  aboveAt_ = QVector<qint64>();
}

}  // namespace db
