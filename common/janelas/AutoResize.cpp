#include "common/janelas/AutoResize.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace {
constexpr int kTwipsPorPixel = 15;
int pixels(int twips) { return (twips + kTwipsPorPixel - 1) / kTwipsPorPixel; }
}  // namespace

AutoResize::AutoResize(QWidget* janela) : QObject(janela), janela_(janela) {
  setObjectName(QStringLiteral("Resize"));
  setProperty("Tag", QStringLiteral("NO"));
  janela_->installEventFilter(this);
}

QWidget* AutoResize::externa() const {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(janela_->parentWidget())) return sub;
  return janela_;
}

void AutoResize::setKeepAspectRatio(bool v) {
  keepAspect_ = v;
  const QSize s = externa()->size();
  aspect_ = v && s.width() > 0 ? double(s.height()) / s.width() : 0;
}

QList<QPair<QString, QVariant>> AutoResize::GravaPropriedades() const {
  QList<QPair<QString, QVariant>> r;
  if (!fontResizable_) r.append({QStringLiteral("FontResizable"), false});
  if (keepAspect_) r.append({QStringLiteral("KeepAspectRatio"), true});
  r.append({QStringLiteral("AspectRatioValue"), aspect_});
  if (hMin_ != 3000) r.append({QStringLiteral("HMin"), hMin_});
  if (wMin_ != 4800) r.append({QStringLiteral("WMin"), wMin_});
  if (!enabled_) r.append({QStringLiteral("Enabled"), false});
  return r;
}

void AutoResize::LePropriedades(const QVariantMap& v) {
  setFontResizable(v.value(QStringLiteral("FontResizable"), true).toBool());
  setKeepAspectRatio(v.value(QStringLiteral("KeepAspectRatio"), false).toBool());
  setAspectRatioValue(v.value(QStringLiteral("AspectRatioValue"), 0.0).toDouble());
  setEnabled(v.value(QStringLiteral("Enabled"), true).toBool());
  setHMin(v.value(QStringLiteral("HMin"), 3000).toInt());
  setWMin(v.value(QStringLiteral("WMin"), 4800).toInt());
}

void AutoResize::Registra() {
  registrado_ = true;
  registros_.clear();
  inicial_ = janela_->size();
  const auto* principal = qobject_cast<QMainWindow*>(janela_);
  for (QWidget* w : janela_->findChildren<QWidget*>()) {
    if (principal && w == principal->statusBar()) continue;
    if (w->property("Tag").toString() == QLatin1String("NO")) continue;
    registros_.append({w, w->geometry(), w->font().pointSizeF() > 0 ? w->font().pointSizeF() : 0});
  }
}

bool AutoResize::eventFilter(QObject* o, QEvent* e) {
  if (o == janela_) {
    if (e->type() == QEvent::Show && !registrado_) Registra();
    else if (e->type() == QEvent::Resize && registrado_) redimensionada();
  }
  return QObject::eventFilter(o, e);
}

void AutoResize::redimensionada() {
  QWidget* fora = externa();
  if (fora->isMinimized() || janela_->isMinimized() || !enabled_) return;
  // Each snap raises another resize, which runs these steps again.
  if (fora->height() < pixels(hMin_)) {
    fora->resize(fora->width(), pixels(hMin_));
    return;
  }
  if (fora->width() < pixels(wMin_)) {
    fora->resize(pixels(wMin_), fora->height());
    return;
  }
  aplica();
}

void AutoResize::aplica() {
  if (ocupado_ || inicial_.width() <= 0 || inicial_.height() <= 0) return;
  QWidget* fora = externa();
  if (keepAspect_ && aspect_ > 0 && !fora->isMinimized() && !fora->isMaximized()) {
    const int altura = qRound(fora->width() * aspect_);
    if (altura != fora->height()) {
      ocupado_ = true;
      fora->resize(fora->width(), altura);
      ocupado_ = false;
    }
  }
  const double x = double(janela_->width()) / inicial_.width();
  const double y = double(janela_->height()) / inicial_.height();
  const double f = x < y ? x : y;
  for (const Registro& r : registros_) {
    QWidget* w = r.controle;
    if (!w) continue;
    if (fontResizable_ && r.fonte > 0) {
      QFont fonte = w->font();
      fonte.setPointSizeF(r.fonte * f);
      w->setFont(fonte);
    }
    // A control inside a Qt layout is placed by the layout.
    const QWidget* pai = w->parentWidget();
    if (pai && pai->layout() && pai->layout()->indexOf(w) >= 0) continue;
    w->setGeometry(qRound(r.geometria.x() * x), qRound(r.geometria.y() * y), qRound(r.geometria.width() * x),
                   qRound(r.geometria.height() * y));
  }
}
