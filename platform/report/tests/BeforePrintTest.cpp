// The BeforePrint event of a section: the boxes' worked-out texts, sums included, read and
// replaced just before the section prints.

#include "platform/report/Report.h"
#include "platform/report/tests/Fixtures.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

using namespace report;
using reporttest::Tabela;

namespace {

// Minutes per worker, shown as "<minutes>m" in the detail and the group total; the total is
// summed from the rows' numbers, not from the texts the event wrote.
class Minutos : public Tabela {
 public:
  explicit Minutos(QVector<QVariantList> rows) : Tabela({"quem", "minutos"}, std::move(rows)) {
    Group g = addGroup("grpQuem", "ftrQuem", "quem");
    header = g.header;
    footer = g.footer;
    header->setHeight(240);
    box(*header, "fldQuem", 0, 1500, "quem");
    Detail().setHeight(240);
    minutos = &box(Detail(), "fldMinutos", 0, 1500, "minutos");
    nota = &box(Detail(), "fldNota", 2000, 1500);
    nota->setText("nota");
    footer->setHeight(240);
    total = &box(*footer, "fldTotal", 0, 1500, "minutos");
    total->setSummary(SummaryType::Group);
    total->setOutputFormat("0.0");
    paginas = &box(*footer, "fldPaginas", 2000, 1500);
    paginas->setPageValue(PageValue::Count);
    auto marca = [](TextBox* t) { t->setText(t->text() + "m"); };
    Detail().onBeforePrint = [=, this] {
      vistos << minutos->text() + "|" + nota->text();
      marca(minutos);
      if (minutos->text() == "60m") nota->setText("uma hora");
    };
    footer->onBeforePrint = [=, this] {
      vistos << "total " + total->text();
      marca(total);
    };
  }
  Section* header = nullptr;
  Section* footer = nullptr;
  TextBox* minutos = nullptr;
  TextBox* nota = nullptr;
  TextBox* total = nullptr;
  TextBox* paginas = nullptr;
  QStringList vistos;
};

}  // namespace

TEST(ReportBeforePrint, ReadsTheWorkedOutTextsSumsIncludedAndReplacesThemForOnePrint) {
  Minutos r({{"Ana", 50}, {"Ana", 60}, {"Bia", 10}});
  r.run();
  EXPECT_EQ(r.document().pageText(0), "Ana\n50m nota\n60m uma hora\n110,0m 1\nBia\n10m nota\n10,0m 1");
  // The event saw each box's own text again on every row: its replacements held for one print.
  EXPECT_EQ(r.vistos, QStringList({"50|nota", "60|nota", "total 110,0", "10|nota", "total 10,0"}));
  EXPECT_EQ(r.nota->text(), "nota");
  EXPECT_TRUE(r.total->text().isEmpty());
}

TEST(ReportBeforePrint, ComesAfterFormatAndNotForAHiddenSection) {
  Minutos r({{"Ana", 5}, {"Ana", 0}});
  r.Detail().onFormat = [&] {
    r.Detail().setVisible(r.minutos->dataValue().toInt() != 0);
    r.minutos->setText("f" + r.minutos->dataValue().toString());  // the Format text is what BeforePrint reads
  };
  r.run();
  EXPECT_EQ(r.vistos, QStringList({"f5|nota", "total 5,0"}));
  EXPECT_EQ(r.document().pageText(0), "Ana\nf5m nota\n5,0m 1");
}

TEST(ReportBeforePrint, AnErrorInTheEventReachesTheCallerAndLeavesTheBoxesAsDesigned) {
  Minutos r({{"Ana", 5}});
  r.Detail().onBeforePrint = [&] {
    r.nota->setText("mudou");
    throw vb::Error(5, "falhou");
  };
  EXPECT_THROW(r.run(), vb::Error);
  EXPECT_EQ(r.nota->text(), "nota");
}
