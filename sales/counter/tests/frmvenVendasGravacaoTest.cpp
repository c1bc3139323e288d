// The counter sale's recording from the window: Incluir on the order and payment pages, its
// checks one by one (text, page, focus, nothing stored), a cash sale with change and its
// coupon, a card sale, a return, the manual invoice's number, a refused coupon and an order
// number taken by another station meanwhile.

#include "sales/counter/frmvenVendas.h"
#include "sales/counter/tests/VendaGravacaoFixture.h"
#include "sales/tests/ConfereCupom.h"

#include "customers/ZeltoBrumo.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/DesfazCupom.h"
#include "fiscal/frmDocumentoNotaPaulista.h"
#include "fiscal/frmvenUtilitarios.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/db/FalhaBanco.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "tests/support/main/ScriptedModals.h"
#include "tests/support/rede/IdasEscala.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace vendastelatest {

TEST_P(VendaGravacao, AsConferenciasRecusamNaOrdemComTextoAbaEFoco) {
  struct Caso {
    const char* nome;
    std::function<void(VendaGravacao&, frmvenVendas*)> prepara;
    const char* texto;
    int aba;  // -1: the page stays
    const char* foco;
  };
  const QList<Caso> casos = {
      {"número existente", [](VendaGravacao& /*t*/, frmvenVendas*) {
         cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl) values (1, 1, 1, 'A')");
       }, "Já existe um pedido com esse número e complemento!", -1, "tdbNumPed"},
      {"complemento em minúsculas", [](VendaGravacao& /*t*/, frmvenVendas* w) {
         cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl) values (1, 1, 1, 'A')");
         w->tdbComplemto->setText("a");
       }, "Já existe um pedido com esse número e complemento!", -1, "tdbNumPed"},
      {"ordem de serviço", [](VendaGravacao&, frmvenVendas* w) { w->tdbNumOS->setTexto("5"); },
       "Número da Ordem de Serviço não encontrado!", -1, ""},
      {"comanda", [](VendaGravacao&, frmvenVendas* w) { w->tdbComanda->setTexto("9"); },
       "Número da comanda não encontrado!", -1, "tdbComanda"},
      {"vencimento inválido", [](VendaGravacao&, frmvenVendas* w) { w->xaVendaParcelas(1, 1) = "31/02/2026"; },
       "Vencimento da 1ª Parcela inválido.", 3, "grdParcelas"},
      {"vencimento antes da venda", [](VendaGravacao&, frmvenVendas* w) { w->xaVendaParcelas(1, 1) = "09/03/2026"; },
       "Vencimento da 1ª Parcela menor que a data da venda.", 3, "grdParcelas"},
      {"vencimentos fora de ordem", [](VendaGravacao&, frmvenVendas* w) {
         auto& p = w->xaVendaParcelas;
         p(1, 1) = "20/03/2026";
         p(1, 2) = "5,00";
         const int l = p.AppendRow();
         p(l, 0) = "2";
         p(l, 1) = "15/03/2026";
         p(l, 2) = "5,00";
         p(l, 3) = "000000002";
       }, "Vencimento da 2ª Parcela menor que o da 1ª.", 3, "grdParcelas"},
      {"valor inválido", [](VendaGravacao&, frmvenVendas* w) { w->xaVendaParcelas(1, 2) = "abc"; },
       "Valor da 1ª Parcela inválido.", 3, "grdParcelas"},
      {"soma das parcelas", [](VendaGravacao&, frmvenVendas* w) { w->xaVendaParcelas(1, 2) = "9,99"; },
       "Total das Parcelas não confere com total do Pedido.", 3, "grdParcelas"},
      // A first instalment above the total leaves the next one negative.
      {"parcela negativa", [](VendaGravacao&, frmvenVendas* w) {
         auto& p = w->xaVendaParcelas;
         p(1, 2) = "11,00";
         const int l = p.AppendRow();
         p(l, 0) = "2";
         p(l, 1) = p(1, 1);
         p(l, 2) = "-1,00";
         p(l, 3) = "000000003";
       }, "Valor da 2ª Parcela negativo.", 3, "grdParcelas"},
      {"cartão sem POS", [](VendaGravacao&, frmvenVendas* w) {
         w->xaVendaParcelas(1, 3) = "000000004";
         w->cmbPOS->setCurrentIndex(-1);
       }, "Pagamento com Cartão, selecione o POS.", 3, "cmbPOS"},
      {"cartão sem documento", [](VendaGravacao&, frmvenVendas* w) {
         w->xaVendaParcelas(1, 3) = "000000003";
         w->cmbPOS->setCurrentIndex(0);
         w->tdbDoctoCt->setText("  ");
       }, "Pagamento com Cartão, informe o Docto.", 3, "tdbDoctoCt"},
      {"documento do cartão existente", [](VendaGravacao& /*t*/, frmvenVendas* w) {
         w->xaVendaParcelas(1, 3) = "000000003";
         w->cmbPOS->setCurrentIndex(0);
         w->tdbDoctoCt->setText("00000012/000046");
         cnnBanco.Execute("insert into receber (emp_codigo, rec_docto) values (1, '00000012/000046')");
       }, "Já existe um título no Contas a Receber com esse número de Documento.", 3, "tdbDoctoCt"},
      {"título geral existente", [](VendaGravacao& /*t*/, frmvenVendas*) {
         cnnBanco.Execute("insert into receber (emp_codigo, rec_docto) values (1, '000001/A')");
       }, "Já existe um título no Contas a Receber com esse número de Documento.", 0, "tdbNumPed"},
      {"caixa não aberto", [](VendaGravacao& /*t*/, frmvenVendas*) { cnnBanco.Execute("delete from caixas_status"); },
       "Lançamento com movimentação de caixa que ainda não foi aberto!\n\nA venda é de 10/03/2026 e o caixa desse dia "
       "não está aberto para o usuário supervisor. Abra o caixa de 10/03/2026 e grave a venda de novo, ou grave-a sem "
       "valor recebido no caixa.", 0, "tdbDataPed"},
      {"caixa de outro dia", [](VendaGravacao& /*t*/, frmvenVendas*) {
         cnnBanco.Execute("update caixas_status set cx_data = '2026-03-09'");
       }, "Lançamento com movimentação de caixa com data diferente do caixa aberto!\n\nO caixa de 09/03/2026 do "
          "usuário supervisor continua aberto. A venda é de 10/03/2026 e o caixa desse dia não está aberto: feche o "
          "caixa de 09/03/2026, abra o caixa de 10/03/2026 e grave a venda de novo.", 0, "tdbDataPed"},
      // Today's drawer open beside one left open the day before: the sale posts to today's,
      // whichever row the engine gives first.
      {"caixa de hoje ao lado do de ontem", [](VendaGravacao& /*t*/, frmvenVendas* w) {
         cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) "
                          "values (1, 'supervisor', '2026-03-09 00:00:00', 'A', 0)");
         w->cmbOperDC->setCurrentIndex(-1);
       }, "Favor selecionar a operação.", 3, "cmbOperDC"},
      {"sem operação", [](VendaGravacao&, frmvenVendas* w) { w->cmbOperDC->setCurrentIndex(-1); },
       "Favor selecionar a operação.", 3, "cmbOperDC"},
      {"espécies abaixo do recebido", [](VendaGravacao&, frmvenVendas* w) { EspeciesAbaixoDoRecebido(w); },
       "O valor da divisão por espécie não confere com o valor do documento! Faltam 0,01 para o valor recebido de 10,00.", 3, "cmbEspecie"},
      // Change comes out of the cash: a card species above the money received would have the
      // printer paid before its cash.
      {"troco de outra espécie", [](VendaGravacao&, frmvenVendas* w) {
         w->xaVendaEspecies(1, 0) = "2";
         w->xaVendaEspecies(1, 1) = "CARTAO";
         w->xaVendaEspecies(1, 2) = QVariant::fromValue(C("15"));
       }, "O troco só pode ser dado em dinheiro: as espécies que não são dinheiro somam 15,00, mais que o valor "
          "recebido no caixa (10,00). Corrija a divisão por espécie.", 3, "cmbEspecie"},
      {"cheque cadastrado", [](VendaGravacao& /*t*/, frmvenVendas* w) {
         ChequeNaVenda(w);
         cnnBanco.Execute("insert into cheques (emp_codigo, chq_ban, chq_agencia, chq_cc, chq_num) values (1, 1, '10', '20', 777)");
       }, "Cheque  777 já cadastrado no sistema.", 3, "grdTCheques"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    frmvenVendas* w = pronta();
    ASSERT_EQ(w->tdbTotal->valorOuZero(), C("10"));
    c.prepara(*this, w);
    const int pedidos = conta("pedidos");
    msgs().answer(1);
    w->Incluir();
    ASSERT_EQ(msgs().shown.size(), 1) << msgs().shown[0].text.toStdString();
    EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.texto));
    EXPECT_EQ(msgs().shown[0].style, 64);
    EXPECT_EQ(msgs().shown[0].title, "Pedido");
    EXPECT_EQ(w->tabDados->currentIndex(), c.aba < 0 ? 3 : c.aba);
    if (*c.foco) { EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>(c.foco)); }
    EXPECT_EQ(conta("pedidos"), pedidos);
    EXPECT_EQ(conta("pedidos_itens"), 0);
    EXPECT_EQ(cupons, QStringList());
    EXPECT_EQ(w->xaVendaItens.UpperBound(1), 1);  // the window keeps the sale
    exec("delete from pedidos");
    exec("delete from receber");
    exec("delete from cheques");
    exec("delete from caixas_status");
    exec("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) "
         "values (1, 'supervisor', '2026-03-10 00:00:00', 'A', 0)");
    testkit::messages().answerAll();
    w->close();
    msgs().reset();
  }
}

