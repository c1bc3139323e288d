// The change history: the update-description file, the window's lists and filters, and the
// report over the in-memory list, shown, exported, saved and opened again.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Zelto_Upd_Common.h"
#include "common/relatorio/acrAlteracao.h"
#include "common/relatorio/frmAlteracao.h"
#include "common/relatorio/tests/Janelas.h"
#include "common/relatorio/xaLista.h"
#include "db/lib/Amostra.h"
#include "tests/support/main/Copia.h"
#include "tests/support/main/PdfText.h"
#include "platform/ui/App.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Dates.h"
#include "tests/support/kit/Session.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <iostream>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QKeyEvent>

using relatoriotest::Arquivos;
using relatoriotest::Janelas;
using reporttest::pdfPages;

namespace {

QString linha(const QString& data, const QString& versao, const QString& modulo, const QString& texto) {
  return data.leftJustified(10) + "  " + versao.leftJustified(6) + "  " + modulo.leftJustified(10) + QString(12, ' ') +
         texto;
}

void grava(const QString& caminho, const QStringList& linhas, bool cp1252 = true) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  const QString texto = linhas.join("\r\n") + (linhas.isEmpty() ? "" : "\r\n");
  f.write(cp1252 ? vb::toCp1252(texto) : texto.toUtf8());
}

QStringList itens(const QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  return r;
}

class AlteracaoTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped()) return;
    cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao) values (1, 'Farmácia Modelo Ltda')");
    intEmpresa = 1;
    intEstab = 1;
    pasta = root->parent() + "/atualizacoes";
    QDir().mkpath(pasta);
    atualiza = root->file("Atualiza.dat");
    grava(atualiza, {"Vesk", "2.2.01", "09/04/2010", pasta, "fim"});
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values "
                     "(0, '47', 'GERAL', ?)",
                     {atualiza});
  }
  void alteracoes(const QStringList& linhas) { grava(pasta + "/Alteracao.txt", linhas); }
  // Loads the window, which must stay open.
  std::unique_ptr<frmAlteracao> janela() {
    auto j = std::make_unique<frmAlteracao>(nullptr, &design);
    EXPECT_TRUE(j->Form_Load());
    return j;
  }
  QStringList lista() {
    QStringList r;
    for (int i = 1; i <= xaLista.UpperBound(1); ++i)
      r << QStringList{xaLista.Value(i, 0).toString(), xaLista.Value(i, 1).toString(), xaLista.Value(i, 2).toString(),
                       xaLista.Value(i, 3).toString()}
               .join('|');
    return r;
  }

  acrAlteracao design;
  QString pasta, atualiza;
  QTemporaryDir dir;
};

const QStringList kArquivo = {
    linha("02/03/2010", "2.1.01", "REZEZA", "Desconto por item."),
    linha("02/03/2010", "2.1.01", "VUZADURAD", "Código de barras alternativo."),
    linha("5/3/2010", "2.1.02", "REZEZA", "Arredondamento do cupom."),
    linha("05/03/2010", "2.1.02", "rezeza", "Módulo em minúsculas."),
    linha("02/03/2010", "2.1.03", "GERAL", "Outra sequência do mesmo dia."),
};

}  // namespace

TEST(LeArquivoAtualiza, ReadsTheFirstFiveLinesOrNothing) {
  QTemporaryDir dir;
  struct Caso {
    const char* nome;
    QStringList linhas;
    QStringList esperado;
  };
  const QList<Caso> casos = {
      {"cinco", {"a", "b", "c", "/pasta", "e"}, {"", "a", "b", "c", "/pasta", "e"}},
      {"sete", {"a", "b", "c", "d", "e", "f", "g"}, {"", "a", "b", "c", "d", "e"}},
      {"tres", {"a", "b", "c"}, QStringList(6)},
      {"vazio", {}, QStringList(6)},
  };
  for (const Caso& c : casos) {
    const QString caminho = dir.filePath(c.nome);
    grava(caminho, c.linhas);
    EXPECT_EQ(Zelto_Upd_Common::LeArquivoAtualiza(caminho), c.esperado) << c.nome;
  }
  EXPECT_EQ(Zelto_Upd_Common::LeArquivoAtualiza(dir.filePath("nao-existe")), QStringList(6));
}

