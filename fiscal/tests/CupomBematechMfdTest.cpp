// The Bematech MFD coupon over the emulator: the MFD calls with the buyer, the adjustment
// and the instalment count, the MFD form of the message and of the receipt.

#include "fiscal/CupomFiscal.h"
#include "fiscal/frmDocumentoNotaPaulista.h"
#include "fiscal/tests/CupomFixture.h"
#include "tests/support/main/ScriptedModals.h"

namespace cupomtest {
namespace {

QString l48Mfd(const QString& t) { return t.leftJustified(48, ' '); }

class CupomBematechMfdTest : public CupomTest {
 protected:
  void SetUp() override {
    CupomTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    defineModelo("BEMATECHMFD");
    parametro(6, "93", "GERAL", "S");
    parametro(6, "128", "GERAL", "S");  // not read by this family
  }
};

TEST_P(CupomBematechMfdTest, BuyerAdjustmentPaymentsAndTheMfdMessage) {
  pedido("27,3", "999.999.999-99", "111.444.777-35");
  cnnBanco.Execute("update pedidos set ped_cartao = '123', ped_cartao_nome = 'JOSE', ped_autorizacao = 'A1', con_codigo = 5");
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_web) values (5, 'EMPRESA X', 1, 1)");
  item(1, "P1", "2", "12,9", "0");
  item(2, "P2", "1", "3", "0");
  parcela(1, QDate(2010, 1, 18), "000000030", "4,3");
  parcela(2, QDate(2010, 2, 18), "000000030", "3");
  msgs().answer(ui::Yes);  // the walk-in document is a valid CPF: no message
  testkit::modals().script("frmDocumentoNotaPaulista", [](QWidget& w) {
    static_cast<frmDocumentoNotaPaulista&>(w).cmdOK_Click();
  });
  cnnBanco.BeginTrans();
  ASSERT_TRUE(CupomFiscal::Emite("BEMATECHMFD", CupomFiscal::ModelosComanda(), 100, "A", vb::Currency::parse("-1,5"),
                                 pagamentos({{1, "DINHEIRO", 10.0}, {3, "CARTAO", 10.0}}), vb::Currency::parse("27,3")));
  EXPECT_EQ(args("Bematech_FI_AbreCupomMFD"), QList<QStringList>({{"111.444.777-35", "CONSUMIDOR", ""}}));
  // The product's description.
  EXPECT_EQ(args("Bematech_FI_VendeItemDepartamento")[0][1], QStringLiteral("Pão de queijo"));
  EXPECT_EQ(args("Bematech_FI_IniciaFechamentoCupomMFD"), QList<QStringList>({{"D", "$", "0", "1,50"}}));
  EXPECT_EQ(args("Bematech_FI_EfetuaFormaPagamentoMFD"),
            QList<QStringList>({{"DINHEIRO", "10,00", "1", ""}, {"CARTAO", "10,00", "1", ""}, {"PRAZO", "7,30", "2", ""}}));
  // Case R in its MFD form: card, company by its code, authorisation, buyer, seller; no CRM, no trailing blanks.
  EXPECT_EQ(args("Bematech_FI_TerminaFechamentoCupom"),
            QList<QStringList>({{l48Mfd("123-JOSE") + l48Mfd("5-EMPRESA X") + l48Mfd("Aut.: A1") + l48Mfd("CONSUMIDOR") +
                                 l48Mfd("RUA DAS FLORES, 10") + "Vendedor: ANA         Caixa: operadora1"}}));
  // No programme block even with 6/"128" "S".
  QStringList linhas;
  for (const auto& a : args("Bematech_FI_UsaComprovanteNaoFiscalVinculado")) linhas << a[0];
  ASSERT_GE(linhas.size(), 4);
  EXPECT_EQ(linhas.mid(linhas.size() - 4),
            QStringList({l48Mfd("CONSUMIDOR"), l48Mfd("RUA DAS FLORES, 10"), l48Mfd(QStringLiteral("Código: ")), QString(48, ' ')}));
  EXPECT_TRUE(linhas.contains(l48Mfd("5-EMPRESA X")));
  EXPECT_EQ(emu->state().phase, ecf::Phase::Idle);
  EXPECT_EQ(emu->state().last->total(), 2730);
  EXPECT_EQ(pedidoCampo("ped_numcf").toInt(), emu->state().last->coo);
  cnnBanco.RollbackTrans();
  testkit::modals().reset();
}

VESK_DB_SUITE(CupomBematechMfdTest);

}  // namespace
}  // namespace cupomtest
