#include "platform/widgets/Estilo.h"

#include "platform/widgets/SemNul.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>
#include <optional>

namespace widgets {

namespace {

// A drawing's key as raw numbers, two UTF-16 units each (formatting them took longer than the
// copy), with the colours of the palette's current group: a window that sets a palette hands
// its fields palettes that are new objects with the same colours, and a key by the palette's
// identity never matched.
QString chaveDesenho(std::initializer_list<quint32> numeros, const QStyleOption& op, const QPainter& p) {
  QString chave;
  chave.reserve(11 + 2 * (int(numeros.size()) + 4 + QPalette::NColorRoles));
  const auto poe = [&chave](quint32 v) {
    chave += QChar(ushort(v & 0xffff));
    chave += QChar(ushort(v >> 16));
  };
  chave += QLatin1String("vesk-estilo");
  const QPalette::ColorGroup grupo = op.palette.currentColorGroup();
  const qreal escala = p.device() ? p.device()->devicePixelRatio() : qreal(1);
  for (quint32 v : {quint32(op.state), quint32(grupo), quint32(qRound(escala * 100)), quint32(op.direction)}) poe(v);
  for (quint32 v : numeros) poe(v);
  for (int papel = 0; papel < QPalette::NColorRoles; ++papel) poe(op.palette.color(grupo, QPalette::ColorRole(papel)).rgba());
  return chave;
}

// Draws through `desenha` into a transparent pixmap of the option's size (the option moved to
// its origin), as the painter's device would show it.
template <typename Opcao, typename Desenha>
QPixmap desenhaGuardado(const Opcao& op, const QPainter& p, Desenha desenha) {
  const qreal escala = p.device() ? p.device()->devicePixelRatio() : qreal(1);
  QPixmap pronto(op.rect.size() * escala);
  pronto.setDevicePixelRatio(escala);
  pronto.fill(Qt::transparent);
  Opcao copia(op);
  copia.rect = QRect(QPoint(0, 0), op.rect.size());
  QPainter pp(&pronto);
  desenha(&copia, &pp);
  pp.end();
  return pronto;
}

// The part of the device a paint may touch, in the painter's coordinates; nothing when the
// painter does not say (all of it, then).
std::optional<QRegion> regiaoPintada(const QPainter& p) {
  const QPaintEngine* motor = p.paintEngine();
  if (!motor || motor->systemClip().isEmpty()) return std::nullopt;
  const QTransform t = p.deviceTransform();
  if (t.type() > QTransform::TxTranslate) return std::nullopt;
  return motor->systemClip().translated(-qRound(t.dx()), -qRound(t.dy()));
}

}  // namespace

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

  const QPalette::ColorGroup grupo = op->palette.currentColorGroup();
  if (op->palette.brush(grupo, QPalette::Base).style() != Qt::SolidPattern) return QProxyStyle::drawPrimitive(pe, op, p, w);
  const QString chave = chaveDesenho({quint32(pe), quint32(tamanho.width()), quint32(tamanho.height()), quint32(quadro->lineWidth),
                                      quint32(quadro->midLineWidth), quint32(quadro->features), caixaMarcavel, caixaSemTitulo,
                                      alturaLetra},
                                     *op, *p);
  QPixmap pronto;
  if (!QPixmapCache::find(chave, &pronto)) {
    pronto = desenhaGuardado(*quadro, *p, [&](const QStyleOptionFrame* o, QPainter* pp) { QProxyStyle::drawPrimitive(pe, o, pp, w); });
    QPixmapCache::insert(chave, pronto);
  }
  p->drawPixmap(op->rect.topLeft(), pronto);
}

