#pragma once
// Objects the host hands to scripts (recordsets, their fields). A script reaches them by
// member name: `obj.Name`, `obj.Method a, b`, `obj.Prop(i)`, and through the default
// member: `obj(args)`, or the object used where a plain value is wanted.
//
// Values cross the boundary as QVariant: Empty is QVariant(), Null is
// QVariant::fromValue(nullptr), an object is QVariant::fromValue(ObjectPtr) (see
// toVariant/toObject below), a null ObjectPtr is Nothing.

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace script {

class Object;
using ObjectPtr = std::shared_ptr<Object>;

class Object {
 public:
  // Id of the default member, used for `obj(args)` and for the object taken as a value.
  static constexpr int DefaultMember = 0;
  static constexpr int NoMember = -1;

  virtual ~Object() = default;

  // Shown by TypeName().
  virtual QString typeName() const = 0;

  // The id of a member, compared without regard to case; NoMember when there is none.
  // Call sites keep the id they got for an object's class, so every object of one class
  // must give the same id for the same name.
  virtual int memberId(const QString& name) const = 0;

  // Reads a property or calls a method. `args` are the arguments in parentheses (or after
  // a method name), already plain values. A member that takes no arguments and gets some
  // should throw vb::Error(450, ...). Throw vb::Error for every failure.
  virtual QVariant invoke(int id, const QVariantList& args) = 0;

  // Assigns a property (`obj.Prop = v`, `obj(args) = v`). The default refuses.
  virtual void assign(int id, const QVariantList& args, const QVariant& value);

  // The elements visited by For Each. The default refuses: the object is not a collection.
  virtual QVariantList items();

  // For a call site whose arguments are all constants: a key that stays the same for as long
  // as invoke(id, args) would give the same value again and do nothing else, so the site may
  // keep the value and not call again while the key is the same. No key is given for two
  // objects or two states of one (take them from newKey). 0, the default: call every time.
  virtual quint64 keptKey(int id, const QVariantList& args) const;
  static quint64 newKey();

  // The default member's value where the object keeps it, for a reader that takes it before
  // anything else runs; nullptr when the object has none to give that way (it is invoked).
  virtual const QVariant* defaultValueInPlace();
};

QVariant toVariant(ObjectPtr o);
// The object held by a variant; a null pointer when it holds Nothing or no object.
ObjectPtr toObject(const QVariant& v);
bool holdsObject(const QVariant& v);

// Index of `name` in `names` compared without regard to case, or NoMember: a helper for
// memberId of small classes ("Value" at 0 makes it the default member).
int indexOfName(const QString& name, std::initializer_list<const char*> names);

}  // namespace script

Q_DECLARE_METATYPE(script::ObjectPtr)
