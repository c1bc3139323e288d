#include "platform/report/Engine_p.h"
#include "platform/report/Avanco.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace report {

using namespace detail;

namespace detail {

int Shared::internFont(const FontSpec& f) {
  auto it = fontIndex.find(f);
  if (it != fontIndex.end()) return *it;
  doc.fonts.append(f);
  const int i = int(doc.fonts.size()) - 1;
  fontIndex.insert(f, i);
  return i;
}

quint64 Shared::newId() {
  static std::atomic<quint64> last{0};
  return ++last;
}

int Shared::internImage(const QImage& img) {
  auto it = imageIndex.find(img.cacheKey());
  if (it != imageIndex.end()) return *it;
  doc.images.append(img);
  const int i = int(doc.images.size()) - 1;
  imageIndex.insert(img.cacheKey(), i);
  return i;
}

namespace {

// The money a double is exactly, as vb::Currency(d) reads it; nothing when its money reads
// back as another double. Values of at most 15 significant digits with 4 decimals are
// worked out in integers: such a decimal is what Currency(d) reads d as, the nearest
// double to it is d, and the rest take the decimal route.
std::optional<vb::Currency> exactMoney(double d) {
  if (!(std::abs(d) < 9e14)) return std::nullopt;
  const double scaled = std::nearbyint(d * vb::Currency::Scale);
  if (std::abs(scaled) < 1e15 && scaled / vb::Currency::Scale == d) return vb::Currency::fromRaw(qint64(scaled));
  const vb::Currency c(d);
  if (c.toDouble() == d) return c;
  return std::nullopt;
}

}  // namespace

Accumulator::Value Accumulator::read(const QVariant& v) {
  Value r;
  if (!v.isValid() || v.isNull()) return r;
  if (v.userType() == qMetaTypeId<vb::Currency>()) {
    r.counted = r.number = true;
    r.exact = v.value<vb::Currency>();
    r.d = r.exact->toDouble();
  } else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar) {
    const QString s = v.toString().trimmed();
    r.counted = v.typeId() == QMetaType::QChar || !s.isEmpty();  // a blank character still counts
    if (s.isEmpty()) return r;
    const auto n = vb::parseNumber(s);
    if (!n) return r;
    r.number = true;
    r.d = *n;
    r.exact = exactMoney(r.d);
  } else {
    r.counted = true;
    if (!vb::isNumberType(v)) return r;
    r.number = true;
    r.d = v.toDouble();
    r.exact = exactMoney(r.d);
  }
  return r;
}

void Accumulator::add(const Value& v) {
  if (!v.counted) return;
  ++count;
  if (!v.number) return;
  const double d = v.d;
  if (exact) {
    if (!v.exact) {
      exact = false;
    } else {
      try {
        exactSum += *v.exact;
      } catch (const vb::Error&) {
        exact = false;
      }
    }
  }
  sum += d;
  if (numbers == 0 || d < min) min = d;
  if (numbers == 0 || d > max) max = d;
  ++numbers;
}

QVariant Accumulator::result(SummaryFunc f) const {
  switch (f) {
    case SummaryFunc::Sum:
      return exact ? QVariant(exactSum) : QVariant(double(sum));
    case SummaryFunc::Avg:
      return numbers ? (exact ? exactSum.toDouble() : double(sum)) / numbers : 0.0;
    case SummaryFunc::Count:
      return count;
    case SummaryFunc::Min:
      return numbers ? min : 0.0;
    case SummaryFunc::Max:
      return numbers ? max : 0.0;
  }
  return {};
}

}  // namespace detail

namespace {

constexpr double kEps = 0.01;
constexpr double kTwipsPerPixel = 15.0;

bool isBlank(const QVariant& v) { return !v.isValid() || v.isNull(); }

QString toText(const QVariant& v) {
  if (isBlank(v)) return {};
  if (v.typeId() == QMetaType::QString) return v.toString();
  try {
    return vb::CStr(v);
  } catch (const vb::Error&) {
    return v.toString();
  }
}

QString formatValue(const QVariant& v, const QString& fmt) {
  if (fmt.isEmpty()) return toText(v);
  try {
    return vb::Format(v, fmt);
  } catch (const vb::Error&) {
    return toText(v);
  }
}

bool keysEqual(const QVariant& a, const QVariant& b) {
  const bool na = isBlank(a), nb = isBlank(b);
  if (na || nb) return na == nb;
  if (vb::isNumberType(a) && vb::isNumberType(b)) {
    try {
      return vb::CDbl(a) == vb::CDbl(b);
    } catch (const vb::Error&) {
    }
  }
  if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) return a.toString() == b.toString();
  return toText(a) == toText(b);
}

// The phase of the table of contents: entries added inside a section's Format belong to it.
class FormatPhase {
 public:
  explicit FormatPhase(Shared& sh) : sh_(sh), old_(sh.floating) { sh.floating = false; }
  ~FormatPhase() { sh_.floating = old_; }

 private:
  Shared& sh_;
  bool old_;
};

class FloatingPhase {
 public:
  explicit FloatingPhase(Shared& sh) : sh_(sh), old_(sh.floating) { sh.floating = true; }
  ~FloatingPhase() { sh_.floating = old_; }

 private:
  Shared& sh_;
  bool old_;
};

