#pragma once
// The layout engine behind Report::run: it raises the design's events, breaks the groups,
// keeps the summaries, turns sections into bands of page items and hands them to a sink:
// the paginating sink of a report, or the collecting sink of a sub-report, whose bands flow
// inside the parent's section.

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Text_p.h"
#include "platform/vb/Currency.h"

#include <QHash>
#include <QVector>
#include <optional>
#include <vector>

namespace report {

namespace detail {

// A stretch of a band that a page break must not cut: a line of text or a picture (hard),
// or a child band kept together (soft: ignored when taller than a page).
struct Span {
  double top = 0;
  double bottom = 0;
  bool soft = false;
};

struct PageField {
  int item = 0;  // index into Band::items
  PageValue value = PageValue::None;
  QString format;
};

struct Band {
  bool visible = true;
  double height = 0;
  QVector<PageItem> items;  // in twips from the band's top left corner
  QVector<Span> spans;
  QVector<PageField> pageFields;
  QVector<int> toc;  // entries of Shared::toc that lead to this band
  QVector<QPair<int, QVariant>> pageAdds;  // page summaries fed by this detail
  bool keepTogether = true;
  NewPage newPage = NewPage::None;
};

enum class Role { ReportHeader, GroupHeader, Detail, GroupFooter, ReportFooter };

struct TocItem {
  TocEntry entry;
  bool claimed = false;
  bool floating = false;  // added outside a section's Format: waits for the next header or detail
  bool dropped = false;
  bool placed = false;
};

// What the engines of one run share: the document being built and the table of contents.
struct Shared {
  const quint64 id = newId();  // unique to the process
  Document doc;
  QHash<FontSpec, int> fontIndex;
  QHash<qint64, int> imageIndex;
  QVector<TocItem> toc;
  bool floating = true;  // true outside Format events

  int internFont(const FontSpec& f);
  int internImage(const QImage& img);
  static quint64 newId();
};

class Sink {
 public:
  virtual ~Sink() = default;
  virtual void put(Band&& band, Role role, int level, Section& section) = 0;
  virtual void finish() = 0;
  virtual int pageNumber() const { return 0; }
};

struct Accumulator {
  // A value as the accumulators read it: read once, it feeds every summary of its field.
  struct Value {
    bool counted = false;  // not blank
    bool number = false;
    double d = 0;
    std::optional<vb::Currency> exact;  // the value as money, when it is that exactly
  };
  static Value read(const QVariant& v);

  int count = 0;    // values that are not blank
  int numbers = 0;  // of them, numbers
  bool exact = true;
  vb::Currency exactSum;
  long double sum = 0;
  double min = 0, max = 0;
  void add(const Value& v);
  void add(const QVariant& v) { add(read(v)); }
  QVariant result(SummaryFunc f) const;
};

}  // namespace detail

class Engine {
 public:
  Engine(Report& report, detail::Shared& shared, Engine* parent);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void run(detail::Sink& sink);

  Report& report() { return r_; }
  detail::Shared& shared() { return sh_; }
  int buscados() const { return buscados_; }
  bool isChild() const { return parent_ != nullptr; }
  int pageNumber() const;

  // Formats and lays out one section; hidden sections give a band that is not visible.
  detail::Band produce(Section& s, bool isDetail, bool takesFloatingToc);
  void resetPageSummaries();
  void addPageSummaries(const QVector<QPair<int, QVariant>>& adds);

  void tocAdd(const QString& text);
  void tocClear();
  int tocCount() const;

 private:
  struct Summary {
    TextBox* box = nullptr;
    SummaryType type = SummaryType::None;
    int level = -1;
    detail::Accumulator acc;
  };
  struct Prepared;

  bool fetch();
  QVariant groupKey(int level) const;
  void startGroup(int level);
  void put(Section& s, detail::Role role, int level);
  void collectSummaries();
  QString textOf(const TextBox& t) const;
  // The measures of the control's font and its index among the document's fonts.
  const detail::FontEntry& fontOf(const TextControl& tc);
  int docFontOf(const TextControl& tc);
  void render(Section& s, detail::Band& band);
  // Raises the section's BeforePrint event over the worked-out texts of its boxes; gives the
  // texts they are to show.
  QHash<const Control*, QString> beforePrint(Section& s);
  void prepare(Control& c, Prepared& p, const QHash<const Control*, QString>& shown);
  void emitControl(const Prepared& p, double shift, detail::Band& band);

  Report& r_;
  detail::Shared& sh_;
  Engine* parent_;
  Engine* root_;
  detail::Sink* sink_ = nullptr;
  bool firstFetch_ = true;
  int buscados_ = 0;  // records fetched in this run
  std::vector<Summary> summaries_;
  QHash<const TextBox*, int> summaryIndex_;
};

}  // namespace report
