#include "platform/xarray/XArray.h"
#include "platform/xarray/XArrayModel.h"

#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QDate>
#include <gtest/gtest.h>

using xarray::XArray;

namespace {

int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

// Rows 1..3, columns 0..1, cell (r, c) holding "r.c".
XArray sample() {
  XArray a(1, 3, 0, 1);
  for (int r = 1; r <= 3; ++r)
    for (int c = 0; c <= 1; ++c) a.setValue(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
  return a;
}

}  // namespace

TEST(XArray, NewArrayAndEmptyListHaveNoRows) {
  XArray a;
  EXPECT_EQ(a.Count(1), 0);
  EXPECT_EQ(a.UpperBound(1), -1);
  a.ReDim(1, 0, 0, 4);  // the system's empty list: rows 1 to 0, columns 0 to 4
  EXPECT_EQ(a.LowerBound(1), 1);
  EXPECT_EQ(a.UpperBound(1), 0);
  EXPECT_EQ(a.Count(1), 0);
  EXPECT_EQ(a.Count(2), 5);
  EXPECT_EQ(a.UpperBound(2), 4);
}

TEST(XArray, CellsStartEmptyAndKeepWhatIsWritten) {
  XArray a(1, 2, 0, 4);
  EXPECT_TRUE(vb::IsEmpty(a.Value(2, 4)));
  a.setValue(2, 4, vb::Null());
  a(1, 0) = 42;
  EXPECT_TRUE(vb::IsNull(a.Value(2, 4)));
  EXPECT_EQ(a.Value(1, 0).toInt(), 42);
}

TEST(XArray, IndexesOutsideTheBoundsRaise9) {
  XArray a = sample();
  const std::vector<std::pair<int, int>> bad = {{0, 0}, {4, 0}, {1, -1}, {1, 2}};
  for (auto [r, c] : bad) {
    EXPECT_EQ(errorOf([&] { a.Value(r, c); }), vb::ErrSubscript) << r << "," << c;
    EXPECT_EQ(errorOf([&] { a.setValue(r, c, 1); }), vb::ErrSubscript) << r << "," << c;
  }
  EXPECT_EQ(errorOf([&] { a.Count(3); }), vb::ErrSubscript);
  EXPECT_EQ(errorOf([&] { a.ReDim(1, -1, 0, 0); }), vb::ErrSubscript);
}

TEST(XArray, ReDimKeepsTheValuesInsideTheNewBounds) {
  XArray a = sample();
  a.ReDim(2, 5, 1, 3);  // row 1 and column 0 fall out; rows 4, 5 and columns 2, 3 are new
  EXPECT_EQ(a.Value(2, 1).toString(), "2.1");
  EXPECT_EQ(a.Value(3, 1).toString(), "3.1");
  EXPECT_TRUE(vb::IsEmpty(a.Value(4, 1)));
  EXPECT_TRUE(vb::IsEmpty(a.Value(2, 3)));
  EXPECT_EQ(a.Count(1), 4);
  // Growing by one row, as a list appends, keeps every row before it.
  XArray b = sample();
  b.ReDim(1, 4, 0, 1);
  EXPECT_EQ(b.Value(3, 1).toString(), "3.1");
  EXPECT_TRUE(vb::IsEmpty(b.Value(4, 0)));
}

TEST(XArray, InsertAndDeleteRowsShiftTheRowsAfterThem) {
  XArray a = sample();
  a.Insert(1, 2);  // a new empty row 2
  EXPECT_EQ(a.UpperBound(1), 4);
  EXPECT_TRUE(vb::IsEmpty(a.Value(2, 0)));
  EXPECT_EQ(a.Value(3, 0).toString(), "2.0");
  a.Insert(1, 5, 2);  // one past the end appends
  EXPECT_EQ(a.UpperBound(1), 6);
  a.Delete(1, 2);
  a.Delete(1, 4, 2);
  EXPECT_EQ(a, sample());
  EXPECT_EQ(errorOf([&] { a.Insert(1, 5); }), vb::ErrSubscript);
  EXPECT_EQ(errorOf([&] { a.Delete(1, 3, 2); }), vb::ErrSubscript);
}

TEST(XArray, InsertAndDeleteColumns) {
  XArray a = sample();
  a.Insert(2, 1);
  EXPECT_EQ(a.UpperBound(2), 2);
  EXPECT_EQ(a.Value(1, 2).toString(), "1.1");
  EXPECT_TRUE(vb::IsEmpty(a.Value(1, 1)));
  a.Delete(2, 1);
  EXPECT_EQ(a, sample());
}

TEST(XArray, AppendRowAndClear) {
  XArray a(1, 0, 0, 4);
  EXPECT_EQ(a.AppendRow(), 1);
  EXPECT_EQ(a.AppendRow(), 2);
  a.setValue(2, 3, "x");
  a.Clear();
  EXPECT_EQ(a.Count(1), 0);
  EXPECT_EQ(a.UpperBound(1), 0);
  EXPECT_EQ(a.Count(2), 5);
  EXPECT_EQ(a.AppendRow(), 1);
  EXPECT_TRUE(vb::IsEmpty(a.Value(1, 3)));
}

TEST(XArrayModel, ShowsTheArrayInBoundOrder) {
  XArray a(1, 2, 0, 2);
  a.setValue(1, 0, 1.5);
  a.setValue(1, 1, vb::Null());
  a.setValue(2, 2, QDate(2010, 3, 5));
  xarray::XArrayModel m(&a);
  m.setHeaders({"Valor", "Nulo"});
  ASSERT_EQ(m.rowCount(), 2);
  ASSERT_EQ(m.columnCount(), 3);
  EXPECT_EQ(m.data(m.index(0, 0)).toString(), "1,5");
  EXPECT_EQ(m.data(m.index(0, 1)).toString(), "");
  EXPECT_EQ(m.data(m.index(1, 2)).toString(), "05/03/2010");
  EXPECT_EQ(m.data(m.index(0, 0), Qt::EditRole).toDouble(), 1.5);
  EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Nulo");
  EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "2");
  EXPECT_EQ(m.headerData(0, Qt::Vertical).toString(), "1");
  a.AppendRow();
  m.reset();
  EXPECT_EQ(m.rowCount(), 3);
}

