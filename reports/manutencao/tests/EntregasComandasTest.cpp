// The deliveries report, the open order slips report, the clearing of a slip and the order
// listing design, over the fixture's August rows.

#include "reports/manutencao/tests/ManutencaoFixture.h"

#include "common/relatorio/Relatorio.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/ListGrid.h"
#include "reports/manutencao/frmVenComandasAbertas.h"
#include "tests/support/rede/IdasEscala.h"

#include <QLineEdit>
#include <QTest>

using namespace manutencaotest;

namespace {

class EntregasComandasTest : public ManutencaoTest {
 protected:
  // The three amounts after "Valores (R$) :" and the footer's counts.
  static QStringList rodape(const QStringList& pdf) {
    QStringList r;
    for (const QString& l : pdf)
      if (l.contains("Qtde") || l.contains("Valores") || l.contains("Total a Pagar") || l.contains("Média")) r << l.simplified();
    return r;
  }
  static QString entre(const QStringList& linhas, const QString& rotulo) {
    for (const QString& l : linhas) {
      const int i = l.indexOf(rotulo);
      if (i >= 0) return l.mid(i + rotulo.size()).trimmed().section(' ', 0, 0);
    }
    return {};
  }
  void digita(frmVenComandasAbertas* w, int n) {
    w->tdbComanda->setFocus();
    w->tdbComanda->selectAll();
    QTest::keyClicks(w->tdbComanda, QString::number(n));
  }
  int auxiliar(int numero) {
    QSqlQuery q = cnnBanco.Run("select ped_auxiliar from pedidos where emp_codigo = 1 and est_codigo = 1 and ped_numero = ?",
                               {numero});
    return q.next() ? q.value(0).toInt() : -1;
  }
};

TEST_P(EntregasComandasTest, DeliveriesFooterCountsTripsFeesPayAndAverage) {
  auto* w = abre<frmvenRelEntrega>("frmvenRelEntrega");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->cmbEntregador->count(), 2) << "enabled couriers only";
  EXPECT_EQ(w->cmbEntregador->currentText(), "");
  periodo(w, "01/08/2026", "31/08/2026");
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const QStringList pdf = linhasPdf();
  const QString texto = pdf.join('\n');
  // 9201 (fee 5), 9204 (0,03 shown as 0,00) and 9205 ordinary; 9202 and 9206 transfers, 9206
  // also bought elsewhere; 9203 a donation (fee 3). The other establishment's 9205 line
  // does not make this 9205 a purchase elsewhere.
  EXPECT_TRUE(texto.contains("Período entre 01/08/2026 e 31/08/2026"));
  EXPECT_EQ(entre(pdf, "Qtde Entregas:"), "3");
  EXPECT_EQ(entre(pdf, "Qtde Transfer.:"), "2");
  EXPECT_EQ(entre(pdf, "Qtde Compra Fora:"), "1");
  EXPECT_EQ(entre(pdf, "Qtde Doações:"), "1");
  EXPECT_EQ(entre(pdf, "Qtde Cancel.:"), "0");
  EXPECT_EQ(entre(pdf, "Total de Viagens:"), "7");
  EXPECT_EQ(entre(pdf, "Total a Pagar:"), "14,00");
  EXPECT_EQ(entre(pdf, "Média Geral (Somente Entregas):"), "47,68");  // 143,03 / 3
  EXPECT_TRUE(texto.contains(QRegularExpression("Valores \\(R\\$\\) : ?135,03 8,00 143,03"))) << rodape(pdf).join('\n').toStdString();
  EXPECT_EQ(texto.count("TRANSFERÊNCIA"), 2);
  EXPECT_EQ(texto.count("COMPRA FORA"), 1);
  EXPECT_EQ(texto.count("DOAÇÃO"), 1);
  EXPECT_TRUE(texto.contains("Relatório de Entregas"));
  EXPECT_FALSE(texto.contains("acrvenEntregas.rdf")) << "empty page footer";

