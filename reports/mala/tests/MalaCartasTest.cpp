// The mailing's letters and labels from templates: letters from a DOCX whose placeholders are split
// over runs and written in mixed case and from the sample ODT, made PDF, printed on the default
// printer (a file printer) and read back with pdftotext; the labels merged into the sample label
// sheet and reopened; the refusals before printing; the template pickers.

#include "reports/mala/tests/MalaFixture.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "common/FuncoesDiv.h"
#include "platform/mailmerge/ConversaoPdf.h"
#include "platform/mailmerge/MalaDireta.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/Abridor.h"
#include "platform/ui/App.h"
#include "platform/zip/ZipEntradas.h"
#include "tests/support/main/ScriptedModals.h"
#include "tests/support/kit/AbridorGravado.h"
#include "tests/support/kit/ParagrafosOdt.h"

using namespace malatest;

namespace {

QString textoPdfMalaCartas(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// A letter as Word writes it: the name's placeholder over three runs, the city's in mixed case.
void gravaCartaDocx(const QString& caminho) {
  const QByteArray ns = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
  QList<zip::Entrada> e = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
       "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document " + ns +
           "><w:body><w:p><w:r><w:t xml:space=\"preserve\">Prezada </w:t></w:r><w:r><w:t>@nome_</w:t></w:r>"
           "<w:r><w:rPr><w:b/></w:rPr><w:t>cli</w:t></w:r><w:r><w:t>ente</w:t></w:r></w:p>"
           "<w:p><w:r><w:t xml:space=\"preserve\">Cidade @CIDADE_Cliente RG @rg_cliente em @nascimento_cliente"
           "</w:t></w:r></w:p></w:body></w:document>"},
  };
  QString erro;
  ASSERT_TRUE(zip::GravaEntradas(caminho, e, erro)) << erro.toStdString();
}

QString copiaAmostraMala(const QString& nome, const QString& pasta) {
  const QString destino = QDir(pasta).filePath(nome);
  EXPECT_TRUE(QFile::copy(":/db/sample/cartas/" + nome, destino)) << nome.toStdString();
  return destino;
}

class MalaCartasTest : public MalaTest {
 protected:
  void SetUp() override {
    MalaTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    abridor = std::make_shared<testkit::AbridorGravado>();
    anterior = ui::setAbridor(abridor);
    print::addFilePrinter("ArquivoMala", dir.filePath("fila.prn"));
    print::setDefaultPrinter("ArquivoMala");
    frmccrCartasMala::Seleciona(todos(frmccrCartasMala::Clientes));
  }
  void TearDown() override {
    ui::setAbridor(anterior);
    print::setDefaultPrinter({});
    print::removeFilePrinter("ArquivoMala");
    MalaTest::TearDown();
  }
  void marca(const QStringList& codigos) {
    for (const QString& c : codigos)
      cnnBanco.Execute("update spool_mala_direta set cf_status = -1 where cf_codigo = ?", {c});
  }
  bool semLibreOffice() {
    if (!mailmerge::ProgramaLibreOffice().isEmpty()) return false;
    if (testkit::underCI()) ADD_FAILURE() << "LibreOffice ausente sob CI";
    return true;
  }

  QTemporaryDir dir;
  std::shared_ptr<testkit::AbridorGravado> abridor;
  std::shared_ptr<ui::Abridor> anterior;
};