TEST_P(VendaGravacao, OCabecalhoEOCreditoVemPrimeiro) {
  // 1. The header checks refuse first, with their own message.
  frmvenVendas* w = pronta();
  w->cmbNatOper->setCurrentIndex(-1);
  msgs().answer(1);
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Selecione a natureza da operação fiscal!");
  EXPECT_EQ(w->tabDados->currentIndex(), 0);
  msgs().reset();
  // 2. A blocked customer: the release window; refused, the customer is emptied.
  w->cmbNatOper->setCurrentIndex(0);
  exec("update clifor set cf_status = 5 where cf_docto = '111.444.777-35'");
  w->tabDados->setCurrentIndex(3);
  msgs().answer(1);
  testkit::modals().script("frmvenSenha", [](QWidget& d) { static_cast<QDialog&>(d).reject(); });
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Este Cliente esta bloqueado, verifique no cadastro!");
  EXPECT_EQ(testkit::modals().shown, QStringList({"frmvenSenha"}));
  EXPECT_TRUE(w->ucsCliFor->Docto().isEmpty());
  EXPECT_EQ(w->tabDados->currentIndex(), 0);
  // The focus waits in the selector until the window is active again.
  EXPECT_TRUE(w->ucsCliFor->isAncestorOf(w->focusWidget()));
  EXPECT_EQ(conta("pedidos"), 0);
  // Released, the sale goes on and is recorded.
  msgs().reset();
  testkit::modals().reset();
  {
    const QSignalBlocker b(w->ucsCliFor);
    w->ucsCliFor->setDocto(kDoctoGravacao);
  }
  w->tabDados->setCurrentIndex(3);
  msgs().answer(1);
  testkit::modals().script("frmvenSenha", [](QWidget& d) { static_cast<QDialog&>(d).accept(); });
  w->Incluir();
  EXPECT_EQ(testkit::modals().shown, QStringList({"frmvenSenha"}));
  EXPECT_EQ(conta("pedidos"), 1);
}

TEST_P(VendaGravacao, ASenhaRecusadaEncerraSemMensagemPropria) {
  // 0/13: the drawer is of another day; the alteration password refused.
  parametro(0, "13", "S");
  exec("update caixas_status set cx_data = '2026-03-09'");
  frmvenVendas* w = pronta();
  testkit::modals().script("frmvenSenhaAlt", [](QWidget& d) { static_cast<QDialog&>(d).reject(); });
  w->Incluir();
  EXPECT_EQ(testkit::modals().shown, QStringList({"frmvenSenhaAlt"}));
  EXPECT_TRUE(msgs().shown.isEmpty());
  EXPECT_EQ(w->tabDados->currentIndex(), 0);
  EXPECT_EQ(conta("pedidos"), 0);
}

TEST_P(VendaGravacao, CadastroIncompletoAvisaEPedeASenha) {
  parametro(0, "17", "S");
  exec("update clifor set cf_renda = 0 where cf_docto = '111.444.777-35'");
  frmvenVendas* w = pronta();
  testkit::modals().script("frmvenSenha", [](QWidget& d) { static_cast<QDialog&>(d).reject(); });
  msgs().answerAll();
  w->Incluir();
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_EQ(msgs().shown[0].text,
            "O cadastro do cliente esta Incompleto CGC, RG, Renda ou CPF incorreto, favor alterar o registro!");
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Rezeza");
  EXPECT_EQ(testkit::modals().shown, QStringList({"frmvenSenha"}));
  EXPECT_TRUE(w->ucsCliFor->Docto().isEmpty());
  EXPECT_EQ(conta("pedidos"), 0);
}

TEST_P(VendaGravacao, UmaVendaEmDinheiroComTrocoGravaImprimeOCupomELimpaATela) {
  frmvenVendas* w = pronta();
  ASSERT_EQ(w->dblValorRecebido, C("10"));
  EXPECT_EQ(w->lblTroco->text(), "Troco: R$ 5,00");
  w->Incluir();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(cupons, QStringList({"CupomFiscalAfrac 1/A 1 10"}));
  // The change stays on the cleared screen, on the page the window shows, while the cashier
  // counts it out, until the next key; then the cleared screen's own "Troco: R$ 0,00" and its
  // first page.
  EXPECT_EQ(w->lblTroco->text(), "Troco: R$ 5,00");
  QApplication::processEvents();
  EXPECT_EQ(w->lblTroco->text(), "Troco: R$ 5,00");
  EXPECT_TRUE(w->tabDados->currentWidget()->isAncestorOf(w->lblTroco));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w->tdbNumPed, Qt::Key_Shift);
  QApplication::processEvents();
  EXPECT_EQ(w->lblTroco->text(), "Troco: R$ 0,00");
  EXPECT_EQ(w->tabDados->currentIndex(), 0);
  EXPECT_EQ(valor("select ped_total from pedidos where ped_numero = 1 and ped_compl = 'A'").toDouble(), 10);
  EXPECT_EQ(valor("select cf_docto from pedidos").toString(), kDoctoGravacao);
  EXPECT_EQ(valor("select ped_status from pedidos").toInt(), 2);
  EXPECT_EQ(valor("select ped_natoper from pedidos").toString(), "5102");
  EXPECT_EQ(valor("select movto_seq from pedidos").toInt(), 1);
  EXPECT_EQ(valor("select ped_hora_venda from pedidos").toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
  EXPECT_EQ(valor("select ped_emissao from pedidos").toDateTime().date(), QDate(2026, 3, 10));
  EXPECT_EQ(valor("select count(*) from pedidos_itens where prod_codigo = 'P1' and item_qtde = 4").toInt(), 1);
  EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toInt(), 6);
  EXPECT_EQ(valor("select count(*) from receber where rec_docto = '000001/A'").toInt(), 1);
  EXPECT_EQ(conta("mov_finan"), 1);
  // The species received: 15,00 of cash for 10,00, with 5,00 of change.
  EXPECT_EQ(valor("select sum(esp_valor) from mov_caixa_esp").toDouble(), 10);
  // Cleared for the next sale.
  EXPECT_EQ(w->xaVendaItens.UpperBound(1), 0);
  EXPECT_EQ(w->tdbDataPed->data(), QDate(2026, 3, 10));
  EXPECT_EQ(w->tabDados->currentIndex(), 0);
  EXPECT_FALSE(w->blnGravandoVenda);
  EXPECT_EQ(ui::screen().MousePointer(), int(ui::vbDefault));
}

