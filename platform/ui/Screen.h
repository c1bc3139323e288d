#pragma once
// The screen's mouse pointer (0 default, 11 hourglass) and the status-bar panels
// that the main window shows. Both are plain state here; the main window listens.

#include <QObject>
#include <QString>
#include <QMap>

namespace ui {

enum MousePointerKind { vbDefault = 0, vbHourglass = 11 };

class Screen : public QObject {
  Q_OBJECT
 public:
  static Screen& instance();

  int MousePointer() const { return pointer_; }
  void setMousePointer(int p);

  QString panelText(int panel) const { return panels_.value(panel); }
  void setPanelText(int panel, const QString& text);

 signals:
  void pointerChanged(int pointer);
  void panelChanged(int panel, const QString& text);

 private:
  int pointer_ = vbDefault;
  QMap<int, QString> panels_;
};

inline Screen& screen() { return Screen::instance(); }

}  // namespace ui
