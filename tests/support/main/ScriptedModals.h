#pragma once
// The scripted stand-in for modal windows in tests. When the code under test shows a modal
// window, the window is shown without blocking, the next queued script runs on it (it fills
// fields, presses buttons, reads what the window shows), and the call returns as if the user
// had closed it: a QDialog gives its result code. A window still open after its script is
// closed (a QDialog is rejected). A modal window with no queued script fails the test.
//
//   testkit::modals().script("frmLogin", [](QWidget& w) {
//     w.findChild<QLineEdit*>("TDBUserName")->setText("ana");
//     w.findChild<QPushButton*>("cmdOk_login")->click();
//   });
//
// Any use of testkit::modals() links this responder into the test executable, which then
// installs a fresh one before each of its tests.

#include "platform/ui/Modals.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace testkit {

class ScriptedModals : public ui::ModalService {
 public:
  using Script = std::function<void(QWidget&)>;

  int exec(QWidget& window) override;

  // Queues a script for the next modal window; with a name, that window must be the one
  // shown (its objectName), or the test fails.
  void script(const QString& windowName, Script s);
  void script(Script s) { script(QString(), std::move(s)); }
  int pending() const { return scripts_.size(); }
  void reset() { scripts_.clear(); shown.clear(); }

  // The objectName of each modal window shown, in order.
  QStringList shown;

 private:
  struct Entry {
    QString name;
    Script run;
  };
  QList<Entry> scripts_;
};

// The responder of the running test.
ScriptedModals& modals();

}  // namespace testkit
