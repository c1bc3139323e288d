// The Elgin coupon over the emulator: its driver texts and linked receipt, and the return
// handling that abandons on the first refused call.

#include "fiscal/CupomFiscal.h"
#include "fiscal/tests/CupomFixture.h"

namespace cupomtest {
namespace {

QString l48Elgin(const QString& t) { return t.leftJustified(48, ' '); }

class CupomElginTest : public CupomTest {
 protected:
  void SetUp() override {
    CupomTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    defineModelo("ELGINFIT");
    parametro(6, "93", "GERAL", "N");
  }
  bool emite(const xarray::XArray& pg, const char* difer, const char* total) {
    msgs().answer(ui::No);
    cnnBanco.BeginTrans();
    return CupomFiscal::Emite("ElginFit", CupomFiscal::ModelosComanda(), 100, "A", vb::Currency::parse(difer), pg,
                              vb::Currency::parse(total));
  }
};

TEST_P(CupomElginTest, SaleAndItsLinkedReceipt) {
  parametro(6, "101", "GERAL", "S");
  pedido("1254,5");
  cnnBanco.Execute("update pedidos set ped_autorizacao = 'A9', con_codigo = 5, con_cod_conv = 1");
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_web) values (5, 'EMPRESA X', 1, 0)");
  item(1, "P1", "2", "12,9", "-2,5");
  item(2, "P2", "1", "1231,2", "0");
  parcela(1, QDate(2010, 1, 18), "000000030", "20");
  ASSERT_TRUE(emite(pagamentos({{1, "DINHEIRO", 1000.0}, {1, "Dinheiro", 234.5}}), "0", "1254,5"));
  EXPECT_EQ(args("Elgin_AbreCupomMFD"), QList<QStringList>({{"", "", ""}}));
  EXPECT_EQ(args("Elgin_VendeItem"), QList<QStringList>({{"P1", QStringLiteral("Pão de queijo"), "01", "I", "2", "2", "12,90",
                                                          "$", "2,50"},
                                                         {"P2", "DIPIRONA 500MG", "01", "I", "1", "2", "1231,20", "$", "000"}}));
  EXPECT_EQ(args("Elgin_IniciaFechamentoCupom"), QList<QStringList>({{"D", "$", "0,00"}}));
  EXPECT_EQ(args("Elgin_EfetuaFormaPagamentoMFD"), QList<QStringList>({{"DINHEIRO", "1000,00", "1", ""},
                                                                      {"Dinheiro", "234,50", "1", ""},
                                                                      {"PRAZO", "20,00", "1", ""}}));
  // The amount of the payment it documents (the credit's, not the cash beside it) and the sale's
  // own coupon number open the receipt.
  const int coo = emu->state().last->coo;
  EXPECT_EQ(args("Elgin_AbreComprovanteNaoFiscalVinculadoMFD"),
            QList<QStringList>({{"PRAZO", "20,00", QString("%1").arg(coo, 6, 10, QChar('0')), "", "", ""}}));
  QStringList linhas;
  for (const auto& a : args("Elgin_UsaComprovanteNaoFiscalVinculado")) linhas << a[0];
  EXPECT_EQ(linhas, QStringList({QString(48, ' '), l48Elgin("Parc  Vencimento  -- Pago --  - Valor --"),
                                 l48Elgin(" 01   18/01/2010  18/12/2009       20,00"), l48Elgin("-CONSUMIDOR"),
                                 l48Elgin("5-EMPRESA X"), l48Elgin("Aut.: A9"), QString(48, ' '), l48Elgin("CONSUMIDOR"),
                                 l48Elgin("RUA DAS FLORES, 10"), l48Elgin("Codigo: "), QString(60, ' '),
                                 "AGRADECEMOS SUA PREFERENCIA!!", QString(20, ' '), "VOLTE SEMPRE!!!!!", QString(48, ' ')}));
  EXPECT_EQ(emu->state().phase, ecf::Phase::Idle);
  EXPECT_EQ(pedidoCampo("ped_numcf").toInt(), coo);
  cnnBanco.RollbackTrans();
}

TEST_P(CupomElginTest, ARefusedCallEndsTheCouponWithoutResend) {
  struct Caso {
    const char* nome;
    const char* falha;
    QString texto, titulo;
  } casos[] = {
      {"0 with status", "Elgin_AbreCupomMFD result=0 code=12 text=\"SEM PAPEL\"", "Erro nº: 12 - SEM PAPEL",
       QStringLiteral("Vesk-R2 - Erro na comunicação.")},
      {"-8", "Elgin_AbreCupomMFD result=-8", QStringLiteral("Ocorreu um erro desconhecido. Erro nº -8"), "Vesk-R2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("delete from pedidos");
    cnnBanco.Execute("delete from pedidos_itens");
    pedido("10");
    item(1, "P1", "1", "10", "0");
    emu->clearCalls();
    msgs().reset();
    emu->faults().load(c.falha);
    msgs().answer(ui::No);
    msgs().answer(ui::OK);
    cnnBanco.BeginTrans();
    EXPECT_FALSE(CupomFiscal::Emite("ELGINFIT", CupomFiscal::ModelosComanda(), 100, "A", {}, pagamentos({{1, "DINHEIRO", 10.0}}),
                                    10));
    ASSERT_EQ(msgs().shown.size(), 2);
    EXPECT_TRUE(msgs().shown[1].text.startsWith(c.texto)) << msgs().shown[1].text.toStdString();
    EXPECT_EQ(msgs().shown[1].title, c.titulo);
    EXPECT_EQ(args("Elgin_AbreCupomMFD").size(), 1);
    EXPECT_TRUE(args("Elgin_VendeItem").isEmpty());
    EXPECT_TRUE(prompt->shown.isEmpty());
    cnnBanco.RollbackTrans();
    EXPECT_TRUE(pedidoCampo("ped_numcf").isNull());
  }
}

VESK_DB_SUITE(CupomElginTest);

}  // namespace
}  // namespace cupomtest
