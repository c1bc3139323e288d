#include "platform/script/Ops.h"

#include "platform/script/Errors.h"
#include "platform/script/Object.h"
#include "platform/script/VbBridge.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace script::ops {

void fail(int number) {
  throw vb::Error(number, errorText(number));
}

void fail(int number, const QString& detail) {
  throw vb::Error(number, errorText(number) + QStringLiteral(": '") + detail + QLatin1Char('\''));
}

namespace {

Value defaultValue(Object* o) {
  if (!o) fail(ErrObjectNotSet);
  if (const QVariant* kept = o->defaultValueInPlace()) return bridge::fromVariant(*kept);
  return bridge::fromVariant(o->invoke(Object::DefaultMember, {}));
}

}  // namespace

Value deref(const Value& v) {
  if (!v.isObject()) return v;
  // A value the object keeps (a field's) that is no object, read at once
  if (Object* o = v.obj()) {
    if (const QVariant* kept = o->defaultValueInPlace()) {
      Value r = bridge::fromVariant(*kept);
      if (!r.isObject()) return r;
    }
  }
  // A default member may itself be an object with a default member (a collection's item).
  Value r = defaultValue(v.obj());
  for (int level = 1; level < 3 && r.isObject(); ++level) r = defaultValue(r.obj());
  if (r.isObject()) fail(vb::ErrTypeMismatch);
  return r;
}

bool defaultKind(const Value& v, Value& out) {
  Object* o = v.obj();
  if (!o) return false;
  const QVariant* kept = o->defaultValueInPlace();
  if (!kept) return false;
  // as bridge::fromVariant reads it: no type is Empty, a value not made or the null pointer
  // (vb::Null) is Null, a text or a number is neither
  const QVariant::Private& d = kept->data_ptr();
  const QtPrivate::QMetaTypeInterface* t = d.typeInterface();
  if (!t) {
    out = Value();
    return true;
  }
  if (d.is_null || t == QMetaType::fromType<std::nullptr_t>().iface()) {
    out = Value::null();
    return true;
  }
  if (t == QMetaType::fromType<QString>().iface() || t == QMetaType::fromType<double>().iface() ||
      t == QMetaType::fromType<int>().iface() || t == QMetaType::fromType<qlonglong>().iface()) {
    out = Value::integer(0);
    return true;
  }
  // a date with a day and a clock time, as fromVariant reads it (without them it raises)
  if (t == QMetaType::fromType<QDateTime>().iface()) {
    const QDateTime& dt = *static_cast<const QDateTime*>(kept->constData());
    if (!dt.date().isValid() || !dt.time().isValid()) return false;
    out = Value::integer(0);
    return true;
  }
  return false;
}

namespace {

// Rounds half to even and checks the Long range.
qint32 roundLong(double d) {
  double r = std::nearbyint(d);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) fail(vb::ErrOverflow);
  return qint32(r);
}

constexpr qint64 kCurScale = vb::Currency::Scale;

qint64 curFromDouble(double d) { return vb::Currency(d).raw(); }

double numberOfText(const QString& s) {
  if (auto d = bridge::readNumber(s)) return *d;
  fail(vb::ErrTypeMismatch);
}

// Operand of arithmetic, classified by the subtype the result takes.
enum class NK : quint8 { Int, Lng, Cur, Dbl, Date };
struct Num {
  NK k;
  qint64 i = 0;     // Int, Lng: the value; Cur: scaled
  double d = 0;     // Dbl, Date
};

Num num(const Value& v) {
  switch (v.type()) {
    case Type::Empty: return {NK::Int, 0};
    case Type::Boolean:
    case Type::Integer: return {NK::Int, v.intValue()};
    case Type::Long: return {NK::Lng, v.intValue()};
    case Type::Currency: return {NK::Cur, v.curValue()};
    case Type::Double: return {NK::Dbl, 0, v.dblValue()};
    case Type::Date: return {NK::Date, 0, v.dblValue()};
    case Type::String: return {NK::Dbl, 0, numberOfText(v.str())};
    case Type::Object: return num(deref(v));
    case Type::Null: fail(vb::ErrInvalidUseOfNull);
    case Type::Array: break;
  }
  fail(vb::ErrTypeMismatch);
}

