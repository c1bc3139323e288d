// The editable grid over an XArray: typed edits, locked and hidden columns, the refusing
// hook, and rows added and removed.

#include "platform/widgets/ArrayGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QDeadlineTimer>
#include <QTest>
#include <functional>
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
    grade.QAbstractItemView::edit(grade.currentIndex());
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
  t.grade.QAbstractItemView::edit(t.grade.currentIndex());
  auto* lista = t.grade.findChild<QComboBox*>();
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->count(), 2);
  lista->setCurrentIndex(1);
  t.grade.itemDelegate()->setModelData(lista, m, t.grade.currentIndex());
  EXPECT_EQ(t.array.Value(3, 1).toString(), "99");
  EXPECT_TRUE(m->setData(m->index(0, 1), "Noventa e nove"));
  EXPECT_EQ(t.array.Value(1, 1).toString(), "99");
}

// Counts the resizes a widget gets, and its paints of the whole of it.
class ContaResizesArray : public QObject {
 public:
  int vezes = 0, pinturasInteiras = 0;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Resize) ++vezes;
    if (e->type() == QEvent::Paint &&
        static_cast<QPaintEvent*>(e)->region().contains(static_cast<QWidget*>(o)->rect()))
      ++pinturasInteiras;
    return false;
  }
};

// The footer strip sits right under the rows (above the horizontal scroll bar) from the moment
// it appears, through rows added and removed, resizes and scrolling; the current row shows
// whole above it, a scroll bar shows only with something to scroll, and a row that changes
// nothing else in the layout does not resize the viewport.
TEST(ArrayGrid, TheFooterStaysUnderTheRowsThroughRowsResizesAndScrolls) {
  xarray::XArray array(1, 0, 0, 2);
  widgets::ArrayGrid grade;
  grade.Vincula(&array, {{"Produto", 150}, {"Descricao", 200}, {"Total", 100}});
  grade.resize(400, 230);
  grade.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
  grade.setRodape(2, "0,00");
  auto* faixa = grade.findChild<QWidget*>("faixaRodape");
  ASSERT_TRUE(faixa);
  const int altura = grade.fontMetrics().height() + 6;
  auto confere = [&] {
    QCoreApplication::processEvents();
    const QRect v = grade.viewport()->geometry();
    EXPECT_EQ(faixa->geometry(), QRect(grade.frameWidth(), v.bottom() + 1, grade.width() - 2 * grade.frameWidth(), altura));
    const int fundo = grade.horizontalScrollBar()->isVisible()
                          ? grade.horizontalScrollBar()->mapTo(&grade, QPoint(0, 0)).y()
                          : grade.height() - grade.frameWidth();
    EXPECT_EQ(faixa->geometry().bottom(), fundo - 1);
    EXPECT_EQ(grade.verticalHeader()->geometry().bottom(), v.bottom());
    for (auto* barra : {grade.verticalScrollBar(), grade.horizontalScrollBar()})
      EXPECT_EQ(barra->isVisible(), barra->maximum() > barra->minimum());
    if (grade.currentIndex().isValid()) {
      const QRect r = grade.visualRect(grade.currentIndex());
      EXPECT_GE(r.top(), 0);
      EXPECT_LE(r.bottom(), grade.viewport()->height() - 1);
    }
  };
  {
    SCOPED_TRACE("shown before any row");
    confere();
  }
  ContaResizesArray resizes;
  grade.viewport()->installEventFilter(&resizes);
  for (int i = 1; i <= 16; ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    const int l = array.AppendRow();
    array.setValue(l, 0, QStringLiteral("P%1").arg(i));
    array.setValue(l, 2, i * 10);
    resizes.vezes = 0;
    grade.LinhasIncluidas(l, l);
    grade.setLinha(l);
    grade.scrollTo(grade.currentIndex());
    grade.setRodape(2, QString::number(i * (i + 1) * 5));
    confere();
    if (i >= 2 && i <= 6) { EXPECT_EQ(resizes.vezes, 0); }  // nothing else moved
  }
  for (const QSize tamanho : {QSize(400, 150), QSize(700, 400), QSize(300, 260), QSize(400, 230)}) {
    SCOPED_TRACE(testing::Message() << "resized to " << tamanho.width() << "x" << tamanho.height());
    grade.resize(tamanho);
    QCoreApplication::processEvents();  // the scroll bars come and go after the resize
    grade.scrollTo(grade.currentIndex());
    confere();
  }
  {
    SCOPED_TRACE("scrolled");
    ContaResizesArray pinturas;
    faixa->installEventFilter(&pinturas);
    ASSERT_GT(grade.horizontalScrollBar()->maximum(), 0);
    grade.horizontalScrollBar()->setValue(grade.horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_GE(pinturas.pinturasInteiras, 1);  // the footers moved with their columns
    grade.verticalScrollBar()->setValue(grade.verticalScrollBar()->maximum());
    confere();
    const QRect ultima = grade.visualRect(grade.model()->index(grade.model()->rowCount() - 1, 0));
    EXPECT_LE(ultima.bottom(), grade.viewport()->height() - 1);
  }
  while (array.Count(1) > 2) {
    SCOPED_TRACE(testing::Message() << "down to " << array.Count(1) - 1 << " rows");
    grade.ExcluiLinha(array.UpperBound(1));
    confere();
  }
}

}  // namespace

