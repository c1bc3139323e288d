// X reading, Z reduction and fiscal-memory readings, on each family and by the rules
// of the day.

#include "platform/ecf/tests/EcfFixture.h"

#include <functional>

using namespace ecf;

namespace ecftest {
namespace {

struct Readings {
  const char* name;
  std::function<bool(EcfFixture&)> x, z;
  std::function<bool(EcfFixture&, QString, QString)> byDate, byReduction;
};

bool mecafDone(EcfFixture& f, qint32 rc, qint32 doneAtOnce = -1000) {
  return rc == doneAtOnce || f.reply() == 0;
}

const Readings kReadings[] = {
    {"Mecaf",
     [](EcfFixture& f) { f.mecaf().OpenCif(); f.reply(); return mecafDone(f, f.mecaf().LeituraX(0)); },
     [](EcfFixture& f) { f.mecaf().OpenCif(); f.reply(); return mecafDone(f, f.mecaf().ReducaoZ(48)); },
     [](EcfFixture& f, QString a, QString b) { return mecafDone(f, f.mecaf().LeMemFiscalData(a.remove('/'), b.remove('/'), 0), 1); },
     [](EcfFixture& f, QString a, QString b) { return mecafDone(f, f.mecaf().LeMemFiscalReducao(a, b, 0), 1); }},
    {"Afrac",
     [](EcfFixture& f) { return f.afrac().AFRAC_AbrirPorta("") == 0 && f.afrac().AFRAC_LeituraX() == 0; },
     [](EcfFixture& f) {
       return f.afrac().AFRAC_AbrirPorta("") == 0 &&
              f.afrac().AFRAC_ReducaoZ(ui::clock().today().toString("ddMMyyyy")) == 0;
     },
     [](EcfFixture& f, QString a, QString b) { return f.afrac().AFRAC_EmitirLeituraMemoriaFiscal("1", a, b) == 0; },
     [](EcfFixture& f, QString a, QString b) { return f.afrac().AFRAC_EmitirLeituraMemoriaFiscal("2", a, b) == 0; }},
    {"Bematech",
     [](EcfFixture& f) { return f.bematech().Bematech_FI_LeituraX() == 1; },
     [](EcfFixture& f) { return f.bematech().Bematech_FI_ReducaoZ("", "") == 1; },
     [](EcfFixture& f, QString a, QString b) { return f.bematech().Bematech_FI_LeituraMemoriaFiscalDataMFD(a, b, "C") == 1; },
     [](EcfFixture& f, QString a, QString b) { return f.bematech().Bematech_FI_LeituraMemoriaFiscalReducao(a, b) == 1; }},
    {"Daruma",
     [](EcfFixture& f) { return f.daruma().Daruma_FI_LeituraX() == 1; },
     [](EcfFixture& f) { return f.daruma().Daruma_FI_ReducaoZ(" ", " ") == 1; },
     [](EcfFixture& f, QString a, QString b) { return f.daruma().Daruma_FI_LeituraMemoriaFiscalData(a, b) == 1; },
     [](EcfFixture& f, QString a, QString b) { return f.daruma().Daruma_FI_LeituraMemoriaFiscalReducao(a, b) == 1; }},
    {"Elgin",
     [](EcfFixture& f) { return f.elgin().Elgin_LeituraX() == 1; },
     [](EcfFixture& f) {
       QString d(6, ' '), t(6, ' ');
       f.elgin().Elgin_DataHoraImpressora(d, t);
       const QString date = d.mid(0, 2) + "/" + d.mid(2, 2) + "/" + d.mid(4, 2);
       const QString time = t.mid(0, 2) + ":" + t.mid(2, 2) + ":" + t.mid(4, 2);
       return f.elgin().Elgin_ReducaoZ(date, time) == 1;
     },
     [](EcfFixture& f, QString a, QString b) { return f.elgin().Elgin_LeituraMemoriaFiscalData(a, b, "c") == 1; },
     [](EcfFixture& f, QString a, QString b) { return f.elgin().Elgin_LeituraMemoriaFiscalReducao(a, b, "c") == 1; }},
};

void PrintTo(const Readings& r, std::ostream* os) { *os << r.name; }

class ReadingsOnFamily : public EcfFixture, public ::testing::WithParamInterface<Readings> {
 protected:
  // One coupon of 10,00 at 18 %, paid in cash.
  void sell() {
    ASSERT_TRUE(emu->openCoupon("", "", "").ok());
    ASSERT_TRUE(emu->sellItem({"1", "A", "UN", "01", 1, 1000, 10000}).ok());
    ASSERT_TRUE(emu->beginClosing().ok());
    ASSERT_TRUE(emu->pay(1, 1000).ok());
    ASSERT_TRUE(emu->closeCoupon("").ok());
  }
};

TEST_P(ReadingsOnFamily, XReadingThenZReduction) {
  sell();
  ASSERT_TRUE(GetParam().x(*this));
  EXPECT_EQ(state().coo, 2);
  EXPECT_EQ(state().day.gross, 1000);  // the X reading leaves the day as it is
  EXPECT_TRUE(emu->tape().contains("LEITURA X"));

  ASSERT_TRUE(GetParam().z(*this));
  const FiscalState& s = state();
  EXPECT_EQ(s.crz, 1);
  EXPECT_EQ(s.coo, 3);
  ASSERT_EQ(s.memory.size(), 1);
  const Reduction& r = s.memory[0];
  EXPECT_EQ(r.crz, 1);
  EXPECT_EQ(r.coo, 3);
  EXPECT_EQ(r.movement, ui::clock().today());
  EXPECT_EQ(r.totals.gross, 1000);
  EXPECT_EQ(r.totals.tax[0], 1000);
  EXPECT_EQ(r.totals.payments[0], 1000);
  EXPECT_EQ(r.grandTotal, 1000);
  EXPECT_EQ(s.day.gross, 0);   // the day's totals went to the fiscal memory
  EXPECT_EQ(s.day.tax[0], 0);
  EXPECT_EQ(s.grandTotal, 1000);
  EXPECT_TRUE(emu->tape().contains("REDUCAO Z"));

  // The day is closed: no second reduction and no sale until tomorrow.
  EXPECT_FALSE(GetParam().z(*this));
  EXPECT_EQ(emu->openCoupon("", "", "").refusal, Refusal::DayClosed);
  advanceDays(1);
  sell();
  ASSERT_TRUE(GetParam().z(*this));
  EXPECT_EQ(state().crz, 2);

  const QString today = ui::clock().today().toString("dd/MM/yy");
  const QString yesterday = ui::clock().today().addDays(-1).toString("dd/MM/yy");
  ASSERT_TRUE(GetParam().byDate(*this, yesterday, yesterday));
  QString tape = emu->tape();
  const auto last = tape.lastIndexOf("LEITURA DA MEMORIA FISCAL");
  EXPECT_TRUE(tape.mid(last).contains("CRZ:0001"));
  EXPECT_FALSE(tape.mid(last).contains("CRZ:0002"));
  ASSERT_TRUE(GetParam().byReduction(*this, "1", "2"));
  tape = emu->tape().mid(emu->tape().lastIndexOf("LEITURA DA MEMORIA FISCAL"));
  EXPECT_TRUE(tape.contains("CRZ:0001") && tape.contains("CRZ:0002"));
  EXPECT_FALSE(GetParam().byDate(*this, today, yesterday));   // an empty period
  EXPECT_FALSE(GetParam().byDate(*this, "31/02/26", today));  // no such date
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, ReadingsOnFamily, ::testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EcfFixture, AReductionOfAnEarlierDayIsDueBeforeSelling) {
  ASSERT_TRUE(emu->openCoupon("", "", "").ok());
  ASSERT_TRUE(emu->sellItem({"1", "A", "UN", "01", 1, 1000, 500}).ok());
  ASSERT_TRUE(emu->cancelCoupon().ok());
  const QDate saleDay = ui::clock().today();
  advanceDays(1);
  EXPECT_EQ(emu->openCoupon("", "", "").refusal, Refusal::ReductionPending);
  EXPECT_TRUE(emu->readingX().ok());
  EXPECT_EQ(emu->reductionZ(saleDay).refusal, Refusal::DateMismatch);
  ASSERT_TRUE(emu->reductionZ().ok());
  EXPECT_EQ(state().memory.back().movement, saleDay);
  EXPECT_EQ(state().memory.back().totals.cancelled, 50);
  EXPECT_TRUE(emu->openCoupon("", "", "").ok());  // today's movement may start
}

TEST_F(EcfFixture, AReductionWithoutMovementIsRecordedForToday) {
  ASSERT_TRUE(emu->reductionZ().ok());
  EXPECT_EQ(state().memory.back().movement, ui::clock().today());
  EXPECT_EQ(state().memory.back().totals.gross, 0);
  EXPECT_TRUE(emu->tape().contains("SEM MOVIMENTO"));
}

}  // namespace
}  // namespace ecftest
