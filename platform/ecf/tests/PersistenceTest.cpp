// The printer keeps its state between runs: an open coupon is still open after a
// restart, the counters and the fiscal memory go on.

#include "platform/ecf/tests/EcfFixture.h"
#include "platform/vb/Error.h"

#include <QFile>

using namespace ecf;

namespace ecftest {
namespace {

TEST_F(EcfFixture, AnOpenCouponSurvivesARestart) {
  ASSERT_EQ(bematech().Bematech_FI_AbreCupomMFD("123.456.789-09", "JOSE", ""), 1);
  ASSERT_EQ(bematech().Bematech_FI_VendeItemDepartamento("1", "DIPIRONA", "01", "3,000", "2,000", "000",
                                                         "0,50", "01", "UN"), 1);
  ASSERT_EQ(bematech().Bematech_FI_IniciaFechamentoCupom("A", "$", "0,25"), 1);
  ASSERT_EQ(bematech().Bematech_FI_EfetuaFormaPagamento("CHEQUE", "2,00"), 1);

  start();  // the program ends and starts again
  const FiscalState& s = state();
  EXPECT_EQ(s.phase, Phase::Closing);
  EXPECT_EQ(s.coupon.cpf, "123.456.789-09");
  ASSERT_EQ(s.coupon.items.size(), 1);
  EXPECT_EQ(s.coupon.items[0].discount, 50);
  EXPECT_EQ(s.coupon.total(), 575);
  EXPECT_EQ(s.coupon.paid(), 200);
  EXPECT_EQ(s.day.tax[0], 575);
  EXPECT_EQ(bematech().Bematech_FI_LeituraX(), -27);  // the coupon is still open
  ASSERT_EQ(bematech().Bematech_FI_EfetuaFormaPagamento("DINHEIRO", "3,75"), 1);
  ASSERT_EQ(bematech().Bematech_FI_TerminaFechamentoCupom("FIM"), 1);
  ASSERT_EQ(bematech().Bematech_FI_ReducaoZ("", ""), 1);

  start();
  EXPECT_EQ(state().phase, Phase::Idle);
  EXPECT_EQ(state().coo, 2);
  EXPECT_EQ(state().crz, 1);
  ASSERT_EQ(state().memory.size(), 1);
  EXPECT_EQ(state().memory[0].totals.payments[1], 200);
  EXPECT_EQ(state().memory[0].totals.payments[0], 375);
  EXPECT_EQ(state().grandTotal, 625);
  const QString tape = emu->tape();
  EXPECT_TRUE(tape.contains("DIPIRONA"));
  EXPECT_TRUE(tape.contains("REDUCAO Z"));
  EXPECT_EQ(tape.count("CUPOM FISCAL"), 1);
}

TEST_F(EcfFixture, ALinkedReceiptStaysOpenAcrossARestart) {
  ASSERT_TRUE(emu->openCoupon("", "", "").ok());
  ASSERT_TRUE(emu->sellItem({"1", "A", "UN", "01", 1, 1000, 1000}).ok());
  ASSERT_TRUE(emu->beginClosing().ok());
  ASSERT_TRUE(emu->pay(3, 100).ok());
  ASSERT_TRUE(emu->closeCoupon("").ok());
  ASSERT_TRUE(emu->openLinked("", std::nullopt, std::nullopt).ok());
  start();
  EXPECT_EQ(state().phase, Phase::Linked);
  EXPECT_EQ(elgin().Elgin_UsaComprovanteNaoFiscalVinculado("LINHA APOS REINICIO"), 1);
  EXPECT_EQ(elgin().Elgin_FechaComprovanteNaoFiscalVinculado(), 1);
  EXPECT_TRUE(emu->tape().contains("LINHA APOS REINICIO"));
}

// Every field comes back as it was kept, texts with quotes, backslashes, accents and line
// breaks among them: the state read after a restart writes the same text.
TEST_F(EcfFixture, EveryFieldOfTheStateComesBackAfterARestart) {
  ASSERT_TRUE(emu->openCoupon("123.456.789-09", "JOSÉ \"ZÉ\" D'ÁVILA", "RUA A\\B, 10").ok());
  ASSERT_TRUE(emu->sellItem({"789", "DIPIRONA \"GOTAS\"\tçã", "UN", "01", 1, 1500, 2405, 10, 0}).ok());
  ASSERT_TRUE(emu->beginClosing().ok());
  ASSERT_TRUE(emu->pay(1, 5000).ok());
  ASSERT_TRUE(emu->identifyConsumer("MARIA", "LINHA 1\nLINHA 2", "321.654.987-00").ok());
  ASSERT_TRUE(emu->closeCoupon("OBRIGADO\nVOLTE SEMPRE").ok());
  ASSERT_TRUE(emu->reductionZ().ok());
  advanceDays(1);
  ASSERT_TRUE(emu->openCoupon("", "", "").ok());
  ASSERT_TRUE(emu->sellItem({"2", "B", "KG", "02", 1, 1250, 1000}).ok());
  const QByteArray antes = state().toJson();
  ASSERT_EQ(state().memory.size(), 1);
  start();
  EXPECT_EQ(QString::fromUtf8(state().toJson()), QString::fromUtf8(antes));
  ASSERT_TRUE(state().last.has_value());
  EXPECT_EQ(state().last->name, QStringLiteral("JOSÉ \"ZÉ\" D'ÁVILA"));
  EXPECT_EQ(state().last->address, QStringLiteral("RUA A\\B, 10"));
}

TEST_F(EcfFixture, ProgrammedSetUpIsKept) {
  emu->programPaymentForm(12, "Vale Farmácia");
  emu->programTaxRate(6, 'T', 1700);
  emu->setRounding(true);
  start();
  EXPECT_EQ(state().forms[11], "VALE FARMACIA");
  EXPECT_EQ(emu->formRegister("vale farmacia"), 12);
  EXPECT_EQ(emu->taxKey("T1700", 1), 6);
  EXPECT_TRUE(state().rounding);
}

TEST_F(EcfFixture, AnUnreadableStateFileIsRefusedWithoutBeingOverwritten) {
  const QString path = emu->statePath();
  emu.reset();
  drivers.reset();
  ecf::setDriverFactory(nullptr);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{ not json");
  }
  EXPECT_THROW(Emulator{dir.path()}, vb::Error);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("{ not json"));
}

}  // namespace
}  // namespace ecftest
