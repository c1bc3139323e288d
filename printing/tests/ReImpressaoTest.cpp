// The order-slip sale's reprint window driven with QTest: the list and its filters, the
// receipt again and the delivery protocol by 6/"97", and the fiscal coupon again over the
// scripted coupon routines, its database changes kept only when the coupon is completed.

#include "fiscal/CupomFiscal.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/ListGrid.h"
#include "printing/frmvenVendasComandaReImp.h"
#include "printing/tests/Fixture.h"
#include "customers/ZeltoBrumo.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using printingtest::DocumentoTest;

namespace {

class ReImpressaoTest : public DocumentoTest {
 protected:
  void SetUp() override {
    DocumentoTest::SetUp();
    if (IsSkipped()) return;
    gravaVenda();
    relogio().set(QDateTime(QDate(2026, 1, 15), QTime(18, 0)));
    cnnBanco.Execute("update pedidos set ped_hora_venda = ?", {QDateTime(QDate(2026, 1, 15), QTime(10, 0))});
    // a later sale of another customer the same day, and one of another day
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, "
                     "ped_hora_venda, ped_total, ped_status) values (1, 1, 43, 'A', '111', ?, ?, 5, 2)",
                     {QDateTime(QDate(2026, 1, 15), QTime()), QDateTime(QDate(2026, 1, 15), QTime(11, 0))});
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, "
                     "ped_hora_venda, ped_total, ped_status) values (1, 1, 40, 'A', '111', ?, ?, 5, 0)",
                     {QDateTime(QDate(2026, 1, 14), QTime()), QDateTime(QDate(2026, 1, 14), QTime(9, 0))});
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (2, '18', ?, ?)",
                     {strEstacao, QString::fromLatin1(layouttest::kImpressora)});
    param(6, "97", "N");
    param(6, "123", "N");
    layoutEco("24", "comprov.sc$", "ImpPOMat", 59);
    layoutEco("45", "Entrega.sc$", "ImpProtEnt", 37);
    cnnBanco.Execute("insert into entregas (emp_codigo, est_codigo, ped_numero, ped_compl, ent_data) values (1, 1, 42, 'A', ?)",
                     {QDateTime(QDate(2026, 1, 15), QTime(14, 30))});
    w = std::make_unique<frmvenVendasComandaReImp>(janela.get());
  }
  void TearDown() override {
    w.reset();
    CupomFiscal::DefineSubstituto(nullptr);
    DocumentoTest::TearDown();
  }

  QStringList pedidosListados() const {
    QStringList r;
    for (int i = 1; i <= w->gridDados->model()->rowCount(); ++i)
      r << w->gridDados->model()->index(i - 1, 0).data().toString();
    return r;
  }
  void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // The printed documents by their second argument (the receipt's adjustment, the protocol's number).
  QStringList impressos() const {
    QStringList r;
    for (const auto& d : documentos()) r << d.value(2);
    return r;
  }

  std::unique_ptr<frmvenVendasComandaReImp> w;
};

TEST_P(ReImpressaoTest, ListsTodaysSalesNewestFirstAndFiltersByCustomerAndDate) {
  EXPECT_TRUE(msgs().shown.isEmpty());  // opening says nothing
  EXPECT_EQ(pedidosListados(), QStringList({"43", "42"}));
  EXPECT_EQ(w->windowTitle(), "Rezeza - Reimpressão de Comprovante");
  EXPECT_TRUE(w->optComprovante->isChecked());
  EXPECT_TRUE(w->optCupomFiscal->isHidden());
  EXPECT_NE(objFormAtivo.data(), w.get());

  w->ucsCliFor->setDocto("111");
  clica(w->cmdFiltrar);
  EXPECT_EQ(pedidosListados(), QStringList({"43"}));

  clica(w->cmdLimpar);
  EXPECT_EQ(w->ucsCliFor->Docto(), "");
  EXPECT_FALSE(w->tdbPED_EMISSAO->data().has_value());
  EXPECT_EQ(pedidosListados(), QStringList({"43"}));  // not refilled until filtered
  clica(w->cmdFiltrar);
  EXPECT_EQ(pedidosListados(), QStringList({"43", "42", "40"}));

  w->tdbPED_EMISSAO->setData(QDate(2026, 1, 1));
  msgs().answer(ui::OK);
  clica(w->cmdFiltrar);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Nenhum pedido encontrado com os critérios de pesquisa utilizados.");
  EXPECT_EQ(msgs().shown[0].title, "Reimpressão de Comprovantes");
  EXPECT_TRUE(pedidosListados().isEmpty());

  msgs().answer(ui::OK);
  clica(w->cmdImprimir);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].text, "Não é possível reimprimir. Não há nenhum pedido na lista.");
  EXPECT_FALSE(impressoraUsada());
}

