// Fonts, data fields and fields that a design changes between rows and between runs: the
// engine keeps what it resolved for a control, and every change must still show.

#include "platform/report/Engine_p.h"
#include "platform/report/Report.h"
#include "platform/report/Text_p.h"
#include "platform/report/tests/Fixtures.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

#include <QFontMetricsF>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace report;
using reporttest::Tabela;

namespace {

// The texts of the document in order, each with the font it was laid out in.
struct Shown {
  QString text;
  FontSpec font;
};
QVector<Shown> shown(const Document& doc) {
  QVector<Shown> out;
  for (const Page& p : doc.pages)
    for (const PageItem& it : p.items)
      if (it.kind == PageItem::Text && !it.text.isEmpty()) {
        EXPECT_GE(it.font, 0);
        EXPECT_LT(it.font, doc.fonts.size());
        const FontSpec f = doc.fonts.value(it.font);
        EXPECT_DOUBLE_EQ(it.textWidth, QFontMetricsF(detail::makeFont(f)).horizontalAdvance(it.text)) << it.text.toStdString();
        out.append({it.text, f});
      }
  return out;
}

}  // namespace

TEST(ReportRowChanges, AFontChangedInTheFormatEventShowsOnItsRow) {
  struct Case {
    const char* name;
    std::function<void(TextBox&, int row)> change;  // in the detail's Format event
    std::function<FontSpec(int row)> expected;
  };
  const FontSpec base = [] {
    FontSpec f;
    f.size = 8;
    return f;
  }();
  auto with = [base](const std::function<void(FontSpec&)>& edit) {
    FontSpec f = base;
    edit(f);
    return f;
  };
  const Case cases[] = {
      {"bold through the font's reference, every other row",
       [](TextBox& t, int row) { t.font().bold = row % 2 == 1; },
       [&](int row) { return with([row](FontSpec& f) { f.bold = row % 2 == 1; }); }},
      {"size, growing row by row", [](TextBox& t, int row) { t.setFontSize(8 + row); },
       [&](int row) { return with([row](FontSpec& f) { f.size = 8 + row; }); }},
      {"family, a new text of the same name", [](TextBox& t, int row) {
         t.font().family = row == 2 ? QStringLiteral("Courier New") : QString::fromLatin1("Arial");
       },
       [&](int row) { return with([row](FontSpec& f) { f.family = row == 2 ? "Courier New" : "Arial"; }); }},
      {"the whole font set once, from the third row on",
       [](TextBox& t, int row) {
         if (row == 2) t.setFont({"Times New Roman", 11, false, true});
       },
       [&](int row) { return row < 2 ? base : FontSpec{"Times New Roman", 11, false, true}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tabela r({"fldX"}, {{"linha 0"}, {"linha 1"}, {"linha 2"}, {"linha 3"}});
    TextBox& x = r.box(r.Detail(), "fldX", 0, 3000, "fldX");
    r.Detail().setHeight(400);
    int row = 0;
    r.Detail().onFormat = [&] { c.change(x, row++); };
    r.run();
    const QVector<Shown> s = shown(r.document());
    ASSERT_EQ(s.size(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(s[i].text, QStringLiteral("linha %1").arg(i));
      EXPECT_EQ(s[i].font, c.expected(i)) << i;
    }
  }
}

// Each run has its own list of fonts: a control's font is found in the list of the run that
// lays it out, whichever fonts an earlier run listed first.
TEST(ReportRowChanges, EachRunIndexesItsOwnDocumentsFonts) {
  Tabela r({"fldX"}, {{"a"}, {"b"}});
  Label& title = r.label(r.ReportHeader(), "lblTitulo", 0, "titulo");
  title.setFont({"Arial", 14, true});
  r.ReportHeader().setHeight(400);
  TextBox& x = r.box(r.Detail(), "fldX", 0, 2000, "fldX");
  r.Detail().setHeight(240);
  r.run();
  QVector<Shown> s = shown(r.document());
  ASSERT_EQ(s.size(), 3);
  EXPECT_EQ(s[0].font, title.font());
  EXPECT_EQ(s[1].font, x.font());

  r.ReportHeader().setVisible(false);  // the detail's font comes first now
  r.run();
  ASSERT_EQ(r.document().fonts.size(), 1);
  s = shown(r.document());
  ASSERT_EQ(s.size(), 2);
  EXPECT_EQ(s[0].font, x.font());

  r.ReportHeader().setVisible(true);
  x.setBold(true);
  r.run();
  s = shown(r.document());
  ASSERT_EQ(s.size(), 3);
  EXPECT_EQ(s[0].font, title.font());
  EXPECT_EQ(s[2].font, x.font());
  EXPECT_TRUE(s[2].font.bold);
}

TEST(ReportRowChanges, ABoxShowsTheFieldItIsBoundToWhenItIsLaidOut) {
  // fldTarde is added while the data is read, after the boxes were first laid out without it.
  Tabela r({"fldA", "fldB"}, {{"a0", "b0"}, {"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}});
  TextBox& x = r.box(r.Detail(), "fldX", 0, 1500, "fldA");
  TextBox& tarde = r.box(r.Detail(), "fldT", 1600, 1500, "fldTarde");
  tarde.setText("sem campo");
  r.Detail().setHeight(240);
  r.onRow = [&](int row) {
    if (row >= 2) r.fields().add("FLDTARDE") = QStringLiteral("tarde %1").arg(row);
  };
  int row = 0;
  r.Detail().onFormat = [&] { x.setDataField(row++ % 2 ? "FLDB" : "fldA"); };
  r.run();
  EXPECT_EQ(r.document().pageText(0), "a0 sem campo\nb1 sem campo\na2 tarde 2\nb3 tarde 3");
}

// A design that starts its fields over at every run: the fields of an earlier run are gone,
// and a box bound to one that is not made again shows its own text.
TEST(ReportRowChanges, FieldsMadeAgainForANewRunAreTheOnesShown) {
  class Refeito : public Tabela {
   public:
    using Tabela::Tabela;
    QStringList extras;
    void ActiveReport_DataInitialize() override {
      fields().clear();
      for (const QString& e : extras) fields().add(e);
      Tabela::ActiveReport_DataInitialize();
    }
  };
  Refeito r({}, {{}, {}});
  r.extras = {"fldX", "fldV"};
  TextBox& x = r.box(r.Detail(), "fldX", 0, 1500, "fldX");
  x.setText("-");
  r.Detail().setHeight(240);
  TextBox& soma = r.box(r.ReportFooter(), "fldSoma", 0, 1500, "fldV");
  soma.setSummary(SummaryType::Report);
  r.ReportFooter().setHeight(240);
  int row = 0;
  r.onRow = [&](int) {
    if (r.fields().contains("fldX")) r.field("fldX") = QStringLiteral("x%1").arg(row);
    if (r.fields().contains("fldV")) r.field("fldV") = 1.25 * ++row;
  };
  r.run();
  EXPECT_EQ(r.document().pageText(0), "x0\nx1\n3,75");
  r.extras = {"fldV"};
  r.run();
  EXPECT_EQ(r.document().pageText(0), "-\n-\n8,75");
  r.extras = {};
  r.run();
  EXPECT_EQ(r.document().pageText(0), "-\n-\n0");  // a sum of no values
}

// A value is money exactly when Currency reads it as a decimal that reads back as the same
// double; the accumulators work that out in integers where they can.
TEST(ReportRowChanges, AValueIsExactMoneyWhenCurrencyReadsItBackUnchanged) {
  auto reference = [](double d) -> std::optional<vb::Currency> {
    if (!(std::abs(d) < 9e14)) return std::nullopt;
    const vb::Currency c(d);
    if (c.toDouble() == d) return c;
    return std::nullopt;
  };
  const double values[] = {0,
                           -0.0,
                           0.1,
                           0.3,
                           1234.56,
                           -1234.56,
                           0.0001,
                           0.00005,
                           0.00015,
                           1.0 / 3,
                           99999999999.9999,
                           123456789012.3456,
                           -123456789012.3456,
                           99999999999.99995,
                           1e11,
                           4503599627370496.0,
                           8.99e14,
                           9e14,
                           1e300,
                           5e-324,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (double d : values) {
    const auto want = reference(d);
    const auto got = detail::Accumulator::read(QVariant(d)).exact;
    ASSERT_EQ(got.has_value(), want.has_value()) << d;
    if (want) {
      EXPECT_EQ(got->raw(), want->raw()) << d;
    }
  }
  for (int cents = -20000; cents <= 20000; cents += 7) {
    const double d = cents / 100.0;
    const auto got = detail::Accumulator::read(QVariant(d)).exact;
    ASSERT_TRUE(got) << d;
    EXPECT_EQ(got->raw(), reference(d)->raw()) << d;
  }
}

TEST(ReportRowChanges, WhatTheAccumulatorsCountAndSum) {
  struct Case {
    QVariant value;
    int count, numbers;
    bool exact;
  };
  const Case cases[] = {
      {QVariant(), 0, 0, true},
      {QVariant(QString("  ")), 0, 0, true},
      {QVariant(QChar(' ')), 1, 0, true},  // a blank character is a value, not a number
      {QVariant(QString("abc")), 1, 0, true},
      {QVariant(QString(" 1.234,56 ")), 1, 1, true},
      {QVariant(7), 1, 1, true},
      {QVariant(1.0 / 3), 1, 1, false},
      {QVariant::fromValue(vb::Currency::fromRaw(12345)), 1, 1, true},
      {QVariant(true), 1, 0, true},  // counted, not summed
  };
  for (const Case& c : cases) {
    detail::Accumulator a;
    a.add(c.value);
    a.add(c.value);  // twice: a value read once may feed several summaries
    EXPECT_EQ(a.count, 2 * c.count) << c.value.toString().toStdString();
    EXPECT_EQ(a.numbers, 2 * c.numbers) << c.value.toString().toStdString();
    EXPECT_EQ(a.exact, c.exact) << c.value.toString().toStdString();
  }
}

TEST(ReportRowChanges, AFieldNamedInUtf8IsFoundAsByItsText) {
  FieldCollection fields;
  for (const char* n : {"fldA", "fldMês", "fldAB", "Fld"}) fields.add(QString::fromUtf8(n));
  const struct {
    const char* name;
    const char* found;  // nullptr: no such field
  } cases[] = {
      {"fldA", "fldA"}, {"FLDA", "fldA"}, {"fldAB", "fldAB"}, {"fldMês", "fldMês"}, {"FLDMÊS", "fldMês"},
      {"fld", "Fld"},   {"fldB", nullptr}, {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.found) {
      EXPECT_EQ(fields[c.name].name(), QString::fromUtf8(c.found));
      EXPECT_EQ(&fields[c.name], &fields[QString::fromUtf8(c.name)]);
    } else {
      EXPECT_THROW(fields[c.name], vb::Error);
    }
  }
}
