#include "platform/xarray/XArray.h"

#include "platform/vb/Error.h"

#include <QDateTime>

#include <algorithm>
#include <optional>

namespace xarray {

namespace {
[[noreturn]] void outOfRange() { throw vb::Error(vb::ErrSubscript, QStringLiteral("Subscrito fora do intervalo")); }
}  // namespace

XArray::XArray(int rowLower, int rowUpper, int colLower, int colUpper) {
  ReDim(rowLower, rowUpper, colLower, colUpper);
}

void XArray::ReDim(int rowLower, int rowUpper, int colLower, int colUpper) {
  if (rowUpper < rowLower - 1 || colUpper < colLower - 1) outOfRange();
  const int rows = rowUpper - rowLower + 1;
  const int cols = colUpper - colLower + 1;
  QVector<QVector<QVariant>> fresh(rows, QVector<QVariant>(cols));
  for (int r = std::max(rowLower, rowLower_); r <= std::min(rowUpper, rowLower_ + int(rows_.size()) - 1); ++r) {
    const auto& from = rows_[r - rowLower_];
    auto& to = fresh[r - rowLower];
    for (int c = std::max(colLower, colLower_); c <= std::min(colUpper, colLower_ + cols_ - 1); ++c)
      to[c - colLower] = from[c - colLower_];
  }
  rows_ = std::move(fresh);
  rowLower_ = rowLower;
  colLower_ = colLower;
  cols_ = cols;
}

int XArray::rowIndex(int row) const {
  const int i = row - rowLower_;
  if (i < 0 || i >= rows_.size()) outOfRange();
  return i;
}

int XArray::colIndex(int col) const {
  const int i = col - colLower_;
  if (i < 0 || i >= cols_) outOfRange();
  return i;
}

QVariant XArray::Value(int row, int col) const { return rows_[rowIndex(row)][colIndex(col)]; }

void XArray::setValue(int row, int col, const QVariant& value) { rows_[rowIndex(row)][colIndex(col)] = value; }

QVariant& XArray::operator()(int row, int col) { return rows_[rowIndex(row)][colIndex(col)]; }

const QVariant& XArray::operator()(int row, int col) const { return rows_[rowIndex(row)][colIndex(col)]; }

void XArray::checkDim(int dim) const {
  if (dim != 1 && dim != 2) outOfRange();
}

void XArray::Insert(int dim, int index, int count) {
  checkDim(dim);
  if (count < 0) outOfRange();
  if (dim == 1) {
    const int i = index - rowLower_;
    if (i < 0 || i > rows_.size()) outOfRange();
    rows_.insert(i, count, QVector<QVariant>(cols_));
    return;
  }
  const int i = index - colLower_;
  if (i < 0 || i > cols_) outOfRange();
  for (auto& row : rows_) row.insert(i, count, QVariant());
  cols_ += count;
}

void XArray::Delete(int dim, int index, int count) {
  checkDim(dim);
  if (count < 0) outOfRange();
  if (dim == 1) {
    const int i = index - rowLower_;
    if (i < 0 || i + count > rows_.size()) outOfRange();
    rows_.remove(i, count);
    return;
  }
  const int i = index - colLower_;
  if (i < 0 || i + count > cols_) outOfRange();
  for (auto& row : rows_) row.remove(i, count);
  cols_ -= count;
}

int XArray::AppendRow() {
  rows_.append(QVector<QVariant>(cols_));
  return rowLower_ + int(rows_.size()) - 1;
}

int XArray::LowerBound(int dim) const {
  checkDim(dim);
  return dim == 1 ? rowLower_ : colLower_;
}

int XArray::UpperBound(int dim) const {
  checkDim(dim);
  return dim == 1 ? rowLower_ + int(rows_.size()) - 1 : colLower_ + cols_ - 1;
}

int XArray::Count(int dim) const {
  checkDim(dim);
  return dim == 1 ? int(rows_.size()) : cols_;
}

void XArray::Clear() { rows_.clear(); }

namespace {

bool findIsNumeric(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
      return true;
    default:
      return false;
  }
}

QString findText(const QVariant& v) {
  if (!v.isValid() || v.isNull() || v.typeId() == QMetaType::Nullptr) return {};
  return v.toString();
}

double findNumber(const QVariant& v, bool* ok) {
  if (!v.isValid() || v.isNull() || v.typeId() == QMetaType::Nullptr) {
    *ok = true;
    return 0;
  }
  return v.toDouble(ok);
}

// -1, 0 or 1 as the cell sorts before, with or after the value; nullopt when the two do not
// compare (a text that is no number in a numeric comparison).
std::optional<int> findOrder(const QVariant& cell, const QVariant& value, int type) {
  bool numeric = type == XArray::XTYPE_NUMBER || (type == XArray::XTYPE_DEFAULT && findIsNumeric(cell) && findIsNumeric(value));
  if (numeric) {
    bool a = false, b = false;
    const double x = findNumber(cell, &a), y = findNumber(value, &b);
    if (!a || !b) return std::nullopt;
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (type == XArray::XTYPE_DATE) {
    const QDateTime x = cell.toDateTime(), y = value.toDateTime();
    if (!x.isValid() || !y.isValid()) return std::nullopt;
    return x < y ? -1 : x > y ? 1 : 0;
  }
  const Qt::CaseSensitivity cs = type == XArray::XTYPE_STRINGCASE ? Qt::CaseInsensitive : Qt::CaseSensitive;
  const int c = QString::compare(findText(cell), findText(value), cs);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool findMatches(const QVariant& cell, const QVariant& value, int compare, int type) {
  const Qt::CaseSensitivity cs = type == XArray::XTYPE_STRINGCASE ? Qt::CaseInsensitive : Qt::CaseSensitive;
  if (compare == XArray::XCOMP_BEGINSWITH) return findText(cell).startsWith(findText(value), cs);
  if (compare == XArray::XCOMP_CONTAINS) return findText(cell).contains(findText(value), cs);
  const std::optional<int> o = findOrder(cell, value, type);
  if (!o) return compare == XArray::XCOMP_NE;
  switch (compare) {
    case XArray::XCOMP_EQ: return *o == 0;
    case XArray::XCOMP_GT: return *o > 0;
    case XArray::XCOMP_GTE: return *o >= 0;
    case XArray::XCOMP_LT: return *o < 0;
    case XArray::XCOMP_LTE: return *o <= 0;
    case XArray::XCOMP_NE: return *o != 0;
    default: return false;
  }
}

}  // namespace

int XArray::Find(int startRow, int col, const QVariant& value, int order, int compare, int type) const {
  const int c = colIndex(col);
  const int step = order == XORDER_DESCEND ? -1 : 1;
  for (int i = startRow - rowLower_; i >= 0 && i < rows_.size(); i += step)
    if (findMatches(rows_[i][c], value, compare, type)) return rowLower_ + i;
  return -1;
}

bool XArray::operator==(const XArray& o) const {
  return rowLower_ == o.rowLower_ && colLower_ == o.colLower_ && cols_ == o.cols_ && rows_ == o.rows_;
}

}  // namespace xarray