TEST_P(AlteracaoTest, LoadListsTheDatesInFileOrderUpToTheEnd) {
  QStringList linhas = kArquivo;
  linhas << "" << linha("30/04/2010", "9.9.99", "REZEZA", "depois da linha vazia");
  alteracoes(linhas);
  auto j = janela();
  EXPECT_EQ(itens(j->cmbData), (QStringList{"<> Todas as Datas", "02/03/2010", "5/3/2010", "05/03/2010", "02/03/2010"}));
  EXPECT_EQ(j->cmbData->currentIndex(), 0);
  EXPECT_EQ(j->cmbModulo->count(), 13);
  EXPECT_EQ(j->cmbModulo->itemText(0), "<Todos os Módulos>");
  EXPECT_EQ(j->cmbModulo->itemText(9), "Relatórios");
  EXPECT_EQ(j->cmbModulo->currentText(), "Rezeza");
  EXPECT_EQ(ui::screen().panelText(5), "Lendo Header de Arquivo ...");
  EXPECT_EQ(j->windowTitle(), "Relatório de Alterações do Sistema");
  EXPECT_EQ(j->cmdOK->text(), "Continua");
  EXPECT_EQ(j->cmdCancela->toolTip(), "fecha janela");
  ui::App::setEXEName("VeskCadastros");
  EXPECT_EQ(frmAlteracao::ModuloDoPrograma(), "Vuzadurad");
}

TEST_P(AlteracaoTest, LeadingLinesWithoutADateAddNoEntryToTheDateList) {
  alteracoes({linha("", "2.1.00", "REZEZA", "sem data"), linha("", "2.1.00", "GERAL", "sem data"),
              linha("02/03/2010", "2.1.01", "REZEZA", "a"), linha("", "2.1.01", "REZEZA", "sem data depois")});
  auto j = janela();
  // Only a blank date after a dated line differs from the last date added.
  EXPECT_EQ(itens(j->cmbData), (QStringList{"<> Todas as Datas", "02/03/2010", ""}));
}

TEST_P(AlteracaoTest, AFileThatBeginsWithTheEndMarkerListsNoDate) {
  alteracoes({"FIM", linha("02/03/2010", "2.1.01", "REZEZA", "nunca lida")});
  auto j = janela();
  EXPECT_EQ(itens(j->cmbData), QStringList{"<> Todas as Datas"});
  Janelas janelas;
  j->cmbModulo->setEditText("<Todos os Módulos>");
  msgs().answer(ui::OK);
  j->cmdOK_Click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].title, "Impressão");
  EXPECT_EQ(janelas.mostradas, 0);
}

TEST_P(AlteracaoTest, AMissingParameterClosesTheWindowAfterItsOwnMessage) {
  cnnBanco.Execute("delete from parametros");
  msgs().answer(ui::OK);
  frmAlteracao j(nullptr, &design);
  EXPECT_FALSE(j.Form_Load());
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("O parâmetro 0/47 não foi identificado!"));
}

TEST_P(AlteracaoTest, AMissingChangeFileIsReportedAndTheWindowCloses) {
  Janelas janelas;
  msgs().answer(ui::OK);
  frmAlteracao::Mostra();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Arquivo não localizado, Verificar o parâmetro 0/47 do módulo Geral");
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Arquivo de Alteração");
  EXPECT_EQ(janelas.mostradas, 0);
  // Atualiza.dat shorter than five lines leaves no folder either.
  grava(atualiza, {"Vesk"});
  alteracoes(kArquivo);
  msgs().answer(ui::OK);
  frmAlteracao j(nullptr, &design);
  EXPECT_FALSE(j.Form_Load());
  EXPECT_EQ(msgs().shown.size(), 2);
}

