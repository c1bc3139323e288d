#pragma once
// Layout checks for windows built with Qt layouts: every labelled field and its label are
// shown whole, inside the area that shows the window, and apart from the other fields.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace testkit {

namespace disposicao_p {

inline QString nomeDe(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return QStringLiteral("\"%1\"").arg(l->text());
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Inside a combo or a spin box: part of that control, not a control of its own.
inline bool parteDeOutro(const QWidget* w, const QWidget* raiz) {
  for (const QWidget* p = w->parentWidget(); p && p != raiz; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)) return true;
  return false;
}

}  // namespace disposicao_p

// The faults of the shown labelled fields of `raiz` (those whose label names them as its
// buddy): a label or field cut by `area` (the widget that shows the window, e.g. the MDI
// area's viewport; none: the window itself), a label narrower than its text, a field
// narrower than its minimum, or a label or field that overlaps another control.
inline QStringList ProblemasDeDisposicao(QWidget* raiz, QWidget* area = nullptr) {
  using namespace disposicao_p;
  QWidget* topo = raiz->window();
  QWidget* visor = area ? area : raiz;
  const QRect limite(visor->mapTo(topo, QPoint(0, 0)), visor->size());
  auto retangulo = [topo](const QWidget* w) { return QRect(w->mapTo(topo, QPoint(0, 0)), w->size()); };

  QList<QWidget*> controles;
  for (QWidget* w : raiz->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(topo) || parteDeOutro(w, raiz)) continue;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
        qobject_cast<QAbstractSpinBox*>(w) || (qobject_cast<QLabel*>(w) && !static_cast<QLabel*>(w)->text().isEmpty()))
      controles << w;
  }
  QStringList problemas;
  for (QWidget* w : raiz->findChildren<QLabel*>()) {
    auto* rotulo = static_cast<QLabel*>(w);
    QWidget* campo = rotulo->buddy();
    if (!campo || !rotulo->isVisibleTo(topo) || !campo->isVisibleTo(topo)) continue;
    const QString par = nomeDe(rotulo) + QStringLiteral(" / ") + nomeDe(campo);
    if (rotulo->width() < rotulo->sizeHint().width()) problemas << par + QStringLiteral(": o texto do rótulo é cortado");
    if (campo->width() < campo->minimumSizeHint().width())
      problemas << par + QStringLiteral(": o campo é mais estreito que o seu mínimo");
    for (QWidget* um : {static_cast<QWidget*>(rotulo), campo}) {
      const QRect r = retangulo(um);
      if (!limite.contains(r)) problemas << nomeDe(um) + QStringLiteral(": fora da área visível");
      for (QWidget* outro : controles) {
        if (outro == rotulo || outro == campo || outro->isAncestorOf(um) || um->isAncestorOf(outro)) continue;
        if (r.intersects(retangulo(outro))) problemas << nomeDe(um) + QStringLiteral(" encobre ") + nomeDe(outro);
      }
    }
  }
  problemas.removeDuplicates();
  return problemas;
}

}  // namespace testkit
