// The engine's run of a design, checked on the text of the pages as pdftotext reads the PDF.

#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/ReportView.h"
#include "platform/report/Text_p.h"
#include "platform/report/tests/Fixtures.h"
#include "tests/support/main/PdfText.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/xarray/XArray.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace report;
using reporttest::allLines;
using reporttest::linesStarting;
using reporttest::pdfPages;
using reporttest::sameItem;
using reporttest::Tabela;

namespace {

QString money(double v) { return vb::Format(v, QStringLiteral("#,##0.00")); }

// Sales by seller and month: the seller group breaks on a bound field, the month group on a
// key the design keeps on its header. Values reach the fields as formatted text, as the
// family's designs write them, and are summed back as numbers.
class Vendas : public Tabela {
 public:
  explicit Vendas(QVector<QVariantList> rows) : Tabela({"fldVendedor", "fldMes", "fldValor"}, std::move(rows)) {
    label(ReportHeader(), "lblRH", 0, "RH");
    ReportHeader().setHeight(240);

    Group g1 = addGroup("GroupHeader1", "GroupFooter1", "fldVendedor");
    Group g2 = addGroup("GroupHeader2", "GroupFooter2");
    label(*g1.header, "lblV", 0, "V");
    box(*g1.header, "fldV1", 1000, 1500, "fldVendedor");
    g1.header->setHeight(240);
    label(*g2.header, "lblM", 0, "M");
    box(*g2.header, "fldM2", 1000, 600, "fldMes");
    g2.header->setHeight(240);

    label(Detail(), "lblD", 0, "D");
    box(Detail(), "fldVend", 1000, 1500, "fldVendedor");
    box(Detail(), "fldMesD", 2600, 600, "fldMes");
    box(Detail(), "fldValorD", 3300, 1200, "fldValor").setAlignment(Align::Right);
    label(Detail(), "lblAcum", 4700, "acum");
    TextBox& acum = box(Detail(), "fldAcum", 5700, 1200, "fldValor");
    acum.setSummary(SummaryType::Report);
    acum.setOutputFormat("#,##0.00");
    Detail().setHeight(240);

    label(*g2.footer, "lblFM", 0, "FM");
    label(*g2.footer, "lblSomaM", 1000, "soma");
    TextBox& sm = box(*g2.footer, "fldSomaM", 2000, 1200, "fldValor");
    sm.setSummary(SummaryType::Group);
    sm.setOutputFormat("#,##0.00");
    label(*g2.footer, "lblMediaM", 3300, "media");
    TextBox& av = box(*g2.footer, "fldMediaM", 4300, 1200, "fldValor");
    av.setSummary(SummaryType::Group, SummaryFunc::Avg);
    av.setOutputFormat("#,##0.00");
    g2.footer->setHeight(240);

    label(*g1.footer, "lblFV", 0, "FV");
    box(*g1.footer, "fldProx", 1000, 1500, "fldVendedor");  // the fields as they stand after the next fetch
    label(*g1.footer, "lblSomaV", 2600, "soma");
    TextBox& sv = box(*g1.footer, "fldSomaV", 3600, 1200, "fldValor");
    sv.setSummary(SummaryType::Group);
    sv.setOutputFormat("#,##0.00");
    label(*g1.footer, "lblGeral", 4900, "geral");
    TextBox& geral = box(*g1.footer, "fldGeral", 5900, 1200, "fldValor");
    geral.setSummary(SummaryType::Report);  // from the first row to this point
    geral.setOutputFormat("#,##0.00");
    g1.footer->setHeight(240);

    label(ReportFooter(), "lblRF", 0, "RF");
    TextBox& total = box(ReportFooter(), "fldTotal", 1000, 1200, "fldValor");
    total.setSummary(SummaryType::Report);
    total.setOutputFormat("#,##0.00");
    label(ReportFooter(), "lblLinhas", 2300, "linhas");
    box(ReportFooter(), "fldLinhas", 3300, 600, "fldValor").setSummary(SummaryType::Report, SummaryFunc::Count);
    ReportFooter().setHeight(240);

    onRow = [this](int) { section("GroupHeader2")->setGroupValue(field("fldMes").value()); };
  }
};

QVariantList venda(const QString& vend, int mes, double valor) { return {vend, mes, money(valor)}; }

}  // namespace

