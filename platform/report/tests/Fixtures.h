#pragma once
// Fixture designs of the engine tests: an unbound design fed from rows held in memory,
// whose sections each test lays out.

#include "platform/report/Report.h"

#include <QVariantMap>
#include <QVector>
#include <cstring>
#include <functional>

namespace reporttest {

class Tabela : public report::Report {
 public:
  Tabela(QStringList names, QVector<QVariantList> rows) : names_(std::move(names)), rows_(std::move(rows)) {
    pageSettings().leftMargin = pageSettings().rightMargin = 720;
    pageSettings().topMargin = pageSettings().bottomMargin = 720;
  }

  // Called after each row is copied into the fields (the design's own steps of the fetch).
  std::function<void(int row)> onRow;
  int starts = 0;
  int fetches = 0;
  int ends = 0;

  void ActiveReport_DataInitialize() override {
    for (const QString& n : names_) fields().add(n);
  }
  void ActiveReport_ReportStart() override {
    ++starts;
    row_ = 0;
  }
  void ActiveReport_FetchData(bool& eof) override {
    ++fetches;
    if (row_ >= rows_.size()) {
      eof = true;
      return;
    }
    for (int i = 0; i < names_.size(); ++i) field(names_[i]) = rows_[row_].value(i);
    if (onRow) onRow(row_);
    ++row_;
    eof = false;
  }
  void ActiveReport_ReportEnd() override { ++ends; }

  // A one-line text box with the default font, 8 points.
  report::TextBox& box(report::Section& s, const QString& name, double left, double width, const QString& field = {},
                       double top = 0) {
    report::TextBox& t = s.addTextBox(name, left, top, width, 240, field);
    t.setFontSize(8);
    return t;
  }
  report::Label& label(report::Section& s, const QString& name, double left, const QString& caption, double top = 0) {
    report::Label& l = s.addLabel(name, left, top, 900, 240, caption);
    l.setFontSize(8);
    return l;
  }

  QVector<QVariantList>& rows() { return rows_; }

 private:
  QStringList names_;
  QVector<QVariantList> rows_;
  int row_ = 0;
};

// Member for member, to the bit (QRectF's and QPointF's == allow a fuzz).
inline bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool sameBits(const QRectF& a, const QRectF& b) {
  return sameBits(a.x(), b.x()) && sameBits(a.y(), b.y()) && sameBits(a.width(), b.width()) &&
         sameBits(a.height(), b.height());
}
inline bool sameBits(const QPointF& a, const QPointF& b) { return sameBits(a.x(), b.x()) && sameBits(a.y(), b.y()); }
inline bool sameItem(const report::PageItem& a, const report::PageItem& b) {
  return a.kind == b.kind && sameBits(a.rect, b.rect) && sameBits(a.p1, b.p1) && sameBits(a.p2, b.p2) &&
         a.text == b.text && a.text.isNull() == b.text.isNull() && sameBits(a.textWidth, b.textWidth) &&
         a.color == b.color && a.color.spec() == b.color.spec() && a.fill == b.fill && sameBits(a.penWidth, b.penWidth) &&
         sameBits(a.clip, b.clip) && a.font == b.font && a.image == b.image && a.penStyle == b.penStyle &&
         a.align == b.align;
}

}  // namespace reporttest
