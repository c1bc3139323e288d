#pragma once
// The programs' style: the platform's own (Fusion here), with the panel of a line edit and the
// frame of a group box drawn once per size, state and colours and then copied. A line edit
// repaints its whole panel at each change of its text, and Fusion draws it as two antialiased
// rounded rectangles; the group box beneath it repaints its frame from a scaled pixmap. Both
// cost more than all the rest of a sale screen's line entry; copying the drawn result looks the same.
// A scroll bar keeps the image of its drawing and copies it while nothing it shows changes: an
// item grid's layout repaints both its bars at every row added, and Fusion's bar costs more to
// draw than the whole row. Fusion's bars cover all of their rectangle, so they are opaque. A
// group box's title is drawn only when the paint reaches it (it repaints beneath every field of
// it that changes, and the title's text was laid out again each time).

#include <QHash>
#include <QPixmap>
#include <QProxyStyle>

namespace widgets {

class EstiloJanelas : public QProxyStyle {
  Q_OBJECT
 public:
  // The base style by its name (as QStyleFactory knows it).
  explicit EstiloJanelas(const QString& base);
  void drawPrimitive(PrimitiveElement pe, const QStyleOption* op, QPainter* p, const QWidget* w = nullptr) const override;
  void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* op, QPainter* p,
                          const QWidget* w = nullptr) const override;
  void polish(QWidget* w) override;
  void unpolish(QWidget* w) override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;

 private:
  bool guardaPaineis_ = false;  // the base style draws the panels, frames and bars kept here
  struct Desenho {
    QString chave;
    QPixmap imagem;
    QString chaveSulco;  // the groove alone, by the bar's size and look
    QPixmap sulco;
  };
  // Each scroll bar's last drawing and groove, until the bar is destroyed.
  mutable QHash<const QWidget*, Desenho> barras_;
};

// Puts the programs' style on the application (once).
void InstalaEstilo();

}  // namespace widgets