// Rows changed behind the grid's back and named to it reach the view as rows inserted,
// changed or removed (the views' count before the change while they are announced), not as
// a reset; a range that does not fit the array reads it all again.
TEST(ArrayGrid, RowsNamedAfterAChangeReachTheViewAsSuch) {
  Itens t;
  QAbstractItemModel* m = t.grade.model();
  QSignalSpy reset(m, &QAbstractItemModel::modelReset);
  QSignalSpy inseridas(m, &QAbstractItemModel::rowsInserted);
  QSignalSpy removidas(m, &QAbstractItemModel::rowsRemoved);
  QSignalSpy alteradas(m, &QAbstractItemModel::dataChanged);
  QList<int> contagemAnunciada;
  QObject::connect(m, &QAbstractItemModel::rowsAboutToBeInserted, [&] { contagemAnunciada << m->rowCount(); });
  QObject::connect(m, &QAbstractItemModel::rowsAboutToBeRemoved, [&](const QModelIndex&, int, int ate) {
    contagemAnunciada << m->rowCount();
    m->data(m->index(m->rowCount() - 1, 0));  // a row the array no longer has reads as nothing
    EXPECT_LT(ate, m->rowCount());
  });
  t.grade.setCurrentIndex(m->index(1, 1));

  struct Caso {
    const char* nome;
    std::function<void()> muda;  // the array, then the grid told
    int inseridas, removidas, linhas, contagemAntes;
    QString primeira, ultima;
  } casos[] = {
      {"appended", [&] { const int l = t.array.AppendRow(); t.array.setValue(l, 0, QStringLiteral("P4"));
                          t.grade.LinhasIncluidas(l, l); }, 1, 0, 4, 3, "P1", "P4"},
      {"inserted in the middle", [&] { t.array.Insert(1, 1); t.array.setValue(1, 0, QStringLiteral("P0"));
                                        t.grade.LinhasIncluidas(1, 1); }, 1, 0, 5, 4, "P0", "P4"},
      {"two removed", [&] { t.array.Delete(1, 1, 2); t.grade.LinhasExcluidas(1, 2); }, 0, 1, 3, 5, "P2", "P4"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    inseridas.clear();
    removidas.clear();
    contagemAnunciada.clear();
    c.muda();
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(inseridas.size(), c.inseridas);
    EXPECT_EQ(removidas.size(), c.removidas);
    ASSERT_EQ(contagemAnunciada.size(), 1);
    EXPECT_EQ(contagemAnunciada[0], c.contagemAntes);
    EXPECT_EQ(m->rowCount(), c.linhas);
    EXPECT_EQ(t.grade.verticalHeader()->count(), c.linhas);
    EXPECT_EQ(m->index(0, 0).data().toString(), c.primeira);
    EXPECT_EQ(m->index(c.linhas - 1, 0).data().toString(), c.ultima);
  }
  EXPECT_EQ(t.grade.Coluna(), 1);  // the current cell stayed

  alteradas.clear();
  t.array.setValue(2, 1, 99);
  t.grade.LinhasAlteradas(2, 2);
  ASSERT_EQ(alteradas.size(), 1);
  EXPECT_EQ(alteradas[0][0].toModelIndex().row(), 1);
  EXPECT_EQ(m->index(1, 1).data().toString(), "99");

  t.grade.LinhasIncluidas(3, 9);  // more rows than the array has: read again
  EXPECT_EQ(reset.size(), 1);
  EXPECT_EQ(m->rowCount(), 3);
}

// Reading again an array that has no rows while the grid shows none resets nothing (no cell
// to read); rows lost or gained behind the grid's back, or other columns, are still read.
TEST(ArrayGrid, AnEmptyArrayReadAgainWhileShownEmptyResetsNothing) {
  Itens t;
  QSignalSpy reset(t.grade.model(), &QAbstractItemModel::modelReset);
  struct Caso {
    const char* nome;
    std::function<void()> muda;  // the array behind the grid's back
    bool relida;
    int linhas, colunas;
  } casos[] = {
      {"every row gone", [&] { t.array.ReDim(1, 0, 0, 2); }, true, 0, 3},
      {"still empty", [] {}, false, 0, 3},
      {"first column moved", [&] { t.array.ReDim(1, 0, 1, 3); }, true, 0, 3},
      {"one column more", [&] { t.array.ReDim(1, 0, 1, 4); }, true, 0, 4},
      {"a row gained", [&] { t.array.AppendRow(); }, true, 1, 4},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    reset.clear();
    c.muda();
    t.grade.ReBind();
    EXPECT_EQ(reset.size(), c.relida ? 1 : 0);
    EXPECT_EQ(t.grade.verticalHeader()->count(), c.linhas);
    EXPECT_EQ(t.grade.horizontalHeader()->count(), c.colunas);
  }
  EXPECT_EQ(t.grade.model()->headerData(3, Qt::Horizontal).toString(), "4");  // untitled: its index
}

namespace {
// The part of a widget's area its paint events covered.
class AreaPintada : public QObject {
 public:
  long area = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) area += long(r.width()) * r.height();
    return false;
  }
};
}  // namespace

