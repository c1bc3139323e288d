#pragma once
// Null and Empty in QVariant terms, and the runtime's type inquiries.
//   Empty: an invalid QVariant (an unassigned variable).
//   Null:  QVariant::fromValue(nullptr), and also a typed QVariant that holds no value, which is
//          how Qt SQL hands over a NULL column.

#include <QString>
#include <QVariant>

namespace vb {

inline QVariant Null() { return QVariant::fromValue(nullptr); }
inline QVariant Empty() { return QVariant(); }

inline bool IsEmpty(const QVariant& v) { return !v.isValid(); }
inline bool IsNull(const QVariant& v) { return v.isValid() && v.isNull(); }

enum VbVarType {
  vbEmpty = 0,
  vbNull = 1,
  vbInteger = 2,
  vbLong = 3,
  vbSingle = 4,
  vbDouble = 5,
  vbCurrency = 6,
  vbDate = 7,
  vbString = 8,
  vbObject = 9,
  vbBoolean = 11,
  vbByte = 17,
};

// The runtime's type of the value: 16-bit integers are vbInteger, 32- and 64-bit ones vbLong,
// dates and times vbDate, texts and characters vbString; other types report vbObject.
VbVarType VarType(const QVariant& v);
// "Empty", "Null", "Integer", "Long", "Single", "Double", "Currency", "Date", "String",
// "Boolean", "Byte" or "Object".
QString TypeName(const QVariant& v);

// True for the numeric types (integers, floating point, Currency; not Boolean, not text).
bool isNumberType(const QVariant& v);

}  // namespace vb