void EstiloJanelas::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* op, QPainter* p, const QWidget* w) const {
  // A group box repaints beneath each field of it that changes; its title is laid out again
  // at every paint, though it shows only where the paint reaches it.
  if (const auto* caixa = qstyleoption_cast<const QStyleOptionGroupBox*>(op);
      guardaPaineis_ && cc == CC_GroupBox && caixa && (op->subControls & SC_GroupBoxLabel) && !caixa->text.isEmpty()) {
    const auto pintada = regiaoPintada(*p);
    if (pintada && !pintada->intersects(subControlRect(cc, op, SC_GroupBoxLabel, w).adjusted(-2, -2, 2, 2))) {
      QStyleOptionGroupBox semTitulo(*caixa);
      semTitulo.subControls &= ~SC_GroupBoxLabel;
      return QProxyStyle::drawComplexControl(cc, &semTitulo, p, w);
    }
  }
  const auto* barra = qstyleoption_cast<const QStyleOptionSlider*>(op);
  if (!guardaPaineis_ || cc != CC_ScrollBar || !barra || !w || p->transform().type() > QTransform::TxTranslate ||
      op->rect.isEmpty() || qlonglong(op->rect.width()) * op->rect.height() > 512 * 1024 ||
      op->palette.brush(op->palette.currentColorGroup(), QPalette::Button).style() != Qt::SolidPattern)
    return QProxyStyle::drawComplexControl(cc, op, p, w);
  const QString chave = chaveDesenho(
      {quint32(op->rect.width()), quint32(op->rect.height()), quint32(op->subControls), quint32(op->activeSubControls),
       quint32(barra->orientation), quint32(barra->minimum), quint32(barra->maximum), quint32(barra->sliderPosition),
       quint32(barra->sliderValue), quint32(barra->singleStep), quint32(barra->pageStep), quint32(barra->upsideDown)},
      *op, *p);
  auto it = barras_.find(w);
  if (it == barras_.end()) {
    it = barras_.insert(w, {});
    connect(w, &QObject::destroyed, this, [this, w] { barras_.remove(w); });
  }
  // Drawn as it is the first time (a bar that changes at every paint, as the one of rows being
  // added, gains nothing from a copy of all of it); kept from the second time on.
  if (it->chave != chave) {
    it->chave = chave;
    it->imagem = QPixmap();
    // Its groove, the widest of its fills, is the same wherever the slider stands and whatever
    // the range: copied from the one kept for the bar's size and look; the slider and the
    // buttons then drawn over it, in the order the base style draws them.
    if (!(op->subControls & SC_ScrollBarGroove) || styleHint(SH_ScrollBar_Transient, op, w))
      return QProxyStyle::drawComplexControl(cc, op, p, w);
    const QString chaveSulco =
        chaveDesenho({quint32(op->rect.width()), quint32(op->rect.height()), quint32(op->activeSubControls),
                      quint32(barra->orientation), quint32(barra->upsideDown)},
                     *op, *p);
    if (it->chaveSulco != chaveSulco) {
      QStyleOptionSlider soSulco(*barra);
      soSulco.subControls = SC_ScrollBarGroove;
      it->sulco = desenhaGuardado(soSulco, *p, [&](const QStyleOptionSlider* o, QPainter* pp) {
        QProxyStyle::drawComplexControl(cc, o, pp, w);
      });
      it->chaveSulco = chaveSulco;
    }
    p->drawPixmap(op->rect.topLeft(), it->sulco);
    QStyleOptionSlider resto(*barra);
    resto.subControls &= ~SC_ScrollBarGroove;
    // The slider over the groove beneath it (with the pixels around it its outline reaches),
    // its gradient the costliest fill of the bar: kept by its place, size and look, so a bar
    // that goes back and forth between a few states (a sale's grid as its first line comes
    // and goes) copies it.
    const QRect corredica = subControlRect(cc, op, SC_ScrollBarSlider, w);
    if ((op->subControls & SC_ScrollBarSlider) && corredica.isValid()) {
      const QRect area = corredica.adjusted(-2, -2, 2, 2) & op->rect;
      const QPoint noSulco = area.topLeft() - op->rect.topLeft();
      const QString chaveCorredica = chaveDesenho(
          {quint32(op->rect.width()), quint32(op->rect.height()), quint32(area.width()), quint32(area.height()),
           quint32(corredica.x() - area.x()), quint32(corredica.y() - area.y()), quint32(op->activeSubControls),
           quint32(barra->orientation), quint32(barra->upsideDown), quint32(noSulco.x()), quint32(noSulco.y()),
           0x636f72u},
          *op, *p);
      QPixmap pronta;
      if (!QPixmapCache::find(chaveCorredica, &pronta)) {
        const qreal escala = it->sulco.devicePixelRatio();
        pronta = it->sulco.copy(QRect(noSulco * escala, area.size() * escala));
        pronta.setDevicePixelRatio(escala);
        QStyleOptionSlider soCorredica(*barra);
        soCorredica.subControls = SC_ScrollBarSlider;
        QPainter pp(&pronta);
        pp.translate(-area.topLeft());
        QProxyStyle::drawComplexControl(cc, &soCorredica, &pp, w);
        pp.end();
        QPixmapCache::insert(chaveCorredica, pronta);
      }
      p->drawPixmap(area.topLeft(), pronta);
      resto.subControls &= ~SC_ScrollBarSlider;
    }
    return QProxyStyle::drawComplexControl(cc, &resto, p, w);
  }
  if (it->imagem.isNull())
    it->imagem = desenhaGuardado(*barra, *p, [&](const QStyleOptionSlider* o, QPainter* pp) {
      QProxyStyle::drawComplexControl(cc, o, pp, w);
    });
  p->drawPixmap(op->rect.topLeft(), it->imagem);
}

void EstiloJanelas::polish(QWidget* w) {
  QProxyStyle::polish(w);
  // Fusion takes the opaque paint away from scroll bars, yet it paints every pixel of them:
  // what lies beneath a bar need not be painted again for it.
  if (guardaPaineis_ && qobject_cast<QScrollBar*>(w)) w->setAttribute(Qt::WA_OpaquePaintEvent);
  // Every text box of the programs drops the NUL characters typed or pasted into it.
  if (auto* caixa = qobject_cast<QLineEdit*>(w)) DescartaNul(caixa);
}

void EstiloJanelas::unpolish(QWidget* w) {
  if (guardaPaineis_ && qobject_cast<QScrollBar*>(w)) w->setAttribute(Qt::WA_OpaquePaintEvent, false);
  QProxyStyle::unpolish(w);
}

void InstalaEstilo() {
  if (qobject_cast<EstiloJanelas*>(QApplication::style())) return;
  // A base of its own, made anew from the style in use (the application deletes that one).
  QApplication::setStyle(new EstiloJanelas(QApplication::style()->name()));
}

}  // namespace widgets
