// The window kit: label and field rows, the named number boxes the entry rules address, and
// the key preview every key of a window passes once.

#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/Dimensiona.h"
#include "platform/widgets/KitJanela.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Lugar {
  int linha, coluna, colunas;
};

Lugar lugar(QGridLayout* g, QWidget* w) {
  int linha = -1, coluna = -1, linhas = 0, colunas = 0;
  g->getItemPosition(g->indexOf(w), &linha, &coluna, &linhas, &colunas);
  return {linha, coluna, colunas};
}

QLabel* rotuloDe(QWidget& janela, QWidget* campo) {
  for (QLabel* l : janela.findChildren<QLabel*>())
    if (l->buddy() == campo) return l;
  return nullptr;
}

}  // namespace

TEST(KitJanela, PairsFillRowsAndAPairThatDoesNotFitStartsTheNext) {
  QWidget janela;
  auto* g = new QGridLayout(&janela);
  widgets::FaixaCampos f(g, 2);
  auto* a = new QLineEdit;
  auto* b = new QLineEdit;
  auto* c = new QLineEdit;
  auto* inteira = new QLineEdit;
  auto* semRotulo = new QLineEdit;
  f(QStringLiteral("A"), a);
  f(QStringLiteral("B"), b);   // the row's second pair
  f(QStringLiteral("C"), c, 2);  // three columns do not fit after a pair: next row
  f.inteira(inteira);
  f(QString(), semRotulo);
  struct Caso {
    QWidget* campo;
    Lugar esperado;
    const char* rotulo;
  } casos[] = {{a, {0, 1, 1}, "A"}, {b, {0, 3, 1}, "B"}, {c, {1, 1, 2}, "C"}, {inteira, {2, 0, 4}, nullptr},
               {semRotulo, {3, 1, 1}, nullptr}};
  for (const auto& k : casos) {
    const Lugar l = lugar(g, k.campo);
    EXPECT_EQ(l.linha, k.esperado.linha);
    EXPECT_EQ(l.coluna, k.esperado.coluna);
    EXPECT_EQ(l.colunas, k.esperado.colunas);
    QLabel* r = rotuloDe(janela, k.campo);
    if (k.rotulo) {
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->text(), QString::fromLatin1(k.rotulo));
      EXPECT_EQ(lugar(g, r).coluna, l.coluna - 1);
    } else {
      EXPECT_EQ(r, nullptr);
    }
  }
}

TEST(KitJanela, NamedNumberBoxesTellWhichBoxChangedAndReadMissingOnesAsZero) {
  QWidget janela;
  widgets::NumerosNomeados numeros;
  CaixaNumero* qtde = numeros.cria(&janela, "tdbQtde", widgets::kFormatoQtde, 999.999, false);
  CaixaNumero* total = numeros.cria(&janela, "tdbTotal");
  EXPECT_EQ(qtde->objectName(), QStringLiteral("tdbQtde"));
  EXPECT_EQ(qtde->casas(), 3);
  EXPECT_EQ(total->casas(), 2);
  EXPECT_EQ(numeros.caixa(QStringLiteral("tdbTotal")), total);
  QStringList mudaram;
  numeros.aoMudar(&janela, [&](const QString& nome) { mudaram << nome; });
  total->setDinheiro(vb::Currency::fromDouble(12.5));
  qtde->setText(QStringLiteral("3,5"));
  EXPECT_EQ(mudaram, (QStringList{QStringLiteral("tdbTotal"), QStringLiteral("tdbQtde")}));
  EXPECT_EQ(numeros.valor(QStringLiteral("tdbTotal")), vb::Currency::fromDouble(12.5));
  EXPECT_EQ(numeros.valor(QStringLiteral("tdbNada")), vb::Currency());
  // The limits given: beyond the largest magnitude, or negative where none is allowed, is refused.
  qtde->setText(QStringLiteral("1000"));
  EXPECT_FALSE(qtde->valida());
  qtde->setText(QStringLiteral("-1"));
  EXPECT_FALSE(qtde->valida());
  total->setProperty("Tag", 0.25);
  EXPECT_EQ(numeros.tag(QStringLiteral("tdbTotal")).toDouble(), 0.25);
  EXPECT_FALSE(numeros.tag(QStringLiteral("tdbNada")).isValid());
}

TEST(KitJanela, TheKeyPreviewSeesEachKeyOnceAndAConsumedKeyNeverReachesTheField) {
  QWidget janela;
  auto* campo = new QLineEdit(&janela);
  int vistas = 0;
  new widgets::TeclasJanela(&janela, [&](QKeyEvent* k) {
    ++vistas;
    return k->key() == Qt::Key_F2;
  });
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  campo->setFocus();
  QTest::keyClick(campo, Qt::Key_A);
  QTest::keyClick(campo, Qt::Key_F2);
  EXPECT_EQ(campo->text(), QStringLiteral("a"));
  EXPECT_EQ(vistas, 2);
  QLineEdit fora;  // a key outside the window is not the window's
  QTest::keyClick(&fora, Qt::Key_B);
  EXPECT_EQ(vistas, 2);
}

// An MDI child narrower than its title widens to show it whole, and again when the title
// grows ("Relatório de Comissão por Recebime…" was cut); never past the area.
TEST(KitJanela, AnMdiChildWidensToItsWholeTitle) {
  QMdiArea area;
  area.resize(1200, 600);
  area.show();
  auto* janela = new QWidget;
  janela->setWindowTitle(QStringLiteral("Relatório"));
  QMdiSubWindow* sub = area.addSubWindow(janela);
  sub->resize(200, 150);
  sub->show();
  janela->setWindowTitle(QStringLiteral("Relatório de Comissão por Recebimentos"));
  widgets::CabeTitulo(janela);
  auto rotulo = [&] {
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.text = janela->windowTitle();
    o.titleBarFlags = sub->windowFlags();
    o.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub));
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, sub).width();
  };
  const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
  EXPECT_GE(rotulo(), fm.horizontalAdvance(janela->windowTitle()));
  janela->setWindowTitle(QStringLiteral("Relatório de Comissão por Recebimentos - Vendedores Externos e Internos"));
  EXPECT_GE(rotulo(), fm.horizontalAdvance(janela->windowTitle()));
  janela->setWindowTitle(QString(400, QLatin1Char('M')));
  EXPECT_LE(sub->width(), area.viewport()->width());
}
