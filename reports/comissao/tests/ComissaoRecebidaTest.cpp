// The commission on amounts received: the receipt and cheque passes of a September of payments
// over the fixture's orders (a payment partly by cheque, a payment all by cheque settling two
// orders, a cash payment split over lines of an order with a surcharge, another company's payment
// and cheque), read back from the work table and from the design's PDF on both engines; the zero
// divisor's failure exit; the empty period; two stations.

#include <QTest>

#include "reports/ListaVendedores.h"
#include "common/Sessao.h"
#include "reports/comissao/ComissaoRecebida.h"
#include "reports/comissao/frmvenRelComisVendReal.h"
#include "reports/comissao/tests/ComissaoFixture.h"
#include "tests/support/rede/IdasEscala.h"

using namespace comissaotest;

namespace {

class ComissaoRecebidaTest : public ComissaoTest {
 protected:
  void SetUp() override {
    ComissaoTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    QSqlQuery q = cnnBanco.Run("select cf_docto, cf_codigo, cf_nome from clifor order by cf_docto");
    ASSERT_TRUE(q.next());
    cliente = q.value(0).toString();
    clienteTexto = q.value(1).toString().trimmed() + " - " + q.value(2).toString();
    titulo(1, "R1", 90003);
    titulo(1, "R2", 90001);
    titulo(1, "R3", 90003);
    // P1: 100 on order 90003, 40 of it by cheque (good for the 20th).
    pagamento(1, "R1", dia(2026, 9, 10), 1, "100");
    cheque(1, dia(2026, 9, 10), dia(2026, 9, 20), 1, "40", 10);
    // P2: 50 on each order, all by one cheque of salesperson 9.
    pagamento(1, "R2", dia(2026, 9, 11), 2, "50");
    pagamento(1, "R3", dia(2026, 9, 11), 2, "50");
    cheque(1, dia(2026, 9, 11), dia(2026, 9, 25), 2, "100", 9);
    // P3: 10 in cash on order 90001 (lines 60 and 40 of a total of 105).
    pagamento(1, "R2", dia(2026, 9, 12), 3, "10");
    // A cheque good for October is not September's.
    cheque(1, dia(2026, 9, 12), dia(2026, 10, 5), 4, "7", 9);
    // Company 2: its copy of order 90003, a payment and a cheque in the period.
    cnnBanco.Execute(
        "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_data, "
        "ped_total, ped_subtotal, ped_difer, col_codigo, ped_natoper, ped_nocomp, ped_tipo, ped_status, ped_auxiliar) "
        "select 2, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_data, ped_total, ped_subtotal, "
        "ped_difer, col_codigo, ped_natoper, ped_nocomp, ped_tipo, ped_status, ped_auxiliar from pedidos "
        "where emp_codigo = 1 and ped_numero = 90003");
    cnnBanco.Execute(
        "insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
        "item_qtde, item_vlunit, item_subtotal, item_difer, item_total, item_comissao, col_codigo) "
        "select 2, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, item_qtde, item_vlunit, "
        "item_subtotal, item_difer, item_total, item_comissao, col_codigo from pedidos_itens "
        "where emp_codigo = 1 and ped_numero = 90003");
    cnnBanco.Execute(
        "insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
        "values (2, 10, 'JULIA TESTE', 'V', 'N')");
    titulo(2, "R9", 90003);
    pagamento(2, "R9", dia(2026, 9, 12), 1, "30");
    cheque(2, dia(2026, 9, 12), dia(2026, 9, 21), 1, "30", 10);
  }

