// The mail merge over templates written the way word processors write them: fields split over spans
// and runs, next-record fields on label sheets, values that need escaping; the document produced is
// reopened and its text read back; the PDF through LibreOffice where installed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QCoreApplication>
#include <QDateTime>

#include "platform/mailmerge/ConversaoPdf.h"
#include "platform/mailmerge/MalaDireta.h"
#include "platform/zip/ZipEntradas.h"

namespace {

const QByteArray kOdtCabeca =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content "
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "office:version=\"1.3\">"
    "<office:automatic-styles><style:style style:name=\"T1\" "
    "style:family=\"text\"/></office:automatic-styles>"
    "<office:body><office:text><text:sequence-decls><text:sequence-decl "
    "text:display-outline-level=\"0\" "
    "text:name=\"Illustration\"/></text:sequence-decls>";
const QByteArray kOdtPe = "</office:text></office:body></office:document-content>";

QByteArray campoOdt(const char* nome) {
  return QByteArray(
             "<text:database-display text:table-name=\"Cartas\" "
             "text:table-type=\"table\" text:column-name=\"") +
         nome + "\" text:database-name=\"Fonte\">&lt;" + nome + "&gt;</text:database-display>";
}
const QByteArray kProximoOdt =
    "<text:database-next text:table-name=\"Cartas\" text:table-type=\"table\" "
    "text:database-name=\"Fonte\"/>";

void gravaOdtMala(const QString& caminho, const QByteArray& corpo) {
  QList<zip::Entrada> e = {
      {"META-INF/manifest.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest "
       "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
       "manifest:version=\"1.3\"><manifest:file-entry manifest:full-path=\"/\" "
       "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
       "<manifest:file-entry manifest:full-path=\"content.xml\" "
       "manifest:media-type=\"text/xml\"/></manifest:manifest>"},
      {"content.xml", kOdtCabeca + corpo + kOdtPe},
      {"mimetype", "application/vnd.oasis.opendocument.text", true},
  };
  QString erro;
  ASSERT_TRUE(zip::GravaEntradas(caminho, e, erro)) << erro.toStdString();
}

const QByteArray kDocxNs =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships\"";

// A complex MERGEFIELD as Word splits it: the instruction over three runs, the shown result over
// two runs with their own properties.
QByteArray campoDocxComplexo(const QByteArray& nome) {
  const QByteArray meio = nome.left(2), fim = nome.mid(2);
  return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
         "<w:r><w:instrText xml:space=\"preserve\"> MERGE</w:instrText></w:r>"
         "<w:r><w:instrText xml:space=\"preserve\">FIELD " +
         meio +
         "</w:instrText></w:r>"
         "<w:r><w:instrText xml:space=\"preserve\">" +
         fim +
         " \\* MERGEFORMAT </w:instrText></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
         "<w:r><w:rPr><w:b/></w:rPr><w:t>\xc2\xab" +
         meio + "</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>" + fim +
         "\xc2\xbb</w:t></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}
QByteArray campoDocxSimples(const QByteArray& instr) {
  return "<w:fldSimple w:instr=\" " + instr + " \"><w:r><w:rPr><w:i/></w:rPr><w:t>\xc2\xab" + instr +
         "\xc2\xbb</w:t></w:r></w:fldSimple>";
}

void gravaDocxMala(const QString& caminho, const QByteArray& corpo, const QByteArray& cabecalho = {}) {
  QList<zip::Entrada> e = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Types "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/"
       "vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/"
       "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/"
       ">"
       "<Override PartName=\"/word/header1.xml\" "
       "ContentType=\"application/"
       "vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
       "</Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" "
       "standalone=\"yes\"?><Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
       "relationships/officeDocument\" Target=\"word/document.xml\"/>"
       "</Relationships>"},
      {"word/_rels/document.xml.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" "
       "standalone=\"yes\"?><Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId7\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
       "relationships/header\" Target=\"header1.xml\"/>"
       "</Relationships>"},
      {"word/document.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" "
       "standalone=\"yes\"?>\n<w:document " +
           kDocxNs + "><w:body>" + corpo +
           "<w:sectPr><w:headerReference w:type=\"default\" "
           "r:id=\"rId7\"/><w:pgSz w:w=\"11906\" "
           "w:h=\"16838\"/></w:sectPr></w:body></w:document>"},
      {"word/header1.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" "
       "standalone=\"yes\"?>\n<w:hdr " +
           kDocxNs + "><w:p>" + cabecalho + "</w:p></w:hdr>"},
  };
  QString erro;
  ASSERT_TRUE(zip::GravaEntradas(caminho, e, erro)) << erro.toStdString();
}

