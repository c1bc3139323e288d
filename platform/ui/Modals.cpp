#include "platform/ui/Modals.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

// Ends the local loop when the window is hidden or closed.
class HideWatcher : public QObject {
 public:
  HideWatcher(QWidget* w, QEventLoop* loop) : loop_(loop) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) loop_->quit();
    return false;
  }

 private:
  QEventLoop* loop_;
};

std::shared_ptr<ModalService>& currentModals() {
  static std::shared_ptr<ModalService> s = std::make_shared<WidgetModalService>();
  return s;
}

}  // namespace

int WidgetModalService::exec(QWidget& window) {
  if (auto* d = qobject_cast<QDialog*>(&window)) return d->exec();
  QPointer<QWidget> w(&window);
  const Qt::WindowModality before = window.windowModality();
  window.setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  HideWatcher watcher(&window, &loop);
  QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
  window.show();
  if (window.isVisible()) loop.exec(QEventLoop::DialogExec);
  if (w) w->setWindowModality(before);
  return 0;
}

ModalService& modals() { return *currentModals(); }

std::shared_ptr<ModalService> setModalService(std::shared_ptr<ModalService> s) {
  auto previous = currentModals();
  currentModals() = s ? std::move(s) : std::make_shared<WidgetModalService>();
  return previous;
}

}  // namespace ui