// A row added to a grid already on screen repaints the rows that came or moved, not every row
// shown; what the screen then shows is what a whole repaint draws, whether the rows scrolled
// (the view kept at the last row, or held where it was) or not, with or without a footer.
TEST(ArrayGrid, ARowAddedRepaintsOnlyTheRowsThatCameOrMoved) {
  struct Caso {
    const char* nome;
    int linhasAntes;
    bool rodape, segueUltima;
    int noMeio;  // model row the new row goes before; -1 appends
    bool visivel;  // the new row shows
    bool deLado = false;  // the current cell in a column scrolled out of sight sideways
    bool atualFica = false;  // the current row left as it was by the insertion
  } casos[] = {
      {"appended, few rows", 3, true, true, -1, true},
      {"appended, view kept at the last row", 40, true, true, -1, true},
      {"appended, view kept at the last row, no footer", 40, false, true, -1, true},
      {"appended, view kept at the last row, its cell scrolled away sideways", 40, true, true, -1, true, true},
      {"appended while scrolled to the top", 40, true, false, -1, false},
      {"inserted among the rows shown", 5, true, false, 2, true},
      {"inserted among the rows shown at the foot, the current row left where it was", 40, true, true, 37, true, false,
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    xarray::XArray array(1, 0, 0, 2);
    for (int i = 1; i <= c.linhasAntes; ++i) {
      const int l = array.AppendRow();
      array.setValue(l, 0, QStringLiteral("P%1").arg(i));
      array.setValue(l, 1, QStringLiteral("PRODUTO %1").arg(i));
      array.setValue(l, 2, i * 10);
    }
    widgets::ArrayGrid grade;
    grade.Vincula(&array, {{"Produto", 100}, {"Descricao", 160}, {"Total", 80}});
    // A height no whole number of rows: at the foot the last row is aligned with the viewport's
    // foot and the top row shows in part, as in most windows.
    grade.resize(c.deLado ? 260 : 420, 247);
    grade.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    if (c.rodape) grade.setRodape(2, "0,00");
    if (c.segueUltima) {
      grade.setLinha(array.UpperBound(1));
      grade.scrollTo(grade.currentIndex());
    }
    if (c.deLado) {
      grade.setCurrentIndex(grade.model()->index(grade.currentIndex().row(), 2));
      grade.horizontalScrollBar()->setValue(0);
      ASSERT_GT(grade.horizontalScrollBar()->maximum(), 0);
    }
    QTest::qWait(20);
    AreaPintada pintura, numeros;
    grade.viewport()->installEventFilter(&pintura);
    grade.verticalHeader()->viewport()->installEventFilter(&numeros);

    const int l = c.noMeio < 0 ? array.AppendRow() : array.LowerBound(1) + c.noMeio;
    if (c.noMeio >= 0) array.Insert(1, l);
    array.setValue(l, 0, QStringLiteral("NOVO"));
    array.setValue(l, 1, QStringLiteral("PRODUTO NOVO"));
    array.setValue(l, 2, 999);
    const int rolagem = grade.verticalScrollBar()->value();
    grade.LinhasIncluidas(l, l);
    if (c.segueUltima && !c.atualFica) grade.setLinha(l);
    if (c.rodape) grade.setRodape(2, "1.000,00");
    QTest::qWait(20);

    const QSize v = grade.viewport()->size();
    if (c.visivel) EXPECT_GT(pintura.area, 0);
    else EXPECT_EQ(pintura.area, 0);  // nothing shown moved
    if (c.deLado) {
      EXPECT_GT(grade.horizontalScrollBar()->value(), 0) << "the view went to the current cell";
    } else {
      EXPECT_LT(pintura.area, long(v.width()) * v.height() * 6 / 10) << "viewport " << v.width() << "x" << v.height();
    }
    if (c.atualFica) {
      EXPECT_EQ(grade.verticalScrollBar()->value(), rolagem) << "the view followed a row nobody chose";
    } else if (c.segueUltima) {
      const QRect celula = grade.visualRect(grade.currentIndex());
      EXPECT_TRUE(grade.viewport()->rect().contains(celula)) << "the new row shows whole";
      // with more rows than show, at the viewport's foot (above the grid line under it)
      if (c.linhasAntes > 10) {
        EXPECT_NEAR(celula.bottom(), grade.viewport()->rect().bottom(), 1);
      }
    }
    const QSize n = grade.verticalHeader()->viewport()->size();
    if (!c.deLado) {
      EXPECT_LT(numeros.area, long(n.width()) * n.height() * 6 / 10) << "row numbers " << n.width() << "x" << n.height();
    }
    const QImage tela = grade.screen()->grabWindow(grade.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage inteira = grade.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(tela.size(), inteira.size());
    EXPECT_TRUE(tela == inteira) << "the screen differs from a whole repaint";
  }
}

// The first line of an empty grid whose columns follow their texts brings the row numbers and
// widens the columns: the rows settle in one layout and paint once, as a whole repaint shows them.
TEST(ArrayGrid, TheFirstRowPaintsTheGridOnce) {
  xarray::XArray array(1, 0, 0, 3);
  widgets::ArrayGrid grade;
  grade.Vincula(&array, {{"Item"}, {"Código"}, {"Descrição"}, {"Total", 0, false, false, false, "###,##0.00"}});
  grade.setColunasAoConteudo(2);
  grade.setRodape(3, "0,00");
  grade.resize(520, 240);
  grade.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
  QTest::qWait(20);
  AreaPintada pintura;
  grade.viewport()->installEventFilter(&pintura);

  const int l = array.AppendRow();
  array.setValue(l, 0, 1);
  array.setValue(l, 1, QStringLiteral("7891234567895"));
  array.setValue(l, 2, QStringLiteral("DIPIRONA SÓDICA 500MG"));
  array.setValue(l, 3, 1234.5);
  grade.LinhasIncluidas(l, l);
  grade.setLinha(l);
  grade.setRodape(3, "1.234,50");
  QTest::qWait(20);

  const QSize v = grade.viewport()->size();
  EXPECT_GT(pintura.area, 0);
  EXPECT_LE(pintura.area, long(v.width()) * v.height()) << "viewport " << v.width() << "x" << v.height();
  EXPECT_EQ(grade.columnWidth(0) + grade.columnWidth(1) + grade.columnWidth(2) + grade.columnWidth(3), v.width());
  const QImage tela = grade.screen()->grabWindow(grade.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage inteira = grade.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(tela.size(), inteira.size());
  EXPECT_TRUE(tela == inteira) << "the screen differs from a whole repaint";
}

// The footer strip repaints only a footer that changed, and all of itself when its columns
// move: what the screen shows is what a whole repaint draws, after each kind of change.
TEST(ArrayGrid, TheFootersOnScreenFollowTheirTextsAndColumns) {
  xarray::XArray array(1, 0, 0, 3);
  widgets::ArrayGrid grade;
  grade.Vincula(&array, {{"Produto", 90}, {"Descricao", 140}, {"Qtde", 60}, {"Total", 90}});
  grade.resize(360, 200);
  grade.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
  grade.setRodape(2, "0");
  grade.setRodape(3, "0,00");
  const auto inclui = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const int l = array.AppendRow();
      array.setValue(l, 0, QStringLiteral("P%1").arg(l));
      grade.LinhasIncluidas(l, l);
    }
  };
  struct Caso {
    const char* nome;
    std::function<void()> muda;
  } casos[] = {
      {"a total changed", [&] { grade.setRodape(3, "1.234,50"); }},
      {"a total wider than its column", [&] { grade.setRodape(3, "123.456.789.012,00"); }},
      {"a footer added to another column", [&] { grade.setRodape(0, "Itens"); }},
      {"a column resized", [&] { grade.setColumnWidth(1, 60); }},
      {"a column hidden", [&] { grade.setColunaOculta(1, true); }},
      {"rows past nine widen the row numbers", [&] { inclui(12); grade.setRodape(2, "12"); }},
      {"scrolled sideways", [&] { grade.setColunaOculta(1, false); grade.setColumnWidth(1, 300); QCoreApplication::processEvents();
                                  grade.horizontalScrollBar()->setValue(grade.horizontalScrollBar()->maximum()); }},
      {"the font changed", [&] { QFont f = grade.font(); f.setPointSize(f.pointSize() + 3); grade.setFont(f); }},
  };
  QImage antes = grade.grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.muda();
    // The repaints the change posted may come late on a busy machine; a footer never
    // repainted never matches, however long the wait.
    QImage tela, inteira;
    QDeadlineTimer prazo(5000);
    do {
      QTest::qWait(20);
      tela = grade.screen()->grabWindow(grade.winId()).toImage().convertToFormat(QImage::Format_RGB32);
      inteira = grade.grab().toImage().convertToFormat(QImage::Format_RGB32);
    } while (tela != inteira && !prazo.hasExpired());
    ASSERT_EQ(tela.size(), inteira.size());
    EXPECT_TRUE(tela == inteira) << "the screen differs from a whole repaint";
    EXPECT_FALSE(inteira == antes) << "the change does not show";
    antes = inteira;
  }
}