// From the keys to the printer, for every model the shop may set: three boxes of P1 priced with
// three decimals and a product by its 13-digit barcode typed into the counter window, paid in
// cash with change, then one box on the card terminal, and again with 1,5, 0,333 and 2,5 boxes, each recorded through the posting module
// and printed by the coupon routine of the model's family on the emulator (the counter knows
// DARUMA, BEMATECH and MECAF; any other model prints on AFRAC); each coupon matches the stored
// order to the cent. Then the paper runs out at the second item: the sale is undone.
TEST_P(VendaGravacao, CadaModeloImprimeAVendaDigitadaComoGravadaESemPapelADesfaz) {
  produto("7891234567895", "AMOXICILINA 500MG", "P", "cx", 0, "0,1", "0,1", 1000);
  preco("7891234567895", "5,00", "0");
  produto("PESADO", "QUEIJO MINAS FRESCAL", "P", "pc", 1, "0,755", "0,755", 100);
  preco("PESADO", "7,90", "0");
  exec("update precos set pre_valor = 17.13 where prod_codigo = 'S1'");
  condicao(9, "TRES VEZES", 12, {{0, "000000002"}, {30, "000000003"}, {60, "000000001"}});
  condicao(10, "A PRAZO", 0, {{30, "000000001"}});
  condicao(11, "A VISTA 5%", 0, {{0, "000000002"}});
  exec("update cond_pagto set cpr_operacao = '-', cpr_valor = 5 where cpr_num = 11");
  exec("update clifor set cf_limite = 99999999.99 where cf_docto = '111.444.777-35'");
  exec("update precos set pre_valor = 2.345 where prod_codigo = 'P1'");
  // A parameter set again replaces its row.
  auto define = [this](const char* posicao, const QString& valor) {
    cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = ?", {QString::fromLatin1(posicao)});
    parametro(6, QString::fromLatin1(posicao), valor);
  };
  define("101", "N");
  define("79", "S");
  define("84", "20");  // a line may take up to 20 % off
  define("130", "N");  // the linked receipt of every form, not only the government programme's
  define("131", "0");
  define("128", "N");
  exec("update produtos_detalhe set prod_estatual = 1000 where prod_codigo = 'P1'");
  int numero = 0;
  // Typed as the cashier does: the order's number, the customer, the seller, the lines on the
  // items page, the plan and the cash on the payment page; for two of the sales the customer, the
  // seller, the lines (the barcode's 13 digits among them) and the cash key by key.
  struct Venda {
    int condicao;
    const char* pago;  // the cash handed over; nullptr: all on the card
    const char* qtde;  // of P1
    bool duasLinhas;   // and one box of the barcode's product
    const char* total;
    bool porTeclas;    // the customer, the seller, the lines and the cash typed key by key
    const char* p101;      // 6/"101": "N" the line's discount in the coupon's, "S" on its line
    const char* ajuste;    // the P1 line's adjustment typed on the entry; nullptr: none
    const char* devolvido; // one box of P1 at this price brought back in the sale; nullptr: none
    const char* servico = nullptr;  // the quantity of the service S1 on the services page; nullptr: none
    const char* produto = "P1";     // the product sold (PESADO: priced by its weight)
    const char* geral = nullptr;    // the order's discount % applied to every line ("Ajustar"); nullptr: none
    bool pesadoNaEntrada = false;   // PESADO looked up and left standing in the entry line meanwhile
    const char* devolvePesado = nullptr;  // pieces of PESADO brought back on the returns line; nullptr: none
    const char* ajusteNaGrade = nullptr;  // the first line's adjustment typed into the grid; nullptr: none
  };
  auto digita = [&](frmvenVendas* w, const Venda& v) {
    if (v.porTeclas) { ASSERT_NO_FATAL_FAILURE(telavendatest::mostraAtiva(w)); }
    w->Cupom_NF = "C";
    w->tdbNumPed->setTexto(QString::number(++numero));
    if (v.porTeclas) {
      // The customer's document and Enter in the selector, the seller's code left by Tab, the
      // first nature by Home.
      using namespace telavendatest;
      w->ucsCliFor->txtDocto->setFocus();
      ASSERT_EQ(focado(), "txtDocto");
      digitaNoFoco(kDoctoGravacao);
      teclaNoFoco(Qt::Key_Return);
      ASSERT_EQ(w->ucsCliFor->Docto(), kDoctoGravacao);
      w->tdbVend->setFocus();
      w->tdbVend->selectAll();
      digitaNoFoco("7");
      teclaNoFoco(Qt::Key_Tab);
      ASSERT_EQ(w->cmbVendedor->currentText(), "ANA");
      w->cmbNatOper->setFocus();
      teclaNoFoco(Qt::Key_Home);
      ASSERT_EQ(w->cmbNatOper->currentIndex(), 0);
    } else {
      w->ucsCliFor->setDocto(kDoctoGravacao);
      telavendatest::EscolheVendedorENatureza(w);
    }
    if (v.porTeclas) {
      ASSERT_TRUE(telavendatest::DigitaItemPorTeclas(w, "P1", v.qtde)) << telavendatest::focado().toStdString();
      EXPECT_EQ(w->xaVendaItens(1, 4).value<vb::Currency>(), C(v.qtde));
      if (v.duasLinhas) {
        ASSERT_TRUE(telavendatest::DigitaItemPorTeclas(w, "7891234567895", "1")) << telavendatest::focado().toStdString();
      }
    } else if (v.ajuste) {
      // The line's discount typed with its quantity.
      w->tabDados->setCurrentIndex(1);
      w->tdbCodigo->setText("P1");
      ASSERT_TRUE(w->leprodutos());
      w->tdbQtde->setDinheiro(C(v.qtde));
      // A percentage ("-10%") or a value.
      const QString ajuste = QString::fromLatin1(v.ajuste);
      if (ajuste.endsWith(QLatin1Char('%'))) w->tdbPercetual->setDinheiro(Currency::parse(ajuste.chopped(1)));
      else w->tdbAjusteProd->setDinheiro(C(v.ajuste));
      w->Incluir();
      if (v.duasLinhas) { ASSERT_TRUE(telavendatest::DigitaItem(w, "7891234567895", C("1"))); }
    } else {
      ASSERT_TRUE(telavendatest::DigitaItem(w, QString::fromLatin1(v.produto), C(v.qtde)));
      if (v.duasLinhas) { ASSERT_TRUE(telavendatest::DigitaItem(w, "7891234567895", C("1"))); }
    }
    if (v.servico) {
      // The service typed on its page's entry line.
      w->tabDados->setCurrentIndex(2);
      w->tdbSCodigo->setText("S1");
      ASSERT_TRUE(w->LeServicos());
      w->tdbSQtde->setDinheiro(C(v.servico));
      w->Incluir();
      ASSERT_EQ(w->xaVendaServicos.UpperBound(1), 1);
    }
    if (v.devolvido) DevolveP1(w, C(v.devolvido), C("1"));
    if (v.devolvePesado) {
      // The weighed product brought back, typed on the returns page's entry line.
      w->tabDados->setCurrentIndex(4);
      w->tdbDCodigo->setText("PESADO");
      ASSERT_TRUE(w->LeDevolveu());
      w->tdbDQtde->setDinheiro(C(v.devolvePesado));
      w->Incluir();
      ASSERT_EQ(w->xaVendaDevolvidos.UpperBound(1), 1);
      w->cmbCodigo->setCurrentIndex(0);
      w->tdbHist->setText("TROCA");
    }
    if (v.ajusteNaGrade) {
      auto* m = w->grdItens->model();
      w->grdItens->setLinha(1);
      ASSERT_TRUE(m->setData(m->index(0, 7), QString::fromLatin1(v.ajusteNaGrade)));
    }
    if (v.geral) {
      if (v.pesadoNaEntrada) {
        w->tabDados->setCurrentIndex(1);
        w->tdbCodigo->setText("PESADO");
        ASSERT_TRUE(w->leprodutos());
        ASSERT_TRUE(w->chkPeso->isChecked());
      }
      w->tdbDescontogeral->setDinheiro(C(v.geral));
      w->cmdCalcula_Click();
    }
    ASSERT_EQ(w->xaVendaItens.UpperBound(1), v.duasLinhas ? 2 : 1);
    EXPECT_EQ(w->tdbTotal->valorOuZero(), C(v.total));
    const char* pago = v.pago;
    EscolheCondicao(w, v.condicao);
    if (pago && v.porTeclas) {
      // The species picked by its name's first letters, the cash typed and Enter.
      using namespace telavendatest;
      QTabBar* abas = w->tabDados->tabBar();
      QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(3).center());
      w->cmbEspecie->setFocus();
      digitaNoFoco("DIN");
      ASSERT_EQ(w->cmbEspecie->currentText(), "DINHEIRO");
      teclaNoFoco(Qt::Key_Return);
      ASSERT_EQ(focado(), "tdbValEsp");
      QApplication::processEvents();
      w->tdbValEsp->selectAll();
      digitaNoFoco(pago);
      teclaNoFoco(Qt::Key_Return);
      w->cmbOperDC->setCurrentIndex(0);
    } else if (pago) {
      w->cmbEspecie->setCurrentIndex(w->cmbEspecie->findText("DINHEIRO"));
      w->tdbValEsp->setDinheiro(C(pago));
      w->tdbValEsp_KeyEnter();
      w->cmbOperDC->setCurrentIndex(0);
    }
    ASSERT_TRUE(MostraPagamento(w));
    msgs().reset();
    msgs().answer(7);  // no CPF on the coupon
  };
  for (const cupomseam::Familia& f : cupomseam::kFamilias) {
    SCOPED_TRACE(f.modelo);
    const QString modelo = QString::fromLatin1(f.modelo);
    const char* funcaoItem = CupomFiscal::ModelosBalcao().contains(modelo) ? f.funcaoItem : "AFRAC_VenderItem";
    const bool mecaf = modelo == QLatin1String("MECAF");
    cupomseam::ImpressoraEmulada impressora;
    define("08", modelo);
    // The service's register names the printer's ISS rate (06 S 5,00 %; MECAF counts from 00).
    cnnBanco.Execute("update produtos_detalhe set prod_ecf = ? where prod_codigo = 'S1'", {QString::fromLatin1(mecaf ? "05" : "S06")});
    // A quantity with decimals sells at the value the printer gives it: 1,5 x 2,35 = 3,525 is
    // 3,52, 0,333 x 2,35 = 0,78255 is 0,78 and 2,5 x 2,35 = 5,875 is 5,87.
    // Condition 8 takes half in cash and half on the card: 20,00 handed over for the 6,02
    // received gives 13,98 of change. A line discount of 0,70 on 3 x 2,35 goes into the
    // coupon's discount (6/"101" "N") or on its line ("S"); an exchange brings back a box of
    // 2,35 against 12,05 of goods (9,70 paid, in cash with change and half on the card); a
    // weighed 0,755 x 2,35 = 1,77425 sells at 1,77.
    const Venda vendas[] = {{6, "20", "3", true, "12,05", false, "N", nullptr, nullptr},  // 3 x 2,35 + 5,00
                            {7, nullptr, "1", false, "2,35", false, "N", nullptr, nullptr},
                            {8, "20", "3", true, "12,05", false, "N", nullptr, nullptr},
                            {6, "20", "1,5", true, "8,52", true, "N", nullptr, nullptr},
                            {7, nullptr, "0,333", false, "0,78", true, "N", nullptr, nullptr},
                            {6, "10", "2,5", false, "5,87", false, "N", nullptr, nullptr},
                            {6, "20", "3", true, "11,35", false, "N", "-0,7", nullptr},
                            {8, "10", "3", true, "11,35", false, "S", "-0,7", nullptr},
                            {6, "10", "3", true, "9,70", false, "N", nullptr, "2,35"},
                            {8, "20", "3", true, "9,70", false, "S", nullptr, "2,35"},
                            {6, "5", "0,755", false, "1,77", false, "N", nullptr, nullptr},
                            // 10 % off 7,05: 0,705 is 0,71 off the line, which sells at 6,34.
                            {6, "20", "3", true, "11,34", false, "S", "-10%", nullptr},
                            // A service of 17,13: 1,5 x 17,13 = 25,695 sells at 25,69 under the ISS
                            // rate, with the products, in cash with change; 0,75 x 17,13 = 12,8475 at
                            // 12,84, half on the card; with an exchange.
                            {6, "50", "3", true, "37,74", false, "N", nullptr, nullptr, "1,5"},
                            {8, "20", "1", false, "15,19", false, "N", nullptr, nullptr, "0,75"},
                            {6, "30", "3", true, "22,54", false, "N", nullptr, "2,35", "0,75"},
                            // A third in cash, a third on the card, a third on credit; all on credit;
                            // the cash exact; 5 % off the order by its condition (0,6025 is 0,60 off
                            // 12,05; 0,5675 is 0,57 off 11,35), with a line discount on its line and
                            // in the coupon's.
                            {9, "10", "3", true, "12,05", false, "N", nullptr, nullptr},
                            {10, nullptr, "3", true, "12,05", false, "N", nullptr, nullptr},
                            {6, "12,05", "3", true, "12,05", false, "N", nullptr, nullptr},
                            {11, "20", "3", true, "12,05", false, "N", nullptr, nullptr},
                            {11, "20", "3", true, "11,35", false, "S", "-0,7", nullptr},
                            {11, "20", "3", true, "11,35", false, "N", "-0,7", nullptr},
                            // Cash typed beside a plan all on the card or all on credit is handed
                            // back whole: the coupon is paid by the card or the credit alone.
                            {7, "5", "3", false, "7,05", false, "N", nullptr, nullptr},
                            {10, "5", "3", false, "7,05", false, "N", nullptr, nullptr},
                            // Two pieces of 0,755 kg of a product priced at 7,90 the kilo: 1,51 kg
                            // sell at 11,92, in cash and on the card.
                            {6, "20", "2", false, "11,92", false, "N", nullptr, nullptr, nullptr, "PESADO"},
                            {8, "10", "2", false, "11,92", false, "N", nullptr, nullptr, nullptr, "PESADO"},
                            // The order's 10 % on the weighed line (1,192 is 1,19 off 11,92) and, with
                            // the weighed product standing in the entry line, on boxes and the barcode's
                            // (0,705 is 0,70 off 7,05; 0,50 off 5,00): each line by its own rule.
                            {6, "20", "2", false, "10,73", false, "N", nullptr, nullptr, nullptr, "PESADO", "-10"},
                            {8, "20", "3", true, "10,85", false, "S", nullptr, nullptr, nullptr, "P1", "-10", true},
                            // A piece of the weighed product brought back: 0,755 kg at 7,90 is 5,96 off
                            // 12,05; half in cash, with change, and half on the card.
                            {8, "10", "3", true, "6,09", false, "N", nullptr, nullptr, nullptr, "P1", nullptr, false, "1"},
                            // The weighed line's adjustment typed in the grid: 11,92 less 1,92.
                            {6, "20", "2", false, "10,00", false, "S", nullptr, nullptr, nullptr, "PESADO", nullptr, false,
                             nullptr, "-1,92"},
                            // Three boxes given free beside the barcode's box, under either setting:
                            // the whole line's discount goes into the coupon's.
                            {6, "10", "3", true, "5,00", false, "S", "-100%", nullptr},
                            {6, "10", "3", true, "5,00", false, "N", "-100%", nullptr}};
    for (const Venda& v : vendas) {
      SCOPED_TRACE(v.qtde);
      const char* pago = v.pago;
      define("101", QString::fromLatin1(v.p101));
      // A line given free needs the whole line's discount allowed.
      define("84", v.ajuste && QByteArray(v.ajuste) == "-100%" ? "100" : "20");
      frmvenVendas* w = abre();
      ASSERT_NO_FATAL_FAILURE(digita(w, v));
      const qsizetype chamadas = impressora.emu->calls().size();
      const QString troco = w->lblTroco->text();
      // A plan with nothing received at the counter hands back all the cash typed.
      const bool semBalcao = v.pago && (v.condicao == 7 || v.condicao == 10);
      w->Incluir();
      EXPECT_TRUE(msgs().shown.size() == 1 && msgs().pending() == 0) << msgs().shown.last().text.toStdString();
      // The printer's change is the one the window showed.
      ASSERT_TRUE(impressora.emu->state().last.has_value());
      if (semBalcao) {
        EXPECT_TRUE(troco.endsWith(" " + QString::fromLatin1(v.pago) + ",00")) << troco.toStdString();
        EXPECT_EQ(impressora.emu->state().last->change, 0);
      } else {
        EXPECT_TRUE(troco.endsWith(" " + ecf::formatCents(impressora.emu->state().last->change)))
            << troco.toStdString() << " / " << impressora.emu->state().last->change;
      }
      EXPECT_TRUE(impressora.prompt->shown.isEmpty()) << impressora.prompt->shown.value(0).toStdString();
      EXPECT_EQ(valor("select ped_status from pedidos where ped_numero = ?", {numero}).toInt(), 2);
      EXPECT_EQ(valor("select cf_docto from pedidos where ped_numero = ?", {numero}).toString(), kDoctoGravacao);
      EXPECT_EQ(valor("select col_codigo from pedidos where ped_numero = ?", {numero}).toInt(), 7);
      if (v.condicao == 11) {
        EXPECT_EQ(Currency::parse(valor("select ped_difer from pedidos where ped_numero = ?", {numero}).toString()),
                  v.ajuste ? C("-0,57") : C("-0,6"));
      }
      cupomseam::ConfereCupom(*impressora.emu, funcaoItem, mecaf, numero, QStringLiteral("A"),
                              pago && !semBalcao ? C(pago) : C("0"), chamadas);
      fecha(w);
    }
    // The paper runs out at the second item of a cash sale.
    const QString estoque = valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toString();
    const int pedidos = valor("select count(*) from pedidos").toInt();
    impressora.emu->faults().load(QStringLiteral("%1 #2 paper=out").arg(QString::fromLatin1(funcaoItem)));
    impressora.prompt->answers = {ecf::Cancelar, ecf::Cancelar, ecf::Cancelar};
    frmvenVendas* w = abre();
    ASSERT_NO_FATAL_FAILURE(digita(w, vendas[0]));
    msgs().answerAll();
    w->Incluir();
    cupomseam::ConfereSemPapel(impressora, msgs().shown);
    EXPECT_EQ(valor("select count(*) from pedidos").toInt(), pedidos);
    EXPECT_EQ(valor("select count(*) from pedidos_itens where ped_numero = ?", {numero}).toInt(), 0);
    EXPECT_EQ(valor("select count(*) from receber where rec_docto like ?", {QStringLiteral("%1/%").arg(numero, 6, 10, QChar('0'))}).toInt(), 0);
    EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toString(), estoque);
    // The printer, still out of paper, could not cancel the coupon: the failure's one message says what to do,
    // and once new paper is in the utilities window cancels it.
    EXPECT_NE(impressora.emu->state().phase, ecf::Phase::Idle);
    const QString naoCancelado = CupomFiscal::DesfazCupom::TextoNaoCancelado(0).section(QLatin1Char('.'), 0, 0);
    auto contaAvisos = [&] {
      int n = 0;
      for (const auto& m : msgs().shown) n += m.text.contains(naoCancelado.left(40)) ? 1 : 0;
      return n;
    };
    EXPECT_EQ(contaAvisos(), 1);
    fecha(w);
    impressora.emu->setPaper(ecf::Paper::Ok);
    {
      frmvenUtilitarios u;
      u.ctbCancela->click();
    }
    ASSERT_EQ(impressora.emu->state().phase, ecf::Phase::Idle);
    ASSERT_TRUE(impressora.emu->state().last && impressora.emu->state().last->cancelled);
    int cancelados = 1;
    auto confereCancelado = [&](int coo) {
      if (!mecaf) return;
      // The coupon the printer counted stays in the mirror, cancelled, though its sale was undone.
      EXPECT_EQ(valor("select count(*) from nfp_e14 where st_contador_doc = ? and st_cancelado = 'S'", {coo}).toInt(), 1);
      EXPECT_EQ(valor("select count(*) from nfp_e14 where st_cancelado = 'S'").toInt(), cancelados);
    };
    confereCancelado(impressora.emu->state().last->coo);
    // Out of paper again; new paper put in and "Cancelar": the sale is undone and its coupon
    // cancelled at once, without a word more, and the next sale prints.
    impressora.emu->faults().load(QStringLiteral("%1 #2 paper=out").arg(QString::fromLatin1(funcaoItem)));
    impressora.prompt->aoMostrar = [&](const QString&) { impressora.emu->setPaper(ecf::Paper::Ok); };
    impressora.prompt->answers = {ecf::Cancelar};
    w = abre();
    ASSERT_NO_FATAL_FAILURE(digita(w, vendas[0]));
    msgs().answerAll();
    w->Incluir();
    EXPECT_EQ(contaAvisos(), 0) << msgs().shown.last().text.toStdString();
    EXPECT_EQ(valor("select count(*) from pedidos").toInt(), pedidos);
    ASSERT_EQ(impressora.emu->state().phase, ecf::Phase::Idle);
    ASSERT_TRUE(impressora.emu->state().last && impressora.emu->state().last->cancelled);
    ++cancelados;
    confereCancelado(impressora.emu->state().last->coo);
    fecha(w);
    // And once more, the cashier sending again after the new paper: the sale is stored.
    impressora.emu->faults().load(QStringLiteral("%1 #2 paper=out").arg(QString::fromLatin1(funcaoItem)));
    impressora.prompt->answers = {ecf::Retransmitir};
    w = abre();
    ASSERT_NO_FATAL_FAILURE(digita(w, vendas[1]));
    const qsizetype chamadas = impressora.emu->calls().size();
    w->Incluir();
    impressora.prompt->aoMostrar = nullptr;
    EXPECT_EQ(valor("select count(*) from pedidos").toInt(), pedidos + 1) << msgs().shown.last().text.toStdString();
    EXPECT_FALSE(impressora.emu->state().last->cancelled);
    cupomseam::ConfereCupom(*impressora.emu, funcaoItem, mecaf, numero, QStringLiteral("A"), C("0"), chamadas);
    int linhas = 0;
    for (const Venda& v : vendas) linhas += (v.duasLinhas ? 2 : 1) + (v.servico ? 1 : 0);
    if (mecaf) {
      EXPECT_EQ(valor("select count(*) from nfp_e15 i, nfp_e14 c where c.st_contador_doc = i.it_contador_doc"
                      " and c.st_ecf = i.it_ecf and c.st_cancelado = 'N'")
                    .toInt(),
                linhas + 1)
          << "only the recorded sales' items stay mirrored as sold";
    }
    fecha(w);
  }
}

