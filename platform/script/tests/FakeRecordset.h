#pragma once
// A read-only, table-backed recordset with the members layout scripts use: rs("col"),
// rs.Fields("col").Value, rs.Fields.Count, rs.Fields(i).Name, EOF, BOF, MoveNext,
// MoveFirst, MoveLast, MovePrevious, RecordCount.

#include "platform/script/Object.h"
#include "platform/vb/Error.h"

#include <QStringList>
#include <memory>

namespace scripttest {

class FakeRecordset : public std::enable_shared_from_this<FakeRecordset>, public script::Object {
 public:
  FakeRecordset(QStringList columns, QList<QVariantList> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {}

  static std::shared_ptr<FakeRecordset> make(QStringList columns, QList<QVariantList> rows) {
    return std::make_shared<FakeRecordset>(std::move(columns), std::move(rows));
  }

  int position() const { return pos_; }
  int moves = 0;

  QString typeName() const override { return QStringLiteral("Recordset"); }
  int memberId(const QString& name) const override {
    return script::indexOfName(name, {"Fields", "EOF", "BOF", "MoveNext", "MoveFirst", "MoveLast",
                                      "MovePrevious", "RecordCount"});
  }
  QVariant invoke(int id, const QVariantList& args) override;
  void assign(int, const QVariantList&, const QVariant&) override {
    throw vb::Error(3251, QStringLiteral("O recordset é somente leitura"));
  }

  // column by name or position
  int column(const QVariant& key) const;
  QVariant value(int column) const {
    if (pos_ < 0 || pos_ >= rows_.size())
      throw vb::Error(3021, QStringLiteral("BOF ou EOF é verdadeiro, ou o registro atual foi excluído"));
    return rows_[pos_][column];
  }
  const QStringList& columns() const { return columns_; }

 private:
  QStringList columns_;
  QList<QVariantList> rows_;
  int pos_ = 0;
};

class FakeField : public script::Object {
 public:
  FakeField(std::shared_ptr<FakeRecordset> rs, int column) : rs_(std::move(rs)), column_(column) {}
  QString typeName() const override { return QStringLiteral("Field"); }
  int memberId(const QString& name) const override {
    return script::indexOfName(name, {"Value", "Name"});
  }
  QVariant invoke(int id, const QVariantList& args) override {
    if (!args.isEmpty()) throw vb::Error(450, QStringLiteral("Número de argumentos incorreto"));
    return id == 0 ? rs_->value(column_) : QVariant(rs_->columns()[column_]);
  }
  void assign(int, const QVariantList&, const QVariant&) override {
    throw vb::Error(3251, QStringLiteral("O recordset é somente leitura"));
  }

 private:
  std::shared_ptr<FakeRecordset> rs_;
  int column_;
};

class FakeFields : public script::Object {
 public:
  explicit FakeFields(std::shared_ptr<FakeRecordset> rs) : rs_(std::move(rs)) {}
  QString typeName() const override { return QStringLiteral("Fields"); }
  int memberId(const QString& name) const override {
    return script::indexOfName(name, {"Item", "Count"});
  }
  QVariant invoke(int id, const QVariantList& args) override {
    if (id == 1) return int(rs_->columns().size());
    if (args.size() != 1) throw vb::Error(450, QStringLiteral("Número de argumentos incorreto"));
    return script::toVariant(std::make_shared<FakeField>(rs_, rs_->column(args[0])));
  }
  QVariantList items() override {
    QVariantList all;
    for (int c = 0; c < rs_->columns().size(); ++c)
      all.append(script::toVariant(std::make_shared<FakeField>(rs_, c)));
    return all;
  }

 private:
  std::shared_ptr<FakeRecordset> rs_;
};

inline int FakeRecordset::column(const QVariant& key) const {
  if (key.typeId() == QMetaType::QString) {
    for (int i = 0; i < columns_.size(); ++i)
      if (columns_[i].compare(key.toString(), Qt::CaseInsensitive) == 0) return i;
  } else {
    int c = key.toInt();
    if (c >= 0 && c < columns_.size()) return c;
  }
  throw vb::Error(3265, QStringLiteral("O item não pode ser encontrado na coleção"));
}

inline QVariant FakeRecordset::invoke(int id, const QVariantList& args) {
  auto self = shared_from_this();
  switch (id) {
    case 0:
      if (args.isEmpty()) return script::toVariant(std::make_shared<FakeFields>(self));
      return script::toVariant(std::make_shared<FakeField>(self, column(args[0])));
    case 1: return pos_ >= rows_.size();
    case 2: return rows_.isEmpty() || pos_ < 0;
    case 3:
      if (pos_ >= rows_.size()) throw vb::Error(3021, QStringLiteral("BOF ou EOF é verdadeiro"));
      ++pos_;
      ++moves;
      return {};
    case 4: pos_ = 0; return {};
    case 5: pos_ = int(rows_.size()) - 1; return {};
    case 6: if (pos_ >= 0) --pos_; return {};
    case 7: return int(rows_.size());
  }
  throw vb::Error(438, QStringLiteral("O objeto não dá suporte para a propriedade ou o método"));
}

}  // namespace scripttest
