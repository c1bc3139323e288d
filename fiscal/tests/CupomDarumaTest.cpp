// The Daruma coupon over the emulator: the driver texts of each kind of sale, the agreement
// block of the closing message, the number of the sale's own coupon, the error dialog.

#include "fiscal/CupomFiscal.h"
#include "fiscal/frmDocumentoNotaPaulista.h"
#include "fiscal/tests/CupomFixture.h"
#include "tests/support/main/ScriptedModals.h"

namespace cupomtest {
namespace {

QString l48Daruma(const QString& t) { return t.leftJustified(48, ' '); }

class CupomDarumaTest : public CupomTest {
 protected:
  void SetUp() override {
    CupomTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    defineModelo("DARUMA");
  }
  bool emite(const xarray::XArray& pg, const char* difer, const char* total, bool comDocumento = false) {
    msgs().answer(comDocumento ? ui::Yes : ui::No);
    if (comDocumento) testkit::modals().script("frmDocumentoNotaPaulista", [](QWidget& w) {
      static_cast<frmDocumentoNotaPaulista&>(w).cmdOK_Click();
    });
    cnnBanco.BeginTrans();
    return CupomFiscal::Emite("Daruma", CupomFiscal::ModelosBalcao(), 100, "A", vb::Currency::parse(difer), pg,
                              vb::Currency::parse(total));
  }
};

TEST_P(CupomDarumaTest, CashSaleTextsAndTheSaleOwnCouponNumber) {
  pedido("39,8");
  item(1, "P1", "2", "12,9", "-1,5");
  item(2, "P2", "1", "15", "1");
  ASSERT_TRUE(emite(pagamentos({{1, "DINHEIRO", 50.0}}), "-0,5", "39,8"));
  EXPECT_EQ(args("Daruma_FI_AbreCupom"), QList<QStringList>({{""}}));
  EXPECT_EQ(args("Daruma_FI_VendeItem"),
            QList<QStringList>({{"P1", QStringLiteral("Pão de queijo"), "01", "I", "02", "2", "00012.90", "$", "0"},
                                {"P2", "DIPIRONA 500MG", "01", "I", "01", "2", "00015.00", "$", "0"}}));
  EXPECT_EQ(args("Daruma_FI_IniciaFechamentoCupom"), QList<QStringList>({{"D", "$", "00000000001.00"}}));
  EXPECT_EQ(args("Daruma_FI_EfetuaFormaPagamento"), QList<QStringList>({{"DINHEIRO", "00000000050.00"}}));
  // No document and the block condition: the buyer is named to the printer, the block has its labels.
  EXPECT_EQ(args("Daruma_FI_IdentificaConsumidor"), QList<QStringList>({{"", "", ""}}));
  EXPECT_EQ(args("Daruma_FI_TerminaFechamentoCupom"),
            QList<QStringList>({{l48Daruma("Vendedor: ANA         Caixa: operadora1") + l48Daruma("CPF: Aut.: ") +
                                 l48Daruma("NOME: ") + l48Daruma("EMPRESA: ")}}));
  EXPECT_TRUE(args("Daruma_FI_AbreComprovanteNaoFiscalVinculado").isEmpty());
  ASSERT_TRUE(emu->state().last);
  EXPECT_EQ(emu->state().last->total(), 3980);
  // The number read before the opening is the last coupon's: the order carries its own.
  EXPECT_EQ(pedidoCampo("ped_numcf").toInt(), emu->state().last->coo);
  EXPECT_EQ(pedidoCampo("ped_numcaixa").toInt(), emu->state().orderNumber);
  EXPECT_TRUE(emu->tape().contains("DIPIRONA"));
  cnnBanco.RollbackTrans();
  EXPECT_TRUE(pedidoCampo("ped_numcf").isNull());
}

TEST_P(CupomDarumaTest, ItemDiscountAndPrazoRemainderWithTheLinkedReceipt) {
  parametro(6, "101", "GERAL", "S");
  pedido("1254,5");
  item(1, "P1", "2", "12,9", "-1,5");
  item(2, "P2", "1", "1230,2", "0");
  parcela(1, QDate(2010, 1, 18), "000000030", "1234,5");
  ASSERT_TRUE(emite(pagamentos({{3, "CARTAO", 20.0}}), "0", "1254,5"));
  const auto itens = args("Daruma_FI_VendeItem");
  ASSERT_EQ(itens.size(), 2);
  EXPECT_EQ(itens[0][8], "1,50");
  EXPECT_EQ(itens[1][6], "01230.20");
  // A zero adjustment is sent too.
  EXPECT_EQ(args("Daruma_FI_IniciaFechamentoCupom"), QList<QStringList>({{"D", "$", "00000000000.00"}}));
  EXPECT_EQ(args("Daruma_FI_EfetuaFormaPagamento"),
            QList<QStringList>({{"CARTAO", "00000000020.00"}, {"PRAZO", "00000001234.50"}}));
  // A linked payment: an agreement block of empty texts and no consumer identification.
  EXPECT_TRUE(args("Daruma_FI_IdentificaConsumidor").isEmpty());
  EXPECT_EQ(args("Daruma_FI_TerminaFechamentoCupom")[0][0].mid(48), l48Daruma("CPF: Aut.: ") + l48Daruma("NOME: ") +
                                                                       l48Daruma("EMPRESA: "));
  EXPECT_EQ(args("Daruma_FI_AbreComprovanteNaoFiscalVinculado"), QList<QStringList>({{"PRAZO", " ", " "}}));
  QStringList linhas;
  for (const auto& a : args("Daruma_FI_UsaComprovanteNaoFiscalVinculado")) linhas << a[0];
  EXPECT_EQ(linhas, QStringList({" ", "Parc  Vencimento  -- Pago --  - Valor --", " 01   18/01/2010  18/12/2009    1.234,50",
                                 " ", " ", "Reconheco e pagarei a divida aqui representada.", " ", QString(47, '_'),
                                 "CONSUMIDOR", "RUA DAS FLORES, 10", "CPF: 999.999.999-99", QStringLiteral("Código: "), " "}));
  EXPECT_EQ(emu->calls().last().function, "Daruma_FI_FechaComprovanteNaoFiscalVinculado");
  EXPECT_EQ(emu->state().phase, ecf::Phase::Idle);
  cnnBanco.RollbackTrans();
}

TEST_P(CupomDarumaTest, AgreementBlockOfARegisteredBuyer) {
  cnnBanco.Execute("insert into clifor (cf_docto, cf_tipo_docto, cf_nome, cf_codigo) values ('111.444.777-35', 0, ?, 15)",
                   {QStringLiteral("MARIA DAS DORES DE ALBUQUERQUE E SILVA FERNANDES NETO")});
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_web) values (5, ?, 2, 0)",
                   {QStringLiteral("PREFEITURA MUNICIPAL DE SAO JOSE DOS CAMPOS")});
  struct Caso {
    const char* nome;
    QVariant cartao, autorizacao;
    QString cpf, nome48, empresa;
  } casos[] = {
      // No card: the customer's name cut to 48, the company by its three keys, cut to 38.
      {"no card", {}, "AUT-1", "CPF:111.444.777-35 Aut.: AUT-1", "NOME: MARIA DAS DORES DE ALBUQUERQUE E SILVA FER",
       "EMPRESA: 5-PREFEITURA MUNICIPAL DE SAO JOSE DOS"},
      // A card: its holder, the company's name alone, the document only with an authorisation.
      {"card", "9988", {}, "CPF: Aut.: ", "NOME: JOSE CARTAO", "EMPRESA: PREFEITURA MUNICIPAL DE SAO JOSE DOS C"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("delete from pedidos");
    pedido("10", "111.444.777-35");
    cnnBanco.Execute("update pedidos set con_codigo = 5, con_cod_conv = 2, con_web = 0, ped_cartao = ?, ped_cartao_nome = ?,"
                     " ped_autorizacao = ?",
                     {c.cartao, "JOSE CARTAO", c.autorizacao});
    if (c.nome == QByteArray("no card")) item(1, "P1", "1", "10", "0");
    emu->clearCalls();
    msgs().reset();
    ASSERT_TRUE(emite(pagamentos({{1, "DINHEIRO", 10.0}}), "0", "10", true));
    const QString msg = args("Daruma_FI_TerminaFechamentoCupom").value(0).value(0);
    ASSERT_EQ(msg.size(), 4 * 48);  // every text fits its line
    EXPECT_EQ(msg.mid(48, 48), l48Daruma(c.cpf));
    EXPECT_EQ(msg.mid(96, 48), l48Daruma(c.nome48));
    EXPECT_EQ(msg.mid(144, 48), l48Daruma(c.empresa));
    EXPECT_EQ(args("Daruma_FI_AbreCupom"), QList<QStringList>({{"111.444.777-35"}}));
    cnnBanco.RollbackTrans();
    testkit::modals().reset();
  }
}

TEST_P(CupomDarumaTest, RetransmitThenSuccessAndCancelOnAFractionalQuantity) {
  pedido("30");
  item(1, "P1", "1", "10", "0");
  item(2, "P2", "1", "20", "0");
  emu->faults().load("Daruma_FI_VendeItem #1 result=0");
  prompt->answers = {ecf::Retransmitir};
  ASSERT_TRUE(emite(pagamentos({{1, "DINHEIRO", 30.0}}), "0", "30"));
  ASSERT_EQ(prompt->shown.size(), 1);
  EXPECT_TRUE(prompt->shown[0].startsWith("Ack => "));
  EXPECT_TRUE(prompt->blocked[0]);
  EXPECT_EQ(args("Daruma_FI_VendeItem").size(), 3);
  cnnBanco.RollbackTrans();

  // 1,5 units go as a fraction of three decimals (the whole kind "I" would be refused); the
  // printer refuses that item and the cashier cancels: the coupon stays open.
  cnnBanco.Execute("delete from pedidos_itens");
  item(1, "P1", "1", "10", "0");
  item(2, "P2", "1,5", "20", "0");
  item(3, "P1", "1", "10", "0");
  emu->clearCalls();
  emu->faults().load("Daruma_FI_VendeItem #2 result=0");
  prompt->shown.clear();
  prompt->answers = {ecf::Cancelar};
  EXPECT_FALSE(emite(pagamentos({{1, "DINHEIRO", 40.0}}), "0", "40"));
  ASSERT_EQ(prompt->shown.size(), 1);
  const auto itens = args("Daruma_FI_VendeItem");
  ASSERT_EQ(itens.size(), 2);
  EXPECT_EQ(itens[1][3], "F");
  EXPECT_EQ(itens[1][4], "1,500");
  EXPECT_TRUE(args("Daruma_FI_IniciaFechamentoCupom").isEmpty());
  EXPECT_EQ(emu->state().phase, ecf::Phase::Items);
  EXPECT_FALSE(pedidoCampo("ped_numcf").isNull());
  cnnBanco.RollbackTrans();
  EXPECT_TRUE(pedidoCampo("ped_numcf").isNull());
}

VESK_DB_SUITE(CupomDarumaTest);

}  // namespace
}  // namespace cupomtest
