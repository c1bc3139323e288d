#include "platform/db/Recordset.h"

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {

enum RecordsetError {
  ErrNoCurrentRecord = 3021,
  ErrNotUpdatable = 3251,
  ErrItemNotFound = 3265,
  ErrClosed = 3704,
  ErrOutOfRange = 3001,
  ErrRowNotFound = -2147217864,  // the row changed or vanished since it was read
};

[[noreturn]] void raise(int number, const QString& text) { throw vb::Error(number, text); }

bool isNullish(const QVariant& v) { return !v.isValid() || v.typeId() == QMetaType::Nullptr; }

}  // namespace

// ---- Field

QVariant Field::Value() const { return rs_->value(index_); }
void Field::setValue(const QVariant& v) { rs_->setValue(index_, v); }
QString Field::Name() const { return rs_->fieldName(index_); }

// ---- Recordset

void Recordset::Open(const QString& sqlText, Connection& cn, Mode mode, const QVariantList& params) {
  Close();
  if (!cn.isOpen()) raise(3709, QStringLiteral("A conexão com o banco de dados não está aberta."));
  static const QRegularExpression bareName(R"(^\s*[A-Za-z_][A-Za-z0-9_.]*\s*$)");
  const QString sql = bareName.match(sqlText).hasMatch() ? "select * from " + sqlText.trimmed() : sqlText;

  QSqlQuery q = cn.Run(sql, params);

  const QSqlRecord rec = q.record();
  const int n = rec.count();
  names_.reserve(n);
  for (int i = 0; i < n; ++i) {
    names_ << rec.fieldName(i);
    if (!exact_.contains(rec.fieldName(i))) exact_.insert(rec.fieldName(i), i);
    const QString key = rec.fieldName(i).toLower();
    if (!index_.contains(key)) index_.insert(key, i);
  }
  while (q.next()) {
    Row r;
    r.values.reserve(n);
    // SQLite dates arrive as text and become dates when first read (see value()).
    for (int i = 0; i < n; ++i)
      r.values.append(q.isNull(i) ? QVariant::fromValue(nullptr) : q.value(i));
    rows_.append(std::move(r));
  }
  if (q.lastError().isValid()) throw cn.toError(q.lastError(), sql);

  cn_ = &cn;
  sql_ = sql;
  mode_ = mode;
  open_ = true;
  live_ = rows_.size();
  cur_ = 0;
  writable_ = QVector<bool>(n, false);
  if (mode_ != Mode::Static) resolveBase();
}

void Recordset::resolveBase() {
  static const QRegularExpression fromRe(R"re(\bfrom\s+"?([A-Za-z_][A-Za-z0-9_.]*)"?)re",
                                         QRegularExpression::CaseInsensitiveOption);
  const auto m = fromRe.match(sql_);
  if (!m.hasMatch()) return;
  base_ = m.captured(1);
  // "server.table" of the other dialects: the catalogue knows the table by its own name
  const QStringList cols = cn_->columns(base_);
  pk_ = cn_->primaryKey(base_);
  for (int i = 0; i < names_.size(); ++i) writable_[i] = cols.contains(names_[i].toLower());
}

void Recordset::Close() {
  open_ = false;
  cn_ = nullptr;
  sql_.clear();
  names_.clear();
  index_.clear();
  exact_.clear();
  rows_.clear();
  writable_.clear();
  base_.clear();
  pk_.clear();
  cur_ = 0;
  live_ = 0;
  editMode_ = adEditNone;
  addPrevious_ = -1;
}

void Recordset::requireOpen() const {
  if (!open_) raise(ErrClosed, QStringLiteral("A operação não é permitida com o recordset fechado."));
}

void Recordset::requireRow() const {
  requireOpen();
  if (Bof() || Eof() || rows_[cur_].deleted)
    raise(ErrNoCurrentRecord, QStringLiteral("BOF ou EOF é verdadeiro, ou o registro atual foi excluído."));
}

void Recordset::requireUpdatable() const {
  requireOpen();
  if (mode_ == Mode::Static)
    raise(ErrNotUpdatable, QStringLiteral("O recordset é somente leitura e não aceita alterações."));
}

int Recordset::RecordCount() const { return open_ ? live_ : 0; }

bool Recordset::Bof() const { return !open_ || live_ == 0 || cur_ < 0; }

bool Recordset::Eof() const { return !open_ || live_ == 0 || cur_ >= rows_.size(); }

