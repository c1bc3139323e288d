#pragma once
// The form resizer: carried by a window, it rescales the window's controls in proportion
// when the window is resized (geometry of the controls outside Qt layouts, and font sizes),
// keeps the window at least HMin x WMin and, when asked, its height at a fixed ratio of its
// width. Sizes are in twips (15 to a screen pixel). The window's outer size is its MDI
// frame when it has one, else the window itself.
//
// The layout is recorded when the window first shows (its load) or by Registra; every
// resize starts again from that record, so sizes never drift. A control whose "Tag"
// property is "NO", and the docked status bar of a main window, are left alone; controls
// created after the record are not rescaled.

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>

class AutoResize : public QObject {
  Q_OBJECT
 public:
  explicit AutoResize(QWidget* janela);

  bool Enabled() const { return enabled_; }
  void setEnabled(bool v) { enabled_ = v; }
  bool FontResizable() const { return fontResizable_; }
  void setFontResizable(bool v) { fontResizable_ = v; }
  bool KeepAspectRatio() const { return keepAspect_; }
  // True also takes the window's present outer height / width as the ratio; false sets 0.
  void setKeepAspectRatio(bool v);
  double AspectRatioValue() const { return aspect_; }
  void setAspectRatioValue(double v) { aspect_ = v; }
  int HMin() const { return hMin_; }
  void setHMin(int twips) { hMin_ = twips; }
  int WMin() const { return wMin_; }
  void setWMin(int twips) { wMin_ = twips; }

  // The stored properties in their order; a value equal to its default is left out,
  // AspectRatioValue always stored.
  QList<QPair<QString, QVariant>> GravaPropriedades() const;
  // Reads stored properties (missing ones take their defaults), in the order that lets a
  // stored ratio win over the one KeepAspectRatio computes.
  void LePropriedades(const QVariantMap& valores);

  // Records the window's present layout as the initial one.
  void Registra();
  int ControlesRegistrados() const { return registros_.size(); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Registro {
    QPointer<QWidget> controle;
    QRect geometria;
    qreal fonte = 0;
  };
  QWidget* externa() const;  // the window's outer widget
  void redimensionada();
  void aplica();

  QWidget* janela_;
  bool enabled_ = true;
  bool fontResizable_ = true;
  bool keepAspect_ = false;
  double aspect_ = 0;
  int hMin_ = 3000;
  int wMin_ = 4800;
  QSize inicial_;
  QList<Registro> registros_;
  bool registrado_ = false;
  bool ocupado_ = false;
};
