// The report viewer's own tools: save and open the saved-report format, the exports, their
// file dialogs and the handling of failures.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/frmViewer.h"
#include "common/relatorio/tests/Janelas.h"
#include "tests/support/main/EscutaProgresso.h"
#include "tests/support/main/PdfText.h"
#include "tests/support/main/ScriptedModals.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "tests/support/kit/Session.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

using relatoriotest::Arquivos;

namespace {

class Duas : public report::Report {
 public:
  Duas() {
    setCaption("Relação de Teste");
    setDocumentName("acrTeste.rdf");
    Detail().addTextBox("fldTexto", 0, 0, 4000, 240, "fldTexto");
    Detail().setHeight(240);
    Detail().setNewPage(report::NewPage::After);
  }
  void ActiveReport_DataInitialize() override { fields().add("fldTexto"); }
  void ActiveReport_ReportStart() override { n_ = 0; }
  void ActiveReport_FetchData(bool& eof) override {
    if (n_ == 2) return;
    field("fldTexto") = n_ == 0 ? "primeira página" : "segunda página";
    toc().add(QStringLiteral("Página %1").arg(++n_));
    eof = false;
  }

 private:
  int n_ = 0;
};

class ViewerTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped()) return;
    viewer = std::make_unique<frmViewer>();
    viewer->RunReport(design);
  }
  void clica(int id) { viewer->arvViewer->tool(id)->trigger(); }
  QString pasta() { return dir.path(); }
  bool existe(const QString& nome) { return QFileInfo::exists(dir.filePath(nome)); }

  Duas design;
  std::unique_ptr<frmViewer> viewer;
  QTemporaryDir dir;
  Arquivos arquivos;
};

}  // namespace

TEST_P(ViewerTest, RunReportShowsThePagesUnderTheDesignsCaption) {
  EXPECT_EQ(viewer->windowTitle(), "Relação de Teste");
  EXPECT_EQ(viewer->Tag(), "acrTeste.rdf");
  EXPECT_EQ(viewer->arvViewer->pageCount(), 2);
  EXPECT_EQ(viewer->arvViewer->zoom(), report::ReportView::FitWidth);
  const QStringList captions = {"&Rdf", "&Abrir-Rdf", "&Rtf", "&Html", "&Excel", "&Pdf"};
  for (int id = 100; id <= 105; ++id) {
    ASSERT_TRUE(viewer->arvViewer->tool(id)) << id;
    EXPECT_EQ(viewer->arvViewer->tool(id)->text(), captions[id - 100]);
  }
  EXPECT_EQ(viewer->arvViewer->tool(102)->toolTip(), "exporta relatório para padrão Ritch Text");
  frmViewer vazio;
  EXPECT_EQ(vazio.windowTitle(), "Visualizador de Relatórios");
}

