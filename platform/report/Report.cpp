#include "platform/report/Report.h"

#include "platform/report/Engine_p.h"
#include "platform/vb/Error.h"

namespace report {

void TableOfContents::clear() {
  if (report_->engine_) report_->engine_->tocClear();
}

void TableOfContents::add(const QString& text) {
  if (report_->engine_) report_->engine_->tocAdd(text);
}

int TableOfContents::count() const {
  return report_->engine_ ? report_->engine_->tocCount() : int(report_->doc_->toc.size());
}

Report::Report()
    : reportHeader_(std::make_unique<Section>(this, SectionKind::ReportHeader, QStringLiteral("ReportHeader"))),
      pageHeader_(std::make_unique<Section>(this, SectionKind::PageHeader, QStringLiteral("PageHeader"))),
      detail_(std::make_unique<Section>(this, SectionKind::Detail, QStringLiteral("Detail"))),
      pageFooter_(std::make_unique<Section>(this, SectionKind::PageFooter, QStringLiteral("PageFooter"))),
      reportFooter_(std::make_unique<Section>(this, SectionKind::ReportFooter, QStringLiteral("ReportFooter"))),
      doc_(std::make_shared<Document>()) {}

Report::~Report() = default;

Group Report::addGroup(const QString& headerName, const QString& footerName, const QString& groupField) {
  if (groups_.size() >= MaxGroups)
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("Um relatório tem no máximo %1 grupos.").arg(MaxGroups));
  auto h = std::make_unique<Section>(this, SectionKind::GroupHeader, headerName);
  auto f = std::make_unique<Section>(this, SectionKind::GroupFooter, footerName);
  h->partner_ = f.get();
  f->partner_ = h.get();
  h->setGroupField(groupField);
  Group g{h.get(), f.get()};
  groupSections_.push_back(std::move(h));
  groupSections_.push_back(std::move(f));
  groups_.push_back(g);
  return g;
}

Section* Report::section(const QString& name) const {
  for (Section* s : {reportHeader_.get(), pageHeader_.get(), detail_.get(), pageFooter_.get(), reportFooter_.get()})
    if (s && s->name().compare(name, Qt::CaseInsensitive) == 0) return s;
  for (const auto& s : groupSections_)
    if (s->name().compare(name, Qt::CaseInsensitive) == 0) return s.get();
  return nullptr;
}

Control* Report::control(const QString& name) const {
  for (Section* s : {reportHeader_.get(), pageHeader_.get(), detail_.get(), pageFooter_.get(), reportFooter_.get()})
    if (s)
      if (Control* c = s->control(name)) return c;
  for (const auto& s : groupSections_)
    if (Control* c = s->control(name)) return c;
  return nullptr;
}

void Report::setRecordset(db::Recordset& rs) { source_ = std::make_unique<RecordsetSource>(rs); }

void Report::setSql(const QString& sql, const QVariantList& params, db::Connection* cn) {
  source_ = std::make_unique<SqlSource>(sql, params, cn);
}

void Report::restart() {
  if (engine_) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("O relatório %1 está em execução.").arg(caption_));
  doc_ = std::make_shared<Document>();
}

int Report::pageNumber() const { return engine_ ? engine_->pageNumber() : 0; }

}  // namespace report
