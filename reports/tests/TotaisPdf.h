#pragma once
// The amounts a report prints, read from the lines of its PDF (tests/support/main/PdfText.h).

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace relatoriostest {

// The amounts (1.234,56, -0,60) of a line of the PDF, in order.
inline QList<double> ValoresDaLinha(const QString& linha) {
  QList<double> v;
  static const QRegularExpression num(QStringLiteral("-?[\\d.]+,\\d\\d"));
  for (auto it = num.globalMatch(linha); it.hasNext();)
    v << it.next().captured(0).remove(u'.').replace(u',', u'.').toDouble();
  return v;
}

// The amounts that follow a label on the lines of the PDF, in order.
inline QList<double> ValoresApos(const QStringList& linhas, const QString& rotulo) {
  QList<double> v;
  const QRegularExpression num(QRegularExpression::escape(rotulo) + QStringLiteral(" ?(-?[\\d.]+,\\d\\d)"));
  for (const QString& l : linhas) {
    const auto m = num.match(l);
    if (m.hasMatch()) v << QString(m.captured(1)).remove(u'.').replace(u',', u'.').toDouble();
  }
  return v;
}

// The amounts of every line that holds `rotulo`, after it.
inline QList<QList<double>> ValoresDasLinhasCom(const QStringList& linhas, const QString& rotulo) {
  QList<QList<double>> out;
  for (const QString& l : linhas)
    if (l.contains(rotulo)) out << ValoresDaLinha(l.mid(l.indexOf(rotulo) + rotulo.size()));
  return out;
}

}  // namespace relatoriostest
