#pragma once
// Conversions and operators of the script's variants, with the language's rules: Null
// propagation, the numeric subtype of a result (Integer, Long, Currency, Double, Date,
// widening instead of overflowing), text and number comparison.

#include "platform/script/Value.h"

namespace script::ops {

// The object's default value when v is an object (Nothing: "Object variable not set"),
// else v itself.
Value deref(const Value& v);
// For a reader of nothing but Empty and Null: in `out` a value of the kind deref(v) gives
// (Empty, Null, or a number standing for any other value) without making it, where the object
// keeps its default value and that is plainly a text, a number, Null or Empty; false otherwise
// (deref it then).
bool defaultKind(const Value& v, Value& out);

// Conversions, as the language does them implicitly. Null gives "Invalid use of Null".
double toDouble(const Value& v);
qint32 toLong(const Value& v);       // rounded half to even; "Overflow" outside Long
double toDate(const Value& v);       // days since 30/12/1899
bool toBool(const Value& v);
QString toText(const Value& v);
// The conversion the If statement and loops use: Null and Empty are false.
bool isTrue(const Value& v);
// Whether the value is a number or a text that reads as one (IsNumeric).
bool isNumeric(const Value& v);

// The texts of the operators, for error messages.
enum class Op : quint8 {
  Add, Sub, Mul, Div, IntDiv, Mod, Pow, Concat,
  Eq, Ne, Lt, Gt, Le, Ge, Is,
  And, Or, Xor, Eqv, Imp,
};

Value add(const Value& a, const Value& b);
Value sub(const Value& a, const Value& b);
Value mul(const Value& a, const Value& b);
Value div(const Value& a, const Value& b);
Value intDiv(const Value& a, const Value& b);
Value mod(const Value& a, const Value& b);
Value pow(const Value& a, const Value& b);
Value neg(const Value& a);
Value concat(const Value& a, const Value& b);
// Appends v to `into` as `into = into & v` would, in place where it can.
void appendText(Value& into, const Value& v);

Value logicNot(const Value& a);
Value logic(Op op, const Value& a, const Value& b);   // And Or Xor Eqv Imp

// Comparison operands that are literals in the source are "hard": a text compared with a
// numeric literal is read as a number, a number compared with a text literal is written
// as text. Two variables of which one is a number and the other a text compare the number
// as the lesser.
enum class Hard : quint8 { None, Number, Text };
// -1, 0 or 1; `isNull` set when either side is Null.
int compare(const Value& a, const Value& b, Hard ha, Hard hb, bool& isNull, bool textCompare = false);
Value relational(Op op, const Value& a, const Value& b, Hard ha = Hard::None, Hard hb = Hard::None);

[[noreturn]] void fail(int number);
[[noreturn]] void fail(int number, const QString& detail);

}  // namespace script::ops
