#pragma once
// The programs' style: the platform's own (Fusion here), with the panel of a line edit and the
// frame of a group box drawn once per size, state and colours and then copied. A line edit
// repaints its whole panel at each change of its text, and Fusion draws it as two antialiased
// rounded rectangles; the group box beneath it repaints its frame from a scaled pixmap. Both
// cost more than all the rest of a sale screen's line entry; copying the drawn result looks the same.

#include <QProxyStyle>

namespace widgets {

class EstiloJanelas : public QProxyStyle {
  Q_OBJECT
 public:
  // The base style by its name (as QStyleFactory knows it).
  explicit EstiloJanelas(const QString& base);
  void drawPrimitive(PrimitiveElement pe, const QStyleOption* op, QPainter* p, const QWidget* w = nullptr) const override;

 private:
  bool guardaPaineis_ = false;  // the base style draws the panels and frames kept here
};

// Puts the programs' style on the application (once).
void InstalaEstilo();

}  // namespace widgets