  void titulo(int empresa, const char* docto, int pedido) {
    cnnBanco.Execute(
        "insert into receber (emp_codigo, rec_docto, cf_docto, est_codigo, ped_numero, ped_compl) "
        "values (?, ?, ?, 1, ?, '')",
        {empresa, QString::fromLatin1(docto), cliente, pedido});
    cnnBanco.Execute("insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela) values (?, ?, 1)",
                     {empresa, QString::fromLatin1(docto)});
  }
  void pagamento(int empresa, const char* docto, const QVariant& data, int seq, const char* valor) {
    cnnBanco.Execute(
        "insert into receber_movto (emp_codigo, rec_docto, rd_parcela, rm_operacao, rm_data, rm_valor, login_id, "
        "movto_seq) values (?, ?, 1, '-', ?, ?, 'CX1', ?)",
        {empresa, QString::fromLatin1(docto), data, vb::Currency::parse(valor).toDouble(), seq});
  }
  void cheque(int empresa, const QVariant& data, const QVariant& para, int seq, const char* valor, int vendedor) {
    cnnBanco.Execute(
        "insert into cheques (emp_codigo, cf_docto, chq_data, chq_para, chq_valor, login_id, movto_seq, col_codigo) "
        "values (?, ?, ?, ?, ?, 'CX1', ?, ?)",
        {empresa, cliente, data, para, vb::Currency::parse(valor).toDouble(), seq, vendedor});
  }

  // This station's rows as "salesperson day reference total commission" (four places).
  QStringList spool() {
    QStringList r;
    QSqlQuery q = cnnBanco.Run(
        "select col_codigo, data_venda, rec_docto, total, comissao, percentual from spool_comissao_rec "
        "where estacao = ? order by col_codigo, data_venda, rec_docto, total",
        {Sessao::EstacaoRelatorio()});
    while (q.next())
      r << QStringLiteral("%1 %2 %3 %4 %5 %6")
               .arg(q.value(0).toInt())
               .arg(relatorios::TextoData(q.value(1)), q.value(2).toString())
               .arg(vb::Currency::fromRaw(raw(q.value(3))).toDouble(), 0, 'f', 4)
               .arg(vb::Currency::fromRaw(raw(q.value(4))).toDouble(), 0, 'f', 4)
               .arg(vb::Currency::fromRaw(raw(q.value(5))).toDouble(), 0, 'f', 2);
    return r;
  }

  frmvenRelComisVendReal* janela(const QString& ini, const QString& fin) {
    auto* w = abre<frmvenRelComisVendReal>("frmvenRelComisVendReal");
    if (w) periodo(w, ini, fin);
    return w;
  }

