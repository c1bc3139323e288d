// The writers of the fiscal-record mirror on the emulated MECAF printer.

#include "fiscal/EspelhoFiscal.h"
#include "common/NumeroReservado.h"
#include "fiscal/LeitoresEcf.h"
#include "fiscal/tests/NfpFixture.h"
#include "tests/support/rede/IdasEscala.h"

#include <QSqlRecord>

using namespace FuncoesNfp;

namespace nfptest {
namespace {

class EspelhoFiscalTest : public NfpTest {
 protected:
  void SetUp() override {
    NfpTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    mecaf().OpenCif();
  }
  // An order of two items (10,00 and 8,50) whose coupon the printer has just opened.
  int vendaComCupom() {
    ASSERT_OK(emu->openCoupon({}, {}, {}));
    const int coo = emu->state().coo;
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_numcf, ped_total) "
                     "values (1, 1, 10, 'A', ?, 18.5)",
                     {coo});
    cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo,"
                     " item_descr, item_qtde, item_vlunit, item_total, item_unidade, imp_ecf) values "
                     "(1, 1, 10, 'A', 1, '789', 'DIPIRONA 500MG', 2, 5, 10, 'UN', 'T01'),"
                     "(1, 1, 10, 'A', 2, '790', 'VITAMINA C', 1, 8.5, 8.5, 'CX', 'T02')");
    return coo;
  }
  static void ASSERT_OK(const ecf::Outcome& o) { ASSERT_TRUE(o.ok()); }
  QVariantList linha(const QString& sql, const QVariantList& valores = {}) {
    auto q = cnnBanco.Run(sql, valores);
    QVariantList r;
    if (q.next())
      for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
    return r;
  }
};