TEST(ReportEngine, NestedGroupsPrintFootersInsideOutThenHeadersWithSumsAndAverages) {
  Vendas r({venda("Ana", 1, 10), venda("Ana", 1, 1234.5), venda("Ana", 2, 5), venda("Bia", 2, 7), venda("Bia", 2, 3)});
  r.run();
  QTemporaryDir dir;
  const QStringList lines = linesStarting(allLines(pdfPages(r.document(), dir)), {"RH", "V", "M", "D", "FM", "FV", "RF"});
  const QStringList expected = {
      "RH",
      "V Ana",
      "M 1",
      "D Ana 1 10,00 acum 10,00",
      "D Ana 1 1.234,50 acum 1.244,50",
      "FM soma 1.244,50 media 622,25",
      "M 2",
      "D Ana 2 5,00 acum 1.249,50",
      "FM soma 5,00 media 5,00",
      "FV Bia soma 1.249,50 geral 1.249,50",  // footer laid out after Bia's first row was fetched
      "V Bia",
      "M 2",  // the month group restarts with the seller although the month is the same
      "D Bia 2 7,00 acum 1.256,50",
      "D Bia 2 3,00 acum 1.259,50",
      "FM soma 10,00 media 5,00",
      "FV Bia soma 10,00 geral 1.259,50",
      "RF 1.259,50 linhas 5",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(r.starts, 1);
  EXPECT_EQ(r.fetches, 6);  // five rows and the call that ends the data
  EXPECT_EQ(r.ends, 1);
}

TEST(ReportEngine, RunningTheSameDesignAgainStartsOver) {
  Vendas r({venda("Ana", 1, 10), venda("Bia", 1, 20)});
  r.run();
  const QString first = r.document().pageText(0);
  r.restart();
  EXPECT_EQ(r.pageCount(), 0);
  r.run();
  EXPECT_EQ(r.document().pageText(0), first);
  EXPECT_EQ(r.starts, 2);
}

TEST(ReportEngine, AFetchThatNeitherGivesARowNorEndsTheDataEndsIt) {
  class Falha : public Tabela {
   public:
    Falha() : Tabela({"fldX"}, {{"a"}, {"b"}, {"c"}}) {
      box(Detail(), "fldX", 0, 1000, "fldX");
      Detail().setHeight(240);
    }
    void ActiveReport_FetchData(bool& eof) override {
      if (++calls == 3) return;  // a lookup failed: the handler leaves without a word
      Tabela::ActiveReport_FetchData(eof);
    }
    int calls = 0;
  } r;
  r.run();
  EXPECT_EQ(r.calls, 3);
  EXPECT_EQ(r.document().pageText(0), "a\nb");
}

TEST(ReportEngine, PageNumberAndPageCountShowOnEveryPage) {
  Tabela r({"fldX"}, {{"um"}, {"dois"}, {"tres"}});
  r.label(r.PageHeader(), "lblPag_Relat", 7000, "Pág.:");
  TextBox& pag = r.box(r.PageHeader(), "acrPag_Relat", 7900, 400);
  pag.setPageValue(PageValue::Number);
  pag.setOutputFormat("000");
  r.label(r.PageHeader(), "Label30", 8350, "/").setWidth(150);
  TextBox& total = r.box(r.PageHeader(), "Field8", 8550, 400);
  total.setPageValue(PageValue::Count);
  total.setOutputFormat("000");
  r.PageHeader().setHeight(300);
  r.box(r.Detail(), "fldX", 0, 2000, "fldX");
  r.Detail().setHeight(240);
  r.Detail().setNewPage(NewPage::After);  // one row per page, and no empty page after the last
  r.run();
  QTemporaryDir dir;
  const auto pages = pdfPages(r.document(), dir);
  ASSERT_EQ(pages.size(), 3);
  const QStringList rows = {"um", "dois", "tres"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_GE(pages[i].size(), 2) << i;
    EXPECT_EQ(pages[i][0], QStringLiteral("Pág.: %1 / 003").arg(i + 1, 3, 10, QChar('0'))) << i;
    EXPECT_EQ(pages[i][1], rows[i]);
  }
}

TEST(ReportEngine, AGrowingTextFlowsAcrossPagesLineByLine) {
  QStringList linhas;
  for (int i = 1; i <= 160; ++i) linhas << QStringLiteral("Linha %1 do texto").arg(i, 3, 10, QChar('0'));
  Tabela r({"fldDados"}, {{linhas.join("\r\n")}});
  r.pageSettings().paper = Paper::A4;
  TextBox& dados = r.Detail().addTextBox("fldDados", 75, 0, 10320, 240, "fldDados");
  dados.setFont({"Courier New", 9});
  dados.setCanGrow(true);
  r.Detail().setHeight(240);
  r.Detail().addLabel("lblDepois", 75, 300, 3000, 240, "depois do texto");
  r.Detail().setHeight(540);
  r.label(r.PageFooter(), "lblRodape", 0, "rodape");
  r.PageFooter().setHeight(240);
  r.run();
  QTemporaryDir dir;
  const auto pages = pdfPages(r.document(), dir);
  ASSERT_GE(pages.size(), 2);
  QStringList seen;
  for (const QStringList& p : pages) {
    EXPECT_EQ(p.last(), "rodape");  // every page keeps its footer
    for (const QString& l : p)
      if (l.startsWith("Linha")) seen << l;
  }
  EXPECT_EQ(seen, linhas);  // every line once, in order
  EXPECT_EQ(pages.last()[pages.last().size() - 2], "depois do texto");  // the label below moved with the growth
  const QString fonts = reporttest::runTool("pdffonts", {dir.filePath("saida.pdf")});
  EXPECT_TRUE(fonts.contains("LiberationMono")) << fonts.toStdString();
}

// The items of a page whose text starts with `prefix`.
static QVector<PageItem> engineTextsStarting(const Document& doc, int page, const QString& prefix) {
  QVector<PageItem> out;
  for (const PageItem& it : doc.pages[page].items)
    if (it.kind == PageItem::Text && it.text.startsWith(prefix)) out << it;
  return out;
}

// Lines of a detail that overlap by 20 twips, as designs often have them: a box that grows
// pushes the next line below its last text line, the line after that keeps its distance, and a
// control beside the box stays where it is.
TEST(ReportEngine, AGrowingBoxPushesTheOverlappingLinesBelowIt) {
  const QString longo = QStringLiteral("nome um nome dois nome tres nome quatro nome cinco");
  Tabela r({"fldNome"}, {{longo}, {QStringLiteral("curto")}});
  r.box(r.Detail(), "fldNome", 0, 1400, "fldNome").setCanGrow(true);
  r.label(r.Detail(), "lblAoLado", 1500, "ao lado");
  r.label(r.Detail(), "lblLinha2", 0, "linha dois", 220);
  r.label(r.Detail(), "lblLinha3", 0, "linha tres", 440);
  r.Detail().addLine("linFim", 0, 690, 3000, 690);
  r.Detail().setHeight(700);
  r.run();
  const Document& doc = r.document();
  ASSERT_EQ(doc.pageCount(), 1);
  QVector<PageItem> nome;  // the lines of the first row's box, the only texts 1400 wide
  for (const PageItem& it : doc.pages[0].items)
    if (it.kind == PageItem::Text && it.rect.width() == 1400 && it.text != "curto") nome << it;
  ASSERT_GE(nome.size(), 3);  // the long name wraps on three lines or more, all shown
  QStringList palavras;
  for (const PageItem& it : nome) palavras << it.text.trimmed();
  EXPECT_EQ(palavras.join(' '), longo);
  const double fimNome = nome.last().rect.bottom();
  const QVector<PageItem> aoLado = engineTextsStarting(doc, 0, "ao lado"), l2 = engineTextsStarting(doc, 0, "linha dois"),
                          l3 = engineTextsStarting(doc, 0, "linha tres");
  ASSERT_EQ(aoLado.size(), 2);
  ASSERT_EQ(l2.size(), 2);
  ASSERT_EQ(l3.size(), 2);
  EXPECT_DOUBLE_EQ(aoLado[0].rect.top(), nome[0].rect.top());
  EXPECT_GE(l2[0].rect.top(), fimNome - 0.5);  // no overlap with the grown box
  EXPECT_NEAR(l3[0].rect.top() - l2[0].rect.top(), 220, 0.5);
  // The section grew: its closing rule and the next row come after the third line.
  QVector<double> regras;
  for (const PageItem& it : doc.pages[0].items)
    if (it.kind == PageItem::Line) regras << it.p1.y();
  ASSERT_EQ(regras.size(), 2);
  EXPECT_NEAR(regras[0] - l3[0].rect.top(), 250, 0.5);
  const QVector<PageItem> curto = engineTextsStarting(doc, 0, "curto");
  ASSERT_EQ(curto.size(), 1);
  EXPECT_NEAR(curto[0].rect.top(), regras[0] + 10, 0.5);
  // The short row keeps the design.
  EXPECT_NEAR(l2[1].rect.top() - curto[0].rect.top(), 220, 0.5);
  EXPECT_NEAR(regras[1] - curto[0].rect.top(), 690, 0.5);
}

TEST(ReportEngine, LandscapePage) {
  Tabela r({"fldX"}, {{"paisagem"}});
  r.pageSettings().orientation = Orientation::Landscape;
  r.box(r.Detail(), "fldX", 0, 2000, "fldX");
  r.label(r.Detail(), "lblLonge", 13500, "longe");  // beyond a portrait sheet
  r.Detail().setHeight(240);
  r.run();
  ASSERT_EQ(r.pageCount(), 1);
  EXPECT_EQ(r.document().pages[0].size, QSizeF(15840, 12240));
  QTemporaryDir dir;
  const auto pages = pdfPages(r.document(), dir);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0], QStringList{"paisagem longe"});
  const QString info = reporttest::runTool("pdfinfo", {dir.filePath("saida.pdf")});
  EXPECT_TRUE(info.contains("792 x 612 pts")) << info.toStdString();
}

