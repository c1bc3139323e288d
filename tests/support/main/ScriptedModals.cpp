#include "tests/support/main/ScriptedModals.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace testkit {

namespace {

std::shared_ptr<ScriptedModals>& installed() {
  static std::shared_ptr<ScriptedModals> m;
  return m;
}

class FreshModals : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    installed() = std::make_shared<ScriptedModals>();
    ui::setModalService(installed());
  }
};

// Registered when this file is linked in, before main runs the tests.
const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshModals);
  return true;
}();

}  // namespace

ScriptedModals& modals() {
  (void)registered;
  if (!installed()) {
    installed() = std::make_shared<ScriptedModals>();
    ui::setModalService(installed());
  }
  return *installed();
}

void ScriptedModals::script(const QString& windowName, Script s) { scripts_.append({windowName, std::move(s)}); }

int ScriptedModals::exec(QWidget& window) {
  shown.append(window.objectName());
  QPointer<QWidget> w(&window);
  auto* dialog = qobject_cast<QDialog*>(&window);
  if (dialog) dialog->setResult(QDialog::Rejected);
  if (scripts_.isEmpty()) {
    ADD_FAILURE() << "unexpected modal window: " << window.objectName().toStdString() << " ["
                  << window.windowTitle().toStdString() << "]";
    return dialog ? QDialog::Rejected : 0;
  }
  Entry e = scripts_.takeFirst();
  if (!e.name.isEmpty() && e.name != window.objectName()) {
    ADD_FAILURE() << "modal window " << window.objectName().toStdString() << " shown where the script expected "
                  << e.name.toStdString();
    return dialog ? QDialog::Rejected : 0;
  }
  window.show();
  QApplication::processEvents();
  e.run(window);
  if (!w) return 0;
  const int result = dialog ? dialog->result() : 0;
  if (w->isVisible()) {
    if (dialog) dialog->reject();
    else w->hide();
    return dialog ? dialog->result() : 0;
  }
  return result;
}

}  // namespace testkit
