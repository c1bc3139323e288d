// The saved-report format and the exports of a laid-out report.

#include "platform/report/Document.h"
#include "platform/report/Export.h"
#include "platform/report/ReportView.h"
#include "platform/report/Text_p.h"
#include "platform/report/tests/Fixtures.h"
#include "tests/support/main/PdfText.h"
#include "platform/vb/Error.h"
#include "tests/support/main/ScriptedModals.h"

#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

using namespace report;
using reporttest::Tabela;

namespace {

int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// Two pages with accents, an amount, a rule, a box and a picture.
std::unique_ptr<Tabela> amostra() {
  auto r = std::make_unique<Tabela>(QStringList{"fldNome", "fldValor"},
                                    QVector<QVariantList>{{"Ação & <Cia>", "1.234,50"}, {"Café {x}", "-7,25"}});
  r->setCaption("Relação de Teste");
  r->setDocumentName("acrTeste.rdf");
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  r->PageHeader().addPicture("imgLogo", 0, 0, 1200, 600).setImage(logo);
  Label& titulo = r->PageHeader().addLabel("acrTlo_Titulo", 1500, 0, 5000, 400, "Relação de Teste");
  titulo.setFont({"Arial", 14.5, true});
  r->PageHeader().addLine("Line2", 0, 650, 10000, 650);
  r->PageHeader().setHeight(700);
  r->Detail().addTextBox("fldNome", 0, 0, 3000, 240, "fldNome");
  r->Detail().addTextBox("fldValor", 3100, 0, 1500, 240, "fldValor").setAlignment(Align::Right);
  r->Detail().addShape("Shape1", 4800, 0, 500, 200);
  r->Detail().setHeight(300);
  r->Detail().setNewPage(NewPage::After);
  r->onRow = [p = r.get()](int) { p->toc().add(p->field("fldNome").value().toString()); };
  r->run();
  return r;
}

}  // namespace

TEST(ReportDocument, SavedAndOpenedAgainUnchanged) {
  auto r = amostra();
  const Document& doc = r->document();
  ASSERT_EQ(doc.pageCount(), 2);
  QTemporaryDir dir;
  const QString path = dir.filePath("teste.rdf");
  saveDocument(doc, path);
  const Document back = loadDocument(path);
  EXPECT_EQ(back.caption, "Relação de Teste");
  EXPECT_EQ(back.documentName, "acrTeste.rdf");
  ASSERT_EQ(back.pageCount(), 2);
  EXPECT_EQ(back.fonts, doc.fonts);
  ASSERT_EQ(back.images.size(), 1);
  EXPECT_EQ(back.images[0].pixel(5, 5), QColor(Qt::blue).rgb());
  ASSERT_EQ(back.toc.size(), 2);
  EXPECT_EQ(back.toc[1].text, "Café {x}");
  EXPECT_EQ(back.toc[1].page, 1);
  for (int p = 0; p < 2; ++p) {
    ASSERT_EQ(back.pages[p].items.size(), doc.pages[p].items.size());
    EXPECT_EQ(back.pageText(p), doc.pageText(p));
    for (int i = 0; i < doc.pages[p].items.size(); ++i) {
      EXPECT_EQ(back.pages[p].items[i].rect, doc.pages[p].items[i].rect);
      EXPECT_EQ(back.pages[p].items[i].kind, doc.pages[p].items[i].kind);
    }
  }
  // The reopened pages print the same PDF text.
  EXPECT_EQ(reporttest::pdfPages(back, dir, "b.pdf"), reporttest::pdfPages(doc, dir, "a.pdf"));
}

using reporttest::sameBits;
using reporttest::sameItem;