TEST_P(ReImpressaoTest, TheReceiptAgainAndTheDeliveryProtocolBy97) {
  w->gridDados->MoveNext();  // the sale 42
  msgs().answer(ui::No);
  clica(w->cmdImprimir);
  EXPECT_EQ(msgs().shown.value(0).text, "Confirma reimpressão de comprovante para o pedido selecionado?");
  EXPECT_FALSE(impressoraUsada());

  msgs().answer(ui::Yes);
  clica(w->cmdImprimir);
  EXPECT_EQ(documentos().size(), 1);  // the receipt only
  EXPECT_EQ(documentos().value(0).value(8), "000042");

  QFile::remove(saida);
  param(6, "97", "S");
  msgs().answer(ui::Yes);
  clica(w->cmdImprimir);
  ASSERT_EQ(documentos().size(), 2);
  EXPECT_EQ(documentos()[0].value(8), "000042");
  EXPECT_EQ(documentos()[1].value(2), "000042");  // the protocol, on the same printer
  EXPECT_EQ(msgs().shown.size(), 3);
}

// By keyboard: Tab runs from the list to "Reimprimir" without moving the list's row, and the
// reprint takes the row shown selected (a click on the sale 42, under the newest 43).
TEST_P(ReImpressaoTest, TabLeavesTheListForReimprimirAndTheSelectedRowIsReprinted) {
  w->show();
  QApplication::setActiveWindow(w.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  auto* g = w->gridDados;
  const QRect linha42 = g->visualRect(g->model()->index(1, 3));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, linha42.center());
  ASSERT_EQ(QApplication::focusWidget(), g);
  ASSERT_EQ(g->currentIndex().row(), 1);
  EXPECT_EQ(g->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(g->selectionModel()->selectedRows().value(0).row(), 1);
  QStringList caminho;
  for (int i = 0; i < 6 && QApplication::focusWidget() != w->cmdImprimir; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    caminho << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(QApplication::focusWidget(), w->cmdImprimir) << caminho.join(" > ").toStdString();
  EXPECT_FALSE(caminho.contains("gridDados")) << caminho.join(" > ").toStdString();
  EXPECT_EQ(g->currentIndex().row(), 1);
  EXPECT_EQ(g->selectionModel()->selectedRows().value(0).row(), 1);
  msgs().answer(ui::Yes);
  QTest::keyClick(w->cmdImprimir, Qt::Key_Space);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Confirma reimpressão de comprovante para o pedido selecionado?");
  ASSERT_EQ(documentos().size(), 1);
  EXPECT_EQ(documentos()[0].value(8), "000042");
  // Enter on the focused button presses it as well.
  ASSERT_EQ(QApplication::focusWidget(), w->cmdImprimir);
  msgs().answer(ui::Yes);
  QTest::keyClick(w->cmdImprimir, Qt::Key_Return);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].text, "Confirma reimpressão de comprovante para o pedido selecionado?");
  ASSERT_EQ(documentos().size(), 2);
  EXPECT_EQ(documentos()[1].value(8), "000042");
}

TEST_P(ReImpressaoTest, AFailingDeliveryProtocolEndsTheReprintWithItsMessage) {
  param(6, "97", "S");
  layout(ImpPedOrc::Documento::Entrega, procedimento("ImpProtEnt", 37, {{1, "t"}}, "  t = 1 / 0"));
  w->gridDados->MoveNext();
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  clica(w->cmdImprimir);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_TRUE(msgs().shown[1].text.startsWith("Ocorreu um erro na reimpressão. "));
  EXPECT_GT(msgs().shown[1].text.size(), QString("Ocorreu um erro na reimpressão. ").size());
  EXPECT_EQ(documentos().size(), 1);  // the receipt had been printed
}

class CupomReImpressaoTest : public ReImpressaoTest {
 protected:
  void SetUp() override {
    ReImpressaoTest::SetUp();
    if (IsSkipped()) return;
    // the sale's cash movement: a species row of change given back, and another species
    cnnBanco.Execute("insert into especies (esp_codigo, esp_descricao) values (4, 'Cartão')");
    cnnBanco.Execute("update mov_caixa_esp set esp_codigo = 4 where login_id = 'caixa1' and id = (select min(id) from "
                     "mov_caixa_esp where login_id = 'caixa1')");
    cnnBanco.Execute("insert into mov_caixa_esp (esp_codigo, emp_codigo, cx_data, login_id, esp_valor) values (1, 1, ?, "
                     "'caixa1', -4.5)",
                     {QDateTime(QDate(2026, 1, 15), QTime(10, 0, 5))});
    param(6, "08", "daruma");
    w->optCupomFiscal->setChecked(true);
    w->gridDados->MoveNext();
  }
  // The coupon routine writes the coupon and till numbers, then answers `resultado`.
  void cupom(bool resultado) {
    CupomFiscal::DefineSubstituto([this, resultado](const QString& rotina, qint64 numero, const QString& complemento,
                                                    vb::Currency difer, const xarray::XArray& pagamentos,
                                                    vb::Currency total) {
      rotinas << rotina + " " + QString::number(numero) + complemento + " " + difer.toString() + " " + total.toString();
      for (int r = 1; r <= pagamentos.UpperBound(1); ++r)
        rotinas << pagamentos(r, 0).toString() + "|" + pagamentos(r, 1).toString() + "|" + pagamentos(r, 2).toString();
      cnnBanco.Execute("update pedidos set ped_numcf = 777, ped_numcaixa = 3 where ped_numero = ?", {int(numero)});
      return resultado;
    });
  }
  QVariant numcf() {
    db::Recordset rs;
    FuncoesDiv::abretabela(rs, "select ped_numcf from pedidos where ped_numero = 42", cnnBanco, 1);
    return rs.value("ped_numcf");
  }
  QStringList rotinas;
};

