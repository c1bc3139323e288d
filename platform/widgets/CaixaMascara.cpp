#include "platform/widgets/CaixaMascara.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace {

QString soDigitosMascara(const QString& texto) {
  QString r;
  for (QChar c : texto)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  return r;
}

}  // namespace

QLineEdit* CaixaTexto(QWidget* pai, const char* nome, int limite) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (limite > 0) e->setMaxLength(limite);
  return e;
}

CaixaMascara::CaixaMascara(QWidget* pai) : CaixaTipada(pai) {}

bool CaixaMascara::selecionaAoEntrar() const {
  return mascara_.isEmpty() || (!vazia() && !displayText().contains(QLatin1Char('_')));
}

void CaixaMascara::mouseDoubleClickEvent(QMouseEvent* e) {
  CaixaTipada::mouseDoubleClickEvent(e);
  if (isEnabled() && !isReadOnly()) emit proximoNumero();
}

void CaixaMascara::mousePressEvent(QMouseEvent* e) {
  CaixaTipada::mousePressEvent(e);
  if (mascara_.isEmpty() || e->button() != Qt::LeftButton || hasSelectedText()) return;
  cursorNoProximoLugar();
}

void CaixaMascara::focusInEvent(QFocusEvent* e) {
  CaixaTipada::focusInEvent(e);
  if (mascara_.isEmpty() || e->reason() != Qt::OtherFocusReason || hasSelectedText() || isReadOnly()) return;
  cursorNoProximoLugar();
}

void CaixaMascara::cursorNoProximoLugar() {
  const QString mostrado = displayText();
  int fim = 0;
  for (int i = 0; i < mostrado.size(); ++i)
    if (mostrado[i].isDigit()) fim = i + 1;
  // On the next place to type, not on a literal (where the cursor would step back).
  while (fim < mostrado.size() && mostrado[fim] != QLatin1Char('_') && !mostrado[fim].isDigit()) ++fim;
  if (cursorPosition() > fim) setCursorPosition(fim);
}

void CaixaMascara::setMascara(const QString& mascara) {
  if (mascara == mascara_) return;
  const QString digitos = valor();
  mascara_ = mascara;
  QString qt;
  for (qsizetype i = 0; i < mascara.size(); ++i) {
    const QChar c = mascara[i];
    if (c == QLatin1Char('\\') && i + 1 < mascara.size()) {
      qt += QLatin1Char('\\');
      qt += mascara[++i];
    } else if (c == QLatin1Char('9')) {
      qt += QLatin1Char('0');
    } else if (QStringLiteral("AaNnXx0DdHhBb#><!;[]{}").contains(c)) {
      qt += QLatin1Char('\\');
      qt += c;
    } else {
      qt += c;
    }
  }
  setInputMask(qt.isEmpty() ? QString() : qt + QStringLiteral(";_"));
  setTexto(digitos);
}

QString CaixaMascara::valor() const { return soDigitosMascara(text()); }

QString CaixaMascara::texto() const {
  if (valor().isEmpty()) return {};
  return text().trimmed();
}

void CaixaMascara::setTexto(const QString& texto) {
  if (mascara_.isEmpty()) {
    setText(texto);
    return;
  }
  setText(soDigitosMascara(texto));
}

bool CaixaMascara::vazia() const { return mascara_.isEmpty() ? CaixaTipada::vazia() : valor().isEmpty(); }
