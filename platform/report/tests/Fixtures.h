#pragma once
// Fixture designs of the engine tests: an unbound design fed from rows held in memory,
// whose sections each test lays out.

#include "platform/report/Report.h"

#include <QVariantMap>
#include <QVector>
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

}  // namespace reporttest
