#include "platform/script/RecordsetObject.h"

#include "platform/db/Recordset.h"
#include "platform/script/Errors.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QVector>

namespace script {

namespace {

constexpr int ErrReadOnly = 3251;
constexpr int ErrItemNotFound = 3265;
constexpr int ErrClosed = 3704;

[[noreturn]] void readOnly() {
  throw vb::Error(ErrReadOnly, QStringLiteral("O recordset é somente leitura e não aceita alterações."));
}

void noArguments(const QVariantList& args) {
  if (!args.isEmpty()) throw vb::Error(ErrWrongArgCount, errorText(ErrWrongArgCount));
}

// The recordset as the field objects see it; cleared when the script object is detached.
struct Anchor {
  db::Recordset* rs = nullptr;

  db::Recordset& open() const {
    if (!rs || !rs->isOpen())
      throw vb::Error(ErrClosed, QStringLiteral("A operação não é permitida com o recordset fechado."));
    return *rs;
  }
};

class FieldObject : public Object {
 public:
  FieldObject(std::shared_ptr<Anchor> anchor, int column) : anchor_(std::move(anchor)), column_(column) {}
  QString typeName() const override { return QStringLiteral("Field"); }
  int memberId(const QString& name) const override {
    return indexOfName(name, {"Value", "Name", "Type", "OriginalValue"});
  }
  QVariant invoke(int id, const QVariantList& args) override {
    noArguments(args);
    db::Recordset& rs = anchor_->open();
    switch (id) {
      case 0:
      case 3: return rs.value(column_);
      case 1: return rs.fieldName(column_);
      case 2: return adoType(rs.value(column_));
    }
    throw vb::Error(ErrNoSuchMember, errorText(ErrNoSuchMember));
  }
  void assign(int, const QVariantList&, const QVariant&) override { readOnly(); }
  const QVariant* defaultValueInPlace() override { return &anchor_->open().value(column_); }

 private:
  // The ADO type of the value the column holds on this row (Null reads as a text).
  static int adoType(const QVariant& v) {
    switch (vb::VarType(v)) {
      case vb::vbInteger: return 2;
      case vb::vbLong: return 3;
      case vb::vbSingle: return 4;
      case vb::vbDouble: return 5;
      case vb::vbCurrency: return 6;
      case vb::vbDate: return 7;
      case vb::vbBoolean: return 11;
      case vb::vbByte: return 17;
      default: return 200;
    }
  }

  std::shared_ptr<Anchor> anchor_;
  int column_;
};

}  // namespace

// What the recordset object and its Fields collection share: the anchor and one field
// object per column, made when first used (a field object holds no state of its own) and
// kept as the variant handed to the script, which a walk asks for on every row.
struct RecordsetLink {
  std::shared_ptr<Anchor> anchor = std::make_shared<Anchor>();
  QVector<QVariant> fields;

  int column(const QVariant& key) const {
    db::Recordset& rs = anchor->open();
    int c = -1;
    if (key.typeId() == QMetaType::QString) {
      c = rs.fieldIndex(key.toString());
    } else if (vb::isNumberType(key)) {
      c = vb::CLng(key);
      if (c >= rs.fieldCount()) c = -1;
    }
    if (c < 0)
      throw vb::Error(ErrItemNotFound,
                      QStringLiteral("O item não foi encontrado na coleção: %1").arg(vb::CStr(key)));
    return c;
  }

