// The report-design family: the sheet a design chooses, the margins and the standard header
// and footer laid out across the printable width of that sheet as it lies.

#include "common/relatorio/RelatorioPadrao.h"
#include "tests/support/main/PdfText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using report::cm;
using report::Orientation;
using report::Paper;

namespace {

// Three rows, each with a text at the left edge and one right-aligned at the right edge.
class Bordas : public RelatorioPadrao {
 public:
  explicit Bordas(const Folha& f) : RelatorioPadrao(QStringLiteral("Relação de Teste"), QStringLiteral("acrBordas.rdf"), f) {
    Detail().setHeight(cm(0.42));
    Detail().addTextBox("fldEsquerda", 0, 0, cm(3.0), cm(0.40), "fldEsquerda");
    report::TextBox& d = Detail().addTextBox("fldDireita", largura() - cm(3.0), 0, cm(3.0), cm(0.40), "fldDireita");
    d.setAlignment(report::Align::Right);
  }
  void ActiveReport_DataInitialize() override {
    fields().add("fldEsquerda");
    fields().add("fldDireita");
  }
  void ActiveReport_ReportStart() override {
    InicioPadrao();
    n_ = 0;
  }
  void ActiveReport_FetchData(bool& eof) override {
    if (n_ == 3) return;
    ++n_;
    field("fldEsquerda") = QStringLiteral("E%1").arg(n_);
    field("fldDireita") = QStringLiteral("D%1").arg(n_);
    eof = false;
  }

 private:
  int n_ = 0;
};

}  // namespace

TEST(RelatorioPadrao, TheHeaderAndFooterSpanThePrintableWidthOfTheSheetAsItLies) {
  struct Caso {
    const char* nome;
    RelatorioPadrao::Folha folha;
    QSizeF folhaTwips;
    double largura;
  };
  const QList<Caso> casos = {
      {"carta em pé", {}, {12240, 15840}, cm(19.40)},
      {"carta deitada", {Paper::Letter, Orientation::Landscape}, {15840, 12240}, 15840 - 1440},
      {"A4 deitada", {Paper::A4, Orientation::Landscape}, {16838, 11906}, 16838 - 1440},
      {"A4 deitada, largura do desenho", {Paper::A4, Orientation::Landscape, 15390}, {16838, 11906}, 15390},
      {"A4 em pé", {Paper::A4}, {11906, 16838}, cm(19.40)},
  };
  QTemporaryDir dir;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Bordas r(c.folha);
    EXPECT_DOUBLE_EQ(r.largura(), c.largura);
    EXPECT_DOUBLE_EQ(r.printWidth(), c.largura);
    const report::PageSettings& ps = r.pageSettings();
    EXPECT_DOUBLE_EQ(ps.leftMargin, ps.rightMargin);
    EXPECT_DOUBLE_EQ(ps.leftMargin + c.largura + ps.rightMargin, std::max(c.folhaTwips.width(), c.largura + 720));
    // Run twice: the report start keeps the design's sheet.
    for (int vez = 0; vez < 2; ++vez) r.run();
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.document().pages[0].size, c.folhaTwips);

    const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(c.nome)));
    report::exportPdf(r.document(), pdf);
    const QList<reporttest::PdfPage> paginas = reporttest::pdfWordsOf(pdf);
    ASSERT_EQ(paginas.size(), 1);
    const reporttest::PdfPage& p = paginas[0];
    EXPECT_NEAR(p.size.width(), c.folhaTwips.width() / 20, 0.5);
    EXPECT_NEAR(p.size.height(), c.folhaTwips.height() / 20, 0.5);

    // In points: the left and right edges of the printable width, and the date block's rule.
    const double esquerda = ps.leftMargin / 20, direita = (ps.leftMargin + c.largura) / 20;
    const double bloco = (ps.leftMargin + c.largura - cm(3.64)) / 20;
    constexpr double folga = 3;
    EXPECT_NEAR(reporttest::wordBox(p, "E1").left(), esquerda, folga);
    EXPECT_NEAR(reporttest::wordBox(p, "D3").right(), direita, folga);
    for (const char* palavra : {"15/01/2026", "10:00:00", "Pág.:", "001/001"}) {
      const QRectF caixa = reporttest::wordBox(p, QString::fromUtf8(palavra));
      ASSERT_FALSE(caixa.isEmpty()) << palavra;
      EXPECT_GE(caixa.left(), bloco) << palavra;
      EXPECT_LE(caixa.right(), direita) << palavra;
    }
    // Date and time are right-aligned to the block's edge, 0.32 cm inside the width.
    EXPECT_NEAR(reporttest::wordBox(p, "15/01/2026").right(), direita - cm(0.32) / 20, folga);
    // The product name at the foot ends at the right edge too.
    const QString produto = RelatorioPadrao::NomeProduto().split(u' ').last();
    const QRectF pe = reporttest::wordBox(p, produto);
    ASSERT_FALSE(pe.isEmpty()) << produto.toStdString();
    EXPECT_NEAR(pe.right(), direita - cm(0.11) / 20, folga);
    EXPECT_GT(pe.top(), p.size.height() / 2);
    // The title is centred between the logo's rule and the date block's.
    const QRectF titulo = reporttest::wordBox(p, "Relação").united(reporttest::wordBox(p, "Teste"));
    EXPECT_NEAR(titulo.center().x(), (ps.leftMargin + cm(4.26) + (c.largura - cm(3.64) - cm(4.54)) / 2) / 20, folga);
    // The rules of the header and footer run across the whole width.
    int reguas = 0;
    for (const report::PageItem& it : r.document().pages[0].items)
      if (it.kind == report::PageItem::Line && it.p1.y() == it.p2.y()) {
        EXPECT_NEAR(it.p1.x(), ps.leftMargin, 1);
        EXPECT_NEAR(it.p2.x(), ps.leftMargin + c.largura, 1);
        ++reguas;
      }
    EXPECT_EQ(reguas, 2);
  }
}