TEST(ReportEngine, TableOfContentsLeadsToThePagesOfItsSections) {
  Vendas r({venda("Ana", 1, 10), venda("Ana", 2, 20), venda("Bia", 1, 5)});
  r.ReportHeader().setVisible(false);
  r.section("GroupHeader1")->setNewPage(NewPage::Before);  // no empty page before the first seller
  QString vendedor, mes;
  r.onRow = [&](int) {
    r.section("GroupHeader2")->setGroupValue(r.field("fldMes").value());
    const QString v = r.field("fldVendedor").value().toString();
    const QString m = r.field("fldMes").value().toString();
    if (v != vendedor) {
      r.toc().add(v);
      mes.clear();
    }
    if (m != mes) r.toc().add(v + "\\Mês " + m);
    vendedor = v;
    mes = m;
  };
  r.ReportFooter().onFormat = [&] { r.toc().add("Total"); };
  r.run();
  ASSERT_EQ(r.pageCount(), 2);
  const QVector<TocEntry>& toc = r.document().toc;
  ASSERT_EQ(toc.size(), 6);
  const QStringList texts = {"Ana", "Ana\\Mês 1", "Ana\\Mês 2", "Bia", "Bia\\Mês 1", "Total"};
  const QList<int> pages = {0, 0, 0, 1, 1, 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(toc[i].text, texts[i]);
    EXPECT_EQ(toc[i].page, pages[i]) << texts[i].toStdString();
  }
  // The month entry added while Ana's second month was fetched leads to that month's header,
  // which lies below the first month's lines.
  EXPECT_GT(toc[2].y, toc[1].y);

  ReportView view;
  view.setDocument(r.documentPtr());
  QTreeWidget* tree = view.tocTree();
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Ana");
  ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), "Mês 2");
  EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), "Mês 1");
  emit tree->itemClicked(tree->topLevelItem(1), 0);
  EXPECT_EQ(view.currentPage(), 1);
}

