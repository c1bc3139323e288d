#include "platform/script/Object.h"

#include "platform/script/Errors.h"
#include "platform/vb/Error.h"

#include <atomic>

namespace script {

void Object::assign(int, const QVariantList&, const QVariant&) {
  throw vb::Error(ErrNoSuchMember, errorText(ErrNoSuchMember));
}

QVariantList Object::items() { throw vb::Error(ErrNotCollection, errorText(ErrNotCollection)); }

quint64 Object::keptKey(int, const QVariantList&) const { return 0; }

quint64 Object::newKey() {
  static std::atomic<quint64> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

const QVariant* Object::defaultValueInPlace() { return nullptr; }

QVariant toVariant(ObjectPtr o) { return QVariant::fromValue(std::move(o)); }

ObjectPtr toObject(const QVariant& v) {
  return v.metaType() == QMetaType::fromType<ObjectPtr>() ? v.value<ObjectPtr>() : nullptr;
}

bool holdsObject(const QVariant& v) { return v.metaType() == QMetaType::fromType<ObjectPtr>(); }

int indexOfName(const QString& name, std::initializer_list<const char*> names) {
  int i = 0;
  for (const char* n : names) {
    if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return i;
    ++i;
  }
  return Object::NoMember;
}

}  // namespace script
