// A whole coupon on each family: open, three items (one with its own discount), a
// coupon discount, two payments, message, close; then a linked receipt on the card.

#include "platform/ecf/PrinterText.h"
#include "platform/ecf/tests/EcfFixture.h"

#include <functional>

using namespace ecf;

namespace ecftest {
namespace {

// 2 x 12,90 at 18 % + (5,50 - 0,50) substitution + 3 x 4,99 at 12 % = 45,77;
// coupon discount 1,77; total 44,00 paid 20,00 cash and 24,00 card.
const QString kLine1 = fitted("OBRIGADO PELA PREFERENCIA", 48);
const QString kLine2 = fitted("Vendedor: ANA         Caixa: JOAO", 48);
const QString kMessage = kLine1 + kLine2;
const QString kReceipt1 = fitted("PARCELA UNICA 24,00", 48);
const QString kReceipt2 = fitted("ASSINATURA: ______________________", 48);

struct FamilyCase {
  const char* name;
  std::function<void(EcfFixture&)> coupon;
};

class CouponOnFamily : public EcfFixture, public ::testing::WithParamInterface<FamilyCase> {};

void bematechOk(EcfFixture& f, qint16 rc) {
  auto& b = f.bematech();
  qint16 ack = 0, st1 = -1, st2 = -1;
  b.Bematech_FI_RetornoImpressora(ack, st1, st2);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(ack, 6);
  EXPECT_EQ(st1, 0);
  EXPECT_EQ(st2, 0);
}

void mecafCoupon(EcfFixture& f) {
  auto& m = f.mecaf();
  auto ok = [&](qint32) { EXPECT_EQ(f.reply(), 0); };
  ok(m.OpenCif());
  ok(m.AbreCupomFiscal());
  const QString none(15, '0');
  ok(m.VendaItemStr("-", "002000", "00000001290", "00", "&", none, "UN", fitted("7891000100103", 13),
                    "0", fitted("DIPIRONA 500MG", 20), ""));
  ok(m.VendaItemStr("-", "001000", "00000000550", "F", "&", "000000000000050", "UN",
                    fitted("7891000200200", 13), "0", fitted("SORO FISIOLOGICO", 20), ""));
  ok(m.VendaItemStr("-", "003000", "00000000499", "01", "&", none, "UN", fitted("7891000300307", 13),
                    "0", fitted("ALCOOL GEL", 20), ""));
  ok(m.TotalizarCupomParcial());
  ok(m.TotCupomDescValor("000000000000177", fitted("DESCONTO", 14)));
  ok(m.Pagamento("01", "000000000002000", 48));
  ok(m.Pagamento("03", "000000000002400", 48));
  ok(m.FechaCupomFiscal("S096", kMessage));
  ok(m.AbreCupomVinculado());
  ok(m.ImprimeLinhaNaoFiscal(48, kReceipt1));
  ok(m.ImprimeLinhaNaoFiscal(48, kReceipt2));
  EXPECT_EQ(m.EncerraCupomNaoFiscal(), 0);
  m.CloseCif();
}

void afracCoupon(EcfFixture& f) {
  auto& a = f.afrac();
  QString item(16, ' '), total(16, ' ');
  EXPECT_EQ(a.AFRAC_AbrirPorta(""), 0);
  EXPECT_EQ(a.AFRAC_AbrirCupom(), 0);
  const QString none(16, '0');
  EXPECT_EQ(a.AFRAC_VenderItem("7891000100103", "DIPIRONA 500MG", "0000000000000002", "000000000012,9",
                               "1", "1", none, item, "M01", "UN", "1"), 0);
  EXPECT_EQ(a.AFRAC_VenderItem("7891000200200", "SORO FISIOLOGICO", "0000000000000001",
                               "0000000000005,5", "1", "1", "0000000000000050", item, "MFF", "UN", "1"), 0);
  EXPECT_EQ(a.AFRAC_VenderItem("7891000300307", "ALCOOL GEL", "0000000000000003", "000000000004,99",
                               "1", "1", none, item, "M02", "UN", "1"), 0);
  EXPECT_EQ(a.AFRAC_AcrescimoDescontoCupom("1", "1", "000000000001,77", "Desconto"), 0);
  EXPECT_EQ(a.AFRAC_FecharAcrescimoDesconto("Desconto", "Acrescimo", total), 0);
  EXPECT_EQ(a.AFRAC_FormaPagamento("DINHEIRO", "01", "0000000000000020", ""), 0);
  EXPECT_EQ(a.AFRAC_FormaPagamento("CARTAO", "03", "0000000000000024", ""), 0);
  EXPECT_EQ(a.AFRAC_InformarMensagemCupom(kLine1), 0);
  EXPECT_EQ(a.AFRAC_InformarMensagemCupom(kLine2), 0);
  EXPECT_EQ(a.AFRAC_FecharCupom("1", "0"), 0);
  QString form = "CARTAO";
  EXPECT_EQ(a.AFRAC_AbrirVinculado("000001", form, "0000000000000024"), 0);
  EXPECT_EQ(a.AFRAC_ImprimirVinculado(kReceipt1, ""), 0);
  EXPECT_EQ(a.AFRAC_ImprimirVinculado(kReceipt2, ""), 0);
  EXPECT_EQ(a.AFRAC_FecharVinculado(), 0);
  EXPECT_EQ(a.AFRAC_FecharPorta(), 0);
}

void bematechCoupon(EcfFixture& f, bool mfd) {
  auto& b = f.bematech();
  auto ok = [&](qint16 rc) { bematechOk(f, rc); };
  ok(mfd ? b.Bematech_FI_AbreCupomMFD("123.456.789-09", "JOSE DA SILVA", "")
         : b.Bematech_FI_AbreCupom("123.456.789-09"));
  ok(b.Bematech_FI_VendeItemDepartamento("7891000100103", "DIPIRONA 500MG", "01", "12,900", "2,000",
                                         "000", "000", "01", "UN"));
  ok(b.Bematech_FI_VendeItemDepartamento("7891000200200", "SORO FISIOLOGICO", "FF", "5,500", "1,000",
                                         "000", "0,50", "01", "UN"));
  ok(b.Bematech_FI_VendeItemDepartamento("7891000300307", "ALCOOL GEL", "02", "4,990", "3,000", "000",
                                         "000", "01", "UN"));
  if (mfd) {
    ok(b.Bematech_FI_IniciaFechamentoCupomMFD("D", "$", "0", "1,77"));
    ok(b.Bematech_FI_EfetuaFormaPagamentoMFD("DINHEIRO", "20,00", "1", ""));
    ok(b.Bematech_FI_EfetuaFormaPagamentoMFD("CARTAO", "24,00", "1", ""));
  } else {
    ok(b.Bematech_FI_IniciaFechamentoCupom("D", "$", "1,77"));
    ok(b.Bematech_FI_EfetuaFormaPagamento("DINHEIRO", "20,00"));
    ok(b.Bematech_FI_EfetuaFormaPagamento("CARTAO", "24,00"));
  }
  ok(b.Bematech_FI_TerminaFechamentoCupom(kMessage));
  ok(b.Bematech_FI_AbreComprovanteNaoFiscalVinculado("CARTAO", "", ""));
  ok(b.Bematech_FI_UsaComprovanteNaoFiscalVinculado(kReceipt1));
  ok(b.Bematech_FI_UsaComprovanteNaoFiscalVinculado(kReceipt2));
  ok(b.Bematech_FI_FechaComprovanteNaoFiscalVinculado());
}

void darumaCoupon(EcfFixture& f) {
  auto& d = f.daruma();
  EXPECT_EQ(d.Daruma_FI_AbreCupom(""), 1);
  EXPECT_EQ(d.Daruma_FI_VendeItem("7891000100103", "DIPIRONA 500MG", "01", "I", "02", 2, "00012.90", "$", "0"), 1);
  EXPECT_EQ(d.Daruma_FI_VendeItem("7891000200200", "SORO FISIOLOGICO", "FF", "I", "01", 2, "00005.50", "$",
                                  "0,50"), 1);
  EXPECT_EQ(d.Daruma_FI_VendeItem("7891000300307", "ALCOOL GEL", "02", "I", "03", 2, "00004.99", "$", "0"), 1);
  EXPECT_EQ(d.Daruma_FI_IniciaFechamentoCupom("D", "$", "00000000001.77"), 1);
  EXPECT_EQ(d.Daruma_FI_EfetuaFormaPagamento("DINHEIRO", "00000000020.00"), 1);
  EXPECT_EQ(d.Daruma_FI_EfetuaFormaPagamento("CARTAO", "00000000024.00"), 1);
  EXPECT_EQ(d.Daruma_FI_IdentificaConsumidor("JOSE DA SILVA", "", ""), 1);
  EXPECT_EQ(d.Daruma_FI_TerminaFechamentoCupom(kMessage), 1);
  EXPECT_EQ(d.Daruma_FI_AbreComprovanteNaoFiscalVinculado("CARTAO", " ", " "), 1);
  EXPECT_EQ(d.Daruma_FI_UsaComprovanteNaoFiscalVinculado(kReceipt1), 1);
  EXPECT_EQ(d.Daruma_FI_UsaComprovanteNaoFiscalVinculado(kReceipt2), 1);
  EXPECT_EQ(d.Daruma_FI_FechaComprovanteNaoFiscalVinculado(), 1);
}

void elginCoupon(EcfFixture& f) {
  auto& e = f.elgin();
  EXPECT_EQ(e.Elgin_AbreCupomMFD("", "", QString()), 1);
  EXPECT_EQ(e.Elgin_VendeItem("7891000100103", "DIPIRONA 500MG", "01", "I", "2", 2, "12,90", "$", "000"), 1);
  EXPECT_EQ(e.Elgin_VendeItem("7891000200200", "SORO FISIOLOGICO", "FF", "I", "1", 2, "5,50", "$", "0,50"), 1);
  EXPECT_EQ(e.Elgin_VendeItem("7891000300307", "ALCOOL GEL", "02", "I", "3", 2, "4,99", "$", "000"), 1);
  EXPECT_EQ(e.Elgin_IniciaFechamentoCupom("D", "$", "1,77"), 1);
  EXPECT_EQ(e.Elgin_EfetuaFormaPagamentoMFD("DINHEIRO", "20,00", "1", ""), 1);
  EXPECT_EQ(e.Elgin_EfetuaFormaPagamentoMFD("CARTAO", "24,00", "1", ""), 1);
  EXPECT_EQ(e.Elgin_TerminaFechamentoCupom(kMessage), 1);
  EXPECT_EQ(e.Elgin_AbreComprovanteNaoFiscalVinculadoMFD("CARTAO", "44,00", "000001", "", "", QString()), 1);
  EXPECT_EQ(e.Elgin_UsaComprovanteNaoFiscalVinculado(kReceipt1), 1);
  EXPECT_EQ(e.Elgin_UsaComprovanteNaoFiscalVinculado(kReceipt2), 1);
  EXPECT_EQ(e.Elgin_FechaComprovanteNaoFiscalVinculado(), 1);
}

TEST_P(CouponOnFamily, WholeCouponAndLinkedReceipt) {
  GetParam().coupon(*this);
  const FiscalState& s = state();
  EXPECT_EQ(s.phase, Phase::Idle);
  EXPECT_EQ(s.coo, 2);   // the coupon and the linked receipt
  EXPECT_EQ(s.ccf, 1);
  EXPECT_EQ(s.gnf, 1);
  EXPECT_EQ(s.cdc, 1);
  EXPECT_EQ(s.grandTotal, 4627);         // 25,80 + 5,50 + 14,97
  EXPECT_EQ(s.day.gross, 4627);
  EXPECT_EQ(s.day.discounts, 50 + 177);
  EXPECT_EQ(s.day.net(), 4400);
  qint64 taxed = 0;
  for (qint64 v : s.day.tax) taxed += v;
  EXPECT_EQ(taxed, 4400);                // the discount spread over the totalisers
  EXPECT_EQ(s.day.tax[0] + s.day.tax[1] + s.day.tax[kTaxF], 4400);
  EXPECT_GT(s.day.tax[kTaxF], 0);
  EXPECT_EQ(s.day.payments[0], 2000);    // DINHEIRO
  EXPECT_EQ(s.day.payments[2], 2400);    // CARTAO
  ASSERT_TRUE(s.last);
  EXPECT_EQ(s.last->total(), 4400);
  ASSERT_EQ(s.last->receipts.size(), 1);
  EXPECT_EQ(s.last->receipts[0].form, "CARTAO");

  const QString tape = emu->tape();
  for (const char* expected :
       {"CCF:000001 COO:000001", "CUPOM FISCAL", "001 7891000100103 DIPIRONA 500MG", "T01         25,80",
        "DESCONTO ITEM 002", "-0,50", "F1          5,50", "T02         14,97", "SUBTOTAL R$",
        "DESCONTO R$", "-1,77", "OBRIGADO PELA PREFERENCIA", "Vendedor: ANA         Caixa: JOAO",
        "COO:000002", "COMPROVANTE CREDITO OU DEBITO", "COO DO CUPOM FISCAL:", "PARCELA UNICA 24,00",
        "FAB:EMU0000001"})
    EXPECT_TRUE(tape.contains(QString::fromUtf8(expected))) << expected << "\n" << tape.toStdString();
  EXPECT_TRUE(tape.contains(QRegularExpression("TOTAL R\\$ +44,00")));
  EXPECT_TRUE(tape.contains(QRegularExpression("\nDINHEIRO +20,00")));
  EXPECT_TRUE(tape.contains(QRegularExpression("\nCARTAO +24,00")));
  for (const QString& line : tape.split('\n')) EXPECT_LE(line.size(), 48) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Families, CouponOnFamily,
    ::testing::Values(FamilyCase{"Mecaf", mecafCoupon}, FamilyCase{"Afrac", afracCoupon},
                      FamilyCase{"Bematech", [](EcfFixture& f) { bematechCoupon(f, false); }},
                      FamilyCase{"BematechMfd", [](EcfFixture& f) { bematechCoupon(f, true); }},
                      FamilyCase{"Daruma", darumaCoupon}, FamilyCase{"Elgin", elginCoupon}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EcfFixture, ChangeIsGivenFromCashAndTheTapeReadsAsUtf8WithWhatThePrinterCanPrint) {
  auto& b = bematech();
  ASSERT_EQ(b.Bematech_FI_AbreCupom(""), 1);
  ASSERT_EQ(b.Bematech_FI_VendeItemDepartamento("1", "PÃO DE AÇÚCAR Ω", "01", "10,000", "1,000", "000", "000",
                                                "01", "UN"), 1);
  ASSERT_EQ(b.Bematech_FI_IniciaFechamentoCupom("A", "$", "0,50"), 1);
  ASSERT_EQ(b.Bematech_FI_EfetuaFormaPagamento("Dinheiro", "20,00"), 1);
  EXPECT_EQ(b.Bematech_FI_EfetuaFormaPagamento("CHEQUE", "1,00"), -27);  // already paid
  ASSERT_EQ(b.Bematech_FI_TerminaFechamentoCupom(""), 1);
  EXPECT_EQ(state().day.payments[0], 1050);  // 20,00 less 9,50 change
  EXPECT_EQ(state().day.surcharges, 50);
  EXPECT_EQ(state().grandTotal, 1050);
  QFile f(emu->tapePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray raw = f.readAll();
  // The line as the machine reads it; a character the printer's code page lacks prints as "?".
  EXPECT_TRUE(raw.contains("P\xC3\x83O DE A\xC3\x87\xC3\x9A" "CAR ?\n")) << raw.toStdString();
  EXPECT_FALSE(raw.contains('\r'));
  EXPECT_TRUE(emu->tape().contains(QRegularExpression("TROCO R\\$ +9,50")));
}

// A card coupon of 10,00 with its linked receipt open.
void cupomComVinculado(Daruma32& d) {
  ASSERT_EQ(d.Daruma_FI_AbreCupom(""), 1);
  ASSERT_EQ(d.Daruma_FI_VendeItem("1", "A", "01", "I", "01", 2, "00010.00", "$", "0"), 1);
  ASSERT_EQ(d.Daruma_FI_IniciaFechamentoCupom("D", "$", "00000000000.00"), 1);
  ASSERT_EQ(d.Daruma_FI_EfetuaFormaPagamento("CARTAO", "00000000010.00"), 1);
  ASSERT_EQ(d.Daruma_FI_TerminaFechamentoCupom("X"), 1);
  ASSERT_EQ(d.Daruma_FI_AbreComprovanteNaoFiscalVinculado("CARTAO", " ", " "), 1);
}

TEST_F(EcfFixture, CancellingTheLastCouponReversesItsTotals) {
  auto& d = daruma();
  ASSERT_NO_FATAL_FAILURE(cupomComVinculado(d));
  ASSERT_EQ(d.Daruma_FI_FechaComprovanteNaoFiscalVinculado(), 1);
  // On a library that reverses linked receipts, a receipt blocks the cancellation until it is reversed.
  EXPECT_EQ(bematech().Bematech_FI_CancelaCupom(), -27);
  ASSERT_EQ(bematech().Bematech_FI_EstornoNaoFiscalVinculadoMFD("", "", ""), 1);
  ASSERT_EQ(d.Daruma_FI_CancelaCupom(), 1);
  EXPECT_EQ(state().coo, 4);  // coupon, receipt, reversal, cancellation
  EXPECT_EQ(state().day.cancelled, 1000);
  EXPECT_EQ(state().day.net(), 0);
  EXPECT_EQ(state().day.tax[0], 0);
  EXPECT_EQ(state().day.payments[2], 0);
  EXPECT_EQ(state().grandTotal, 1000);  // the grand total never goes back
  EXPECT_EQ(d.Daruma_FI_CancelaCupom(), -27);
  EXPECT_TRUE(emu->tape().contains("CANCELAMENTO DE CUPOM FISCAL"));
}

// The libraries without a reversal of linked receipts cancel the last coupon with its closed
// receipts; one still open must be closed first.
TEST_F(EcfFixture, WithoutAReversalTheCouponIsCancelledWithItsClosedReceipt) {
  auto& d = daruma();
  ASSERT_NO_FATAL_FAILURE(cupomComVinculado(d));
  EXPECT_EQ(d.Daruma_FI_CancelaCupom(), -27);
  EXPECT_EQ(emu->cancelCoupon(true).refusal, Refusal::LinkedOpen);
  ASSERT_EQ(d.Daruma_FI_FechaComprovanteNaoFiscalVinculado(), 1);
  ASSERT_EQ(d.Daruma_FI_CancelaCupom(), 1);
  EXPECT_TRUE(state().last->cancelled);
  EXPECT_EQ(state().day.cancelled, 1000);
  EXPECT_EQ(state().coo, 3);  // coupon, receipt, cancellation
}

TEST_F(EcfFixture, CancellingAnOpenCouponClosesIt) {
  auto& e = elgin();
  ASSERT_EQ(e.Elgin_AbreCupomMFD("", "", ""), 1);
  ASSERT_EQ(e.Elgin_VendeItem("1", "A", "01", "I", "1", 2, "8,00", "$", "000"), 1);
  ASSERT_EQ(e.Elgin_CancelaCupom(), 1);
  EXPECT_EQ(state().phase, Phase::Idle);
  EXPECT_EQ(state().coo, 1);
  EXPECT_EQ(state().day.cancelled, 800);
  EXPECT_EQ(state().day.tax[0], 0);
  EXPECT_TRUE(emu->tape().contains("CUPOM FISCAL CANCELADO"));
}

}  // namespace
}  // namespace ecftest
