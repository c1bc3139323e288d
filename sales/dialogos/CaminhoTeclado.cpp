#include "sales/dialogos/CaminhoTeclado.h"

#include "platform/widgets/CaixaMascara.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace CaminhoTeclado {

namespace {

bool selecionavel(const QLineEdit* e) { return e && !qobject_cast<const CaixaMascara*>(e); }

// Selects the box's text on every focus-in, a return to the window included.
class Selecao : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) SelecionaTexto(static_cast<QLineEdit*>(o));
    return false;
  }
};

}  // namespace

void OrdemTab(QWidget* janela, std::initializer_list<QWidget*> ordem, std::initializer_list<QWidget*> fora) {
  for (QPushButton* b : janela->findChildren<QPushButton*>()) b->setFocusPolicy(Qt::ClickFocus);
  for (QWidget* w : fora)
    if (w) w->setFocusPolicy(Qt::ClickFocus);
  QWidget* anterior = nullptr;
  for (QWidget* w : ordem) {
    if (!w) continue;
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) v->setTabKeyNavigation(false);
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setTabChangesFocus(true);
    if (anterior) QWidget::setTabOrder(anterior, w);
    anterior = w;
  }
}

void SelecionaAoEntrar(QWidget* janela) {
  auto* selecao = new Selecao(janela);
  for (QLineEdit* e : janela->findChildren<QLineEdit*>())
    if (selecionavel(e) && !e->isReadOnly()) e->installEventFilter(selecao);
}

void Foca(QWidget* w) {
  if (!w || !w->isEnabled()) return;
  w->setFocus(Qt::OtherFocusReason);
  if (auto* e = qobject_cast<QLineEdit*>(w); selecionavel(e)) e->selectAll();
}

}  // namespace CaminhoTeclado