TEST(ReportEngine, RepeatedGroupHeaderOnEveryPageWithTheCurrentFields) {
  QVector<QVariantList> rows;
  for (int i = 1; i <= 120; ++i) rows.append({i <= 100 ? "A" : "B", i});
  Tabela r({"fldGrupo", "fldN"}, rows);
  Group g = r.addGroup("GroupHeader1", "GroupFooter1", "fldGrupo");
  r.label(*g.header, "lblG", 0, "Grupo");
  r.box(*g.header, "fldG", 1000, 1000, "fldGrupo");
  g.header->setHeight(240);
  g.header->setRepeat(true);
  r.label(r.PageHeader(), "lblCab", 0, "Cabecalho");
  r.PageHeader().setHeight(240);
  r.box(r.Detail(), "fldN", 0, 1000, "fldN");
  r.Detail().setHeight(240);
  r.run();
  QTemporaryDir dir;
  const auto pages = pdfPages(r.document(), dir);
  // 59 lines a page: A's header and 58 rows, then A's header again and the other 42 rows,
  // B's header and 15 of its rows, then B's header again over its last 5 rows.
  ASSERT_EQ(pages.size(), 3);
  for (int i = 0; i < pages.size(); ++i) {
    ASSERT_GE(pages[i].size(), 2);
    EXPECT_EQ(pages[i][0], "Cabecalho") << i;
  }
  EXPECT_EQ(pages[0][1], "Grupo A");
  EXPECT_EQ(pages[1][1], "Grupo A");
  EXPECT_EQ(pages[1][2], "59");
  const qsizetype b = pages[1].indexOf("Grupo B");
  ASSERT_GT(b, 2);
  EXPECT_EQ(pages[1][b + 1], "101");
  EXPECT_EQ(pages[2][1], "Grupo B");
  EXPECT_EQ(pages[2][2], "116");
  EXPECT_EQ(pages[2].size(), 7);
}

TEST(ReportEngine, KeepTogetherMovesAGroupThatWouldBeCutToTheNextPage) {
  QVector<QVariantList> rows;
  for (int i = 1; i <= 50; ++i) rows.append({1, i});
  for (int i = 1; i <= 20; ++i) rows.append({2, i});
  Tabela r({"fldGrupo", "fldN"}, rows);
  Group g = r.addGroup("GroupHeader1", "GroupFooter1", "fldGrupo");
  r.box(*g.header, "fldG", 0, 1000, "fldGrupo");
  g.header->setHeight(240);
  g.header->setGroupKeepTogether(GroupKeepTogether::All);
  r.box(r.Detail(), "fldN", 1000, 1000, "fldN");
  r.Detail().setHeight(240);
  r.Detail().addTextBox("fldSoma", 0, 0, 1000, 240, "fldN").setSummary(SummaryType::Group);
  r.Detail().control("fldSoma")->setVisible(false);
  r.run();
  // 50 lines of group 1 leave no room for the 21 lines of group 2 on page 1.
  ASSERT_EQ(r.pageCount(), 2);
  EXPECT_TRUE(r.document().pageText(1).startsWith("2\n1"));
  EXPECT_FALSE(r.document().pageText(0).contains("\n2\n1\n")) << r.document().pageText(0).toStdString();
}

TEST(ReportEngine, AGroupHeaderIsNotLeftAloneAtTheFootOfAPage) {
  QVector<QVariantList> rows;
  for (int i = 1; i <= 58; ++i) rows.append({1, i});
  for (int i = 1; i <= 3; ++i) rows.append({2, i});
  Tabela r({"fldGrupo", "fldN"}, rows);
  Group g = r.addGroup("GroupHeader1", "GroupFooter1", "fldGrupo");
  r.label(*g.header, "lblG", 0, "Grupo");
  r.box(*g.header, "fldG", 1000, 1000, "fldGrupo");
  g.header->setHeight(240);
  g.header->setGroupKeepTogether(GroupKeepTogether::FirstDetail);
  r.box(r.Detail(), "fldN", 1000, 1000, "fldN");
  r.Detail().setHeight(240);
  r.run();
  // Page 1 holds 60 lines: group 1's header and 58 rows leave one line, too little for
  // group 2's header with its first row.
  ASSERT_EQ(r.pageCount(), 2);
  EXPECT_TRUE(r.document().pageText(0).endsWith("\n58"));
  EXPECT_TRUE(r.document().pageText(1).startsWith("Grupo 2\n1"));
}