TEST_P(MalaCartasTest, UmaCartaImpressaPorLinhaMarcadaDaTabela) {
  if (semLibreOffice()) GTEST_SKIP() << "LibreOffice não instalado";
  gravaCartaDocx(dir.filePath("carta.docx"));
  marca({"00001", "00003"});
  auto j = abre();
  // Marked after the window read its rows: the letters still take what the table holds.
  marca({"00120"});
  j->tdbPath->setText(dir.filePath("carta.docx"));
  j->cmdImprime_Click();
  EXPECT_TRUE(msgs().shown.isEmpty());
  const QStringList esperado = {"Prezada ANA LIMA Cidade CURITIBA RG 12.345.678-9 em 15/03/1980",
                                "Prezada CARLA DIAS Cidade CURITIBA RG 12.345.678-9 em 10/03/1975",
                                "Prezada EDU FARIA Cidade MARINGA RG 12.345.678-9 em 31/12/2000"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(textoPdfMalaCartas(dir.filePath(QString("fila-%1.pdf").arg(i + 1))), esperado[i]);
  EXPECT_FALSE(QFile::exists(dir.filePath("fila-4.pdf")));

  // The sample letter (ODT, a placeholder in a span), its path from the program folder.
  const QString pasta = QDir(ui::App::Path()).filePath("../cartas");
  QDir().mkpath(pasta);
  copiaAmostraMala("CartaMalaDireta.odt", pasta);
  cnnBanco.Execute("update spool_mala_direta set cf_status = 0 where cf_codigo <> '00001'");
  j->tdbPath->setText("../cartas/CartaMalaDireta.odt");
  j->cmdImprime_Click();
  EXPECT_TRUE(msgs().shown.isEmpty());
  const QString carta = textoPdfMalaCartas(dir.filePath("fila-4.pdf"));
  for (const char* parte : {"A(o) Sr(a). ANA LIMA", "RUA A, 1 - CENTRO", "CEP 80010000 - CURITIBA/PR",
                            "CPF/CNPJ 11122233344", "nascimento em 15/03/1980"})
    EXPECT_TRUE(carta.contains(QString::fromUtf8(parte))) << parte << "\n" << carta.toStdString();
  EXPECT_FALSE(carta.contains("@")) << carta.toStdString();
}

TEST_P(MalaCartasTest, EtiquetasMescladasNaFolhaEAbertas) {
  const QString modelo = copiaAmostraMala("EtiquetasMalaDireta.odt", dir.path());
  marca({"00001", "00002", "00003", "00120", "00121"});
  cnnBanco.Execute("update spool_mala_direta set cf_status = 0 where cf_codigo = '00002'");
  strEstacao = "ESTACAO2";
  frmccrCartasMala::Seleciona(todos(frmccrCartasMala::Fornecedores));
  marca({"00004"});
  strEstacao = "ESTACAO1";
  cnnBanco.Execute("update spool_mala_direta set cf_status = 0 where cf_codigo = '00004' and cf_estacao = ?",
                   {Sessao::EstacaoRelatorio()});
  auto j = abre();
  j->tdbPathEt->setText(modelo);
  j->cmdImprimeEt_Click();
  EXPECT_TRUE(msgs().shown.isEmpty());
  ASSERT_EQ(abridor->abertos.size(), 1);
  const QStringList paragrafos = testkit::ParagrafosOdt(abridor->abertos[0], true);
  // Four labels of this station in the table's order, the fifth and sixth places empty.
  const QStringList esperado = {"ANA LIMA",   "RUA A, 1", "CENTRO", "80010000 CURITIBA", "CARLA DIAS", "RUA A, 1",
                                "CENTRO",     "80010000 CURITIBA",  "EDU FARIA", "RUA A, 1",   "CENTRO",
                                "80010000 MARINGA", "FABIO GOMES", "RUA A, 1", "CENTRO", "80010000 CURITIBA",
                                "", "", "", " ", "", "", "", " "};
  EXPECT_EQ(paragrafos, esperado);
}

TEST_P(MalaCartasTest, RecusasAntesDeImprimir) {
  auto j = abre();
  j->tdbPath->setText(dir.filePath("carta.docx"));  // no such file yet
  j->tdbPathEt->setText("");
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    bool etiquetas;
    const char* texto;
    int estilo;
    QWidget* foco;
  };
  const std::vector<Caso> casos = {
      {"nenhuma marcada", [] {}, false, "Você deve selecionar o cliente ou colaborador para impressão.", 16, static_cast<QWidget*>(nullptr)},
      {"modelo da carta ausente", [&] { marca({"00001"}); }, false, "Favor selecionar o Modelo da Carta.", 64,
       j->cmdPath},
      {"modelo da etiqueta vazio", [] {}, true, "Favor selecionar o Modelo da Etiqueta.", 64, j->cmdPathEt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    msgs().reset();
    msgs().answer(1);
    c.prepara();
    c.etiquetas ? j->cmdImprimeEt_Click() : j->cmdImprime_Click();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.texto));
    EXPECT_EQ(msgs().shown[0].style, c.estilo);
    if (c.foco) { EXPECT_TRUE(c.foco->hasFocus()); }
  }
  EXPECT_TRUE(QDir(dir.path()).entryList({"fila*"}).isEmpty());
  EXPECT_TRUE(abridor->abertos.isEmpty());

  // Without LibreOffice the letters fail and say why.
  gravaCartaDocx(dir.filePath("carta.docx"));
  QTemporaryDir vazio;
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", vazio.path().toUtf8());
  msgs().reset();
  msgs().answer(1);
  j->cmdImprime_Click();
  qputenv("PATH", path);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8("Não foi possível imprimir todas as cartas.\n\rO LibreOffice não "
                                                    "está instalado; não foi possível gerar o PDF."));
  EXPECT_EQ(msgs().shown[0].title, QString::fromUtf8("Impressão Carta de Cobrança"));
  EXPECT_TRUE(QDir(dir.path()).entryList({"fila*"}).isEmpty());
}