int Recordset::step(int from, int dir) const {
  int i = from + dir;
  while (i >= 0 && i < rows_.size() && rows_[i].deleted) i += dir;
  return i;
}

void Recordset::leaveRow() {
  if (editMode_ != adEditNone) Update();
}

void Recordset::MoveFirst() {
  requireOpen();
  leaveRow();
  cur_ = live_ == 0 ? rows_.size() : step(-1, +1);
}

void Recordset::MoveLast() {
  requireOpen();
  leaveRow();
  cur_ = live_ == 0 ? rows_.size() : step(rows_.size(), -1);
}

void Recordset::MoveNext() {
  requireOpen();
  if (Eof()) raise(ErrNoCurrentRecord, QStringLiteral("BOF ou EOF é verdadeiro, ou o registro atual foi excluído."));
  leaveRow();
  cur_ = step(cur_, +1);
}

void Recordset::MovePrevious() {
  requireOpen();
  if (Bof()) raise(ErrNoCurrentRecord, QStringLiteral("BOF ou EOF é verdadeiro, ou o registro atual foi excluído."));
  leaveRow();
  cur_ = step(cur_, -1);
}

int Recordset::AbsolutePosition() const {
  if (Bof() || Eof()) return 0;
  if (live_ == rows_.size()) return cur_ + 1;
  int pos = 0;
  for (int i = 0; i <= cur_; ++i)
    if (!rows_[i].deleted) ++pos;
  return pos;
}

void Recordset::setAbsolutePosition(int pos) {
  requireOpen();
  if (pos < 1 || pos > live_) raise(ErrOutOfRange, QStringLiteral("A posição %1 está fora do intervalo.").arg(pos));
  leaveRow();
  if (live_ == rows_.size()) {
    cur_ = pos - 1;
    return;
  }
  for (int i = 0, seen = 0; i < rows_.size(); ++i)
    if (!rows_[i].deleted && ++seen == pos) {
      cur_ = i;
      return;
    }
}

int Recordset::fieldIndex(const QString& name) const {
  // Names are usually written as the query gives them: try that before folding the case.
  const auto exact = exact_.constFind(name);
  if (exact != exact_.constEnd()) return *exact;
  return index_.value(name.toLower(), -1);
}

Field Recordset::Fields(const QString& name) {
  requireOpen();
  const int i = fieldIndex(name);
  if (i < 0) raise(ErrItemNotFound, QStringLiteral("O item não foi encontrado na coleção: %1").arg(name));
  return Field(this, i);
}

Field Recordset::Fields(int index) {
  requireOpen();
  if (index < 0 || index >= names_.size())
    raise(ErrItemNotFound, QStringLiteral("O item não foi encontrado na coleção: %1").arg(index));
  return Field(this, index);
}

QVariant Recordset::value(const QString& name) const {
  requireOpen();
  const int i = fieldIndex(name);
  if (i < 0) raise(ErrItemNotFound, QStringLiteral("O item não foi encontrado na coleção: %1").arg(name));
  return value(i);
}

QVariant Recordset::value(int index) const {
  requireRow();
  if (index < 0 || index >= names_.size())
    raise(ErrItemNotFound, QStringLiteral("O item não foi encontrado na coleção: %1").arg(index));
  QVariant& v = rows_[cur_].values[index];
  if (v.typeId() == QMetaType::QString && cn_->engine() == Engine::SQLite) {
    if (auto d = cn_->dateFromText(v.toString())) v = *d;
  }
  return v;
}

void Recordset::setValue(const QString& name, const QVariant& v) {
  requireOpen();
  const int i = fieldIndex(name);
  if (i < 0) raise(ErrItemNotFound, QStringLiteral("O item não foi encontrado na coleção: %1").arg(name));
  setValue(i, v);
}

bool Recordset::isWritable(int index) const { return index >= 0 && index < writable_.size() && writable_[index]; }

void Recordset::setValue(int index, const QVariant& v) {
  requireUpdatable();
  requireRow();
  if (!isWritable(index))
    raise(ErrNotUpdatable, QStringLiteral("O campo %1 não pode ser alterado: não pertence à tabela %2.")
                               .arg(fieldName(index), base_.isEmpty() ? QStringLiteral("base") : base_));
  Row& r = rows_[cur_];
  if (editMode_ == adEditNone) {
    r.original = r.values;
    editMode_ = adEditInProgress;
  }
  r.values[index] = v;
}

