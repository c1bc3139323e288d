// The MECAF coupon over the emulator: its driver texts, the fiscal-record mirror written in
// the sale's transaction, the reply codes, and a payment form the printer does not have.

#include "fiscal/CupomFiscal.h"
#include "fiscal/EspelhoFiscal.h"
#include "fiscal/RegistrosNfp.h"
#include "common/shell/Formularios.h"
#include "fiscal/frmGeracaoArquivoCAT.h"
#include "fiscal/frmvenUtilitarios.h"
#include "fiscal/tests/ArquivoDoDia.h"
#include "fiscal/tests/CupomFixture.h"
#include "fiscal/tests/LayoutPublicoNfp.h"

#include <QSqlRecord>

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace cupomtest {
namespace {

class CupomMecafTest : public CupomTest {
 protected:
  bool emite(const xarray::XArray& pg, const char* difer, const char* total) {
    msgs().answer(ui::No);
    cnnBanco.BeginTrans();
    return CupomFiscal::Emite("MECAF", CupomFiscal::ModelosBalcao(), 100, "A", vb::Currency::parse(difer), pg,
                              vb::Currency::parse(total));
  }
  qint64 espelho() {
    qint64 n = 0;
    for (const char* t : {"nfp_e14", "nfp_e15", "nfp_e16", "nfp_e21"})
      n += conta(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t)));
    return n;
  }
};

