#include "platform/widgets/Estilo.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionFrame>

namespace widgets {

EstiloJanelas::EstiloJanelas(const QString& base) : QProxyStyle(base) {
  // Fusion's panel depends on the option only (rect, state, palette, line width); another style
  // may animate it or read the widget, and is left to draw it each time.
  guardaPaineis_ = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void EstiloJanelas::drawPrimitive(PrimitiveElement pe, const QStyleOption* op, QPainter* p, const QWidget* w) const {
  const auto* quadro = qstyleoption_cast<const QStyleOptionFrame*>(op);
  const bool guarda = pe == PE_PanelLineEdit && guardaPaineis_ && quadro && qobject_cast<const QLineEdit*>(w) &&
                      !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) &&
                      !qobject_cast<const QComboBox*>(w->parentWidget()) && op->rect.width() > 0 &&
                      op->rect.height() > 0 && op->rect.width() <= 4096 && op->rect.height() <= 256 &&
                      p->transform().type() <= QTransform::TxTranslate;
  if (!guarda) return QProxyStyle::drawPrimitive(pe, op, p, w);

  // The palette by its colours: a window that sets a palette hands its fields palettes that
  // are new objects with the same colours, and a key by the palette's identity never matched.
  const QPalette::ColorGroup grupo = op->palette.currentColorGroup();
  if (op->palette.brush(grupo, QPalette::Base).style() != Qt::SolidPattern) return QProxyStyle::drawPrimitive(pe, op, p, w);
  const qreal escala = p->device() ? p->device()->devicePixelRatio() : qreal(1);
  QString chave = QStringLiteral("vesk-painel-%1x%2-%3-%4-%5-%6-%7-%8%9-")
                      .arg(op->rect.width())
                      .arg(op->rect.height())
                      .arg(uint(op->state))
                      .arg(int(grupo))
                      .arg(quadro->lineWidth)
                      .arg(quadro->midLineWidth)
                      .arg(uint(quadro->features))
                      .arg(escala)
                      .arg(op->direction == Qt::RightToLeft ? QLatin1String("-rtl") : QLatin1String(""));
  for (int papel = 0; papel < QPalette::NColorRoles; ++papel) {
    chave += QString::number(op->palette.color(grupo, QPalette::ColorRole(papel)).rgba(), 16);
    chave += QLatin1Char('.');
  }
  QPixmap painel;
  if (!QPixmapCache::find(chave, &painel)) {
    painel = QPixmap(op->rect.size() * escala);
    painel.setDevicePixelRatio(escala);
    painel.fill(Qt::transparent);
    QStyleOptionFrame copia(*quadro);
    copia.rect = QRect(QPoint(0, 0), op->rect.size());
    QPainter pp(&painel);
    QProxyStyle::drawPrimitive(pe, &copia, &pp, w);
    pp.end();
    QPixmapCache::insert(chave, painel);
  }
  p->drawPixmap(op->rect.topLeft(), painel);
}

void InstalaEstilo() {
  if (qobject_cast<EstiloJanelas*>(QApplication::style())) return;
  // A base of its own, made anew from the style in use (the application deletes that one).
  QApplication::setStyle(new EstiloJanelas(QApplication::style()->name()));
}

}  // namespace widgets