TEST(ReportEngine, ASubReportLongerThanAPageFlowsOnWithTheLinesBelowIt) {
  xarray::XArray itens(1, 150, 0, 0);
  for (int i = 1; i <= 150; ++i) itens.setValue(i, 0, QStringLiteral("item %1").arg(i, 3, 10, QChar('0')));
  auto filho = std::make_unique<Report>();
  filho->setDataSource(std::make_unique<XArraySource>(itens, QStringList{"item"}));
  filho->Detail().addTextBox("fldItem", 300, 0, 2000, 240, "item");
  filho->Detail().setHeight(240);
  Tabela r({"fldX"}, {{"pai"}});
  r.box(r.Detail(), "fldX", 0, 1000, "fldX");
  r.Detail().addSubReport("srItens", 0, 240, 9000, 240).setReport(std::move(filho));
  r.label(r.Detail(), "lblFim", 0, "fim", 480);
  r.Detail().setHeight(720);
  r.run();
  ASSERT_EQ(r.pageCount(), 3);
  QStringList lines;
  for (int p = 0; p < 3; ++p) lines += r.document().pageText(p).split('\n');
  ASSERT_EQ(lines.size(), 152);
  EXPECT_EQ(lines.first(), "pai");
  EXPECT_EQ(lines[1], "item 001");
  EXPECT_EQ(lines[150], "item 150");
  EXPECT_EQ(lines.last(), "fim");
}

TEST(ReportEngine, VisibilityAndColoursChangePerRow) {
  Tabela r({"fldX"}, {{5.0}, {0.0}, {-3.0}});
  TextBox& x = r.box(r.Detail(), "fldX", 0, 1000, "fldX");
  x.setOutputFormat("#,##0.00");
  r.Detail().setHeight(240);
  Group g = r.addGroup("GroupHeader1", "GroupFooter1");
  r.label(*g.header, "lblEscondido", 0, "nunca");
  g.header->setHeight(240);
  r.label(*g.footer, "lblSoma", 0, "soma");
  TextBox& soma = r.box(*g.footer, "fldSoma", 1000, 1000, "fldX");
  soma.setSummary(SummaryType::Group);
  soma.setOutputFormat("#,##0.00");
  g.footer->setHeight(240);
  r.onRow = [&](int) { g.header->setVisible(false); };
  TextBox& sinal = r.box(r.Detail(), "fldSinal", 1100, 800, "fldX");
  r.Detail().onFormat = [&] {
    const double v = x.dataValue().toDouble();
    r.Detail().setVisible(v != 0);
    x.setForeColor(v < 0 ? Qt::red : Qt::black);
    if (v < 0) sinal.setText("negativo");  // shown as it is, this time only
  };
  r.run();
  EXPECT_EQ(r.document().pageText(0), "5,00 5\n-3,00 negativo\nsoma 2,00");  // the hidden line still counts
  QColor negative;
  for (const PageItem& it : r.document().pages[0].items)
    if (it.text == "-3,00") negative = it.color;
  EXPECT_EQ(negative, QColor(Qt::red));
}

TEST(ReportEngine, SummaryBoxOffersItsSumSoFarInTheFormatEvent) {
  // Group A sums 99,98: its footer floors it, the report footer shows the grand total.
  Tabela r({"fldGrupo", "fldX"}, {{"A", 60.0}, {"A", 39.98}, {"B", 0.02}});
  Group g = r.addGroup("GroupHeader1", "GroupFooter1", "fldGrupo");
  g.header->setHeight(0);
  r.box(r.Detail(), "fldX", 0, 1000, "fldX").setOutputFormat("#,##0.00");
  r.Detail().setHeight(240);
  TextBox& soma = r.box(*g.footer, "fldSoma", 0, 1000, "fldX");
  soma.setSummary(SummaryType::Group);
  g.footer->setHeight(240);
  TextBox& geral = r.box(r.ReportFooter(), "fldGeral", 0, 1000, "fldX");
  geral.setSummary(SummaryType::Report);
  r.ReportFooter().setHeight(240);
  QList<QVariant> vistos;
  g.footer->onFormat = [&] {
    vistos << soma.dataValue();
    soma.setText(QString::number(std::floor(vb::CDbl(soma.dataValue()))) + "%");
  };
  r.ReportFooter().onFormat = [&] { vistos << geral.dataValue(); };
  r.run();
  ASSERT_EQ(vistos.size(), 3);
  EXPECT_EQ(vb::CDbl(vistos[0]), 99.98);  // exact: money sums stay decimal
  EXPECT_EQ(vb::CDbl(vistos[1]), 0.02);   // the group restarts
  EXPECT_EQ(vb::CDbl(vistos[2]), 100.0);
  EXPECT_EQ(r.document().pageText(0), "60,00\n39,98\n99%\n0,02\n0%\n100");
}

TEST(ReportEngine, PageSummariesInThePageFooter) {
  QVector<QVariantList> rows;
  for (int i = 1; i <= 90; ++i) rows.append(QVariantList{i});
  Tabela r({"fldN"}, rows);
  r.box(r.Detail(), "fldN", 0, 1000, "fldN");
  r.Detail().setHeight(240);
  r.label(r.PageFooter(), "lblPagina", 0, "pagina");
  TextBox& soma = r.box(r.PageFooter(), "fldSomaPag", 1000, 1500, "fldN");
  soma.setSummary(SummaryType::Page);
  TextBox& n = r.box(r.PageFooter(), "fldQtd", 2600, 800, "fldN");
  n.setSummary(SummaryType::Page, SummaryFunc::Count);
  r.PageFooter().setHeight(240);
  r.run();
  ASSERT_EQ(r.pageCount(), 2);
  // 14400 twips of body minus the footer's 240 hold 59 lines of 240.
  const int first = int((15840 - 1440 - 240) / 240);
  const int sumFirst = first * (first + 1) / 2;
  EXPECT_TRUE(r.document().pageText(0).endsWith(QStringLiteral("pagina %1 %2").arg(sumFirst).arg(first)));
  EXPECT_TRUE(r.document().pageText(1).endsWith(QStringLiteral("pagina %1 %2").arg(90 * 91 / 2 - sumFirst).arg(90 - first)));
}

