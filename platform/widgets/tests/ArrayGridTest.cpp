// The editable grid over an XArray: typed edits, locked and hidden columns, the refusing
// hook, and rows added and removed.

#include "platform/widgets/ArrayGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Itens {
  Itens() : array(1, 3, 0, 2) {
    for (int l = 1; l <= 3; ++l) {
      array.setValue(l, 0, QStringLiteral("P%1").arg(l));
      array.setValue(l, 1, l * 10);
      array.setValue(l, 2, l * 100);
    }
    grade.Vincula(&array, {{"Produto", 100, true, false}, {"Qtde", 60, false, false}, {"Id", 0, false, true}});
    grade.resize(400, 200);
    grade.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grade));
  }
  // Types a value into a cell as the user would (the editor opens, Enter commits).
  void digita(int linha, int coluna, const QString& texto) {
    grade.setCurrentIndex(grade.model()->index(linha, coluna));
    grade.edit(grade.currentIndex());
    auto* editor = grade.findChild<QLineEdit*>();
    if (!editor) return;  // a locked cell opens no editor
    editor->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the commit is queued
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  xarray::XArray array;
  widgets::ArrayGrid grade;
};

TEST(ArrayGrid, EditsReachTheArrayUnlessLockedOrRefused) {
  Itens t;
  QSignalSpy atualizadas(&t.grade, &widgets::ArrayGrid::celulaAtualizada);
  EXPECT_TRUE(t.grade.isColumnHidden(2));
  EXPECT_EQ(t.grade.model()->headerData(1, Qt::Horizontal).toString(), "Qtde");

  t.digita(1, 1, "25");  // model row 1 is array row 2
  EXPECT_EQ(t.array.Value(2, 1).toString(), "25");
  ASSERT_EQ(atualizadas.size(), 1);
  EXPECT_EQ(atualizadas[0], QVariantList({2, 1}));

  t.digita(0, 0, "X");  // the product column is locked
  EXPECT_EQ(t.array.Value(1, 0).toString(), "P1");

  int chamadas = 0;
  t.grade.setAntesDeAtualizar([&](int linha, int coluna, QVariant& v) {
    ++chamadas;
    if (v.toString().toInt() <= 0) return false;  // refuses
    v = v.toString().toInt() * 2;                 // may change what is stored
    return linha == 3 && coluna == 1;
  });
  t.digita(2, 1, "-5");
  EXPECT_EQ(t.array.Value(3, 1).toInt(), 30);
  t.digita(2, 1, "7");
  EXPECT_EQ(t.array.Value(3, 1).toInt(), 14);
  EXPECT_EQ(chamadas, 2);
  EXPECT_EQ(atualizadas.size(), 2);
}

TEST(ArrayGrid, RowsAddedAndRemovedByKeysAndCallsTellTheOwner) {
  Itens t;
  QSignalSpy incluidas(&t.grade, &widgets::ArrayGrid::linhaIncluida);
  QSignalSpy excluidas(&t.grade, &widgets::ArrayGrid::linhaExcluida);
  t.grade.setCurrentIndex(t.grade.model()->index(0, 1));
  QTest::keyClick(t.grade.viewport(), Qt::Key_Insert);  // not allowed yet
  EXPECT_EQ(t.array.UpperBound(1), 3);
  t.grade.setPermiteIncluir(true);
  t.grade.setPermiteExcluir(true);
  QTest::keyClick(t.grade.viewport(), Qt::Key_Insert);
  EXPECT_EQ(t.array.UpperBound(1), 4);
  EXPECT_EQ(t.grade.Linha(), 4);
  ASSERT_EQ(incluidas.size(), 1);
  EXPECT_EQ(incluidas[0][0].toInt(), 4);

  t.grade.setLinha(2);
  QTest::keyClick(t.grade.viewport(), Qt::Key_Delete);
  EXPECT_EQ(t.array.UpperBound(1), 3);
  EXPECT_EQ(t.array.Value(2, 0).toString(), "P3");
  ASSERT_EQ(excluidas.size(), 1);
  EXPECT_EQ(excluidas[0][0].toInt(), 2);
  EXPECT_EQ(t.grade.model()->rowCount(), 3);

  t.array.AppendRow();  // behind the grid's back
  t.grade.ReBind();
  EXPECT_EQ(t.grade.model()->rowCount(), 4);
  EXPECT_TRUE(t.grade.isColumnHidden(2));
}

TEST(ArrayGrid, AListColumnShowsTextsStoresValuesAndRowsTakeAColour) {
  Itens t;
  QList<widgets::ColunaArray> colunas(3);
  colunas[1].valores = {{"10", "Dez"}, {"99", "Noventa e nove"}};
  t.grade.Vincula(&t.array, colunas);
  t.grade.setCorLinha([](int l) { return l == 2 ? QColor(Qt::red) : QColor(); });
  auto* m = t.grade.model();
  EXPECT_EQ(m->data(m->index(0, 1)).toString(), "Dez");
  EXPECT_EQ(m->data(m->index(1, 1)).toString(), "20");  // a value outside the list as stored
  EXPECT_EQ(m->data(m->index(0, 1), Qt::EditRole).toInt(), 10);
  EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_FALSE(m->data(m->index(0, 0), Qt::ForegroundRole).isValid());
  // The editor is the list of texts; the text chosen stores its value.
  t.grade.setCurrentIndex(m->index(2, 1));
  t.grade.edit(t.grade.currentIndex());
  auto* lista = t.grade.findChild<QComboBox*>();
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->count(), 2);
  lista->setCurrentIndex(1);
  t.grade.itemDelegate()->setModelData(lista, m, t.grade.currentIndex());
  EXPECT_EQ(t.array.Value(3, 1).toString(), "99");
  EXPECT_TRUE(m->setData(m->index(0, 1), "Noventa e nove"));
  EXPECT_EQ(t.array.Value(1, 1).toString(), "99");
}

}  // namespace