QByteArray parteMala(const QString& documento, const QString& nome) {
  QList<zip::Entrada> e;
  QString erro;
  EXPECT_TRUE(zip::LeEntradas(documento, e, erro)) << erro.toStdString();
  for (const auto& x : e)
    if (x.nome == nome) return x.dados;
  ADD_FAILURE() << "sem " << nome.toStdString();
  return {};
}

// The text of the paragraphs (ODT text:p/text:h, DOCX w:p), one per entry, and the count of page
// breaks.
struct LidoMala {
  QStringList paragrafos;
  int quebras = 0;
  QString campos;  // names of field elements left behind
};
LidoMala leMala(const QByteArray& xml) {
  LidoMala l;
  QXmlStreamReader r(xml);
  r.setNamespaceProcessing(false);
  QString atual;
  int dentro = 0;
  bool instrucao = false;  // field instructions are not shown text
  while (!r.atEnd()) {
    r.readNext();
    const QString n = r.qualifiedName().toString();
    if (r.isStartElement()) {
      if (n == "text:p" || n == "text:h" || n == "w:p") {
        ++dentro;
        atual.clear();
        if (r.attributes().value("text:style-name") == QLatin1String("VeskQuebraPagina")) ++l.quebras;
      }
      if (n == "w:br" && r.attributes().value("w:type") == QLatin1String("page")) ++l.quebras;
      if (n == "w:instrText") instrucao = true;
      if (n.startsWith("text:database") || n == "w:fldSimple" || n == "w:fldChar" || n == "w:instrText")
        l.campos += n + " ";
    } else if (r.isCharacters() && dentro && r.qualifiedName().isEmpty() && !instrucao) {
      atual += r.text();
    } else if (r.isEndElement() && n == "w:instrText") {
      instrucao = false;
    } else if (r.isEndElement() && (n == "text:p" || n == "text:h" || n == "w:p")) {
      --dentro;
      if (!atual.isEmpty()) l.paragrafos << atual;
    }
  }
  EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
  return l;
}

QList<mailmerge::Registro> registrosMala() {
  return {{{"NOME", "Ana & Filhos <Ltda>"}, {"VALOR", "105,00"}},
          {{"nome", "Bruno"}, {"valor", "3,15"}},
          {{"NOME", "Célia"}, {"VALOR", "-20,00"}}};
}

TEST(MalaDireta, OdtUmaCopiaPorRegistroComCamposEmSpans) {
  QTemporaryDir d;
  gravaOdtMala(d.filePath("carta.odt"), "<text:p>Prezado <text:span text:style-name=\"T1\">" + campoOdt("NOME") +
                                            "</text:span>,</text:p><text:p>Comissão: R$ " + campoOdt("VALOR") +
                                            " <text:span text:style-name=\"T1\"> </text:span>" + campoOdt("AUSENTE") +
                                            "fim</text:p>");
  QString erro;
  ASSERT_TRUE(mailmerge::Mescla(d.filePath("carta.odt"), registrosMala(), d.filePath("saida.odt"), erro))
      << erro.toStdString();

  const QByteArray xml = parteMala(d.filePath("saida.odt"), "content.xml");
  EXPECT_TRUE(xml.contains("Ana &amp; Filhos &lt;Ltda&gt;")) << xml.toStdString();
  const LidoMala l = leMala(xml);
  EXPECT_EQ(l.paragrafos, QStringList({"Prezado Ana & Filhos <Ltda>,", "Comissão: R$ 105,00  fim", "Prezado Bruno,",
                                       "Comissão: R$ 3,15  fim", "Prezado Célia,", "Comissão: R$ -20,00  fim"}));
  EXPECT_EQ(l.quebras, 2);
  EXPECT_EQ(l.campos, "");
  EXPECT_EQ(xml.count("<text:sequence-decls>"),
            1);  // the declarations stay once, before the copies
  EXPECT_TRUE(xml.contains("style:name=\"VeskQuebraPagina\""));

  QList<zip::Entrada> e;
  ASSERT_TRUE(zip::LeEntradas(d.filePath("saida.odt"), e, erro));
  ASSERT_FALSE(e.isEmpty());
  EXPECT_EQ(e.front().nome, "mimetype");
  EXPECT_TRUE(e.front().armazenada);
  EXPECT_EQ(e.front().dados, "application/vnd.oasis.opendocument.text");
  EXPECT_EQ(parteMala(d.filePath("saida.odt"), "META-INF/manifest.xml"),
            parteMala(d.filePath("carta.odt"), "META-INF/manifest.xml"));
}