double asDouble(const Num& n) {
  switch (n.k) {
    case NK::Int:
    case NK::Lng: return double(n.i);
    case NK::Cur: return double(n.i) / kCurScale;
    default: return n.d;
  }
}

qint64 asCur(const Num& n) {
  switch (n.k) {
    case NK::Int:
    case NK::Lng: return n.i * kCurScale;
    case NK::Cur: return n.i;
    default: return curFromDouble(n.d);
  }
}

Value intResult(qint64 r, bool bothInteger) {
  if (bothInteger && r >= -32768 && r <= 32767) return Value::integer(qint32(r));
  if (r >= INT32_MIN && r <= INT32_MAX) return Value::lng(qint32(r));
  return Value::dbl(double(r));
}

bool isIntegral(Type t) {
  return t == Type::Integer || t == Type::Long;
}

// Object operands become their default values; everything else is taken as it is.
struct Plain {
  Value held;
  const Value* p;
  explicit Plain(const Value& v) : p(&v) {
    if (v.isObject()) { held = deref(v); p = &held; }
  }
  const Value& operator*() const { return *p; }
  const Value* operator->() const { return p; }
};

enum class Arith : quint8 { Add, Sub, Mul };

Value arith(Arith op, const Value& av, const Value& bv) {
  Num x = num(av), y = num(bv);
  if (op != Arith::Mul && (x.k == NK::Date || y.k == NK::Date)) {
    double r = op == Arith::Add ? asDouble(x) + asDouble(y) : asDouble(x) - asDouble(y);
    if (op == Arith::Sub && x.k == NK::Date && y.k == NK::Date) return Value::dbl(r);
    return Value::date(r);
  }
  if (x.k == NK::Dbl || y.k == NK::Dbl || x.k == NK::Date || y.k == NK::Date) {
    double a = asDouble(x), b = asDouble(y);
    double r = op == Arith::Add ? a + b : op == Arith::Sub ? a - b : a * b;
    if (!std::isfinite(r)) fail(vb::ErrOverflow);
    return Value::dbl(r);
  }
  if (x.k == NK::Cur || y.k == NK::Cur) {
    vb::Currency a = vb::Currency::fromRaw(asCur(x)), b = vb::Currency::fromRaw(asCur(y));
    vb::Currency r = op == Arith::Add ? a + b : op == Arith::Sub ? a - b : a * b;
    return Value::currency(r.raw());
  }
  qint64 r = op == Arith::Add ? x.i + y.i : op == Arith::Sub ? x.i - y.i : x.i * y.i;
  return intResult(r, x.k == NK::Int && y.k == NK::Int);
}

bool intLike(Type t) { return t == Type::Empty || t == Type::Boolean || t == Type::Integer; }

}  // namespace

double toDouble(const Value& v) {
  switch (v.type()) {
    case Type::Empty: return 0;
    case Type::Boolean:
    case Type::Integer:
    case Type::Long: return v.intValue();
    case Type::Double:
    case Type::Date: return v.dblValue();
    case Type::Currency: return double(v.curValue()) / kCurScale;
    case Type::String: return numberOfText(v.str());
    case Type::Object: return toDouble(deref(v));
    case Type::Null: fail(vb::ErrInvalidUseOfNull);
    case Type::Array: break;
  }
  fail(vb::ErrTypeMismatch);
}

qint32 toLong(const Value& v) {
  switch (v.type()) {
    case Type::Empty: return 0;
    case Type::Boolean:
    case Type::Integer:
    case Type::Long: return v.intValue();
    case Type::Currency: {
      qint64 c = v.curValue();
      qint64 q = c / kCurScale, rem = c % kCurScale;
      if (rem < 0) rem = -rem;
      if (rem * 2 > kCurScale || (rem * 2 == kCurScale && (q & 1))) q += c < 0 ? -1 : 1;
      if (q < INT32_MIN || q > INT32_MAX) fail(vb::ErrOverflow);
      return qint32(q);
    }
    default: return roundLong(toDouble(v));
  }
}