TEST(XArray, FindWalksOneColumnFromTheStartRow) {
  XArray a(1, 4, 0, 2);
  const char* nomes[] = {"Analgésicos", "antibióticos", "Bebidas", "ANTIGRIPAIS"};
  for (int r = 1; r <= 4; ++r) {
    a.setValue(r, 1, r * 10);
    a.setValue(r, 2, QString::fromUtf8(nomes[r - 1]));
  }
  const struct {
    int inicio;
    QVariant valor;
    int ordem, comparacao, tipo, coluna;
    int esperado;
  } casos[] = {
      // begins with, ignoring case: the first row from the start
      {1, "ANT", XArray::XORDER_ASCEND, XArray::XCOMP_BEGINSWITH, XArray::XTYPE_STRINGCASE, 2, 2},
      {3, "ant", XArray::XORDER_ASCEND, XArray::XCOMP_BEGINSWITH, XArray::XTYPE_STRINGCASE, 2, 4},
      {4, "ant", XArray::XORDER_DESCEND, XArray::XCOMP_BEGINSWITH, XArray::XTYPE_STRINGCASE, 2, 4},
      {3, "ant", XArray::XORDER_DESCEND, XArray::XCOMP_BEGINSWITH, XArray::XTYPE_STRINGCASE, 2, 2},
      {1, "an", XArray::XORDER_ASCEND, XArray::XCOMP_BEGINSWITH, XArray::XTYPE_STRINGCASE, 2, 1},
      // by character code the letter case counts
      {1, "ANT", XArray::XORDER_ASCEND, XArray::XCOMP_BEGINSWITH, XArray::XTYPE_STRING, 2, 4},
      {1, "x", XArray::XORDER_ASCEND, XArray::XCOMP_BEGINSWITH, XArray::XTYPE_STRINGCASE, 2, -1},
      {1, "bidas", XArray::XORDER_ASCEND, XArray::XCOMP_CONTAINS, XArray::XTYPE_STRINGCASE, 2, 3},
      // numbers by value
      {1, 30, XArray::XORDER_ASCEND, XArray::XCOMP_EQ, XArray::XTYPE_DEFAULT, 1, 3},
      {1, 25, XArray::XORDER_ASCEND, XArray::XCOMP_GT, XArray::XTYPE_DEFAULT, 1, 3},
      {1, "25", XArray::XORDER_ASCEND, XArray::XCOMP_GT, XArray::XTYPE_NUMBER, 1, 3},
      {1, 10, XArray::XORDER_ASCEND, XArray::XCOMP_NE, XArray::XTYPE_DEFAULT, 1, 2},
      // a start outside the rows finds nothing
      {0, "B", XArray::XORDER_ASCEND, XArray::XCOMP_BEGINSWITH, XArray::XTYPE_STRINGCASE, 2, -1},
      {5, "B", XArray::XORDER_ASCEND, XArray::XCOMP_BEGINSWITH, XArray::XTYPE_STRINGCASE, 2, -1},
  };
  for (const auto& c : casos)
    EXPECT_EQ(a.Find(c.inicio, c.coluna, c.valor, c.ordem, c.comparacao, c.tipo), c.esperado)
        << c.valor.toString().toStdString() << " from " << c.inicio;
  // Empty cells read as empty text; an unknown column raises 9.
  XArray vazio(1, 2, 0, 0);
  EXPECT_EQ(vazio.Find(1, 0, "", XArray::XORDER_ASCEND, XArray::XCOMP_EQ, XArray::XTYPE_STRINGCASE), 1);
  EXPECT_EQ(errorOf([&] { a.Find(1, 3, "x"); }), 9);
}
