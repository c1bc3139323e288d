#include "platform/report/DataSource.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/xarray/XArray.h"

namespace report {

namespace {
db::Connection* g_connection = nullptr;
}

void setDefaultConnection(db::Connection* cn) { g_connection = cn; }
db::Connection* defaultConnection() { return g_connection; }

// ---- RecordsetSource

void RecordsetSource::open() {
  if (!rs_.isOpen() || rs_.RecordCount() == 0) return;
  if (ultima_ < 0 || primeira_ < 1) rs_.MoveFirst();
  else if (primeira_ <= ultima_) rs_.setAbsolutePosition(primeira_);
}
bool RecordsetSource::atEnd() const {
  if (!rs_.isOpen() || rs_.Eof()) return true;
  return ultima_ >= 0 && (primeira_ > ultima_ || rs_.AbsolutePosition() > ultima_);
}
void RecordsetSource::moveNext() { rs_.MoveNext(); }
int RecordsetSource::columnCount() const { return rs_.fieldCount(); }
QString RecordsetSource::columnName(int c) const { return rs_.fieldName(c); }
QVariant RecordsetSource::value(int c) const { return rs_.value(c); }

// ---- SqlSource

SqlSource::SqlSource(QString sql, QVariantList params, db::Connection* cn)
    : sql_(std::move(sql)), params_(std::move(params)), cn_(cn) {}

SqlSource::~SqlSource() = default;

void SqlSource::open() {
  db::Connection* cn = cn_ ? cn_ : g_connection;
  if (!cn) throw vb::Error(vb::ErrObjectRequired, QStringLiteral("O relatório não tem conexão para a consulta."));
  rs_ = std::make_unique<db::Recordset>();
  rs_->Open(sql_, *cn, db::Mode::Static, params_);
}

void SqlSource::close() { rs_.reset(); }
bool SqlSource::atEnd() const { return !rs_ || rs_->Eof(); }
void SqlSource::moveNext() { rs_->MoveNext(); }
int SqlSource::columnCount() const { return rs_ ? rs_->fieldCount() : 0; }
QString SqlSource::columnName(int c) const { return rs_ ? rs_->fieldName(c) : QString(); }
QVariant SqlSource::value(int c) const { return rs_ ? rs_->value(c) : QVariant(); }

// ---- XArraySource

XArraySource::XArraySource(const xarray::XArray& array, QStringList names) : array_(array), names_(std::move(names)) {}

void XArraySource::open() { row_ = array_.LowerBound(1); }
bool XArraySource::atEnd() const { return row_ > array_.UpperBound(1); }
void XArraySource::moveNext() { ++row_; }

QVariant XArraySource::value(int c) const {
  const int col = array_.LowerBound(2) + c;
  if (col > array_.UpperBound(2)) return {};
  return array_.Value(row_, col);
}

}  // namespace report
