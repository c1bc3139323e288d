// The built-in functions and named constants. The work is done by the runtime
// (platform/vb); here are the language's argument forms, Null rules and result subtypes.

#include "platform/script/Ast.h"
#include "platform/script/Errors.h"
#include "platform/script/Object.h"
#include "platform/script/VbBridge.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"
#include "platform/vb/Math.h"
#include "platform/vb/Strings.h"

#include <cmath>

namespace script {

namespace {

using ops::fail;

QVariant var(const Value& v) { return bridge::toVariant(v); }
QString text(const Value& v) { return ops::toText(v); }
// The text of v for a function that only reads it: a String's own (not copied), else written
// into `keep`.
const QString& text(const Value& v, QString& keep) {
  if (v.isString()) return v.str();
  keep = ops::toText(v);
  return keep;
}
qint32 lng(const Value& v) { return ops::toLong(v); }
Value dateValue(const QDateTime& dt) { return Value::date(vb::DateToSerial(dt)); }
Value str(QString s) { return Value::string(std::move(s)); }


// Optional arguments of the Format... functions: -1 True, 0 False, -2 the default.
bool tristate(const Value* a, int n, int i, bool def) {
  if (n <= i || a[i].isEmpty()) return def;
  int t = lng(a[i]);
  return t == -2 ? def : t != 0;
}
int optionalInt(const Value* a, int n, int i, int def) { return n > i && !a[i].isEmpty() ? lng(a[i]) : def; }

// ---- texts ----

Value fLen(Runtime&, Value* a, int) {
  if (a[0].isNull()) return Value::null();
  QString keep;
  return Value::lng(qint32(text(a[0], keep).size()));
}
Value fLeft(Runtime&, Value* a, int) {
  if (a[0].isNull()) return Value::null();
  if (a[0].isString()) {
    // a value of its own (a function of two arguments is given copies): cut where it is
    const qint32 n = lng(a[1]);
    if (n < 0) return str(vb::Left(a[0].str(), n));
    QString& t = a[0].str();
    if (n < t.size()) t.truncate(n);
    return str(std::move(t));
  }
  QString keep;
  return str(vb::Left(text(a[0], keep), lng(a[1])));
}
Value fRight(Runtime&, Value* a, int) {
  if (a[0].isNull()) return Value::null();
  QString keep;
  return str(vb::Right(text(a[0], keep), lng(a[1])));
}
Value fMid(Runtime&, Value* a, int n) {
  if (a[0].isNull()) return Value::null();
  qsizetype length = -1;
  if (n > 2) {
    length = lng(a[2]);
    if (length < 0) fail(vb::ErrInvalidCall);
  }
  QString keep;
  return str(vb::Mid(text(a[0], keep), lng(a[1]), length));
}
Value fTrim(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : str(vb::Trim(text(a[0])));
}
Value fLTrim(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : str(vb::LTrim(text(a[0])));
}
Value fRTrim(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : str(vb::RTrim(text(a[0])));
}
Value fUCase(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : str(vb::UCase(text(a[0])));
}
Value fLCase(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : str(vb::LCase(text(a[0])));
}
Value fSpace(Runtime&, Value* a, int) { return str(vb::Space(textLength(a[0]))); }
Value fString(Runtime&, Value* a, int) {
  if (a[1].isNull()) return Value::null();
  qsizetype count = textLength(a[0]);
  if (a[1].isString()) return str(vb::String(count, a[1].str()));
  return str(vb::String(count, int(lng(a[1]))));
}
Value fChr(Runtime&, Value* a, int) { return str(vb::Chr(lng(a[0]))); }
Value fChrW(Runtime&, Value* a, int) { return str(vb::ChrW(lng(a[0]))); }
Value fAsc(Runtime&, Value* a, int) { return Value::integer(vb::Asc(text(a[0]))); }
Value fAscW(Runtime&, Value* a, int) { return Value::whole(vb::AscW(text(a[0]))); }

Value fInStr(Runtime&, Value* a, int n) {
  qsizetype start = 1;
  int first = 0;
  if (n >= 3) {
    start = lng(a[0]);
    first = 1;
  }
  int compare = n == 4 ? lng(a[3]) : vb::vbBinaryCompare;
  if (a[first].isNull() || a[first + 1].isNull()) return Value::null();
  return Value::lng(qint32(vb::InStr(start, text(a[first]), text(a[first + 1]), compare)));
}
Value fInStrRev(Runtime&, Value* a, int n) {
  if (a[0].isNull() || a[1].isNull()) return Value::null();
  qsizetype start = n > 2 ? lng(a[2]) : -1;
  int compare = n > 3 ? lng(a[3]) : vb::vbBinaryCompare;
  return Value::lng(qint32(vb::InStrRev(text(a[0]), text(a[1]), start, compare)));
}
Value fReplace(Runtime&, Value* a, int n) {
  qsizetype start = n > 3 ? lng(a[3]) : 1;
  qsizetype count = n > 4 ? lng(a[4]) : -1;
  int compare = n > 5 ? lng(a[5]) : vb::vbBinaryCompare;
  const QString s = text(a[0]), from = text(a[1]), to = text(a[2]);
  if (to.size() > from.size() && !from.isEmpty() && s.size() >= 1024) {
    // The result before it is built: each replacement may lengthen the text.
    qint64 times = s.count(from, compare == vb::vbBinaryCompare ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (count >= 0) times = std::min<qint64>(times, count);
    guardText(qsizetype(s.size() + times * (to.size() - from.size())));
  }
  return str(vb::Replace(s, from, to, start, count, compare));
}
Value fStrReverse(Runtime&, Value* a, int) { return str(vb::StrReverse(text(a[0]))); }
Value fStrComp(Runtime&, Value* a, int n) {
  if (a[0].isNull() || a[1].isNull()) return Value::null();
  return Value::integer(vb::StrComp(text(a[0]), text(a[1]), n > 2 ? lng(a[2]) : vb::vbBinaryCompare));
}

// ---- arrays ----

Value fArray(Runtime&, Value* a, int n) {
  std::vector<Value> items;
  items.reserve(size_t(n));
  for (int i = 0; i < n; ++i) items.push_back(letValue(a[i]));
  return Value::array(Array::fromList(std::move(items)));
}
Value fSplit(Runtime&, Value* a, int n) {
  QString delimiter = n > 1 ? text(a[1]) : QStringLiteral(" ");
  qsizetype limit = n > 2 ? lng(a[2]) : -1;
  int compare = n > 3 ? lng(a[3]) : vb::vbBinaryCompare;
  const QString whole = text(a[0]);
  if (whole.size() >= 1024 && !delimiter.isEmpty()) {
    // Every piece is a text and an element of its own.
    const qint64 pieces = whole.count(delimiter, compare == vb::vbBinaryCompare ? Qt::CaseSensitive : Qt::CaseInsensitive);
    const qint64 bytes = pieces * qint64(sizeof(Value) + sizeof(QString) + 32) + whole.size() * 2;
    if (bytes >= kLargeText * 2) guardLarge(bytes, bytes);
  }
  std::vector<Value> items;
  for (QString& s : vb::Split(whole, delimiter, limit, compare)) items.push_back(str(std::move(s)));
  return Value::array(Array::fromList(std::move(items)));
}
Value fJoin(Runtime&, Value* a, int n) {
  if (!a[0].isArray() || a[0].arr()->dims() != 1) fail(vb::ErrTypeMismatch);
  QStringList parts;
  for (const Value& e : a[0].arr()->data) parts.append(text(e));
  return str(vb::Join(parts, n > 1 ? text(a[1]) : QStringLiteral(" ")));
}
qint32 boundDimension(const Value* a, int n) {
  if (!a[0].isArray()) fail(vb::ErrTypeMismatch);
  const Array& arr = *a[0].arr();
  qint32 dim = n > 1 ? lng(a[1]) : 1;
  if (dim < 1 || dim > arr.dims()) fail(vb::ErrSubscript);
  return dim;
}
Value fUBound(Runtime&, Value* a, int n) {
  qint32 dim = boundDimension(a, n);
  return Value::lng(a[0].arr()->ubound[size_t(dim - 1)]);
}
Value fLBound(Runtime&, Value* a, int n) {
  boundDimension(a, n);
  return Value::lng(0);
}

// ---- inquiries ----

Value fIsArray(Runtime&, Value* a, int) { return Value::boolean(a[0].isArray()); }
Value fIsNull(Runtime&, Value* a, int) { return Value::boolean(a[0].isNull()); }
Value fIsEmpty(Runtime&, Value* a, int) { return Value::boolean(a[0].isEmpty()); }
Value fIsObject(Runtime&, Value* a, int) { return Value::boolean(a[0].isObject()); }
Value fIsNumeric(Runtime&, Value* a, int) { return Value::boolean(ops::isNumeric(a[0])); }
Value fIsDate(Runtime&, Value* a, int) {
  if (a[0].type() == Type::Date) return Value::boolean(true);
  if (a[0].isString()) return Value::boolean(bridge::readDate(a[0].str()).has_value());
  return Value::boolean(false);
}
Value fVarType(Runtime&, Value* a, int) {
  Value v = a[0];
  if (v.isObject()) {
    if (!v.obj()) return Value::integer(int(Type::Object));
    try {
      v = ops::deref(v);
    } catch (const vb::Error&) {
      return Value::integer(int(Type::Object));
    }
  }
  if (v.isArray()) return Value::integer(8192 + 12);
  return Value::integer(int(v.type()));
}
Value fTypeName(Runtime&, Value* a, int) {
  const Value& v = a[0];
  switch (v.type()) {
    case Type::Empty: return str(QStringLiteral("Empty"));
    case Type::Null: return str(QStringLiteral("Null"));
    case Type::Boolean: return str(QStringLiteral("Boolean"));
    case Type::Integer: return str(QStringLiteral("Integer"));
    case Type::Long: return str(QStringLiteral("Long"));
    case Type::Double: return str(QStringLiteral("Double"));
    case Type::Currency: return str(QStringLiteral("Currency"));
    case Type::Date: return str(QStringLiteral("Date"));
    case Type::String: return str(QStringLiteral("String"));
    case Type::Array: return str(QStringLiteral("Variant()"));
    case Type::Object: return str(v.obj() ? v.obj()->typeName() : QStringLiteral("Nothing"));
  }
  return Value();
}

// ---- conversions ----

Value fCStr(Runtime&, Value* a, int) { return str(text(a[0])); }
Value fCInt(Runtime&, Value* a, int) { return Value::integer(vb::CInt(var(a[0]))); }
Value fCLng(Runtime&, Value* a, int) { return Value::lng(vb::CLng(var(a[0]))); }
Value fCByte(Runtime&, Value* a, int) { return Value::integer(vb::CByte(var(a[0]))); }
Value fCDbl(Runtime&, Value* a, int) {
  // the numbers that are already finite doubles, or hold one exactly
  if (a[0].type() == Type::Double && std::isfinite(a[0].dblValue())) return a[0];
  if (a[0].type() == Type::Integer || a[0].type() == Type::Long) return Value::dbl(a[0].intValue());
  return Value::dbl(vb::CDbl(var(a[0])));
}
Value fCSng(Runtime&, Value* a, int) { return Value::dbl(vb::CSng(var(a[0]))); }
Value fCCur(Runtime&, Value* a, int) { return Value::currency(vb::CCur(var(a[0])).raw()); }
Value fCDate(Runtime&, Value* a, int) {
  if (a[0].type() == Type::Date) return a[0];
  return dateValue(vb::CDate(var(a[0])));
}
Value fCBool(Runtime&, Value* a, int) { return Value::boolean(vb::CBool(var(a[0]))); }
Value fHex(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : str(vb::Hex(var(a[0])));
}
Value fOct(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : str(vb::Oct(var(a[0])));
}

// ---- numbers ----

// Int and Fix keep the subtype of whole numbers and of Currency.
Value wholePart(const Value& v, bool floor) {
  switch (v.type()) {
    case Type::Null: return Value::null();
    case Type::Empty: return Value::integer(0);
    case Type::Boolean:
    case Type::Integer: return Value::integer(v.intValue());
    case Type::Long: return v;
    case Type::Currency: {
      qint64 c = v.curValue(), q = c / 10000, r = c % 10000;
      if (floor && r < 0) --q;
      return Value::currency(q * 10000);
    }
    default: {
      double d = ops::toDouble(v);
      return Value::dbl(floor ? vb::Int(d) : vb::Fix(d));
    }
  }
}
Value fInt(Runtime&, Value* a, int) { return wholePart(a[0], true); }
Value fFix(Runtime&, Value* a, int) { return wholePart(a[0], false); }
Value fAbs(Runtime&, Value* a, int) {
  const Value& v = a[0];
  switch (v.type()) {
    case Type::Null: return Value::null();
    case Type::Empty: return Value::integer(0);
    case Type::Boolean:
    case Type::Integer: return Value::whole(std::abs(qint64(v.intValue())));
    case Type::Long: {
      qint64 x = std::abs(qint64(v.intValue()));
      return x <= INT32_MAX ? Value::lng(qint32(x)) : Value::dbl(double(x));
    }
    case Type::Currency: return Value::currency(vb::Currency::fromRaw(v.curValue()).abs().raw());
    default: return Value::dbl(vb::Abs(ops::toDouble(v)));
  }
}
Value fSgn(Runtime&, Value* a, int) {
  if (a[0].type() == Type::Currency) return Value::integer(vb::Currency::fromRaw(a[0].curValue()).sign());
  return Value::integer(vb::Sgn(ops::toDouble(a[0])));
}
Value fRound(Runtime&, Value* a, int n) {
  const Value& v = a[0];
  int places = n > 1 ? lng(a[1]) : 0;
  if (places < 0) fail(vb::ErrInvalidCall);
  switch (v.type()) {
    case Type::Null: return Value::null();
    case Type::Empty: return Value::integer(0);
    case Type::Boolean:
    case Type::Integer: return Value::integer(v.intValue());
    case Type::Long: return v;
    case Type::Currency: return Value::currency(vb::Round(vb::Currency::fromRaw(v.curValue()), places).raw());
    default: return Value::dbl(vb::Round(ops::toDouble(v), places));
  }
}
double checkedReal(double r) {
  if (!std::isfinite(r)) fail(vb::ErrOverflow);
  return r;
}
Value fSqr(Runtime&, Value* a, int) {
  if (a[0].isNull()) return Value::null();
  double d = ops::toDouble(a[0]);
  if (d < 0) fail(vb::ErrInvalidCall);
  return Value::dbl(std::sqrt(d));
}
Value fExp(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : Value::dbl(checkedReal(std::exp(ops::toDouble(a[0]))));
}
Value fLog(Runtime&, Value* a, int) {
  if (a[0].isNull()) return Value::null();
  double d = ops::toDouble(a[0]);
  if (d <= 0) fail(vb::ErrInvalidCall);
  return Value::dbl(std::log(d));
}
Value fAtn(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : Value::dbl(std::atan(ops::toDouble(a[0])));
}
Value fSin(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : Value::dbl(std::sin(ops::toDouble(a[0])));
}
Value fCos(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : Value::dbl(std::cos(ops::toDouble(a[0])));
}
Value fTan(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : Value::dbl(std::tan(ops::toDouble(a[0])));
}

// ---- dates ----

QDateTime nowToTheSecond() {
  QDateTime now = ui::clock().now();
  QTime t = now.time();
  return QDateTime(now.date(), QTime(t.hour(), t.minute(), t.second()));
}
Value fDate(Runtime&, Value*, int) { return dateValue(QDateTime(ui::clock().today(), QTime(0, 0))); }
Value fNow(Runtime&, Value*, int) { return dateValue(nowToTheSecond()); }
Value fTime(Runtime&, Value*, int) {
  return dateValue(QDateTime(QDate(1899, 12, 30), nowToTheSecond().time()));
}
Value fTimer(Runtime&, Value*, int) {
  return Value::dbl(ui::clock().now().time().msecsSinceStartOfDay() / 1000.0);
}
template <int (*F)(const QVariant&)>
Value datePart(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : Value::integer(F(var(a[0])));
}
Value fWeekday(Runtime&, Value* a, int n) {
  if (a[0].isNull()) return Value::null();
  return Value::integer(vb::Weekday(var(a[0]), optionalInt(a, n, 1, vb::vbSunday)));
}
Value fDateAdd(Runtime&, Value* a, int) {
  if (a[2].isNull()) return Value::null();
  return dateValue(vb::DateAdd(text(a[0]), ops::toDouble(a[1]), var(a[2])));
}
Value fDateDiff(Runtime&, Value* a, int n) {
  if (a[1].isNull() || a[2].isNull()) return Value::null();
  qint64 d = vb::DateDiff(text(a[0]), var(a[1]), var(a[2]), optionalInt(a, n, 3, vb::vbSunday),
                          optionalInt(a, n, 4, vb::vbFirstJan1));
  return d >= INT32_MIN && d <= INT32_MAX ? Value::lng(qint32(d)) : Value::dbl(double(d));
}
Value fDatePart(Runtime&, Value* a, int n) {
  if (a[1].isNull()) return Value::null();
  return Value::integer(vb::DatePart(text(a[0]), var(a[1]), optionalInt(a, n, 2, vb::vbSunday),
                                     optionalInt(a, n, 3, vb::vbFirstJan1)));
}
Value fDateSerial(Runtime&, Value* a, int) {
  return dateValue(vb::DateSerial(lng(a[0]), lng(a[1]), lng(a[2])));
}
Value fTimeSerial(Runtime&, Value* a, int) {
  return dateValue(vb::TimeSerial(lng(a[0]), lng(a[1]), lng(a[2])));
}
Value fDateValue(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : dateValue(vb::DateValue(var(a[0])));
}
Value fTimeValue(Runtime&, Value* a, int) {
  return a[0].isNull() ? Value::null() : dateValue(vb::TimeValue(var(a[0])));
}
Value fMonthName(Runtime&, Value* a, int n) {
  return str(vb::MonthName(lng(a[0]), n > 1 && ops::toBool(a[1])));
}
Value fWeekdayName(Runtime&, Value* a, int n) {
  return str(vb::WeekdayName(lng(a[0]), n > 1 && ops::toBool(a[1]), optionalInt(a, n, 2, vb::vbSunday)));
}

// ---- formatting ----

using NumberFormatter = QString (*)(const QVariant&, int, bool, bool, bool);
template <NumberFormatter F>
Value formatNumeric(Runtime&, Value* a, int n) {
  return str(F(var(a[0]), optionalInt(a, n, 1, -1), tristate(a, n, 2, true), tristate(a, n, 3, false),
               tristate(a, n, 4, true)));
}
Value fFormatDateTime(Runtime&, Value* a, int n) {
  const int named = optionalInt(a, n, 1, vb::vbGeneralDate);
  if (const QVariant* read = bridge::lastDateRead(a[0])) return str(vb::FormatDateTime(*read, named));
  return str(vb::FormatDateTime(var(a[0]), named));
}
Value fFormat(Runtime&, Value* a, int n) {
  return str(vb::Format(var(a[0]), n > 1 ? text(a[1]) : QString(), optionalInt(a, n, 2, vb::vbSunday),
                        optionalInt(a, n, 3, vb::vbFirstJan1)));
}

// ---- refused: a script computes text from its arguments only ----

Value fCreateObject(Runtime&, Value* a, int) { fail(ErrCantCreateObject, text(a[0])); }

const Builtin kBuiltins[] = {
    {"Len", fLen, 1, 1, false, false, Builtin::Length},
    {"Left", fLeft, 2, 2},
    {"Right", fRight, 2, 2},
    {"Mid", fMid, 2, 3},
    {"Trim", fTrim, 1, 1},
    {"LTrim", fLTrim, 1, 1},
    {"RTrim", fRTrim, 1, 1},
    {"UCase", fUCase, 1, 1},
    {"LCase", fLCase, 1, 1},
    {"Space", fSpace, 1, 1},
    {"String", fString, 2, 2},
    {"Chr", fChr, 1, 1},
    {"ChrW", fChrW, 1, 1},
    {"Asc", fAsc, 1, 1},
    {"AscW", fAscW, 1, 1},
    {"InStr", fInStr, 2, 4},
    {"InStrRev", fInStrRev, 2, 4},
    {"Replace", fReplace, 3, 6},
    {"StrReverse", fStrReverse, 1, 1},
    {"StrComp", fStrComp, 2, 3},
    {"Array", fArray, 0, 127},
    {"Split", fSplit, 1, 4},
    {"Join", fJoin, 1, 2},
    {"UBound", fUBound, 1, 2},
    {"LBound", fLBound, 1, 2},
    {"IsArray", fIsArray, 1, 1},
    {"IsNull", fIsNull, 1, 1, false, true},
    {"IsEmpty", fIsEmpty, 1, 1, false, true},
    {"IsObject", fIsObject, 1, 1, true},
    {"IsNumeric", fIsNumeric, 1, 1},
    {"IsDate", fIsDate, 1, 1},
    {"VarType", fVarType, 1, 1, true},
    {"TypeName", fTypeName, 1, 1, true},
    {"CStr", fCStr, 1, 1, false, false, Builtin::Itself},
    {"CInt", fCInt, 1, 1},
    {"CLng", fCLng, 1, 1},
    {"CByte", fCByte, 1, 1},
    {"CDbl", fCDbl, 1, 1},
    {"CSng", fCSng, 1, 1},
    {"CCur", fCCur, 1, 1},
    {"CDate", fCDate, 1, 1},
    {"CBool", fCBool, 1, 1},
    {"Hex", fHex, 1, 1},
    {"Oct", fOct, 1, 1},
    {"Int", fInt, 1, 1},
    {"Fix", fFix, 1, 1},
    {"Abs", fAbs, 1, 1},
    {"Sgn", fSgn, 1, 1},
    {"Round", fRound, 1, 2},
    {"Sqr", fSqr, 1, 1},
    {"Exp", fExp, 1, 1},
    {"Log", fLog, 1, 1},
    {"Atn", fAtn, 1, 1},
    {"Sin", fSin, 1, 1},
    {"Cos", fCos, 1, 1},
    {"Tan", fTan, 1, 1},
    {"Date", fDate, 0, 0},
    {"Now", fNow, 0, 0},
    {"Time", fTime, 0, 0},
    {"Timer", fTimer, 0, 0},
    {"Day", datePart<vb::Day>, 1, 1},
    {"Month", datePart<vb::Month>, 1, 1},
    {"Year", datePart<vb::Year>, 1, 1},
    {"Hour", datePart<vb::Hour>, 1, 1},
    {"Minute", datePart<vb::Minute>, 1, 1},
    {"Second", datePart<vb::Second>, 1, 1},
    {"Weekday", fWeekday, 1, 2},
    {"DateAdd", fDateAdd, 3, 3},
    {"DateDiff", fDateDiff, 3, 5},
    {"DatePart", fDatePart, 2, 4},
    {"DateSerial", fDateSerial, 3, 3},
    {"TimeSerial", fTimeSerial, 3, 3},
    {"DateValue", fDateValue, 1, 1},
    {"TimeValue", fTimeValue, 1, 1},
    {"MonthName", fMonthName, 1, 2},
    {"WeekdayName", fWeekdayName, 1, 3},
    {"FormatNumber", formatNumeric<vb::FormatNumber>, 1, 5},
    {"FormatCurrency", formatNumeric<vb::FormatCurrency>, 1, 5},
    {"FormatPercent", formatNumeric<vb::FormatPercent>, 1, 5},
    {"FormatDateTime", fFormatDateTime, 1, 2},
    {"Format", fFormat, 1, 4},
    {"CreateObject", fCreateObject, 1, 2},
    {"GetObject", fCreateObject, 1, 2},
};

}  // namespace

qsizetype textLength(const Value& v) {
  constexpr qsizetype kMaxText = 100'000'000;
  qint32 n = ops::toLong(v);
  if (n < 0) fail(vb::ErrInvalidCall);
  if (n > kMaxText) fail(ErrOutOfStringSpace);
  guardText(n);
  return n;
}

const Builtin* findBuiltin(const QString& key) {
  static const QHash<QString, const Builtin*> table = [] {
    QHash<QString, const Builtin*> t;
    for (const Builtin& b : kBuiltins) t.insert(QString::fromLatin1(b.name).toLower(), &b);
    return t;
  }();
  return table.value(key);
}

const Value* findConstant(const QString& key) {
  static const QHash<QString, Value> table = [] {
    QHash<QString, Value> t;
    auto text = [&](const char* name, QString v) { t.insert(QString::fromLatin1(name).toLower(), Value::string(v)); };
    auto num = [&](const char* name, qint64 v) { t.insert(QString::fromLatin1(name).toLower(), Value::whole(v)); };
    text("vbCrLf", vb::vbCrLf);
    text("vbNewLine", vb::vbCrLf);
    text("vbCr", vb::vbCr);
    text("vbLf", vb::vbLf);
    text("vbTab", vb::vbTab);
    text("vbNullString", QString());
    text("vbNullChar", vb::vbNullChar);
    text("vbFormFeed", QStringLiteral("\f"));
    text("vbVerticalTab", QStringLiteral("\v"));
    num("vbSunday", vb::vbSunday);
    num("vbMonday", vb::vbMonday);
    num("vbTuesday", vb::vbTuesday);
    num("vbWednesday", vb::vbWednesday);
    num("vbThursday", vb::vbThursday);
    num("vbFriday", vb::vbFriday);
    num("vbSaturday", vb::vbSaturday);
    num("vbUseSystemDayOfWeek", vb::vbUseSystemDayOfWeek);
    num("vbUseSystem", vb::vbUseSystem);
    num("vbFirstJan1", vb::vbFirstJan1);
    num("vbFirstFourDays", vb::vbFirstFourDays);
    num("vbFirstFullWeek", vb::vbFirstFullWeek);
    num("vbGeneralDate", vb::vbGeneralDate);
    num("vbLongDate", vb::vbLongDate);
    num("vbShortDate", vb::vbShortDate);
    num("vbLongTime", vb::vbLongTime);
    num("vbShortTime", vb::vbShortTime);
    num("vbBinaryCompare", vb::vbBinaryCompare);
    num("vbTextCompare", vb::vbTextCompare);
    num("vbDatabaseCompare", 2);
    num("vbUseDefault", -2);
    num("vbTrue", -1);
    num("vbFalse", 0);
    num("vbEmpty", 0);
    num("vbNull", 1);
    num("vbInteger", 2);
    num("vbLong", 3);
    num("vbSingle", 4);
    num("vbDouble", 5);
    num("vbCurrency", 6);
    num("vbDate", 7);
    num("vbString", 8);
    num("vbObject", 9);
    num("vbError", 10);
    num("vbBoolean", 11);
    num("vbVariant", 12);
    num("vbByte", 17);
    num("vbArray", 8192);
    num("vbObjectError", -2147221504LL);
    return t;
  }();
  auto it = table.constFind(key);
  return it == table.constEnd() ? nullptr : &*it;
}

}  // namespace script
