#include "platform/ecf/PrinterText.h"

#include "platform/vb/Cp1252.h"

namespace ecf {

QString reductionPendingText(const QString& movement, const QString& today) {
  const std::optional<QDate> m = parsePrinterDate(movement.trimmed()), d = parsePrinterDate(today.trimmed());
  if (!m || !d || !m->isValid() || !d->isValid() || *m >= *d) return {};
  return QStringLiteral("Redução Z do dia %1 pendente").arg(m->toString(QStringLiteral("dd/MM/yyyy")));
}

QByteArray toCp1252(const QString& text) { return vb::toCp1252(text); }

QString fromCp1252(const QByteArray& bytes) { return vb::fromCp1252(bytes); }

QString printerText(const QString& text) { return fromCp1252(toCp1252(text)); }

void fillBuffer(QString& buffer, const QString& answer) {
  const QString a = printerText(answer);
  if (buffer.isEmpty()) {
    buffer = a;
    return;
  }
  buffer = a.left(buffer.size()).leftJustified(buffer.size(), ' ');
}

std::optional<qint64> parseDecimal(const QString& raw, int scale, int impliedDecimals) {
  const QString t = raw.trimmed();
  if (t.isEmpty()) return std::nullopt;
  QString intPart, decPart;
  if (impliedDecimals >= 0) {
    for (QChar c : t)
      if (!c.isDigit()) return std::nullopt;
    const qsizetype cut = qMax<qsizetype>(0, t.size() - impliedDecimals);
    intPart = t.left(cut);
    decPart = t.mid(cut);
  } else {
    QString s = t;
    if (s.contains(',')) {
      s.remove('.');
      const qsizetype at = s.indexOf(',');
      intPart = s.left(at);
      decPart = s.mid(at + 1);
    } else {
      const qsizetype at = s.indexOf('.');
      intPart = at < 0 ? s : s.left(at);
      decPart = at < 0 ? QString() : s.mid(at + 1);
    }
    if (intPart.isEmpty() && decPart.isEmpty()) return std::nullopt;
    for (QChar c : intPart + decPart)
      if (!c.isDigit()) return std::nullopt;
  }
  // Leading zeros are fine; refuse more digits than a 64-bit amount holds.
  while (intPart.size() > 1 && intPart.startsWith('0')) intPart.remove(0, 1);
  if (intPart.size() > 14) return std::nullopt;
  qint64 value = intPart.isEmpty() ? 0 : intPart.toLongLong();
  for (int i = 0; i < scale; ++i) {
    value *= 10;
    if (i < decPart.size()) value += decPart[i].digitValue();
  }
  return value;
}

std::optional<qint64> parseInteger(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 15) return std::nullopt;
  for (QChar c : t)
    if (!c.isDigit()) return std::nullopt;
  return t.toLongLong();
}

std::optional<QDate> parsePrinterDate(const QString& text) {
  QString t = text.trimmed();
  t.remove('/');
  if ((t.size() != 6 && t.size() != 8) || !parseInteger(t)) return std::nullopt;
  const int d = t.left(2).toInt(), m = t.mid(2, 2).toInt();
  const int y = t.size() == 6 ? 2000 + t.mid(4).toInt() : t.mid(4).toInt();
  const QDate date(y, m, d);
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString formatCents(qint64 cents, bool grouping) {
  const bool negative = cents < 0;
  const qint64 a = negative ? -cents : cents;
  QString whole = QString::number(a / 100);
  if (grouping)
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, '.');
  return (negative ? "-" : "") + whole + ',' + QString::number(a % 100).rightJustified(2, '0');
}

QString formatMilli(qint64 milli) {
  return QString::number(milli / 1000) + ',' + QString::number(milli % 1000).rightJustified(3, '0');
}

QString zeroFilled(qint64 value, int width) {
  return QString::number(value).rightJustified(width, '0');
}

QString fitted(const QString& text, int width) { return text.left(width).leftJustified(width, ' '); }

QString plainUpper(const QString& text) {
  QString d = text.normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(d.size());
  for (QChar c : d)
    if (c.category() != QChar::Mark_NonSpacing) out.append(c);
  return out.toUpper().trimmed();
}

}  // namespace ecf