// ---------------------------------------------------------------- sub-report sink

class CollectSink : public Sink {
 public:
  void put(Band&& b, Role, int, Section&) override {
    if (b.visible) bands.push_back(std::move(b));
  }
  void finish() override {}
  std::vector<Band> bands;
};

// ---------------------------------------------------------------- paginating sink

qsizetype g_sealedFrom = 100000;

class PageSink : public Sink {
 public:
  explicit PageSink(Engine& e) : e_(e), sh_(e.shared()), r_(e.report()) {
    inProgress_.assign(r_.groups().size(), false);
  }

  void put(Band&& b, Role role, int level, Section& s) override {
    if (!held_.empty()) {
      held_.push_back({std::move(b), role, level});
      const Held& h = held_.back();
      bool end = role == Role::ReportFooter;
      if (holdKind_ == GroupKeepTogether::FirstDetail)
        end = end || (role == Role::Detail && h.band.visible) || (role == Role::GroupFooter && level <= holdLevel_);
      else
        end = end || (role == Role::GroupFooter && level <= holdLevel_);
      if (end) flushHold();
      return;
    }
    if (role == Role::GroupHeader && b.visible && s.groupKeepTogether() != GroupKeepTogether::None) {
      holdKind_ = s.groupKeepTogether();
      holdLevel_ = level;
      held_.push_back({std::move(b), role, level});
      return;
    }
    place(b, role, level);
  }

  void finish() override {
    if (!held_.empty()) flushHold();
    if (page_ < 0) startPage();
    finishPage();
    squeezeLastPage();
    resolvePageValues();
    resolveToc();
  }

  int pageNumber() const override { return page_ + 1; }

 private:
  struct Held {
    Band band;
    Role role;
    int level;
  };
  struct PendingValue {
    int page;
    int item;
    PageValue value;
    QString format;
    PageItem placed;  // as it was put on the page (a sealed page is not opened to read it)
  };

  double remaining() const { return bodyBottom_ - y_; }
  double bodyHeight() const { return bodyBottom_ - bodyTop_; }

  void flushHold() {
    std::vector<Held> held = std::move(held_);
    held_.clear();
    double total = 0;
    bool any = false;
    for (const Held& h : held)
      if (h.band.visible) {
        total += h.band.height;
        any = true;
      }
    if (any) {
      if (page_ < 0) startPage();
      const Band* first = nullptr;
      for (const Held& h : held)
        if (h.band.visible) {
          first = &h.band;
          break;
        }
      const bool before = first->newPage == NewPage::Before || first->newPage == NewPage::BeforeAfter;
      if (breakPending_ || (before && hasBody_)) newPage();
      breakPending_ = false;
      if (hasBody_ && total > remaining() + kEps && total <= bodyHeight() + kEps) newPage();
    }
    for (Held& h : held) place(h.band, h.role, h.level);
  }

  void place(Band& b, Role role, int level) {
    if (!b.visible) {
      if (role == Role::GroupHeader) inProgress_[level] = true;
      e_.addPageSummaries(b.pageAdds);
      if (role == Role::GroupFooter) inProgress_[level] = false;
      return;
    }
    const bool before = b.newPage == NewPage::Before || b.newPage == NewPage::BeforeAfter;
    const bool after = b.newPage == NewPage::After || b.newPage == NewPage::BeforeAfter;
    if (b.height <= kEps && b.items.isEmpty()) {
      // An empty band prints nothing: it neither opens a page nor takes a pending break.
      if (before && hasBody_) newPage();
      if (after) breakPending_ = true;
      if (role == Role::GroupHeader) inProgress_[level] = true;
      if (role == Role::GroupFooter) inProgress_[level] = false;
      for (int i : b.toc) {
        TocItem& t = sh_.toc[i];
        t.entry.page = std::max(0, page_);
        t.entry.y = y_;
        t.placed = page_ >= 0;
      }
      return;
    }
    if (page_ < 0)
      startPage();
    else if (breakPending_ || (before && hasBody_))
      newPage();
    breakPending_ = false;
    const auto [topPage, topY] = flow(b);
    for (int i : b.toc) {
      TocItem& t = sh_.toc[i];
      t.entry.page = topPage;
      t.entry.y = topY;
      t.placed = true;
    }
    e_.addPageSummaries(b.pageAdds);
    if (b.height > kEps || !b.items.isEmpty()) hasBody_ = true;
    if (after) breakPending_ = true;
    if (role == Role::GroupHeader) inProgress_[level] = true;
    if (role == Role::GroupFooter) inProgress_[level] = false;
  }

  std::pair<int, double> flow(Band& b) {
    if (b.height <= remaining() + kEps) {
      const std::pair<int, double> top{page_, y_};
      emitSlice(b, 0, b.height, y_);
      y_ += b.height;
      return top;
    }
    if (hasBody_ && b.keepTogether && b.height <= bodyHeight() + kEps) {
      newPage();
      const std::pair<int, double> top{page_, y_};
      emitSlice(b, 0, b.height, y_);
      y_ += b.height;
      return top;
    }
    const std::vector<Span> spans = merged(b.spans);
    std::pair<int, double> top{-1, 0};
    double from = 0;
    for (;;) {
      const double avail = remaining();
      if (b.height - from <= avail + kEps || avail <= kEps) {
        if (top.first < 0) top = {page_, y_};
        emitSlice(b, from, b.height, y_);
        y_ += b.height - from;
        break;
      }
      double cut = bestCut(spans, from + avail);
      if (cut <= from + kEps) {
        if (y_ > bodyTop_ + kEps) {
          newPage();
          continue;
        }
        cut = from + avail;  // one piece taller than a page: cut through it
      }
      if (top.first < 0) top = {page_, y_};
      emitSlice(b, from, cut, y_);
      y_ += cut - from;
      hasBody_ = true;
      from = cut;
      newPage();
    }
    return top;
  }

