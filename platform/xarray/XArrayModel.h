#pragma once
// A read-only table model over an XArray: one model row per array row and one model column
// per array column, in bound order. The array is not copied; after changing it, call
// reset() so that views read it again. Cells show the value as the runtime writes it
// (CStr), Null and Empty as nothing; EditRole gives the value itself.

#include "platform/xarray/XArray.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace xarray {

class XArrayModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit XArrayModel(const XArray* array = nullptr, QObject* parent = nullptr);

  const XArray* array() const { return array_; }
  void setArray(const XArray* array);
  // Column captions in column order; a missing caption shows the column's index.
  void setHeaders(const QStringList& headers);
  void reset();

  // Array indexes of a model index.
  int arrayRow(int modelRow) const;
  int arrayColumn(int modelColumn) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const XArray* array_ = nullptr;
  QStringList headers_;
};

}  // namespace xarray
