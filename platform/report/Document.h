#pragma once
// The laid-out report: its pages as display lists in twips from the sheet's top left corner,
// the fonts and pictures they use, and the table of contents. The viewer shows it, prints
// it and exports it; it is saved and opened again in the system's own saved-report format.

#include "platform/report/Units.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

namespace report {

// A document holds every item of every page: the small members stand together at the end, so
// that the item carries no padding between them.
struct PageItem {
  enum Kind : quint8 { Text = 0, Line = 1, Rect = 2, RoundRect = 3, Ellipse = 4, Image = 5 };
  QRectF rect;        // Text: the line's box (the control's width, one line high); shapes, images
  QPointF p1, p2;     // Line: its two ends
  QString text;       // Text: one line, already broken
  double textWidth = 0;  // Text: the advance of `text`
  QColor color;       // text colour or pen colour
  QColor fill;        // shapes: brush; invalid = none
  double penWidth = 0;  // twips
  QRectF clip;        // null = no clipping
  int font = -1;      // Text: index into Document::fonts
  int image = -1;     // Image: index into Document::images
  Kind kind = Text;
  LineStyle penStyle = LineStyle::Solid;
  Align align = Align::Left;
};

}  // namespace report
// Moved as plain memory when a page's list grows: every member is.
Q_DECLARE_TYPEINFO(report::PageItem, Q_RELOCATABLE_TYPE);
namespace report {

struct Page {
  QSizeF size;  // twips
  QVector<PageItem> items;
};

struct TocEntry {
  QString text;  // levels separated by "\"
  int page = 0;  // 0-based
  double y = 0;  // twips from the top of the page
};

class Document {
 public:
  QString caption;
  QString documentName;
  QVector<FontSpec> fonts;
  QVector<QImage> images;
  QVector<Page> pages;
  QVector<TocEntry> toc;

  int pageCount() const { return int(pages.size()); }
  bool isEmpty() const { return pages.isEmpty(); }

  // The texts of one page in reading order (top to bottom, then left to right), one line
  // per row of text; for tests and for quick looks.
  QString pageText(int page) const;
};

// Draws one page on a painter whose coordinates are twips of the sheet.
void paintPage(QPainter& painter, const Document& doc, int page);
// Draws one page scaled into `target` (device coordinates of the painter).
void paintPage(QPainter& painter, const Document& doc, int page, const QRectF& target);

// The saved-report format: raises vb::Error 75 when the file cannot be written, and
// 53 or 321 (invalid file format) when it cannot be read.
void saveDocument(const Document& doc, const QString& path);
Document loadDocument(const QString& path);

}  // namespace report