  std::vector<Span> merged(const QVector<Span>& in) const {
    std::vector<Span> s;
    const double limit = bodyHeight();
    for (const Span& x : in)
      if (!x.soft || x.bottom - x.top <= limit + kEps) s.push_back(x);
    std::sort(s.begin(), s.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    std::vector<Span> out;
    for (const Span& x : s) {
      if (!out.empty() && x.top < out.back().bottom - kEps)
        out.back().bottom = std::max(out.back().bottom, x.bottom);
      else
        out.push_back(x);
    }
    return out;
  }

  static double bestCut(const std::vector<Span>& spans, double h) {
    auto it = std::upper_bound(spans.begin(), spans.end(), h, [](double v, const Span& s) { return v < s.top; });
    if (it == spans.begin()) return h;
    --it;
    if (it->top < h - kEps && it->bottom > h + kEps) return it->top;
    return h;
  }

  void emitSlice(const Band& b, double from, double to, double atY, bool withToc = false) {
    Page& pg = sh_.doc.pages[page_];
    const double dx = left_, dy = atY - from;
    const bool whole = from <= kEps && to >= b.height - kEps;
    const QRectF sliceClip(0, atY, paper_.width(), to - from);
    QVector<int> mapped;
    if (!b.pageFields.isEmpty()) mapped.fill(-1, b.items.size());
    for (int i = 0; i < b.items.size(); ++i) {
      const PageItem& it = b.items[i];
      bool include = true, clip = false;
      if (!whole) {
        switch (it.kind) {
          case PageItem::Text:
          case PageItem::Image:
            include = it.rect.top() >= from - kEps && it.rect.top() < to - kEps;
            clip = it.rect.bottom() > to + kEps;
            break;
          case PageItem::Line: {
            const double y1 = std::min(it.p1.y(), it.p2.y()), y2 = std::max(it.p1.y(), it.p2.y());
            if (y2 - y1 <= kEps)
              include = (y1 >= from - kEps && y1 < to - kEps) || (to >= b.height - kEps && y1 <= to + kEps);
            else {
              include = y1 < to - kEps && y2 > from + kEps;
              clip = y1 < from - kEps || y2 > to + kEps;
            }
            break;
          }
          default:
            include = it.rect.top() < to - kEps && it.rect.bottom() > from + kEps;
            clip = it.rect.top() < from - kEps || it.rect.bottom() > to + kEps;
            break;
        }
      }
      if (!include) continue;
      PageItem out = it;
      out.rect.translate(dx, dy);
      if (out.kind == PageItem::Line) {  // only a line has ends
        out.p1 += QPointF(dx, dy);
        out.p2 += QPointF(dx, dy);
      }
      if (!out.clip.isNull()) out.clip.translate(dx, dy);
      if (clip) out.clip = out.clip.isNull() ? sliceClip : out.clip.intersected(sliceClip);
      if (out.kind == PageItem::Text) shareText(out.text);
      pg.items.append(std::move(out));
      if (!mapped.isEmpty()) mapped[i] = int(pg.items.size()) - 1;
    }
    for (const PageField& f : b.pageFields)
      if (mapped[f.item] >= 0) values_.append({page_, mapped[f.item], f.value, f.format, pg.items.at(mapped[f.item])});
    if (withToc)
      for (int i : b.toc) {
        sh_.toc[i].entry.page = page_;
        sh_.toc[i].entry.y = atY;
        sh_.toc[i].placed = true;
      }
  }

  void startPage() {
    if (page_ < 0) {
      const PageSettings& ps = r_.pageSettings();
      paper_ = ps.paperSize();
      left_ = ps.leftMargin;
      top_ = ps.topMargin;
      bottom_ = ps.bottomMargin;
    }
    // Pages of one report hold about as many items as each other: the new page's list takes
    // the previous one's size at once instead of growing to it.
    const qsizetype antes = sh_.doc.pages.isEmpty() ? 0 : sh_.doc.pages.constLast().items.size();
    squeezeLastPage();
    sh_.doc.pages.append(Page{paper_, {}});
    sh_.doc.pages.last().items.reserve(antes);
    ++page_;
    e_.resetPageSummaries();
    y_ = top_;
    Section& ph = r_.PageHeader();
    Section& pf = r_.PageFooter();
    bodyBottom_ = paper_.height() - bottom_ - (pf.visible() ? pf.height() : 0);
    Band hb = e_.produce(ph, false, false);
    if (hb.visible) {
      emitSlice(hb, 0, hb.height, y_, true);
      y_ += hb.height;
    }
    const auto& groups = r_.groups();
    for (size_t l = 0; l < groups.size(); ++l) {
      Section& h = *groups[l].header;
      if (!inProgress_[l] || !h.repeat() || !h.visible()) continue;
      Band rb = e_.produce(h, false, false);
      for (int i : rb.toc) sh_.toc[i].dropped = true;
      rb.toc.clear();
      if (!rb.visible) continue;
      emitSlice(rb, 0, rb.height, y_);
      y_ += rb.height;
    }
    bodyTop_ = y_;
    hasBody_ = false;
  }

  // A finished page keeps only the room its items take: a page's list grows by doubling, and
  // the document holds every page for as long as it is shown. Once the pages hold many items,
  // every finished page is sealed, those before it as well: a long report then keeps its pages
  // in a fraction of the room, and a page is opened when it is read.
  void squeezeLastPage() {
    if (sh_.doc.pages.isEmpty()) return;
    PageItems& last = sh_.doc.pages.last().items;
    last.squeeze();
    if (sealing_) {
      last.seal();
      return;
    }
    itemsHeld_ += last.size();
    if (itemsHeld_ < g_sealedFrom) return;
    sealing_ = true;
    texts_ = QSet<QString>();  // a sealed page keeps its own texts
    for (Page& pg : sh_.doc.pages) pg.items.seal();
  }

  // A text equal to one already on the report's pages shares its characters (names, dates and
  // values repeat on every page): what is drawn is the same text.
  void shareText(QString& text) {
    if (text.isEmpty() || sealing_) return;
    const auto it = texts_.constFind(text);
    if (it != texts_.cend()) text = *it;
    else texts_.insert(text);
  }

  void finishPage() {
    Section& pf = r_.PageFooter();
    Band fb = e_.produce(pf, false, false);
    if (fb.visible) emitSlice(fb, 0, fb.height, paper_.height() - bottom_ - pf.height(), true);
  }

  void newPage() {
    finishPage();
    startPage();
  }

  void resolvePageValues() {
    const int total = int(sh_.doc.pages.size());
    int feitos = 0;
    for (const PendingValue& v : values_) {
      // A year's pages have thousands: the caller's turns go on as while the records were read.
      if ((++feitos & 255) == 0 && avanco()) avanco()(e_.buscados());
      PageItems& items = sh_.doc.pages[v.page].items;
      PageItem it = v.placed;
      const int n = v.value == PageValue::Number ? v.page + 1 : total;
      it.text = v.format.isEmpty() ? QString::number(n) : formatValue(n, v.format);
      const FontEntry& fe = fontCache().get(sh_.doc.fonts[it.font]);
      it.textWidth = fe.width(it.text);
      if (it.textWidth > it.rect.width() + kEps && it.clip.isNull()) it.clip = it.rect;
      items.replace(v.item, it);
    }
  }

  void resolveToc() {
    const int last = std::max(0, int(sh_.doc.pages.size()) - 1);
    for (TocItem& t : sh_.toc) {
      if (t.dropped) continue;
      if (!t.placed) {
        t.entry.page = last;
        t.entry.y = 0;
      }
      sh_.doc.toc.append(t.entry);
    }
  }

  Engine& e_;
  Shared& sh_;
  Report& r_;
  int page_ = -1;
  QSizeF paper_;
  double left_ = 0, top_ = 0, bottom_ = 0;
  double y_ = 0, bodyTop_ = 0, bodyBottom_ = 0;
  bool hasBody_ = false;
  bool breakPending_ = false;
  std::vector<bool> inProgress_;
  std::vector<Held> held_;
  GroupKeepTogether holdKind_ = GroupKeepTogether::None;
  int holdLevel_ = -1;
  QVector<PendingValue> values_;
  QSet<QString> texts_;  // the texts placed so far, each once (until pages are sealed)
  qsizetype itemsHeld_ = 0;  // on the finished pages
  bool sealing_ = false;
};

}  // namespace

