#pragma once
// Shows a ToolBar in a QMainWindow: the visible menu-bar band as the window's menu bar
// (each entry that opens a band is a menu, filled from its band each time it opens, after
// the band's opening event), every visible normal band as a QToolBar, and pop-up bands on
// request (ToolBar::PopupMenu). A click on any entry goes back to ToolBar::click.
// Structural changes (RecalcLayout, Load) are laid out again on the next event-loop turn,
// so that a click may add or remove tools; Refresh updates the shown state at once.

#include <QList>
#include <QObject>
#include <QPointer>

#include <QAction>
#include <QMenu>
#include <QToolBar>

class QMainWindow;

namespace widgets {

class ToolBar;
struct Tool;

class ToolBarView : public QObject {
  Q_OBJECT
 public:
  ToolBarView(ToolBar* bar, QMainWindow* window);
  ~ToolBarView() override;

  // Lays the bar out now (normally done on the next event-loop turn).
  void rebuildNow();
  // The QToolBar shown for a normal band (objectName = band name), or nullptr.
  QToolBar* toolBar(const QString& band) const;
  // The pop-up last opened by ToolBar::PopupMenu (while it is open).
  QMenu* currentPopup() const { return popup_; }
  // The menu of a menu-bar entry (objectName = the band it opens), or nullptr.
  QMenu* menu(const QString& band) const;

 private:
  struct Tracked {
    QPointer<QAction> action;
    QString band;
    int index;
  };

  void scheduleRebuild();
  void refresh();
  void fill(QMenu* menu, const QString& band);
  QAction* makeAction(QObject* parent, const Tool& t, const QString& band, int index, bool track);
  void showPopup(const QString& band, const QPoint& pos);

  ToolBar* bar_;
  QMainWindow* window_;
  QList<QPointer<QToolBar>> toolBars_;
  QList<QPointer<QMenu>> menus_;
  QList<Tracked> tracked_;
  QPointer<QMenu> popup_;
  bool pending_ = false;
};

}  // namespace widgets