// A page keeps its items compactly, and each comes back as it was put in, whether it was
// packed (a plain text) or kept whole (shapes, clipped texts, colours and boxes a packed text
// cannot hold), also when an item is replaced by one of the other sort.
TEST(ReportDocument, APageGivesBackEachItemAsItWasPutIn) {
  PageItem texto;
  texto.kind = PageItem::Text;
  texto.rect = QRectF(1440, 2880.5, 5600, 240);
  texto.text = QStringLiteral("Farmácia São João — 7891234567895");
  texto.textWidth = 4321.123456789;
  texto.color = QColor(Qt::darkRed);
  texto.font = 3;
  texto.align = Align::Right;
  auto com = [&](auto muda) {
    PageItem it = texto;
    muda(it);
    return it;
  };
  PageItem linha;
  linha.kind = PageItem::Line;
  linha.p1 = QPointF(0.1, 650);
  linha.p2 = QPointF(10000, 650);
  linha.rect = QRectF(linha.p1, linha.p2).normalized();
  linha.color = Qt::blue;
  linha.penWidth = 15;
  linha.penStyle = LineStyle::Dash;
  PageItem caixa;
  caixa.kind = PageItem::RoundRect;
  caixa.rect = QRectF(2000, 1800, 1500, 600);
  caixa.fill = Qt::yellow;
  caixa.penWidth = 20;
  PageItem figura;
  figura.kind = PageItem::Image;
  figura.rect = QRectF(0, 0, 1200, 600);
  figura.clip = QRectF(0, 0, 600, 600);
  figura.image = 0;
  struct Caso {
    const char* nome;
    PageItem item;
    bool packed;
  };
  const Caso casos[] = {
      {"plain text", texto, true},
      {"empty, left, no font", com([](PageItem& i) {
         i.text = QString();
         i.rect = QRectF();
         i.textWidth = 0;
         i.font = -1;
         i.align = Align::Left;
       }),
       true},
      {"negative zero left", com([](PageItem& i) { i.rect.moveLeft(-0.0); }), true},
      {"translucent colour", com([](PageItem& i) { i.color = QColor(10, 20, 30, 40); }), true},
      {"clipped", com([](PageItem& i) { i.clip = QRectF(1440, 2880.5, 900, 240); }), false},
      {"a box of fractions", com([](PageItem& i) { i.rect = QRectF(0.1, 1e-7, 1.0 / 3, 240.25); }), true},
      {"a top past a float's digits", com([](PageItem& i) { i.rect.moveTop(16777217.5); }), true},
      {"colour of 16-bit parts", com([](PageItem& i) { i.color.setRgba64(QRgba64::fromRgba64(1, 2, 3, 65535)); }), true},
      {"HSV colour", com([](PageItem& i) { i.color = QColor::fromHsv(120, 200, 100); }), true},
      {"extended colour", com([](PageItem& i) { i.color = QColor::fromRgbF(0.5f, 1.5f, 0.25f); }), false},
      {"invalid colour", com([](PageItem& i) { i.color = QColor(); }), true},
      {"a fill", com([](PageItem& i) { i.fill = Qt::white; }), false},
      {"a large font index", com([](PageItem& i) { i.font = 40000; }), true},
      {"same box, another text", com([](PageItem& i) { i.text = QStringLiteral("Café"); i.rect.moveTop(3120); }), true},
      {"line", linha, false},
      {"round box", caixa, false},
      {"clipped picture", figura, false},
  };
  PageItems items;
  for (const Caso& c : casos) items.append(c.item);
  ASSERT_EQ(items.size(), qsizetype(std::size(casos)));
  qsizetype inteiros = 0, i = 0;
  for (const PageItem& lido : items) {  // read through the iterator as the exports do
    EXPECT_TRUE(sameItem(lido, casos[i].item)) << casos[i].nome;
    EXPECT_TRUE(sameItem(items[i], casos[i].item)) << casos[i].nome;
    if (!casos[i].packed) ++inteiros;
    ++i;
  }
  EXPECT_EQ(items.wholeCount(), inteiros);  // each packed text took no whole item
  // Texts of one box share it: the plain text's serves the two moved to other rows.
  EXPECT_EQ(items.styleCount(), qsizetype(std::size(casos)) - inteiros - 2);
  EXPECT_TRUE(sameItem(items.value(99), PageItem{}));

  // Replaced by the other sort, and back: each slot reads what it was given last.
  PageItems trocas{texto, caixa, texto};
  trocas.replace(0, casos[4].item);
  trocas.replace(1, texto);
  trocas.replace(2, linha);
  trocas.replace(2, caixa);
  EXPECT_TRUE(sameItem(trocas[0], casos[4].item));
  EXPECT_TRUE(sameItem(trocas[1], texto));
  EXPECT_TRUE(sameItem(trocas[2], caixa));
  trocas.replace(0, texto);
  EXPECT_TRUE(sameItem(trocas[0], texto));
  EXPECT_TRUE(sameItem(trocas[1], texto));
  EXPECT_TRUE(sameItem(trocas[2], caixa));

  // Saved and opened again, a page of every sort reads the same items.
  Document doc;
  doc.fonts = {FontSpec{"Arial", 8}, FontSpec{"Arial", 9}, FontSpec{"Arial", 10}, FontSpec{"Arial", 11}};
  doc.images = {QImage(4, 4, QImage::Format_RGB32)};
  PageItems semFonteGrande;
  for (const Caso& c : casos)
    if (c.item.font < doc.fonts.size() && (c.item.kind != PageItem::Text || c.item.font >= 0))
      semFonteGrande.append(c.item);
  doc.pages = {Page{QSizeF(12240, 15840), semFonteGrande}};
  QTemporaryDir dir;
  saveDocument(doc, dir.filePath("itens.rdf"));
  const Document back = loadDocument(dir.filePath("itens.rdf"));
  ASSERT_EQ(back.pages.size(), 1);
  ASSERT_EQ(back.pages[0].items.size(), semFonteGrande.size());
  for (qsizetype k = 0; k < semFonteGrande.size(); ++k) {
    const PageItem a = back.pages[0].items[k], b = semFonteGrande[k];
    EXPECT_EQ(a.kind, b.kind) << k;
    EXPECT_TRUE(sameBits(a.rect, b.rect)) << k;
    EXPECT_EQ(a.text, b.text) << k;
    EXPECT_EQ(a.color, b.color) << k;
    EXPECT_TRUE(sameBits(a.clip, b.clip)) << k;
    EXPECT_TRUE(sameBits(a.textWidth, b.textWidth)) << k;
    EXPECT_EQ(a.font, b.font) << k;
    EXPECT_EQ(a.align, b.align) << k;
  }
}