// ---------------------------------------------------------------- Engine

Engine::Engine(Report& report, Shared& shared, Engine* parent)
    : r_(report), sh_(shared), parent_(parent), root_(parent ? parent->root_ : this) {
  if (r_.engine_)
    throw vb::Error(vb::ErrInvalidCall, QStringLiteral("O relatório %1 já está em execução.").arg(r_.caption()));
  r_.engine_ = this;
}

Engine::~Engine() { r_.engine_ = nullptr; }

int Engine::pageNumber() const { return root_->sink_ ? root_->sink_->pageNumber() : 0; }

void Engine::tocAdd(const QString& text) {
  TocItem t;
  t.entry.text = text;
  t.floating = sh_.floating;
  sh_.toc.append(t);
}

void Engine::tocClear() {
  if (isChild()) return;  // a sub-report does not clear its parent's entries
  sh_.toc.clear();
}

int Engine::tocCount() const {
  int n = 0;
  for (const TocItem& t : sh_.toc) n += t.dropped ? 0 : 1;
  return n;
}

void Engine::collectSummaries() {
  summaries_.clear();
  summaryIndex_.clear();
  const auto& groups = r_.groups();
  auto levelOf = [&](const QString& headerName) {
    for (size_t l = 0; l < groups.size(); ++l)
      if (groups[l].header->name().compare(headerName, Qt::CaseInsensitive) == 0) return int(l);
    return -1;
  };
  auto scan = [&](Section& s, int sectionLevel) {
    for (const auto& c : s.controls()) {
      auto* t = dynamic_cast<TextBox*>(c.get());
      if (!t || t->summaryType() == SummaryType::None || t->pageValue() != PageValue::None) continue;
      Summary sm;
      sm.box = t;
      sm.type = t->summaryType();
      if (sm.type == SummaryType::Group) {
        sm.level = !t->summaryGroup().isEmpty() ? levelOf(t->summaryGroup())
                   : sectionLevel >= 0         ? sectionLevel
                                               : int(groups.size()) - 1;
        if (sm.level < 0) sm.type = SummaryType::Report;
      }
      summaryIndex_.insert(t, int(summaries_.size()));
      summaries_.push_back(sm);
    }
  };
  scan(r_.ReportHeader(), -1);
  scan(r_.PageHeader(), -1);
  for (size_t l = 0; l < groups.size(); ++l) {
    scan(*groups[l].header, int(l));
    scan(*groups[l].footer, int(l));
  }
  scan(r_.Detail(), -1);
  scan(r_.PageFooter(), -1);
  scan(r_.ReportFooter(), -1);
}

