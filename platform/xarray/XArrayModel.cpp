#include "platform/xarray/XArrayModel.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

namespace xarray {

XArrayModel::XArrayModel(const XArray* array, QObject* parent) : QAbstractTableModel(parent), array_(array) {}

void XArrayModel::setArray(const XArray* array) {
  beginResetModel();
  array_ = array;
  endResetModel();
}

void XArrayModel::setHeaders(const QStringList& headers) {
  headers_ = headers;
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void XArrayModel::reset() {
  beginResetModel();
  endResetModel();
}

int XArrayModel::arrayRow(int modelRow) const { return array_ ? array_->LowerBound(1) + modelRow : modelRow; }

int XArrayModel::arrayColumn(int modelColumn) const {
  return array_ ? array_->LowerBound(2) + modelColumn : modelColumn;
}

int XArrayModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !array_ ? 0 : array_->Count(1);
}

int XArrayModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !array_ ? 0 : array_->Count(2);
}

QVariant XArrayModel::data(const QModelIndex& index, int role) const {
  if (!array_ || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const QVariant& v = (*array_)(arrayRow(index.row()), arrayColumn(index.column()));
  switch (role) {
    case Qt::DisplayRole:
      if (vb::IsEmpty(v) || vb::IsNull(v)) return QString();
      try {
        return vb::CStr(v);
      } catch (...) {
        return v.toString();
      }
    case Qt::EditRole:
      return v;
    default:
      return {};
  }
}

QVariant XArrayModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return section < headers_.size() ? headers_[section] : QString::number(arrayColumn(section));
  return QString::number(arrayRow(section));
}

Qt::ItemFlags XArrayModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace xarray