// A sealed page reads as it did, in any order of reading (a few pages are kept open at a time,
// so reading many others between opens it again); a replaced item reads what it was given
// last, and an added one opens the page for good.
TEST(ReportDocument, ASealedPageReadsAsItDidInAnyOrder) {
  const QStringList nomes = {QStringLiteral("José da Conceição"), QStringLiteral("Drogaria São João"), QString(),
                             QStringLiteral(""), QStringLiteral("7891234567895")};
  QVector<QVector<PageItem>> esperado;
  QVector<PageItems> paginas;
  for (int p = 0; p < 9; ++p) {
    QVector<PageItem> itens;
    for (int i = 0; i < 40; ++i) {
      PageItem it;
      it.kind = PageItem::Text;
      it.rect = QRectF(720 + (i % 3) * 3000, 720 + i * 240.5 + p / 3.0, 2900, 240);
      it.text = nomes[(i + p) % nomes.size()];
      if (!it.text.isEmpty()) it.text += QString::number(p * 100 + i);
      it.textWidth = 1000 + i / 7.0;
      it.color = i % 5 ? QColor(Qt::black) : QColor(10, 20, 30, 40);
      it.font = i % 2;
      it.align = i % 4 ? Align::Left : Align::Right;
      if (i == 17) it.clip = QRectF(720, 720, 900, 240);
      itens.append(it);
    }
    PageItem linha;
    linha.kind = PageItem::Line;
    linha.p1 = QPointF(720, 650.25);
    linha.p2 = QPointF(11000, 650.25 + p);
    linha.rect = QRectF(linha.p1, linha.p2).normalized();
    linha.penWidth = 15;
    itens.insert(5, linha);
    PageItems pagina;
    for (const PageItem& it : itens) pagina.append(it);
    pagina.seal();
    EXPECT_TRUE(pagina.isSealed());
    EXPECT_EQ(pagina.size(), itens.size());
    EXPECT_EQ(pagina.capacity(), itens.size());
    esperado.append(itens);
    paginas.append(pagina);
  }
  auto confere = [&](int p, const char* quando) {
    qsizetype i = 0;
    for (const PageItem& lido : paginas[p]) {
      EXPECT_TRUE(sameItem(lido, esperado[p][i])) << quando << " page " << p << " item " << i;
      ++i;
    }
    EXPECT_EQ(i, esperado[p].size()) << quando << " page " << p;
    EXPECT_TRUE(sameItem(paginas[p].value(i), PageItem{}));
  };
  for (int p : {0, 8, 1, 7, 2, 6, 3, 5, 4, 0, 8, 4}) confere(p, "read");
  // Item by item across pages: every read finds its page again.
  for (qsizetype i = 0; i < esperado[0].size(); ++i)
    for (int p = 0; p < paginas.size(); ++p) EXPECT_TRUE(sameItem(paginas[p].at(i), esperado[p][i])) << p << ' ' << i;

  PageItem numero = esperado[3][0];
  numero.text = QStringLiteral("Página 4 de 9");
  numero.textWidth = 1234.5;
  paginas[3].replace(0, numero);
  paginas[3].replace(5, esperado[3][1]);  // the line becomes a text
  paginas[3].replace(1, esperado[3][5]);  // and a text the line
  paginas[3].replace(0, numero);          // the same slot again
  esperado[3][0] = numero;
  std::swap(esperado[3][1], esperado[3][5]);
  EXPECT_TRUE(paginas[3].isSealed());
  const PageItems copia = paginas[3];  // a copy reads the same block
  for (int p : {3, 0, 1, 2, 4, 5, 3}) confere(p, "replaced");
  qsizetype i = 0;
  for (const PageItem& lido : copia) EXPECT_TRUE(sameItem(lido, esperado[3][i++])) << i;

  paginas[7].append(numero);
  esperado[7].append(numero);
  EXPECT_FALSE(paginas[7].isSealed());
  confere(7, "added to");
  paginas[8].clear();
  EXPECT_TRUE(paginas[8].isEmpty());
  EXPECT_FALSE(paginas[8].isSealed());
}

