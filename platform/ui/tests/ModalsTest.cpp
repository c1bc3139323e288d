#include "platform/ui/Modals.h"
#include "tests/support/main/ScriptedModals.h"

#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(Modals, RealServiceReturnsWhenAPlainWindowIsHidden) {
  ui::WidgetModalService real;
  QWidget w;
  QTimer::singleShot(0, &w, [&w] {
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
    w.hide();
  });
  EXPECT_EQ(real.exec(w), 0);
  EXPECT_EQ(w.windowModality(), Qt::NonModal);
  QDialog d;
  QTimer::singleShot(0, &d, [&d] { d.done(7); });
  EXPECT_EQ(real.exec(d), 7);
}

TEST(Modals, ScriptsRunOnTheShownWindowInOrder) {
  QDialog a, b;
  a.setObjectName("frmA");
  b.setObjectName("frmB");
  auto* campo = new QLineEdit(&a);
  testkit::modals().script("frmA", [](QWidget& w) {
    EXPECT_TRUE(w.isVisible());
    w.findChild<QLineEdit*>()->setText("digitado");
    static_cast<QDialog&>(w).accept();
  });
  testkit::modals().script([](QWidget&) {});  // leaves it open: closed as cancelled
  EXPECT_EQ(ui::modals().exec(a), QDialog::Accepted);
  EXPECT_EQ(campo->text(), "digitado");
  EXPECT_EQ(ui::modals().exec(b), QDialog::Rejected);
  EXPECT_FALSE(b.isVisible());
  EXPECT_EQ(testkit::modals().shown, (QStringList{"frmA", "frmB"}));
}

TEST(Modals, UnscriptedOrUnexpectedWindowsFailTheTest) {
  QDialog a;
  a.setObjectName("frmA");
  EXPECT_NONFATAL_FAILURE(ui::modals().exec(a), "unexpected modal window: frmA");
  testkit::modals().script("frmB", [](QWidget&) {});
  EXPECT_NONFATAL_FAILURE(ui::modals().exec(a), "where the script expected frmB");
}