// The column titles' height is kept between layouts, and measured again when the titles or
// the font change.
TEST(ArrayGrid, TheTitlesAreMeasuredAgainWhenTheyOrTheFontChange) {
  Itens t;
  QHeaderView* titulos = t.grade.horizontalHeader();
  const int uma = titulos->sizeHint().height();
  t.array.setValue(1, 1, 99);
  t.grade.LinhasAlteradas(1, 1);
  EXPECT_EQ(titulos->sizeHint().height(), uma);
  t.grade.Vincula(&t.array, {{"Produto", 100, true, false}, {"Qtde\nCaixa", 60, false, false}, {"Id", 0, false, true}});
  const int duas = titulos->sizeHint().height();
  EXPECT_GT(duas, uma);
  QCoreApplication::processEvents();
  EXPECT_GE(titulos->height(), duas);
  QFont maior = t.grade.font();
  maior.setPointSize(maior.pointSize() * 2);
  t.grade.setFont(maior);
  EXPECT_GT(titulos->sizeHint().height(), duas);
}

// The row numbers' column widens when the rows reach more digits and narrows back when
// they are taken, and follows the font.
TEST(ArrayGrid, TheRowNumbersColumnFollowsTheWidestNumber) {
  Itens t;
  QHeaderView* numeros = t.grade.verticalHeader();
  const int tres = numeros->sizeHint().width();
  for (int i = 0; i < 997; ++i) t.array.AppendRow();
  t.grade.LinhasIncluidas(4, 1000);
  const int mil = numeros->sizeHint().width();
  EXPECT_GT(mil, tres);
  t.array.Delete(1, 4, 997);
  t.grade.LinhasExcluidas(4, 1000);
  EXPECT_EQ(numeros->sizeHint().width(), tres);
  QFont maior = t.grade.font();
  maior.setPointSize(maior.pointSize() * 2);
  t.grade.setFont(maior);
  EXPECT_GT(numeros->sizeHint().width(), tres);
}

