// The AFRAC coupon over the emulator: the driver calls and their texts for sales of every
// kind, the order's numbers read back inside the transaction, the error dialog's answers.

#include "fiscal/CupomFiscal.h"
#include "fiscal/CupomFiscalRotinas.h"
#include "fiscal/tests/CupomFixture.h"
#include "tests/support/main/ScriptedModals.h"
#include "fiscal/frmDocumentoNotaPaulista.h"

namespace cupomtest {
namespace {

class CupomAfracTest : public CupomTest {
 protected:
  void SetUp() override {
    CupomTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    defineModelo("Afrac");
  }
  bool emite(const xarray::XArray& pg, const char* difer, const char* total) {
    msgs().answer(ui::No);
    cnnBanco.BeginTrans();
    const bool r = CupomFiscal::Emite("Afrac", CupomFiscal::ModelosBalcao(), 100, "A", vb::Currency::parse(difer), pg,
                                      vb::Currency::parse(total));
    return r;
  }
};

// Half received at the counter (15,00 handed over for 10,00) and half on the card: the card
// half under the printer's card form, or as "PRAZO" on a printer without one; the cash that
// carries the change last, the change the counter's.
TEST_P(CupomAfracTest, TheCardPartGoesUnderTheCardFormWhenThePrinterHasOne) {
  for (const bool programada : {true, false}) {
    SCOPED_TRACE(programada);
    if (!programada) {
      cnnBanco.Execute("delete from pedidos_parcelas");
      cnnBanco.Execute("delete from pedidos_itens");
      cnnBanco.Execute("delete from pedidos");
      emu->programPaymentForm(3, QString());
      emu->clearCalls();
    }
    pedido("20");
    item(1, "P1", "2", "10", "0");
    parcela(1, QDate(2010, 1, 18), "000000002", "10");
    parcela(2, QDate(2010, 2, 18), "000000003", "10");
    ASSERT_TRUE(emite(pagamentos({{1, "DINHEIRO", 15.0}}), "0", "20"));
    cnnBanco.CommitTrans();
    const QString forma = programada ? QStringLiteral("CARTAO") : QStringLiteral("PRAZO");
    const QString codigo = programada ? QStringLiteral("03") : QStringLiteral("06");
    EXPECT_EQ(args("AFRAC_FormaPagamento"), QList<QStringList>({{forma, codigo, "0000000000000010", ""},
                                                                {"DINHEIRO", "01", "0000000000000015", ""}}));
    ASSERT_TRUE(emu->state().last.has_value());
    EXPECT_EQ(emu->state().last->change, 500);
    ASSERT_EQ(args("AFRAC_AbrirVinculado").size(), 1);
    EXPECT_EQ(args("AFRAC_AbrirVinculado")[0][1], forma);
  }
}

TEST_P(CupomAfracTest, CashSaleSendsEveryLineDifferenceInTheAdjustment) {
  pedido("39,8");
  item(1, "P1", "2", "12,9", "-1,5");
  item(2, "P2", "1,5", "10", "1");
  item(3, "SEMPRODUTO", "1", "5", "0");  // no produtos row: not sold
  ASSERT_TRUE(emite(pagamentos({{1, "DINHEIRO", 50.0}}), "-0,5", "39,8"));
  const auto itens = args("AFRAC_VenderItem");
  ASSERT_EQ(itens.size(), 2);
  EXPECT_EQ(itens[0].mid(0, 7), QStringList({"P1", QStringLiteral("Pão de queijo"), "0000000000000002", "00000000000012,9",
                                             "1", "1", "0000000000000000"}));
  EXPECT_EQ(itens[0].mid(8), QStringList({"M01", "UN", "1"}));
  EXPECT_EQ(itens[1][2], "00000000000001,5");
  EXPECT_EQ(args("AFRAC_AcrescimoDescontoCupom"), QList<QStringList>({{"1", "1", "0000000000000001", "Desconto"}}));
  EXPECT_EQ(args("AFRAC_FormaPagamento"), QList<QStringList>({{"DINHEIRO", "01", "0000000000000050", ""}}));
  // Cash only and 6/"79" "S": the instalment block and the customer go into the message.
  QStringList mensagem;
  for (const auto& a : args("AFRAC_InformarMensagemCupom")) mensagem << a[0];
  EXPECT_EQ(mensagem, QStringList({"Parc  Vencimento  -- Pago --  - Valor --", "-CONSUMIDOR", "RUA DAS FLORES, 10",
                                   "CPF: 999.999.999-99", "Vendedor: ANA         Caixa: operadora1"}));
  EXPECT_EQ(args("AFRAC_FecharCupom"), QList<QStringList>({{"0", "0"}}));
  EXPECT_TRUE(args("AFRAC_AbrirVinculado").isEmpty());
  EXPECT_EQ(emu->calls().last().function, "AFRAC_FecharPorta");
  ASSERT_TRUE(emu->state().last);
  EXPECT_EQ(emu->state().last->total(), 3980);
  // The order carries the number printed on its own coupon, inside the caller's transaction.
  EXPECT_EQ(pedidoCampo("ped_numcf").toInt(), emu->state().last->coo);
  EXPECT_EQ(pedidoCampo("ped_numcaixa").toInt(), emu->state().orderNumber);
  cnnBanco.RollbackTrans();
  EXPECT_TRUE(pedidoCampo("ped_numcf").isNull());
}

TEST_P(CupomAfracTest, ItemDiscountGoesOnItsLineUnlessTheParameterIsN) {
  parametro(6, "101", "GERAL", "S");
  pedido("40,3");
  item(1, "P1", "2", "12,9", "-1,5");
  item(2, "P2", "1,5", "10", "1");
  ASSERT_TRUE(emite(pagamentos({{1, "DINHEIRO", 40.3}}), "0", "40,3"));
  const auto itens = args("AFRAC_VenderItem");
  EXPECT_EQ(itens[0][6], "0000000000000150");
  EXPECT_EQ(itens[1][6], "0000000000000000");
  // Only the surcharge of line 2 is left for the coupon.
  EXPECT_EQ(args("AFRAC_AcrescimoDescontoCupom"), QList<QStringList>({{"0", "1", "0000000000000001", "Acrescimo"}}));
  EXPECT_EQ(args("AFRAC_FecharAcrescimoDesconto").size(), 1);
  cnnBanco.RollbackTrans();
}

TEST_P(CupomAfracTest, CardAndPrazoRemainderPrintTheLinkedReceipt) {
  pedido("39,8");
  item(1, "P1", "2", "12,9", "0");
  item(2, "P2", "1", "14", "0");
  parcela(1, QDate(2010, 1, 18), "000000001", "10");
  parcela(2, QDate(2010, 2, 18), "000000030", "1234567,5");
  ASSERT_TRUE(emite(pagamentos({{3, "CARTAO", 20.0}}), "0", "39,8"));
  EXPECT_TRUE(args("AFRAC_AcrescimoDescontoCupom").isEmpty());  // a zero adjustment is skipped
  EXPECT_EQ(args("AFRAC_FormaPagamento"),
            QList<QStringList>({{"CARTAO", "03", "0000000000000020", ""}, {"PRAZO", "06", "00000000000019,8", ""}}));
  // A linked payment: only the seller line in the message.
  EXPECT_EQ(args("AFRAC_InformarMensagemCupom").size(), 1);
  EXPECT_EQ(args("AFRAC_FecharCupom"), QList<QStringList>({{"1", "0"}}));
  const auto abre = args("AFRAC_AbrirVinculado");
  ASSERT_EQ(abre.size(), 1);
  EXPECT_EQ(abre[0][0], QString("%1").arg(emu->state().last->coo, 6, 10, QChar('0')));
  EXPECT_EQ(abre[0][1], "PRAZO");
  EXPECT_EQ(abre[0][2], "00000000000019,8");
  QStringList linhas;
  for (const auto& a : args("AFRAC_ImprimirVinculado")) linhas << a[0];
  EXPECT_EQ(linhas, QStringList({" ", "Parc  Vencimento  -- Pago --  - Valor --",
                                 " 01   18/01/2010                   10,00",
                                 // An amount wider than its ten columns is printed whole.
                                 " 02   18/02/2010  18/12/2009  1.234.567,50", " ", " ",
                                 "Reconheco e pagarei a divida aqui representada.", " ", QString(47, '_'), "CONSUMIDOR",
                                 "RUA DAS FLORES, 10", "CPF: 999.999.999-99", QStringLiteral("Código: "), " "}));
  EXPECT_EQ(emu->state().phase, ecf::Phase::Idle);
  EXPECT_EQ(emu->calls().last().function, "AFRAC_FecharPorta");
  cnnBanco.RollbackTrans();
}

TEST_P(CupomAfracTest, RetransmitResendsTheCallAndCancelLeavesTheCouponOpen) {
  pedido("30");
  item(1, "P1", "1", "10", "0");
  item(2, "P2", "1", "20", "0");
  emu->faults().load("AFRAC_VenderItem #1 result=5 code=0099 text=\"SEM PAPEL\"");
  prompt->answers = {ecf::Retransmitir};
  ASSERT_TRUE(emite(pagamentos({{1, "DINHEIRO", 30.0}}), "0", "30"));
  ASSERT_EQ(prompt->shown.size(), 1);
  EXPECT_EQ(prompt->shown[0], "Código do erro => 0099\r\nMensagem => SEM PAPEL");
  EXPECT_TRUE(prompt->blocked[0]);
  EXPECT_EQ(args("AFRAC_VenderItem").size(), 3);
  cnnBanco.RollbackTrans();

  // A new sale: cancelled on its second item.
  cnnBanco.Execute("delete from pedidos");
  pedido("30");
  prompt->shown.clear();
  emu->clearCalls();
  emu->faults().load("AFRAC_VenderItem #2 result=5");
  prompt->answers = {ecf::Cancelar};
  EXPECT_FALSE(emite(pagamentos({{1, "DINHEIRO", 30.0}}), "0", "30"));
  EXPECT_EQ(emu->calls().last().function, "AFRAC_PegarCodigoErro");
  EXPECT_EQ(emu->state().phase, ecf::Phase::Items);
  EXPECT_FALSE(pedidoCampo("ped_numcf").isNull());
  cnnBanco.RollbackTrans();
  EXPECT_TRUE(pedidoCampo("ped_numcf").isNull());
}

struct CasoComprador {
  const char* nome;
  const char* docto;       // the order's cf_docto
  const char* digitado;    // ped_cnpj
  QStringList mensagens;   // messages shown before the dialog
  bool dialogo;
  const char* tipo;        // the dialog's tipo
};

TEST_P(CupomAfracTest, BuyerIdentification) {
  cnnBanco.Execute("insert into clifor (cf_docto, cf_tipo_docto, cf_nome) values ('111.444.777-35', 0, ?)",
                   {QStringLiteral("JOSÉ DA SILVA SAURO COM UM NOME MUITO LONGO")});
  cnnBanco.Execute("insert into clifor (cf_docto, cf_tipo_docto, cf_nome) values ('11.222.333/0001-82', 1, 'ERRADA')");
  const CasoComprador casos[] = {
      {"registered CPF", "111.444.777-35", "", {}, true, "CPF"},
      {"walk-in CPF", "999.999.999-99", "111.444.777-35", {}, true, "CPF"},
      // The document typed on the order is checked as its digits' count says: a CNPJ as a CNPJ.
      {"walk-in CNPJ", "999.999.999-99", "11.222.333/0001-81", {}, true, "CNPJ"},
      {"walk-in wrong CNPJ", "999.999.999-99", "11.222.333/0001-82", {"CNPJ incorreto! Corrija."}, false, ""},
      {"walk-in invalid", "999.999.999-99", "123", {"CPF incorreto! Corrija."}, false, ""},
      // Nothing typed on the order: the dialog opens empty for the cashier to type it.
      {"walk-in nothing typed", "999.999.999-99", "", {}, true, ""},
      {"registered wrong CNPJ", "11.222.333/0001-82", "", {"CNPJ incorreto! Corrija."}, false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("delete from pedidos");
    cnnBanco.Execute("delete from pedidos_itens");
    pedido("10", c.docto, c.digitado);
    item(1, "P1", "1", "10", "0");
    emu->clearCalls();
    msgs().reset();
    msgs().answer(ui::Yes);
    for (int i = 0; i < c.mensagens.size(); ++i) msgs().answer(ui::OK);
    QString tipo, docto, nome;
    testkit::modals().script("frmDocumentoNotaPaulista", [&](QWidget& w) {
      auto& d = static_cast<frmDocumentoNotaPaulista&>(w);
      tipo = d.tipo;
      docto = d.documento;
      nome = d.nome_cliente;
      d.cmdOK_Click();
    });
    cnnBanco.BeginTrans();
    const bool r = ImpPedOrc::CupomFiscalAfrac(100, "A", {}, pagamentos({{1, "DINHEIRO", 10.0}}), 10);
    cnnBanco.RollbackTrans();
    EXPECT_EQ(r, c.dialogo);
    QStringList vistas;
    for (const auto& m : msgs().shown) vistas << m.text.section(QChar(10), 0, 0);
    EXPECT_EQ(vistas, QStringList{"Imprimir Cupom Fiscal com CPF ou CNPJ?"} + c.mensagens);
    EXPECT_EQ(tipo, QString::fromLatin1(c.tipo));
    if (!c.dialogo) { EXPECT_TRUE(emu->calls().isEmpty()); }  // nothing reaches the printer
    if (QByteArray(c.nome) == "walk-in nothing typed") {
      EXPECT_EQ(docto, "");
      EXPECT_EQ(nome, "");
    }
    if (QByteArray(c.nome) == "registered CPF") {
      EXPECT_EQ(nome, QStringLiteral("JOSÉ DA SILVA SAURO COM UM NOM"));
      EXPECT_EQ(docto, "111.444.777-35");
    }
    testkit::modals().reset();
  }
}

VESK_DB_SUITE(CupomAfracTest);

}  // namespace
}  // namespace cupomtest
