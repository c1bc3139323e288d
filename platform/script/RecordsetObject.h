#pragma once
// A db::Recordset seen by scripts, read-only: rs("col"), rs(i), rs.Fields("col").Value,
// rs.Fields(i).Name, rs.Fields.Count, For Each f In rs.Fields, rs.EOF, rs.BOF, rs.MoveNext,
// rs.MoveFirst, rs.MoveLast, rs.MovePrevious, rs.RecordCount, rs.AbsolutePosition and
// rs.State (0 closed, 1 open). Moves go to the host's recordset, so its position is where
// the script left it. Any assignment is refused (3251).
//
// The object does not own the recordset: the host detaches it (or closes it from the
// script, rs.Close) before the recordset goes away; a detached object behaves as a
// recordset that was never opened (every member but State and Close raises 3704).

#include "platform/script/Object.h"

namespace db {
class Recordset;
}

namespace script {

struct RecordsetLink;

class RecordsetObject : public Object {
 public:
  // Member ids; Fields is the default member.
  enum Member {
    Fields = 0, EOF_, BOF_, MoveNext, MoveFirst, MoveLast, MovePrevious, RecordCount,
    AbsolutePosition, State, Close,
  };

  // `rs` null: a recordset that was never opened.
  explicit RecordsetObject(db::Recordset* rs);
  static std::shared_ptr<RecordsetObject> make(db::Recordset* rs);

  // The argument a host passes: the object in a variant.
  static QVariant wrap(db::Recordset& rs);
  static QVariant unopened();
  // The object a variant holds, or null when it holds none (or another kind of object).
  static std::shared_ptr<RecordsetObject> of(const QVariant& v);

  // The recordset, null once detached.
  db::Recordset* recordset() const;
  void detach();

  QString typeName() const override;
  int memberId(const QString& name) const override;
  QVariant invoke(int id, const QVariantList& args) override;
  void assign(int id, const QVariantList& args, const QVariant& value) override;
  // rs("col") and rs.Fields(i) give the same field object while the recordset stays open.
  quint64 keptKey(int id, const QVariantList& args) const override;

 private:
  std::shared_ptr<RecordsetLink> link_;  // shared with the field and collection objects
  mutable quint64 key_ = 0, keyClosings_ = 0;   // the key and the recordset's closings it is for
};

}  // namespace script
