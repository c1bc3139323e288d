#include "platform/widgets/Estilo.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionFrame>

namespace widgets {

EstiloJanelas::EstiloJanelas(const QString& base) : QProxyStyle(base) {
  // Fusion draws these from the option (and a group box's title and check box); another style
  // may animate them or read more of the widget, and is left to draw them each time.
  guardaPaineis_ = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void EstiloJanelas::drawPrimitive(PrimitiveElement pe, const QStyleOption* op, QPainter* p, const QWidget* w) const {
  const auto* quadro = qstyleoption_cast<const QStyleOptionFrame*>(op);
  if (!guardaPaineis_ || !quadro || p->transform().type() > QTransform::TxTranslate || op->rect.isEmpty())
    return QProxyStyle::drawPrimitive(pe, op, p, w);
  const QSize tamanho = op->rect.size();
  quint32 caixaMarcavel = 0, caixaSemTitulo = 0, alturaLetra = 0;
  bool guarda = false;
  if (pe == PE_PanelLineEdit) {
    guarda = qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) &&
             !qobject_cast<const QComboBox*>(w->parentWidget()) && tamanho.width() <= 4096 && tamanho.height() <= 256;
  } else if (pe == PE_FrameGroupBox) {
    // Drawn again under every field of the box that repaints; the frame's top depends on the
    // box's title and check box, and on the font, as well.
    guarda = qlonglong(tamanho.width()) * tamanho.height() <= 512 * 1024;
    alturaLetra = quint32(op->fontMetrics.height());
    if (const auto* caixa = qobject_cast<const QGroupBox*>(w)) {
      caixaMarcavel = caixa->isCheckable();
      caixaSemTitulo = caixa->title().isEmpty();
    }
  }
  if (!guarda) return QProxyStyle::drawPrimitive(pe, op, p, w);

  // The palette by its colours: a window that sets a palette hands its fields palettes that
  // are new objects with the same colours, and a key by the palette's identity never matched.
  const QPalette::ColorGroup grupo = op->palette.currentColorGroup();
  if (op->palette.brush(grupo, QPalette::Base).style() != Qt::SolidPattern) return QProxyStyle::drawPrimitive(pe, op, p, w);
  const qreal escala = p->device() ? p->device()->devicePixelRatio() : qreal(1);
  // The key as raw numbers, two UTF-16 units each: formatting them took longer than the copy.
  QString chave;
  chave.reserve(11 + 2 * (13 + QPalette::NColorRoles));
  const auto poe = [&chave](quint32 v) {
    chave += QChar(ushort(v & 0xffff));
    chave += QChar(ushort(v >> 16));
  };
  chave += QLatin1String("vesk-estilo");
  for (quint32 v : {quint32(pe), quint32(tamanho.width()), quint32(tamanho.height()), quint32(op->state), quint32(grupo),
                    quint32(quadro->lineWidth), quint32(quadro->midLineWidth), quint32(quadro->features),
                    quint32(qRound(escala * 100)), quint32(op->direction), caixaMarcavel, caixaSemTitulo, alturaLetra})
    poe(v);
  for (int papel = 0; papel < QPalette::NColorRoles; ++papel) poe(op->palette.color(grupo, QPalette::ColorRole(papel)).rgba());
  QPixmap pronto;
  if (!QPixmapCache::find(chave, &pronto)) {
    pronto = QPixmap(tamanho * escala);
    pronto.setDevicePixelRatio(escala);
    pronto.fill(Qt::transparent);
    QStyleOptionFrame copia(*quadro);
    copia.rect = QRect(QPoint(0, 0), tamanho);
    QPainter pp(&pronto);
    QProxyStyle::drawPrimitive(pe, &copia, &pp, w);
    pp.end();
    QPixmapCache::insert(chave, pronto);
  }
  p->drawPixmap(op->rect.topLeft(), pronto);
}

void InstalaEstilo() {
  if (qobject_cast<EstiloJanelas*>(QApplication::style())) return;
  // A base of its own, made anew from the style in use (the application deletes that one).
  QApplication::setStyle(new EstiloJanelas(QApplication::style()->name()));
}

}  // namespace widgets