void Engine::resetPageSummaries() {
  for (Summary& s : summaries_)
    if (s.type == SummaryType::Page) s.acc = Accumulator();
}

void Engine::addPageSummaries(const QVector<QPair<int, QVariant>>& adds) {
  for (const auto& [i, v] : adds) summaries_[i].acc.add(v);
}

void Engine::startGroup(int level) {
  for (Summary& s : summaries_)
    if (s.type == SummaryType::Group && s.level == level) s.acc = Accumulator();
}

QVariant Engine::groupKey(int level) const {
  const Section* h = r_.groups()[level].header;
  if (!h->groupField().isEmpty()) return r_.fields().value(h->groupField());
  return h->groupValue();
}

namespace {
Avanco g_avanco;
constexpr int kPassoAvanco = 10;
}  // namespace

Avanco setAvanco(Avanco a) {
  std::swap(g_avanco, a);
  return a;
}
const Avanco& avanco() { return g_avanco; }

namespace {
AvancoPaginas g_avancoPaginas;
}  // namespace

AvancoPaginas setAvancoPaginas(AvancoPaginas a) {
  std::swap(g_avancoPaginas, a);
  return a;
}
void avancaPaginas(int feitas, int total) {
  if (g_avancoPaginas) g_avancoPaginas(feitas, total);
}

bool Engine::fetch() {
  FloatingPhase phase(sh_);
  if (g_avanco && ++buscados_ % kPassoAvanco == 0) g_avanco(buscados_);
  bool eof = true;
  if (DataSource* src = r_.dataSource()) {
    if (!firstFetch_) src->moveNext();
    firstFetch_ = false;
    if (src->atEnd()) return false;
    for (int c = 0; c < src->columnCount(); ++c) r_.fields().add(src->columnName(c)).setValue(src->value(c));
    eof = false;
  }
  r_.ActiveReport_FetchData(eof);
  return !eof;
}

void Engine::put(Section& s, Role role, int level) {
  Band b = produce(s, role == Role::Detail, role == Role::GroupHeader || role == Role::Detail);
  sink_->put(std::move(b), role, level, s);
}

void Engine::run(Sink& sink) {
  sink_ = &sink;
  firstFetch_ = true;
  buscados_ = 0;
  collectSummaries();
  DataSource* src = r_.dataSource();
  struct CloseSource {
    DataSource* s;
    ~CloseSource() {
      if (s) s->close();
    }
  } closer{nullptr};
  {
    FloatingPhase phase(sh_);
    r_.ActiveReport_DataInitialize();
    r_.ActiveReport_ReportStart();
    if (src) {
      src->open();
      closer.s = src;
    }
  }
  const int n = int(r_.groups().size());
  bool has = fetch();
  if (!has) {
    FloatingPhase phase(sh_);
    r_.ActiveReport_NoData();
  }
  put(r_.ReportHeader(), Role::ReportHeader, -1);
  if (has) {
    QVector<QVariant> last(n);
    for (int l = 0; l < n; ++l) last[l] = groupKey(l);
    for (int l = 0; l < n; ++l) {
      startGroup(l);
      put(*r_.groups()[l].header, Role::GroupHeader, l);
    }
    for (;;) {
      put(r_.Detail(), Role::Detail, -1);
      has = fetch();
      if (!has) {
        for (int l = n - 1; l >= 0; --l) put(*r_.groups()[l].footer, Role::GroupFooter, l);
        break;
      }
      QVector<QVariant> keys(n);
      for (int l = 0; l < n; ++l) keys[l] = groupKey(l);
      int changed = -1;
      for (int l = 0; l < n && changed < 0; ++l)
        if (!keysEqual(keys[l], last[l])) changed = l;
      if (changed >= 0) {
        for (int l = n - 1; l >= changed; --l) put(*r_.groups()[l].footer, Role::GroupFooter, l);
        for (int l = changed; l < n; ++l) {
          startGroup(l);
          put(*r_.groups()[l].header, Role::GroupHeader, l);
        }
      }
      last = std::move(keys);
    }
  }
  put(r_.ReportFooter(), Role::ReportFooter, -1);
  sink.finish();
  {
    FloatingPhase phase(sh_);
    r_.ActiveReport_ReportEnd();
  }
}

// ---------------------------------------------------------------- sections to bands