TEST(ReportEngine, BoundToAnArrayWithFieldsByColumnNameAndAGroupOnAField) {
  xarray::XArray a(1, 4, 0, 1);
  const QStringList grupos = {"x", "x", "y", "y"};
  for (int i = 1; i <= 4; ++i) {
    a.setValue(i, 0, grupos[i - 1]);
    a.setValue(i, 1, i * 10);
  }
  Report r;
  r.setDataSource(std::make_unique<XArraySource>(a, QStringList{"Grupo", "Valor"}));
  Group g = r.addGroup("GroupHeader1", "GroupFooter1", "GRUPO");
  g.header->addTextBox("fldG", 0, 0, 1000, 240, "grupo");
  g.header->setHeight(240);
  r.Detail().addTextBox("fldV", 1000, 0, 1000, 240, "valor");
  r.Detail().setHeight(240);
  g.footer->addTextBox("fldS", 1000, 0, 1000, 240, "Valor").setSummary(SummaryType::Group);
  g.footer->setHeight(240);
  r.run();
  EXPECT_EQ(r.document().pageText(0), "x\n10\n20\n30\ny\n30\n40\n70");
}

TEST(ReportEngine, DesignErrorsReachTheCallerAndLeaveNoPages) {
  Tabela r({"fldX"}, {{"a"}});
  r.run();
  ASSERT_EQ(r.pageCount(), 1);
  r.onRow = [&](int) { r.field("fldInexistente") = 1; };
  try {
    r.run();
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), vb::ErrInvalidCall);
  }
  EXPECT_EQ(r.pageCount(), 0);
  EXPECT_FALSE(r.isRunning());
  r.onRow = nullptr;
  r.run();  // the design can run again
  EXPECT_EQ(r.pageCount(), 1);
}

TEST(ReportEngine, AReportWithNoRowsStillHasItsPage) {
  Tabela r({"fldX"}, {});
  r.label(r.PageHeader(), "lblCab", 0, "Cabecalho");
  r.PageHeader().setHeight(240);
  Group g = r.addGroup("GroupHeader1", "GroupFooter1");
  r.label(*g.header, "lblG", 0, "grupo");
  g.header->setHeight(240);
  r.label(r.ReportFooter(), "lblFim", 0, "fim");
  r.ReportFooter().setHeight(240);
  r.run();
  ASSERT_EQ(r.pageCount(), 1);
  EXPECT_EQ(r.document().pageText(0), "Cabecalho\nfim");
}

TEST(ReportEngine, NoMoreThanNineGroupLevels) {
  Report r;
  for (int i = 1; i <= 9; ++i) r.addGroup(QStringLiteral("GH%1").arg(i), QStringLiteral("GF%1").arg(i));
  EXPECT_THROW(r.addGroup("GH10", "GF10"), vb::Error);
  EXPECT_EQ(r.section("gh9")->partner(), r.section("GF9"));
}

// The engine remembers the advance of each text per font; a year's report passes more texts
// than one generation holds. Amounts aligned right stand where their width puts them, so the
// pages composed again after the texts moved to the older generation must be the same, every
// width that of the font's own measure.
TEST(ReportEngine, TextWidthsStayTheFontsOwnAfterManyOtherTexts) {
  QVector<QVariantList> rows;
  for (int i = 0; i < 400; ++i) rows.append({money(i * 37.13 + 0.07), QStringLiteral("Cliente %1 W").arg(i % 50)});
  Tabela r({"fldValor", "fldNome"}, rows);
  r.box(r.Detail(), "fldValor", 0, 1500, "fldValor").setAlignment(Align::Right);
  r.box(r.Detail(), "fldNome", 1600, 3000, "fldNome");
  r.Detail().setHeight(240);
  r.run();
  const Document antes = r.document();
  ASSERT_GT(antes.pageCount(), 1);
  const FontSpec fonte = antes.fonts.value(antes.pages[0].items.value(0).font);
  for (int i = 0; i <= detail::FontEntry::kWidths; ++i) TextWidth(fonte, QStringLiteral("outro %1").arg(i));
  r.run();
  const Document depois = r.document();
  ASSERT_EQ(depois.pageCount(), antes.pageCount());
  int textos = 0;
  for (int p = 0; p < antes.pageCount(); ++p) {
    EXPECT_EQ(depois.pageText(p), antes.pageText(p)) << p;
    ASSERT_EQ(depois.pages[p].items.size(), antes.pages[p].items.size()) << p;
    for (qsizetype i = 0; i < antes.pages[p].items.size(); ++i) {
      const PageItem& a = antes.pages[p].items[i];
      const PageItem& b = depois.pages[p].items[i];
      EXPECT_EQ(b.rect, a.rect);
      EXPECT_EQ(b.textWidth, a.textWidth);
      if (a.kind != PageItem::Text || a.text.isEmpty()) continue;
      ++textos;
      EXPECT_DOUBLE_EQ(a.textWidth, QFontMetricsF(detail::makeFont(antes.fonts[a.font])).horizontalAdvance(a.text));
    }
  }
  EXPECT_EQ(textos, 800);
}