TEST_P(AlteracaoTest, ContinueFiltersByModuleInCapitalsAndByTheDayOfTheDate) {
  alteracoes(kArquivo);
  auto j = janela();
  Janelas janelas;
  j->cmdOK_Click();  // "Rezeza" of every date
  EXPECT_EQ(lista(), (QStringList{"02/03/2010|2.1.01|REZEZA|Desconto por item.",
                                  "5/3/2010|2.1.02|REZEZA|Arredondamento do cupom."}));
  EXPECT_EQ(janelas.mostradas, 1);
  j->cmbModulo->setCurrentIndex(0);  // every module of one day, written with or without zeros
  j->cmbData->setCurrentIndex(3);
  j->cmdOK_Click();
  EXPECT_EQ(lista(), (QStringList{"5/3/2010|2.1.02|REZEZA|Arredondamento do cupom.",
                                  "05/03/2010|2.1.02|rezeza|Módulo em minúsculas."}));
  // One day of every module: its lines from both runs of that date, in file order.
  j->cmbData->setCurrentIndex(1);
  j->cmdOK_Click();
  EXPECT_EQ(lista().size(), 3);
  EXPECT_EQ(janelas.paginas->pageText(0).count("Data: 02/03/2010"), 1);
  // Every date: the same date in two runs of lines forms two groups.
  j->cmbData->setCurrentIndex(0);
  j->cmdOK_Click();
  EXPECT_EQ(lista().size(), 5);
  EXPECT_EQ(janelas.paginas->pageText(0).count("Data: 02/03/2010"), 2);
  // Running it again gives the same list.
  j->cmdOK_Click();
  EXPECT_EQ(lista().size(), 5);
  EXPECT_EQ(janelas.mostradas, 5);
}

TEST_P(AlteracaoTest, FieldsAreTakenByColumnAndTheTextIsCutAt2000) {
  const QString longo = QString(1990, 'a') + "0123456789ABCDEF";
  alteracoes({linha("02/03/2010", "2.1.01", "REZEZA", longo), "02/03/2010  2.1.01  REZ", "02/03/2010  2.1."});
  auto j = janela();
  j->cmbModulo->setCurrentIndex(0);
  Janelas janelas;
  j->cmdOK_Click();
  ASSERT_EQ(xaLista.UpperBound(1), 3);
  EXPECT_EQ(xaLista.Value(1, 3).toString(), QString(1990, 'a') + "0123456789");
  EXPECT_EQ(xaLista.Value(2, 2).toString(), "REZ");
  EXPECT_EQ(xaLista.Value(2, 3).toString(), "");
  EXPECT_EQ(xaLista.Value(3, 1).toString(), "2.1.");
  EXPECT_EQ(xaLista.Value(3, 2).toString(), "");
  EXPECT_TRUE(xaLista.Value(1, 4).isNull() || !xaLista.Value(1, 4).isValid());
}

TEST_P(AlteracaoTest, ADateTextThatIsNoDateMatchesOnlyAsWritten) {
  alteracoes({linha("sem data", "2.1.01", "REZEZA", "a"), linha("02/03/2010", "2.1.01", "REZEZA", "b")});
  auto j = janela();
  Janelas janelas;
  j->cmbData->setEditText("sem data");
  j->cmdOK_Click();
  EXPECT_EQ(lista(), QStringList{"sem data|2.1.01|REZEZA|a"});
}

TEST_P(AlteracaoTest, TheKeyCtrlShiftF1NamesTheWindow) {
  alteracoes(kArquivo);
  auto j = janela();
  msgs().answer(ui::OK);
  QKeyEvent tecla(QEvent::KeyPress, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
  QCoreApplication::sendEvent(j.get(), &tecla);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "(frmAlteracao) / Geral");
  EXPECT_EQ(msgs().shown[0].style, 64);
  EXPECT_EQ(msgs().shown[0].title, "Nome do form e Módulo");
}

