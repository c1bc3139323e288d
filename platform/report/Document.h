#pragma once
// The laid-out report: its pages as display lists in twips from the sheet's top left corner,
// the fonts and pictures they use, and the table of contents. The viewer shows it, prints
// it and exports it; it is saved and opened again in the system's own saved-report format.

#include "platform/report/Units.h"

#include <QByteArray>
#include <QImage>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <initializer_list>
#include <iterator>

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

// A page's items in their order, kept compactly: a text with no clip takes 48 bytes (its top,
// width and text, and the index of its box's left, width and height, colour, font and
// alignment, which the texts of one control share); any other item is kept whole beside them.
// Each item is read back as the PageItem that was put in.
//
// A finished page can be sealed: its texts are then held as one compressed block, opened
// again when the page is read (shown, printed, exported) into a small cache of the last pages
// read by the thread. A sealed page reads as it did; replace() on it is kept beside the
// block, and any other change opens it for good.
class PageItems {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = PageItem;
    using difference_type = qsizetype;
    using pointer = void;
    using reference = PageItem;
    const_iterator() = default;
    const_iterator(const PageItems* items, qsizetype i) : items_(items), i_(i) {}
    PageItem operator*() const { return items_->at(i_); }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++i_;
      return old;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

   private:
    const PageItems* items_ = nullptr;
    qsizetype i_ = 0;
  };

  PageItems() = default;
  PageItems(std::initializer_list<PageItem> items);

  qsizetype size() const { return sealed_.isNull() ? slots_.size() : sealedCount_; }
  bool isEmpty() const { return size() == 0; }
  qsizetype capacity() const { return sealed_.isNull() ? slots_.capacity() : sealedCount_; }
  PageItem at(qsizetype i) const;
  PageItem operator[](qsizetype i) const { return at(i); }
  PageItem value(qsizetype i) const { return i >= 0 && i < size() ? at(i) : PageItem{}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void append(const PageItem& item);
  PageItems& operator<<(const PageItem& item) {
    append(item);
    return *this;
  }
  void replace(qsizetype i, const PageItem& item);
  void reserve(qsizetype n);
  void squeeze();
  void clear();
  void seal();
  bool isSealed() const { return !sealed_.isNull(); }
  // The bytes the sealed block takes (0 when open).
  qsizetype sealedBytes() const { return sealed_.size(); }

  // How many items are kept whole, and how many boxes the packed texts share (for tests).
  qsizetype wholeCount() const { return whole_.size(); }
  qsizetype styleCount() const { return styles_.size(); }

  struct Slot {
    double top = 0;
    double textWidth = 0;
    QString text;
    quint32 style = 0;  // index into `styles_`, or kWhole
    quint32 whole = 0;  // kept whole: index into `whole_`
  };
  struct Style {
    double left = 0, width = 0, height = 0;
    QColor color;
    int font = -1;
    Align align = Align::Left;
  };

 private:
  static constexpr quint32 kWhole = 0xffffffffu;
  bool pack(const PageItem& item, Slot& slot);
  void put(Slot& slot, const PageItem& item);
  PageItem made(const Slot& slot) const;
  const QVector<Slot>& opened() const;  // a sealed page's slots, from the cache
  void unseal();

  QVector<Slot> slots_;
  QVector<Style> styles_;
  QVector<PageItem> whole_;
  QByteArray sealed_;  // the slots, compressed; null while open
  qsizetype sealedCount_ = 0;
  quint64 sealId_ = 0;  // names the block in the cache (copies share it)
  QVector<QPair<qsizetype, Slot>> patches_;  // replaced slots of a sealed page
};

}  // namespace report
Q_DECLARE_TYPEINFO(report::PageItems::Slot, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(report::PageItems::Style, Q_RELOCATABLE_TYPE);
namespace report {

struct Page {
  QSizeF size;  // twips
  PageItems items;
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
