#pragma once
// Units, page settings and the small enumerations of report designs. Every position and
// size of a design is in twips (1440 to the inch, 20 to the point); the designs of the
// system also give centimetres at 567 twips each.

#include <QColor>
#include <QHashFunctions>
#include <QSizeF>
#include <QString>

namespace report {

constexpr double TwipsPerInch = 1440.0;
constexpr double TwipsPerCm = 567.0;
constexpr double TwipsPerPoint = 20.0;

constexpr double cm(double centimetres) { return centimetres * TwipsPerCm; }
constexpr double inch(double inches) { return inches * TwipsPerInch; }

enum class Align : quint8 { Left = 0, Center = 1, Right = 2, Justify = 3 };
enum class VAlign : quint8 { Top = 0, Middle = 1, Bottom = 2 };

// A section's page break: before it, after it, or both (the numbers the designs use).
enum class NewPage : int { None = 0, Before = 1, After = 2, BeforeAfter = 3 };
// A group kept on one page: nothing, its header with its first detail, or the whole group
// when it fits on a page.
enum class GroupKeepTogether : int { None = 0, FirstDetail = 1, All = 2 };

// What a summary text box adds up: over its group (from the group's header to this point),
// over the page (for page footers), or over the report from its first row to this point.
enum class SummaryType { None, Group, Page, Report };
enum class SummaryFunc { Sum, Avg, Count, Min, Max };
// A text box that shows the page number or the number of pages (through its format).
enum class PageValue : quint8 { None = 0, Number = 1, Count = 2 };

enum class LineStyle : quint8 { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, Transparent = 4 };
enum class ShapeKind : quint8 { Rectangle = 0, RoundRect = 1, Ellipse = 2 };
enum class SizeMode : quint8 { Clip = 0, Stretch = 1, Zoom = 2 };

enum class Paper { Letter, A4, Legal, Custom };
enum class Orientation : int { Portrait = 1, Landscape = 2 };

struct FontSpec {
  QString family = QStringLiteral("Arial");
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;

  bool operator==(const FontSpec&) const = default;
};

// The advance of one line of `text` in the font, in twips, as the engine measures it.
double TextWidth(const FontSpec& font, const QString& text);
// Lets go of the texts measured and shaped so far (each font keeps up to some hundred thousand,
// so that a report run again measures nothing anew): for when the reports are done with, as a
// preview closing; the next run measures its texts again.
void ForgetTexts();

inline size_t qHash(const FontSpec& f, size_t seed = 0) {
  return qHashMulti(seed, f.family, qRound(f.size * 100), f.bold, f.italic, f.underline, f.strikeout);
}

struct PageSettings {
  Paper paper = Paper::Letter;
  QSizeF customSize;  // twips, portrait, for Paper::Custom
  Orientation orientation = Orientation::Portrait;
  double leftMargin = 1440;
  double rightMargin = 1440;
  double topMargin = 1440;
  double bottomMargin = 1440;

  // The sheet in twips as it lies: landscape swaps width and height.
  QSizeF paperSize() const;
};

}  // namespace report
