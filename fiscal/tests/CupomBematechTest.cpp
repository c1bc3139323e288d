// The Bematech coupon over the emulator: the driver texts, the extended closing message and
// linked receipt with its gates and the government programme block, the status judged after
// a successful call.

#include "fiscal/CupomFiscal.h"
#include "fiscal/tests/CupomFixture.h"

namespace cupomtest {
namespace {

QString l48Bema(const QString& t) { return t.leftJustified(48, ' '); }

class CupomBematechTest : public CupomTest {
 protected:
  void SetUp() override {
    CupomTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    defineModelo("BEMATECH");
    parametro(6, "93", "GERAL", "S");
    parametro(6, "130", "GERAL", "N");
    parametro(6, "131", "GERAL", "FARMACIA POPULAR");
    parametro(6, "128", "GERAL", "N");
  }
  bool emite(const xarray::XArray& pg, const char* difer, const char* total, const char* modelo = "BEMATECH") {
    msgs().answer(ui::No);
    cnnBanco.BeginTrans();
    return CupomFiscal::Emite(modelo, CupomFiscal::ModelosBalcao(), 100, "A", vb::Currency::parse(difer), pg,
                              vb::Currency::parse(total));
  }
  QStringList vinculado(const char* funcao = "Bematech_FI_UsaComprovanteNaoFiscalVinculado") {
    QStringList r;
    for (const auto& a : args(funcao)) r << a[0];
    return r;
  }
};

TEST_P(CupomBematechTest, CardAndPrazoSaleWithTheLinkedReceipt) {
  parametro(6, "101", "GERAL", "S");
  pedido("34,8");
  item(1, "P1", "2", "12,9", "-1,5");
  item(2, "P2", "1", "10", "0");
  parcela(1, QDate(2010, 1, 18), "000000001", "14,8");
  ASSERT_TRUE(emite(pagamentos({{3, "CARTAO", 20.0}}), "0,5", "34,8"));
  EXPECT_EQ(args("Bematech_FI_AbreCupom"), QList<QStringList>({{""}}));
  const auto itens = args("Bematech_FI_VendeItemDepartamento");
  ASSERT_EQ(itens.size(), 2);
  // The order line's own description; decimal texts by pattern.
  EXPECT_EQ(itens[0], QStringList({"P1", "ITEM", "01", "12,900", "2,000", "000", "1,50", "01", "UN"}));
  EXPECT_EQ(itens[1][6], "000");
  EXPECT_EQ(args("Bematech_FI_IniciaFechamentoCupom"), QList<QStringList>({{"A", "$", "0,50"}}));
  EXPECT_EQ(args("Bematech_FI_EfetuaFormaPagamento"), QList<QStringList>({{"CARTAO", "20,00"}, {"PRAZO", "14,80"}}));
  // Case R: no instalments or buyer in the message, the physician and seller lines, 96 blanks.
  EXPECT_EQ(args("Bematech_FI_TerminaFechamentoCupom"),
            QList<QStringList>({{l48Bema("   CONSUMIDOR") + l48Bema("CRM: ") + "Vendedor: ANA         Caixa: operadora1" +
                                 QString(96, ' ')}}));
  EXPECT_EQ(args("Bematech_FI_AbreComprovanteNaoFiscalVinculado"), QList<QStringList>({{"PRAZO", "", ""}}));
  EXPECT_EQ(vinculado(), QStringList({QString(48, ' '), l48Bema("Parc  Vencimento  -- Pago --  - Valor --"),
                                      l48Bema(" 01   18/01/2010                   14,80"), QString(48, ' '),
                                      QString(48, ' '), "Reconheco e pagarei a divida aqui representada. ",
                                      QString(48, ' '), QString(48, '_'), l48Bema("CONSUMIDOR"),
                                      l48Bema("RUA DAS FLORES, 10"), l48Bema(QStringLiteral("Código: ")), QString(48, ' ')}));
  EXPECT_EQ(emu->state().phase, ecf::Phase::Idle);
  EXPECT_EQ(pedidoCampo("ped_numcf").toInt(), emu->state().last->coo);
  cnnBanco.RollbackTrans();
}

TEST_P(CupomBematechTest, SecondGateAndTheProgrammeBlock) {
  cnnBanco.Execute("insert into spool_farmaciapopularestorno (datasus, cpf_benef, pre_c_desc, parc_ms) values (?, ?, ?, ?)",
                   {"123.456.789.012.345", "111.444.777-35", 5.0, 10.0});
  cnnBanco.Execute("insert into spool_farmaciapopularestorno (datasus, cpf_benef, pre_c_desc, parc_ms) values (?, ?, ?, ?)",
                   {"123.456.789.012.345", "111.444.777-35", 7.5, 2.5});
  struct Caso {
    const char* nome;
    const char* p130;
    const char* forma;
    bool recibo;
  } casos[] = {
      {"programme form", "S", "FARMACIA POPULAR", true},
      {"another form", "S", "CARTAO", false},
      {"case differs", "S", "Farmacia Popular", false},
      {"every form", "N", "CARTAO", true},
      {"other value", "X", "FARMACIA POPULAR", false},
  };
  parametro(6, "128", "GERAL", "S");
  auto estado = ecf::FiscalState::initial();
  estado.forms[8] = QStringLiteral("FARMACIA POPULAR");
  iniciaEmulador(estado);
  item(1, "P1", "1", "10", "0");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    parametro(6, "130", "GERAL", c.p130);
    cnnBanco.Execute("delete from pedidos");
    pedido("10");
    cnnBanco.Execute("update pedidos set ped_autorizacao = '123456789012345'");
    emu->clearCalls();
    msgs().reset();
    ASSERT_TRUE(emite(pagamentos({{9, c.forma, 10.0}}), "0", "10"));
    EXPECT_EQ(args("Bematech_FI_AbreComprovanteNaoFiscalVinculado").size(), c.recibo ? 1 : 0);
    if (c.recibo) {
      const QStringList linhas = vinculado();
      ASSERT_GE(linhas.size(), 8);
      EXPECT_EQ(linhas.mid(linhas.size() - 8),
                QStringList({l48Bema("Aut. DataSus: 123.456.789.012.345"), l48Bema("CPF Beneficiario: 111.444.777-35"),
                             l48Bema("Valor M.S.: 12,5"), l48Bema("Valor Pagto: 12,5"), l48Bema("Valor Total: 25"),
                             QString(48, '_'), l48Bema("Assinatura do Beneficiario:"), QString(48, ' ')}));
    }
    cnnBanco.RollbackTrans();
  }
}

TEST_P(CupomBematechTest, StatusAfterASuccessIsJudgedAndRetransmitted) {
  pedido("10");
  item(1, "P1", "1", "10", "0");
  emu->faults().load("Bematech_FI_NumeroCaixa st1=64");
  prompt->answers = {ecf::Retransmitir};
  ASSERT_TRUE(emite(pagamentos({{1, "Dinheiro", 10.0}}), "0", "10"));
  ASSERT_EQ(prompt->shown.size(), 1);
  EXPECT_TRUE(prompt->shown[0].startsWith("Status da Impressora:  6, 64, 0")) << prompt->shown[0].toStdString();
  EXPECT_TRUE(prompt->shown[0].contains("Pouco Papel"));
  EXPECT_TRUE(prompt->blocked[0]);
  EXPECT_EQ(args("Bematech_FI_NumeroCaixa").size(), 2);
  // "Dinheiro" is cash: no linked receipt, Case M with the instalment header and the buyer.
  EXPECT_TRUE(args("Bematech_FI_AbreComprovanteNaoFiscalVinculado").isEmpty());
  EXPECT_TRUE(args("Bematech_FI_TerminaFechamentoCupom")[0][0].startsWith(
      l48Bema("Parc  Vencimento  -- Pago --  - Valor --") + l48Bema("CONSUMIDOR") + l48Bema("RUA DAS FLORES, 10")));
  cnnBanco.RollbackTrans();

  // Cancelled on a payment: False, nothing sent after, the numbers go with the rollback.
  emu->clearCalls();
  prompt->shown.clear();
  emu->faults().load("Bematech_FI_EfetuaFormaPagamento result=-24");
  prompt->answers = {ecf::Cancelar};
  EXPECT_FALSE(emite(pagamentos({{1, "CHEQUE", 10.0}}), "0", "10"));
  ASSERT_EQ(prompt->shown.size(), 1);
  EXPECT_EQ(prompt->shown[0], QStringLiteral("Forma de pagamento não programada."));
  EXPECT_EQ(emu->calls().last().function, "Bematech_FI_EfetuaFormaPagamento");
  EXPECT_EQ(emu->state().phase, ecf::Phase::Closing);
  cnnBanco.RollbackTrans();
  EXPECT_TRUE(pedidoCampo("ped_numcf").isNull());
}

VESK_DB_SUITE(CupomBematechTest);

}  // namespace
}  // namespace cupomtest