// At 800 pixels across every tool stands on a tool bar, none behind an overflow button: the
// window's tools take a row of their own, and go back beside the others on a wider window.
TEST_P(ViewerTest, EveryToolIsVisibleOnAWindow800PixelsWide) {
  viewer->show();
  for (const int largura : {800, 1600}) {
    SCOPED_TRACE(largura);
    viewer->setWindowState(Qt::WindowNoState);
    viewer->setGeometry(0, 0, largura, 600);
    QApplication::processEvents();
    ASSERT_EQ(viewer->width(), largura);
    const report::ReportView& v = *viewer->arvViewer;
    EXPECT_EQ(v.toolsOnTwoRows(), largura == 800);
    int ferramentas = 0;
    for (QToolBar* barra : {v.toolBar(), v.windowToolBar()}) {
      for (QAction* a : barra->actions()) {
        if (a->isSeparator()) continue;
        QWidget* w = barra->widgetForAction(a);
        ASSERT_TRUE(w) << a->text().toStdString();
        EXPECT_TRUE(w->isVisible()) << a->text().toStdString();
        EXPECT_LE(w->mapTo(viewer.get(), QPoint(w->width(), 0)).x(), largura) << a->text().toStdString();
        ++ferramentas;
      }
      for (QToolButton* b : barra->findChildren<QToolButton*>("qt_toolbar_ext_button")) EXPECT_FALSE(b->isVisible());
    }
    EXPECT_EQ(ferramentas, 16);  // eight tools of the preview, its page and zoom boxes, six of the window
    const int linha = v.windowToolBar()->mapTo(viewer.get(), QPoint(0, 0)).y();
    EXPECT_EQ(linha > v.toolBar()->mapTo(viewer.get(), QPoint(0, 0)).y(), largura == 800);
    for (int id = 100; id <= 105; ++id) {
      auto* botao = qobject_cast<QToolButton*>(v.windowToolBar()->widgetForAction(v.tool(id)));
      ASSERT_TRUE(botao);
      EXPECT_EQ(botao->text(), v.tool(id)->text().remove(u'&'));  // the caption without its mnemonic mark
      EXPECT_EQ(botao->toolTip(), v.tool(id)->toolTip());
    }
  }
}

TEST_P(ViewerTest, SavesTheSavedReportFormatAndOpensItAgain) {
  arquivos.respostas << dir.filePath("salvo");  // typed without the extension
  clica(frmViewer::RdfSalvar);
  ASSERT_EQ(arquivos.pedidos.size(), 1);
  const relatorio::PedidoArquivo& p = arquivos.pedidos[0];
  EXPECT_TRUE(p.salvar);
  EXPECT_EQ(p.nome, "acrTeste.rdf");
  EXPECT_EQ(p.filtro, "Relatório (*.rdf)|*.rdf");
  EXPECT_EQ(p.pasta, ui::App::Path());  // parameter 16/"000001" missing
  EXPECT_TRUE(p.confirmaSobrescrita);
  ASSERT_TRUE(existe("salvo.rdf"));

  frmViewer outro;
  outro.setWindowTitle("Título anterior");
  arquivos.respostas << dir.filePath("salvo.rdf");
  outro.arvViewer->tool(frmViewer::RdfAbrir)->trigger();
  EXPECT_FALSE(arquivos.pedidos[1].salvar);
  EXPECT_EQ(outro.source(), nullptr);
  EXPECT_EQ(outro.windowTitle(), "Título anterior");
  ASSERT_EQ(outro.arvViewer->pageCount(), 2);
  EXPECT_EQ(outro.pages()->pageText(1), "segunda página");
  EXPECT_EQ(outro.pages()->toc.size(), 2);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(ViewerTest, ADocumentNameWithoutAPointProposesRdf) {
  design.setDocumentName("semponto");
  viewer->RunReport(design);
  clica(frmViewer::RdfSalvar);  // cancelled
  EXPECT_EQ(arquivos.pedidos[0].nome, "rdf");
  EXPECT_TRUE(QDir(pasta()).isEmpty());
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(ViewerTest, DialogsOpenInTheFolderOfTheParameter) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values "
                   "(16, '000001', 'GERAL', ?)",
                   {"  " + pasta() + "  "});
  clica(frmViewer::Pdf);
  EXPECT_EQ(arquivos.pedidos[0].pasta, pasta());
  cnnBanco.Execute("update parametros set par_descricao = '   ' where par_tabela = 16");
  clica(frmViewer::Pdf);
  EXPECT_EQ(arquivos.pedidos[1].pasta, ui::App::Path());
}

