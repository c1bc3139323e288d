// The refusals a real printer gives, as each family reports them: an item on a closed
// coupon, a payment before the closing, a Z reduction with a coupon open.

#include "platform/ecf/tests/EcfFixture.h"

#include <QRegularExpression>
#include <functional>

using namespace ecf;

namespace ecftest {
namespace {

// The reply text of the last MECAF command judged here.
QString g_mecafText;
qint32 mecafReply(EcfFixture& f) { return f.reply(&g_mecafText); }

enum class Scenario { ItemOnClosedCoupon, PaymentBeforeClosing, ReductionWithCouponOpen };

// Per family: open a coupon with one item, and the three commands under test.
struct Family5 {
  const char* name;
  std::function<void(EcfFixture&)> connect, openWithItem;
  std::function<qint32(EcfFixture&)> item, payment, reduction;
  // How the family reports the refusal: the code, and the text or status it carries.
  std::function<void(EcfFixture&, qint32 rc, Refusal why)> expectRefused;
};

void expectBematechStatus(EcfFixture& f, qint32 rc, Refusal why) {
  EXPECT_EQ(rc, -27);
  qint16 ack = 0, st1 = 0, st2 = 0;
  f.bematech().Bematech_FI_RetornoImpressora(ack, st1, st2);
  EXPECT_EQ(ack, 6);
  EXPECT_TRUE(st2 & 1) << "Comando não executado";
  EXPECT_EQ(bool(st1 & 2), why == Refusal::CouponOpen) << "Cupom fiscal aberto";
}

const Family5 kFamilies[] = {
    {"Mecaf",
     [](EcfFixture& f) {
       f.mecaf().OpenCif();
       ASSERT_EQ(f.reply(), 0);
     },
     [](EcfFixture& f) {
       auto& m = f.mecaf();
       m.AbreCupomFiscal();
       f.reply();
       m.VendaItemStr("-", "001000", "00000000100", "00", "&", QString(15, '0'), "UN", "1", "0", "A", "");
       ASSERT_EQ(f.reply(), 0);
     },
     [](EcfFixture& f) {
       f.mecaf().VendaItemStr("-", "001000", "00000000100", "00", "&", QString(15, '0'), "UN", "1", "0",
                              "A", "");
       return mecafReply(f);
     },
     [](EcfFixture& f) {
       f.mecaf().Pagamento("01", "000000000000100", 48);
       return mecafReply(f);
     },
     [](EcfFixture& f) {
       f.mecaf().ReducaoZ(48);
       return mecafReply(f);
     },
     [](EcfFixture& /*f*/, qint32 rc, Refusal why) {
       EXPECT_EQ(rc, -84);
       // The reply text of the refused command names the reason after its head.
       EXPECT_EQ(g_mecafText.mid(5), refusalText(why));
       EXPECT_EQ(g_mecafText.mid(3, 2), "84");
     }},
    {"Afrac",
     [](EcfFixture& f) { ASSERT_EQ(f.afrac().AFRAC_AbrirPorta(""), 0); },
     [](EcfFixture& f) {
       auto& a = f.afrac();
       QString r(16, ' ');
       a.AFRAC_AbrirCupom();
       ASSERT_EQ(a.AFRAC_VenderItem("1", "A", "1", "1", "1", "1", QString(16, '0'), r, "M01", "UN", "1"), 0);
     },
     [](EcfFixture& f) {
       QString r(16, ' ');
       return qint32(f.afrac().AFRAC_VenderItem("1", "A", "1", "1", "1", "1", QString(16, '0'), r, "M01", "UN",
                                                "1"));
     },
     [](EcfFixture& f) {
       QString r(16, ' ');
       // Subtotalled with a discount but not closed: a payment is out of sequence.
       f.afrac().AFRAC_AcrescimoDescontoCupom("1", "1", "0,10", "Desconto");
       return qint32(f.afrac().AFRAC_FormaPagamento("DINHEIRO", "01", "1", ""));
     },
     [](EcfFixture& f) { return qint32(f.afrac().AFRAC_ReducaoZ(ui::clock().today().toString("ddMMyyyy"))); },
     [](EcfFixture& f, qint32 rc, Refusal why) {
       EXPECT_EQ(rc, static_cast<int>(why));
       QString code(4, ' '), msg(80, ' '), aux(6, ' ');
       EXPECT_EQ(f.afrac().AFRAC_PegarCodigoErro(code, msg, aux), 0);
       EXPECT_EQ(code, QString::number(int(why)).rightJustified(4, '0'));
       EXPECT_EQ(msg.trimmed(), refusalText(why));
       EXPECT_EQ(msg.size(), 80);
     }},
    {"Bematech",
     [](EcfFixture&) {},
     [](EcfFixture& f) {
       auto& b = f.bematech();
       b.Bematech_FI_AbreCupom("");
       ASSERT_EQ(b.Bematech_FI_VendeItemDepartamento("1", "A", "01", "1,000", "1,000", "000", "000", "01", "UN"), 1);
     },
     [](EcfFixture& f) {
       return qint32(f.bematech().Bematech_FI_VendeItemDepartamento("1", "A", "01", "1,000", "1,000", "000",
                                                                    "000", "01", "UN"));
     },
     [](EcfFixture& f) { return qint32(f.bematech().Bematech_FI_EfetuaFormaPagamento("DINHEIRO", "1,00")); },
     [](EcfFixture& f) { return qint32(f.bematech().Bematech_FI_ReducaoZ("", "")); },
     expectBematechStatus},
    {"Daruma",
     [](EcfFixture&) {},
     [](EcfFixture& f) {
       auto& d = f.daruma();
       d.Daruma_FI_AbreCupom("");
       ASSERT_EQ(d.Daruma_FI_VendeItem("1", "A", "01", "I", "01", 2, "00001.00", "$", "0"), 1);
     },
     [](EcfFixture& f) {
       return qint32(f.daruma().Daruma_FI_VendeItem("1", "A", "01", "I", "01", 2, "00001.00", "$", "0"));
     },
     [](EcfFixture& f) { return qint32(f.daruma().Daruma_FI_EfetuaFormaPagamento("DINHEIRO", "00000000001.00")); },
     [](EcfFixture& f) { return qint32(f.daruma().Daruma_FI_ReducaoZ(" ", " ")); },
     [](EcfFixture& f, qint32 rc, Refusal why) {
       EXPECT_EQ(rc, -27);
       QString ext(4, ' ');
       f.daruma().Daruma_FI_RetornaErroExtendido(ext);
       EXPECT_EQ(ext.trimmed(), QString::number(int(why)).rightJustified(3, '0'));
     }},
    {"Elgin",
     [](EcfFixture&) {},
     [](EcfFixture& f) {
       auto& e = f.elgin();
       e.Elgin_AbreCupomMFD("", "", "");
       ASSERT_EQ(e.Elgin_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "$", "000"), 1);
     },
     [](EcfFixture& f) { return qint32(f.elgin().Elgin_VendeItem("1", "A", "01", "I", "1", 2, "1,00", "$", "000")); },
     [](EcfFixture& f) { return qint32(f.elgin().Elgin_EfetuaFormaPagamentoMFD("DINHEIRO", "1,00", "1", "")); },
     [](EcfFixture& f) {
       const QDateTime now = ui::clock().now();
       return qint32(f.elgin().Elgin_ReducaoZ(now.toString("dd/MM/yy"), now.toString("HH:mm:ss")));
     },
     [](EcfFixture& f, qint32 rc, Refusal why) {
       EXPECT_EQ(rc, 0);
       qint16 err = 0;
       QString msg(100, ' ');
       EXPECT_EQ(f.elgin().Elgin_RetornoImpressora(err, msg), 1);
       EXPECT_EQ(err, int(why));
       EXPECT_EQ(msg.trimmed(), refusalText(why));
     }},
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<Family5, Scenario>>& info) {
  static const char* const kScenario[] = {"ItemOnClosedCoupon", "PaymentBeforeClosing",
                                          "ReductionWithCouponOpen"};
  return std::string(std::get<0>(info.param).name) + "_" + kScenario[int(std::get<1>(info.param))];
}

void PrintTo(const Family5& f, std::ostream* os) { *os << f.name; }

class Refusals : public EcfFixture,
                 public ::testing::WithParamInterface<std::tuple<Family5, Scenario>> {};

TEST_P(Refusals, AreReportedAndChangeNothing) {
  const auto& [fam, scenario] = GetParam();
  qint32 rc = 0;
  Refusal why = Refusal::None;
  fam.connect(*this);
  switch (scenario) {
    case Scenario::ItemOnClosedCoupon:
      rc = fam.item(*this);
      why = Refusal::NoCoupon;
      break;
    case Scenario::PaymentBeforeClosing:
      fam.openWithItem(*this);
      rc = fam.payment(*this);
      why = Refusal::WrongPhase;
      break;
    case Scenario::ReductionWithCouponOpen:
      fam.openWithItem(*this);
      rc = fam.reduction(*this);
      why = Refusal::CouponOpen;
      break;
  }
  const FiscalState before = state();
  fam.expectRefused(*this, rc, why);
  EXPECT_EQ(state().crz, 0);
  EXPECT_EQ(state().day.payments[0], 0);
  EXPECT_EQ(state().coo, before.coo);
  EXPECT_EQ(state().coupon.items.size(), scenario == Scenario::ItemOnClosedCoupon ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    AllFamilies, Refusals,
    ::testing::Combine(::testing::ValuesIn(kFamilies),
                       ::testing::Values(Scenario::ItemOnClosedCoupon, Scenario::PaymentBeforeClosing,
                                         Scenario::ReductionWithCouponOpen)),
    caseName);

// The emulator's own rules, family-neutral.
TEST_F(EcfFixture, CouponSequenceRules) {
  EXPECT_EQ(emu->closeCoupon("").refusal, Refusal::NoCoupon);
  ASSERT_TRUE(emu->openCoupon("", "", "").ok());
  EXPECT_EQ(emu->openCoupon("", "", "").refusal, Refusal::CouponOpen);
  EXPECT_EQ(emu->beginClosing().refusal, Refusal::NoItems);
  EXPECT_EQ(emu->sellItem({"1", "A", "UN", "09", 1, 1000, 1000}).refusal, Refusal::UnknownTax);
  EXPECT_EQ(emu->sellItem({"1", "A", "UN", "01", 1, 0, 1000}).refusal, Refusal::AmountInvalid);
  EXPECT_EQ(emu->sellItem({"1", "A", "UN", "01", 1, 1000, 1000, 100}).refusal, Refusal::AmountInvalid);
  ASSERT_TRUE(emu->sellItem({"1", "A", "UN", "T1800", 1, 1000, 10000}).ok());
  EXPECT_EQ(emu->readingX().refusal, Refusal::CouponOpen);
  EXPECT_EQ(emu->adjust(-1000).refusal, Refusal::AmountInvalid);  // not below the subtotal
  ASSERT_TRUE(emu->beginClosing().ok());
  EXPECT_EQ(emu->sellItem({"1", "A", "UN", "01", 1, 1000, 1000}).refusal, Refusal::WrongPhase);
  EXPECT_EQ(emu->pay(9, 100).refusal, Refusal::UnknownPayment);
  ASSERT_TRUE(emu->pay(1, 400).ok());
  EXPECT_EQ(emu->closeCoupon("").refusal, Refusal::NotPaid);
  ASSERT_TRUE(emu->pay(2, 600).ok());
  ASSERT_TRUE(emu->closeCoupon("").ok());
  EXPECT_EQ(emu->printLinked("x").refusal, Refusal::NoLinked);
  EXPECT_EQ(emu->openLinked("CARTAO", std::nullopt, std::nullopt).refusal, Refusal::WrongCoupon);
  EXPECT_EQ(emu->openLinked("CHEQUE", std::nullopt, 7).refusal, Refusal::WrongCoupon);
  ASSERT_TRUE(emu->openLinked("CHEQUE", std::nullopt, 1).ok());
  EXPECT_EQ(emu->state().last->receipts[0].amount, 600);
  EXPECT_EQ(emu->readingX().refusal, Refusal::LinkedOpen);
  ASSERT_TRUE(emu->closeLinked().ok());
  ASSERT_TRUE(emu->readingX().ok());
  // After another document the coupon can no longer be linked, reversed or cancelled.
  EXPECT_EQ(emu->openLinked("CHEQUE", std::nullopt, std::nullopt).refusal, Refusal::WrongCoupon);
  EXPECT_EQ(emu->reverseLinked().refusal, Refusal::NothingToReverse);
  EXPECT_EQ(emu->cancelCoupon().refusal, Refusal::NotCancellable);
}

TEST_F(EcfFixture, PaperOutRefusesPrintingAndPaperLowWarns) {
  emu->setPaper(Paper::Out);
  EXPECT_EQ(bematech().Bematech_FI_LeituraX(), -27);
  qint16 ack, st1, st2;
  bematech().Bematech_FI_RetornoImpressora(ack, st1, st2);
  EXPECT_EQ(st1, 128);
  mecaf().OpenCif();
  reply();
  mecaf().LeituraX(0);
  EXPECT_EQ(reply(), -83);
  emu->setPaper(Paper::Low);
  EXPECT_EQ(bematech().Bematech_FI_LeituraX(), 1);
  bematech().Bematech_FI_RetornoImpressora(ack, st1, st2);
  EXPECT_EQ(st1, 64);
  mecaf().LeituraX(0);
  EXPECT_EQ(reply(), 3);
  // With the sensor off the printer does not warn.
  emu->setPaper(Paper::Ok);
  ASSERT_EQ(bematech().Bematech_FI_AtivaDesativaSensorPoucoPapelMFD(0), 1);
  emu->setPaper(Paper::Low);
  EXPECT_EQ(bematech().Bematech_FI_LeituraX(), 1);
  bematech().Bematech_FI_RetornoImpressora(ack, st1, st2);
  EXPECT_EQ(st1, 0);
}

TEST_F(EcfFixture, SensorSwitchesOnlyWithoutSalesSinceTheReduction) {
  QString flag = " ";
  ASSERT_EQ(bematech().Bematech_FI_VerificaSensorPoucoPapelMFD(flag), 1);
  EXPECT_EQ(flag, "1");
  ASSERT_EQ(bematech().Bematech_FI_AtivaDesativaSensorPoucoPapelMFD(0), 1);
  ASSERT_EQ(bematech().Bematech_FI_VerificaSensorPoucoPapelMFD(flag), 1);
  EXPECT_EQ(flag, "0");
  ASSERT_TRUE(emu->openCoupon("", "", "").ok());
  ASSERT_TRUE(emu->sellItem({"1", "A", "UN", "01", 1, 1000, 1000}).ok());
  ASSERT_TRUE(emu->cancelCoupon().ok());
  EXPECT_EQ(bematech().Bematech_FI_AtivaDesativaSensorPoucoPapelMFD(1), -27);
  EXPECT_EQ(bematech().Bematech_FI_AtivaDesativaSensorPoucoPapelMFD(2), -2);
  EXPECT_FALSE(state().sensor);
}

// A programmed ISS rate ("S", index 06 here) sells a service under an ISS code only: by its
// index, with or without its letter, or by its rate; an ICMS code for it, an ISS code for an
// ICMS rate or for a rate not programmed is refused as a real printer refuses it. The tape and
// the reading show the line under its ISS totaliser.
TEST_F(EcfFixture, AnIssRateSellsServicesUnderItsOwnKindOnly) {
  ASSERT_EQ(state().rates[5].kind, QChar('S'));
  struct Caso {
    const char* codigo;
    int base;
    bool vende;
  };
  const Caso casos[] = {{"S06", 1, true},   {"06", 1, true},   {"S0500", 1, true}, {"05", 0, true},
                        {"s06", 1, true},   {"T06", 1, false}, {"T0500", 1, false}, {"S01", 1, false},
                        {"S07", 1, false},  {"S1800", 1, false}, {"S05", 0, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(emu->taxKey(c.codigo, c.base).has_value(), c.vende);
    if (c.vende) { EXPECT_EQ(*emu->taxKey(c.codigo, c.base), 5); }
  }
  ASSERT_TRUE(emu->openCoupon("", "", "").ok());
  EXPECT_EQ(emu->sellItem({"S1", "APLICACAO", "UN", "T06", 1, 1500, 17130}).refusal, Refusal::UnknownTax);
  ASSERT_TRUE(emu->sellItem({"S1", "APLICACAO", "UN", "S06", 1, 1500, 17130}).ok());  // 25,695 cut to 25,69
  ASSERT_TRUE(emu->sellItem({"P1", "DIPIRONA", "UN", "T01", 1, 2000, 2350}).ok());
  EXPECT_EQ(state().coupon.items[0].taxLabel, "S06");
  EXPECT_EQ(state().coupon.items[1].taxLabel, "T01");
  ASSERT_TRUE(emu->beginClosing().ok());
  ASSERT_TRUE(emu->pay(1, 4000).ok());  // 30,39 with 9,61 of change
  ASSERT_TRUE(emu->closeCoupon("").ok());
  EXPECT_TRUE(emu->tape().contains(QRegularExpression("S06 +25,69"))) << emu->tape().toStdString();
  EXPECT_EQ(state().day.tax[5], 2569);
  EXPECT_EQ(state().day.tax[0], 470);
  ASSERT_TRUE(emu->readingX().ok());
  EXPECT_TRUE(emu->tape().contains(QRegularExpression("S06 S 5,00% +25,69"))) << emu->tape().toStdString();
}

}  // namespace
}  // namespace ecftest
