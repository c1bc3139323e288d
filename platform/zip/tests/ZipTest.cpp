// The zip writer: the archive holds each file under its own name with its bytes, replaces an
// older archive, and leaves none when a file is missing.

#include "platform/zip/Zip.h"

#include <QFile>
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

}  // namespace
