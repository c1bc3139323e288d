#include "sales/dialogos/TeclasJanela.h"

#include <QApplication>

TeclasJanela::TeclasJanela(QWidget* janela, std::function<bool(QKeyEvent*)> tecla)
    : QObject(janela), janela_(janela), tecla_(std::move(tecla)) {
  qApp->installEventFilter(this);
}

TeclasJanela::~TeclasJanela() { qApp->removeEventFilter(this); }

bool TeclasJanela::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || !janela_ || (w != janela_ && !janela_->isAncestorOf(w))) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  // The same event climbing the parents of the widget that received it first.
  if (k == ultimo_ && ultimoReceptor_ && w != ultimoReceptor_ && w->isAncestorOf(ultimoReceptor_)) return false;
  ultimo_ = k;
  ultimoReceptor_ = w;
  return tecla_(k);
}