// A service whose register names no ISS rate is a line no printer sells: on every model the
// coupon is refused before the printer is touched (no coupon opened, nothing to cancel), with a
// message naming the line, and the sale is not recorded.
TEST_P(VendaGravacao, UmServicoSemAliquotaNoCadastroRecusaOCupomAntesDeAbriLo) {
  parametro(6, "79", "S");
  parametro(6, "101", "N");
  exec("update produtos_detalhe set prod_ecf = null where prod_codigo = 'S1'");
  for (const cupomseam::Familia& f : cupomseam::kFamilias) {
    SCOPED_TRACE(f.modelo);
    cupomseam::ImpressoraEmulada impressora;
    cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = '08'");
    parametro(6, "08", QString::fromLatin1(f.modelo));
    frmvenVendas* w = abre();
    w->Cupom_NF = "C";
    w->tdbNumPed->setTexto("1");
    w->ucsCliFor->setDocto(kDoctoGravacao);
    telavendatest::EscolheVendedorENatureza(w);
    ASSERT_TRUE(telavendatest::DigitaItem(w, "P1", C("4")));
    w->tabDados->setCurrentIndex(2);
    w->tdbSCodigo->setText("S1");
    ASSERT_TRUE(w->LeServicos());
    w->tdbSQtde->setDinheiro(C("1"));
    w->Incluir();
    ASSERT_EQ(w->xaVendaServicos.UpperBound(1), 1);
    ASSERT_TRUE(pagaEMostra(w, 7));
    msgs().reset();
    msgs().answer(7);  // no CPF on the coupon
    msgs().answerAll();
    w->Incluir();
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    EXPECT_TRUE(textos.contains("O item 2 (S1 - APLICACAO) não tem o totalizador fiscal do ECF: informe no cadastro do "
                                "produto, campo ECF, a alíquota que a impressora tem programada."))
        << textos.join(" | ").toStdString();
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_TRUE(textos.last().startsWith("Não foi possível incluir o pedido.")) << textos.last().toStdString();
    EXPECT_EQ(conta("pedidos"), 0);
    EXPECT_EQ(conta("pedidos_itens"), 0);
    EXPECT_EQ(impressora.emu->state().phase, ecf::Phase::Idle);
    EXPECT_EQ(impressora.emu->state().coo, 0);
    EXPECT_TRUE(impressora.prompt->shown.isEmpty()) << impressora.prompt->shown.value(0).toStdString();
    fecha(w);
  }
}