  QVariant field(const QVariant& key) {
    const int c = column(key);
    const int n = anchor->rs->fieldCount();
    if (fields.size() != n) fields = QVector<QVariant>(n);
    QVariant& f = fields[c];
    if (!f.isValid()) f = toVariant(std::make_shared<FieldObject>(anchor, c));
    return f;
  }
};

namespace {

class FieldsObject : public Object {
 public:
  explicit FieldsObject(std::shared_ptr<RecordsetLink> link) : link_(std::move(link)) {}
  QString typeName() const override { return QStringLiteral("Fields"); }
  int memberId(const QString& name) const override { return indexOfName(name, {"Item", "Count"}); }
  QVariant invoke(int id, const QVariantList& args) override {
    if (id == 1) {
      noArguments(args);
      return link_->anchor->open().fieldCount();
    }
    if (args.size() != 1) throw vb::Error(ErrWrongArgCount, errorText(ErrWrongArgCount));
    return link_->field(args[0]);
  }
  void assign(int, const QVariantList&, const QVariant&) override { readOnly(); }
  QVariantList items() override {
    const int n = link_->anchor->open().fieldCount();
    QVariantList all;
    all.reserve(n);
    for (int c = 0; c < n; ++c) all.append(link_->field(c));
    return all;
  }

 private:
  std::shared_ptr<RecordsetLink> link_;
};

}  // namespace

RecordsetObject::RecordsetObject(db::Recordset* rs) : link_(std::make_shared<RecordsetLink>()) {
  link_->anchor->rs = rs;
}

std::shared_ptr<RecordsetObject> RecordsetObject::make(db::Recordset* rs) {
  return std::make_shared<RecordsetObject>(rs);
}

QVariant RecordsetObject::wrap(db::Recordset& rs) { return toVariant(make(&rs)); }

QVariant RecordsetObject::unopened() { return toVariant(make(nullptr)); }

std::shared_ptr<RecordsetObject> RecordsetObject::of(const QVariant& v) {
  return std::dynamic_pointer_cast<RecordsetObject>(toObject(v));
}

db::Recordset* RecordsetObject::recordset() const { return link_->anchor->rs; }

void RecordsetObject::detach() {
  link_->anchor->rs = nullptr;
  link_->fields.clear();
}

QString RecordsetObject::typeName() const { return QStringLiteral("Recordset"); }

int RecordsetObject::memberId(const QString& name) const {
  return indexOfName(name, {"Fields", "EOF", "BOF", "MoveNext", "MoveFirst", "MoveLast", "MovePrevious",
                            "RecordCount", "AbsolutePosition", "State", "Close"});
}

QVariant RecordsetObject::invoke(int id, const QVariantList& args) {
  if (id == Fields) {
    if (args.isEmpty()) {
      link_->anchor->open();
      return toVariant(std::make_shared<FieldsObject>(link_));
    }
    if (args.size() != 1) throw vb::Error(ErrWrongArgCount, errorText(ErrWrongArgCount));
    return link_->field(args[0]);
  }
  noArguments(args);
  if (id == State) return recordset() && recordset()->isOpen() ? 1 : 0;
  if (id == Close) {
    // The script lets go of the recordset; the host's stays as it is.
    link_->anchor->open();
    detach();
    return {};
  }
  db::Recordset& rs = link_->anchor->open();
  switch (id) {
    case EOF_: return rs.Eof();
    case BOF_: return rs.Bof();
    case MoveNext: rs.MoveNext(); return {};
    case MoveFirst: rs.MoveFirst(); return {};
    case MoveLast: rs.MoveLast(); return {};
    case MovePrevious: rs.MovePrevious(); return {};
    case RecordCount: return rs.RecordCount();
    case AbsolutePosition: return rs.AbsolutePosition();
  }
  throw vb::Error(ErrNoSuchMember, errorText(ErrNoSuchMember));
}

void RecordsetObject::assign(int, const QVariantList&, const QVariant&) { readOnly(); }

quint64 RecordsetObject::keptKey(int id, const QVariantList& args) const {
  const db::Recordset* rs = recordset();
  if (id != Fields || args.size() != 1 || !rs || !rs->isOpen()) return 0;
  if (!key_ || keyClosings_ != rs->closings()) {
    key_ = newKey();
    keyClosings_ = rs->closings();
  }
  return key_;
}

}  // namespace script
