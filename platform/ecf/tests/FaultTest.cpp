// The fault script: which call it hits and what the driver then does.

#include "platform/ecf/tests/EcfFixture.h"
#include "platform/vb/Error.h"

#include <QFile>

using namespace ecf;

namespace ecftest {
namespace {

TEST(FaultScript, HitsTheNthCallForTheGivenCount) {
  FaultScript s;
  s.load("# a comment\n"
         "Bematech_FI_LeituraX #2 x2 result=-5\n"
         "* #3 st1=64   # any function\n");
  EXPECT_FALSE(s.hit("Bematech_FI_LeituraX"));  // 1st call of it, 1st of any
  auto f = s.hit("bematech_fi_leiturax");       // 2nd: the first fault
  ASSERT_TRUE(f);
  EXPECT_EQ(f->result, -5);
  f = s.hit("Bematech_FI_LeituraX");            // 3rd: still the first fault (x2)
  ASSERT_TRUE(f);
  EXPECT_EQ(f->result, -5);
  f = s.hit("Bematech_FI_ReducaoZ");            // 4th call of any: the second fault
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->result);
  EXPECT_EQ(f->st1, 64);
  EXPECT_FALSE(s.hit("Bematech_FI_LeituraX"));
  EXPECT_TRUE(s.isEmpty());
}

TEST(FaultScript, ReadsQuotedTextsAndEndlessFaults) {
  FaultScript s;
  s.load(R"(AFRAC_LeituraX x* result=12 code=0012 text="IMPRESSORA OCUPADA")");
  for (int i = 0; i < 5; ++i) {
    const auto f = s.hit("AFRAC_LeituraX");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->text, "IMPRESSORA OCUPADA");
    EXPECT_EQ(f->code, "0012");
  }
}

TEST(FaultScript, RefusesLinesItCannotRead) {
  for (const char* bad : {"EcfPar result=x", "EcfPar #0 reply=1", "EcfPar colour=red", "EcfPar x0 result=1",
                          "EcfPar maybe"}) {
    FaultScript s;
    EXPECT_THROW(s.load(bad), vb::Error) << bad;
  }
}

TEST_F(EcfFixture, AResultFailsTheCommandWithoutCarryingItOut) {
  emu->faults().add({"Bematech_FI_LeituraX", 1, 1, -6});
  EXPECT_EQ(bematech().Bematech_FI_LeituraX(), -6);
  EXPECT_EQ(state().coo, 0);
  EXPECT_EQ(bematech().Bematech_FI_LeituraX(), 1);
  EXPECT_EQ(state().coo, 1);
}

TEST_F(EcfFixture, StatusBitsAreAddedToACommandDone) {
  emu->faults().load("Daruma_FI_LeituraX st1=32 st2=4");
  EXPECT_EQ(daruma().Daruma_FI_LeituraX(), 1);
  qint16 ack, st1, st2;
  daruma().Daruma_FI_RetornoImpressora(ack, st1, st2);
  EXPECT_EQ(ack, 6);
  EXPECT_EQ(st1, 32);
  EXPECT_EQ(st2, 4);
  EXPECT_EQ(state().coo, 1);
  emu->faults().load("Bematech_FI_LeituraX ack=21");
  EXPECT_EQ(bematech().Bematech_FI_LeituraX(), -27);
  bematech().Bematech_FI_RetornoImpressora(ack, st1, st2);
  EXPECT_EQ(ack, 21);
  EXPECT_EQ(state().coo, 1);  // refused
}

TEST_F(EcfFixture, AMecafReplyCodeRefusesTheCommand) {
  emu->faults().load(R"(LeituraX reply=-92 text="POUCO PAPEL")");
  mecaf().OpenCif();
  ASSERT_EQ(reply(), 0);
  EXPECT_EQ(mecaf().LeituraX(0), 1);
  QString text;
  EXPECT_EQ(reply(&text), -92);
  EXPECT_EQ(text, "R3092POUCO PAPEL");
  EXPECT_EQ(state().coo, 0);
  mecaf().LeituraX(0);
  EXPECT_EQ(reply(), 0);
  EXPECT_EQ(state().coo, 1);
  // A reply of 3 is a success: the command is carried out.
  emu->faults().load("LeituraX reply=3");
  mecaf().LeituraX(0);
  EXPECT_EQ(reply(), 3);
  EXPECT_EQ(state().coo, 2);
}

TEST_F(EcfFixture, TheScriptInTheFolderIsReadAtStart) {
  QFile f(dir.filePath("ecf-falhas.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Elgin_LeituraX result=0 code=7 text=\"TAMPA ABERTA\"\n");
  f.close();
  start();
  EXPECT_EQ(elgin().Elgin_LeituraX(), 0);
  qint16 err = 0;
  QString msg(100, ' ');
  ASSERT_EQ(elgin().Elgin_RetornoImpressora(err, msg), 1);
  EXPECT_EQ(err, 7);
  EXPECT_EQ(msg.trimmed(), "TAMPA ABERTA");
}

TEST_F(EcfFixture, EveryCallIsRecordedWithItsArguments) {
  QString buffer(4, ' ');
  afrac().AFRAC_AbrirPorta("");
  afrac().AFRAC_LerInformacaoImpressora("015", buffer);
  ASSERT_EQ(emu->calls().size(), 2);
  EXPECT_EQ(emu->calls()[1].function, "AFRAC_LerInformacaoImpressora");
  EXPECT_EQ(emu->calls()[1].args, (QStringList{"015", "    "}));
  EXPECT_EQ(buffer, "001 ");
}

}  // namespace
}  // namespace ecftest