struct Engine::Prepared {
  Control* c = nullptr;
  double top = 0;
  double height = 0;     // as designed
  double newHeight = 0;  // after growing or shrinking
  double shift = 0;
  // text controls
  QString text;
  const FontEntry* font = nullptr;
  QVector<TextLine> lines;
  PageValue pageValue = PageValue::None;
  // sub-reports
  std::vector<Band> child;
};

namespace {
bool sameFont(const FontSpec& a, const FontSpec& b) {
  if (a.size != b.size || a.bold != b.bold || a.italic != b.italic || a.underline != b.underline ||
      a.strikeout != b.strikeout || a.family.size() != b.family.size())
    return false;
  return a.family.constData() == b.family.constData() || a.family == b.family;
}
}  // namespace

const FontEntry& Engine::fontOf(const TextControl& tc) {
  FontMemo& m = tc.fontMemo();
  if (!m.entry || !sameFont(m.spec, tc.font())) {
    m.spec = tc.font();
    m.entry = &fontCache().get(m.spec);
    m.run = 0;
  }
  return *m.entry;
}

int Engine::docFontOf(const TextControl& tc) {
  fontOf(tc);
  FontMemo& m = tc.fontMemo();
  if (m.run != sh_.id) {
    m.docFont = sh_.internFont(m.spec);
    m.run = sh_.id;
  }
  return m.docFont;
}

QString Engine::textOf(const TextBox& t) const {
  QVariant v;
  if (t.summaryType() != SummaryType::None) {
    if (t.textSetInFormat()) return t.text();
    auto it = summaryIndex_.find(&t);
    if (it != summaryIndex_.end()) v = summaries_[*it].acc.result(t.summaryFunc());
  } else if (!t.fieldKey().isEmpty()) {
    const Field* f = r_.fields().findKey(t.fieldKey(), t.fieldMemo());
    if (f && t.textSetInFormat()) return t.text();
    if (f) return formatValue(f->value(), t.outputFormat());  // a field changed in the Format event shows its new value
    v = t.text();
  } else {
    v = t.text();
  }
  return formatValue(v, t.outputFormat());
}

QHash<const Control*, QString> Engine::beforePrint(Section& s) {
  std::vector<TextBox*> boxes;
  for (const auto& c : s.controls()) {
    if (!c->visible() || c->kind() != Control::Kind::TextBox) continue;
    auto* t = static_cast<TextBox*>(c.get());
    if (t->pageValue() != PageValue::None) continue;  // known only once every page is laid out
    boxes.push_back(t);
  }
  std::vector<QString> texts;
  texts.reserve(boxes.size());
  for (TextBox* t : boxes) texts.push_back(textOf(*t));
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->beginPrint(texts[i]);
  QHash<const Control*, QString> shown;
  auto restore = [&] {
    for (TextBox* t : boxes) shown.insert(t, t->endPrint());
  };
  try {
    s.onBeforePrint();
  } catch (...) {
    restore();  // the boxes get their own texts back
    throw;
  }
  restore();
  return shown;
}

void Engine::prepare(Control& c, Prepared& p, const QHash<const Control*, QString>& shown) {
  p.c = &c;
  p.top = c.top();
  p.height = p.newHeight = c.height();
  switch (c.kind()) {
    case Control::Kind::Label:
    case Control::Kind::TextBox: {
      auto& tc = static_cast<TextControl&>(c);
      p.font = &fontOf(tc);
      if (c.kind() == Control::Kind::Label) {
        p.text = static_cast<Label&>(c).caption();
      } else {
        auto& t = static_cast<TextBox&>(c);
        p.pageValue = t.pageValue();
        const auto given = shown.constFind(&c);
        p.text = p.pageValue != PageValue::None ? QString() : given != shown.constEnd() ? *given : textOf(t);
      }
      if (p.pageValue != PageValue::None) break;
      p.lines = breakText(p.text, *p.font, c.width(), tc.wordWrap());
      const double needed = p.lines.size() * p.font->lineHeight;
      if (c.kind() == Control::Kind::TextBox && tc.canGrow() && needed > p.height) p.newHeight = needed;
      break;
    }
    case Control::Kind::SubReport: {
      auto& sr = static_cast<SubReport&>(c);
      if (!sr.report()) break;
      Engine child(*sr.report(), sh_, this);
      CollectSink cs;
      child.run(cs);
      p.child = std::move(cs.bands);
      double h = 0;
      for (const Band& b : p.child) h += b.height;
      p.newHeight = (h < p.height && !sr.canShrink()) ? p.height : h;
      break;
    }
    default:
      break;
  }
}

