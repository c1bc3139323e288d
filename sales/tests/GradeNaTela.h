#pragma once
// The check of a sale window's item grid on a cashier's 1366x768 screen: the window at the
// size it opens with there, a line of a 13-digit bar code and a description of the stored
// width (60 characters) in the grid, and then every visible column inside the viewport, the
// code whole, the description given what the other columns leave.

#include "platform/widgets/ArrayGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace telavendatest {

inline constexpr char kCodigoBarras[] = "7891234567895";
// 60 characters, the width descriptions are stored with.
inline QString DescricaoMaisLonga() {
  return QStringLiteral("DIPIRONA SODICA 500MG/ML SOLUCAO ORAL GOTAS FRASCO 20ML GENE");
}

// The window as it opens in the program's area on a 1366x768 screen (no wider, as tall as it
// fits), shown and active.
inline void AbreNaTela(QWidget* w) {
  // The suites of the sale windows run on such a screen (VESK_TESTE_TELA, set by ctest).
  if (!w->screen() || w->screen()->availableGeometry().width() < 1366) {
    if (qgetenv("CI") == "true") FAIL() << "the screen is narrower than 1366: set VESK_TESTE_TELA=1366x800";
    GTEST_SKIP() << "the screen is narrower than 1366 pixels: run with VESK_TESTE_TELA=1366x800";
  }
  const QSize area(1366, 768 - 160);  // the program's title, menus, tool bars and status line
  w->resize(w->sizeHint().expandedTo(w->minimumSizeHint()).boundedTo(area));
  w->show();
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_LE(w->width(), 1366) << w->objectName().toStdString();
}

// The page of each tab widget that holds the widget brought to the front.
inline void MostraPaginaDe(QWidget* w) {
  for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget())
    for (QWidget* a = p->parentWidget(); a; a = a->parentWidget())
      if (auto* t = qobject_cast<QTabWidget*>(a)) {
        if (t->indexOf(p) >= 0) t->setCurrentWidget(p);
        break;
      }
  QCoreApplication::processEvents();
}

// A line as the window's own entry leaves it: the code and the description in their columns,
// every other visible column a large amount (text where the column shows text).
inline void IncluiLinhaLonga(widgets::ArrayGrid* g, int colunaCodigo, int colunaDescricao) {
  xarray::XArray* a = g->array();
  ASSERT_NE(a, nullptr);
  const auto* modelo = qobject_cast<const widgets::ModeloArray*>(g->model());
  ASSERT_NE(modelo, nullptr);
  const int linha = a->AppendRow();
  for (int c = a->LowerBound(2); c <= a->UpperBound(2); ++c) {
    const int i = c - a->LowerBound(2);
    const bool formatada = i < modelo->colunas().size() && !modelo->colunas()[i].formato.isEmpty();
    if (c == colunaCodigo) a->setValue(linha, c, QString::fromLatin1(kCodigoBarras));
    else if (c == colunaDescricao) a->setValue(linha, c, DescricaoMaisLonga());
    else a->setValue(linha, c, formatada ? QVariant(12345.67) : QVariant(QStringLiteral("12.345,67")));
  }
  g->LinhasIncluidas(linha, linha);
  QCoreApplication::processEvents();
}

// Every visible column inside the viewport (no scrolling needed), the code column as wide as
// the code, the description whole as far as the screen lets the window widen (20 characters at
// least), and the grid reaching across its frame
// (columns of the model, from 0).
inline void ConfereColunas(QTableView* g, int colunaCodigo, int colunaDescricao, const char* caso) {
  SCOPED_TRACE(caso);
  QCoreApplication::processEvents();
  const int largura = g->viewport()->width();
  for (int c = 0; c < g->model()->columnCount(); ++c) {
    if (g->isColumnHidden(c)) continue;
    const int x = g->columnViewportPosition(c);
    EXPECT_TRUE(x >= 0 && x + g->columnWidth(c) <= largura)
        << "column " << c << " \"" << g->model()->headerData(c, Qt::Horizontal).toString().toStdString() << "\" at " << x
        << "+" << g->columnWidth(c) << " of " << largura;
  }
  EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
  const QFontMetrics fm(g->font());
  EXPECT_GE(g->columnWidth(colunaCodigo), fm.horizontalAdvance(QString::fromLatin1(kCodigoBarras)) + 4)
      << "the bar code is cut";
  EXPECT_GE(g->columnWidth(colunaDescricao), 20 * fm.averageCharWidth());
  // The description whole, unless the window already takes the whole width of its screen.
  QWidget* janela = g->window();
  const int tela = janela->screen()->availableGeometry().width();
  EXPECT_TRUE(g->columnWidth(colunaDescricao) >= fm.horizontalAdvance(DescricaoMaisLonga()) ||
              janela->frameGeometry().width() >= tela - 16)
      << "the description gets " << g->columnWidth(colunaDescricao) << " of "
      << fm.horizontalAdvance(DescricaoMaisLonga()) << " px in a window " << janela->frameGeometry().width() << " px wide of "
      << tela;
  // The rows fill the viewport: the description took what the others left.
  int soma = 0;
  for (int c = 0; c < g->model()->columnCount(); ++c)
    if (!g->isColumnHidden(c)) soma += g->columnWidth(c);
  EXPECT_GE(soma, largura - 2);
}

// The same for an array grid, by columns of its array.
inline void ConfereGrade(widgets::ArrayGrid* g, int colunaCodigo, int colunaDescricao, const char* caso) {
  const int base = g->array()->LowerBound(2);
  ConfereColunas(g, colunaCodigo - base, colunaDescricao - base, caso);
}

}  // namespace telavendatest
