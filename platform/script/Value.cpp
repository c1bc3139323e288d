#include "platform/script/Value.h"

#include "platform/script/Errors.h"
#include "platform/script/Object.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"

#include <QDateTime>

namespace script {

Value Value::object(ObjectPtr o) {
  Value v;
  v.t_ = Type::Object;
  new (&v.p_) std::shared_ptr<void>(std::move(o));
  return v;
}

Value Value::array(ArrayPtr a) {
  Value v;
  v.t_ = Type::Array;
  new (&v.p_) std::shared_ptr<void>(std::move(a));
  return v;
}

const QString& Value::emptyText() {
  static const QString empty;
  return empty;
}

Value Value::whole(qint64 n) {
  if (n >= -32768 && n <= 32767) return integer(qint32(n));
  if (n >= INT32_MIN && n <= INT32_MAX) return lng(qint32(n));
  return dbl(double(n));
}

ObjectPtr Value::objPtr() const { return t_ == Type::Object ? std::static_pointer_cast<Object>(p_) : nullptr; }
ArrayPtr Value::arrPtr() const { return t_ == Type::Array ? std::static_pointer_cast<Array>(p_) : nullptr; }

ArrayPtr Array::make(std::vector<qint32> bounds, bool fixed) {
  auto a = std::make_shared<Array>();
  size_t n = 1;
  for (qint32 b : bounds) {
    if (b < -1) throw vb::Error(vb::ErrSubscript, errorText(vb::ErrSubscript));
    n *= size_t(b + 1);
    if (n > 50'000'000) throw vb::Error(ErrOutOfMemory, errorText(ErrOutOfMemory));
  }
  if (n >= 4096) guardLarge(qint64(n * sizeof(Value)), qint64(n * sizeof(Value)));
  a->ubound = std::move(bounds);
  a->data.resize(a->ubound.empty() ? 0 : n);
  a->fixed = fixed;
  return a;
}

ArrayPtr Array::fromList(std::vector<Value> items) {
  auto a = std::make_shared<Array>();
  if (items.size() >= 4096) guardLarge(qint64(items.size() * sizeof(Value)), 0);
  a->ubound = {qint32(items.size()) - 1};
  a->data = std::move(items);
  return a;
}

size_t Array::offset(const qint32* subs, int n) const {
  if (n != dims()) throw vb::Error(vb::ErrSubscript, errorText(vb::ErrSubscript));
  size_t off = 0, stride = 1;
  for (int k = 0; k < n; ++k) {
    if (subs[k] < 0 || subs[k] > ubound[k])
      throw vb::Error(vb::ErrSubscript, errorText(vb::ErrSubscript));
    off += size_t(subs[k]) * stride;
    stride *= size_t(ubound[k] + 1);
  }
  return off;
}

ArrayPtr Array::clone() const {
  if (data.size() >= 4096) guardLarge(qint64(data.size() * sizeof(Value)), qint64(data.size() * sizeof(Value)));
  return std::make_shared<Array>(*this);
}

double toOleDate(const QDateTime& dt) { return vb::DateToSerial(dt); }

}  // namespace script
