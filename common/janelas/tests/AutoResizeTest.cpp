// The form resizer: proportional geometry and fonts, the minimum size, the aspect ratio and
// the stored properties.

#include "common/janelas/AutoResize.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window laid out by hand, 600 x 400 pixels, as the designs of the system are.
struct Janela {
  Janela() {
    janela.resize(600, 400);
    botao = new QPushButton("OK", &janela);
    botao->setGeometry(100, 50, 80, 30);
    QFont f = botao->font();
    f.setPointSizeF(10);
    botao->setFont(f);
    fixo = new QLabel("fixo", &janela);
    fixo->setGeometry(10, 10, 40, 20);
    fixo->setProperty("Tag", "NO");
    resizer = new AutoResize(&janela);
    resizer->setHMin(3000);  // 200 px
    resizer->setWMin(4800);  // 320 px
    janela.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
  }
  QWidget janela;
  QPushButton* botao;
  QLabel* fixo;
  AutoResize* resizer;
};

TEST(AutoResize, ScalesFromTheRecordedLayoutAndTheFontByTheSmallerFactor) {
  Janela j;
  EXPECT_EQ(j.resizer->ControlesRegistrados(), 1);  // the control tagged NO is not recorded
  j.janela.resize(1200, 400);                      // width doubled only
  EXPECT_EQ(j.botao->geometry(), QRect(200, 50, 160, 30));
  EXPECT_DOUBLE_EQ(j.botao->font().pointSizeF(), 10);
  EXPECT_EQ(j.fixo->geometry(), QRect(10, 10, 40, 20));
  j.janela.resize(1200, 800);
  EXPECT_EQ(j.botao->geometry(), QRect(200, 100, 160, 60));
  EXPECT_DOUBLE_EQ(j.botao->font().pointSizeF(), 20);
  j.janela.resize(600, 400);  // back to the start: no drift
  EXPECT_EQ(j.botao->geometry(), QRect(100, 50, 80, 30));
  EXPECT_DOUBLE_EQ(j.botao->font().pointSizeF(), 10);
}

TEST(AutoResize, SnapsToTheMinimumUnlessDisabled) {
  Janela j;
  j.janela.resize(100, 100);
  EXPECT_EQ(j.janela.size(), QSize(320, 200));
  j.resizer->setEnabled(false);
  j.janela.resize(100, 100);
  EXPECT_EQ(j.janela.size(), QSize(100, 100));
  EXPECT_EQ(j.botao->geometry(), QRect(53, 25, 43, 15));  // the last applied layout stays
}

TEST(AutoResize, KeepsTheAspectRatioInTheNormalState) {
  Janela j;
  j.resizer->setKeepAspectRatio(true);
  EXPECT_NEAR(j.resizer->AspectRatioValue(), 400.0 / 600.0, 1e-9);
  j.resizer->setAspectRatioValue(0.5);
  j.janela.resize(1000, 300);
  EXPECT_EQ(j.janela.size(), QSize(1000, 500));
  j.resizer->setKeepAspectRatio(false);
  EXPECT_EQ(j.resizer->AspectRatioValue(), 0);
}

TEST(AutoResize, LeavesTheDockedStatusBarAndControlsInsideLayoutsToQt) {
  QMainWindow principal;
  principal.resize(600, 400);
  principal.statusBar()->showMessage("pronto");
  AutoResize resizer(&principal);
  principal.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
  const int altura = principal.statusBar()->height();
  principal.resize(900, 600);
  EXPECT_EQ(principal.statusBar()->height(), altura);
  EXPECT_EQ(principal.statusBar()->width(), 900);
}

TEST(AutoResize, StoresOnlyWhatDiffersFromTheDefaultsInItsOrder) {
  QWidget w;
  w.resize(600, 300);
  AutoResize r(&w);
  auto nomes = [&] {
    QStringList n;
    for (const auto& p : r.GravaPropriedades()) n << p.first;
    return n;
  };
  EXPECT_EQ(nomes(), QStringList({"AspectRatioValue"}));
  r.setFontResizable(false);
  r.setKeepAspectRatio(true);
  r.setHMin(6240);
  r.setWMin(8925);
  r.setEnabled(false);
  EXPECT_EQ(nomes(), QStringList({"FontResizable", "KeepAspectRatio", "AspectRatioValue", "HMin", "WMin", "Enabled"}));

  AutoResize lido(&w);
  lido.LePropriedades({{"KeepAspectRatio", true}, {"AspectRatioValue", 0.25}, {"HMin", 6240}});
  EXPECT_TRUE(lido.KeepAspectRatio());
  EXPECT_DOUBLE_EQ(lido.AspectRatioValue(), 0.25);  // the stored ratio wins over the computed one
  EXPECT_EQ(lido.HMin(), 6240);
  EXPECT_EQ(lido.WMin(), 4800);
  EXPECT_TRUE(lido.FontResizable());
  EXPECT_TRUE(lido.Enabled());
}

}  // namespace