TEST_P(MalaCartasTest, SeletoresGuardamOCaminhoEscolhido) {
  gravaCartaDocx(dir.filePath("carta.docx"));
  auto j = abre();
  testkit::modals().script("cdConfig_impres", [&](QWidget& w) {
    auto& d = static_cast<QFileDialog&>(w);
    d.findChild<QLineEdit*>("fileNameEdit")->setText(dir.filePath("carta.docx"));
    static_cast<QDialog&>(d).accept();
  });
  j->cmdPath_Click();
  EXPECT_EQ(j->tdbPath->text(), dir.filePath("carta.docx"));
  EXPECT_EQ(FuncoesDiv::LeParametro(0, "35", false, "GERAL"), dir.filePath("carta.docx"));
  testkit::modals().script("cdConfig_impres", [](QWidget& w) { static_cast<QFileDialog&>(w).reject(); });
  j->cmdPathEt_Click();
  EXPECT_EQ(j->tdbPathEt->text(), "");
  EXPECT_EQ(FuncoesDiv::LeParametro(0, "36", false, "GERAL"), "");
  // The next window of any station reads the stored path.
  j.reset();
  auto k = abre();
  EXPECT_EQ(k->tdbPath->text(), dir.filePath("carta.docx"));

  // A .doc is turned into a DOCX beside it (the DOCX of that name already there is kept).
  if (semLibreOffice()) return;
  QString erro;
  ASSERT_TRUE(mailmerge::Converte(dir.filePath("carta.docx"), "doc", dir.filePath("carta.doc"), erro))
      << erro.toStdString();
  testkit::modals().script("cdConfig_impres", [&](QWidget& w) {
    static_cast<QFileDialog&>(w).findChild<QLineEdit*>("fileNameEdit")->setText(dir.filePath("carta.doc"));
    static_cast<QDialog&>(w).accept();
  });
  k->cmdPathEt_Click();
  EXPECT_EQ(k->tdbPathEt->text(), dir.filePath("carta-1.docx"));
  EXPECT_EQ(FuncoesDiv::LeParametro(0, "36", false, "GERAL"), dir.filePath("carta-1.docx"));
  mailmerge::Formato formato;
  EXPECT_TRUE(mailmerge::FormatoModelo(dir.filePath("carta-1.docx"), formato, erro)) << erro.toStdString();
  EXPECT_EQ(formato, mailmerge::Formato::Docx);
}

VESK_DB_SUITE(MalaCartasTest);

}  // namespace