TEST_P(CupomMecafTest, SaleWithChangeAndLinkedReceiptMirrorsEveryStep) {
  parametro(6, "101", "GERAL", "S");
  pedido("35,8");
  item(1, "P1", "2", "12,9", "-1,5");
  item(2, "P2", "1", "10", "0");
  ASSERT_TRUE(emite(pagamentos({{1, "DINHEIRO", 30.0}, {3, "CARTAO", 10.0}}), "1,5", "35,8"));
  const auto itens = args("VendaItemStr");
  ASSERT_EQ(itens.size(), 2);
  EXPECT_EQ(itens[0], QStringList({"-", "002000", "00000001290", "01", "&", "000000000000150", "UN", "P1           ", "0",
                                   "PAO DE QUEIJO       ", ""}));
  EXPECT_EQ(itens[1][5], QString(15, '0'));
  EXPECT_EQ(args("TotCupomAcresValor"), QList<QStringList>({{"000000000000150", "ACRESCIMO     "}}));
  EXPECT_EQ(args("Pagamento"), QList<QStringList>({{"01", "000000000003000", "48"}, {"03", "000000000001000", "48"}}));
  EXPECT_EQ(args("Troco"), QList<QStringList>({{"01"}}));
  const auto fecha = args("FechaCupomFiscal");
  ASSERT_EQ(fecha.size(), 1);
  EXPECT_EQ(fecha[0][0], "S048");  // the seller line only, filled to 48
  EXPECT_EQ(fecha[0][1], QString("Vendedor: ANA         Caixa: operadora1").leftJustified(48, ' '));
  const auto linhas = args("ImprimeLinhaNaoFiscal");
  ASSERT_GE(linhas.size(), 6);
  EXPECT_EQ(linhas[0][1], QString(48, ' '));
  EXPECT_EQ(linhas[1][1], "Parc  Vencimento  -- Pago --  - Valor --");
  EXPECT_EQ(linhas[linhas.size() - 2][1], QString("Codigo: ").leftJustified(48, ' '));
  EXPECT_EQ(emu->calls().last().function, "CloseCif");

  const int coo = emu->state().last->coo;
  EXPECT_EQ(pedidoCampo("ped_numcf").toInt(), coo);  // the open coupon's own number
  EXPECT_EQ(conta("select count(*) from nfp_e14 where st_contador_doc = ? and st_acrescimo = 150", {coo}), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e15 where it_contador_doc = ?", {coo}), 2);
  EXPECT_EQ(conta("select it_desconto from nfp_e15 where it_num_item = 1"), 150);
  EXPECT_EQ(conta("select count(*) from nfp_e21 where fp_num_coo = ?", {coo}), 2);
  EXPECT_EQ(conta("select count(*) from nfp_e16 where de_denominacao = 'CN'"), 1);
  cnnBanco.RollbackTrans();
  EXPECT_EQ(espelho(), 0);
  EXPECT_TRUE(pedidoCampo("ped_numcf").isNull());
}

// A weighed line with its discount on the line (6/"101" "S") and a coupon discount: the mirror
// holds each item as the printer sold it (0,755 x 12,90 = 9,7395 cut to 9,73, less 0,50 once),
// the subtotal as their sum, the discount once and the net; cancelled from the utilities window,
// the coupon keeps its values, its items are cancelled with their quantity and value, and the
// coming reduction's totalisers carry the day's cancellations and discounts as the printer counts.
TEST_P(CupomMecafTest, TheMirrorHoldsWhatThePrinterSoldAndItsCancellationAddsUp) {
  parametro(6, "101", "GERAL", "S");
  parametro(6, "79", "GERAL", "N");
  pedido("18,73");
  item(1, "P1", "0,755", "12,9", "-0,5");
  item(2, "P2", "1", "10", "0");
  ASSERT_TRUE(emite(pagamentos({{1, "DINHEIRO", 20.0}}), "-0,5", "18,73"));
  cnnBanco.CommitTrans();
  ASSERT_TRUE(emu->state().last.has_value());
  const ecf::Coupon c = *emu->state().last;
  ASSERT_EQ(c.items.size(), 2);
  EXPECT_EQ(c.items[0].gross, 973);
  EXPECT_EQ(c.total(), 1873);
  const int coo = c.coo;
  for (const ecf::CouponItem& it : c.items) {
    SCOPED_TRACE(it.number);
    EXPECT_EQ(conta("select it_valor_liq from nfp_e15 where it_contador_doc = ? and it_num_item = ?", {coo, it.number}),
              it.net());
    EXPECT_EQ(conta("select it_desconto from nfp_e15 where it_contador_doc = ? and it_num_item = ?", {coo, it.number}),
              it.discount);
  }
  EXPECT_EQ(conta("select st_subtotal from nfp_e14 where st_contador_doc = ?", {coo}), c.subtotal());
  EXPECT_EQ(conta("select st_desconto from nfp_e14 where st_contador_doc = ?", {coo}), 50);
  EXPECT_EQ(conta("select st_vl_liq_cupom from nfp_e14 where st_contador_doc = ?", {coo}), 1873);

  frmvenUtilitarios w;
  QTest::mouseClick(w.findChild<QPushButton*>("ctbCancela"), Qt::LeftButton);
  EXPECT_TRUE(prompt->shown.isEmpty()) << qPrintable(prompt->shown.join("|"));
  ASSERT_TRUE(emu->state().last->cancelled);
  EXPECT_EQ(conta("select count(*) from nfp_e14 where st_contador_doc = ? and st_cancelado = 'S' and st_subtotal = 1923 "
                  "and st_vl_liq_cupom = 1873",
                  {coo}),
            1);
  EXPECT_EQ(conta("select count(*) from nfp_e15 where it_contador_doc = ? and it_cancelado = 'S' and "
                  "it_qtde_cancelada = it_quantidade and it_valor_cancelado = it_valor_liq",
                  {coo}),
            2);
  EXPECT_EQ(conta("select sum(it_valor_cancelado) from nfp_e15 where it_contador_doc = ?", {coo}), c.subtotal());
  // The file's lines of the coupon, by the public layout: the subtotal less the discount is the
  // net, the items' nets add up to the subtotal, and the cancelled values to the items'.
  ArquivoNfp::EntradasNfp entradas;
  entradas.id = {QStringLiteral("EMU0000001"), QStringLiteral(" "), QStringLiteral("ECF-IF"), QStringLiteral("VESK"),
                 QStringLiteral("EMULADOR ECF"), 1};
  auto linhas = [&](const QString& sql, auto registro) {
    QList<QByteArray> r;
    QSqlQuery q = cnnBanco.Run(sql, {coo});
    while (q.next()) {
      ArquivoNfp::LinhaNfp row;
      for (int i = 0; i < q.record().count(); ++i) row.insert(q.record().fieldName(i), q.value(i));
      r << registro(row, entradas);
    }
    return r;
  };
  const auto e14 = linhas("select * from nfp_e14 where st_contador_doc = ?", &ArquivoNfp::RegistroE14::Linha);
  ASSERT_EQ(e14.size(), 1);
  EXPECT_EQ(layoutnfp::ConfereLinha(e14[0]), QStringList());
  const auto campo = [](const QByteArray& l, int inicio, int largura) { return l.mid(inicio - 1, largura).toLongLong(); };
  EXPECT_EQ(campo(e14[0], 67, 14), 1923);
  EXPECT_EQ(campo(e14[0], 67, 14) - campo(e14[0], 81, 13) + campo(e14[0], 95, 13), campo(e14[0], 109, 14));
  EXPECT_EQ(campo(e14[0], 109, 14), 1873);
  EXPECT_EQ(e14[0].mid(122, 1), "S");
  const auto e15 = linhas("select * from nfp_e15 where it_contador_doc = ? order by it_num_item", &ArquivoNfp::RegistroE15::Linha);
  ASSERT_EQ(e15.size(), 2);
  qint64 itens = 0, cancelados = 0;
  for (const QByteArray& l : e15) {
    EXPECT_EQ(layoutnfp::ConfereLinha(l), QStringList());
    itens += campo(l, 210, 14);
    cancelados += campo(l, 239, 13);
    EXPECT_EQ(l.mid(230, 1), "S");
  }
  EXPECT_EQ(campo(e15[0], 194, 8), 50);  // the line's discount, once
  EXPECT_EQ(itens, campo(e14[0], 67, 14));
  EXPECT_EQ(cancelados, itens);
  mecaf().OpenCif();
  FuncoesNfp::GravaTotalizadoresE13();
  mecaf().CloseCif();
  EXPECT_EQ(conta("select drz_valor_acumulado from nfp_e13 where drz_totalizador = 'Can-T'"),
            emu->state().day.cancelled);
  EXPECT_EQ(conta("select drz_valor_acumulado from nfp_e13 where drz_totalizador = 'DT'"), emu->state().day.discounts);
  EXPECT_GT(emu->state().day.cancelled, 0);
  EXPECT_GT(emu->state().day.discounts, 0);
}

// Two printers' days, each sold through the coupon routine (a weighed line with its discount on
// the line and a coupon discount, a plain sale with change, a surcharge, a sale cancelled from the
// utilities window), reduced from the utilities window and written to its fiscal file by the
// file window: every file passes the public layout and reconciles to the cent. Each coupon's
// subtotal less its discount and with its surcharge is its net, its items' nets add up to its
// subtotal and its payments less the printer's change to its net; a cancelled coupon's items are cancelled
// whole; the day's gross sale (E12) is the items as sold before their discounts with the
// surcharges; the cancellations and discounts (E13) are the cancelled coupons and every
// discount; the tax totalisers add up to the gross less both, which is what the coupons that
// stand took.
TEST_P(CupomMecafTest, EachPrintersDailyFilesReconcileToTheCent) {
  parametro(6, "101", "GERAL", "S");
  parametro(6, "79", "GERAL", "N");
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  parametro(0, "13", "GERAL", "12.345.678/0001-95", "parametros_ecf");
  parametro(0, "25", "GERAL", "98.765.432/0001-10", "parametros_ecf");
  cnnBanco.Execute("insert into nfp_e00 (sh_cnpj, sh_nome, sh_nome_aplicativo, sh_versao_aplicativo) values (?, ?, ?, ?)",
                   {"12.345.678/0001-95", "Software", "VESK", "1.0"});
  struct Venda {
    const char* total;
    const char* difer;
    QList<std::tuple<const char*, const char*, const char*>> itens;  // quantity, unit, difference
    double pago;
    bool cancela;
  };
  const QList<Venda> vendas = {{"18,73", "-0,5", {{"0,755", "12,9", "-0,5"}, {"1", "10", "0"}}, 20.0, false},
                               {"31,11", "0", {{"3", "10,37", "0"}}, 50.0, false},
                               {"10,50", "0,5", {{"1", "10", "0"}}, 10.5, false},
                               {"7,77", "0", {{"0,333", "23,35", "0"}}, 10.0, true}};
  int ped = 200;
  const char* impressoras[] = {"EMU0000001", "EMU0000002"};
  for (const char* fabricacao : impressoras) {
    SCOPED_TRACE(fabricacao);
    const QString ecf = QString::fromLatin1(fabricacao);
    ecf::FiscalState estado = ecf::FiscalState::initial();
    estado.fabrication = ecf;
    iniciaEmulador(estado);
    parametro(0, "39", ecf, pasta.path() + "/" + ecf.right(4), "parametros_ecf");
    parametro(0, "10", ecf, "1", "parametros_ecf");
    parametro(0, "06", ecf, "MC-4000", "parametros_ecf");
    for (int d = 1; d <= 3; ++d) {
      const QDate dia(2010, 3, d);
      SCOPED_TRACE(dia.toString().toStdString());
      static_cast<ui::FakeClock&>(ui::clock()).set(QDateTime(dia, QTime(9, 0)));
      QList<qint64> trocos;  // of the coupons that stand, as the printer gave them
      for (const Venda& v : vendas) {
        ++ped;
        cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_cliente, ped_total) "
                         "values (1, 1, ?, 'A', '999.999.999-99', 'CONSUMIDOR', ?)",
                         {ped, numero(v.total)});
        int n = 0;
        for (auto [qtde, unit, difer] : v.itens)
          cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                           "item_descr, item_qtde, item_vlunit, item_difer, item_total, item_unidade, imp_ecf) "
                           "values (1, 1, ?, 'A', ?, 'P1', 'ITEM', ?, ?, ?, 0, 'UN', '01')",
                           {ped, ++n, numero(qtde), numero(unit), numero(difer)});
        msgs().answer(ui::No);
        cnnBanco.BeginTrans();
        ASSERT_TRUE(CupomFiscal::Emite("MECAF", CupomFiscal::ModelosBalcao(), ped, "A", vb::Currency::parse(v.difer),
                                       pagamentos({{1, "DINHEIRO", v.pago}}), vb::Currency::parse(v.total)));
        cnnBanco.CommitTrans();
        ASSERT_TRUE(emu->state().last.has_value());
        EXPECT_EQ(emu->state().last->total(), vb::Currency::parse(v.total).raw() / 100);
        if (!v.cancela) trocos << emu->state().last->change;
        if (v.cancela) {
          frmvenUtilitarios u;
          QTest::mouseClick(u.findChild<QPushButton*>("ctbCancela"), Qt::LeftButton);
          ASSERT_TRUE(emu->state().last->cancelled);
        }
      }
      static_cast<ui::FakeClock&>(ui::clock()).set(QDateTime(dia, QTime(22, 0)));
      const QByteArray bytes = nfptest::ReduzEGeraArquivo(msgs(), dia, ecf, pasta.path());
      EXPECT_TRUE(prompt->shown.isEmpty()) << qPrintable(prompt->shown.join("|"));
      nfptest::ConfereArquivoDoDia(bytes, ecf, vendas.size(), trocos);
    }
  }
  Formularios::LimpaRegistro();
}

