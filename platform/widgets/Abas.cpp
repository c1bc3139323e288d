#include "platform/widgets/Abas.h"

#include <QEvent>
#include <QTabBar>

namespace widgets {

Abas::Arranjo Abas::arranjoAtual() const {
  return {size(), tabBar()->sizeHint(), currentIndex(), count(), tabBar()->isVisibleTo(this)};
}

bool Abas::event(QEvent* e) {
  if (e->type() != QEvent::LayoutRequest) return QTabWidget::event(e);
  const Arranjo agora = arranjoAtual();
  if (arranjou_ && isVisible() && agora == arranjado_ && !cornerWidget(Qt::TopLeftCorner) &&
      !cornerWidget(Qt::TopRightCorner)) {
    updateGeometry();
    return true;
  }
  const bool r = QTabWidget::event(e);
  // Laid out only while shown (a hidden tab widget defers it to its show).
  arranjou_ = isVisible();
  arranjado_ = agora;
  return r;
}

}  // namespace widgets
