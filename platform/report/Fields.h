#pragma once
// The data fields of a design, by name without regard to case: unbound fields that the
// design adds and fills in FetchData, and the columns of a bound data source. A field keeps
// its value until it is assigned again, across rows and across runs.

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace report {

class Field {
 public:
  explicit Field(QString name) : name_(std::move(name)) {}
  const QString& name() const { return name_; }
  const QVariant& value() const { return value_; }
  void setValue(const QVariant& v) { value_ = v; }
  Field& operator=(const QVariant& v) {
    value_ = v;
    return *this;
  }
  Field& operator=(QVariant&& v) {
    value_ = std::move(v);
    return *this;
  }
  operator QVariant() const { return value_; }

 private:
  QString name_;
  QVariant value_;
};

// Where a look-up by key found its field (or none): valid while the collection it came from
// gains and loses no field.
struct FieldMemo {
  quint64 generation = 0;
  Field* field = nullptr;
};

class FieldCollection {
 public:
  FieldCollection();
  FieldCollection(const FieldCollection&) = delete;
  FieldCollection& operator=(const FieldCollection&) = delete;
  // Adds an unbound field; a field of that name already there is kept as it is.
  Field& add(const QString& name);
  bool contains(const QString& name) const { return index_.contains(name.toLower()); }
  Field* find(const QString& name) const;
  Field* findKey(const QString& lowerName) const;
  // findKey, answered from `memo` when no field was added or cleared since it was filled.
  Field* findKey(const QString& lowerName, FieldMemo& memo) const {
    if (memo.generation != generation_) memo = {generation_, findKey(lowerName)};
    return memo.field;
  }
  // The field of that name; raises vb::Error 5 when the design has no such field.
  Field& operator[](const QString& name) const;
  // The same for a name in UTF-8 (a literal in a design's code), found without making a text
  // of it when it is the name as added.
  Field& operator[](const char* name) const;
  // The value, Empty when there is no such field.
  QVariant value(const QString& name) const;
  int count() const { return int(fields_.size()); }
  Field& at(int i) const { return *fields_[i]; }
  void clear();

 private:
  std::vector<std::unique_ptr<Field>> fields_;
  QHash<QString, Field*> index_;  // by the lower-cased name
  QHash<QString, Field*> exact_;  // by the name as added
  quint64 generation_;             // changes with every field added and with clear(), unique to the process
};

}  // namespace report