TEST(MalaDireta, OdtEtiquetasComProximoRegistro) {
  QTemporaryDir d;
  gravaOdtMala(d.filePath("etiq.odt"), "<text:p>" + campoOdt("NOME") + "</text:p><text:p>" + kProximoOdt +
                                           campoOdt("NOME") + "</text:p><text:p>" + kProximoOdt + campoOdt("NOME") +
                                           "</text:p>");
  QList<mailmerge::Registro> r;
  for (const char* n : {"E1", "E2", "E3", "E4", "E5"}) r.append(mailmerge::Registro{{"NOME", n}});
  QString erro;
  ASSERT_TRUE(mailmerge::Mescla(d.filePath("etiq.odt"), r, d.filePath("saida.odt"), erro)) << erro.toStdString();
  const LidoMala l = leMala(parteMala(d.filePath("saida.odt"), "content.xml"));
  EXPECT_EQ(l.paragrafos, QStringList({"E1", "E2", "E3", "E4", "E5"}));  // the sixth label stays empty
  EXPECT_EQ(l.quebras, 1);
  EXPECT_EQ(l.campos, "");
}

TEST(MalaDireta, DocxCamposDivididosEmRunsSimplesEProximo) {
  QTemporaryDir d;
  gravaDocxMala(d.filePath("carta.docx"),
                "<w:p><w:r><w:t xml:space=\"preserve\">Prezado </w:t></w:r>" + campoDocxComplexo("NOME") +
                    "<w:r><w:t>,</w:t></w:r></w:p>"
                    "<w:p><w:r><w:t xml:space=\"preserve\">Valor </w:t></w:r>" +
                    campoDocxSimples("MERGEFIELD VALOR") +
                    "<w:r><w:t xml:space=\"preserve\"> "
                    "</w:t></w:r><w:r><w:t>|</w:t></w:r></w:p>"
                    "<w:p>" +
                    campoDocxSimples("NEXT") + "<w:r><w:t xml:space=\"preserve\">Depois: </w:t></w:r>" +
                    campoDocxSimples("MERGEFIELD &quot;NOME&quot;") +
                    "</w:p>"
                    "<w:p><w:r><w:fldChar "
                    "w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE "
                    "</w:instrText></w:r>"
                    "<w:r><w:fldChar "
                    "w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></"
                    "w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>",
                "<w:r><w:t xml:space=\"preserve\">Para </w:t></w:r>" + campoDocxComplexo("NOME"));
  QString erro;
  ASSERT_TRUE(mailmerge::Mescla(d.filePath("carta.docx"), registrosMala(), d.filePath("saida.docx"), erro))
      << erro.toStdString();

  const QByteArray xml = parteMala(d.filePath("saida.docx"), "word/document.xml");
  EXPECT_TRUE(xml.contains("Ana &amp; Filhos &lt;Ltda&gt;"));
  const LidoMala l = leMala(xml);
  // Copy 1 takes records 1 and 2 (NEXT), copy 2 takes record 3 and then none.
  EXPECT_EQ(l.paragrafos, QStringList({"Prezado Ana & Filhos <Ltda>,", "Valor 105,00 |", "Depois: Bruno", "1",
                                       "Prezado Célia,", "Valor -20,00 |", "Depois: ", "1"}));
  EXPECT_EQ(l.quebras, 1);
  // The PAGE field stays a field; no merge field is left.
  EXPECT_EQ(l.campos.count("w:fldChar"), 6);
  EXPECT_EQ(l.campos.count("w:instrText"), 2);
  EXPECT_FALSE(l.campos.contains("w:fldSimple"));
  EXPECT_TRUE(
      xml.contains("<w:r><w:rPr><w:b/></w:rPr><w:t "
                   "xml:space=\"preserve\">Ana"));  // the result's own
                                                    // properties
  EXPECT_TRUE(xml.trimmed().endsWith("</w:sectPr></w:body></w:document>"));
  EXPECT_EQ(leMala(parteMala(d.filePath("saida.docx"), "word/header1.xml")).paragrafos,
            QStringList({"Para Ana & Filhos <Ltda>"}));
}