TEST_P(ViewerTest, ExportsToEachFormat) {
  msgs().answer(ui::OK);  // the RTF warning
  arquivos.respostas << dir.filePath("r.rtf") << dir.filePath("r.htm") << dir.filePath("r") << dir.filePath("r.pdf");
  clica(frmViewer::Rtf);
  clica(frmViewer::Html);
  clica(frmViewer::Excel);
  clica(frmViewer::Pdf);
  EXPECT_TRUE(existe("r.rtf"));
  EXPECT_TRUE(existe("r.htm"));
  EXPECT_TRUE(existe("r.xlsx"));
  EXPECT_EQ(arquivos.pedidos[2].filtro, "Planilha Excel (*.xlsx)|*.xlsx");
  EXPECT_EQ(arquivos.pedidos[1].filtro, "Html (*.htm)|*.htm");
  EXPECT_TRUE(arquivos.pedidos[3].nome.isEmpty());
  const auto pages = reporttest::pdfPagesOf(dir.filePath("r.pdf"));
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0], QStringList{"primeira página"});
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].title, "EXPORTANDO PÁGINAS");
  EXPECT_EQ(msgs().shown[0].style, 48);
  EXPECT_EQ(msgs().shown[0].text,
            "Procedimento não recomendado quando existir\ro logotipo da empresa em relatórios com mais de 3 "
            "páginas\r\rObs; O padrão Rtf gera coordenadas para cada página de logotipo\rprovocando lentidão na "
            "exportação.");
}

// A long export or printing shows its advance page by page in the status bar's progress, with
// the windows repainting meanwhile; the bar goes when it ends.
TEST_P(ViewerTest, ExportsAndPrintingDriveTheProgressBarByTheirPages) {
  for (const auto& [id, nome] : {std::pair{int(frmViewer::Pdf), "r.pdf"}, {int(frmViewer::Html), "r.htm"},
                                 {int(frmViewer::Rtf), "r.rtf"}, {int(report::ReportView::ToolPrint), "impresso.pdf"}}) {
    SCOPED_TRACE(nome);
    if (id == report::ReportView::ToolPrint) {
      testkit::modals().script("printDialog", [&, nome = nome](QWidget& w) {
        auto& d = dynamic_cast<QPrintDialog&>(w);
        d.printer()->setOutputFormat(QPrinter::PdfFormat);
        d.printer()->setOutputFileName(dir.filePath(nome));
        d.done(QDialog::Accepted);
      });
    } else {
      msgs().answer(ui::OK);  // the RTF warning
      arquivos.respostas << dir.filePath(nome);
    }
    EscutaProgresso escuta;
    clica(id);
    EXPECT_TRUE(existe(nome));
    EXPECT_TRUE(escuta.avancou()) << escuta.barras.join(", ").toStdString();
    EXPECT_TRUE(escuta.eventoRodou);
    EXPECT_FALSE(escuta.barraNoEvento.isEmpty());
    EXPECT_TRUE(ui::screen().panelText(6).isEmpty());
  }
}

TEST_P(ViewerTest, TheRtfWarningComesBeforeTheDialogEvenWhenItIsCancelled) {
  msgs().answer(ui::OK);
  clica(frmViewer::Rtf);
  EXPECT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(arquivos.pedidos.size(), 1);
  EXPECT_TRUE(QDir(pasta()).isEmpty());
}

TEST_P(ViewerTest, TheOverwritePromptStaysOnAfterTheSaveInThatWindow) {
  msgs().answer(ui::OK);
  clica(frmViewer::Rtf);
  EXPECT_FALSE(arquivos.pedidos.last().confirmaSobrescrita);
  clica(frmViewer::RdfSalvar);
  clica(frmViewer::Html);
  EXPECT_TRUE(arquivos.pedidos.last().confirmaSobrescrita);
  frmViewer outro;
  outro.arvViewer->tool(frmViewer::Html)->trigger();
  EXPECT_FALSE(arquivos.pedidos.last().confirmaSobrescrita);
}