TEST_P(AlteracaoTest, MoreThan32767LinesAreAllPrinted) {
  QStringList linhas;
  const int n = 33000;
  linhas.reserve(n);
  for (int i = 1; i <= n; ++i)
    linhas << linha(QStringLiteral("%1/03/2010").arg(1 + i / 2000, 2, 10, QChar('0')), "3.0.00", "REZEZA",
                    QStringLiteral("Alteração %1").arg(i));
  alteracoes(linhas);
  auto j = janela();
  Janelas janelas;
  j->cmdOK_Click();
  EXPECT_EQ(xaLista.UpperBound(1), n);
  ASSERT_TRUE(janelas.paginas);
  const report::Document& doc = *janelas.paginas;
  EXPECT_GT(doc.pageCount(), 400);
  EXPECT_TRUE(doc.pageText(doc.pageCount() - 1).contains("Alteração 33000"));
  int detalhes = 0;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const report::PageItem& it : doc.pages[p].items)
      if (it.text.startsWith(QStringLiteral("Alteração "))) ++detalhes;
  EXPECT_EQ(detalhes, n);
}

// The sample file of the folder data, shown in the viewer, exported to every format, saved
// and opened again.
TEST_P(AlteracaoTest, TheSampleFileThroughTheViewerAndEveryExport) {
  QFile::copy(testkit::noFonte(VESK_TEST_DATA "/Alteracao.txt"), pasta + "/Alteracao.txt");
  auto j = janela();
  EXPECT_EQ(itens(j->cmbData).size(), 9);  // eight dates, the 02/03 of a later run listed again
  j->cmbModulo->setCurrentIndex(0);
  Janelas janelas;
  Arquivos arquivos;
  arquivos.respostas << dir.filePath("alteracoes.pdf") << dir.filePath("alteracoes.htm")
                     << dir.filePath("alteracoes.rtf") << dir.filePath("alteracoes.xlsx") << dir.filePath("salvo.rdf");
  QList<QStringList> pdf;
  janelas.acaoViewer = [&](frmViewer& v) {
    EXPECT_EQ(v.windowTitle(), "Relação de alterações do sistema");
    msgs().answer(ui::OK);  // the RTF warning
    for (int id : {frmViewer::Pdf, frmViewer::Html, frmViewer::Rtf, frmViewer::Excel, frmViewer::RdfSalvar})
      v.arvViewer->tool(id)->trigger();
    EXPECT_EQ(arquivos.pedidos[4].nome, "acrAlteracao.rdf");
  };
  j->cmdOK_Click();
  ASSERT_EQ(janelas.mostradas, 1);
  EXPECT_EQ(xaLista.UpperBound(1), 77);

  pdf = reporttest::pdfPagesOf(dir.filePath("alteracoes.pdf"));
  if (qEnvironmentVariableIsSet("VESK_MOSTRA_PDF")) std::cout << reporttest::runTool("pdftotext", {"-layout", dir.filePath("alteracoes.pdf"), "-"}).toStdString();
  ASSERT_GE(pdf.size(), 2);
  const int total = int(pdf.size());
  for (int p = 0; p < total; ++p) {
    const QStringList& pg = pdf[p];
    EXPECT_TRUE(pg.join('\n').contains("Relação de alteração do sistema")) << p;
    EXPECT_TRUE(pg.join('\n').contains(QStringLiteral("Pág.: %1/%2").arg(p + 1, 3, 10, QChar('0')).arg(total, 3, 10, QChar('0'))))
        << pg.join('\n').toStdString();
    EXPECT_TRUE(pg.join('\n').contains("Farmácia Modelo Ltda"));
    EXPECT_TRUE(pg.last().startsWith("acrAlteracao.rdf")) << pg.join('\n').toStdString();
  }
  const QStringList todas = reporttest::allLines(pdf);
  const QStringList datas = reporttest::linesStarting(todas, {"Data:"});
  EXPECT_EQ(datas, (QStringList{"Data: 02/03/2010", "Data: 05/03/2010", "Data: 12/03/2010", "Data: 19/03/2010",
                                "Data: 26/03/2010", "Data: 02/03/2010", "Data: 09/04/2010", "Data: 16/04/2010"}));
  EXPECT_TRUE(todas.contains("2.1.03 receber Baixa parcial de títulos (módulo escrito em minúsculas no arquivo)."));
  EXPECT_FALSE(todas.join('\n').contains("Linha depois do fim"));
  // The long change text wraps onto more lines, all of them printed.
  EXPECT_TRUE(todas.join(' ').contains("volta a fechar com o caixa do dia."));

  const QString html = QString::fromUtf8([&] {
    QFile f(dir.filePath("alteracoes.htm"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }());
  EXPECT_TRUE(html.contains("Baixa parcial de títulos"));
  EXPECT_EQ(html.count("class=\"pg\""), total);
  QFile rtf(dir.filePath("alteracoes.rtf"));
  ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
  const QByteArray rtfBytes = rtf.readAll();
  EXPECT_TRUE(rtfBytes.contains("Baixa parcial de t\\u237?tulos"));
  EXPECT_EQ(rtfBytes.count("\\page"), total - 1);
  const QString strings = reporttest::runTool("unzip", {"-p", dir.filePath("alteracoes.xlsx"), "xl/sharedStrings.xml"});
  EXPECT_TRUE(strings.contains("Baixa parcial de títulos")) << strings.left(500).toStdString();
  EXPECT_TRUE(strings.contains("16/04/2010"));

  // Saved and opened again: the same pages.
  frmViewer aberto;
  arquivos.respostas << dir.filePath("salvo.rdf");
  aberto.arvViewer->tool(frmViewer::RdfAbrir)->trigger();
  ASSERT_EQ(aberto.arvViewer->pageCount(), total);
  EXPECT_EQ(pdfPages(*aberto.pages(), dir, "reaberto.pdf"), pdf);
}

// A new installation's root opens in the change history: its Atualiza.dat where the
// parameter's default points, the sample change file, and the logo in the report header.
TEST_P(AlteracaoTest, TheSampleFilesOfANewInstallationOpen) {
  QFile::remove(atualiza);
  Amostra::PreparaRaiz(root->parent());
  auto j = janela();
  EXPECT_EQ(QFileInfo(j->arquivoAlteracao()).canonicalFilePath(),
            QFileInfo(root->file("atualizacoes/Alteracao.txt")).canonicalFilePath());
  const QStringList datas = itens(j->cmbData);
  ASSERT_GE(datas.size(), 5);
  EXPECT_EQ(datas.first(), "<> Todas as Datas");
  for (qsizetype i = 1; i < datas.size(); ++i) EXPECT_TRUE(vb::parseDate(datas[i])) << datas[i].toStdString();
  j->cmbModulo->setCurrentIndex(0);
  Janelas janelas;
  j->cmdOK_Click();
  ASSERT_EQ(janelas.mostradas, 1);
  EXPECT_GE(xaLista.UpperBound(1), 30);
  const report::Document& doc = *janelas.paginas;
  ASSERT_EQ(doc.images.size(), 1);
  EXPECT_FALSE(doc.images[0].isNull());
  EXPECT_TRUE(doc.pageText(0).contains("Relação de alteração do sistema"));
}

// Shows the change history of the sample file on screen, for a look under a display:
//   QT_QPA_PLATFORM=xcb common_relatorio_tests --gtest_also_run_disabled_tests
//     --gtest_filter='*DISABLED_MostraNoVisualizador*'
// With VESK_CAPTURA=<file.png> the viewer saves a picture of itself and closes after 2 s.
TEST_P(AlteracaoTest, DISABLED_MostraNoVisualizador) {
  QFile::copy(testkit::noFonte(VESK_TEST_DATA "/Alteracao.txt"), pasta + "/Alteracao.txt");
  QImage logo(350, 150, QImage::Format_RGB32);
  logo.fill(QColor(0, 90, 160));
  logo.save(root->file("logorel.bmp"));
  const QString captura = qEnvironmentVariable("VESK_CAPTURA");
  if (!captura.isEmpty())
    QTimer::singleShot(2000, [captura] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == "frmViewer") {
          w->grab().save(captura);
          w->close();
        }
    });
  auto antigo = relatorio::setExecutorModal({});
  auto j = janela();
  j->cmbModulo->setCurrentIndex(0);
  msgs().answerAll();
  j->cmdOK_Click();
  relatorio::setExecutorModal(antigo);
}

VESK_DB_SUITE(AlteracaoTest);