void Engine::emitControl(const Prepared& p, double shift, Band& band) {
  Control& c = *p.c;
  const QRectF box(c.left(), p.top + shift, c.width(), p.newHeight);
  switch (c.kind()) {
    case Control::Kind::Label:
    case Control::Kind::TextBox: {
      auto& tc = static_cast<TextControl&>(c);
      if (tc.backColor().isValid() && tc.backColor().alpha() > 0) {
        PageItem bg;
        bg.kind = PageItem::Rect;
        bg.rect = box;
        bg.fill = tc.backColor();
        bg.penStyle = LineStyle::Transparent;
        band.items.append(bg);
      }
      const int font = docFontOf(tc);
      const double lh = p.font->lineHeight;
      if (p.pageValue != PageValue::None) {
        PageItem it;
        it.kind = PageItem::Text;
        it.rect = QRectF(box.left(), box.top(), box.width(), lh);
        it.font = font;
        it.color = tc.foreColor();
        it.align = tc.alignment();
        band.pageFields.append({int(band.items.size()), p.pageValue, static_cast<TextBox&>(c).outputFormat()});
        band.items.append(it);
        band.spans.append({box.top(), box.bottom(), false});
        break;
      }
      const bool grows = p.newHeight > p.height + kEps;
      double y = box.top();
      const double textHeight = p.lines.size() * lh;
      if (!grows && textHeight < box.height()) {
        if (tc.verticalAlignment() == VAlign::Middle) y += (box.height() - textHeight) / 2;
        if (tc.verticalAlignment() == VAlign::Bottom) y += box.height() - textHeight;
      }
      for (const TextLine& l : p.lines) {
        if (!grows && y >= box.bottom() - kEps && y > box.top() + kEps) break;
        if (!l.text.isEmpty()) {
          PageItem it;
          it.kind = PageItem::Text;
          it.rect = QRectF(box.left(), y, box.width(), lh);
          it.text = l.text;
          it.textWidth = l.width;
          it.font = font;
          it.color = tc.foreColor();
          it.align = tc.alignment();
          if (y + lh > box.bottom() + lh / 4 || l.width > box.width() + kEps) it.clip = box;
          band.items.append(it);
        }
        if (grows) band.spans.append({y, y + lh, false});
        y += lh;
      }
      if (!grows) band.spans.append({box.top(), box.bottom(), false});
      break;
    }
    case Control::Kind::Line: {
      auto& l = static_cast<Line&>(c);
      if (l.lineStyle() == LineStyle::Transparent) break;
      PageItem it;
      it.kind = PageItem::Line;
      it.p1 = l.p1() + QPointF(0, shift);
      it.p2 = l.p2() + QPointF(0, shift);
      it.rect = QRectF(it.p1, it.p2).normalized();
      it.color = l.lineColor();
      it.penWidth = std::max(1.0, l.lineWeight() * kTwipsPerPixel);
      it.penStyle = l.lineStyle();
      band.items.append(it);
      break;
    }
    case Control::Kind::Shape: {
      auto& s = static_cast<Shape&>(c);
      PageItem it;
      it.kind = s.shape() == ShapeKind::Ellipse     ? PageItem::Ellipse
                : s.shape() == ShapeKind::RoundRect ? PageItem::RoundRect
                                                    : PageItem::Rect;
      it.rect = box;
      it.color = s.lineColor();
      it.fill = s.backColor();
      it.penWidth = std::max(1.0, s.lineWeight() * kTwipsPerPixel);
      it.penStyle = s.lineStyle();
      band.items.append(it);
      break;
    }
    case Control::Kind::Picture: {
      auto& pic = static_cast<Picture&>(c);
      const QImage& img = pic.image();
      if (img.isNull()) break;
      PageItem it;
      it.kind = PageItem::Image;
      it.image = sh_.internImage(img);
      const double dpmX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 3780;
      const double dpmY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 3780;
      const QSizeF natural(img.width() / dpmX * 39.3701 * TwipsPerInch, img.height() / dpmY * 39.3701 * TwipsPerInch);
      switch (pic.sizeMode()) {
        case SizeMode::Stretch:
          it.rect = box;
          break;
        case SizeMode::Clip:
          it.rect = QRectF(box.topLeft(), natural);
          it.clip = box;
          break;
        case SizeMode::Zoom: {
          const QSizeF s = natural.scaled(box.size(), Qt::KeepAspectRatio);
          it.rect = QRectF(box.left() + (box.width() - s.width()) / 2, box.top() + (box.height() - s.height()) / 2,
                           s.width(), s.height());
          break;
        }
      }
      band.items.append(it);
      band.spans.append({box.top(), box.bottom(), false});
      break;
    }
    case Control::Kind::SubReport: {
      double y = box.top();
      for (const Band& b : p.child) {
        for (PageItem it : b.items) {
          it.rect.translate(c.left(), y);
          if (it.kind == PageItem::Line) {
            it.p1 += QPointF(c.left(), y);
            it.p2 += QPointF(c.left(), y);
          }
          if (!it.clip.isNull()) it.clip.translate(c.left(), y);
          band.items.append(it);
        }
        const int base = int(band.items.size() - b.items.size());
        for (const PageField& f : b.pageFields) band.pageFields.append({base + f.item, f.value, f.format});
        for (const Span& s : b.spans) band.spans.append({s.top + y, s.bottom + y, s.soft});
        if (b.keepTogether) band.spans.append({y, y + b.height, true});
        band.toc += b.toc;
        y += b.height;
      }
      break;
    }
  }
}