double toDate(const Value& v) {
  switch (v.type()) {
    case Type::Date: return v.dblValue();
    case Type::String:
      if (auto d = bridge::readDate(v.str())) return *d;
      fail(vb::ErrTypeMismatch);
    case Type::Object: return toDate(deref(v));
    default: return toDouble(v);
  }
}

bool toBool(const Value& v) {
  switch (v.type()) {
    case Type::Empty: return false;
    case Type::Boolean:
    case Type::Integer:
    case Type::Long: return v.intValue() != 0;
    case Type::Currency: return v.curValue() != 0;
    case Type::Double:
    case Type::Date: return v.dblValue() != 0;
    case Type::String: {
      if (auto b = bridge::readBool(v.str())) return *b;
      return numberOfText(v.str()) != 0;
    }
    case Type::Object: return toBool(deref(v));
    case Type::Null: fail(vb::ErrInvalidUseOfNull);
    case Type::Array: break;
  }
  fail(vb::ErrTypeMismatch);
}

bool isTrue(const Value& v) {
  switch (v.type()) {
    case Type::Boolean:
    case Type::Integer:
    case Type::Long: return v.intValue() != 0;
    case Type::Null:
    case Type::Empty: return false;
    case Type::Object: return isTrue(deref(v));
    default: return toBool(v);
  }
}

QString toText(const Value& v) {
  switch (v.type()) {
    case Type::Empty: return {};
    case Type::String: return v.str();
    case Type::Integer:
    case Type::Long: return QString::number(v.intValue());
    case Type::Boolean: return bridge::boolText(v.boolValue());
    case Type::Double: return bridge::doubleText(v.dblValue());
    case Type::Currency: return bridge::currencyText(v.curValue());
    case Type::Date: return bridge::dateText(v.dblValue());
    case Type::Object: return toText(deref(v));
    case Type::Null: fail(vb::ErrInvalidUseOfNull);
    case Type::Array: break;
  }
  fail(vb::ErrTypeMismatch);
}

bool isNumeric(const Value& v) {
  switch (v.type()) {
    case Type::Empty:
    case Type::Boolean:
    case Type::Integer:
    case Type::Long:
    case Type::Double:
    case Type::Currency: return true;
    case Type::String: return bridge::readNumber(v.str()).has_value();
    case Type::Object: return isNumeric(deref(v));
    default: return false;
  }
}

Value add(const Value& a, const Value& b) {
  if (a.type() == Type::Integer && b.type() == Type::Integer)
    return intResult(qint64(a.intValue()) + b.intValue(), true);
  if (isIntegral(a.type()) && isIntegral(b.type()))
    return intResult(qint64(a.intValue()) + b.intValue(), false);
  Plain x(a), y(b);
  if (x->isNull() || y->isNull()) return Value::null();
  if (x->isString() && (y->isString() || y->isEmpty())) return Value::string(x->str() + y->str());
  if (x->isEmpty() && y->isString()) return *y;
  return arith(Arith::Add, *x, *y);
}

Value sub(const Value& a, const Value& b) {
  if (isIntegral(a.type()) && isIntegral(b.type()))
    return intResult(qint64(a.intValue()) - b.intValue(),
                     a.type() == Type::Integer && b.type() == Type::Integer);
  Plain x(a), y(b);
  if (x->isNull() || y->isNull()) return Value::null();
  return arith(Arith::Sub, *x, *y);
}

Value mul(const Value& a, const Value& b) {
  if (isIntegral(a.type()) && isIntegral(b.type()))
    return intResult(qint64(a.intValue()) * b.intValue(),
                     a.type() == Type::Integer && b.type() == Type::Integer);
  Plain x(a), y(b);
  if (x->isNull() || y->isNull()) return Value::null();
  return arith(Arith::Mul, *x, *y);
}