// The generation the newer replaces is freed a few texts at a time while the texts go on: over
// three generations (the first freed while the third fills) every width is the font's own
// measure, a text in constant use, the texts passing by and one of the generation being freed
// asked again alike.
TEST(ReportEngine, TextWidthsStayTheFontsOwnWhileAnOldGenerationIsFreed) {
  const FontSpec fonte;
  const QFontMetricsF medida(detail::makeFont(fonte));
  const QString usado = QStringLiteral("Drogaria São João");
  auto valor = [](int i) { return QStringLiteral("R$ %1,%2").arg(i).arg(i % 100, 2, 10, QChar('0')); };
  const int n = detail::FontEntry::kWidths;
  for (int i = 0; i < 3 * n; ++i) {
    const QString texto = valor(i);
    const double w = TextWidth(fonte, texto);
    if (i % 997 == 0) {
      EXPECT_DOUBLE_EQ(w, medida.horizontalAdvance(texto)) << i;
    }
    if (i % 5003 == 0) {
      EXPECT_DOUBLE_EQ(TextWidth(fonte, usado), medida.horizontalAdvance(usado)) << i;
    }
    if (i == 2 * n + 1000) {
      EXPECT_DOUBLE_EQ(TextWidth(fonte, valor(5)), medida.horizontalAdvance(valor(5)));
    }
  }
}

// A long report's pages keep one copy of each text that repeats and no spare room: every row,
// page number and page still shows its own text, in PDF as on the document.
TEST(ReportEngine, TextsRepeatedOverManyPagesShowEachRowAsItWas) {
  const QStringList nomes = {QStringLiteral("José da Conceição"), QStringLiteral("Ângela Müller"), QStringLiteral("Drogaria São João")};
  QVector<QVariantList> rows;
  QStringList esperado;
  for (int i = 0; i < 300; ++i) {
    const QString nome = nomes[i % 3], valor = money((i % 7) * 10.5), codigo = QStringLiteral("789%1").arg(1000000000 + i % 5, 10, 10, QChar('0'));
    rows.append({nome, valor, codigo});
    esperado << nome + u' ' + valor + u' ' + codigo;
  }
  Tabela r({"fldNome", "fldValor", "fldCodigo"}, rows);
  TextBox& pag = r.box(r.PageHeader(), "acrPag", 0, 600);
  pag.setPageValue(PageValue::Number);
  pag.setOutputFormat("000");
  r.PageHeader().setHeight(300);
  r.box(r.Detail(), "fldNome", 0, 3000, "fldNome");
  r.box(r.Detail(), "fldValor", 3100, 1200, "fldValor").setAlignment(Align::Right);
  r.box(r.Detail(), "fldCodigo", 4400, 2000, "fldCodigo");
  r.Detail().setHeight(240);
  r.run();
  const Document& doc = r.document();
  ASSERT_GT(doc.pageCount(), 4);
  QStringList linhas;
  QHash<QString, const QChar*> dados;
  qsizetype partilhados = 0;
  for (int p = 0; p < doc.pageCount(); ++p) {
    QStringList pagina = doc.pageText(p).split(u'\n');
    ASSERT_FALSE(pagina.isEmpty());
    EXPECT_EQ(pagina.takeFirst(), QStringLiteral("%1").arg(p + 1, 3, 10, QChar('0'))) << p;
    linhas += pagina;
    EXPECT_EQ(doc.pages[p].items.capacity(), doc.pages[p].items.size()) << p;
    for (const PageItem& it : doc.pages[p].items) {
      if (it.kind != PageItem::Text || it.text.isEmpty()) continue;
      const auto at = dados.constFind(it.text);
      if (at == dados.cend()) dados.insert(it.text, it.text.constData());
      else if (*at == it.text.constData()) ++partilhados;
    }
  }
  EXPECT_EQ(linhas, esperado);
  EXPECT_EQ(partilhados, 3 * 300 - 3 - 7 - 5);  // each distinct text of the rows kept once
  QTemporaryDir dir;
  const auto pdf = pdfPages(doc, dir);
  ASSERT_EQ(pdf.size(), doc.pageCount());
  QStringList doPdf;
  for (const QStringList& pagina : pdf) doPdf += pagina.mid(1);
  EXPECT_EQ(doPdf, esperado);
}

