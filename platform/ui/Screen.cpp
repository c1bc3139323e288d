#include "platform/ui/Screen.h"

#include <QApplication>
#include <QCursor>

namespace ui {

Screen& Screen::instance() {
  static Screen s;
  return s;
}

void Screen::setMousePointer(int p) {
  if (p == pointer_) return;
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    if (pointer_ == vbHourglass) QApplication::restoreOverrideCursor();
    if (p == vbHourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  pointer_ = p;
  emit pointerChanged(p);
}

void Screen::setPanelText(int panel, const QString& text) {
  panels_[panel] = text;
  emit panelChanged(panel, text);
}

}  // namespace ui
