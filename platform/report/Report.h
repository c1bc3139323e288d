#pragma once
// The base of every report design. A design is a class (named as the design) that builds
// its sections and controls in its constructor and answers the report events:
//
//   ActiveReport_DataInitialize   once per run: add the unbound fields
//   ActiveReport_ReportStart      once per run, before the first row
//   ActiveReport_FetchData(eof)   once per row and once more at the end: deliver a row and
//                                 set eof = false, or set eof = true. eof comes in true, so a
//                                 call that does neither ends the data.
//   Section::onFormat             each time a section is laid out
//   Section::onBeforePrint        after that, once its boxes' texts are worked out (sums
//                                 included): a box's text() may be read and replaced
//   ActiveReport_ReportEnd        once, after the last page
//
// Order of a run: fields, start, the first row, report header, the group headers outside in,
// then for each row its detail; the engine fetches the next row before it prints any footer,
// and when the key of group level L changed it prints the footers from the innermost level
// out to L, then the headers from L in, then the detail, all with the field values as they
// stand after that fetch. After the last row: every footer from the inside out, the report
// footer, and the last page footer. Page headers are laid out when their page gets its first
// section (after that section's row was fetched); page footers when the page is full.
// Page numbers and the page count are filled in once every page is laid out.
//
// Bound designs are given a data source; the engine then copies each row into the fields
// before FetchData, which may still change them (or end the data).

#include "platform/report/DataSource.h"
#include "platform/report/Document.h"
#include "platform/report/Fields.h"
#include "platform/report/Section.h"
#include "platform/report/Units.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace report {

class Engine;
class Report;

// From how many items on its finished pages a run keeps its pages sealed (PageItems::seal);
// gives the value before. 0 seals every page; for tests and benchmarks.
qsizetype setSealedPagesFrom(qsizetype items);

// The table of contents of a run: entries whose text holds levels separated by "\", each
// leading to the page of the section it was added for: added in FetchData, an entry belongs
// to the next group header or detail laid out; added in a Format event, to that section.
// Every run starts with no entries; outside a run nothing is added. A sub-report's entries
// join its parent's, and its clear() does not touch them.
class TableOfContents {
 public:
  void clear();
  void add(const QString& text);
  int count() const;

 private:
  friend class Report;
  explicit TableOfContents(Report* r) : report_(r) {}
  Report* report_;
};

struct Group {
  Section* header = nullptr;
  Section* footer = nullptr;
};

class Report {
 public:
  static constexpr int MaxGroups = 9;

  Report();
  virtual ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // ---- Properties the viewer reads
  const QString& caption() const { return caption_; }
  void setCaption(const QString& c) { caption_ = c; }
  const QString& documentName() const { return documentName_; }
  void setDocumentName(const QString& n) { documentName_ = n; }

  PageSettings& pageSettings() { return page_; }
  const PageSettings& pageSettings() const { return page_; }
  double printWidth() const { return printWidth_; }
  void setPrintWidth(double w) { printWidth_ = w; }

  // ---- Sections
  Section& ReportHeader() { return *reportHeader_; }
  Section& PageHeader() { return *pageHeader_; }
  Section& Detail() { return *detail_; }
  Section& PageFooter() { return *pageFooter_; }
  Section& ReportFooter() { return *reportFooter_; }
  // Adds a group level inside the ones already added (outermost first), at most nine.
  Group addGroup(const QString& headerName, const QString& footerName, const QString& groupField = {});
  const std::vector<Group>& groups() const { return groups_; }
  // Every section by name, without regard to case; nullptr when absent.
  Section* section(const QString& name) const;
  Control* control(const QString& name) const;
  template <class T>
  T* find(const QString& name) const {
    return dynamic_cast<T*>(control(name));
  }

  // ---- Fields
  FieldCollection& fields() { return fields_; }
  const FieldCollection& fields() const { return fields_; }
  Field& field(const QString& name) { return fields_[name]; }
  Field& field(const char* name) { return fields_[name]; }

  // ---- Data
  void setDataSource(std::unique_ptr<DataSource> source) { source_ = std::move(source); }
  DataSource* dataSource() const { return source_.get(); }
  void setRecordset(db::Recordset& rs);
  void setSql(const QString& sql, const QVariantList& params = {}, db::Connection* cn = nullptr);
  void setUnbound() { source_.reset(); }

  TableOfContents& toc() { return toc_; }

  // ---- Running
  // Lays the report out; raises what a design event raised (the run then has no pages).
  void run();
  // Drops the pages of the last run, so that the design starts over.
  void restart();
  bool isRunning() const { return engine_ != nullptr; }
  // The pages of the last run (empty before the first).
  const Document& document() const { return *doc_; }
  std::shared_ptr<const Document> documentPtr() const { return doc_; }
  int pageCount() const { return doc_->pageCount(); }
  // While running: the page being laid out, from 1.
  int pageNumber() const;

  // ---- Events
  virtual void ActiveReport_DataInitialize() {}
  virtual void ActiveReport_ReportStart() {}
  virtual void ActiveReport_FetchData(bool& /*eof*/) {}
  virtual void ActiveReport_NoData() {}
  virtual void ActiveReport_ReportEnd() {}

 private:
  friend class Engine;
  friend class TableOfContents;

  QString caption_, documentName_;
  PageSettings page_;
  double printWidth_ = 9360;
  std::unique_ptr<Section> reportHeader_, pageHeader_, detail_, pageFooter_, reportFooter_;
  std::vector<Group> groups_;
  std::vector<std::unique_ptr<Section>> groupSections_;
  FieldCollection fields_;
  std::unique_ptr<DataSource> source_;
  TableOfContents toc_{this};
  QVector<TocEntry> idleToc_;  // entries added outside a run
  std::shared_ptr<const Document> doc_;
  Engine* engine_ = nullptr;
};

}  // namespace report
