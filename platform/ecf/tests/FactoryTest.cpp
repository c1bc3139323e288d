// The choice of the driver library by model name, and the texts at the printer border.

#include "platform/ecf/PrinterText.h"
#include "platform/ecf/tests/EcfFixture.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QTemporaryDir>

using namespace ecf;

namespace ecftest {
namespace {

TEST(Family, ChosenByTheModelInUpperCase) {
  struct Row {
    const char* model;
    Family family;
    const char* library;
  } rows[] = {{"DARUMA", Family::Daruma, "Daruma32.dll"},     {"ELGINFIT", Family::Elgin, "Elgin.dll"},
              {"BEMATECH", Family::Bematech, "BEMAFI32.DLL"}, {"bematechmfd", Family::BematechMfd, "BEMAFI32.DLL"},
              {"Mecaf", Family::Mecaf, "ECF32M.DLL"},         {"Afrac", Family::Afrac, "ECFAFRAC.DLL"},
              {"", Family::Afrac, "ECFAFRAC.DLL"},            {"ELGIN", Family::Afrac, "ECFAFRAC.DLL"},
              {" MECAF", Family::Afrac, "ECFAFRAC.DLL"}};
  for (const Row& r : rows) {
    EXPECT_EQ(familyOfModel(r.model), r.family) << r.model;
    EXPECT_EQ(libraryOf(familyOfModel(r.model)), r.library) << r.model;
  }
}

TEST_F(EcfFixture, OneDriverPerLibraryOverThePrinter) {
  EXPECT_EQ(createDriver("BEMATECH"), createDriver("BEMATECHMFD"));
  EXPECT_EQ(createDriver("BEMATECH"), createDriver(Family::Bematech));
  EXPECT_NE(createDriver("MECAF"), createDriver("Afrac"));
  EXPECT_EQ(createDriver("qualquer")->library(), "ECFAFRAC.DLL");
  EXPECT_THROW(createDriver("DARUMA")->mecaf(), vb::Error);
  // The libraries share the one printer: a coupon opened on one is open for all.
  ASSERT_EQ(daruma().Daruma_FI_AbreCupom(""), 1);
  QString open = " ";
  mecaf().OpenCif();
  reply();
  EXPECT_EQ(mecaf().TransStatus(7, open), 0);
  EXPECT_EQ(open, "1");
}

TEST(DefaultFactory, KeepsThePrinterInTheConfiguredFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  qputenv("VESK_ECF_DIR", dir.path().toLocal8Bit());
  setDriverFactory(nullptr);
  auto& m = createDriver("MECAF")->mecaf();
  m.OpenCif();
  QString reply(30, ' ');
  EXPECT_EQ(m.EsperaResposta(reply), 0);
  m.EcfPar("48");
  EXPECT_EQ(m.EsperaResposta(reply), 0);
  EXPECT_EQ(reply.mid(5, 6), "000001");
  EXPECT_EQ(reply.size(), 30);
  EXPECT_TRUE(QDir(dir.path()).exists("ecf-estado.json"));
  setDriverFactory(nullptr);
  qunsetenv("VESK_ECF_DIR");
}

TEST_F(EcfFixture, MecafRepliesCarryTheValuesAtTheirPositions) {
  auto& m = mecaf();
  m.OpenCif();
  reply();
  QString text;
  m.EcfID();
  ASSERT_EQ(reply(&text), 0);
  EXPECT_EQ(text.mid(9, 10), "EMU0000001");
  EXPECT_EQ(text.mid(19, 6), "000001");
  m.TransTabAliquotas();
  ASSERT_EQ(reply(&text), 0);
  EXPECT_EQ(text.mid(5, 24), "180012000700250004000500");
  m.EcfPar("83");
  ASSERT_EQ(reply(&text), 0);
  EXPECT_EQ(text.mid(5, 6), "150126");
  m.EcfPar("51");
  ASSERT_EQ(reply(&text), 0);
  EXPECT_TRUE(text.contains("DINHEIRO"));
  m.EcfPar("99");
  EXPECT_EQ(reply(), -84);
  QString status = " ";
  EXPECT_EQ(m.TransStatus(38, status), 0);
  EXPECT_EQ(status, "0");
  m.CloseCif();
  m.EcfPar("41");
  EXPECT_EQ(reply(), -87);  // the channel is closed
}

TEST_F(EcfFixture, MecafIdentityFillsTheFabricationNumberWithBlanks) {
  struct Row {
    const char* fabrication;
    const char* field;  // characters 10 to 19 of the reply
  } rows[] = {{"EMU0000001", "EMU0000001"}, {"AB12", "AB12      "}, {"ABCDEFGHIJKL", "ABCDEFGHIJ"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fabrication);
    QTemporaryDir pasta;
    ecf::FiscalState inicial = ecf::FiscalState::initial();
    inicial.fabrication = r.fabrication;
    emu = std::make_shared<ecf::Emulator>(pasta.path(), inicial);
    drivers = std::make_shared<ecf::EmulatedDrivers>(emu);
    ecf::setDriverFactory(drivers);
    mecaf().OpenCif();
    reply();
    QString text;
    mecaf().EcfID();
    ASSERT_EQ(reply(&text), 0);
    EXPECT_EQ(text.mid(9, 10), r.field);
    EXPECT_EQ(text.mid(19, 6), "000001");
    EXPECT_FALSE(text.contains(QChar(0)));
  }
}

TEST(PrinterText, ReadsTheNumberFormsOfTheFamilies) {
  struct Row {
    const char* text;
    int scale, implied;
    std::optional<qint64> value;
  } rows[] = {
      {"002000", 3, 3, 2000},            {"00000001290", 3, 2, 12900},   {"000000000000150", 2, 2, 150},
      {"0000000000012,5", 2, -1, 1250},  {"1.234,50", 2, -1, 123450},    {"00000012.50", 2, -1, 1250},
      {"12,345", 2, -1, 1234},           {"000", 2, -1, 0},              {"2,500", 3, -1, 2500},
      {"", 2, -1, std::nullopt},         {"-1,00", 2, -1, std::nullopt}, {"1,2,3", 2, -1, std::nullopt},
      {"12a", 2, -1, std::nullopt},      {"1,5", 2, 2, std::nullopt},    {" 7 ", 0, -1, 7},
  };
  for (const Row& r : rows) EXPECT_EQ(parseDecimal(r.text, r.scale, r.implied), r.value) << r.text;
  EXPECT_EQ(parsePrinterDate("18/12/09"), QDate(2009, 12, 18));
  EXPECT_EQ(parsePrinterDate("181209"), QDate(2009, 12, 18));
  EXPECT_EQ(parsePrinterDate("18122009"), QDate(2009, 12, 18));
  EXPECT_FALSE(parsePrinterDate("31/02/09"));
  EXPECT_FALSE(parsePrinterDate(""));
  EXPECT_EQ(formatCents(123456789), "1.234.567,89");
  EXPECT_EQ(formatCents(-5), "-0,05");
  EXPECT_EQ(plainUpper(" Cartão crédito "), "CARTAO CREDITO");
  QString buffer(6, ' ');
  fillBuffer(buffer, "12");
  EXPECT_EQ(buffer, "12    ");
  fillBuffer(buffer, "1234567");
  EXPECT_EQ(buffer, "123456");
  EXPECT_EQ(printerText("São €5 ✓"), "São €5 ?");
}

}  // namespace
}  // namespace ecftest