  // The fee total and the order totals against the test's own SQL.
  EXPECT_EQ(soma("select sum(i.item_total) from entregas e, pedidos_itens i where e.emp_codigo = 1 and e.est_codigo = 1 and "
                 "i.emp_codigo = e.emp_codigo and i.est_codigo = e.est_codigo and i.ped_numero = e.ped_numero and "
                 "i.prod_codigo = '9004'"),
            8.0);

  // One courier; then a day of a single transfer: the average shows 0,00.
  w->cmbEntregador->setCurrentIndex(w->cmbEntregador->findText("ALICE ENTREGAS"));
  roda(w);
  ASSERT_TRUE(paginas);
  EXPECT_EQ(entre(linhasPdf(), "Total de Viagens:"), "2");
  EXPECT_EQ(entre(linhasPdf(), "Total a Pagar:"), "4,00");
  w->cmbEntregador->setCurrentIndex(-1);
  w->cmbEntregador->setEditText("");
  periodo(w, "10/08/2026", "10/08/2026");
  roda(w);
  ASSERT_TRUE(paginas);
  EXPECT_EQ(entre(linhasPdf(), "Qtde Transfer.:"), "1");
  EXPECT_EQ(entre(linhasPdf(), "Média Geral (Somente Entregas):"), "0,00");

  // A courier text that matches no entry runs nothing.
  const int antes = previews;
  w->cmbEntregador->setEditText("NINGUEM");
  roda(w);
  semMensagem();
  EXPECT_EQ(previews, antes);
}

TEST_P(EntregasComandasTest, ADeliveryOfOneComplementIsOneTripWhenItsNumberHasTwoOrders) {
  pedido(1, 9401, "", ago(12), 15, 1);
  pedido(1, 9401, "B", ago(12), 25, 1);
  entrega(1, 9401, ago(12), 60, 9, "B");
  auto* w = abre<frmvenRelEntrega>("frmvenRelEntrega");
  ASSERT_TRUE(w);
  periodo(w, "12/08/2026", "12/08/2026");
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const QStringList pdf = linhasPdf();
  EXPECT_EQ(entre(pdf, "Qtde Entregas:"), "1");
  EXPECT_EQ(entre(pdf, "Total de Viagens:"), "1");
  EXPECT_EQ(entre(pdf, "Total a Pagar:"), "2,00");  // one trip at the fare of two trips' 4,00 above
  EXPECT_TRUE(pdf.join('\n').contains(QRegularExpression("Valores \\(R\\$\\) : ?25,00 0,00 25,00")))
      << rodape(pdf).join('\n').toStdString();
}

TEST_P(EntregasComandasTest, DeliveriesWindowClosesWhenTheCompanyHasNoCourier) {
  cnnBanco.Execute("update colaboradores set col_desabilitado = 'S' where col_status = 'T'");
  msgs().answer(1);
  EXPECT_EQ(Formularios::Cria("frmvenRelEntrega"), nullptr);
  esperaMensagem("Não há nenhum Entregador cadastrado para essa empresa!", 64, "Entregas");
}