TEST_P(EspelhoFiscalTest, TheCouponItsItemsAdjustmentsAndPayments) {
  const int coo = vendaComCupom();
  const QString nome = QString(45, 'N');
  GravaCupomE14(1, 1, 10, "A", "012.345.678-90", nome);
  GravaCupomE14(1, 1, 10, "A", "012.345.678-90", nome);
  EXPECT_EQ(conta("select count(*) from nfp_e14"), 1);
  const auto cupom = linha("select st_codigo, st_contador_doc, st_num_coo, st_nome_cliente, st_doc_cliente, st_ecf,"
                           " st_cancelado, st_subtotal, st_vl_liq_cupom from nfp_e14");
  ASSERT_EQ(cupom.size(), 9);
  EXPECT_EQ(cupom[0].toLongLong(), 1);
  EXPECT_EQ(cupom[1].toLongLong(), coo);
  EXPECT_EQ(cupom[2].toString(), QString::number(coo));
  EXPECT_EQ(cupom[3].toString(), QString(40, 'N'));
  EXPECT_EQ(cupom[4].toLongLong(), 1234567890LL);
  EXPECT_EQ(cupom[5].toString(), "EMU0000001");
  EXPECT_EQ(cupom[6].toString(), "N");
  EXPECT_EQ(cupom[7].toLongLong(), 1850);
  EXPECT_EQ(cupom[8].toLongLong(), 1850);

  GravaItemE15(1, 1, 10, "A", coo, 1);
  GravaItemE15(1, 1, 10, "A", coo, 1);
  GravaItemE15(1, 1, 10, "A", coo, 2);
  EXPECT_EQ(conta("select count(*) from nfp_e15"), 2);
  AjustaItemE15(coo, 1, vb::Currency::parse("-1,50"), "D", "V");
  const auto item = linha("select it_quantidade, it_valor_unit, it_desconto, it_valor_liq, it_totalizador_parc,"
                          " it_arred_trunc, it_decimais_qtde, it_cod_prod, it_codigo from nfp_e15 where it_num_item = 1");
  ASSERT_EQ(item.size(), 9);
  EXPECT_EQ(item[0].toLongLong(), 2000);
  EXPECT_EQ(item[1].toLongLong(), 500);
  EXPECT_EQ(item[2].toLongLong(), 150);
  EXPECT_EQ(item[3].toLongLong(), 850);
  EXPECT_EQ(item[4].toString(), "T01");
  EXPECT_EQ(item[5].toString(), "T");
  EXPECT_EQ(item[6].toInt(), 3);
  EXPECT_EQ(item[7].toString(), "789");
  EXPECT_EQ(conta("select count(*) from nfp_e15 where it_cancel_acrescimo = 0 and it_qtde_cancelada = 0"), 2);
  EXPECT_THROW(GravaItemE15(1, 1, 10, "A", coo, 9), vb::Error);

  AjustaCupomE14(coo, vb::Currency(0), "D", "V");
  EXPECT_EQ(conta("select count(*) from nfp_e14 where st_ordem_ac_dc is null"), 1);
  AjustaCupomE14(coo, vb::Currency::parse("-2,00"), "D", "V");
  const auto ajuste = linha("select st_desconto, st_tipo_desconto, st_ordem_ac_dc from nfp_e14");
  EXPECT_EQ(ajuste, (QVariantList{200, "V", "D"}));

  GravaPagamentoE21(coo, "DINHEIRO", "10,00");
  GravaPagamentoE21(coo, "DINHEIRO", "10,00");
  EXPECT_EQ(conta("select count(*) from nfp_e21 where fp_valor_pago = 1000 and fp_num_ccf = ? and fp_valor_estorno = 0",
                  {coo}),
            2);
  EXPECT_THROW(GravaPagamentoE21(coo, "PRAZO", "x"), vb::Error);

  // Amounts finer than a centavo enter as whole centavos (cut), stored as integers on both
  // engines: the fiscal file's numeric fields take no fraction.
  GravaPagamentoE21(coo, "CARTAO", "12,505");
  AjustaItemE15(coo, 2, vb::Currency::parse("0,125"), "A", "V");
  EXPECT_EQ(conta("select fp_valor_pago from nfp_e21 where fp_descricao = 'CARTAO'"), 1250);
  EXPECT_EQ(linha("select it_acrescimo, it_valor_liq from nfp_e15 where it_num_item = 2"), (QVariantList{12, 862}));
  if (fresh->engine() == db::Engine::SQLite) {
    EXPECT_EQ(conta("select count(*) from nfp_e21 where typeof(fp_valor_pago) <> 'integer'"), 0);
    EXPECT_EQ(conta("select count(*) from nfp_e15 where typeof(it_acrescimo) <> 'integer' or typeof(it_desconto) <> "
                    "'integer' or typeof(it_valor_liq) <> 'integer' or typeof(it_quantidade) <> 'integer' or "
                    "typeof(it_valor_unit) <> 'integer'"),
              0);
    EXPECT_EQ(conta("select count(*) from nfp_e14 where typeof(st_subtotal) <> 'integer' or typeof(st_desconto) <> "
                    "'integer' or typeof(st_vl_liq_cupom) <> 'integer'"),
              0);
  }
}

TEST_P(EspelhoFiscalTest, TheCancellationMarksOnlyThisPrintersCoupon) {
  const int coo = vendaComCupom();
  GravaCupomE14(1, 1, 10, "A", "", "");
  EXPECT_EQ(conta("select st_doc_cliente from nfp_e14"), 0);
  cnnBanco.Execute("insert into nfp_e14 (st_codigo, st_contador_doc, st_ecf, st_cancelado, st_subtotal) values (2, ?, 'OUTRA', 'N', 500)",
                   {coo});
  MarcaCupomCanceladoE14(coo, "S");
  EXPECT_EQ(conta("select count(*) from nfp_e14 where st_cancelado = 'S' and st_subtotal = 1850"), 1);
  MarcaCupomCanceladoE14(coo, "N");
  // A cancelled coupon keeps what it was: the values the printer cancelled.
  EXPECT_EQ(conta("select count(*) from nfp_e14 where st_ecf = 'EMU0000001' and st_cancelado = 'S' and st_subtotal = 1850"),
            1);
  EXPECT_EQ(conta("select count(*) from nfp_e14 where st_ecf = 'OUTRA' and st_cancelado = 'N' and st_subtotal = 500"), 1);
}