void Recordset::AddNew() {
  requireUpdatable();
  leaveRow();
  if (base_.isEmpty())
    raise(ErrNotUpdatable, QStringLiteral("O recordset não tem tabela base para inclusão."));
  Row r;
  r.values = QVariantList(names_.size(), QVariant::fromValue(nullptr));
  r.original = r.values;
  addPrevious_ = cur_;
  rows_.append(std::move(r));
  cur_ = rows_.size() - 1;
  ++live_;
  editMode_ = adEditAdd;
}

void Recordset::Update() {
  requireUpdatable();
  if (editMode_ == adEditNone) return;
  Row& r = rows_[cur_];
  QStringList cols;
  QVariantList vals;
  for (int i = 0; i < names_.size(); ++i) {
    if (!writable_[i]) continue;
    const bool changed = editMode_ == adEditAdd ? !isNullish(r.values[i]) : r.values[i] != r.original[i] ||
                                                                              r.values[i].typeId() != r.original[i].typeId();
    if (!changed) continue;
    cols << names_[i];
    vals << r.values[i];
  }
  const QString table = base_;
  if (editMode_ == adEditAdd) {
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << "?";
    QString sql = cols.isEmpty() ? QStringLiteral("insert into %1 default values").arg(table)
                                 : QStringLiteral("insert into %1 (%2) values (%3)").arg(table, cols.join(", "), marks.join(", "));
    const bool returning = cn_->engine() == Engine::SQLite || cn_->engine() == Engine::PostgreSQL;
    if (returning) sql += " returning *";
    QSqlQuery q = cn_->Run(sql, vals);
    if (returning && q.next()) {
      const QSqlRecord rec = q.record();
      for (int c = 0; c < rec.count(); ++c) {
        const int i = fieldIndex(rec.fieldName(c));
        if (i >= 0 && writable_[i]) r.values[i] = cn_->fromDb(q.value(c), q.isNull(c));
      }
    }
  } else if (!cols.isEmpty()) {
    if (pk_.isEmpty())
      raise(ErrNotUpdatable, QStringLiteral("A tabela %1 não tem chave primária: a linha não pode ser gravada.").arg(table));
    QStringList sets, where;
    for (const QString& c : cols) sets << c + " = ?";
    QVariantList keyVals;
    for (const QString& k : pk_) {
      const int i = fieldIndex(k);
      if (i < 0)
        raise(ErrNotUpdatable, QStringLiteral("A consulta não traz a coluna %1 da chave de %2.").arg(k, table));
      where << k + " = ?";
      keyVals << r.original[i];
    }
    const QString sql = QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(", "), where.join(" and "));
    const int n = cn_->Execute(sql, vals + keyVals);
    if (n == 0)
      raise(ErrRowNotFound, QStringLiteral("A linha não foi encontrada para atualização em %1: ela foi alterada ou "
                                           "excluída por outro usuário.").arg(table));
  }
  r.original = r.values;
  editMode_ = adEditNone;
  addPrevious_ = -1;
}

void Recordset::CancelUpdate() {
  requireOpen();
  if (editMode_ == adEditAdd) {
    rows_.removeAt(cur_);
    --live_;
    cur_ = addPrevious_ < 0 ? -1 : qMin(addPrevious_, static_cast<int>(rows_.size()));
  } else if (editMode_ == adEditInProgress) {
    rows_[cur_].values = rows_[cur_].original;
  }
  editMode_ = adEditNone;
  addPrevious_ = -1;
}

void Recordset::Delete() {
  requireUpdatable();
  requireRow();
  if (editMode_ == adEditAdd) {
    CancelUpdate();
    return;
  }
  if (editMode_ == adEditInProgress) CancelUpdate();
  Row& r = rows_[cur_];
  if (pk_.isEmpty())
    raise(ErrNotUpdatable, QStringLiteral("A tabela %1 não tem chave primária: a linha não pode ser excluída.").arg(base_));
  QStringList where;
  QVariantList keyVals;
  for (const QString& k : pk_) {
    const int i = fieldIndex(k);
    if (i < 0) raise(ErrNotUpdatable, QStringLiteral("A consulta não traz a coluna %1 da chave de %2.").arg(k, base_));
    where << k + " = ?";
    keyVals << r.values[i];
  }
  const int n = cn_->Execute(QStringLiteral("delete from %1 where %2").arg(base_, where.join(" and ")), keyVals);
  if (n == 0)
    raise(ErrRowNotFound, QStringLiteral("A linha não foi encontrada para exclusão em %1: ela foi alterada ou "
                                         "excluída por outro usuário.").arg(base_));
  r.deleted = true;
  --live_;
}

}  // namespace db