TEST(MalaDireta, ErrosComDescricao) {
  QTemporaryDir d;
  gravaOdtMala(d.filePath("ok.odt"), "<text:p>" + campoOdt("NOME") + "</text:p>");
  gravaOdtMala(d.filePath("mal.odt"), "<text:p>" + campoOdt("NOME") + "</text:span>");
  {
    QFile f(d.filePath("texto.odt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um zip");
  }
  {
    QString erro;
    ASSERT_TRUE(zip::GravaEntradas(d.filePath("outro.zip"), {{"leia.txt", "x"}}, erro));
  }
  struct Caso {
    const char* modelo;
    bool registros;
    const char* trecho;
  } casos[] = {
      {"falta.odt", true, "não existe"},
      {"texto.odt", true, "não é um arquivo compactado válido"},
      {"outro.zip", true, "não é um modelo ODT nem DOCX"},
      {"mal.odt", true, "malformado (linha"},
      {"ok.odt", false, "Não há registros"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modelo);
    QString erro;
    const QString saida = d.filePath("saida.odt");
    EXPECT_FALSE(mailmerge::Mescla(d.filePath(c.modelo), c.registros ? registrosMala() : QList<mailmerge::Registro>{},
                                   saida, erro));
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(saida));
  }
}

// The paragraphs' texts of a document part, one line per paragraph.
QStringList paragrafosTroca(const QByteArray& xml, const char* paragrafo) {
  QXmlStreamReader r(xml);
  QStringList out;
  QString atual;
  int nivel = 0;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.qualifiedName() == QLatin1String(paragrafo) && nivel++ == 0) atual.clear();
    if (r.isCharacters() && nivel > 0) atual += r.text();
    if (r.isEndElement() && r.qualifiedName() == QLatin1String(paragrafo) && --nivel == 0) out << atual;
  }
  return out;
}

const QList<QPair<QString, QString>> kTrocas = {{"@nome_cliente", "Ana Souza"}, {"@Cidade_cliente", "Curitiba"},
                                                {"@cep_cliente", ""}};

