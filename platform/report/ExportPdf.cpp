#include "platform/report/Export.h"

#include "platform/report/Avanco.h"

#include "platform/vb/Error.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

QPageLayout layoutFor(const QSizeF& twips) {
  const QSizeF pt(twips.width() / TwipsPerPoint, twips.height() / TwipsPerPoint);
  const bool landscape = pt.width() > pt.height();
  const QSizeF portrait = landscape ? pt.transposed() : pt;
  return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

[[noreturn]] void cannotWrite(const QString& path, const QString& why) {
  throw vb::Error(75, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, why));
}

}  // namespace

void exportPdf(const Document& doc, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) cannotWrite(path, file.errorString());
  {
    QPdfWriter writer(&file);
    writer.setResolution(int(TwipsPerInch));
    writer.setTitle(doc.caption);
    writer.setCreator(QStringLiteral("Vesk"));
    if (!doc.pages.isEmpty()) writer.setPageLayout(layoutFor(doc.pages.first().size));
    QPainter p;
    if (!p.begin(&writer)) cannotWrite(path, QStringLiteral("falha ao iniciar o PDF"));
    for (int i = 0; i < doc.pageCount(); ++i) {
      if (i > 0) {
        writer.setPageLayout(layoutFor(doc.pages[i].size));
        writer.newPage();
      }
      paintPage(p, doc, i);
      avancaPaginas(i + 1, doc.pageCount());
    }
    p.end();
  }
  if (!file.flush() || file.error() != QFile::NoError) cannotWrite(path, file.errorString());
}

void printDocument(const Document& doc, QPrinter& printer, int from, int to) {
  if (doc.pages.isEmpty()) return;
  if (to <= 0 || to > doc.pageCount()) to = doc.pageCount();
  from = std::max(1, from);
  printer.setFullPage(true);
  printer.setDocName(doc.caption);
  printer.setPageLayout(layoutFor(doc.pages[from - 1].size));
  QPainter p;
  if (!p.begin(&printer)) throw vb::Error(482, QStringLiteral("Erro de impressora: não foi possível iniciar a impressão."));
  for (int i = from - 1; i < to; ++i) {
    if (i > from - 1) {
      printer.setPageLayout(layoutFor(doc.pages[i].size));
      printer.newPage();
    }
    const QSizeF size = doc.pages[i].size;
    const QRectF target(0, 0, size.width() / TwipsPerInch * printer.resolution(),
                        size.height() / TwipsPerInch * printer.resolution());
    paintPage(p, doc, i, target);
    avancaPaginas(i - from + 2, to - from + 1);
  }
  p.end();
}

}  // namespace report
