#pragma once
// Fonts and line breaking of the engine and of the painters. Fonts are sized in pixels of
// one twip and never hinted, so measures do not depend on the device: a painter scaled from
// twips to its device draws exactly what was measured.

#include "platform/report/Units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QHash>
#include <QString>
#include <QVector>
#include <cstring>
#include <memory>

namespace report::detail {

// A text as a key of the caches of widths: compared as UTF-16 code units, as QString's ==
// does, by memcmp.
struct TextKey {
  QString text;
  friend bool operator==(const TextKey& a, const TextKey& b) noexcept {
    const qsizetype n = a.text.size();
    return n == b.text.size() &&
           (a.text.constData() == b.text.constData() || std::memcmp(a.text.constData(), b.text.constData(), n * sizeof(QChar)) == 0);
  }
  friend size_t qHash(const TextKey& k, size_t seed = 0) noexcept { return qHash(QStringView(k.text), seed); }
};

struct FontEntry {
  QFont font;
  QFontMetricsF metrics;
  double ascent = 0;
  double lineHeight = 0;
  explicit FontEntry(const QFont& f);
  FontEntry(const FontEntry&) = delete;  // retiredAt_ points into its own hash
  FontEntry& operator=(const FontEntry&) = delete;
  // The advance of a text in this font: the texts of a report repeat (names, dates, codes),
  // and shaping one costs more than the rest of its placing.
  double width(const QString& text) const;

  // Texts remembered per font in two generations: when the newer fills it becomes the older
  // and a text found only there moves back into the newer, so the texts a report keeps using
  // (names, dates, values) stay known however many once-only texts (numbers) pass by.
  // The generation the newer replaces is freed a few texts at each new text, not all at once:
  // a quarter of a million texts freed in one go stood the windows still (their turns come
  // between records).
  static constexpr int kWidths = 1 << 18;

  // The glyphs of a text in this font, placed from the left end of its baseline and shaped
  // once: a painter that writes glyphs and their places (PDF, the printers) draws them as
  // the text itself would be drawn, without shaping it again. Null for a text drawn as text:
  // one with tabs or characters of right-to-left or complex scripts, or a font with a line
  // through or under it (the painter draws those lines from the text).
  const QList<QGlyphRun>* glyphs(const QString& text) const;
  // Shaped texts kept, in two generations as the widths (fewer: each holds its glyphs).
  static constexpr int kGlyphs = 1 << 14;

  // Forgets the texts measured and shaped (the font itself stays).
  void forgetTexts();

 private:
  mutable QHash<TextKey, double> widths_, older_, retired_;
  mutable QHash<TextKey, double>::iterator retiredAt_;
  mutable QHash<TextKey, QList<QGlyphRun>> glyphs_, olderGlyphs_;
};

QFont makeFont(const FontSpec& fonte);

class FontCache {
 public:
  const FontEntry& get(const FontSpec& fonte);
  // Every font's texts forgotten; the entries stay, as the controls' memos point at them.
  void forgetTexts();

 private:
  QHash<FontSpec, std::shared_ptr<FontEntry>> map_;
};

// The process's shared cache (one GUI thread).
FontCache& fontCache();

struct TextLine {
  QString text;
  double width = 0;
};

// Lines of `text` in a box `width` twips wide: every line break (CR LF, CR or LF) starts a
// line; with wrap, lines also break at word boundaries (or inside a word too long for a line).
QVector<TextLine> breakText(const QString& text, const FontEntry& font, double width, bool wrap);

}  // namespace report::detail