TEST(ReportDocument, FilesThatAreNotSavedReportsAreRefused) {
  QTemporaryDir dir;
  EXPECT_EQ(errorOf([&] { loadDocument(dir.filePath("nao-existe.rdf")); }), vb::ErrFileNotFound);
  QFile f(dir.filePath("lixo.rdf"));
  f.open(QIODevice::WriteOnly);
  f.write("isto não é um relatório salvo");
  f.close();
  EXPECT_EQ(errorOf([&] { loadDocument(f.fileName()); }), 321);
  // A saved report cut short is refused as well.
  auto r = amostra();
  const QString good = dir.filePath("bom.rdf");
  saveDocument(r->document(), good);
  QByteArray bytes = readFile(good);
  QFile cut(dir.filePath("cortado.rdf"));
  cut.open(QIODevice::WriteOnly);
  cut.write(bytes.left(bytes.size() / 2));
  cut.close();
  EXPECT_EQ(errorOf([&] { loadDocument(cut.fileName()); }), 321);
  EXPECT_EQ(errorOf([&] { saveDocument(r->document(), dir.filePath("sem/pasta/x.rdf")); }), 75);
}

TEST(ReportDocument, ExportsCarryTheTextsOfEveryPage) {
  auto r = amostra();
  const Document& doc = r->document();
  QTemporaryDir dir;

  exportHtml(doc, dir.filePath("r.htm"));
  const QString html = QString::fromUtf8(readFile(dir.filePath("r.htm")));
  EXPECT_TRUE(html.contains("<title>Relação de Teste</title>"));
  EXPECT_TRUE(html.contains("Ação &amp; &lt;Cia&gt;"));
  EXPECT_TRUE(html.contains("Café {x}"));
  EXPECT_EQ(html.count("class=\"pg\""), 2);
  EXPECT_EQ(html.count("<img "), 2);
  EXPECT_TRUE(html.contains("href=\"#p2\""));  // the table of contents

  exportRtf(doc, dir.filePath("r.rtf"));
  const QByteArray rtf = readFile(dir.filePath("r.rtf"));
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  EXPECT_TRUE(rtf.contains("A\\u231?\\u227?o & <Cia>"));
  EXPECT_TRUE(rtf.contains("Caf\\u233? \\{x\\}"));
  EXPECT_TRUE(rtf.contains("1.234,50"));
  EXPECT_EQ(rtf.count("\\page"), 1);
  EXPECT_TRUE(rtf.contains("\\pngblip"));
  EXPECT_TRUE(rtf.trimmed().endsWith('}'));

  const QString xlsx = dir.filePath("r.xlsx");
  exportXlsx(doc, xlsx);
  const QString strings = reporttest::runTool("unzip", {"-p", xlsx, "xl/sharedStrings.xml"});
  const QString sheet = reporttest::runTool("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"});
  EXPECT_TRUE(strings.contains("Ação &amp; &lt;Cia&gt;")) << strings.toStdString();
  EXPECT_TRUE(strings.contains("Relação de Teste"));
  EXPECT_TRUE(sheet.contains("<v>1234.5</v>")) << sheet.toStdString();  // amounts are numbers
  EXPECT_TRUE(sheet.contains("<v>-7.25</v>"));
  const QString book = reporttest::runTool("unzip", {"-p", xlsx, "xl/workbook.xml"});
  EXPECT_TRUE(book.contains("Relação de Teste"));

  const auto pages = reporttest::pdfPages(doc, dir);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(reporttest::runTool("pdffonts", {dir.filePath("saida.pdf")}).contains("LiberationSans-Bold"));  // Arial
  EXPECT_EQ(pages[0], (QStringList{"Relação de Teste", "Ação & <Cia> 1.234,50"}));
  EXPECT_EQ(pages[1], (QStringList{"Relação de Teste", "Café {x} -7,25"}));
}