TEST(ArrayGrid, ColumnsFitWhatTheyShowAndTheNameTakesTheRestOfTheGrid) {
  xarray::XArray a(1, 1, 0, 3);
  a.setValue(1, 0, QStringLiteral("1"));
  a.setValue(1, 1, QStringLiteral("DIPIRONA SODICA 500MG GOTAS 20ML"));
  a.setValue(1, 2, QStringLiteral("5,90"));
  a.setValue(1, 3, QStringLiteral("x"));
  widgets::ArrayGrid g;
  g.Vincula(&a, {{"Item"}, {"Descrição"}, {"Unitário"}, {"Oculta", 0, false, true}});
  g.setColunasAoConteudo(1);
  g.resize(600, 200);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  const QFontMetrics fm(g.font());
  auto cabe = [&](int coluna, const QString& texto) { return g.columnWidth(coluna) > fm.horizontalAdvance(texto); };
  EXPECT_TRUE(cabe(0, "Item"));
  EXPECT_LT(g.columnWidth(0), 100);  // no wider than its title needs
  // The name column fills what the others leave: the rows span the grid's width.
  const int linhas = g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2);
  EXPECT_EQ(linhas, g.viewport()->width());
  // A wider text that comes later widens its column; a name wider than the room left keeps to
  // that room, the other columns staying in sight.
  const int r = a.AppendRow();
  a.setValue(r, 0, QStringLiteral("2"));
  a.setValue(r, 1, QString(120, QLatin1Char('M')));
  a.setValue(r, 2, QStringLiteral("12.345.678,90"));
  g.LinhasIncluidas(r, r);
  EXPECT_TRUE(cabe(2, "12.345.678,90"));
  EXPECT_EQ(g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2), g.viewport()->width());
  // In a narrow grid the name keeps 20 characters.
  g.resize(150, 200);
  QCoreApplication::processEvents();
  EXPECT_GE(g.columnWidth(1), 20 * fm.averageCharWidth());
  // The grid made wider: the name column follows.
  a.ReDim(1, 1, 0, 3);
  a.setValue(1, 1, QStringLiteral("A"));
  g.ReBind();
  g.resize(900, 200);
  QCoreApplication::processEvents();
  EXPECT_EQ(g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2), g.viewport()->width());
}