// An exchange of goods worth what is taken (a box of P1 brought back for a box of P1, total
// 0,00), and one worth more (two boxes back for one, -2,50, allowed by 6/"83"), would let the box
// taken leave on no coupon (a printer sells nothing of zero or below): on every model it is
// refused before anything is recorded, with the way out in the message, and no coupon is opened:
// the printer's counters and day stay as they were and the mirror holds no row. (The return
// alone, asked before the money goes back, is the slip's test.)
TEST_P(VendaGravacao, UmaTrocaSemValorAPagarRecusaOsItensLevadosSemCupom) {
  parametro(6, "83", "S");
  parametro(6, "79", "S");
  parametro(6, "101", "N");
  exec("update produtos_detalhe set prod_estatual = 1000 where prod_codigo = 'P1'");
  int numero = 0;
  for (const cupomseam::Familia& f : cupomseam::kFamilias) {
    SCOPED_TRACE(f.modelo);
    cupomseam::ImpressoraEmulada impressora;
    cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = '08'");
    parametro(6, "08", QString::fromLatin1(f.modelo));
    const int coo = impressora.emu->state().coo;
    const qint64 vendaBruta = impressora.emu->state().day.gross;
    for (const char* devolvidos : {"1", "2"}) {
      SCOPED_TRACE(devolvidos);
      const QString estoque = valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toString();
      const double gaveta = valor("select coalesce(sum(cx_valor), 0) from mov_caixa").toDouble();
      frmvenVendas* w = abre();
      w->Cupom_NF = "C";
      w->tdbNumPed->setTexto(QString::number(++numero));
      w->ucsCliFor->setDocto(kDoctoGravacao);
      telavendatest::EscolheVendedorENatureza(w);
      ASSERT_TRUE(telavendatest::DigitaItem(w, "P1", C("1")));
      DevolveP1(w, C("2,5"), C(devolvidos));
      EXPECT_EQ(w->tdbTotal->valorOuZero(), C("2,5") - C("2,5") * C(devolvidos));
      EscolheCondicao(w, 6);
      w->cmbOperDC->setCurrentIndex(0);
      ASSERT_TRUE(MostraPagamento(w));
      msgs().reset();
      msgs().answerAll();
      w->Incluir();
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_TRUE(msgs().shown[0].text.startsWith("Os itens devolvidos valem ")) << msgs().shown[0].text.toStdString();
      EXPECT_TRUE(msgs().shown[0].text.contains("Grave a devolução sozinha")) << msgs().shown[0].text.toStdString();
      EXPECT_EQ(conta("pedidos"), 0);
      EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toString(), estoque);
      EXPECT_DOUBLE_EQ(valor("select coalesce(sum(cx_valor), 0) from mov_caixa").toDouble(), gaveta);
      EXPECT_EQ(impressora.emu->state().phase, ecf::Phase::Idle);
      EXPECT_EQ(impressora.emu->state().coo, coo);
      EXPECT_EQ(impressora.emu->state().day.gross, vendaBruta);
      EXPECT_TRUE(impressora.prompt->shown.isEmpty()) << impressora.prompt->shown.value(0).toStdString();
      EXPECT_EQ(valor("select count(*) from nfp_e14").toInt(), 0);
      fecha(w);
    }
  }
}

// An exchange handing 2,50 back hands it where the books book it: on a plan received
// at the counter the cashier is asked to hand it over from the drawer, and the drawer pays it
// out; a plan with a card or credit instalment would book it there with nothing handed over,
// and is refused with the reason, nothing stored. A coupon sale of 0,00 with nothing brought
// back is told as the sale it is, not as an exchange.
TEST_P(VendaGravacao, ADevolucaoSaiDoCaixaOuERecusadaNumaCondicaoQueNaoEDinheiro) {
  for (const auto& [posicao, valor] : {std::pair{"83", "S"}, {"79", "S"}, {"101", "N"}, {"84", "100"}, {"08", "DARUMA"}}) {
    cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = ?", {QString::fromLatin1(posicao)});
    parametro(6, QString::fromLatin1(posicao), QString::fromLatin1(valor));
  }
  condicao(10, "A PRAZO", 0, {{30, "000000001"}});
  exec("update clifor set cf_limite = 99999999.99 where cf_docto = '111.444.777-35'");
  exec("update produtos_detalhe set prod_estatual = 1000 where prod_codigo = 'P1'");
  const QString recusaInicio = QStringLiteral(
      "Os itens devolvidos valem mais que os vendidos: a diferença de R$ 2,50 só é devolvida em dinheiro, do caixa, e "
      "a condição escolhida a lançaria ");
  const QString recusaFim =
      QStringLiteral(", sem nada entregar ao cliente. Escolha uma condição à vista para a troca.");
  struct Caso {
    int condicao;
    const char* texto;  // the message; a refusal's place in it
    bool gravada;
  } casos[] = {
      {6, "Os itens devolvidos valem mais que os vendidos: entregue R$ 2,50 em dinheiro, do caixa, ao cliente. Confirma a "
          "troca?",
       true},
      {7, "num título do cartão", false},
      {8, "num título do cartão", false},
      {10, "na conta do cliente", false},
  };
  cupomseam::ImpressoraEmulada impressora;
  int numero = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.condicao);
    const double gaveta = valor("select coalesce(sum(cx_valor), 0) from mov_caixa").toDouble();
    const int pedidos = conta("pedidos");
    // A sale on no fiscal coupon: a box taken, two brought back.
    frmvenVendas* w = abre();
    w->Cupom_NF = "N";
    w->tdbNumPed->setTexto(QString::number(++numero));
    w->ucsCliFor->setDocto(kDoctoGravacao);
    telavendatest::EscolheVendedorENatureza(w);
    ASSERT_TRUE(telavendatest::DigitaItem(w, "P1", C("1")));
    DevolveP1(w, C("2,5"), C("2"));
    EXPECT_EQ(w->tdbTotal->valorOuZero(), -C("2,5"));
    EscolheCondicao(w, c.condicao);
    w->cmbOperDC->setCurrentIndex(0);
    if (c.condicao == 7 || c.condicao == 8) {
      w->cmbPOS->setCurrentIndex(0);
      w->tdbDoctoCt->setText(QStringLiteral("00000012/0000%1").arg(40 + numero));
    }
    ASSERT_TRUE(MostraPagamento(w));
    msgs().reset();
    msgs().answer(c.gravada ? 6 : 1);
    w->Incluir();
    ASSERT_EQ(msgs().shown.size(), 1) << msgs().shown.last().text.toStdString();
    if (c.gravada) {
      EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.texto));
      EXPECT_EQ(conta("pedidos"), pedidos + 1);
      EXPECT_DOUBLE_EQ(valor("select coalesce(sum(cx_valor), 0) from mov_caixa").toDouble(), gaveta - 2.5);
    } else {
      EXPECT_EQ(msgs().shown[0].text, recusaInicio + QString::fromUtf8(c.texto) + recusaFim);
      EXPECT_EQ(w->tabDados->currentIndex(), 0);
      EXPECT_EQ(QApplication::focusWidget(), w->lstCondicoes);
      EXPECT_EQ(conta("pedidos"), pedidos);
      EXPECT_DOUBLE_EQ(valor("select coalesce(sum(cx_valor), 0) from mov_caixa").toDouble(), gaveta);
    }
    EXPECT_EQ(impressora.emu->state().coo, 0);  // nothing printed
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    fecha(w);
  }
  // Three boxes given free, nothing brought back: the sale's own 0,00 is told.
  frmvenVendas* w = abre();
  w->Cupom_NF = "C";
  w->tdbNumPed->setTexto(QString::number(++numero));
  w->ucsCliFor->setDocto(kDoctoGravacao);
  telavendatest::EscolheVendedorENatureza(w);
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("P1");
  ASSERT_TRUE(w->leprodutos());
  w->tdbQtde->setDinheiro(C("3"));
  w->tdbPercetual->setDinheiro(C("-100"));
  w->Incluir();
  EXPECT_EQ(w->tdbTotal->valorOuZero(), Currency());
  EscolheCondicao(w, 6);
  w->cmbOperDC->setCurrentIndex(0);
  ASSERT_TRUE(MostraPagamento(w));
  msgs().reset();
  msgs().answerAll();
  const int pedidos = conta("pedidos");
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text,
            "O total da venda é R$ 0,00: a impressora fiscal não emite cupom desse valor e os itens ficariam sem "
            "documento fiscal. Corrija os descontos dos itens ou da venda.");
  EXPECT_EQ(conta("pedidos"), pedidos);
  EXPECT_EQ(impressora.emu->state().coo, 0);
}