TEST_P(EntregasComandasTest, ASlipLookedUpAndClearedLeavesTheOpenSlipsReport) {
  auto* rel = abre<frmVenRelComandaAberta>("frmVenRelComandaAberta");
  ASSERT_TRUE(rel);
  periodo(rel, "07/08/2026", "07/08/2026");
  roda(rel);
  ASSERT_TRUE(paginas);
  QStringList pdf = linhasPdf();
  EXPECT_EQ(valoresApos(pdf, "Total Geral:"), QList<double>{16});  // 3 + 4 (slip 77) + 9 (slip 80)
  EXPECT_TRUE(pdf.join('\n').contains("Comandas em aberto"));

  auto* w = abre<frmVenComandasAbertas>("frmVenComandasAbertas");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Consulta Comandas Abertas");
  digita(w, 77);
  QTest::keyClick(w->tdbComanda, Qt::Key_Return);
  semMensagem();
  EXPECT_EQ(w->tdbPedido->text(), "9301");
  EXPECT_EQ(w->tdbData->text(), "07/08/2026");
  EXPECT_EQ(w->tdbValor->text(), "7");
  EXPECT_EQ(w->grdItens->RowCount(), 2);
  EXPECT_EQ(w->grdItens->model()->headerData(0, Qt::Horizontal).toString(), "Código");

  // Answered no: nothing changes.
  msgs().answer(7);
  w->cmdImprime->click();
  esperaMensagem("Deseja realmente limpar essa comanda?", 36, "Pergunta");
  EXPECT_EQ(auxiliar(9301), 77);
  msgs().answer(6);
  msgs().answer(1);
  w->cmdImprime->click();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].text, "Comanda limpa!");
  msgs().shown.clear();
  EXPECT_EQ(auxiliar(9301), 0);
  EXPECT_EQ(w->tdbPedido->text(), "");
  EXPECT_EQ(w->grdItens->RowCount(), 0);
  EXPECT_EQ(w->focusWidget(), w->tdbComanda);

  // Not found by its number any more; the report lists slip 80 alone.
  digita(w, 77);
  msgs().answer(1);
  QTest::keyClick(w->tdbComanda, Qt::Key_Return);
  esperaMensagem("Esta comanda não está aberta ou não está cadastrada!", 64, "Mensagem");
  roda(rel);
  ASSERT_TRUE(paginas);
  EXPECT_EQ(valoresApos(linhasPdf(), "Total Geral:"), QList<double>{9});
}

TEST_P(EntregasComandasTest, AClearActsOnTheSlipShownAndNeverOnANumberWithoutAnOpenOrder) {
  auto* w = abre<frmVenComandasAbertas>("frmVenComandasAbertas");
  digita(w, 77);
  QTest::keyClick(w->tdbComanda, Qt::Key_Return);
  // 80 typed after the lookup, no Enter: it is looked up and shown before the question.
  digita(w, 80);
  msgs().answer(7);
  w->cmdImprime->click();
  esperaMensagem("Deseja realmente limpar essa comanda?", 36, "Pergunta");
  EXPECT_EQ(w->tdbPedido->text(), "9305");
  EXPECT_EQ(w->ComandaMostrada(), 80);
  EXPECT_EQ(auxiliar(9301), 77);
  EXPECT_EQ(auxiliar(9305), 80);

  // Slip 78 belongs to an order of status 1 and 79 to the other establishment: told, no
  // question, nothing changed, the window as it was.
  for (int n : {78, 79, 555}) {
    digita(w, n);
    msgs().answer(1);
    w->cmdImprime->click();
    esperaMensagem("Esta comanda não está aberta ou não está cadastrada!", 64, "Mensagem");
    EXPECT_EQ(w->tdbPedido->text(), "9305") << n;
  }
  EXPECT_EQ(auxiliar(9303), 78);
  QSqlQuery q = cnnBanco.Run("select ped_auxiliar from pedidos where est_codigo = 2 and ped_numero = 9304");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 79);

  // A clear that fails: told, the order keeps its number, the window its contents.
  digita(w, 80);
  cnnBanco.Execute("alter table pedidos rename to pedidos_fora");
  msgs().answer(6);
  msgs().answer(1);
  w->cmdImprime->click();
  cnnBanco.Execute("alter table pedidos_fora rename to pedidos");
  // The slip on display is not looked up again: the question, then the error.
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Deseja realmente limpar essa comanda?");
  EXPECT_TRUE(msgs().shown[1].text.startsWith("Não foi possível limpar a comanda!")) << msgs().shown[1].text.toStdString();
  EXPECT_EQ(msgs().shown[1].style, 16);
  msgs().shown.clear();
  EXPECT_EQ(auxiliar(9305), 80);
  EXPECT_EQ(w->tdbPedido->text(), "9305");
}