void Engine::render(Section& s, Band& band) {
  const QHash<const Control*, QString> shown = s.onBeforePrint ? beforePrint(s) : QHash<const Control*, QString>();
  std::vector<Prepared> prep;
  prep.reserve(s.controls().size());
  band.items.reserve(qsizetype(s.controls().size()));
  for (const auto& c : s.controls()) {
    if (!c->visible()) continue;
    prep.emplace_back();
    prepare(*c, prep.back(), shown);
  }
  // Controls below a control that grew (or shrank) move with it, and so do the controls below
  // those. Designs often let a line's boxes overlap the next line by a few twips: a control that
  // starts in the last quarter of a box still counts as below it, and moves below the grown box.
  std::vector<size_t> order(prep.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return prep[a].top < prep[b].top; });
  double bottomShift = 0;
  bool anyChange = false;
  for (size_t k = 0; k < order.size(); ++k) {
    Prepared& p = prep[order[k]];
    double shift = 0;
    bool found = false;
    for (size_t j = 0; j < k; ++j) {
      const Prepared& g = prep[order[j]];
      const double delta = g.newHeight - g.height;
      const double overlap = g.top + g.height - p.top;
      if (p.top <= g.top + kEps || overlap > g.height / 4 + kEps) continue;
      const double s2 = g.shift + delta + (delta > kEps ? std::max(0.0, overlap) : 0.0);
      if (std::abs(s2) <= kEps) continue;
      shift = found ? std::max(shift, s2) : s2;
      found = true;
    }
    p.shift = shift;
    // The section's bottom moves as far as the control that moved down most (a rule that closes
    // the section included).
    const double move = p.shift + p.newHeight - p.height;
    if (std::abs(move) > kEps) {
      bottomShift = anyChange ? std::max(bottomShift, move) : move;
      anyChange = true;
    }
  }
  double height = s.height();
  if (anyChange && s.canGrow()) {
    height = s.height() + bottomShift;
    for (const Prepared& p : prep)
      if (p.c->kind() != Control::Kind::Line) height = std::max(height, p.top + p.shift + p.newHeight);
    height = std::max(0.0, height);
  }
  band.height = height;
  for (const Prepared& p : prep) emitControl(p, p.shift, band);
  if (!s.canGrow())
    for (PageItem& it : band.items) {
      const QRectF clip(-1e6, 0, 2e6, height);
      it.clip = it.clip.isNull() ? clip : it.clip.intersected(clip);
    }
}

Band Engine::produce(Section& s, bool isDetail, bool takesFloatingToc) {
  const int mark = int(sh_.toc.size());
  for (const auto& c : s.controls())
    if (c->kind() == Control::Kind::TextBox) {
      auto& t = static_cast<TextBox&>(*c);
      if (t.fieldKey().isEmpty()) continue;
      // A group or report summary offers its value so far (in a footer: the whole group);
      // a page summary is known only when the page is laid out, so it offers the field's.
      auto sm = summaryIndex_.find(&t);
      if (t.summaryType() != SummaryType::None && t.summaryType() != SummaryType::Page && sm != summaryIndex_.end()) {
        t.beginFormat(summaries_[*sm].acc.result(t.summaryFunc()));
        continue;
      }
      const Field* f = r_.fields().findKey(t.fieldKey(), t.fieldMemo());
      t.beginFormat(f ? f->value() : QVariant());
    }
  {
    FormatPhase phase(sh_);
    if (s.onFormat) s.onFormat();
  }
  Band b;
  if (isDetail) {
    // Summaries of one field (a month's and a seller's sum) read its value once.
    QVarLengthArray<std::pair<const Field*, Accumulator::Value>, 8> read;
    for (size_t i = 0; i < summaries_.size(); ++i) {
      Summary& sm = summaries_[i];
      const Field* f = r_.fields().findKey(sm.box->fieldKey(), sm.box->fieldMemo());
      if (sm.type == SummaryType::Page) {
        b.pageAdds.append({int(i), f ? f->value() : QVariant()});
        continue;
      }
      auto known = std::find_if(read.begin(), read.end(), [f](const auto& r) { return r.first == f; });
      if (known == read.end()) {
        read.append({f, Accumulator::read(f ? f->value() : QVariant())});
        known = read.end() - 1;
      }
      sm.acc.add(known->second);
    }
  }
  if (!s.visible()) {
    b.visible = false;
    for (int i = mark; i < sh_.toc.size(); ++i) sh_.toc[i].floating = true;
    return b;
  }
  render(s, b);
  b.keepTogether = s.keepTogether();
  b.newPage = s.newPage();
  if (takesFloatingToc)
    for (int i = 0; i < mark; ++i) {
      TocItem& t = sh_.toc[i];
      if (!t.claimed && t.floating) {
        t.claimed = true;
        b.toc.append(i);
      }
    }
  for (int i = mark; i < sh_.toc.size(); ++i) {
    TocItem& t = sh_.toc[i];
    if (!t.claimed && !t.floating) {
      t.claimed = true;
      b.toc.append(i);
    }
  }
  return b;
}

// ---------------------------------------------------------------- Report::run

qsizetype setSealedPagesFrom(qsizetype items) { return std::exchange(g_sealedFrom, items); }

void Report::run() {
  if (engine_) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("O relatório %1 já está em execução.").arg(caption_));
  doc_ = std::make_shared<Document>();
  Shared sh;
  sh.doc.caption = caption_;
  sh.doc.documentName = documentName_;
  {
    Engine e(*this, sh, nullptr);
    PageSink sink(e);
    e.run(sink);
  }
  sh.doc.caption = caption_;
  sh.doc.documentName = documentName_;
  doc_ = std::make_shared<Document>(std::move(sh.doc));
}

}  // namespace report