// Widths measured in one font are not taken for another: the same texts, the font doubled,
// fit their columns again.
TEST(ArrayGrid, ColumnsFitTheirTextsAgainWhenTheFontChanges) {
  xarray::XArray a(1, 2, 0, 2);
  for (int r = 1; r <= 2; ++r) {
    a.setValue(r, 0, QStringLiteral("UN"));
    a.setValue(r, 1, QStringLiteral("DIPIRONA SÓDICA"));
    a.setValue(r, 2, QStringLiteral("12.345,90"));
  }
  widgets::ArrayGrid g;
  g.Vincula(&a, {{"U"}, {"Descrição"}, {"Valor"}});
  g.setColunasAoConteudo(1);
  g.resize(900, 200);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  const int antes = g.columnWidth(2);
  QFont maior = g.font();
  maior.setPointSize(maior.pointSize() * 2);
  g.setFont(maior);
  g.ReBind();
  QCoreApplication::processEvents();
  const QFontMetrics fm(maior);
  EXPECT_GT(g.columnWidth(0), fm.horizontalAdvance(QStringLiteral("UN")));
  EXPECT_GT(g.columnWidth(2), fm.horizontalAdvance(QStringLiteral("12.345,90")));
  EXPECT_GT(g.columnWidth(2), antes);
}

