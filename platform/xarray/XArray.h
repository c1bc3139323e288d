#pragma once
// A two-dimensional array of variants indexed from the lower bounds its user gives (rows 1
// to n and columns 0 to 4, say): the in-memory list that windows fill and reports read.
// Dimension 1 is the rows, dimension 2 the columns. A new array has no rows and no columns
// (bounds 0 to -1). Indexes outside the bounds raise error 9 (Subscript out of range).

#include <QVariant>
#include <QVector>

namespace xarray {

class XArray {
 public:
  XArray() = default;
  XArray(int rowLower, int rowUpper, int colLower, int colUpper);

  // New bounds; values whose row and column are still inside them are kept (by index),
  // the others are dropped and new cells are Empty. An upper bound below its lower bound
  // minus one raises 9; rows 1 to 0 is an array of no rows.
  void ReDim(int rowLower, int rowUpper, int colLower, int colUpper);

  QVariant Value(int row, int col) const;
  void setValue(int row, int col, const QVariant& value);
  QVariant& operator()(int row, int col);
  const QVariant& operator()(int row, int col) const;

  // Inserts `count` empty rows (dim 1) or columns (dim 2) before `index`; an index one
  // past the upper bound appends. The upper bound grows by `count`.
  void Insert(int dim, int index, int count = 1);
  // Removes `count` rows or columns from `index` on; the upper bound shrinks by `count`.
  void Delete(int dim, int index, int count = 1);
  // Appends one empty row and returns its index.
  int AppendRow();

  int LowerBound(int dim) const;
  int UpperBound(int dim) const;
  int Count(int dim) const;

  // Removes every row; the row lower bound and the columns stay (rows 1 to 0 stays 1 to 0).
  void Clear();

  // The codes of Find: the direction of the walk, the test of a cell against the value and
  // the type both are compared as.
  enum FindOrder { XORDER_ASCEND = 0, XORDER_DESCEND = 1 };
  enum FindCompare {
    XCOMP_EQ = 0, XCOMP_GT = 1, XCOMP_GTE = 2, XCOMP_LT = 3, XCOMP_LTE = 4,
    XCOMP_BEGINSWITH = 5, XCOMP_CONTAINS = 6, XCOMP_NE = 7
  };
  enum FindType { XTYPE_DEFAULT = 0, XTYPE_NUMBER = 5, XTYPE_DATE = 7, XTYPE_STRING = 8, XTYPE_STRINGCASE = 9 };
  // The first row, from startRow on (up with XORDER_ASCEND, down with XORDER_DESCEND),
  // whose cell in `col` satisfies the comparison with `value`; -1 when none does. Texts
  // compare by character code (XTYPE_STRING) or without letter case (XTYPE_STRINGCASE);
  // XTYPE_DEFAULT compares numbers as numbers and anything else as text by code; begins-
  // with and contains are text tests. Empty and Null cells read as "" (and as 0 for numbers).
  // A start row outside the rows finds nothing; an unknown column raises 9.
  int Find(int startRow, int col, const QVariant& value, int order = XORDER_ASCEND, int compare = XCOMP_EQ,
           int type = XTYPE_DEFAULT) const;

  bool operator==(const XArray& other) const;

 private:
  void checkDim(int dim) const;
  int rowIndex(int row) const;
  int colIndex(int col) const;

  int rowLower_ = 0;
  int colLower_ = 0;
  int cols_ = 0;
  QVector<QVector<QVariant>> rows_;
};

}  // namespace xarray
