// Raw jobs to file printers and through a stand-in for the spooler's lp command.

#include "platform/print/RawPrinter.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray everyByte() {
  QByteArray b;
  for (int i = 0; i < 256; ++i) b.append(char(i));
  return b;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

class RawPrinterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    print::removeFilePrinter("Arquivo");
    print::setSpoolerCommand({});
    print::setDefaultPrinter({});
    qunsetenv("VESK_FILE_PRINTERS");
  }

  // A stand-in for lp that keeps its arguments and its standard input, and exits with `code`.
  QString fakeLp(int code = 0, const QString& err = {}) {
    const QString script = dir.filePath("lp");
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\ncat > '%2'\n")
                .arg(dir.filePath("args"), dir.filePath("data"))
                .toUtf8());
    if (!err.isEmpty()) f.write(QStringLiteral("echo '%1' >&2\n").arg(err).toUtf8());
    f.write(QStringLiteral("exit %1\n").arg(code).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    print::setSpoolerCommand(script);
    return script;
  }

  QTemporaryDir dir;
};

TEST_F(RawPrinterTest, AFilePrinterAppendsEachJobWithItsBytesUntouched) {
  const QString file = dir.filePath("saida.prn");
  print::addFilePrinter("Arquivo", file);
  EXPECT_TRUE(print::installedPrinters().contains("Arquivo"));
  print::printRaw("Arquivo", everyByte(), "Pedido");
  const QByteArray texto = vb::toCp1252(u"Ação\r\n");
  print::printRaw("Arquivo", texto);
  EXPECT_EQ(readAll(file), everyByte() + texto);
}

TEST_F(RawPrinterTest, ATextFilePrinterKeepsTheJobsAsTheMachinesTextInAFolderItMakes) {
  // Entries as an installation names them: relative paths from its folder, blanks around.
  EXPECT_EQ(print::addFilePrinters(" Arquivo = impressao/comprovantes.txt;;sem-caminho=;Outro=/dev/null",
                                   dir.path(), print::Content::Text),
            2);
  EXPECT_EQ(print::filePrinterPath("Arquivo"), dir.filePath("impressao/comprovantes.txt"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("impressao"));
  print::printRaw("Arquivo", vb::toCp1252(u"CUPOM NÃO FISCAL\r\n"), "Pedido");
  print::printRaw("Arquivo", vb::toCp1252(u"Promissória\r\n"));
  EXPECT_EQ(QString::fromUtf8(readAll(dir.filePath("impressao/comprovantes.txt"))),
            QStringLiteral("CUPOM NÃO FISCAL\r\nPromissória\r\n"));
  // Registered again as raw, it takes the bytes as they come.
  print::addFilePrinter("Arquivo", dir.filePath("cru.prn"));
  print::printRaw("Arquivo", everyByte());
  EXPECT_EQ(readAll(dir.filePath("cru.prn")), everyByte());
  print::removeFilePrinter("Outro");
}

TEST_F(RawPrinterTest, FilePrintersComeFromTheEnvironmentToo) {
  const QString a = dir.filePath("a.prn"), b = dir.filePath("b.prn");
  qputenv("VESK_FILE_PRINTERS", QStringLiteral("Balcao=%1; Caixa = %2 ;malformado").arg(a, b).toUtf8());
  const QStringList names = print::installedPrinters();
  EXPECT_TRUE(names.contains("Balcao"));
  EXPECT_TRUE(names.contains("Caixa"));
  EXPECT_FALSE(names.contains("malformado"));
  print::printRaw("Caixa", "x");
  EXPECT_EQ(readAll(b), "x");
  EXPECT_EQ(print::filePrinterPath("Balcao"), a);
}

TEST_F(RawPrinterTest, APrinterOfTheSpoolerGetsARawJobWithItsNameAndTheBytesOnStandardInput) {
  fakeLp();
  print::printRaw("Matricial -1", everyByte(), "Pedido 12");
  EXPECT_EQ(readAll(dir.filePath("args")), "-d\nMatricial -1\n-o\nraw\n-t\nPedido 12\n");
  EXPECT_EQ(readAll(dir.filePath("data")), everyByte());
  print::printRaw("Matricial", "abc");
  EXPECT_EQ(readAll(dir.filePath("args")), "-d\nMatricial\n-o\nraw\n");
}

TEST_F(RawPrinterTest, DocumentJobsAreFilesOfTheirOwnOrGoToLpByKind) {
  const QString pdf = dir.filePath("carta.pdf");
  {
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 um");
  }
  print::addFilePrinter("Arquivo", dir.filePath("fila.prn"));
  print::setDefaultPrinter("Arquivo");
  EXPECT_EQ(print::defaultPrinter(), "Arquivo");
  print::printDocument(print::defaultPrinter(), pdf, "Carta");
  print::printDocument("Arquivo", pdf);
  EXPECT_EQ(readAll(dir.filePath("fila-1.pdf")), "%PDF-1.4 um");
  EXPECT_EQ(readAll(dir.filePath("fila-2.pdf")), "%PDF-1.4 um");
  EXPECT_FALSE(QFile::exists(dir.filePath("fila.prn")));

  // The spooler gets the file to print by its kind: no raw option; no -d for its own default.
  fakeLp();
  print::printDocument("Laser", pdf, "Carta");
  EXPECT_EQ(readAll(dir.filePath("args")), ("-d\nLaser\n-t\nCarta\n" + pdf + "\n").toUtf8());
  print::printDocument("", pdf);
  EXPECT_EQ(readAll(dir.filePath("args")), (pdf + "\n").toUtf8());

  try {
    print::printDocument("Arquivo", dir.filePath("falta.pdf"));
    ADD_FAILURE() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), print::ErrPrinter);
    EXPECT_TRUE(e.description().contains("não existe")) << e.description().toStdString();
  }
}

TEST_F(RawPrinterTest, RefusalsOfTheSpoolerAndAMissingCommandAreErrors) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    QString printer;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"spooler refuses", [&] { fakeLp(1, "lp: The printer or class does not exist."); }, "Nenhuma",
       "lp: The printer or class does not exist."},
      {"no spooler", [&] { print::setSpoolerCommand(dir.filePath("nao-existe")); }, "Matricial", "spooler"},
      {"no printer", [] {}, "  ", "Nenhuma impressora"},
      {"file printer in a missing folder", [&] { print::addFilePrinter("Arquivo", dir.filePath("x/y.prn")); },
       "Arquivo", "não pôde abrir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    try {
      print::printRaw(c.printer, "abc");
      ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), print::ErrPrinter);
      EXPECT_TRUE(e.description().contains(c.expected)) << e.description().toStdString();
    }
  }
}

}  // namespace
