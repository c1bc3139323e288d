#include "platform/script/VbBridge.h"

#include "platform/script/Object.h"
#include "platform/script/Ops.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Variant.h"

#include <cmath>
#include <cstring>

namespace script::bridge {

QString doubleText(double d) { return vb::CStr(QVariant(d)); }

QString currencyText(qint64 scaled) { return vb::Currency::fromRaw(scaled).toString(); }

QString dateText(double ole) { return vb::CStr(QVariant(vb::SerialToDate(ole))); }

QString boolText(bool b) { return vb::CStr(QVariant(b)); }

std::optional<double> readNumber(const QString& s) { return vb::parseNumber(s); }

std::optional<double> readDate(const QString& s) {
  if (auto d = vb::parseDate(s)) return vb::DateToSerial(*d);
  return std::nullopt;
}

std::optional<bool> readBool(const QString& s) {
  QString t = s.trimmed();
  if (t.compare(u"true", Qt::CaseInsensitive) == 0 || t.compare(u"verdadeiro", Qt::CaseInsensitive) == 0)
    return true;
  if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t.compare(u"falso", Qt::CaseInsensitive) == 0)
    return false;
  return std::nullopt;
}

namespace {

QVariant arrayToVariant(const Array& a, int dim, size_t offset, size_t stride) {
  // dimension `dim` of the array, the elements of the lower dimensions fixed by `offset`
  QVariantList list;
  qint32 n = a.ubound[size_t(dim)] + 1;
  list.reserve(n);
  for (qint32 k = 0; k < n; ++k) {
    size_t off = offset + size_t(k) * stride;
    if (dim + 1 == a.dims())
      list.append(toVariant(a.data[off]));
    else
      list.append(arrayToVariant(a, dim + 1, off, stride * size_t(a.ubound[size_t(dim)] + 1)));
  }
  return list;
}

}  // namespace

namespace {
struct DateRead {
  double serial = 0;
  QVariant date;
};
thread_local DateRead lastRead;

Value localDate(const QVariant& v) {
  const QDateTime& dt = *static_cast<const QDateTime*>(v.constData());
  const double serial = vb::DateToSerial(dt);
  if (dt.timeSpec() == Qt::LocalTime) {
    lastRead.serial = serial;
    lastRead.date = v;
  }
  return Value::date(serial);
}
}  // namespace

const QVariant* lastDateRead(const Value& v) {
  if (v.type() != Type::Date || !lastRead.date.isValid()) return nullptr;
  const double d = v.dblValue();
  return std::memcmp(&d, &lastRead.serial, sizeof d) == 0 ? &lastRead.date : nullptr;
}

QVariant toVariant(const Value& v) {
  switch (v.type()) {
    case Type::Empty: return {};
    case Type::Null: return vb::Null();
    case Type::Boolean: return QVariant(v.boolValue());
    case Type::Integer: return QVariant::fromValue(qint16(v.intValue()));
    case Type::Long: return QVariant(v.intValue());
    case Type::Double: return QVariant(v.dblValue());
    case Type::Currency: return QVariant::fromValue(vb::Currency::fromRaw(v.curValue()));
    case Type::Date: return QVariant(vb::SerialToDate(v.dblValue()));
    case Type::String: return QVariant(v.str());
    case Type::Object: return script::toVariant(v.objPtr());
    case Type::Array: {
      const Array& a = *v.arr();
      if (a.dims() == 0) return QVariantList();
      // the first index varies fastest in storage, so the outer list walks the first
      // dimension with stride 1
      return arrayToVariant(a, 0, 0, 1);
    }
  }
  return {};
}

Value fromVariant(const QVariant& v) {
  // A text, a Double or a whole number that is not Null (a field's value, mostly) is read from the
  // variant's own type, without the calls that find out the rest
  const QVariant::Private& d = v.data_ptr();
  if (const QtPrivate::QMetaTypeInterface* t = d.typeInterface(); t && !d.is_null) {
    if (t == QMetaType::fromType<QString>().iface()) return Value::string(*static_cast<const QString*>(v.constData()));
    if (t == QMetaType::fromType<double>().iface()) return Value::dbl(*static_cast<const double*>(v.constData()));
    if (t == QMetaType::fromType<int>().iface()) return Value::lng(*static_cast<const int*>(v.constData()));
    if (t == QMetaType::fromType<qlonglong>().iface()) {
      const qint64 n = *static_cast<const qlonglong*>(v.constData());
      return n >= INT32_MIN && n <= INT32_MAX ? Value::lng(qint32(n)) : Value::dbl(double(n));
    }
    // a field's date, and vb::Null (a null pointer): as the cases below read them
    if (t == QMetaType::fromType<QDateTime>().iface()) return localDate(v);
    if (t == QMetaType::fromType<std::nullptr_t>().iface()) return Value::null();
  }
  const QMetaType type = v.metaType();
  if (!type.isValid()) return Value();
  if (v.isNull()) return Value::null();
  // Int, Double and QString, the commonest, are read in place
  switch (type.id()) {
    case QMetaType::Bool: return Value::boolean(v.toBool());
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char: return Value::whole(v.toLongLong());
    case QMetaType::Int: return Value::lng(*static_cast<const int*>(v.constData()));
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong: {
      qint64 n = v.toLongLong();
      return n >= INT32_MIN && n <= INT32_MAX ? Value::lng(qint32(n)) : Value::dbl(double(n));
    }
    case QMetaType::ULongLong: {
      quint64 n = v.toULongLong();
      return n <= quint64(INT32_MAX) ? Value::lng(qint32(n)) : Value::dbl(double(n));
    }
    case QMetaType::Double: return Value::dbl(*static_cast<const double*>(v.constData()));
    case QMetaType::Float: return Value::dbl(v.toDouble());
    case QMetaType::QString: return Value::string(*static_cast<const QString*>(v.constData()));
    case QMetaType::QChar: return Value::string(QString(v.toChar()));
    case QMetaType::QByteArray: return Value::string(QString::fromUtf8(v.toByteArray()));
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: return Value::date(vb::DateToSerial(vb::CDate(v)));
    case QMetaType::QStringList: {
      std::vector<Value> items;
      for (const QString& s : v.toStringList()) items.push_back(Value::string(s));
      return Value::array(Array::fromList(std::move(items)));
    }
    case QMetaType::QVariantList: {
      std::vector<Value> items;
      for (const QVariant& x : v.toList()) items.push_back(fromVariant(x));
      return Value::array(Array::fromList(std::move(items)));
    }
    default: break;
  }
  if (type == QMetaType::fromType<vb::Currency>()) return Value::currency(v.value<vb::Currency>().raw());
  if (type == QMetaType::fromType<ObjectPtr>()) return Value::object(v.value<ObjectPtr>());
  if (v.canConvert<QString>()) return Value::string(v.toString());
  ops::fail(13);
}

}  // namespace script::bridge