// The commit refused once the coupon has closed (on PostgreSQL a check deferred to the commit):
// the sale is undone, and its coupon, the printer's last, is cancelled with it.
// The printer's buyer question and its document dialog come before the recording's transaction
// (no station waits on the cashier), and the customer's document they give is the one the
// coupon opens with.
TEST_P(VendaGravacao, APerguntaDoCompradorDoCupomVemAntesDaTransacaoESeuDocumentoChegaAoCupom) {
  cupomseam::ImpressoraEmulada impressora;
  for (const auto& [posicao, valor] : {std::pair{"08", "DARUMA"}, {"101", "N"}, {"79", "S"}, {"130", "N"}, {"131", "0"}, {"128", "N"}}) {
    cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = ?", {QString::fromLatin1(posicao)});
    parametro(6, QString::fromLatin1(posicao), QString::fromLatin1(valor));
  }
  frmvenVendas* w = pronta();
  w->xaVendaItens(1, 22) = "F1";  // the line's tax as the printer knows it
  int transacaoNaPergunta = -1, transacaoNoDialogo = -1;
  msgs().onShow([&](const testkit::ShownMessage& m) {
    if (m.text == "Imprimir Manualmente o CPF ou CNPJ?") transacaoNaPergunta = cnnBanco.transactionLevel();
  });
  msgs().answer(6);
  QString documentoNoDialogo;
  testkit::modals().script("frmDocumentoNotaPaulista", [&](QWidget& f) {
    auto* d = qobject_cast<frmDocumentoNotaPaulista*>(&f);
    ASSERT_NE(d, nullptr);
    transacaoNoDialogo = cnnBanco.transactionLevel();
    documentoNoDialogo = d->tdbNumDocto->texto();
    d->cmdOK_Click();
  });
  w->Incluir();
  msgs().onShow(nullptr);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(transacaoNaPergunta, 0);
  EXPECT_EQ(transacaoNoDialogo, 0);
  EXPECT_EQ(documentoNoDialogo, kDoctoGravacao);
  EXPECT_EQ(conta("pedidos"), 1);
  ASSERT_TRUE(impressora.emu->state().last.has_value());
  EXPECT_EQ(impressora.emu->state().last->cpf, kDoctoGravacao);
  EXPECT_EQ(testkit::modals().pending(), 0);
}

TEST_P(VendaGravacao, UmaConfirmacaoRecusadaDepoisDoCupomCancelaOCupomImpresso) {
  if (fresh->dialect() != "PostgreSQL") GTEST_SKIP() << "SQLite checks nothing at the commit";
  exec("create function ped_recusa() returns trigger as $$ begin raise exception 'recusado ao confirmar'; end $$ "
       "language plpgsql");
  exec("create constraint trigger ped_recusa after insert on pedidos deferrable initially deferred for each row "
       "execute function ped_recusa()");
  for (const char* modelo : {"BEMATECH", "MECAF"}) {
    SCOPED_TRACE(modelo);
    cupomseam::ImpressoraEmulada impressora;
    cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = '08'");
    parametro(6, "08", QString::fromLatin1(modelo));
    frmvenVendas* w = gravaComCupom(1, true);
    ASSERT_FALSE(msgs().shown.isEmpty());
    EXPECT_TRUE(msgs().shown.last().text.startsWith("Não foi possível incluir o pedido.")) << msgs().shown.last().text.toStdString();
    EXPECT_TRUE(msgs().shown.last().text.contains("recusado ao confirmar")) << msgs().shown.last().text.toStdString();
    EXPECT_EQ(conta("pedidos"), 0);
    const ecf::FiscalState& s = impressora.emu->state();
    EXPECT_EQ(s.phase, ecf::Phase::Idle);
    ASSERT_TRUE(s.last);
    EXPECT_TRUE(s.last->cancelled) << "the coupon of the sale undone is cancelled: "
                                   << impressora.prompt->shown.join(" | ").toStdString();
    EXPECT_EQ(s.day.net(), 0);
    for (const auto& m : msgs().shown) EXPECT_FALSE(m.text.startsWith("A venda não foi gravada")) << m.text.toStdString();
    // The mirror keeps the COO the printer counted, cancelled, though the sale's rows went with it.
    if (QLatin1String(modelo) == QLatin1String("MECAF")) {
      EXPECT_EQ(valor("select count(*) from nfp_e14 where st_contador_doc = ? and st_cancelado = 'S'", {s.last->coo}).toInt(),
                1);
    }
    fecha(w);
  }
}

// MECAF opened the coupon but its number (COO) cannot be read: the sale is undone, the coupon
// cancelled as the printer counts it, and the mirror holds that COO cancelled, never a row of
// no number. A read failing once: cancelled at once, no word more than the printer's and the
// sale's failure, and the next sale prints. The printer still not answering: one message says
// what to do, and once it answers the utilities window cancels the coupon and mirrors it.
TEST_P(VendaGravacao, UmNumeroDeCupomIlegivelDepoisDaAberturaCancelaOCupomENadaSePerde) {
  parametro(6, "08", "MECAF");
  parametro(6, "101", "N");
  for (const bool persiste : {false, true}) {
    SCOPED_TRACE(persiste ? "the printer keeps refusing" : "one read refused");
    const int base = persiste ? 10 : 0;
    // Each printer starts afresh with the same fabrication number.
    for (const char* t : {"nfp_e14", "nfp_e15", "nfp_e16", "nfp_e21"}) cnnBanco.Execute(QStringLiteral("delete from ") + QLatin1String(t));
    cupomseam::ImpressoraEmulada impressora;
    // A sale that prints: how many parameter reads come before the opening.
    const int pedidos = conta("pedidos");
    frmvenVendas* w = gravaComCupom(base + 1, false);
    ASSERT_EQ(conta("pedidos"), pedidos + 1) << msgs().shown.value(0).text.toStdString();
    int antes = 0;
    for (const ecf::DriverCall& c : impressora.emu->calls()) {
      if (c.function == QLatin1String("AbreCupomFiscal")) break;
      antes += c.function == QLatin1String("EcfPar") ? 1 : 0;
    }
    w->hide();
    impressora.emu->clearCalls();
    const int coo = impressora.emu->state().coo + 1;
    const QString estoque = valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toString();
    // The read right after the opening fails; once, or on every read from then on.
    impressora.emu->faults().load(
        QStringLiteral("EcfPar #%1 %2 reply=-99 text=\"SEM RESPOSTA\"").arg(antes + 1).arg(persiste ? "x*" : "x1"));
    w = gravaComCupom(base + 2, true);
    ASSERT_GE(impressora.emu->calls().size(), 1);
    {
      // The fault hit the number's read after the opening.
      QStringList seq;
      for (const ecf::DriverCall& c : impressora.emu->calls())
        if (c.function != QLatin1String("EsperaResposta")) seq << c.function + "(" + c.args.join(",") + ")";
      EXPECT_TRUE(seq.join(" ").contains("AbreCupomFiscal() EcfPar(41)")) << seq.join(" ").toStdString();
    }
    EXPECT_EQ(conta("pedidos"), pedidos + 1);
    EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toString(), estoque);
    EXPECT_EQ(valor("select count(*) from nfp_e14 where st_contador_doc = 0 or st_contador_doc is null").toInt(), 0);
    ASSERT_FALSE(msgs().shown.isEmpty());
    EXPECT_TRUE(msgs().shown.last().text.startsWith("Não foi possível incluir o pedido.")) << msgs().shown.last().text.toStdString();
    int avisos = 0;
    for (const auto& m : msgs().shown) avisos += m.text.contains("A venda não foi gravada e a impressora não cancelou") ? 1 : 0;
    EXPECT_EQ(avisos, persiste ? 1 : 0) << impressora.prompt->shown.join(" | ").toStdString();
    if (persiste) {
      EXPECT_NE(impressora.emu->state().phase, ecf::Phase::Idle) << "the coupon stays open";
      impressora.emu->faults().clear();
      frmvenUtilitarios u;
      u.ctbCancela->click();
    }
    const ecf::FiscalState& s = impressora.emu->state();
    EXPECT_EQ(s.phase, ecf::Phase::Idle);
    ASSERT_TRUE(s.last.has_value());
    EXPECT_EQ(s.last->coo, coo);
    EXPECT_TRUE(s.last->cancelled);
    EXPECT_EQ(valor("select count(*) from nfp_e14 where st_contador_doc = ? and st_cancelado = 'S'", {coo}).toInt(), 1)
        << "the mirror keeps the coupon the printer counted";
    EXPECT_EQ(valor("select count(*) from nfp_e14").toInt(), 2);
    fecha(w);
    // The station sells again.
    w = gravaComCupom(base + 3, false);
    EXPECT_EQ(conta("pedidos"), pedidos + 2) << msgs().shown.value(0).text.toStdString();
    EXPECT_FALSE(impressora.emu->state().last->cancelled);
    EXPECT_EQ(impressora.emu->state().last->coo, coo + 1);
    fecha(w);
  }
}