// An empty grid read again keeps its columns as wide as their titles, measured again when the
// titles, the font or the columns shown change.
TEST(ArrayGrid, AnEmptyGridReadAgainFitsItsColumnsToTheirTitlesAsTheyChange) {
  xarray::XArray a(1, 0, 0, 2);
  widgets::ArrayGrid g;
  g.Vincula(&a, {{"Vencto"}, {"Valor"}, {"Tipo"}});
  g.setColunasAoConteudo(2);
  g.resize(900, 200);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  const auto titulo = [&](int c) { return g.horizontalHeader()->sectionSizeHint(c); };
  const int antes = g.columnWidth(1);
  EXPECT_GE(antes, titulo(1));
  for (int vez = 0; vez < 3; ++vez) g.ReBind();
  EXPECT_EQ(g.columnWidth(1), antes);
  // Longer titles.
  g.Vincula(&a, {{"Vencto"}, {"Valor da parcela com juros"}, {"Tipo"}});
  g.ReBind();
  EXPECT_GE(g.columnWidth(1), titulo(1));
  EXPECT_GT(g.columnWidth(1), antes);
  // A larger font.
  const int media = g.columnWidth(1);
  QFont maior = g.font();
  maior.setPointSize(maior.pointSize() * 2);
  g.setFont(maior);
  g.ReBind();
  EXPECT_GE(g.columnWidth(1), titulo(1));
  EXPECT_GT(g.columnWidth(1), media);
  // A column hidden, then shown again.
  g.setColunaOculta(0, true);
  g.ReBind();
  g.setColunaOculta(0, false);
  g.ReBind();
  EXPECT_GE(g.columnWidth(0), titulo(0));
}

// Many rows repeating a few texts, one wider text among them: each column is as wide as its
// widest text (or its title), read again after the rows change; a title seen in another grid
// is as wide there, and the sort mark shown widens it.
TEST(ArrayGrid, RepeatedTextsAndTitlesSizeTheirColumnsAsTheWidestOne) {
  xarray::XArray a(1, 200, 0, 2);
  for (int l = 1; l <= 200; ++l) {
    a.setValue(l, 0, l == 137 ? QStringLiteral("1.234,567") : QStringLiteral("1,000"));
    a.setValue(l, 1, QStringLiteral("DIPIRONA SÓDICA 500MG"));
    a.setValue(l, 2, QStringLiteral("cx"));
  }
  widgets::ArrayGrid g;
  g.Vincula(&a, {{"Qtde."}, {"Descrição"}, {"Unidade de venda"}});
  g.setColunasAoConteudo(1);
  const QFontMetrics fm(g.font());
  const int margem = g.columnWidth(0) - fm.horizontalAdvance(QStringLiteral("1.234,567"));
  EXPECT_GT(margem, 0);
  EXPECT_GE(g.columnWidth(2), g.horizontalHeader()->sectionSizeHint(2));
  EXPECT_GT(g.columnWidth(2), fm.horizontalAdvance(QStringLiteral("cx")) + margem);
  // The wide row gone: the column narrows to the repeated text.
  a.setValue(137, 0, QStringLiteral("1,000"));
  g.ReBind();
  EXPECT_EQ(g.columnWidth(0), qMax(fm.horizontalAdvance(QStringLiteral("1,000")) + margem,
                                   g.horizontalHeader()->sectionSizeHint(0)));
  // A later row with a wider text than all before widens it again.
  a.setValue(200, 0, QStringLiteral("98.765,432"));
  g.LinhasAlteradas(200, 200);
  EXPECT_EQ(g.columnWidth(0), fm.horizontalAdvance(QStringLiteral("98.765,432")) + margem);
  // The same title in another grid: as wide; with the sort mark: wider.
  widgets::ArrayGrid outra;
  xarray::XArray b(1, 0, 0, 0);
  outra.Vincula(&b, {{"Unidade de venda"}});
  EXPECT_EQ(outra.horizontalHeader()->sectionSizeHint(0), g.horizontalHeader()->sectionSizeHint(2));
  const int semMarca = g.horizontalHeader()->sectionSizeHint(2);
  g.horizontalHeader()->setSortIndicatorShown(true);
  EXPECT_GT(g.horizontalHeader()->sectionSizeHint(2), semMarca);
}