TEST(MalaDireta, SubstituiEmRunsESpansSemCaixaEDentroDePalavras) {
  QTemporaryDir d;
  // DOCX: the name split over three runs with other properties, in capitals; twice in one
  // paragraph; the city in mixed case inside a longer word; the header too; a field kept.
  gravaDocxMala(d.filePath("carta.docx"),
                "<w:p><w:r><w:t xml:space=\"preserve\">Prezada @NO</w:t></w:r><w:r><w:rPr><w:b/></w:rPr>"
                "<w:t>ME_CLI</w:t></w:r><w:r><w:t>ENTE, (@nome_cliente)</w:t></w:r></w:p>"
                "<w:p><w:r><w:t>de@cIdAdE_ClIeNtEzinha CEP[@cep_cliente]</w:t></w:r></w:p><w:p>" +
                    campoDocxSimples("MERGEFIELD NOME") + "</w:p>",
                "<w:r><w:t>Para @Nome_</w:t></w:r><w:r><w:t>cliente</w:t></w:r>");
  // ODT: the name over spans and a nested span; a space element between matches.
  gravaOdtMala(d.filePath("carta.odt"),
               "<text:p>Prezada <text:span text:style-name=\"T1\">@nome_</text:span><text:span>"
               "<text:span>CLIENTE</text:span></text:span> de @Cidade_cliente</text:p>"
               "<text:p>x@CIDADE_CLIENTEy<text:s/>e @cidade_cliente</text:p>");
  QString erro;
  ASSERT_TRUE(mailmerge::Substitui(d.filePath("carta.docx"), kTrocas, d.filePath("s.docx"), erro))
      << erro.toStdString();
  EXPECT_EQ(paragrafosTroca(parteMala(d.filePath("s.docx"), "word/document.xml"), "w:p"),
            QStringList({"Prezada Ana Souza, (Ana Souza)", "deCuritibazinha CEP[]",
                         QString::fromUtf8("\xc2\xabMERGEFIELD NOME\xc2\xbb")}));
  EXPECT_EQ(paragrafosTroca(parteMala(d.filePath("s.docx"), "word/header1.xml"), "w:p"),
            QStringList({"Para Ana Souza"}));
  EXPECT_TRUE(parteMala(d.filePath("s.docx"), "word/document.xml").contains("MERGEFIELD NOME"));
  ASSERT_TRUE(mailmerge::Substitui(d.filePath("carta.odt"), kTrocas, d.filePath("s.odt"), erro))
      << erro.toStdString();
  EXPECT_EQ(paragrafosTroca(parteMala(d.filePath("s.odt"), "content.xml"), "text:p"),
            QStringList({"Prezada Ana Souza de Curitiba", "xCuritibaye Curitiba"}));
  EXPECT_FALSE(mailmerge::Substitui(d.filePath("falta.odt"), kTrocas, d.filePath("t.odt"), erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_FALSE(QFile::exists(d.filePath("t.odt")));
}

bool sobCiMala() {
  const QByteArray ci = qgetenv("CI");
  return !ci.isEmpty() && ci != "0" && ci.toLower() != "false";
}

QString textoPdfMala(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(MalaDireta, PdfPeloLibreOffice) {
  if (mailmerge::ProgramaLibreOffice().isEmpty()) {
    if (sobCiMala()) FAIL() << "LibreOffice ausente sob CI";
    GTEST_SKIP() << "LibreOffice não instalado: conversão para PDF não testada";
  }
  QTemporaryDir d;
  gravaOdtMala(d.filePath("carta.odt"), "<text:p>Prezado " + campoOdt("NOME") + "</text:p>");
  gravaDocxMala(d.filePath("carta.docx"),
                "<w:p><w:r><w:t xml:space=\"preserve\">Prezado </w:t></w:r>" + campoDocxComplexo("NOME") + "</w:p>");
  for (const char* ext : {"odt", "docx"}) {
    SCOPED_TRACE(ext);
    QString erro;
    const QString doc = d.filePath(QString("saida.") + ext), pdf = d.filePath(QString("saida-") + ext + ".pdf");
    ASSERT_TRUE(mailmerge::Mescla(d.filePath(QString("carta.") + ext), registrosMala(), doc, erro))
        << erro.toStdString();
    ASSERT_TRUE(mailmerge::ConvertePdf(doc, pdf, erro)) << erro.toStdString();
    const QString texto = textoPdfMala(pdf);
    EXPECT_TRUE(texto.contains("Prezado Ana & Filhos <Ltda>")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Prezado Célia")) << texto.toStdString();
    EXPECT_EQ(texto.count('\f'), 3) << texto.toStdString();  // one page per letter
  }
  QString erro;
  EXPECT_FALSE(mailmerge::ConvertePdf(d.filePath("falta.odt"), d.filePath("x.pdf"), erro));
  EXPECT_TRUE(erro.contains("não existe"));
}

TEST(MalaDireta, VariosPdfsNumaSoExecucao) {
  if (mailmerge::ProgramaLibreOffice().isEmpty()) {
    if (sobCiMala()) FAIL() << "LibreOffice ausente sob CI";
    GTEST_SKIP() << "LibreOffice não instalado: conversão para PDF não testada";
  }
  QTemporaryDir d;
  gravaOdtMala(d.filePath("modelo.odt"), "<text:p>Prezado " + campoOdt("NOME") + "</text:p>");
  gravaDocxMala(d.filePath("modelo.docx"),
                "<w:p><w:r><w:t xml:space=\"preserve\">Caro </w:t></w:r>" + campoDocxComplexo("NOME") + "</w:p>");
  QString erro;
  ASSERT_TRUE(mailmerge::Mescla(d.filePath("modelo.odt"), registrosMala(), d.filePath("carta1.odt"), erro));
  ASSERT_TRUE(mailmerge::Mescla(d.filePath("modelo.docx"), registrosMala(), d.filePath("carta2.docx"), erro));
  ASSERT_TRUE(mailmerge::ConvertePdfs({d.filePath("carta1.odt"), d.filePath("carta2.docx")}, erro)) << erro.toStdString();
  EXPECT_TRUE(textoPdfMala(d.filePath("carta1.pdf")).contains("Prezado Célia"));
  EXPECT_TRUE(textoPdfMala(d.filePath("carta2.pdf")).contains("Caro Célia"));
  // A missing document fails the batch, and no PDF of it is kept.
  QFile::remove(d.filePath("carta1.pdf"));
  EXPECT_FALSE(mailmerge::ConvertePdfs({d.filePath("carta1.odt"), d.filePath("falta.odt")}, erro));
  EXPECT_TRUE(erro.contains("não existe"));
  EXPECT_FALSE(QFile::exists(d.filePath("carta1.pdf")));
}

TEST(MalaDireta, PastaDosDocumentosSaiComOProgramaEApagaAsDeProcessosExtintos) {
  const QDir raiz(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
  if (!QFileInfo::exists("/proc/self")) GTEST_SKIP() << "sem /proc";
  // A folder left by a process that is gone, and one of a process that runs (the first).
  int morto = 4194000;
  while (QFileInfo::exists(QStringLiteral("/proc/%1").arg(morto))) --morto;
  const QString orfa = raiz.filePath(QStringLiteral("vesk-documentos-%1-teste").arg(morto));
  const QString viva = raiz.filePath(QStringLiteral("vesk-documentos-1-teste%1").arg(morto));
  for (const QString& p : {orfa, viva}) {
    ASSERT_TRUE(QDir().mkpath(p));
    QFile f(p + "/carta.odt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  mailmerge::ApagaDocumentos();
  const QString documento = mailmerge::CaminhoTemporario("EtiquetasMala-EST01", QDateTime(QDate(2026, 7, 1), QTime(9, 0)), ".odt");
  EXPECT_FALSE(QFileInfo::exists(orfa));
  EXPECT_TRUE(QFileInfo::exists(viva + "/carta.odt"));
  QDir(viva).removeRecursively();
  const QString pasta = mailmerge::PastaDocumentos();
  EXPECT_EQ(QFileInfo(documento).absolutePath(), QFileInfo(pasta).absoluteFilePath());
  EXPECT_TRUE(QFileInfo(pasta).fileName().startsWith(QStringLiteral("vesk-documentos-%1-").arg(QCoreApplication::applicationPid())));
  QFile f(documento);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  mailmerge::ApagaDocumentos();
  EXPECT_FALSE(QFileInfo::exists(documento));
  EXPECT_FALSE(QFileInfo::exists(pasta));
}

}  // namespace

// LibreOffice as it behaves now and then on a fresh profile: it aborts before converting. A
// stand-in program of that name first on the path aborts on its first starts and converts
// afterwards; the conversion is tried once more, and an abort on both runs is reported.
TEST(MalaDireta, UmLibreOfficeQueAbortaNaPartidaETentadoMaisUmaVez) {
  struct Caso {
    int abortos;
    bool converte;
  };
  for (const Caso& c : {Caso{0, true}, Caso{1, true}, Caso{2, false}}) {
    SCOPED_TRACE(c.abortos);
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    QDir().mkpath(d.filePath("bin"));
    const QString programa = d.filePath("bin/soffice");
    QFile script(programa);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n"
                                "n=$(cat '%1' 2>/dev/null || echo 0); echo $((n + 1)) > '%1'\n"
                                "if [ \"$n\" -lt %2 ]; then echo 'Fatal exception: Signal 6'; kill -ABRT $$; fi\n"
                                "while [ \"$1\" != --outdir ]; do shift; done; shift; saida=$1; shift\n"
                                "for f in \"$@\"; do b=$(basename \"$f\"); echo PDF > \"$saida/${b%%.*}.pdf\"; done\n")
                     .arg(d.filePath("partidas"))
                     .arg(c.abortos)
                     .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    QFile carta(d.filePath("carta.odt"));
    ASSERT_TRUE(carta.open(QIODevice::WriteOnly));
    carta.write("x");
    carta.close();
    const QByteArray caminho = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(d.filePath("bin")) + ':' + caminho);
    QString erro;
    const bool ok = mailmerge::ConvertePdfs({d.filePath("carta.odt")}, erro);
    qputenv("PATH", caminho);
    EXPECT_EQ(ok, c.converte) << erro.toStdString();
    EXPECT_EQ(QFileInfo::exists(d.filePath("carta.pdf")), c.converte);
    if (!c.converte) { EXPECT_TRUE(erro.startsWith("O LibreOffice não converteu ")) << erro.toStdString(); }
    QFile partidas(d.filePath("partidas"));
    ASSERT_TRUE(partidas.open(QIODevice::ReadOnly));
    EXPECT_EQ(partidas.readAll().trimmed().toInt(), std::min(c.abortos + 1, 2));
  }
}