// A long report whose finished pages are sealed while it is laid out shows, prints, saves and
// exports what the same report kept open does: the same pages and items, the page numbers and
// "page N of M" texts filled in after the layout, the same files; and its pages take a fraction
// of the room.
TEST(ReportEngine, SealedPagesShowAndExportWhatTheOpenLayoutDoes) {
  const QStringList vendedores = {QStringLiteral("José da Conceição"), QStringLiteral("Ângela Müller"),
                                  QStringLiteral("João Gonçalves")};
  QVector<QVariantList> rows;
  for (int i = 0; i < 2400; ++i)
    rows.append({vendedores[i / 800], QStringLiteral("Dipirona Sódica 500mg cx %1").arg(i % 97),
                 QStringLiteral("789%1").arg(1000000000 + i * 7919 % 1000000, 10, 10, QChar('0')), money(i * 3.17 + 0.05)});
  Tabela r({"fldVendedor", "fldProduto", "fldCodigo", "fldValor"}, rows);
  r.label(r.PageHeader(), "lblTitulo", 0, QStringLiteral("Produtos Vendidos por Vendedor")).setWidth(4000);
  r.PageHeader().setHeight(300);
  Group g = r.addGroup("GroupHeader1", "GroupFooter1", "fldVendedor");
  r.box(*g.header, "fldV", 0, 4000, "fldVendedor");
  g.header->setHeight(240);
  g.header->addLine("LineV", 0, 235, 10000, 235);
  r.box(r.Detail(), "fldProduto", 0, 4000, "fldProduto");
  r.box(r.Detail(), "fldCodigo", 4100, 1800, "fldCodigo");
  r.box(r.Detail(), "fldValor", 6000, 1500, "fldValor").setAlignment(Align::Right);
  r.Detail().setHeight(240);
  TextBox& soma = r.box(*g.footer, "sumValor", 6000, 1500, "fldValor");
  soma.setSummary(SummaryType::Group);
  soma.setOutputFormat("#,##0.00");
  soma.setAlignment(Align::Right);
  g.footer->setHeight(240);
  r.label(r.PageFooter(), "lblPag", 0, QStringLiteral("Página"));
  TextBox& pag = r.box(r.PageFooter(), "acrPag", 900, 500);
  pag.setPageValue(PageValue::Number);
  r.label(r.PageFooter(), "lblDe", 1400, QStringLiteral("de")).setWidth(300);
  r.box(r.PageFooter(), "acrTotal", 1700, 500).setPageValue(PageValue::Count);
  r.PageFooter().setHeight(300);

  struct Volta {
    qsizetype antes;
    ~Volta() { setSealedPagesFrom(antes); }
  } volta{setSealedPagesFrom(std::numeric_limits<qsizetype>::max())};
  r.run();
  const std::shared_ptr<const Document> aberto = r.documentPtr();
  setSealedPagesFrom(0);
  r.run();
  const std::shared_ptr<const Document> selado = r.documentPtr();

  const int total = aberto->pageCount();
  ASSERT_GT(total, 40);
  ASSERT_EQ(selado->pageCount(), total);
  qsizetype bytesSelados = 0, bytesAbertos = 0;
  for (int p = 0; p < total; ++p) {
    EXPECT_FALSE(aberto->pages[p].items.isSealed()) << p;
    EXPECT_TRUE(selado->pages[p].items.isSealed()) << p;
    bytesSelados += selado->pages[p].items.sealedBytes();
    for (const PageItem& it : aberto->pages[p].items) bytesAbertos += qsizetype(sizeof(PageItems::Slot)) + 2 * it.text.size();
  }
  EXPECT_LT(bytesSelados * 4, bytesAbertos);

  // Pages read as a person turns them: first, middle, last, back to the first, and each page
  // item by item.
  const int meio = total / 2;
  for (int p : {0, meio, total - 1, 1, meio, 0, total - 1}) {
    EXPECT_EQ(selado->pageText(p), aberto->pageText(p)) << p;
    EXPECT_TRUE(selado->pageText(p).endsWith(QStringLiteral("Página %1 de %2").arg(p + 1).arg(total))) << p;
  }
  for (int p = 0; p < total; ++p) {
    ASSERT_EQ(selado->pages[p].items.size(), aberto->pages[p].items.size()) << p;
    qsizetype i = 0;
    for (const PageItem& it : selado->pages[p].items) {
      EXPECT_TRUE(sameItem(it, aberto->pages[p].items[i])) << p << ' ' << i;
      ++i;
    }
  }
  for (int p : {0, meio, total - 1}) {
    QImage a(850, 1100, QImage::Format_RGB32), b(850, 1100, QImage::Format_RGB32);
    for (auto [img, doc] : {std::pair{&a, aberto.get()}, std::pair{&b, selado.get()}}) {
      img->fill(Qt::white);
      QPainter painter(img);
      paintPage(painter, *doc, p, QRectF(0, 0, 850, 1100));
    }
    EXPECT_TRUE(a == b) << p;
  }

  QTemporaryDir dir;
  const auto pdfAberto = pdfPages(*aberto, dir, "aberto.pdf");
  ASSERT_EQ(pdfAberto.size(), total);
  EXPECT_EQ(pdfPages(*selado, dir, "selado.pdf"), pdfAberto);
  EXPECT_EQ(pdfAberto[total - 1].last(), QStringLiteral("Página %1 de %1").arg(total));
  auto bytes = [&](const QString& nome) {
    QFile f(dir.filePath(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  saveDocument(*aberto, dir.filePath("aberto.rdf"));
  saveDocument(*selado, dir.filePath("selado.rdf"));
  exportHtml(*aberto, dir.filePath("aberto.htm"));
  exportHtml(*selado, dir.filePath("selado.htm"));
  exportRtf(*aberto, dir.filePath("aberto.rtf"));
  exportRtf(*selado, dir.filePath("selado.rtf"));
  for (const char* tipo : {"rdf", "htm", "rtf"}) {
    const QByteArray a = bytes(QStringLiteral("aberto.%1").arg(tipo));
    EXPECT_FALSE(a.isEmpty()) << tipo;
    EXPECT_TRUE(a == bytes(QStringLiteral("selado.%1").arg(tipo))) << tipo;
  }
}