Value div(const Value& a, const Value& b) {
  Plain x(a), y(b);
  if (x->isNull() || y->isNull()) return Value::null();
  double n = toDouble(*x), d = toDouble(*y);
  if (d == 0) fail(n == 0 ? vb::ErrOverflow : vb::ErrDivisionByZero);
  double r = n / d;
  if (!std::isfinite(r)) fail(vb::ErrOverflow);
  return Value::dbl(r);
}

namespace {
Value wholeDivision(const Value& a, const Value& b, bool remainder) {
  Plain x(a), y(b);
  if (x->isNull() || y->isNull()) return Value::null();
  qint64 n = toLong(*x), d = toLong(*y);
  if (d == 0) fail(vb::ErrDivisionByZero);
  qint64 r = remainder ? n % d : n / d;
  if (r > INT32_MAX) fail(vb::ErrOverflow);
  bool small = intLike(x->type()) && intLike(y->type());
  return small && r >= -32768 && r <= 32767 ? Value::integer(qint32(r)) : Value::lng(qint32(r));
}
}  // namespace

Value intDiv(const Value& a, const Value& b) { return wholeDivision(a, b, false); }
Value mod(const Value& a, const Value& b) { return wholeDivision(a, b, true); }

Value pow(const Value& a, const Value& b) {
  Plain x(a), y(b);
  if (x->isNull() || y->isNull()) return Value::null();
  double base = toDouble(*x), e = toDouble(*y);
  if ((base == 0 && e < 0) || (base < 0 && e != std::trunc(e))) fail(vb::ErrInvalidCall);
  double r = std::pow(base, e);
  if (!std::isfinite(r)) fail(vb::ErrOverflow);
  return Value::dbl(r);
}

Value neg(const Value& a) {
  Plain x(a);
  switch (x->type()) {
    case Type::Null: return Value::null();
    case Type::Empty: return Value::integer(0);
    case Type::Boolean:
    case Type::Integer: return intResult(-qint64(x->intValue()), true);
    case Type::Long: return intResult(-qint64(x->intValue()), false);
    case Type::Double: return Value::dbl(-x->dblValue());
    case Type::Date: return Value::date(-x->dblValue());
    case Type::Currency: return Value::currency(-x->curValue());
    default: return Value::dbl(-toDouble(*x));
  }
}

Value concat(const Value& a, const Value& b) {
  Plain x(a), y(b);
  if (x->isNull() && y->isNull()) return Value::null();
  QString r = x->isNull() ? QString() : toText(*x);
  if (!y->isNull()) {
    const QString t = toText(*y);
    guardText(r.size() + t.size());
    r += t;
  }
  return Value::string(std::move(r));
}

void appendText(Value& into, const Value& v) {
  if (into.isString()) {
    if (v.isString()) {
      guardText(into.str().size() + v.str().size());
      into.str() += v.str();
      return;
    }
    Plain y(v);
    if (!y->isNull()) into.str() += toText(*y);
    return;
  }
  into = concat(into, v);
}

namespace {

qint32 logicOperand(const Value& v) {
  if (v.isString()) {
    if (auto b = bridge::readBool(v.str())) return *b ? -1 : 0;
  }
  return toLong(v);
}

bool isFalse(const Value& v) { return !v.isNull() && logicOperand(v) == 0; }
bool isAllOnes(const Value& v) { return !v.isNull() && logicOperand(v) == -1; }

}  // namespace

Value logicNot(const Value& a) {
  Plain x(a);
  switch (x->type()) {
    case Type::Null: return Value::null();
    case Type::Boolean: return Value::boolean(!x->boolValue());
    case Type::Empty: return Value::integer(-1);
    case Type::Integer: return Value::integer(~x->intValue());
    default: return Value::lng(~logicOperand(*x));
  }
}

