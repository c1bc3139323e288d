#pragma once
// Test helpers: a laid-out report written to PDF and read back with poppler's pdftotext,
// one entry per page, lines with their runs of blanks squeezed to one.

#include "platform/report/Document.h"
#include "platform/report/Export.h"

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/main/QtPrinters.h"

namespace reporttest {

inline QString runTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(60000)) return QStringLiteral("<%1 failed to run>").arg(tool);
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline QStringList squeeze(const QString& text) {
  static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
  QStringList out;
  for (QString line : text.split(u'\n')) {
    line = line.replace(blanks, QStringLiteral(" ")).trimmed();
    if (!line.isEmpty()) out << line;
  }
  return out;
}

// The text of each page of a PDF file.
inline QList<QStringList> pdfPagesOf(const QString& pdf) {
  const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  QList<QStringList> pages;
  QStringList parts = text.split(u'\f');
  if (!parts.isEmpty() && parts.last().trimmed().isEmpty()) parts.removeLast();
  for (const QString& page : parts) pages << squeeze(page);
  return pages;
}

// Exports the document to PDF in `dir` and reads it back.
inline QList<QStringList> pdfPages(const report::Document& doc, const QTemporaryDir& dir,
                                   const QString& name = QStringLiteral("saida.pdf")) {
  const QString path = dir.filePath(name);
  report::exportPdf(doc, path);
  return pdfPagesOf(path);
}

// A page with its words where pdftotext -bbox places them, in points from the top left.
struct PdfWord {
  QString text;
  QRectF box;
};
struct PdfPage {
  QSizeF size;  // points
  QList<PdfWord> words;
};

inline QList<PdfPage> pdfWordsOf(const QString& pdf) {
  const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  static const QRegularExpression tag(QStringLiteral(
      R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  QList<PdfPage> pages;
  for (auto it = tag.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (!m.captured(1).isEmpty()) {
      pages.append({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
    } else if (!pages.isEmpty()) {
      QString text = m.captured(7);
      text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
      text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      pages.last().words.append({text, QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                              QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
    }
  }
  return pages;
}

// The first word of a page with this text; an empty box when there is none.
inline QRectF wordBox(const PdfPage& page, const QString& text) {
  for (const PdfWord& w : page.words)
    if (w.text == text) return w.box;
  return {};
}

// Every line of every page, in order.
inline QStringList allLines(const QList<QStringList>& pages) {
  QStringList all;
  for (const QStringList& p : pages) all += p;
  return all;
}

// The lines that start with one of the prefixes, in order.
inline QStringList linesStarting(const QStringList& lines, const QStringList& prefixes) {
  QStringList out;
  for (const QString& l : lines)
    for (const QString& p : prefixes)
      if (l.startsWith(p + u' ') || l == p) {
        out << l;
        break;
      }
  return out;
}

}  // namespace reporttest
