#include "platform/vb/Variant.h"

#include "platform/vb/Currency.h"

namespace vb {

VbVarType VarType(const QVariant& v) {
  if (IsEmpty(v)) return vbEmpty;
  if (IsNull(v)) return vbNull;
  if (v.metaType() == QMetaType::fromType<Currency>()) return vbCurrency;
  switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort: return vbInteger;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return vbLong;
    case QMetaType::Float: return vbSingle;
    case QMetaType::Double: return vbDouble;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: return vbDate;
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray: return vbString;
    case QMetaType::Bool: return vbBoolean;
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar: return vbByte;
    default: return vbObject;
  }
}

QString TypeName(const QVariant& v) {
  switch (VarType(v)) {
    case vbEmpty: return QStringLiteral("Empty");
    case vbNull: return QStringLiteral("Null");
    case vbInteger: return QStringLiteral("Integer");
    case vbLong: return QStringLiteral("Long");
    case vbSingle: return QStringLiteral("Single");
    case vbDouble: return QStringLiteral("Double");
    case vbCurrency: return QStringLiteral("Currency");
    case vbDate: return QStringLiteral("Date");
    case vbString: return QStringLiteral("String");
    case vbBoolean: return QStringLiteral("Boolean");
    case vbByte: return QStringLiteral("Byte");
    case vbObject: break;
  }
  return QStringLiteral("Object");
}

bool isNumberType(const QVariant& v) {
  const VbVarType t = VarType(v);
  return t == vbInteger || t == vbLong || t == vbSingle || t == vbDouble || t == vbCurrency || t == vbByte;
}

}  // namespace vb