// Two stations' sales open at once each write their coupon's rows: on PostgreSQL neither sees
// the other's uncommitted rows, so a code taken as the largest plus one would be taken twice
// (and the second commit refused); a row stored by other ways ahead of the codes handed so far
// is passed over.
TEST_P(EspelhoFiscalTest, CodesOfSalesOpenAtOnceOnTwoStationsNeverMeet) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "SQLite has one writer at a time";
  const int coo = vendaComCupom();
  db::Connection outra;
  outra.Open(fresh->connectionText());
  cnnBanco.BeginTrans();
  GravaCupomE14(1, 1, 10, "A", "", "");
  GravaItemE15(1, 1, 10, "A", coo, 1);
  GravaPagamentoE21(coo, "DINHEIRO", "18,50");
  // The other station, its sale open too, takes its codes by the same routine and commits first.
  outra.BeginTrans();
  const struct {
    const char *tabela, *coluna, *insere;
  } codigos[] = {
      {"nfp_e14", "st_codigo", "insert into nfp_e14 (st_codigo, st_contador_doc, st_ecf) values (?, ?, 'OUTRA')"},
      {"nfp_e15", "it_codigo",
       "insert into nfp_e15 (it_codigo, it_contador_doc, it_num_item, it_ecf) values (?, ?, 1, 'OUTRA')"},
      {"nfp_e21", "fp_codigo", "insert into nfp_e21 (fp_codigo, fp_num_coo, fp_ecf) values (?, ?, 'OUTRA')"}};
  for (const auto& c : codigos)
    outra.Execute(c.insere, {numeracao::ReservaNumero(outra, c.tabela, c.coluna, {}, {}), coo});
  outra.CommitTrans();
  ASSERT_NO_THROW(cnnBanco.CommitTrans());
  for (const auto& c : codigos)
    EXPECT_EQ(conta(QStringLiteral("select count(distinct %1) from %2").arg(c.coluna, c.tabela)), 2) << c.tabela;
  // A row stored by other ways with a code far ahead.
  cnnBanco.Execute("insert into nfp_e21 (fp_codigo, fp_num_coo, fp_ecf) values (500, ?, 'OUTRA')", {coo});
  cnnBanco.BeginTrans();
  GravaPagamentoE21(coo, "CARTAO", "1,00");
  cnnBanco.CommitTrans();
  EXPECT_EQ(conta("select fp_codigo from nfp_e21 where fp_descricao = 'CARTAO'"), 501);
}