  QString cliente, clienteTexto;
};

TEST_P(ComissaoRecebidaTest, PassosDeRecebimentoEChequeAoCentavo) {
  ASSERT_TRUE(Comissao::PreencheRecebimentos("01/09/2026", "30/09/2026"));
  EXPECT_EQ(spool(), QStringList({
                         // P2's cheque over both orders, credited to its salesperson.
                         "9 11/09/2026 90001/ 50.0000 1.5000 3.00",
                         "9 11/09/2026 90003/ 50.0000 1.5000 3.00",
                         // P3: 10 spread as 60/105 and 40/105 of it.
                         "9 12/09/2026 90001/ 3.8095 0.1143 3.00",
                         "9 12/09/2026 90001/ 5.7143 0.1714 3.00",
                         // P1: 60 of 100 in the receipt pass, its cheque of 40 in the cheque pass.
                         "10 10/09/2026 90003/ 40.0000 1.2000 3.00",
                         "10 10/09/2026 90003/ 60.0000 1.8000 3.00",
                     }));

  // The report: one line per salesperson, day, reference, customer and rate; the band totals.
  auto* w = janela("01/09/2026", "30/09/2026");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->cmbVendedor->itemText(0), "<todos os vendedores>");
  EXPECT_FALSE(w->cmbVendedor->isEditable());
  cnnBanco.Execute("insert into spool_comissao_rec (estacao, col_codigo, total, comissao) values ('OUTRA', 9, 5, 1)");
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const QString texto = linhasPdf().join('\n');
  EXPECT_EQ(toc(), QStringList({"9 - IVO TESTE", "10 - JULIA TESTE"}));
  const QString c = QRegularExpression::escape(clienteTexto);
  EXPECT_TRUE(texto.contains(QRegularExpression("11/09/2026\\s+90001/\\s+" + c + "\\s+50,00\\s+3,00\\s+1,50")))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression("12/09/2026\\s+90001/\\s+" + c + "\\s+9,52\\s+3,00\\s+0,29")));
  EXPECT_TRUE(texto.contains(QRegularExpression("10/09/2026\\s+90003/\\s+" + c + "\\s+100,00\\s+3,00\\s+3,00")));
  EXPECT_TRUE(texto.contains(QRegularExpression("Total :\\s+100,00\\s+3,00")));
  EXPECT_TRUE(texto.contains(QRegularExpression("Total :\\s+109,52\\s+3,29")));
  EXPECT_TRUE(texto.contains("Comissão de Vendedor por Recebimentos"));
  EXPECT_TRUE(texto.contains("Período entre 01/09/2026 e 30/09/2026"));
  EXPECT_TRUE(texto.contains("acrComissaoVendReal.rdf"));
  // The preview over, this station's rows are gone; the other station's stay.
  EXPECT_EQ(linhas("spool_comissao_rec", Sessao::EstacaoRelatorio()), 0);
  EXPECT_EQ(linhas("spool_comissao_rec", "OUTRA"), 1);

  // One salesperson: only the rows credited to that code.
  w->cmbVendedor->setCurrentIndex(w->cmbVendedor->findText("JULIA TESTE"));
  roda(w);
  semMensagem();
  EXPECT_EQ(toc(), QStringList({"10 - JULIA TESTE"}));
}

// A line without a percentage (a product that pays no commission, as imported data and the
// volume sample hold it) earns none: the receipt pass writes it at 0, the cheque pass leaves its
// group out, and the window previews instead of failing.
TEST_P(ComissaoRecebidaTest, ALineWithoutAPercentageEarnsNoCommission) {
  cnnBanco.Execute("update pedidos_itens set item_comissao = null where emp_codigo = 1 and ped_numero = 90001 and "
                   "item_numero = 2");
  ASSERT_TRUE(Comissao::PreencheRecebimentos("01/09/2026", "30/09/2026"));
  EXPECT_EQ(spool(), QStringList({
                         // P2's cheque: the 60 at 3 % of 90001 and 90003's 100 over all 200 lines.
                         "9 11/09/2026 90001/ 30.0000 0.9000 3.00",
                         "9 11/09/2026 90003/ 50.0000 1.5000 3.00",
                         // P3: the line without a percentage at 0.
                         "9 12/09/2026 90001/ 3.8095 0.0000 0.00",
                         "9 12/09/2026 90001/ 5.7143 0.1714 3.00",
                         "10 10/09/2026 90003/ 40.0000 1.2000 3.00",
                         "10 10/09/2026 90003/ 60.0000 1.8000 3.00",
                     }));
  auto* w = janela("01/09/2026", "30/09/2026");
  ASSERT_TRUE(w);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  EXPECT_TRUE(linhasPdf().join('\n').contains(QRegularExpression("12/09/2026\\s+90001/\\s+" +
                                                                   QRegularExpression::escape(clienteTexto) +
                                                                   "\\s+3,81\\s+0,00\\s+0,00")));
}