TEST(ReportDocument, ExportsToAFolderThatDoesNotExistRaise75) {
  auto r = amostra();
  QTemporaryDir dir;
  const QString bad = dir.filePath("nao/existe/arquivo");
  EXPECT_EQ(errorOf([&] { exportPdf(r->document(), bad + ".pdf"); }), 75);
  EXPECT_EQ(errorOf([&] { exportHtml(r->document(), bad + ".htm"); }), 75);
  EXPECT_EQ(errorOf([&] { exportRtf(r->document(), bad + ".rtf"); }), 75);
  EXPECT_EQ(errorOf([&] { exportXlsx(r->document(), bad + ".xlsx"); }), 75);
}

// The print dialog comes through the modal-window service; the pages it chooses are printed,
// nothing when it is cancelled.
TEST(ReportView, PrintsThePagesThePrintDialogChooses) {
  auto r = amostra();
  QTemporaryDir dir;
  ReportView view;
  view.setDocument(r->documentPtr());
  struct Caso {
    const char* nome;
    bool aceita;
    QPrinter::PrintRange faixa;
    int de, ate;
    int paginas;  // printed, -1 when nothing is
  };
  const QList<Caso> casos = {
      {"todas", true, QPrinter::AllPages, 0, 0, 2},
      {"a segunda", true, QPrinter::PageRange, 2, 2, 1},
      {"cancelado", false, QPrinter::AllPages, 0, 0, -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString out = dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(c.nome)));
    testkit::modals().script("printDialog", [&](QWidget& w) {
      auto& d = dynamic_cast<QPrintDialog&>(w);
      EXPECT_EQ(d.printer()->fromPage(), 1);
      EXPECT_EQ(d.printer()->toPage(), 2);
      if (!c.aceita) return d.reject();
      d.printer()->setOutputFormat(QPrinter::PdfFormat);
      d.printer()->setOutputFileName(out);
      d.printer()->setPrintRange(c.faixa);
      if (c.faixa == QPrinter::PageRange) d.printer()->setFromTo(c.de, c.ate);
      d.done(QDialog::Accepted);  // accepted as set here, without the dialog's own fields
    });
    view.print();
    EXPECT_EQ(testkit::modals().pending(), 0);
    if (c.paginas < 0) {
      EXPECT_FALSE(QFile::exists(out));
      continue;
    }
    const auto pages = reporttest::pdfPagesOf(out);
    ASSERT_EQ(pages.size(), c.paginas);
    EXPECT_EQ(pages.last(), (QStringList{"Relação de Teste", "Café {x} -7,25"}));
  }
  // Without pages there is nothing to print and no dialog.
  ReportView vazio;
  vazio.print();
  EXPECT_EQ(testkit::modals().shown, QStringList(3, "printDialog"));
}

