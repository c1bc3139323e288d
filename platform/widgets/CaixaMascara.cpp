#include "platform/widgets/CaixaMascara.h"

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

void CaixaMascara::mouseDoubleClickEvent(QMouseEvent* e) {
  CaixaTipada::mouseDoubleClickEvent(e);
  if (isEnabled() && !isReadOnly()) emit proximoNumero();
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
