#include "platform/widgets/ToolBarView.h"

#include "platform/widgets/ToolBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace widgets {

ToolBarView::ToolBarView(ToolBar* bar, QMainWindow* window) : QObject(window), bar_(bar), window_(window) {
  connect(bar_, &ToolBar::layoutChanged, this, &ToolBarView::scheduleRebuild);
  connect(bar_, &ToolBar::refreshed, this, &ToolBarView::refresh);
  connect(bar_, &ToolBar::popupRequested, this, &ToolBarView::showPopup);
  rebuildNow();
}

ToolBarView::~ToolBarView() = default;

void ToolBarView::scheduleRebuild() {
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (pending_) rebuildNow();
  });
}

QAction* ToolBarView::makeAction(QObject* parent, const Tool& t, const QString& band, int index, bool track) {
  auto* a = new QAction(t.caption, parent);
  a->setObjectName(t.name);
  a->setToolTip(t.description.isEmpty() ? QString(t.caption).remove('&') : t.description);
  a->setEnabled(t.enabled);
  a->setCheckable(t.checked || band == QLatin1String("bndJanelas"));
  a->setChecked(t.checked);
  a->setVisible(t.visible);
  const QString b = band;
  // Queued: the click runs once the menu or button that sent it has finished with the event.
  // A click opens windows and message boxes whose event loops rebuild the bar, which deletes
  // the menus; run inside the menu's own activation, that freed the menu under its feet.
  connect(
      a, &QAction::triggered, bar_,
      [this, b, index, name = t.name] {
        const Band* bd = bar_->band(b);
        if (bd && index < bd->count() && bd->at(index).name == name) bar_->click(bd->at(index));
      },
      Qt::QueuedConnection);
  if (track) tracked_.append({a, band, index});
  return a;
}

void ToolBarView::fill(QMenu* menu, const QString& bandName) {
  bar_->open(bandName);
  menu->clear();
  const Band* b = bar_->band(bandName);
  if (!b) return;
  for (int i = 0; i < b->count(); ++i) {
    const Tool& t = b->at(i);
    if (!t.visible) continue;
    if (t.beginGroup && !menu->isEmpty()) menu->addSeparator();
    if (!t.subBand.isEmpty()) {
      auto* sub = menu->addMenu(t.caption);
      sub->setObjectName(t.subBand);
      sub->setEnabled(t.enabled);
      const QString child = t.subBand;
      connect(sub, &QMenu::aboutToShow, this, [this, sub, child] { fill(sub, child); });
      continue;
    }
    menu->addAction(makeAction(menu, t, bandName, i, false));
  }
}

void ToolBarView::rebuildNow() {
  pending_ = false;
  tracked_.clear();
  for (auto& tb : toolBars_)
    if (tb) {
      window_->removeToolBarBreak(tb);
      window_->removeToolBar(tb);
      tb->deleteLater();
    }
  toolBars_.clear();
  QMenuBar* mb = window_->menuBar();
  for (auto& m : menus_)
    if (m) m->deleteLater();
  menus_.clear();
  mb->clear();

  int normais = 0;
  for (const Band& b : bar_->bands()) {
    if (!b.visible()) continue;
    if (b.type() == BandType::MenuBar) {
      for (int i = 0; i < b.count(); ++i) {
        const Tool& t = b.at(i);
        if (!t.visible) continue;
        if (t.subBand.isEmpty()) {
          mb->addAction(makeAction(mb, t, b.name(), i, true));
          continue;
        }
        auto* m = new QMenu(t.caption, mb);
        m->setObjectName(t.subBand);
        const QString child = t.subBand;
        connect(m, &QMenu::aboutToShow, this, [this, m, child] { fill(m, child); });
        mb->addMenu(m);
        menus_.append(m);
      }
    } else if (b.type() == BandType::Normal) {
      auto* tb = new QToolBar(b.caption(), window_);
      tb->setObjectName(b.name());
      tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
      for (int i = 0; i < b.count(); ++i) {
        const Tool& t = b.at(i);
        if (t.beginGroup && i > 0) tb->addSeparator();
        if (!t.subBand.isEmpty()) {
          auto* m = new QMenu(t.caption, tb);
          m->setObjectName(t.subBand);
          const QString child = t.subBand;
          connect(m, &QMenu::aboutToShow, this, [this, m, child] { fill(m, child); });
          QAction* a = m->menuAction();
          a->setObjectName(t.name);
          tb->addAction(a);
          if (auto* btn = qobject_cast<QToolButton*>(tb->widgetForAction(a)))
            btn->setPopupMode(QToolButton::InstantPopup);
          continue;
        }
        tb->addAction(makeAction(tb, t, b.name(), i, true));
      }
      // The first band has a row of its own; the others share the next row.
      if (normais++ == 1) window_->addToolBarBreak(Qt::TopToolBarArea);
      window_->addToolBar(Qt::TopToolBarArea, tb);
      toolBars_.append(tb);
    }
  }
}

void ToolBarView::refresh() {
  if (pending_) return;  // the coming rebuild shows the state
  for (const Tracked& tr : tracked_) {
    if (!tr.action) continue;
    const Band* b = bar_->band(tr.band);
    if (!b || tr.index >= b->count()) {
      scheduleRebuild();
      return;
    }
    const Tool& t = b->at(tr.index);
    tr.action->setText(t.caption);
    tr.action->setEnabled(t.enabled);
    tr.action->setChecked(t.checked);
    tr.action->setVisible(t.visible);
  }
  for (auto& tb : toolBars_)
    if (tb) {
      const Band* b = bar_->band(tb->objectName());
      if (b) tb->setVisible(b->visible());
    }
}

void ToolBarView::showPopup(const QString& band, const QPoint& pos) {
  if (popup_) popup_->close();
  auto* m = new QMenu(window_);
  m->setObjectName(band);
  m->setAttribute(Qt::WA_DeleteOnClose);
  fill(m, band);
  popup_ = m;
  m->popup(pos);
}

QToolBar* ToolBarView::toolBar(const QString& band) const {
  for (const auto& tb : toolBars_)
    if (tb && tb->objectName() == band) return tb;
  return nullptr;
}

QMenu* ToolBarView::menu(const QString& band) const {
  for (const auto& m : menus_)
    if (m && m->objectName() == band) return m;
  return nullptr;
}

}  // namespace widgets
