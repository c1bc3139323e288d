#pragma once
// The modal-window service, counterpart of the message service: every modal window and
// dialog of the system is shown through ui::modals().exec(window), never by calling
// QDialog::exec() directly. Tests install a scripted service that shows the window without
// blocking and runs the test's script on it (fill fields, press buttons, read results).
//
//   frmFiltraProdutos dlg;
//   ui::modals().exec(dlg);            // returns when the window closes
//   QString filtro = dlg.String_Filtra;
//
// A QDialog returns its result code (QDialog::Accepted / Rejected or the code given to
// done()); any other window is shown application-modal and exec() returns 0 when it is
// hidden or destroyed.

#include <memory>

class QWidget;

namespace ui {

class ModalService {
 public:
  virtual ~ModalService() = default;
  virtual int exec(QWidget& window) = 0;
};

// Real modal windows: QDialog::exec, or an application-modal show with a local event loop.
class WidgetModalService : public ModalService {
 public:
  int exec(QWidget& window) override;
};

ModalService& modals();
// Replaces the service (nullptr restores the real one); returns the previous one.
std::shared_ptr<ModalService> setModalService(std::shared_ptr<ModalService> s);

}  // namespace ui