TEST(ReportView, NavigatesThePagesAndPaintsThem) {
  auto r = amostra();
  ReportView view;
  view.resize(800, 600);
  view.setDocument(r->documentPtr());
  EXPECT_EQ(view.pageCount(), 2);
  EXPECT_FALSE(view.tool(ReportView::ToolPrevious)->isEnabled());
  view.tool(ReportView::ToolNext)->trigger();
  EXPECT_EQ(view.currentPage(), 1);
  EXPECT_FALSE(view.tool(ReportView::ToolNext)->isEnabled());
  view.tool(ReportView::ToolFirst)->trigger();
  EXPECT_EQ(view.currentPage(), 0);
  view.setZoom(1.0);
  EXPECT_NEAR(view.scale(), view.logicalDpiX() / 1440.0, 1e-9);
  int clicked = 0;
  QObject::connect(&view, &ReportView::toolClicked, [&](int id) { clicked = id; });
  view.addTool(105, "&Pdf", "exporta")->trigger();
  EXPECT_EQ(clicked, 105);
  // The page paints: the blue logo lands in the top left part of the sheet.
  QImage img(1224, 1584, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  paintPage(p, r->document(), 0, QRectF(0, 0, 1224, 1584));
  p.end();
  EXPECT_EQ(img.pixelColor(100, 100), QColor(Qt::blue));  // margins of 720 twips, box 1200 x 600
}

// A page whose texts change font and colour from one to the next, with lines, a filled box
// and clipped texts among them, paints as each item painted on its own does.
TEST(PaintPage, EachTextHasItsOwnFontAndColourWhateverCameBefore) {
  Document doc;
  FontSpec grande;
  grande.size = 14;
  grande.bold = true;
  FontSpec pequena;
  pequena.size = 8;
  pequena.italic = true;
  doc.fonts = {grande, pequena};
  const QSizeF folha(4000, 3000);
  auto texto = [](int font, QColor cor, double y, const QString& t, QRectF clip = {}) {
    PageItem it;
    it.kind = PageItem::Text;
    it.font = font;
    it.color = cor;
    it.rect = QRectF(100, y, 3000, 300);
    it.text = t;
    it.textWidth = TextWidth(font == 0 ? FontSpec{"Arial", 14, true} : FontSpec{"Arial", 8, false, true}, t);
    it.clip = clip;
    return it;
  };
  PageItem linha;
  linha.kind = PageItem::Line;
  linha.p1 = QPointF(100, 1000);
  linha.p2 = QPointF(3800, 1000);
  linha.color = Qt::blue;
  linha.penWidth = 30;
  PageItem caixa;
  caixa.kind = PageItem::Rect;
  caixa.rect = QRectF(2000, 1800, 1500, 600);
  caixa.color = Qt::darkGreen;
  caixa.fill = Qt::yellow;
  caixa.penWidth = 20;
  const QVector<PageItem> itens = {texto(0, Qt::black, 100, "Relação de vendas"),
                                   texto(1, Qt::red, 450, "Página 1"),
                                   texto(1, Qt::red, 700, "Página 1 de 3"),
                                   linha,
                                   texto(1, Qt::red, 1100, "depois da linha"),
                                   texto(0, Qt::darkGreen, 1400, "cortado pela caixa", QRectF(100, 1400, 600, 300)),
                                   texto(0, Qt::darkGreen, 1700, "inteiro depois do corte"),
                                   caixa,
                                   texto(0, Qt::darkGreen, 2000, "sobre a caixa"),
                                   texto(1, Qt::black, 2500, "rodapé")};
  Page pagina;
  pagina.size = folha;
  for (const PageItem& it : itens) pagina.items.append(it);
  doc.pages = {pagina};
  // Each item alone, one page each, painted one over the other.
  Document soltos;
  soltos.fonts = doc.fonts;
  for (const PageItem& it : itens) soltos.pages.append(Page{folha, {it}});

  const QRectF alvo(0, 0, 800, 600);
  QImage junto(800, 600, QImage::Format_RGB32), separado(800, 600, QImage::Format_RGB32);
  junto.fill(Qt::white);
  separado.fill(Qt::white);
  {
    QPainter p(&junto);
    paintPage(p, doc, 0, alvo);
  }
  {
    QPainter p(&separado);
    for (int i = 0; i < soltos.pageCount(); ++i) paintPage(p, soltos, i, alvo);
  }
  EXPECT_TRUE(junto == separado);
  int vermelhos = 0;  // the red texts are there, in red
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (QColor(junto.pixel(x, y)).red() > 200 && QColor(junto.pixel(x, y)).green() < 80) ++vermelhos;
  EXPECT_GT(vermelhos, 20);
}

// A PDF page, whose texts are written as glyphs shaped once per text and font, shows exactly
// what drawing each text with QPainter::drawText shows: the same words in the same boxes and
// the same pixels, for accents, ligatures, blanks inside and at the end, other alphabets, a
// script written right to left, a tab, an underlined font and aligned and clipped texts.
TEST(PaintPage, APdfPageShowsWhatDrawingEachTextShows) {
  Document doc;
  doc.fonts = {FontSpec{"Arial", 8}, FontSpec{"Arial", 14.5, true}, FontSpec{"Arial", 9, false, true},
               FontSpec{"Arial", 8, false, false, true}, FontSpec{"Courier New", 10}, FontSpec{"Times New Roman", 11}};
  const QStringList textos = {"Ação & <Cia> — Café", "  brancos  no meio e no fim  ", "Farmácia São João Ltda.",
                              "1.234,56", "R$ -7,25", "fi ffl fl office", "Ωμέγα Привет", "שלום עולם",
                              "e\u0301 a\u0300 n\u0303", "€ ½ © º ª", "coluna\tseguinte", "7891234567895",
                              "Vendedor 12 - Maria José da Conceição"};
  Page pagina;
  pagina.size = QSizeF(12240, 15840);
  double y = 200;
  int n = 0;
  for (int f = 0; f < doc.fonts.size(); ++f)
    for (const QString& t : textos) {
      PageItem it;
      it.kind = PageItem::Text;
      it.font = f;
      it.color = n % 3 ? QColor(Qt::black) : QColor(Qt::darkRed);
      it.align = Align(n % 3);  // left, right, centre
      it.rect = QRectF(n % 2 ? 6200 : 300, y, 5600, 260);
      it.text = t;
      it.textWidth = TextWidth(doc.fonts[f], t);
      if (n % 7 == 3) it.clip = QRectF(it.rect.left(), y, 900, 260);
      pagina.items.append(it);
      if (n++ % 2) y += 200;
    }
  doc.pages = {pagina};

  QTemporaryDir dir;
  const QString feito = dir.filePath("paginas.pdf"), texto = dir.filePath("texto.pdf");
  exportPdf(doc, feito);
  {
    QPdfWriter w(texto);
    w.setResolution(int(TwipsPerInch));
    w.setPageSize(QPageSize(QPageSize::Letter));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    for (const PageItem& it : pagina.items) {
      const detail::FontEntry& fe = detail::fontCache().get(doc.fonts[it.font]);
      double x = it.rect.left();
      if (it.align == Align::Right) x = it.rect.right() - it.textWidth;
      if (it.align == Align::Center) x = it.rect.left() + (it.rect.width() - it.textWidth) / 2;
      p.save();
      if (!it.clip.isNull()) p.setClipRect(it.clip);
      p.setFont(fe.font);
      p.setPen(it.color);
      p.drawText(QPointF(x, it.rect.top() + fe.ascent), it.text);
      p.restore();
    }
  }
  const auto palavras = reporttest::pdfWordsOf(feito), esperadas = reporttest::pdfWordsOf(texto);
  ASSERT_EQ(palavras.size(), 1);
  ASSERT_EQ(esperadas.size(), 1);
  ASSERT_GT(esperadas[0].words.size(), 100);
  ASSERT_EQ(palavras[0].words.size(), esperadas[0].words.size());
  for (qsizetype i = 0; i < esperadas[0].words.size(); ++i) {
    EXPECT_EQ(palavras[0].words[i].text, esperadas[0].words[i].text);
    // the same places to a thousandth of a point (the PDF's numbers are decimals)
    const QRectF a = palavras[0].words[i].box, b = esperadas[0].words[i].box;
    EXPECT_TRUE(std::abs(a.left() - b.left()) < 1e-3 && std::abs(a.top() - b.top()) < 1e-3 &&
                std::abs(a.right() - b.right()) < 1e-3 && std::abs(a.bottom() - b.bottom()) < 1e-3)
        << esperadas[0].words[i].text.toStdString();
  }
  for (const QString& pdf : {feito, texto})
    reporttest::runTool("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, pdf.chopped(4)});
  const QImage imagem(feito.chopped(4) + ".png"), esperada(texto.chopped(4) + ".png");
  ASSERT_FALSE(esperada.isNull());
  EXPECT_EQ(imagem.size(), esperada.size());
  EXPECT_TRUE(imagem == esperada);
}