TEST_P(ViewerTest, ExcelAndPdfOfAViewerWithoutPagesWriteNothing) {
  frmViewer vazio;
  arquivos.respostas << dir.filePath("v.xlsx") << dir.filePath("v.pdf");
  vazio.arvViewer->tool(frmViewer::Excel)->trigger();
  vazio.arvViewer->tool(frmViewer::Pdf)->trigger();
  EXPECT_EQ(arquivos.pedidos.size(), 2);
  EXPECT_TRUE(QDir(pasta()).isEmpty());
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(ViewerTest, AFailureIsLoggedAndShownAndTheWindowGoesOn) {
  arquivos.respostas << dir.filePath("nao/existe/r.pdf");
  msgs().answer(ui::OK);
  clica(frmViewer::Pdf);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("erro número: 75\rNão foi possível gravar o arquivo"));
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "OCORREU ERRO NO PROCESSAMENTO");
  const QString log = root->readFile("erros" + ui::clock().now().toString("yyyyMMdd") + ".log");
  EXPECT_TRUE(log.contains("frmViewer.arvViewer_ToolbarClick 75")) << log.toStdString();
  // The kit's own tools write nothing to the log.
  QFile::remove(root->file("erros" + ui::clock().now().toString("yyyyMMdd") + ".log"));
  viewer->arvViewer->tool(report::ReportView::ToolNext)->trigger();
  EXPECT_EQ(viewer->arvViewer->currentPage(), 1);
  EXPECT_FALSE(QFileInfo::exists(root->file("erros" + ui::clock().now().toString("yyyyMMdd") + ".log")));
  arquivos.respostas << dir.filePath("ok.pdf");
  clica(frmViewer::Pdf);
  EXPECT_TRUE(existe("ok.pdf"));
}

// A printer that cannot start (here a PDF printer whose folder does not exist) is reported and
// logged as the other tools' failures are; the window goes on and prints afterwards.
TEST_P(ViewerTest, APrinterThatFailsIsReportedAndTheWindowGoesOn) {
  for (const QString& saida : {dir.filePath("nao/existe/r.pdf"), dir.filePath("impresso.pdf")}) {
    testkit::modals().script("printDialog", [saida](QWidget& w) {
      auto& d = dynamic_cast<QPrintDialog&>(w);
      d.printer()->setOutputFormat(QPrinter::PdfFormat);
      d.printer()->setOutputFileName(saida);
      d.done(QDialog::Accepted);
    });
    if (saida.contains("nao/existe")) msgs().answer(ui::OK);
    clica(report::ReportView::ToolPrint);
  }
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("erro número: 482\rErro de impressora")) << msgs().shown[0].text.toStdString();
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "OCORREU ERRO NO PROCESSAMENTO");
  const QString log = root->readFile("erros" + ui::clock().now().toString("yyyyMMdd") + ".log");
  EXPECT_TRUE(log.contains("frmViewer.arvViewer_ToolbarClick 482")) << log.toStdString();
  EXPECT_TRUE(existe("impresso.pdf"));
  EXPECT_TRUE(ui::screen().panelText(6).isEmpty());
}

TEST_P(ViewerTest, GeraHtmlWritesThePageThatShowsASavedReport) {
  arquivos.respostas << dir.filePath("vendas.rdf");
  clica(frmViewer::RdfSalvar);
  viewer->GeraHTML(dir.filePath("vendas.rdf"), "Vendas");
  QFile f(dir.filePath("vendas.html"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray all = f.readAll();
  const QList<QByteArray> linhas = all.split('\n');
  ASSERT_EQ(linhas.size(), 22);  // 21 lines and nothing after the last line end
  EXPECT_EQ(linhas[2], "<TITLE>Vendas</TITLE>\r");
  EXPECT_EQ(linhas[13], "Sub Window_onLoad()\r\r");
  EXPECT_EQ(linhas[15], "    ARViewer1.DataPath = \"vendas.rdf\"\r\r");
  EXPECT_EQ(linhas[16], "End Sub\r\r");
  EXPECT_EQ(linhas[20], "</HTML>\r");
}

VESK_DB_SUITE(ViewerTest);
