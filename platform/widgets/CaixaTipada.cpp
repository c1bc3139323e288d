#include "platform/widgets/CaixaTipada.h"

#include "platform/ui/Messages.h"
#include "platform/widgets/SemNul.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

CaixaTipada::CaixaTipada(QWidget* pai) : QLineEdit(pai) {
  // Numbers, dates and masked codes need no shaping beyond kerning: setting and painting a
  // text skips the shaping engine (the font's other attributes still follow the parent's).
  QFont f = font();
  f.setStyleStrategy(QFont::PreferNoShaping);
  setFont(f);
  widgets::DescartaNul(this);
  connect(this, &QLineEdit::textChanged, this, &CaixaTipada::comparaValor);
}

void CaixaTipada::comparaValor() {
  textoMudou();
  QVariant chave = chaveValor();
  if (chave == chave_ && chave.typeId() == chave_.typeId()) return;
  chave_ = std::move(chave);
  emit Change();
}

QString CaixaTipada::rotulo() const {
  if (!rotulo_.isEmpty()) return rotulo_;
  if (QWidget* topo = window())
    for (const QLabel* l : topo->findChildren<QLabel*>())
      if (l->buddy() == this) {
        QString t = l->text();
        t.remove(QLatin1Char('&'));
        t = t.trimmed();
        if (t.endsWith(QLatin1Char(':'))) t.chop(1);
        if (!t.isEmpty()) return t.trimmed();
      }
  return objectName();
}

bool CaixaTipada::vazia() const { return text().trimmed().isEmpty(); }

QString CaixaTipada::erro() const {
  if (vazia()) return obrigatorio_ ? QStringLiteral("Informe \"%1\".").arg(rotulo()) : QString();
  return erroDoTexto();
}

void CaixaTipada::avisa(const QString& e) {
  avisando_ = true;
  ui::messages().show(e + QString(QChar(10)) + QChar(13) + QStringLiteral("Acerte e tente novamente!"),
                      ui::Exclamation, QStringLiteral("Consistência"));
  avisando_ = false;
}

bool CaixaTipada::consiste() {
  const QString e = erro();
  if (e.isEmpty()) return true;
  avisa(e);
  setFocus();
  return false;
}

void CaixaTipada::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // Back to the window (a message closed, another window left): the text stays as it was.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  if (isReadOnly() || !selecionaAoEntrar()) return;
  if (e->reason() == Qt::MouseFocusReason) SelecionaTexto(this);
  else selectAll();
}

void SelecionaTexto(QLineEdit* e) {
  e->selectAll();
  QPointer<QLineEdit> c(e);
  QTimer::singleShot(0, e, [c] {
    if (c && c->hasFocus()) c->selectAll();
  });
}

void CaixaTipada::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // A box whose window loses the focus (a message, another window) is not being left.
  const Qt::FocusReason r = e->reason();
  if (avisando_ || r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || isReadOnly() || !isEnabled())
    return;
  const QString erro_ = erro();
  if (erro_.isEmpty()) {
    if (!vazia()) reformata();
    return;
  }
  avisa(erro_);
  // Back to the box once the focus has settled where it was going.
  QPointer<CaixaTipada> eu(this);
  QTimer::singleShot(0, this, [eu] {
    if (eu && eu->isEnabled()) eu->setFocus();
  });
}

bool ConsisteCaixas(QWidget* raiz) {
  if (!raiz) return true;
  for (CaixaTipada* c : raiz->findChildren<CaixaTipada*>())
    if (c->isEnabled() && !c->isReadOnly() && !c->consiste()) return false;
  return true;
}

bool CaixasValidas(std::initializer_list<const QLineEdit*> caixas) {
  for (const QLineEdit* e : caixas)
    if (const auto* t = qobject_cast<const CaixaTipada*>(e); t && !t->valida()) return false;
  return true;
}
