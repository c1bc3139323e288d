#pragma once
// The script's variant: Empty, Null, Boolean, Integer (16 bits), Long (32 bits), Double,
// Currency (64-bit integer scaled by 10,000), Date (days since 30/12/1899 with the time as
// the fraction), String, Object and Array. Internal to the engine; hosts see QVariant.

#include <QString>
#include <QVariant>
#include <cstring>
#include <memory>
#include <vector>

namespace script {

class Object;
using ObjectPtr = std::shared_ptr<Object>;
struct Array;
using ArrayPtr = std::shared_ptr<Array>;

// Values of the script's VarType.
enum class Type : quint8 {
  Empty = 0, Null = 1, Integer = 2, Long = 3, Double = 5, Currency = 6, Date = 7,
  String = 8, Object = 9, Boolean = 11, Array = 12,
};

// Large data of the run in progress on this thread (none outside a run): `work` bytes handled
// count towards its time limit, and `extra` bytes about to be taken must stay under its memory
// ceiling, else the run ends with "Memória insuficiente" (not trappable).
void guardLarge(qint64 work, qint64 extra);
constexpr qsizetype kLargeText = qsizetype(1) << 16;  // characters: smaller texts are not looked at
// A text about to be made `chars` characters long.
inline void guardText(qsizetype chars) {
  if (chars >= kLargeText) guardLarge(qint64(chars) * 2, qint64(chars) * 2);
}

class Value {
 public:
  Value() : t_(Type::Empty), raw_{} {}
  Q_ALWAYS_INLINE Value(const Value& o) : t_(o.t_) { copyFrom(o); }
  Q_ALWAYS_INLINE Value(Value&& o) noexcept : t_(o.t_) { moveFrom(o); }
  Value& operator=(const Value& o) {
    if (this != &o) {
      Value t(o);
      *this = std::move(t);
    }
    return *this;
  }
  Q_ALWAYS_INLINE Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      release();
      t_ = o.t_;
      moveFrom(o);
    }
    return *this;
  }
  Q_ALWAYS_INLINE ~Value() { release(); }

  static Value null() { Value v; v.t_ = Type::Null; return v; }
  static Value boolean(bool b) { Value v; v.t_ = Type::Boolean; v.i_ = b ? -1 : 0; return v; }
  static Value integer(qint32 i) { Value v; v.t_ = Type::Integer; v.i_ = i; return v; }
  static Value lng(qint32 i) { Value v; v.t_ = Type::Long; v.i_ = i; return v; }
  static Value dbl(double d) { Value v; v.t_ = Type::Double; v.d_ = d; return v; }
  static Value currency(qint64 scaled) { Value v; v.t_ = Type::Currency; v.c_ = scaled; return v; }
  static Value date(double d) { Value v; v.t_ = Type::Date; v.d_ = d; return v; }
  static Value string(QString s) {
    if (s.size() >= kLargeText) guardLarge(s.size() * 2, 0);
    Value v;
    v.t_ = Type::String;
    new (&v.s_) QString(std::move(s));
    return v;
  }
  static Value object(ObjectPtr o);       // a null pointer is Nothing
  static Value array(ArrayPtr a);
  // Smallest integer subtype that holds n (Integer, Long), else Double.
  static Value whole(qint64 n);

  Type type() const { return t_; }
  bool isEmpty() const { return t_ == Type::Empty; }
  bool isNull() const { return t_ == Type::Null; }
  bool isString() const { return t_ == Type::String; }
  bool isObject() const { return t_ == Type::Object; }
  bool isArray() const { return t_ == Type::Array; }
  bool isNothing() const { return t_ == Type::Object && !p_; }
  // Integer, Long, Double, Currency, Date, Boolean or Empty.
  bool isNumeric() const {
    return t_ != Type::Null && t_ != Type::String && t_ != Type::Object && t_ != Type::Array;
  }

  // Raw payloads; valid only for the matching type.
  qint32 intValue() const { return i_; }        // Integer, Long, Boolean
  double dblValue() const { return d_; }        // Double, Date
  qint64 curValue() const { return c_; }        // Currency
  bool boolValue() const { return i_ != 0; }    // Boolean
  const QString& str() const { return t_ == Type::String ? s_ : emptyText(); }  // String; else ""
  QString& str() { return s_; }                 // String only

  Object* obj() const { return t_ == Type::Object ? static_cast<Object*>(p_.get()) : nullptr; }
  ObjectPtr objPtr() const;
  Array* arr() const { return t_ == Type::Array ? static_cast<Array*>(p_.get()) : nullptr; }
  ArrayPtr arrPtr() const;
  long refCount() const { return holdsPointer() ? p_.use_count() : 0; }

 private:
  static const QString& emptyText();
  bool holdsPointer() const { return t_ == Type::Object || t_ == Type::Array; }
  // Every type below String holds a plain number (or nothing): one test tells most values.
  bool plain() const { return t_ < Type::String || t_ == Type::Boolean; }
  // The payload of `o` (of type t_) copied or moved into this value, whose payload is dead.
  // Forced inline: the build optimises at -O1, which leaves these as calls on every copy, move
  // and destruction of a value.
  Q_ALWAYS_INLINE void copyFrom(const Value& o) {
    if (plain()) std::memcpy(raw_, o.raw_, sizeof raw_);
    else if (t_ == Type::String) new (&s_) QString(o.s_);
    else new (&p_) std::shared_ptr<void>(o.p_);
  }
  Q_ALWAYS_INLINE void moveFrom(Value& o) noexcept {
    if (plain()) {
      std::memcpy(raw_, o.raw_, sizeof raw_);
    } else if (t_ == Type::String) {
      new (&s_) QString(std::move(o.s_));
      o.s_.~QString();
    } else {
      new (&p_) std::shared_ptr<void>(std::move(o.p_));
      o.p_.~shared_ptr();
    }
    o.t_ = Type::Empty;
    std::memset(o.raw_, 0, sizeof o.raw_);
  }
  Q_ALWAYS_INLINE void release() noexcept {
    if (plain()) return;
    if (t_ == Type::String) s_.~QString();
    else p_.~shared_ptr();
  }

  Type t_;
  // One payload, by t_: the numbers, the text of a String, the Object or Array.
  union {
    qint32 i_;
    double d_;
    qint64 c_;
    QString s_;
    std::shared_ptr<void> p_;   // Object or Array
    quintptr raw_[sizeof(QString) / sizeof(quintptr)];   // all of it, for numbers and Empty
  };
};

static_assert(sizeof(QString) >= sizeof(std::shared_ptr<void>));

// A dynamic or fixed array; the lower bound of every dimension is 0. Elements are stored
// with the first index varying fastest, so that ReDim Preserve of the last dimension
// keeps the stored order.
struct Array {
  std::vector<qint32> ubound;   // per dimension; an unallocated dynamic array has none
  std::vector<Value> data;
  bool fixed = false;           // declared with bounds by Dim: ReDim refuses it

  static ArrayPtr make(std::vector<qint32> bounds, bool fixed = false);
  static ArrayPtr fromList(std::vector<Value> items);
  int dims() const { return int(ubound.size()); }
  // Position of the element at the given subscripts; throws "Subscript out of range".
  size_t offset(const qint32* subs, int n) const;
  ArrayPtr clone() const;
};

// The serial number of a date: days since 30/12/1899, the time of day as the fraction.
double toOleDate(const QDateTime& dt);

}  // namespace script
