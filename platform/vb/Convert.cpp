#include "platform/vb/Convert.h"

#include "platform/vb/Dates.h"
#include "platform/vb/Dates_p.h"
#include "platform/vb/Decimal_p.h"
#include "platform/vb/Raise.h"
#include "platform/vb/Variant.h"

#include <cfloat>
#include <cmath>

namespace vb {

using detail::Decimal;

namespace {

bool isCurrency(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

bool isText(const QVariant& v) {
  const int t = v.typeId();
  return t == QMetaType::QString || t == QMetaType::QChar || t == QMetaType::QByteArray;
}

bool isDateType(const QVariant& v) {
  const int t = v.typeId();
  return t == QMetaType::QDate || t == QMetaType::QTime || t == QMetaType::QDateTime;
}

bool isIntegerType(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::UChar: case QMetaType::Char: case QMetaType::SChar:
      return true;
    default:
      return false;
  }
}

void checkNotNull(const QVariant& v) {
  if (IsNull(v)) Raise(ErrInvalidUseOfNull);
}

Decimal textNumber(const QVariant& v) {
  const auto d = detail::parseLocaleNumber(v.toString());
  if (!d) Raise(ErrTypeMismatch);
  return *d;
}

double finite(double x) {
  if (!std::isfinite(x)) Raise(ErrOverflow);
  return x;
}

// Rounds half to even and checks the range, for the integer conversions.
qint64 wholeNumber(const QVariant& v, qint64 lo, qint64 hi) {
  checkNotNull(v);
  qint64 n = 0;
  if (isIntegerType(v)) {
    if (v.typeId() == QMetaType::ULongLong && v.toULongLong() > quint64(hi)) Raise(ErrOverflow);
    n = v.toLongLong();
  } else if (isCurrency(v)) {
    n = v.value<Currency>().round(0).raw() / Currency::Scale;
  } else {
    const double r = std::nearbyint(CDbl(v));  // default rounding mode: half to even
    if (!(r >= double(lo) && r <= double(hi))) Raise(ErrOverflow);
    n = qint64(r);
  }
  if (n < lo || n > hi) Raise(ErrOverflow);
  return n;
}

QString generalNumber(double x, int significant) {
  const Decimal d = Decimal::fromDouble(x, significant);
  if (d.isZero()) return QStringLiteral("0");
  const int power = d.leadingPower();
  if (power >= -4 && power < significant) return d.toPlain(u',');
  // exponent form: d,dddE+XX
  QString s = d.negative ? QStringLiteral("-") : QString();
  s += QChar(d.digits[0]);
  if (d.digits.size() > 1) s += u',' + QString::fromLatin1(d.digits.data() + 1, qsizetype(d.digits.size() - 1));
  s += (power < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + QStringLiteral("%1").arg(std::abs(power), 2, 10, QChar(u'0'));
  return s;
}

QString dateText(const QDateTime& dt) {
  const auto [date, time] = detail::partsOf(dt);
  if (date == detail::serialEpoch()) return time.toString(u"HH:mm:ss");
  const QString d = date.toString(u"dd/MM/yyyy");
  return time == QTime(0, 0) ? d : d + u' ' + time.toString(u"HH:mm:ss");
}

QString radixText(const QVariant& v, int base) {
  checkNotNull(v);
  if (IsEmpty(v)) return QStringLiteral("0");
  const bool shortInt = v.typeId() == QMetaType::Short || v.typeId() == QMetaType::UChar;
  const qint64 n = wholeNumber(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
  const quint64 bits = shortInt ? quint64(quint16(n)) : quint64(quint32(n));
  return QString::number(bits, base).toUpper();
}

}  // namespace

QString CStr(const QVariant& v) {
  checkNotNull(v);
  if (IsEmpty(v)) return {};
  if (isCurrency(v)) return v.value<Currency>().toString();
  switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: return generalNumber(v.toDouble(), 15);
    case QMetaType::Float: return generalNumber(v.toFloat(), 7);
    case QMetaType::QDate: return v.toDate().toString(u"dd/MM/yyyy");
    case QMetaType::QTime: return v.toTime().toString(u"HH:mm:ss");
    case QMetaType::QDateTime: return dateText(v.toDateTime());
    default: break;
  }
  if (isIntegerType(v)) return v.toString();
  if (!v.canConvert<QString>()) Raise(ErrTypeMismatch);
  return v.toString();
}

double CDbl(const QVariant& v) {
  checkNotNull(v);
  if (IsEmpty(v)) return 0;
  if (isCurrency(v)) return v.value<Currency>().toDouble();
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
  if (isIntegerType(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
    return finite(v.toDouble());
  if (isDateType(v)) return DateToSerial(CDate(v));
  if (isText(v)) return finite(textNumber(v).toDouble());
  Raise(ErrTypeMismatch);
}

qint16 CInt(const QVariant& v) { return qint16(wholeNumber(v, -32768, 32767)); }

qint32 CLng(const QVariant& v) {
  return qint32(wholeNumber(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

quint8 CByte(const QVariant& v) { return quint8(wholeNumber(v, 0, 255)); }

float CSng(const QVariant& v) {
  const double x = CDbl(v);
  if (std::fabs(x) > FLT_MAX) Raise(ErrOverflow);
  return float(x);
}

Currency CCur(const QVariant& v) {
  checkNotNull(v);
  if (isCurrency(v)) return v.value<Currency>();
  if (isIntegerType(v)) {
    if (v.typeId() == QMetaType::ULongLong) return Currency(v.toULongLong());
    return Currency(v.toLongLong());
  }
  if (isText(v)) {
    const auto raw = textNumber(v).toScaled(4, Rounding::HalfEven);
    if (!raw) Raise(ErrOverflow);
    return Currency::fromRaw(*raw);
  }
  return Currency(CDbl(v));
}

QDateTime CDate(const QVariant& v) {
  checkNotNull(v);
  if (IsEmpty(v)) return SerialToDate(0);
  switch (v.typeId()) {
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      if (!detail::hasWallClock(dt)) Raise(ErrTypeMismatch);
      return dt;
    }
    case QMetaType::QDate:
      if (!v.toDate().isValid()) Raise(ErrTypeMismatch);
      return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
      if (!v.toTime().isValid()) Raise(ErrTypeMismatch);
      return QDateTime(detail::serialEpoch(), v.toTime());
    default: break;
  }
  if (isText(v)) {
    if (auto d = parseDate(v.toString())) return *d;
    Raise(ErrTypeMismatch);
  }
  return SerialToDate(CDbl(v));
}

bool CBool(const QVariant& v) {
  checkNotNull(v);
  if (IsEmpty(v)) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (isCurrency(v)) return !v.value<Currency>().isZero();
  if (isText(v)) {
    const QString s = v.toString().trimmed();
    for (auto word : {u"true", u"verdadeiro"})
      if (s.compare(QStringView(word), Qt::CaseInsensitive) == 0) return true;
    for (auto word : {u"false", u"falso"})
      if (s.compare(QStringView(word), Qt::CaseInsensitive) == 0) return false;
  }
  return CDbl(v) != 0;
}

double Val(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (QChar c : text)
    if (c != u' ' && c != u'\t' && c != u'\n') s += c;
  qsizetype i = 0;
  const qsizetype n = s.size();
  if (s.startsWith(u'&')) return double(detail::radixLiteral(s, i).value_or(0));
  auto isDigit = [&](qsizetype k) { return k < n && s[k] >= u'0' && s[k] <= u'9'; };
  const bool negative = i < n && s[i] == u'-';
  if (i < n && (s[i] == u'-' || s[i] == u'+')) ++i;
  std::string intPart, fracPart;
  while (isDigit(i)) intPart += char(s[i++].unicode());
  if (i < n && s[i] == u'.')
    for (++i; isDigit(i);) fracPart += char(s[i++].unicode());
  int exp = 0;
  if (i < n && QStringView(u"eEdD").contains(s[i])) {
    qsizetype j = i + 1;
    const bool expNeg = j < n && s[j] == u'-';
    if (j < n && (s[j] == u'-' || s[j] == u'+')) ++j;
    for (; isDigit(j); ++j) exp = std::min(exp * 10 + (s[j].unicode() - u'0'), 100000);
    if (expNeg) exp = -exp;
  }
  return finite(Decimal::fromParts(negative, intPart, fracPart, exp).toDouble());
}

double Val(const QVariant& v) {
  checkNotNull(v);
  return Val(CStr(v));
}

std::optional<double> parseNumber(QStringView text) {
  const auto d = detail::parseLocaleNumber(text);
  if (!d) return std::nullopt;
  return d->toDouble();
}

bool IsNumeric(const QVariant& v) {
  if (IsEmpty(v)) return true;
  if (IsNull(v) || isDateType(v)) return false;
  if (v.typeId() == QMetaType::Bool || isNumberType(v)) return true;
  return isText(v) && detail::parseLocaleNumber(v.toString()).has_value();
}

bool IsDate(const QVariant& v) {
  if (IsEmpty(v) || IsNull(v)) return false;
  switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().isValid();
    case QMetaType::QTime: return v.toTime().isValid();
    case QMetaType::QDateTime: return detail::hasWallClock(v.toDateTime());
    default: break;
  }
  return isText(v) && parseDate(v.toString()).has_value();
}

QString Str(const QVariant& v) {
  checkNotNull(v);
  QString s;
  if (isCurrency(v))
    s = Decimal::fromScaled(v.value<Currency>().raw(), 4).toPlain(u'.');
  else if (isIntegerType(v))
    s = v.toString();
  else
    s = generalNumber(CDbl(v), v.typeId() == QMetaType::Float ? 7 : 15).replace(u',', u'.');
  return s.startsWith(u'-') ? s : u' ' + s;
}

QString Hex(const QVariant& v) { return radixText(v, 16); }
QString Oct(const QVariant& v) { return radixText(v, 8); }

}  // namespace vb