TEST_P(CupomMecafTest, ZeroAdjustmentAndPrazoRemainder) {
  parametro(6, "79", "GERAL", "N");
  pedido("25,8");
  item(1, "P1", "2", "12,9", "0");
  ASSERT_TRUE(emite(pagamentos({}), "0", "25,8"));
  EXPECT_EQ(args("TotCupomSemDescAcres").size(), 1);
  EXPECT_TRUE(args("TotalizarCupomParcial").isEmpty());
  EXPECT_EQ(args("Pagamento"), QList<QStringList>({{"04", "000000000002580", "48"}}));  // "PRAZO" is register 04
  // 6/"79" "N": the instalment block in the message, no linked receipt.
  const auto fecha = args("FechaCupomFiscal");
  ASSERT_EQ(fecha.size(), 1);
  EXPECT_EQ(fecha[0][1].size() % 48, 0);
  EXPECT_EQ(fecha[0][0], "S" + QString::number(fecha[0][1].size()).rightJustified(3, '0'));
  EXPECT_TRUE(fecha[0][1].contains(QString(40, '_') + QString(8, ' ')));
  EXPECT_TRUE(args("AbreCupomVinculado").isEmpty());
  cnnBanco.RollbackTrans();
}

TEST_P(CupomMecafTest, APaymentFormWithoutRegisterStopsTheCoupon) {
  pedido("10");
  item(1, "P1", "1", "10", "0");
  EXPECT_FALSE(emite(pagamentos({{9, "VALE BRINDE", 10.0}}), "0", "10"));
  EXPECT_EQ(prompt->shown.last(), QStringLiteral("Forma de pagamento não programada."));
  EXPECT_TRUE(args("Pagamento").isEmpty());  // never paid into another register
  cnnBanco.RollbackTrans();
  EXPECT_EQ(espelho(), 0);
}

