#include "platform/widgets/Dimensiona.h"

#include "platform/ui/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionTitleBar>

namespace widgets {

int LarguraCaracteres(const QWidget* w, int caracteres) {
  const QFontMetrics fm = w->fontMetrics();
  // Digits and capitals are wider than the average character: take the zero's advance.
  const int largura = qMax(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0')));
  return largura * qMax(1, caracteres) + 2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) + 8;
}

bool DimensionaCaixa(QLineEdit* e, int curta, int maximo) {
  int tamanho = e->maxLength();
  if (!e->inputMask().isEmpty()) tamanho = e->displayText().size();
  // No length of its own (a number box): a short box.
  if (tamanho <= 0 || tamanho >= 32767) tamanho = curta;
  const int largura = LarguraCaracteres(e, qMin(tamanho, maximo) + 1);
  e->setMinimumWidth(qMin(e->maximumWidth(), qMax(e->minimumWidth(), largura)));
  return tamanho <= curta;
}

int LarguraTitulo(const QWidget* janela) {
  const QString titulo = janela->windowTitle();
  if (auto* sub = qobject_cast<const QMdiSubWindow*>(janela->parentWidget())) {
    QStyleOptionTitleBar o;
    o.initFrom(sub);
    o.text = titulo;
    o.titleBarFlags = sub->windowFlags();
    o.titleBarState = int(sub->windowState());
    const int altura = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, sub);
    o.rect = QRect(0, 0, sub->width(), altura);
    const QRect rotulo = sub->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, sub);
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    // The bar's other parts keep their width as the window widens: what the label lacks.
    return sub->width() + fm.horizontalAdvance(titulo) + 12 - rotulo.width();
  }
  return ui::LarguraTituloProprio(titulo);
}

void CabeTitulo(QWidget* janela) {
  auto ajusta = [janela] {
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    if (!sub) {
      // A window of its own: as wide as its title within its screen.
      if (!janela->isWindow()) return;
      int largura = LarguraTitulo(janela);
      if (const QScreen* s = janela->screen()) largura = qMin(largura, s->availableGeometry().width() - 16);
      if (janela->width() < largura) janela->resize(largura, janela->height());
      return;
    }
    int largura = LarguraTitulo(janela);
    if (sub->mdiArea()) largura = qMin(largura, sub->mdiArea()->viewport()->width());
    if (sub->width() < largura && !sub->isMaximized()) sub->resize(largura, sub->height());
  };
  ajusta();
  if (janela->property("vesk_cabeTitulo").toBool()) return;
  janela->setProperty("vesk_cabeTitulo", true);
  QObject::connect(janela, &QWidget::windowTitleChanged, janela, ajusta);
}

namespace {

bool emoldurada(const QWidget* w) { return w->frameGeometry() != w->geometry(); }

void cabeNaArea(QWidget* janela) {
  const QScreen* s = janela->screen();
  if (!s || janela->isMaximized() || janela->isFullScreen()) return;
  const QRect area = s->availableGeometry();
  QRect f = janela->frameGeometry();
  const QSize moldura = f.size() - janela->size();
  const QSize cabe = janela->size().boundedTo(area.size() - moldura).expandedTo(janela->minimumSize());
  if (cabe != janela->size()) {
    janela->resize(cabe);
    f = janela->frameGeometry();
  }
  QPoint d;
  if (f.right() > area.right()) d.rx() = area.right() - f.right();
  if (f.left() + d.x() < area.left()) d.rx() = area.left() - f.left();
  if (f.bottom() > area.bottom()) d.ry() = area.bottom() - f.bottom();
  if (f.top() + d.y() < area.top()) d.ry() = area.top() - f.top();
  if (!d.isNull()) janela->move(janela->pos() + d);
}

// Waits for the window manager's frame around a window, then keeps it on the screen.
class EsperaMoldura : public QObject {
 public:
  static constexpr const char* kNome = "vesk_esperaMoldura";
  explicit EsperaMoldura(QWidget* janela) : QObject(janela), janela_(janela) {
    setObjectName(QLatin1String(kNome));
    janela->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == janela_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize) && emoldurada(janela_)) {
      janela_->removeEventFilter(this);
      deleteLater();
      cabeNaArea(janela_);
    }
    return false;
  }

 private:
  QWidget* janela_;
};

}  // namespace

void MantemNaTela(QWidget* janela) {
  if (!janela->isWindow() || !janela->isVisible()) return;
  if (emoldurada(janela)) {
    cabeNaArea(janela);
    return;
  }
  if (!janela->findChild<QObject*>(QLatin1String(EsperaMoldura::kNome), Qt::FindDirectChildrenOnly))
    new EsperaMoldura(janela);
}

void CaixaCaminho(QLineEdit* e) {
  e->setProperty("rolante", true);
  QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& t) {
    e->setToolTip(t);
    if (!e->hasFocus()) e->end(false);
  });
}

void DimensionaLista(QComboBox* c, int minimo) {
  c->setMinimumContentsLength(qMax(c->minimumContentsLength(), minimo));
  c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

}  // namespace widgets