Value logic(Op op, const Value& a, const Value& b) {
  Plain xp(a), yp(b);
  const Value& x = *xp;
  const Value& y = *yp;
  if (x.type() == Type::Boolean && y.type() == Type::Boolean) {
    bool p = x.boolValue(), q = y.boolValue();
    switch (op) {
      case Op::And: return Value::boolean(p && q);
      case Op::Or: return Value::boolean(p || q);
      case Op::Xor: return Value::boolean(p != q);
      case Op::Eqv: return Value::boolean(p == q);
      default: return Value::boolean(!p || q);
    }
  }
  if (x.isNull() || y.isNull()) {
    const Value& other = x.isNull() ? y : x;
    switch (op) {
      case Op::And: return isFalse(other) ? other : Value::null();
      case Op::Or: return isAllOnes(other) ? other : Value::null();
      case Op::Imp:
        if (x.isNull()) return isAllOnes(y) ? y : Value::null();
        if (isFalse(x)) return x.type() == Type::Boolean ? Value::boolean(true) : Value::integer(-1);
        return Value::null();
      default: return Value::null();
    }
  }
  qint32 p = logicOperand(x), q = logicOperand(y);
  qint32 r;
  switch (op) {
    case Op::And: r = p & q; break;
    case Op::Or: r = p | q; break;
    case Op::Xor: r = p ^ q; break;
    case Op::Eqv: r = ~(p ^ q); break;
    default: r = ~p | q; break;
  }
  return intLike(x.type()) && intLike(y.type()) ? Value::integer(qint16(r)) : Value::lng(r);
}

namespace {

int sign(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

int textCmp(const QString& a, const QString& b, bool textCompare) {
  int c = QString::compare(a, b, textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int numCmp(const Value& a, const Value& b) {
  Num x = num(a), y = num(b);
  if ((x.k == NK::Int || x.k == NK::Lng) && (y.k == NK::Int || y.k == NK::Lng))
    return x.i < y.i ? -1 : x.i > y.i ? 1 : 0;
  if ((x.k == NK::Cur || y.k == NK::Cur) && x.k != NK::Dbl && y.k != NK::Dbl && x.k != NK::Date &&
      y.k != NK::Date) {
    qint64 p = asCur(x), q = asCur(y);
    return p < q ? -1 : p > q ? 1 : 0;
  }
  return sign(asDouble(x) - asDouble(y));
}

}  // namespace

int compare(const Value& a, const Value& b, Hard ha, Hard hb, bool& isNull, bool textCompare) {
  isNull = false;
  if (isIntegral(a.type()) && isIntegral(b.type()))
    return a.intValue() < b.intValue() ? -1 : a.intValue() > b.intValue() ? 1 : 0;
  Plain xp(a), yp(b);
  const Value& x = *xp;
  const Value& y = *yp;
  if (x.isNull() || y.isNull()) { isNull = true; return 0; }
  if (x.isArray() || y.isArray()) fail(vb::ErrTypeMismatch);
  bool sx = x.isString(), sy = y.isString();
  if (sx && sy) return textCmp(x.str(), y.str(), textCompare);
  if (!sx && !sy) return numCmp(x, y);
  // one text, one number or Empty
  const Value& s = sx ? x : y;
  const Value& n = sx ? y : x;
  Hard hs = sx ? ha : hb, hn = sx ? hb : ha;
  int r;
  if (n.isEmpty())
    r = textCmp(s.str(), QString(), textCompare);
  else if (hn == Hard::Number)
    r = sign(numberOfText(s.str()) - toDouble(n));
  else if (hs == Hard::Text)
    r = textCmp(s.str(), toText(n), textCompare);
  else
    r = 1;   // a number is less than a text
  return sx ? r : -r;
}

Value relational(Op op, const Value& a, const Value& b, Hard ha, Hard hb) {
  bool isNull;
  int c = compare(a, b, ha, hb, isNull);
  if (isNull) return Value::null();
  switch (op) {
    case Op::Eq: return Value::boolean(c == 0);
    case Op::Ne: return Value::boolean(c != 0);
    case Op::Lt: return Value::boolean(c < 0);
    case Op::Gt: return Value::boolean(c > 0);
    case Op::Le: return Value::boolean(c <= 0);
    default: return Value::boolean(c >= 0);
  }
}

}  // namespace script::ops
