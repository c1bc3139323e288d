// The windows' tab widget: a page whose contents change their size hint does not repaint the
// whole tab widget, while a change that moves the tabs or the pages still lays them out.

#include "platform/widgets/Abas.h"

#include <QLabel>
#include <QPaintEvent>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class PinturasInteiras : public QObject {
 public:
  int vezes = 0;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint &&
        (static_cast<QPaintEvent*>(e)->region() & static_cast<QWidget*>(o)->rect()) == QRegion(static_cast<QWidget*>(o)->rect()))
      ++vezes;
    return false;
  }
};

TEST(Abas, APageLabelTakingATextRepaintsOnlyTheLabel) {
  widgets::Abas abas;
  auto* pagina = new QWidget;
  auto* layout = new QVBoxLayout(pagina);
  auto* total = new QLabel(QStringLiteral("Total: 0,00"));
  layout->addWidget(total);
  layout->addStretch();
  abas.addTab(pagina, QStringLiteral("Produtos"));
  abas.addTab(new QWidget, QStringLiteral("Pagamento"));
  abas.resize(400, 300);
  abas.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&abas));
  QTest::qWait(20);
  PinturasInteiras inteiras;
  abas.installEventFilter(&inteiras);

  for (int i = 1; i <= 3; ++i) {
    total->setText(QStringLiteral("Total: %1,00").arg(i * 1000));
    QTest::qWait(20);
  }
  EXPECT_EQ(inteiras.vezes, 0);
  EXPECT_EQ(total->text(), "Total: 3000,00");

  // What moves the tabs or the pages is still laid out: a longer tab text widens the bar, a
  // resize moves the pages, another tab shows its page.
  const int largura = abas.tabBar()->width();
  abas.setTabText(1, QStringLiteral("Pagamento e espécies"));
  QTest::qWait(20);
  EXPECT_GT(abas.tabBar()->width(), largura);
  abas.resize(500, 350);
  QTest::qWait(20);
  EXPECT_EQ(abas.currentWidget()->width(), pagina->width());
  EXPECT_GT(pagina->width(), 400 - 40);
  abas.setCurrentIndex(1);
  QTest::qWait(20);
  EXPECT_TRUE(abas.widget(1)->isVisible());
  EXPECT_FALSE(pagina->isVisible());
  EXPECT_EQ(abas.widget(1)->size(), pagina->size());
}

}  // namespace
