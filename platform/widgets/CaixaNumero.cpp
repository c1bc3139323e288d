#include "platform/widgets/CaixaNumero.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Sign, whole part (grouped by points in threes, or bare), decimal comma and decimals.
const QRegularExpression& numeroBrasileiro() {
  static const QRegularExpression re(
      QStringLiteral("^\\s*([+-]?)\\s*(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?\\s*$"));
  return re;
}

int casasDoFormato(const QString& formato) {
  const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
  if (ponto < 0) return 0;
  int n = 0;
  for (qsizetype i = ponto + 1; i < formato.size(); ++i) {
    const QChar c = formato[i];
    if (c == QLatin1Char('0') || c == QLatin1Char('#'))
      ++n;
    else
      break;
  }
  return n;
}

}  // namespace

CaixaNumero::CaixaNumero(QWidget* pai, const QString& formato) : CaixaTipada(pai) {
  setFormato(formato);
  setAlignment(Qt::AlignRight);
}

void CaixaNumero::setFormato(const QString& formato) {
  formato_ = formato;
  casas_ = qMin(4, casasDoFormato(formato));
}

CaixaNumero::Leitura CaixaNumero::le(vb::Currency* valor, bool arredonda) const {
  const auto m = numeroBrasileiro().match(text());
  if (!m.hasMatch()) return Leitura::NaoNumero;
  QString inteiros = m.captured(2).remove(QLatin1Char('.'));
  const QString decimais = m.captured(3);
  if (inteiros.isEmpty() && decimais.isEmpty()) return Leitura::NaoNumero;
  while (inteiros.size() > 1 && inteiros.startsWith(QLatin1Char('0'))) inteiros.remove(0, 1);
  // Beyond 15 digits the value cannot be the limit's; the check below is exact within.
  if (inteiros.size() > 15) return Leitura::Excede;
  const bool negativo = m.captured(1) == QLatin1String("-");
  QString simples = (inteiros.isEmpty() ? QStringLiteral("0") : inteiros);
  if (!decimais.isEmpty()) simples += QLatin1Char('.') + decimais.left(12);
  std::optional<vb::Currency> c;
  try {
    c = vb::Currency::tryParse(simples);
  } catch (const vb::Error&) {
    return Leitura::Excede;  // beyond the exact decimal's range
  }
  if (!c) return Leitura::NaoNumero;
  const vb::Currency v = arredonda ? c->round(casas_, vb::Rounding::HalfAwayFromZero) : *c;
  if (v.toDouble() > maximo_) return Leitura::Excede;
  if (negativo && !v.isZero() && !negativos_) return Leitura::Negativo;
  if (valor) *valor = negativo ? -v : v;
  return Leitura::Valor;
}

QString CaixaNumero::erroDoTexto() const {
  switch (le()) {
    case Leitura::Valor:
      return {};
    case Leitura::NaoNumero:
      return QStringLiteral("O valor de \"%1\" não é um número válido.").arg(rotulo());
    case Leitura::Excede:
      return QStringLiteral("O valor de \"%1\" passa do limite de %2.")
          .arg(rotulo(), vb::Format(maximo_, formato_));
    case Leitura::Negativo:
      return QStringLiteral("O valor de \"%1\" não pode ser negativo.").arg(rotulo());
  }
  return {};
}

std::optional<vb::Currency> CaixaNumero::dinheiro() const {
  if (exato_) return exato_;
  if (vazia()) return std::nullopt;
  vb::Currency v;
  if (le(&v) != Leitura::Valor) return std::nullopt;
  return v;
}

std::optional<double> CaixaNumero::valor() const {
  const auto c = dinheiro();
  if (!c) return std::nullopt;
  return c->toDouble();
}

QVariant CaixaNumero::valorVariant() const {
  const auto v = valor();
  return v ? QVariant(*v) : QVariant();
}

void CaixaNumero::setValor(const QVariant& v) {
  if (!v.isValid() || v.isNull()) {
    exato_.reset();
    clear();
    return;
  }
  if (v.typeId() == qMetaTypeId<vb::Currency>() || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
      v.typeId() == QMetaType::LongLong) {
    try {
      setDinheiro(vb::CCur(v));
      return;
    } catch (...) {
    }
  }
  exato_.reset();
  setText(vb::Format(v, formato_));
}

void CaixaNumero::setDinheiro(vb::Currency v) {
  porCodigo_ = true;
  const QString atual = text();
  // The same value again, its text still standing in the same format: nothing to format.
  const bool mesmo = exato_ && *exato_ == v && formatoExato_ == formato_ && atual == textoExato_;
  exato_ = v;
  if (mesmo) {
    comparaValor();
  } else {
    const QString t = vb::Format(QVariant::fromValue(v), formato_);
    textoExato_ = t;
    formatoExato_ = formato_;
    if (t != atual) setText(t);
    else comparaValor();
  }
  porCodigo_ = false;
}

void CaixaNumero::textoMudou() {
  if (!porCodigo_) exato_.reset();
}

QVariant CaixaNumero::chaveValor() const {
  if (exato_) return exato_->raw();
  if (vazia()) return QVariant();
  vb::Currency c;
  if (le(&c, false) == Leitura::Valor) return c.raw();
  return text();
}

void CaixaNumero::reformata() {
  if (const auto c = dinheiro()) {
    const QString t = vb::Format(QVariant::fromValue(*c), formato_);
    if (t != text()) setText(t);
  }
}

void CaixaNumero::keyPressEvent(QKeyEvent* e) {
  if ((e->modifiers() & Qt::KeypadModifier) && (e->key() == Qt::Key_Period || e->key() == Qt::Key_Comma)) {
    insert(QStringLiteral(","));
    return;
  }
  CaixaTipada::keyPressEvent(e);
}

double NumeroDaCaixa(const QLineEdit* e) {
  if (const auto* n = qobject_cast<const CaixaNumero*>(e)) return n->valor().value_or(0);
  const QString t = e->text().trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
  if (!ok) d = QLocale::c().toDouble(t, &ok);
  return ok ? d : 0;
}

vb::Currency DinheiroDaCaixa(const QLineEdit* e) {
  if (const auto* n = qobject_cast<const CaixaNumero*>(e)) return n->dinheiro().value_or(vb::Currency());
  return vb::Currency::tryParse(e->text().trimmed()).value_or(vb::Currency());
}