// The server drops the connection in the middle of a MECAF sale, its coupon open and its first
// item printed: nothing of the sale stays, the connection is taken up again, the coupon is
// cancelled on the printer and mirrored cancelled, and the station sells again at once.
TEST_P(VendaGravacao, UmaConexaoPerdidaComOCupomAbertoCancelaOCupomENadaFicaDaVenda) {
  if (fresh->dialect() != "PostgreSQL") GTEST_SKIP() << "the server ends the connection on PostgreSQL only";
  parametro(6, "08", "MECAF");
  parametro(6, "101", "N");
  exec("create sequence ped_derruba_vez");
  exec("create function ped_derruba() returns trigger as $$ begin if nextval('ped_derruba_vez') = 1 then "
       "perform pg_terminate_backend(pg_backend_pid()); end if; return new; end $$ language plpgsql");
  exec("create trigger ped_derruba before insert on nfp_e15 for each row execute function ped_derruba()");
  cupomseam::ImpressoraEmulada impressora;
  const QString estoque = valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toString();
  frmvenVendas* w = gravaComCupom(1, true);
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_TRUE(msgs().shown.last().text.startsWith("Não foi possível incluir o pedido.")) << msgs().shown.last().text.toStdString();
  for (const auto& m : msgs().shown) EXPECT_FALSE(m.text.startsWith("A venda não foi gravada")) << m.text.toStdString();
  // What was lost and what to do, never the server's or the driver's own words.
  EXPECT_TRUE(msgs().shown.last().text.contains("A conexão com o banco de dados foi perdida")) << msgs().shown.last().text.toStdString();
  for (const auto& m : msgs().shown) EXPECT_FALSE(db::TemTextoDoMotor(m.text)) << m.text.toStdString();
  for (const QString& m : impressora.prompt->shown) EXPECT_FALSE(db::TemTextoDoMotor(m)) << m.toStdString();
  const ecf::FiscalState& s = impressora.emu->state();
  EXPECT_EQ(s.phase, ecf::Phase::Idle);
  ASSERT_TRUE(s.last.has_value());
  EXPECT_TRUE(s.last->cancelled) << impressora.prompt->shown.join(" | ").toStdString();
  const int coo = s.last->coo;
  EXPECT_EQ(conta("pedidos"), 0);
  EXPECT_EQ(conta("pedidos_itens"), 0);
  EXPECT_EQ(conta("receber"), 0);
  EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toString(), estoque);
  EXPECT_EQ(valor("select count(*) from nfp_e14 where st_contador_doc = ? and st_cancelado = 'S'", {coo}).toInt(), 1)
      << "the mirror keeps the coupon the printer counted";
  EXPECT_EQ(conta("nfp_e14"), 1);
  // Its item, whose row the lost connection took, as the printer sold and cancelled it.
  EXPECT_EQ(valor("select sum(it_valor_cancelado) from nfp_e15 where it_contador_doc = ? and it_cancelado = 'S'", {coo}).toLongLong(),
            valor("select st_vl_liq_cupom from nfp_e14 where st_contador_doc = ?", {coo}).toLongLong());
  EXPECT_GT(valor("select st_vl_liq_cupom from nfp_e14 where st_contador_doc = ?", {coo}).toLongLong(), 0);
  w->hide();
  // The station sells again: the next coupon prints and is mirrored.
  w = gravaComCupom(2, false);
  EXPECT_EQ(conta("pedidos"), 1) << msgs().shown.value(0).text.toStdString();
  EXPECT_FALSE(impressora.emu->state().last->cancelled);
  EXPECT_EQ(impressora.emu->state().last->coo, coo + 1);
  EXPECT_EQ(valor("select count(*) from nfp_e14 where st_contador_doc = ? and st_cancelado = 'N'", {coo + 1}).toInt(), 1);
  EXPECT_EQ(valor("select nextval('ped_derruba_vez')").toInt(), 4)
      << "the dropped write, the cancelled coupon's item as the printer sold it, and the next sale's item";
  w->hide();
}

TEST_P(VendaGravacao, UmaVendaNoCartaoGravaOTituloDoTerminalEOUltimoDocumento) {
  frmvenVendas* w = pronta(7);
  ASSERT_EQ(w->cmbPOS->currentData().toInt(), 12);
  ASSERT_EQ(w->tdbDoctoCt->text(), "00000012/000046");
  w->Incluir();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(valor("select pos_ultdocto from pos where pos_numero = 12").toInt(), 46);
  EXPECT_EQ(valor("select cf_docto from receber where rec_docto = '00000012/000046'").toString(), kDonoPosGravacao);
  EXPECT_EQ(valor("select cf_docto_pos from pedidos").toString(), kDonoPosGravacao);
  EXPECT_EQ(conta("mov_finan"), 0);
  EXPECT_TRUE(valor("select movto_seq from pedidos").isNull());
}

// Another counter on the same terminal recorded the documents this screen proposed (46, and 47
// after it) since the terminal was chosen: the confirmation is refused with the next free
// document proposed in its place, as a taken order number is; confirmed again, the sale's card
// title takes it and the terminal moves on to it.
TEST_P(VendaGravacao, UmDocumentoDoCartaoTomadoPorOutraEstacaoEPropostoDeNovo) {
  frmvenVendas* w = pronta(7);
  ASSERT_EQ(w->tdbDoctoCt->text(), "00000012/000046");
  for (const char* docto : {"00000012/000046", "00000012/000047"})
    cnnBanco.Execute("insert into receber (emp_codigo, est_codigo, rec_docto, ped_numero, ped_compl) values (1, 1, ?, 9, 'B')",
                     {QString::fromLatin1(docto)});
  exec("update pos set pos_ultdocto = 46 where pos_numero = 12");
  msgs().answer(1);
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Já existe um título no Contas a Receber com esse número de Documento.");
  EXPECT_EQ(w->tdbDoctoCt->text(), "00000012/000048");
  EXPECT_EQ(conta("pedidos"), 0);
  msgs().reset();
  w->Incluir();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(valor("select count(*) from receber where rec_docto = '00000012/000048' and ped_numero = 1").toInt(), 1);
  EXPECT_EQ(valor("select pos_ultdocto from pos where pos_numero = 12").toInt(), 48);
}

// The terminal keeps the whole number after the "/" of the card document recorded: a terminal
// past 999999 proposes seven digits, a typed short document is taken as typed, and one of
// another form leaves the terminal as it was.
TEST_P(VendaGravacao, OUltimoDocumentoDoTerminalEONumeroInteiroDepoisDaBarra) {
  struct Caso {
    int guardado;
    const char* digitado;  // null: the document proposed
    const char* docto;
    int novo;
  };
  const Caso casos[] = {{999999, nullptr, "00000012/1000000", 1000000},
                        {45, "12/89", "12/89", 89},
                        {45, "00000012", "00000012", 45}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.docto);
    msgs().reset();
    cnnBanco.Execute("update pos set pos_ultdocto = ?", {c.guardado});
    frmvenVendas* w = pronta(7);
    if (c.digitado) w->tdbDoctoCt->setText(c.digitado);
    ASSERT_EQ(w->tdbDoctoCt->text(), c.docto);
    w->Incluir();
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    EXPECT_EQ(valor("select count(*) from receber where rec_docto = ?", {c.docto}).toInt(), 1);
    EXPECT_EQ(valor("select pos_ultdocto from pos where pos_numero = 12").toLongLong(), c.novo);
    exec("delete from pedidos");
    exec("delete from pedidos_itens");
  }
}

