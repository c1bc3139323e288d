#include "platform/report/Text_p.h"

#include <QTextLayout>
#include <QTextOption>

namespace report::detail {

FontEntry::FontEntry(const QFont& f)
    : font(f), metrics(f), ascent(metrics.ascent()), lineHeight(metrics.height()) {}

double FontEntry::width(const QString& text) const {
  const TextKey key{text};
  const auto known = widths_.constFind(key);
  if (known != widths_.constEnd()) return *known;
  const auto old = older_.constFind(key);
  const double w = old != older_.constEnd() ? *old : metrics.horizontalAdvance(text);
  if (!retired_.isEmpty()) {
    constexpr int kPorTexto = 4;  // drained long before the newer fills again
    for (int i = 0; i < kPorTexto && retiredAt_ != retired_.end(); ++i) retiredAt_ = retired_.erase(retiredAt_);
    if (retiredAt_ == retired_.end()) retired_ = QHash<TextKey, double>();
  }
  if (widths_.size() >= kWidths) {
    retired_ = std::move(older_);
    retiredAt_ = retired_.begin();
    older_ = std::move(widths_);
    widths_ = QHash<TextKey, double>();
    widths_.reserve(kWidths);
  }
  return *widths_.insert(key, w);
}

namespace {

// Texts whose glyph runs are what drawing the text writes: one left-to-right run of
// characters QTextLayout and QPainter::drawText treat alike (no tabs, no separators of lines
// or paragraphs, no scripts written right to left or reordered).
bool plainText(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) || c.unicode() >= 0x0590) return false;
  return true;
}

QList<QGlyphRun> shape(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  QTextOption opt;
  opt.setWrapMode(QTextOption::NoWrap);
  opt.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(opt);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  QList<QGlyphRun> runs = line.glyphRuns();
  const double baseline = line.y() + line.ascent();
  for (QGlyphRun& run : runs) {
    QList<QPointF> at = run.positions();
    for (QPointF& p : at) p.ry() -= baseline;
    run.setPositions(at);
  }
  return runs;
}

}  // namespace

const QList<QGlyphRun>* FontEntry::glyphs(const QString& text) const {
  if (font.underline() || font.strikeOut() || text.isEmpty() || !plainText(text)) return nullptr;
  const TextKey key{text};
  const auto known = glyphs_.constFind(key);
  if (known != glyphs_.constEnd()) return &*known;
  const auto old = olderGlyphs_.constFind(key);
  QList<QGlyphRun> runs = old != olderGlyphs_.constEnd() ? *old : shape(text, font);
  if (glyphs_.size() >= kGlyphs) {
    olderGlyphs_ = std::move(glyphs_);
    glyphs_ = QHash<TextKey, QList<QGlyphRun>>();
    glyphs_.reserve(kGlyphs);
  }
  return &*glyphs_.insert(key, std::move(runs));
}

void FontEntry::forgetTexts() {
  widths_ = {};
  older_ = {};
  retired_ = {};
  retiredAt_ = {};
  glyphs_ = {};
  olderGlyphs_ = {};
}

QFont makeFont(const FontSpec& s) {
  QFont f(s.family);
  f.setPixelSize(std::max(1, qRound(s.size * TwipsPerPoint)));
  f.setBold(s.bold);
  f.setItalic(s.italic);
  f.setUnderline(s.underline);
  f.setStrikeOut(s.strikeout);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleHint(QFont::AnyStyle, QFont::StyleStrategy(QFont::PreferOutline | QFont::ForceOutline));
  return f;
}

const FontEntry& FontCache::get(const FontSpec& fonte) {
  auto it = map_.find(fonte);
  if (it == map_.end()) it = map_.insert(fonte, std::make_shared<FontEntry>(makeFont(fonte)));
  return **it;
}

void FontCache::forgetTexts() {
  for (const std::shared_ptr<FontEntry>& e : std::as_const(map_)) e->forgetTexts();
}

FontCache& fontCache() {
  static FontCache cache;
  return cache;
}

namespace {

QString rtrimmed(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1].isSpace()) --n;
  return s.left(n);
}

void wrapParagraph(const QString& para, const FontEntry& font, double width, QVector<TextLine>& out) {
  const double whole = font.width(para);
  if (whole <= width || para.isEmpty()) {
    out.append({para, whole});
    return;
  }
  QTextLayout layout(para, font.font);
  QTextOption opt;
  opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(opt);
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const QString part = rtrimmed(para.mid(line.textStart(), line.textLength()));
    out.append({part, font.width(part)});
  }
  layout.endLayout();
}

}  // namespace

QVector<TextLine> breakText(const QString& text, const FontEntry& font, double width, bool wrap) {
  QVector<TextLine> out;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (;;) {
    qsizetype end = start;
    while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
    const QString para = text.mid(start, end - start);
    if (wrap && width > 0)
      wrapParagraph(para, font, width, out);
    else
      out.append({para, font.width(para)});
    if (end >= n) break;
    start = end + ((text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ? 2 : 1);
    if (start >= n) break;  // a final line break adds no empty line
  }
  return out;
}

}  // namespace report::detail

namespace report {

double TextWidth(const FontSpec& font, const QString& text) {
  return detail::fontCache().get(font).width(text);
}

void ForgetTexts() { detail::fontCache().forgetTexts(); }

}  // namespace report
