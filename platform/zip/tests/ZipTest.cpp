// The zip writer: the archive holds each file under its own name with its bytes, replaces an
// older archive, and leaves none when a file is missing.

#include "platform/zip/Zip.h"
#include "platform/zip/ZipEntradas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <quazip/quazipfile.h>

namespace {

void gravaZipTeste(const QString& caminho, const QByteArray& dados) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dados);
}

TEST(Zip, ArquivoComOsNomesEOsBytes) {
  QTemporaryDir pasta;
  QByteArray texto;
  for (int i = 0; i < 5000; ++i) texto += "0112345678000190 linha \xe7\xe3o " + QByteArray::number(i) + "\r\n";
  gravaZipTeste(pasta.filePath("INESTRA-20260305-Farma.txt"), texto);
  gravaZipTeste(pasta.filePath("outro.txt"), "x");
  const QString arquivo = pasta.filePath("saida.zip");
  gravaZipTeste(arquivo, "velho");
  QString erro;
  ASSERT_TRUE(zip::Compacta(arquivo, {pasta.filePath("INESTRA-20260305-Farma.txt"), pasta.filePath("outro.txt")}, erro))
      << erro.toStdString();
  EXPECT_EQ(zip::Conteudo(arquivo), QStringList({"INESTRA-20260305-Farma.txt", "outro.txt"}));
  QuaZipFile f(arquivo, "INESTRA-20260305-Farma.txt");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), texto);
  EXPECT_LT(QFile(arquivo).size(), texto.size() / 4);  // deflated
}

TEST(Zip, ArquivoAusenteNaoDeixaArquivoCompactado) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("saida.zip");
  QString erro;
  EXPECT_FALSE(zip::Compacta(arquivo, {pasta.filePath("falta.txt")}, erro));
  EXPECT_TRUE(erro.contains("falta.txt")) << erro.toStdString();
  EXPECT_FALSE(QFile::exists(arquivo));
  EXPECT_FALSE(QFile::exists(arquivo + ".parcial"));
  EXPECT_TRUE(zip::Conteudo(arquivo).isEmpty());
}

TEST(Zip, EntradasGravadasSaoArquivosComunsLegiveisAoExtrair) {
  const QString unzip = QStandardPaths::findExecutable("unzip");
  if (unzip.isEmpty()) GTEST_SKIP() << "unzip não instalado";
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("doc.odt");
  QString erro;
  ASSERT_TRUE(zip::GravaEntradas(arquivo, {{"mimetype", "application/vnd.oasis.opendocument.text", true},
                                           {"content.xml", "<office:document-content/>", false},
                                           {"META-INF/manifest.xml", "<manifest/>", false}},
                                 erro))
      << erro.toStdString();
  const QString destino = pasta.filePath("x");
  QProcess p;
  p.start(unzip, {"-q", arquivo, "-d", destino});
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  for (const char* nome : {"mimetype", "content.xml", "META-INF/manifest.xml"}) {
    const QFileInfo f(QDir(destino).filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(f.isFile()) << nome;
    EXPECT_EQ(f.permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                 QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                 QFile::ExeOther),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)
        << nome;
  }
}

}  // namespace