TEST_P(EspelhoFiscalTest, TheReductionRowsOfTheComingReduction) {
  ecf::FiscalState s = ecf::FiscalState::initial();
  for (int i = 0; i < 16; ++i) s.rates[i].hundredths = 100 + i;
  s.crz = 41;
  s.coo = 99;
  s.cro = 2;
  s.grandTotal = 123456789012345678LL;
  iniciaEmulador(s);
  mecaf().OpenCif();
  parametro(0, "30", "GERAL", QString(50, 'R'), "parametros_ecf");
  parametro(0, "25", "GERAL", "12345678000195", "parametros_ecf");
  parametro(0, "27", "EMU0000001", "01.02.03", "parametros_ecf");
  GravaReducaoE12(LeVendaBrutaDiaria());
  GravaTotalizadoresE13();
  GravaReducaoE12(0);
  GravaTotalizadoresE13();
  EXPECT_EQ(conta("select count(*) from nfp_e12 where rz_num_crz = 42 and rz_num_coo = 100 and rz_num_cro = 2"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e12 where rz_dt_movimento = ?", {QDate(2009, 12, 17).startOfDay()}), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e01 where ie_crz_inicial = 41 and ie_crz_final = 42 and ie_ver_biblioteca = "
                  "'01.02.03' and ie_cnpj_estab = '12345678000195' and ie_dt_inicial = ?",
                  {QDate(2009, 12, 17).startOfDay()}),
            1);
  const auto usuario = linha("select ic_nome_contribuinte, ic_data_cadastro, ic_hora_cadastro, ic_cro, ic_gt, ic_crz,"
                             " ic_num_usuario from nfp_e02");
  ASSERT_EQ(usuario.size(), 7);
  EXPECT_EQ(usuario[0].toString(), QString(40, 'R'));
  EXPECT_TRUE(usuario[1].isNull() && usuario[2].isNull() && usuario[3].isNull());
  EXPECT_EQ(usuario[4].toLongLong(), 123456789012345678LL);
  EXPECT_EQ(usuario[5].toLongLong(), 42);
  EXPECT_EQ(conta("select count(*) from nfp_e13 where drz_crz = 42"), 22);
  EXPECT_EQ(conta("select count(*) from nfp_e13 where drz_totalizador in ('Can-T', 'DT', 'AT')"), 3);
  EXPECT_EQ(conta("select count(*) from nfp_e13 where drz_totalizador = '15T0115'"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e13 where drz_totalizador in ('F0', 'I0', 'N0')"), 3);
}

TEST_P(EspelhoFiscalTest, DocumentsCarryTheReductionThatClosesTheDay) {
  ecf::FiscalState s = ecf::FiscalState::initial();
  s.crz = 41;
  iniciaEmulador(s);
  mecaf().OpenCif();
  ASSERT_TRUE(emu->readingX().ok());
  GravaDocumentoE16("LX");
  GravaDocumentoE16("LX");  // the same COO: one row
  EXPECT_EQ(conta("select count(*) from nfp_e16"), 1);
  EXPECT_EQ(conta("select de_num_crz from nfp_e16 where de_denominacao = 'LX'"), 42);
  EXPECT_EQ(linha("select de_hr_final from nfp_e16").value(0).toString(), "10:30:15");
  ASSERT_TRUE(emu->reductionZ().ok());
  GravaDocumentoE16("RZ");
  EXPECT_EQ(conta("select de_num_crz from nfp_e16 where de_denominacao = 'RZ'"), 42);
  EXPECT_EQ(conta("select max(de_codigo) from nfp_e16"), 2);
}

// The mirror of a coupon takes as many round trips to PostgreSQL whatever its items (every other
// one with the discount the printer took with it): counted by the delaying proxy with 20 and
// with 200 items (tests/support/rede/IdasEscala.h).
TEST_P(EspelhoFiscalTest, TheMirrorOfACouponTakesTheSameRoundTripsWhateverItsItems) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "as idas contam-se no PostgreSQL";
  int pedido = 100, coo = 0;
  testkit::ConfereEscala(
      "espelho de um cupom", cnnBanco,
      [&](int n) {
        if (coo) ASSERT_OK(emu->cancelCoupon());
        ASSERT_OK(emu->openCoupon({}, {}, {}));
        coo = emu->state().coo;
        ++pedido;
        cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_numcf, ped_total) "
                         "values (1, 1, ?, 'A', ?, ?)",
                         {pedido, coo, 2.5 * n});
        for (int i = 1; i <= n; ++i)
          cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo,"
                           " item_descr, item_qtde, item_vlunit, item_total, item_unidade, imp_ecf) values "
                           "(1, 1, ?, 'A', ?, ?, 'DIPIRONA SÓDICA 500MG', 1, 2.5, 2.5, 'UN', 'T01')",
                           {pedido, i, QStringLiteral("7891000%1").arg(i, 6, 10, QLatin1Char('0'))});
      },
      [&](int n) {
        // Inside the sale's transaction, as the coupon writes it.
        cnnBanco.BeginTrans();
        GravaCupomE14(1, 1, pedido, "A", "012.345.678-90", "JOSÉ DA SILVA");
        QList<ItemEspelho> itens;
        for (int i = 1; i <= n; ++i) itens << ItemEspelho{i, i % 2 ? std::nullopt : std::optional(vb::Currency::parse("-0,5"))};
        GravaItensE15(1, 1, pedido, "A", coo, itens);
        EXPECT_EQ(conta("select count(*) from nfp_e15 where it_contador_doc = ? and it_desconto = 50 and it_valor_liq = 200",
                        {coo}),
                  n / 2);
        GravaPagamentoE21(coo, "DINHEIRO", QString::number(n) + ",00");
        cnnBanco.CommitTrans();
      },
      26);
}

VESK_DB_SUITE(EspelhoFiscalTest);

}  // namespace
}  // namespace nfptest