// The grid paints its text cells itself; what shows is what the style's own drawing of the
// cell shows, pixel for pixel: a sale's lines (13-digit codes, accented and over-long
// descriptions, right-aligned values, a mark column, a coloured line), the current cell with
// focus in a selected row, with and without alternate rows and word wrap, elided at either end,
// in an active, an inactive and a disabled grid.
TEST(ArrayGrid, CellsPaintAsTheStyleDrawsThem) {
  xarray::XArray a(1, 6, 0, 6);
  const char* const descricoes[] = {"DIPIRONA SÓDICA 500MG", "ÁGUA OXIGENADA 10 VOLUMES 100ML COM TAMPA DOSADORA",
                                    "PAÇOCA", "", "LOÇÃO HIDRATANTE PELE SENSÍVEL 200ML", "Ç"};
  for (int l = 1; l <= 6; ++l) {
    a.setValue(l, 0, l);
    a.setValue(l, 1, l == 4 ? QString() : QStringLiteral("78912345%1").arg(67890 + l * 1111));
    a.setValue(l, 2, QString::fromUtf8(descricoes[l - 1]));
    a.setValue(l, 3, l * 1.5);
    a.setValue(l, 4, l == 3 ? 123456.78 : l * 2.35);
    a.setValue(l, 5, l * l * 3.525);
    a.setValue(l, 6, l % 2 ? -1 : 0);
  }
  QList<widgets::ColunaArray> colunas = widgets::ColunasArray(
      {{"Item", ""}, {"Código", ""}, {"Descrição", ""}, {"Qtde", "##0.000"}, {"Unitário", "###,##0.00"}, {"Total", "###,##0.00"},
       {"Entregue", ""}});
  colunas[2].largura = 150;
  colunas[6].marca = true;
  widgets::ArrayGrid g;
  g.Vincula(&a, colunas);
  g.setCorLinha([](int l) { return l == 5 ? QColor(Qt::red) : QColor(); });
  g.resize(640, 220);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  g.activateWindow();
  g.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
  g.setCurrentIndex(g.model()->index(1, 2));
  g.selectionModel()->select(g.currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);

  auto* propria = g.itemDelegate();
  auto* padrao = new QStyledItemDelegate(&g);
  const auto pinta = [&](QAbstractItemDelegate* d) {
    g.setItemDelegate(d);
    return g.grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  struct Caso {
    const char* nome;
    bool alternadas, quebra, ativa, habilitada;
    Qt::TextElideMode corte;
  };
  for (const Caso c : {Caso{"as a sale shows it", false, true, true, true, Qt::ElideRight},
                       Caso{"alternate rows", true, true, true, true, Qt::ElideRight},
                       Caso{"no word wrap, cut on the left", true, false, true, true, Qt::ElideLeft},
                       Caso{"inactive window", false, true, false, true, Qt::ElideMiddle},
                       Caso{"disabled", true, true, true, false, Qt::ElideRight}}) {
    SCOPED_TRACE(c.nome);
    g.setAlternatingRowColors(c.alternadas);
    g.setWordWrap(c.quebra);
    g.setTextElideMode(c.corte);
    g.setEnabled(c.habilitada);
    if (c.habilitada) g.setFocus();
    QWidget outra;
    if (!c.ativa) {
      outra.show();
      outra.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    }
    const QImage esperada = pinta(padrao), vista = pinta(propria);
    ASSERT_EQ(esperada.size(), vista.size());
    int diferentes = 0;
    for (int y = 0; y < esperada.height(); ++y)
      for (int x = 0; x < esperada.width(); ++x) diferentes += esperada.pixel(x, y) != vista.pixel(x, y);
    EXPECT_EQ(diferentes, 0);
    if (!c.ativa) {
      outra.hide();
      g.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    }
  }
  g.setItemDelegate(propria);
}