TEST_P(CupomReImpressaoTest, ACompletedCouponIsKeptWithItsPaymentsAndTheProtocolFollows) {
  param(6, "97", "S");
  cupom(true);
  msgs().answer(ui::Yes);
  clica(w->cmdImprimir);
  EXPECT_EQ(msgs().shown.value(0).text, "Confirma (re)impressão do cupom fiscal para o pedido selecionado?");
  EXPECT_EQ(msgs().shown.size(), 1);
  ASSERT_EQ(rotinas.size(), 3);  // the change row is not a payment
  EXPECT_EQ(rotinas[0], "CupomFiscalDaruma 42A -1,5 25,5");
  EXPECT_EQ(QStringList(rotinas.mid(1)), QStringList({"4|Cartão|30", "1|Dinheiro|30"}));
  EXPECT_EQ(numcf().toInt(), 777);
  EXPECT_EQ(impressos(), QStringList({"000042"}));  // the delivery protocol
}

TEST_P(CupomReImpressaoTest, ARefusedCouponLeavesTheSaleAsItWasAndPrintsNothingMore) {
  param(6, "97", "S");
  cupom(false);
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  clica(w->cmdImprimir);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].text, "Ocorreu um erro na reimpressão. ");
  EXPECT_NE(numcf().toInt(), 777);
  EXPECT_FALSE(impressoraUsada());
}

TEST_P(CupomReImpressaoTest, TheModelOfThisStationAndASaleNoLongerUnderTheFilters) {
  param(6, "123", "S");  // the model of this station: none there, so the AFRAC routine
  cupom(true);
  msgs().answer(ui::Yes);
  clica(w->cmdImprimir);
  ASSERT_FALSE(rotinas.isEmpty());
  EXPECT_TRUE(rotinas[0].startsWith("CupomFiscalAfrac "));

  rotinas.clear();
  w->tdbPED_EMISSAO->setData(QDate(2026, 1, 14));  // changed after the list was read
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  clica(w->cmdImprimir);
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_TRUE(msgs().shown[2].text.startsWith("Ocorreu um erro na reimpressão. "));
  EXPECT_TRUE(rotinas.isEmpty());
}

// A cancelled order is neither listed nor printed again: cancelled after the list was read, its
// coupon is refused with the reason, and no coupon goes to the printer.
TEST_P(CupomReImpressaoTest, ACancelledOrderIsNotListedAndGetsNoCoupon) {
  cupom(true);
  cnnBanco.Execute("update pedidos set ped_status = 3 where ped_numero = 43");
  clica(w->cmdFiltrar);
  EXPECT_FALSE(pedidosListados().contains("43")) << pedidosListados().join(",").toStdString();
  ASSERT_TRUE(pedidosListados().contains("42"));
  cnnBanco.Execute("update pedidos set ped_status = 3 where ped_numero = 42");
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  clica(w->cmdImprimir);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_TRUE(msgs().shown[1].text.contains("O pedido 42 está cancelado")) << msgs().shown[1].text.toStdString();
  EXPECT_TRUE(rotinas.isEmpty());
  EXPECT_NE(numcf().toInt(), 777);
}

// The order is judged again under its lock when the coupon prints: cancelled while the buyer
// question was open, it gets no coupon and the reason is told.
TEST_P(CupomReImpressaoTest, AnOrderCancelledWhileTheBuyerQuestionIsOpenIsNotPrinted) {
  msgs().answer(ui::Yes);  // the reprint
  msgs().answer(ui::No);   // no buyer's document
  msgs().answer(ui::OK);
  msgs().onShow([](const testkit::ShownMessage& m) {
    if (m.title == "Atenção") cnnBanco.Execute("update pedidos set ped_status = 3 where ped_numero = 42");
  });
  clica(w->cmdImprimir);
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_EQ(msgs().shown[1].title, "Atenção");
  EXPECT_TRUE(msgs().shown[2].text.contains("O pedido 42 está cancelado")) << msgs().shown[2].text.toStdString();
  EXPECT_NE(numcf().toInt(), 777);
  EXPECT_FALSE(impressoraUsada());
}

VESK_DB_SUITE(ReImpressaoTest);
VESK_DB_SUITE(CupomReImpressaoTest);

}  // namespace