TEST_P(CupomMecafTest, ReplyCodes) {
  pedido("10");
  item(1, "P1", "1", "10", "0");
  // An unlisted code sends the same command again, silently.
  emu->faults().load("Pagamento reply=1");
  ASSERT_TRUE(emite(pagamentos({{1, "DINHEIRO", 10.0}}), "0", "10"));
  EXPECT_EQ(args("Pagamento").size(), 2);
  EXPECT_TRUE(prompt->shown.isEmpty());
  cnnBanco.RollbackTrans();

  // -4 is a serial error: the dialog, then False whatever the answer.
  cnnBanco.Execute("delete from nfp_e14");
  emu->clearCalls();
  emu->faults().load("VendaItemStr reply=-4 text=\"FALHA\"");
  prompt->answers = {ecf::Retransmitir};
  EXPECT_FALSE(emite(pagamentos({{1, "DINHEIRO", 10.0}}), "0", "10"));
  ASSERT_EQ(prompt->shown.size(), 1);
  EXPECT_TRUE(prompt->shown[0].startsWith("Código do erro => CIF_ERR_SERIAL. Mensagem => "));
  EXPECT_EQ(args("VendaItemStr").size(), 1);
  EXPECT_EQ(emu->state().phase, ecf::Phase::Open);  // the coupon stays open
  EXPECT_GT(espelho(), 0);
  cnnBanco.RollbackTrans();
  EXPECT_EQ(espelho(), 0);
}

VESK_DB_SUITE(CupomMecafTest);

}  // namespace
}  // namespace cupomtest