TEST_P(EntregasComandasTest, OrderListingGroupsBySalespersonDayAndOrder) {
  const QString sql = QStringLiteral(
      "select a.ped_data, b.col_nome, a.ped_numero, a.cf_docto, c.cf_codigo, c.cf_nome, a.ped_previsao, d.cpr_descricao, "
      "n.no_descr, a.ped_total, i.prod_codigo, i.item_descr, i.item_vlunit, i.item_qtde, i.item_peso, i.item_subtotal, "
      "i.item_difer, i.item_total from pedidos a, colaboradores b, clifor c, cond_pagto d, nat_operacao n, pedidos_itens i "
      "where a.emp_codigo = 1 and a.est_codigo = 1 and b.emp_codigo = a.emp_codigo and b.col_codigo = a.col_codigo and "
      "c.cf_docto = a.cf_docto and d.emp_codigo = a.emp_codigo and d.cpr_num = a.cpr_num and n.emp_codigo = a.emp_codigo "
      "and n.no_codigo = a.ped_natoper and n.no_comp = a.ped_nocomp and i.emp_codigo = a.emp_codigo and "
      "i.est_codigo = a.est_codigo and i.ped_numero = a.ped_numero and i.ped_compl = a.ped_compl and "
      "a.ped_data between ? and ? order by b.col_nome, a.ped_data, a.ped_numero");
  const QVariantList p{dia(2026, 2, 1), dia(2026, 2, 28)};
  ASSERT_TRUE(FuncoesDiv::abretabela(adoRSRelatorio, sql, cnnBanco, 1, p));
  paginas.reset();
  FuncoesDiv::AbreRelatorio(adoRSRelatorio, acrPedAnalit::instancia());
  semMensagem();
  ASSERT_TRUE(paginas);
  const QStringList pdf = linhasPdf();
  EXPECT_TRUE(pdf.join('\n').contains("Pedidos - Analítico"));
  const QString from = sql.mid(sql.indexOf(" from "), sql.indexOf(" order by") - sql.indexOf(" from "));
  EXPECT_EQ(valoresApos(pdf, "Total Geral:"), QList<double>{soma("select sum(i.item_total)" + from, p)});
  EXPECT_EQ(valoresApos(pdf, "Total Vendedor:"),
            somas("select sum(i.item_total)" + from + " group by b.col_nome order by b.col_nome", p));
  EXPECT_EQ(valoresApos(pdf, "Total do Pedido:"),
            somas("select sum(i.item_total)" + from + " group by b.col_nome, a.ped_data, a.ped_numero "
                  "order by b.col_nome, a.ped_data, a.ped_numero", p));
}

}  // namespace

// The deliveries report takes as many round trips to PostgreSQL whatever its deliveries, with
// each one's fee (every other order charged 2,00): counted by the delaying proxy with 20 and
// with 200 deliveries in the period (tests/support/rede/IdasEscala.h); on SQLite the same
// report, uncounted.
TEST_P(EntregasComandasTest, DeliveriesTakeTheSameRoundTripsWhateverTheirNumber) {
  auto* w = abre<frmvenRelEntrega>("frmvenRelEntrega");
  ASSERT_TRUE(w);
  periodo(w, "01/09/2026", "30/09/2026");
  const QVariant quinze = dia(2026, 9, 15);
  int feitas = 0;
  testkit::ConfereEscalaNosMotores(
      "relatório de entregas", cnnBanco,
      [&](int n) {
        cnnBanco.BeginTrans();
        for (; feitas < n; ++feitas) {
          const int numero = 20000 + feitas;
          pedido(1, numero, "", quinze, 10, 1);
          if (feitas % 2 == 0) item(1, numero, "", 1, "9004", 2);
          entrega(1, numero, quinze, 60, 500 + feitas);
        }
        cnnBanco.CommitTrans();
      },
      [&](int n) {
        roda(w);
        semMensagem();
        ASSERT_TRUE(paginas);
        const QStringList pdf = linhasPdf();
        EXPECT_EQ(entre(pdf, "Qtde Entregas:"), QString::number(n));
        const QString valores = brl(10 * n) + " " + brl(n) + " " + brl(11 * n);
        EXPECT_TRUE(pdf.join('\n').contains(QRegularExpression("Valores \\(R\\$\\) : ?" + QRegularExpression::escape(valores))))
            << rodape(pdf).join('\n').toStdString();
      });
}

VESK_DB_SUITE(EntregasComandasTest);