TEST_P(ComissaoRecebidaTest, DivisorZeroVaiParaASaidaDeFalha) {
  // An order total of zero reached by a payment with an amount received otherwise.
  cnnBanco.Execute("update pedidos set ped_total = 0 where emp_codigo = 1 and ped_numero = 90003");
  auto* w = janela("10/09/2026", "10/09/2026");
  ASSERT_TRUE(w);
  cnnBanco.Execute("insert into spool_comissao_rec (estacao, col_codigo, total, comissao) values ('OUTRA', 9, 5, 1)");
  msgs().answer(1);
  roda(w);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível executar o  comando!\r"));
  EXPECT_TRUE(msgs().shown[0].text.contains("ped_total")) << msgs().shown[0].text.toStdString();
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Erro na Abertura da Tabela");
  msgs().shown.clear();
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(linhas("spool_comissao_rec", "OUTRA"), 1);
  // Never an infinite or missing amount written.
  QSqlQuery q = cnnBanco.Run("select count(*) from spool_comissao_rec where estacao = ? and total is null",
                             {Sessao::EstacaoRelatorio()});
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);

  // A payment total of zero (a movement of 0 alone in its payment).
  cnnBanco.Execute("update pedidos set ped_total = 100 where emp_codigo = 1 and ped_numero = 90003");
  pagamento(1, "R1", dia(2026, 9, 14), 9, "0");
  EXPECT_THROW(Comissao::PreencheRecebimentos("14/09/2026", "14/09/2026"), vb::Error);
}

TEST_P(ComissaoRecebidaTest, ChecagensPeriodoVazioETeclas) {
  auto* w = janela("", "30/09/2026");
  ASSERT_TRUE(w);
  const QString titulo = QStringLiteral("Relatório de Rezeza por Período");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Informe a data inicial.", 64, titulo);
  periodo(w, "01/10/2026", "30/09/2026");
  msgs().answer(1);
  roda(w);
  esperaMensagem("A data final deve ser maior que a data inicial.", 64, titulo);
  w->cmbVendedor->setCurrentIndex(-1);
  periodo(w, "01/09/2026", "30/09/2026");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Favor selecionar um Vendedor.", 64, titulo);

  // A period without payments: AbreRelatorio refuses it; the station's rows are gone.
  w->cmbVendedor->setCurrentIndex(0);
  periodo(w, "01/11/2026", "30/11/2026");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
  EXPECT_EQ(linhas("spool_comissao_rec", Sessao::EstacaoRelatorio()), 0);

  msgs().answer(1);
  QTest::keyClick(w, Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);
  esperaMensagem("(frmvenRelComisVendReal) / Rezeza", 64, "Nome do form e Modulo");
}

// Salespeople "VENDEDORA Nº i", each with an order of 100,00 at 3 % (2 September) paid on the 3rd
// wholly by a cheque of hers good for the 20th: the report counted by the delaying proxy over 20
// and 200 such cheques (tests/support/rede/IdasEscala.h); on SQLite the same report, uncounted.
TEST_P(ComissaoRecebidaTest, TheReportTakesTheSameRoundTripsWhateverItsCheques) {
  auto* w = janela("01/09/2026", "30/09/2026");
  ASSERT_TRUE(w);
  int pagos = 0;
  testkit::ConfereEscalaNosMotores(
      "comissão por recebimentos", cnnBanco,
      [&](int n) {
        vendedoras(n);
        cnnBanco.BeginTrans();
        for (; pagos < n; ++pagos) {
          const QByteArray docto = "V" + QByteArray::number(pagos);
          titulo(1, docto.constData(), 70000 + pagos);
          pagamento(1, docto.constData(), dia(2026, 9, 3), 100 + pagos, "100");
          cheque(1, dia(2026, 9, 3), dia(2026, 9, 20), 100 + pagos, "100", 500 + pagos);
        }
        cnnBanco.CommitTrans();
      },
      [&](int n) {
        roda(w);
        semMensagem();
        ASSERT_TRUE(paginas);
        const QString texto = linhasPdf().join('\n');
        const QString c = QRegularExpression::escape(clienteTexto);
        EXPECT_EQ(texto.count(QRegularExpression("03/09/2026\\s+70\\d{3}/\\s+" + c + "\\s+100,00\\s+3,00\\s+3,00")), n)
            << texto.left(3000).toStdString();
        EXPECT_EQ(toc().size(), n + 2);
      });
}

VESK_DB_SUITE(ComissaoRecebidaTest);

}  // namespace
