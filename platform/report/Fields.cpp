#include "platform/report/Fields.h"

#include "platform/vb/Error.h"

#include <atomic>
#include <cstring>

namespace report {

namespace {
quint64 nextGeneration() {
  static std::atomic<quint64> last{0};
  return ++last;
}
}  // namespace

FieldCollection::FieldCollection() : generation_(nextGeneration()) {}

Field& FieldCollection::add(const QString& name) {
  const QString key = name.toLower();
  if (Field* f = index_.value(key)) return *f;
  fields_.push_back(std::make_unique<Field>(name));
  index_.insert(key, fields_.back().get());
  exact_.insert(name, fields_.back().get());
  generation_ = nextGeneration();
  return *fields_.back();
}

Field* FieldCollection::find(const QString& name) const {
  // A field is usually named as it was added: that look-up needs no folding of the case.
  if (Field* f = exact_.value(name)) return f;
  return index_.value(name.toLower());
}

Field* FieldCollection::findKey(const QString& lowerName) const { return index_.value(lowerName); }

Field& FieldCollection::operator[](const QString& name) const {
  if (Field* f = find(name)) return *f;
  throw vb::Error(vb::ErrInvalidCall, QStringLiteral("O relatório não tem o campo %1.").arg(name));
}

Field& FieldCollection::operator[](const char* name) const {
  const qsizetype n = qsizetype(std::strlen(name));
  if (fields_.size() <= 32) {
    for (const auto& f : fields_) {
      const QString& s = f->name();
      if (s.size() != n) continue;
      qsizetype i = 0;
      while (i < n && uchar(name[i]) < 0x80 && s[i].unicode() == uchar(name[i])) ++i;
      if (i == n) return *f;
    }
  }
  return (*this)[QString::fromUtf8(name, n)];
}

QVariant FieldCollection::value(const QString& name) const {
  const Field* f = find(name);
  return f ? f->value() : QVariant();
}

void FieldCollection::clear() {
  index_.clear();
  exact_.clear();
  fields_.clear();
  generation_ = nextGeneration();
}

}  // namespace report
