#include "platform/report/Export.h"

#include "platform/vb/Error.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <xlsxwriter.h>

namespace report {

namespace {

constexpr double kColumnTolerance = 60;  // twips: boxes this close start the same column
constexpr double kTwipsPerChar = 110;    // width of one character of the default cell font

struct Cell {
  QString text;
  bool placed = false;  // the font and alignment are those of the cell's first text
  int font = -1;
  Align align = Align::Left;
};

QString sheetName(const QString& caption) {
  QString s = caption;
  static const QRegularExpression bad(QStringLiteral("[\\[\\]:*?/\\\\]"));
  s.replace(bad, QStringLiteral(" "));
  s = s.trimmed().left(31);
  return s.isEmpty() ? QStringLiteral("Relatório") : s;
}

// An amount written the Brazilian way ("1.234,56", "-0,5"): its value and number of decimals.
bool amount(const QString& text, double& value, int& decimals) {
  static const QRegularExpression re(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+),(\\d+)$"));
  const auto m = re.match(text.trimmed());
  if (!m.hasMatch()) return false;
  QString plain = text.trimmed();
  plain.remove(u'.');
  plain.replace(u',', u'.');
  bool ok = false;
  value = plain.toDouble(&ok);
  decimals = int(m.captured(3).size());
  return ok;
}

class Formats {
 public:
  explicit Formats(lxw_workbook* wb) : wb_(wb) {}
  lxw_format* get(const FontSpec* font, Align align, int decimals) {
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(font && font->bold).arg(font && font->italic).arg(int(align)).arg(decimals);
    auto it = map_.find(key);
    if (it != map_.end()) return *it;
    lxw_format* f = workbook_add_format(wb_);
    if (font && font->bold) format_set_bold(f);
    if (font && font->italic) format_set_italic(f);
    if (align == Align::Right) format_set_align(f, LXW_ALIGN_RIGHT);
    if (align == Align::Center) format_set_align(f, LXW_ALIGN_CENTER);
    if (decimals >= 0) {
      const QByteArray code = decimals > 0 ? "#,##0." + QByteArray(decimals, '0') : QByteArray("#,##0");
      format_set_num_format(f, code.constData());
    }
    map_.insert(key, f);
    return f;
  }

 private:
  lxw_workbook* wb_;
  QHash<QString, lxw_format*> map_;
};

}  // namespace

void exportXlsx(const Document& doc, const QString& path) {
  // Columns: the left edges of the text boxes of every page, close ones taken together.
  QVector<double> lefts;
  for (const Page& pg : doc.pages)
    for (const PageItem& it : pg.items)
      if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty()) lefts.append(it.rect.left());
  std::sort(lefts.begin(), lefts.end());
  QVector<double> columns;  // first left edge of each column
  for (double l : lefts)
    if (columns.isEmpty() || l > columns.last() + kColumnTolerance) columns.append(l);
  auto columnOf = [&](double left) {
    auto it = std::upper_bound(columns.begin(), columns.end(), left + 0.5);
    return int(std::max<qsizetype>(0, (it - columns.begin()) - 1));
  };

  // Rows: the texts of each page by their tops, page after page.
  std::map<std::pair<int, int>, Cell> cells;
  int row = 0;
  for (const Page& pg : doc.pages) {
    QVector<PageItem> kept;
    for (const PageItem& it : pg.items)
      if (it.kind == PageItem::Text && !it.text.trimmed().isEmpty()) kept.append(it);
    QVector<const PageItem*> texts;
    texts.reserve(kept.size());
    for (const PageItem& it : kept) texts.append(&it);
    std::stable_sort(texts.begin(), texts.end(), [](auto a, auto b) { return a->rect.top() < b->rect.top(); });
    for (qsizetype i = 0; i < texts.size();) {
      const double top = texts[i]->rect.top(), tolerance = texts[i]->rect.height() / 2;
      qsizetype j = i;
      for (; j < texts.size() && texts[j]->rect.top() < top + tolerance; ++j) {
        Cell& c = cells[{row, columnOf(texts[j]->rect.left())}];
        c.text = c.text.isEmpty() ? texts[j]->text : c.text + u' ' + texts[j]->text;
        if (!c.placed) {
          c.placed = true;
          c.font = texts[j]->font;
          c.align = texts[j]->align;
        }
      }
      ++row;
      i = j;
    }
  }

  const QByteArray file = QFile::encodeName(path);
  lxw_workbook* wb = workbook_new(file.constData());
  if (!wb) throw vb::Error(75, QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
  const QByteArray name = sheetName(doc.caption).toUtf8();
  lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
  Formats formats(wb);
  for (int c = 0; c < columns.size(); ++c) {
    const double next = c + 1 < columns.size() ? columns[c + 1] : columns[c] + 1500;
    worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::clamp((next - columns[c]) / kTwipsPerChar, 4.0, 80.0),
                         nullptr);
  }
  for (const auto& [pos, cell] : cells) {
    const FontSpec* font = cell.font >= 0 && cell.font < doc.fonts.size() ? &doc.fonts[cell.font] : nullptr;
    double value = 0;
    int decimals = 0;
    if (amount(cell.text, value, decimals)) {
      worksheet_write_number(ws, lxw_row_t(pos.first), lxw_col_t(pos.second), value,
                             formats.get(font, Align::Right, decimals));
    } else {
      const QByteArray utf8 = cell.text.toUtf8();
      worksheet_write_string(ws, lxw_row_t(pos.first), lxw_col_t(pos.second), utf8.constData(),
                             formats.get(font, cell.align, -1));
    }
  }
  const lxw_error err = workbook_close(wb);
  if (err != LXW_NO_ERROR)
    throw vb::Error(75, QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, QString::fromUtf8(lxw_strerror(err))));
}

}  // namespace report