TEST_P(VendaGravacao, UmaTrocaGravaADevolucaoEDevolveOEstoque) {
  frmvenVendas* w = pronta();
  auto& d = w->xaVendaDevolvidos;
  const int l = d.AppendRow();
  d(l, 0) = "1";
  d(l, 1) = "P1";
  d(l, 2) = "DIPIRONA 500MG";
  d(l, 3) = QVariant::fromValue(C("2,5"));
  d(l, 4) = QVariant::fromValue(C("1"));
  d(l, 6) = QVariant::fromValue(C("2,5"));
  d(l, 8) = "cx";
  // The totals as the returned-goods entry leaves them (the subtotal's change runs its rule).
  w->tdbSubtotal->setDinheiro(Currency());
  w->CalculaTotais();
  w->cmbCodigo->setCurrentIndex(0);
  w->tdbHist->setText("TROCA DE EMBALAGEM");
  ASSERT_EQ(w->tdbTotDev->valorOuZero(), C("2,5"));
  // The plan follows the new total (7,50): the species split covers it.
  w->cmdCalcPar_Click();
  ASSERT_EQ(w->tdbTotal->valorOuZero(), C("7,5"));
  w->tabDados->setCurrentIndex(3);
  w->Incluir();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(conta("pedidos_manut"), 1);
  EXPECT_EQ(valor("select count(*) from pedidos_manut_itens where prod_codigo = 'P1'").toInt(), 1);
  EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toInt(), 7);
}

TEST_P(VendaGravacao, UmaNaturezaDeComplementoEmBrancoQueNaoFaturaNaoGeraParcelasNemTitulo) {
  // The nature without complement (stored as the register keeps it, ' ') raises no receivables
  // here; a title of an earlier sale already carries the card document the terminal proposes.
  exec("update nat_operacao set no_fatura = 0 where no_codigo = '5102' and no_comp = ' '");
  exec("update nat_operacao set no_fatura = 1 where no_codigo = '5102' and no_comp = '1'");
  exec("insert into receber (emp_codigo, rec_docto, cf_docto, rec_valprin) values (1, '00000012/000046', "
       "'12.345.678/0001-95', 30)");
  struct Caso {
    int condicao;
    const char* falha;  // empty: recorded
  };
  // Paid by card it records without instalments; money received at the desk has no title to
  // split its cash by, and the sale is refused whole.
  for (const Caso& c : {Caso{7, ""}, Caso{6, "O título 000001/A não existe no contas a receber"}}) {
    SCOPED_TRACE(c.condicao);
    msgs().reset();
    frmvenVendas* w = pronta(c.condicao);
    ASSERT_TRUE(w->cmbNatOper->currentText().startsWith("(5102)   ")) << w->cmbNatOper->currentText().toStdString();
    msgs().answerAll();
    w->Incluir();
    if (QString(c.falha).isEmpty()) {
      EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
      EXPECT_EQ(valor("select count(*) from pedidos where ped_natoper = '5102' and ped_nocomp = ''").toInt(), 1);
      EXPECT_EQ(conta("pedidos_parcelas"), 0);
      EXPECT_EQ(conta("receber"), 1);
      EXPECT_EQ(conta("receber_detalhe"), 0);
      exec("delete from pedidos");
      exec("delete from pedidos_itens");
    } else {
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível incluir o pedido.")) << msgs().shown[0].text.toStdString();
      EXPECT_TRUE(msgs().shown[0].text.contains(QString::fromUtf8(c.falha))) << msgs().shown[0].text.toStdString();
      EXPECT_EQ(conta("pedidos"), 0);
      EXPECT_EQ(conta("mov_finan"), 0);
    }
  }
}

TEST_P(VendaGravacao, NotaManualGravaONumeroEProporOSeguinte) {
  parametro(6, "32", "1");
  parametro(6, "411", "41");
  frmvenVendas* w = pronta();
  w->Cupom_NF = "P";
  msgs().answer(7);  // no receipt
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Imprime o Comprovante?");
  EXPECT_EQ(msgs().shown[0].style, 292);
  EXPECT_EQ(msgs().shown[0].title, "Venda");
  EXPECT_EQ(valor("select ped_nf from pedidos").toString(), "42");
  EXPECT_EQ(valor("select ped_serienf from pedidos").toString(), "1");
  EXPECT_EQ(valor("select par_descricao from parametros where par_tabela = 6 and par_posicao = '411'").toString(), "42");
  EXPECT_EQ(w->tdbNF->valor(), "43");
  EXPECT_TRUE(cupons.isEmpty());
}

TEST_P(VendaGravacao, UmCupomRecusadoNaoDeixaNadaEATelaGuardaAVenda) {
  cupomAceito = false;
  frmvenVendas* w = pronta();
  const double estoque = valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toDouble();
  msgs().answer(1);
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, QString("Não foi possível incluir o pedido.") + QChar(10) + QChar(13));
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Inclusão Tabela pedidos");
  EXPECT_EQ(cupons.size(), 1);
  for (const char* t : {"pedidos", "pedidos_itens", "receber", "receber_detalhe", "mov_finan", "mov_caixa", "mov_caixa_esp",
                        "mov_estoque"})
    EXPECT_EQ(conta(t), 0) << t;
  EXPECT_EQ(valor("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'").toDouble(), estoque);
  EXPECT_EQ(w->xaVendaItens.UpperBound(1), 1);
  EXPECT_FALSE(w->blnGravandoVenda);
}

TEST_P(VendaGravacao, UmNumeroTomadoPorOutraEstacaoDuranteAGravacaoPropoeOSeguinte) {
  frmvenVendas* w = pronta();
  // Another station stores order 1/A after the checks, before this one's transaction.
  const auto c = QObject::connect(&ui::screen(), &ui::Screen::panelChanged, [this](int, const QString& texto) {
    if (texto == "Incluindo pedido...")
      exec("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl) values (1, 1, 1, 'A')");
  });
  msgs().answer(1);
  w->Incluir();
  QObject::disconnect(c);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, QString("Não foi possível incluir o pedido.") + QChar(10) + QChar(13) +
                                      "Já existe um pedido com esse número e complemento!");
  EXPECT_EQ(w->tdbNumPed->valor(), "2");
  EXPECT_EQ(conta("pedidos"), 1);
  EXPECT_EQ(conta("pedidos_itens"), 0);
  EXPECT_TRUE(cupons.isEmpty());
  // The number proposed goes through.
  w->Incluir();
  EXPECT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(valor("select count(*) from pedidos where ped_numero = 2").toInt(), 1);
}

// What a check refused is read again at the next Incluir of the same window: another station
// opening the drawer or freeing the number meanwhile lets the sale through.
TEST_P(VendaGravacao, UmaRecusaDesfeitaPorOutraEstacaoDeixaAVendaSeguinteGravar) {
  struct Caso {
    const char* nome;
    const char* recusa;    // what this station's first Incluir meets
    const char* desfaz;    // what another station does after the refusal
  };
  const Caso casos[] = {
      {"caixa fechado", "delete from caixas_status",
       "insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) "
       "values (1, 'supervisor', '2026-03-10 00:00:00', 'A', 0)"},
      {"número tomado", "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl) values (1, 1, 2, 'A')",
       "delete from pedidos where ped_numero = 2"},
  };
  int numero = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    frmvenVendas* w = pronta();
    w->tdbNumPed->setTexto(QString::number(++numero));
    exec(c.recusa);
    msgs().answer(1);
    w->Incluir();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(valor("select count(*) from pedidos_itens where ped_numero = ?", {numero}).toInt(), 0);
    exec(c.desfaz);
    msgs().reset();
    w->Incluir();
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    EXPECT_EQ(valor("select count(*) from pedidos_itens where ped_numero = ?", {numero}).toInt(), 1);
    testkit::messages().answerAll();
    w->close();
    msgs().reset();
  }
}

VESK_DB_SUITE(VendaGravacao);

// The sale recorded from the window (its order number checked and held, its lines, stock,
// receivable, drawer and coupon) takes as many round trips at 200 lines as at 20: counted by the
// delaying proxy on PostgreSQL (the figure counts the two reads of the check after it), the
// stored rows checked on both engines.
TEST_P(VendaGravacao, ASaleRecordedFromTheWindowTakesTheSameRoundTripsWhateverItsLines) {
  produtosDeLinhas();
  parametro(6, "32", "1");
  parametro(6, "411", "41");
  struct Caso {
    const char* nome;
    const char* modo;  // Cupom_NF
    long maximo;
  };
  const Caso casos[] = {
      {"venda gravada pela janela do balcão", "C", 16},
      {"venda com nota manual gravada pela janela do balcão", "P", 23},
  };
  int numero = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    frmvenVendas* w = nullptr;
    testkit::ConfereEscalaNosMotores(
        c.nome, cnnBanco,
        [&](int n) {
          w = deLinhas(++numero, n);
          w->Cupom_NF = c.modo;
          // The series the window shows after its last sale.
          if (*c.modo == 'P') w->tdbSerieNF->setText("1");
          msgs().reset();
        },
        [&](int n) {
          const bool manual = *c.modo == 'P';
          if (manual) msgs().answer(7);  // no receipt
          w->Incluir();
          ASSERT_EQ(msgs().shown.size(), manual ? 1 : 0) << msgs().shown.value(0).text.toStdString();
          if (manual) {
            EXPECT_EQ(msgs().shown[0].text, "Imprime o Comprovante?");
          }
          EXPECT_EQ(valor("select count(*) from pedidos_itens where ped_numero = ? and ped_compl = 'A'", {numero}).toInt(), n);
          EXPECT_EQ(valor("select ped_total from pedidos where ped_numero = ? and ped_compl = 'A'", {numero}).toDouble(),
                    2.5 * n);
        },
        c.maximo);
  }
}

}  // namespace vendastelatest
