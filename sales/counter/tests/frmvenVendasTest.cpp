// The counter-sale window: opening in both modes, the four refusals, the close question, the
// lookups, the entry lines and their inclusion, the grids, the fee lines, the general
// discount, Limpar, and the calculator, composition and plan dialogs from their callers.

#include "sales/counter/frmvenCalcAjuste.h"
#include "sales/counter/frmvenCompoe.h"
#include "sales/counter/frmvenPlanos.h"
#include "sales/counter/frmvenVendas.h"
#include "sales/tests/GradeNaTela.h"
#include "sales/counter/tests/VendaTelaFixture.h"

#include "common/FuncoesDiv.h"
#include "common/layout/ControleScript.h"
#include "common/shell/tests/ShellFixture.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/ExecutaBotaoVendas.h"
#include "sales/ProgramaVendas.h"
#include "common/shell/Formularios.h"
#include "tests/support/main/ScriptedModals.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using vb::Currency;

namespace vendastelatest {

TEST_P(VendaTela, OpensInBothModesThroughTheDispatcher) {
  Vendas::RegistraFormularios();
  parametro(6, "32", "2");
  parametro(6, "421", "41");
  ExecutaBotaoVendas("btnVenVenCF");
  auto* cf = qobject_cast<frmvenVendas*>(objFormAtivo.data());
  ASSERT_NE(cf, nullptr);
  abertas << cf;
  EXPECT_EQ(cf->windowTitle(), "Venda - Cupom Fiscal");
  EXPECT_EQ(cf->Cupom_NF, "C");
  ExecutaBotaoVendas("btnVenVenPed");
  auto* nf = qobject_cast<frmvenVendas*>(objFormAtivo.data());
  ASSERT_NE(nf, nullptr);
  abertas << nf;
  EXPECT_NE(nf, cf);
  EXPECT_EQ(nf->windowTitle(), "Venda - Nota Fiscal Manual");
  EXPECT_EQ(nf->tdbSerieNF->text(), "2");
  EXPECT_EQ(nf->tdbNF->valor(), "42");
  nf->Form_Activate();
  EXPECT_EQ(nf->strTituloJanela, "Venda - Nota Fiscal Manual");
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// The layout printing reaches the window's own script engine by its name.
TEST_P(VendaTela, OwnsTheScriptEngineOfItsLayoutPrinting) {
  auto* w = abre();
  ASSERT_NE(w->scScript, nullptr);
  EXPECT_EQ(w->scScript->objectName(), "scScript");
  EXPECT_EQ(&ImpPedOrc::MotorDe(w), &w->scScript->motor());
}

TEST_P(VendaTela, TheLoadFillsItsListsAndDefaults) {
  auto* w = abre();
  EXPECT_FALSE(w->Recusada());
  ASSERT_EQ(w->cmbNatOper->count(), 2);
  EXPECT_EQ(w->cmbNatOper->itemText(0), "(5102)   VENDA");
  EXPECT_EQ(w->cmbNatOper->itemText(1), "(5102/1)   VENDA 1");
  EXPECT_EQ(w->cmbDescrTaxa->count(), 1);
  EXPECT_EQ(w->cmbColabDev->count(), 1);
  EXPECT_EQ(w->tdbComplemto->text(), "A");
  EXPECT_EQ(w->tdbDataPed->data(), QDate(2026, 3, 10));
  EXPECT_EQ(w->lstTabelas->currentRow(), 0);
  EXPECT_EQ(w->tdbTabela->text(), "1");
  EXPECT_TRUE(w->optStatus[1]->isChecked());
  EXPECT_EQ(w->xaVendaItens.UpperBound(2), RegrasVenda::kColunaPesoItem);
  EXPECT_EQ(w->xaVendaTaxas.UpperBound(2), 6);
  EXPECT_EQ(w->lblTotal[3]->text(), "Total: R$ 0,00");
  EXPECT_EQ(w->lblTotEsp->text(), "Total: R$ 0,00");
  EXPECT_EQ(w->xaCondicoesParcela.Count(1), 0);  // the instalment kinds have no parameters here
}

TEST_P(VendaTela, TheFourRefusalsComeInOrderWithoutTheCloseQuestion) {
  struct Caso {
    const char* remove;
    const char* mensagem;
  } const casos[] = {
      {"delete from colaboradores", "Não há nenhum vendedor cadastrado para essa empresa!"},
      {"delete from nat_operacao", "Não há nenhuma natureza de operação fiscal de saída cadastrada para essa empresa!"},
      {"delete from cond_pagto", "Não há nenhuma condição de pagamento cadastrada para essa empresa!"},
      {"delete from tab_precos", "Não há nenhuma tabela de preços cadastrada para essa empresa!"},
  };
  Vendas::RegistraFormularios();
  for (int i = 3; i >= 0; --i) {
    exec(casos[i].remove);
    msgs().reset();
    msgs().answer(1);
    ExecutaBotaoVendas("btnVenVenCF");
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(casos[i].mensagem));
    EXPECT_EQ(msgs().shown[0].title, "Pedidos");
    EXPECT_EQ(msgs().shown[0].style, 64);
    EXPECT_EQ(Formularios::Carregada("frmvenVendas"), nullptr);
    EXPECT_EQ(objFormAtivo, nullptr);
  }
}

TEST_P(VendaTela, ClosingAsksAndNoKeepsTheWindow) {
  auto* w = abre();
  w->tdbCodigo->setText("P1");
  msgs().answer(7);
  EXPECT_FALSE(w->close());
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Deseja realmente encerrar a tela de vendas?");
  EXPECT_EQ(msgs().shown[0].style, 36);
  EXPECT_EQ(msgs().shown[0].title, "Pedido");
  EXPECT_EQ(w->tdbCodigo->text(), "P1");
  msgs().answer(6);
  EXPECT_TRUE(w->close());
}

TEST_P(VendaTela, KeysF2IsDroppedAndCtrlShiftF1NamesTheWindow) {
  auto* w = abre();
  w->show();
  w->activateWindow();
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setFocus();
  QTest::keyClick(w->tdbCodigo, Qt::Key_F2);
  EXPECT_TRUE(msgs().shown.isEmpty());
  msgs().answer(1);
  QTest::keyClick(w->tdbCodigo, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "(frmvenVendas) / Rezeza");
  EXPECT_EQ(msgs().shown[0].title, "Nome do form e Modulo");
}

TEST_P(VendaTela, LookupsFillTheLines) {
  exec("insert into clifor (cf_docto, cf_nome, cf_uf, cf_enquadra, cf_status) values ('111.444.777-35', 'JOAO', 'PE', 1, 4)");
  exec("insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_uf, imp_icms, imp_redicms, imp_sittrib, imp_icms_2, "
       "imp_redicms_2, imp_sittrib2, imp_aipi, imp_vipi, imp_clasfiscal) values (1, 1, 'P1', 'PE', 17, 0, '000', 12, 10, "
       "'020', 5, 1, '3004')");
  exec("update precos set pre_promocao = 2, pre_ini_prom = '2026-03-01', pre_fim_prom = '2026-03-10' where prod_codigo = 'P1'");
  auto* w = abre();
  w->tdbCodigo->setText("p1");
  EXPECT_TRUE(w->leprodutos());
  EXPECT_EQ(w->tdbDescricao->text(), "DIPIRONA 500MG");
  EXPECT_EQ(w->tdbVlUnit->valorOuZero(), C("2"));  // the promotion's last day
  EXPECT_EQ(w->tdbECF->text(), "F1");
  EXPECT_EQ(w->tdbPAICMS->valorOuZero(), Currency());  // no customer: no taxes
  w->ucsCliFor->setDocto("111.444.777-35");
  EXPECT_TRUE(w->leprodutos());
  EXPECT_EQ(w->tdbPAICMS->valorOuZero(), C("12"));  // cf_enquadra 1 takes the second rates
  EXPECT_EQ(w->tdbRedIcms->valorOuZero(), C("10"));
  EXPECT_EQ(w->tdbSitTrib->text(), "020");
  EXPECT_EQ(w->tdbPVIPI->valorOuZero(), C("1"));
  EXPECT_EQ(w->tdbClasFisc->text(), "3004");
  // A service typed on the product line is not found but shows its price.
  w->tdbCodigo->setText("S1");
  EXPECT_FALSE(w->leprodutos());
  EXPECT_EQ(w->tdbVlUnit->valorOuZero(), C("100"));
  EXPECT_TRUE(w->tdbDescricao->text().isEmpty());
  // Scale labels and the shop-wide totaliser.
  exec("update parametros set par_descricao = 'S' where par_tabela = 6 and par_posicao = '94'");
  exec("update parametros set par_descricao = 'T03' where par_tabela = 6 and par_posicao = '85'");
  produto("1234", "QUEIJO", "P", "kg", 1, "1", "1", 5);
  preco("1234", "20", "0");
  w->tdbCodigo->setText("2123400010005");
  EXPECT_TRUE(w->leprodutos());
  EXPECT_EQ(w->tdbCodigo->text(), "1234");
  EXPECT_EQ(w->tdbQtde->valorOuZero(), C("0,5"));
  EXPECT_EQ(w->tdbECF->text(), "T03");
  EXPECT_TRUE(w->chkPeso->isChecked());
}

TEST_P(VendaTela, TheItemLineByKeysPassesItsButtonAndAnUnknownCodeIsTypedOver) {
  using namespace telavendatest;
  auto* w = abre();
  mostraAtiva(w);
  w->tabDados_Click(1);
  ASSERT_EQ(focado(), "tdbCodigo");
  // Tab runs along the line past the search button.
  teclaNoFoco(Qt::Key_Tab);
  EXPECT_EQ(focado(), "tdbDescricao");
  teclaNoFoco(Qt::Key_Tab);
  EXPECT_EQ(focado(), "tdbQtde");
  // The code refused stays, selected: the next scan replaces it.
  teclaNoFoco(Qt::Key_Backtab, Qt::ShiftModifier);
  teclaNoFoco(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(focado(), "tdbCodigo");
  msgs().answer(ui::OK);
  digitaNoFoco("X9");
  teclaNoFoco(Qt::Key_Return);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Código não cadastrado!");
  ASSERT_EQ(focado(), "tdbCodigo");
  digitaNoFoco("P1");
  EXPECT_EQ(w->tdbCodigo->text(), "P1");
  teclaNoFoco(Qt::Key_Return);
  EXPECT_EQ(w->tdbDescricao->text(), "DIPIRONA 500MG");
  // The quantity the line proposes gives way to the digits typed.
  ASSERT_EQ(focado(), w->tdbVlUnit->isEnabled() ? "tdbVlUnit" : "tdbQtde");
  if (focado() == "tdbVlUnit") teclaNoFoco(Qt::Key_Tab);
  ASSERT_EQ(focado(), "tdbQtde");
  digitaNoFoco("3");
  EXPECT_EQ(w->tdbQtde->valorOuZero(), C("3"));
}

// Where the price may be changed, Tab runs code, description, price, quantity; a code and Enter
// land in the quantity when the code brought a price (the quantity typed next never replaces
// it), in the price when it brought none; the line goes in by Insert, the cursor back in the code
// for the next scan.
TEST_P(VendaTela, WithAnEditablePriceTheCodeAndEnterLandWhereTheNextKeysBelong) {
  using namespace telavendatest;
  produto("7891058001155", "LOSARTANA POTÁSSICA 50MG 30 COMPRIMIDOS", "P", "cx", 0, "0", "0", 10);
  preco("7891058001155", "5,49", "0");
  produto("7896004700014", "ÁGUA BORICADA 100ML", "P", "fr", 0, "0", "0", 10);
  auto* w = abre();
  mostraAtiva(w);
  w->tdbVlUnit->setEnabled(true);
  w->tabDados_Click(1);
  ASSERT_EQ(focado(), "tdbCodigo");
  teclaNoFoco(Qt::Key_Tab);
  EXPECT_EQ(focado(), "tdbDescricao");
  teclaNoFoco(Qt::Key_Tab);
  EXPECT_EQ(focado(), "tdbVlUnit");
  teclaNoFoco(Qt::Key_Tab);
  EXPECT_EQ(focado(), "tdbQtde");
  w->tdbCodigo->setFocus();
  digitaNoFoco("7891058001155");
  teclaNoFoco(Qt::Key_Return);
  ASSERT_EQ(focado(), "tdbQtde");
  digitaNoFoco("2");
  EXPECT_EQ(w->tdbQtde->valorOuZero(), C("2"));
  EXPECT_EQ(w->tdbVlUnit->valorOuZero(), C("5,49"));
  teclaNoFoco(Qt::Key_Insert);
  ASSERT_EQ(w->xaVendaItens.Count(1), 1);
  EXPECT_EQ(RegrasVenda::Num(w->xaVendaItens(1, 3)), C("5,49"));
  EXPECT_EQ(RegrasVenda::Num(w->xaVendaItens(1, 4)), C("2"));
  ASSERT_EQ(focado(), "tdbCodigo");
  // No price in the table: the cursor waits in the price, and Tab goes on to the quantity.
  digitaNoFoco("7896004700014");
  teclaNoFoco(Qt::Key_Return);
  ASSERT_EQ(focado(), "tdbVlUnit");
  digitaNoFoco("3,20");
  teclaNoFoco(Qt::Key_Tab);
  ASSERT_EQ(focado(), "tdbQtde");
  digitaNoFoco("1");
  teclaNoFoco(Qt::Key_Insert);
  ASSERT_EQ(w->xaVendaItens.Count(1), 2);
  EXPECT_EQ(RegrasVenda::Num(w->xaVendaItens(2, 3)), C("3,2"));
  EXPECT_EQ(RegrasVenda::Num(w->xaVendaItens(2, 4)), C("1"));
  // The search button lands by the same rule.
  w->tdbCodigo->setFocus();
  Formularios::Registra("frmvenBuscaProd", [] {
    auto* d = new QDialog;
    d->setObjectName("frmvenBuscaProd");
    return d;
  });
  testkit::modals().script("frmvenBuscaProd", [w](QWidget&) {
    w->tdbCodigo->setText("7891058001155");
    w->leprodutos();
  });
  QTest::mouseClick(w->cmdBuscaProd, Qt::LeftButton);
  EXPECT_EQ(w->focusWidget(), w->tdbQtde);
}

TEST_P(VendaTela, CommissionPrecedence) {
  exec("insert into clifor (cf_docto, cf_nome, cf_uf, cf_status) values ('111.444.777-35', 'JOAO', 'PE', 4)");
  exec("insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) values (1, 7, 2, 1, 1, 3)");
  exec("update produtos_detalhe set prod_comissao = 4 where prod_codigo = 'S1'");
  exec("update produtos_detalhe set prod_comissao = 9 where prod_codigo = 'P1'");
  auto* w = abre();
  w->cmbVendedor->setCurrentIndex(-1);
  w->checacomissao("2", "P1");
  EXPECT_EQ(w->dblPercComissao, 0);  // "V" without salesperson
  w->cmbVendedor->setCurrentIndex(0);
  w->checacomissao("2", "P1");
  EXPECT_EQ(w->dblPercComissao, 3);
  exec("update parametros set par_descricao = 'I' where par_tabela = 6 and par_posicao = '01'");
  // By item, each line its own code: the service gets its own commission.
  w->tdbCodigo->setText("P1");
  w->tdbSCodigo->setText("S1");
  EXPECT_TRUE(w->LeServicos());
  EXPECT_EQ(w->tdbSComissao->valorOuZero(), C("4"));
  exec("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, cf_comissao) values ('111.444.777-35', 1, 1, 2.5)");
  w->ucsCliFor->setDocto("111.444.777-35");
  w->checacomissao("2", "P1");
  EXPECT_EQ(w->dblPercComissao, 2.5);
}

// The line's lookup reads its commission with the product, price and tax: under every rule it
// gives what the commission check gives for the product's department (2), and a salesperson's
// row without a percentage is told once and gives 0.
TEST_P(VendaTela, TheLineLookupGivesTheCommissionOfTheCheck) {
  exec("insert into clifor (cf_docto, cf_nome, cf_uf, cf_status) values ('111.444.777-35', 'JOÃO', 'PE', 4)");
  exec("insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) values (1, 7, 5, 9, 9, 8)");
  exec("insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) values (1, 7, 2, 1, 1, 3)");
  exec("update produtos_detalhe set prod_comissao = 9 where prod_codigo = 'P1'");
  const struct {
    const char* nome;
    const char* regra;
    bool vendedor;
    const char* cliente;  // the customer's own percentage, when any
    const char* porcentagem;  // of the department's row
    double esperada;
    bool avisa;
  } casos[] = {
      {"sem vendedor", "D", false, nullptr, "3", 0, false},
      {"pelo departamento do produto", "D", true, nullptr, "3", 3, false},
      {"pela tabela escolhida", "T", true, nullptr, "3", 3, false},
      {"pelo produto", "I", true, nullptr, "3", 9, false},
      {"a do cliente primeiro", "D", true, "2.5", "3", 2.5, false},
      {"linha sem porcentagem", "D", true, nullptr, nullptr, 0, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    msgs().reset();
    exec("delete from clifor_fat");
    cnnBanco.Execute("update parametros set par_descricao = ? where par_tabela = 6 and par_posicao = '01'",
                     {QString::fromLatin1(c.regra)});
    cnnBanco.Execute("update comissoes set com_porc = ? where dep_codigo = 2",
                     {c.porcentagem ? QVariant(QString::fromLatin1(c.porcentagem).toDouble()) : QVariant()});
    if (c.cliente)
      cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, cf_comissao) values "
                       "('111.444.777-35', 1, 1, ?)",
                       {QString::fromLatin1(c.cliente).toDouble()});
    auto* w = abre();
    w->cmbVendedor->setCurrentIndex(c.vendedor ? 0 : -1);
    w->lstTabelas->setCurrentRow(0);
    w->ucsCliFor->setDocto("111.444.777-35");
    w->tabDados->setCurrentIndex(1);
    w->tdbCodigo->setText("P1");
    for (int i = 0; i < (c.avisa ? 2 : 0); ++i) msgs().answer(1);
    ASSERT_TRUE(w->leprodutos());
    EXPECT_EQ(w->tdbComissao->valorOuZero().toDouble(), c.esperada);
    w->dblPercComissao = -1;
    w->checacomissao("2", "P1");
    EXPECT_EQ(w->dblPercComissao, c.esperada);
    ASSERT_EQ(msgs().shown.size(), c.avisa ? 2 : 0);
    for (const auto& m : msgs().shown) EXPECT_EQ(m.text, "Não foi possível identificar a porcentagem de comissão!");
  }
}

namespace {

// The line's discount at `acima` percent refused as above the ceiling, then at `dentro` included
// as the sale's first line, of `produto`.
void recusaEIncluiNoTeto(frmvenVendas* w, const char* acima, const char* dentro, const char* produto) {
  auto& msgs = testkit::messages;
  w->tdbPercetual->setDinheiro(C(acima));
  msgs().answer(1);
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Valor do desconto acima do percentual permitido!");
  EXPECT_EQ(w->xaVendaItens.Count(1), 0);
  w->tdbPercetual->setDinheiro(C(dentro));
  w->Incluir();
  ASSERT_EQ(w->xaVendaItens.Count(1), 1);
  EXPECT_EQ(w->xaVendaItens(1, 1).toString(), produto);
}

// Three units of P1 typed as `codigo` on the window just opened: the line's subtotal and weights,
// an adjustment of -11 above P1's own ceiling of 10 refused, -10 included.
void incluiNoTeto(frmvenVendas* w, const char* codigo) {
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText(codigo);
  ASSERT_TRUE(w->leprodutos());
  w->tdbQtde->setDinheiro(C("3"));
  EXPECT_EQ(w->tdbSubProd->valorOuZero(), C("7,5"));
  EXPECT_EQ(w->tdbPeso->valorOuZero(), C("0,6"));
  EXPECT_EQ(w->tdbBruto->valorOuZero(), C("0,75"));
  recusaEIncluiNoTeto(w, "-11", "-10", "P1");
}

// Then 8 more of a stock of 10 (3 + 8 = 11): warned, still added.
void excedeEstoque(frmvenVendas* w, const char* codigo) {
  auto& msgs = testkit::messages;
  w->tdbCodigo->setText(codigo);
  w->leprodutos();
  w->tdbQtde->setDinheiro(C("8"));
  msgs().answer(1);
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_TRUE(msgs().shown[1].text.startsWith("Produto P1 abaixo do estoque!"));
  EXPECT_EQ(msgs().shown[1].title, "Inclusão Tabela pedidos");
  EXPECT_EQ(w->xaVendaItens.Count(1), 2);
}

}  // namespace

TEST_P(VendaTela, IncludingAnItemWarnsOfStockChecksTheCeilingAndClearsTheLine) {
  auto* w = abre();
  ASSERT_NO_FATAL_FAILURE(incluiNoTeto(w, "P1"));
  EXPECT_EQ(RegrasVenda::Num(w->xaVendaItens(1, 8)), C("6,75"));
  EXPECT_EQ(w->xaVendaItens(1, 17).toString(), "cx");
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("6,75"));
  EXPECT_EQ(w->lblSubtotal[2]->text(), "Subtotal: R$ 6,75");
  EXPECT_EQ(w->grdItens->rodape(4), "3,000");
  EXPECT_TRUE(w->tdbCodigo->text().isEmpty());
  EXPECT_EQ(w->tdbSubProd->valorOuZero(), Currency());
  ASSERT_NO_FATAL_FAILURE(excedeEstoque(w, "P1"));
  // A zero quantity is refused (after the stock warning, which comes first).
  w->tdbCodigo->setText("P1");
  w->leprodutos();
  msgs().answer(1);
  msgs().answer(1);
  w->Incluir();
  EXPECT_EQ(msgs().shown.last().text,
            "Informe a Quantidade do produto!\nFalta a quantidade da linha do produto P1 - DIPIRONA 500MG.");
  EXPECT_EQ(w->xaVendaItens.Count(1), 2);
}

// A product priced by weight whose register has no weight is told, naming it, and no line of 0,00
// is formed: where the weight may be typed the cursor waits in it and the typed weight prices the
// line; where it may not, the product's weight is to be registered. The returned-goods line alike.
TEST_P(VendaTela, AWeighedProductWithoutItsWeightIsToldAndNotSoldForNothing) {
  produto("2000000012345", "QUEIJO MINAS FRESCAL KG", "P", "kg", 1, "0", "0", 10);
  preco("2000000012345", "39,90", "10");
  const QString produto = QStringLiteral("2000000012345 - QUEIJO MINAS FRESCAL KG");
  for (const bool digita : {true, false}) {
    SCOPED_TRACE(digita ? "weight typed" : "weight not typed");
    exec("delete from parametros where par_tabela = 6 and par_posicao = '05'");
    parametro(6, "05", digita ? "S" : "N");
    msgs().reset();
    auto* w = abre();
    w->tabDados->setCurrentIndex(1);
    w->tdbCodigo->setText("2000000012345");
    w->leprodutos();
    ASSERT_TRUE(w->chkPeso->isChecked());
    w->tdbQtde->setDinheiro(C("2"));
    EXPECT_EQ(w->tdbSubProd->valorOuZero(), Currency());
    msgs().answer(1);
    w->Incluir();
    ASSERT_FALSE(msgs().shown.isEmpty());
    EXPECT_EQ(msgs().shown.last().text,
              "O produto " + produto + " é vendido pelo peso e não tem peso cadastrado: " +
                  (digita ? "informe o peso (kg) da linha." : "cadastre o peso do produto para vendê-lo."));
    EXPECT_EQ(msgs().shown.last().title, "Novo Item");
    EXPECT_EQ(w->xaVendaItens.Count(1), 0);
    EXPECT_EQ(w->tdbCodigo->text(), "2000000012345");  // the line stays as typed
    if (!digita) continue;
    EXPECT_EQ(w->focusWidget(), w->tdbPeso);
    QTest::keyClicks(w->tdbPeso, "0,75");
    EXPECT_EQ(w->tdbSubProd->valorOuZero(), C("29,92"));
    w->Incluir();
    ASSERT_EQ(w->xaVendaItens.Count(1), 1);
    EXPECT_EQ(RegrasVenda::Num(w->xaVendaItens(1, 8)), C("29,92"));
    EXPECT_EQ(RegrasVenda::Num(w->xaVendaItens(1, RegrasVenda::kColunaPesoItem)), Currency(1));
    // Brought back: the same words on the returned-goods line.
    w->tabDados->setCurrentIndex(4);
    w->tdbDCodigo->setText("2000000012345");
    w->LeDevolveu();
    w->tdbDQtde->setDinheiro(C("1"));
    msgs().answer(1);
    w->Incluir();
    EXPECT_EQ(msgs().shown.last().text,
              "O produto " + produto + " é vendido pelo peso e não tem peso cadastrado: informe o peso (kg) da linha.");
    EXPECT_EQ(w->xaVendaDevolvidos.Count(1), 0);
  }
}

// A code typed in lower case is the stored upper-case product: its own ceiling and its stock
// (with the lines already holding it) are checked as for the code in capitals.
TEST_P(VendaTela, ALowerCaseCodeMeetsItsCeilingAndItsStock) {
  auto* w = abre();
  ASSERT_NO_FATAL_FAILURE(incluiNoTeto(w, "p1"));
  excedeEstoque(w, "p1");
}

// The ceiling the lookup read with the price serves that product's inclusion; a code typed over
// it after the lookup is held to its own ceiling, read then.
TEST_P(VendaTela, ACodeTypedAfterTheLookupMeetsItsOwnCeiling) {
  produto("7896422506557", "DORFLEX ANALGÉSICO", "P", "cx", 0, "0,1", "0,12", 10);
  preco("7896422506557", "4", "5");
  auto* w = abre();
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("P1");
  ASSERT_TRUE(w->leprodutos());
  w->tdbQtde->setDinheiro(C("3"));
  w->tdbCodigo->setText("7896422506557");
  recusaEIncluiNoTeto(w, "-8", "-4", "7896422506557");  // -8: within P1's 10, above its 5
}

// A line is included only for a registered product: one without this store's row is warned of
// its stock and included; a code not registered at all is warned and refused.
TEST_P(VendaTela, ALineOfAProductWithoutTheStoresRowOrUnregistered) {
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_calcpeso) "
                   "values ('7891234567895', 'ÁCIDO FÓLICO 5MG', 'P', 'cx', 0)");
  const struct {
    const char* codigo;
    const char* ultima;  // the last message
    int linhas;
  } casos[] = {
      {"7891234567895", "Produto 7891234567895 abaixo do estoque!", 1},
      {"7890000000000", "Não há nenhum produto cadastrado com esse código!", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    msgs().reset();
    auto* w = abre();
    w->tabDados->setCurrentIndex(1);
    w->tdbCodigo->setText(QString::fromLatin1(c.codigo));
    w->tdbDescricao->setText(QStringLiteral("ÁCIDO FÓLICO 5MG"));
    w->tdbVlUnit->setDinheiro(C("3,5"));
    w->tdbQtde->setDinheiro(C("1"));
    msgs().answer(1);
    msgs().answer(1);
    w->Incluir();
    ASSERT_FALSE(msgs().shown.isEmpty());
    EXPECT_TRUE(msgs().shown.first().text.startsWith(QStringLiteral("Produto ") + QString::fromLatin1(c.codigo) +
                                                     QStringLiteral(" abaixo do estoque!")));
    EXPECT_TRUE(msgs().shown.last().text.startsWith(QString::fromUtf8(c.ultima))) << msgs().shown.last().text.toStdString();
    EXPECT_EQ(w->xaVendaItens.Count(1), c.linhas);
  }
}

// The slip's department list is the slip's alone: the counter sale's lines of a department the
// list leaves out still take their discount.
TEST_P(VendaTela, TheSlipsDepartmentListLeavesTheCounterDiscountAlone) {
  parametro(6, "121", "S");
  parametro(6, "122", "1");
  EXPECT_TRUE(RegrasVenda::DescontoPermitido(RegrasVenda::DescontoBalcao, 2));
  EXPECT_FALSE(RegrasVenda::DescontoPermitido(RegrasVenda::DescontoComanda, 2));
  EXPECT_TRUE(RegrasVenda::DescontoPermitido(RegrasVenda::DescontoComanda, 1));
  EXPECT_TRUE(RegrasVenda::DescontoPermitido(RegrasVenda::DescontoComanda, 12));
  auto* w = abre();
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("P1");  // department 2
  w->leprodutos();
  w->tdbVlUnit->setDinheiro(C("50"));
  w->tdbQtde->setDinheiro(C("2"));
  w->Incluir();
  ASSERT_EQ(w->xaVendaItens.Count(1), 1);
  w->grdItens->setLinha(1);
  EXPECT_TRUE(w->grdItens->model()->setData(w->grdItens->model()->index(0, 7), "-10"));
  EXPECT_EQ(RegrasVenda::Num(w->xaVendaItens(1, 8)), C("90"));
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(VendaTela, GridEditsCheckCellsCeilingAndWeights) {
  exec("update parametros set par_descricao = '10' where par_tabela = 6 and par_posicao = '84'");
  parametro(6, "05", "N");
  auto* w = abre();
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("P1");
  w->leprodutos();
  w->tdbVlUnit->setDinheiro(C("50"));
  w->tdbQtde->setDinheiro(C("2"));
  w->Incluir();
  auto& a = w->xaVendaItens;
  ASSERT_EQ(a.Count(1), 1);
  auto* m = w->grdItens->model();
  w->grdItens->setLinha(1);
  EXPECT_TRUE(m->setData(m->index(0, 7), "-10"));
  EXPECT_EQ(RegrasVenda::Num(a(1, 8)), C("90"));
  msgs().answer(1);
  EXPECT_FALSE(m->setData(m->index(0, 7), "-11"));
  EXPECT_EQ(msgs().shown.last().text, "Valor do desconto acima do percentual permitido!");
  EXPECT_EQ(RegrasVenda::Num(a(1, 7)), C("-10"));
  msgs().answer(1);
  EXPECT_TRUE(m->setData(m->index(0, 4), "0"));
  EXPECT_EQ(msgs().shown.last().text, "Quantidade não pode ser zero!");
  EXPECT_EQ(RegrasVenda::Num(a(1, 4)), C("2"));
  // Doubling the quantity doubles the weights when they may not be typed.
  EXPECT_TRUE(m->setData(m->index(0, 4), "4"));
  EXPECT_EQ(RegrasVenda::Num(a(1, 5)), C("0,8"));
  EXPECT_EQ(RegrasVenda::Num(a(1, 16)), C("1"));
  EXPECT_EQ(RegrasVenda::Num(a(1, 6)), C("200"));
  msgs().answer(1);
  EXPECT_TRUE(m->setData(m->index(0, 3), "abc"));
  EXPECT_EQ(msgs().shown.last().text, "Valor inválido!");
  EXPECT_EQ(RegrasVenda::Num(a(1, 3)), C("50"));
  // Deleting the line takes its share out of the totals.
  w->grdItens->ExcluiLinha(1);
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), Currency());
  EXPECT_EQ(w->grdItens->rodape(8), "0,00");
}

TEST_P(VendaTela, FeeLinesOnTheServicesAndTheirDeletion) {
  auto* w = abre();
  w->tabDados->setCurrentIndex(2);
  w->tdbSCodigo->setText("S1");
  ASSERT_TRUE(w->LeServicos());
  w->tdbSQtde->setDinheiro(C("2"));
  w->Incluir();
  ASSERT_EQ(w->xaVendaServicos.Count(1), 1);
  EXPECT_EQ(w->dblTotalServicos, C("200"));
  w->tdbCodigoTaxa->setText("3");
  EXPECT_EQ(w->tdbAliTaxa->valorOuZero(), C("5"));
  EXPECT_EQ(w->cmbDeduz->currentText(), "SIM");
  w->sincronizaLista(w->tdbCodigoTaxa);
  w->tdbAliTaxa_LostFocus();
  EXPECT_EQ(w->tdbValorTaxa->valorOuZero(), C("10"));
  w->cmdIncluir_Click();
  ASSERT_EQ(w->xaVendaTaxas.Count(1), 1);
  EXPECT_EQ(RegrasVenda::Num(w->xaVendaTaxas(1, 3)), C("210"));
  EXPECT_EQ(w->xaVendaTaxas(1, 5).toString(), "S");
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("190"));
  EXPECT_TRUE(w->tdbCodigoTaxa->text().isEmpty());
  // A disabled fee: no rate, no deduct choice; the line is refused.
  w->tdbCodigoTaxa->setText("4");
  EXPECT_EQ(w->tdbAliTaxa->valorOuZero(), Currency());
  EXPECT_TRUE(w->cmbDeduz->currentText().isEmpty());
  msgs().answer(1);
  w->cmdIncluir_Click();
  EXPECT_EQ(msgs().shown.last().text, "Você deve selecionar uma taxa!");
  EXPECT_EQ(msgs().shown.last().title, "Ordem de Serviço");
  // Deleting the fee line gives the deduction back at once.
  w->grdTaxa->ExcluiLinha(1);
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("200"));
}

TEST_P(VendaTela, TotalsWithFreightAndReturnedGoods) {
  auto* w = abre();
  w->tabDados->setCurrentIndex(4);
  w->tdbDCodigo->setText("P1");
  ASSERT_TRUE(w->LeDevolveu());
  w->tdbDQtde->setDinheiro(C("2"));
  w->Incluir();
  ASSERT_EQ(w->xaVendaDevolvidos.Count(1), 1);
  EXPECT_EQ(w->tdbTotDev->valorOuZero(), C("5"));
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), Currency());
  EXPECT_EQ(w->tdbTotal->valorOuZero(), C("-5"));
  w->tdbFrete->setDinheiro(C("15"));
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("15"));
  EXPECT_EQ(w->tdbTotal->valorOuZero(), C("10"));
  EXPECT_EQ(w->lblTotal[0]->text(), "Total: R$ 10,00");
}

TEST_P(VendaTela, TheGeneralDiscountAndItsCalculator) {
  exec("update parametros set par_descricao = '10' where par_tabela = 6 and par_posicao = '84'");
  auto* w = abre();
  msgs().answer(1);
  w->cmdCalcula_Click();
  EXPECT_EQ(msgs().shown.last().text, "Não existem produtos para serem calculados!");
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("P1");
  w->leprodutos();
  w->tdbVlUnit->setDinheiro(C("200"));
  w->tdbQtde->setDinheiro(C("1"));
  w->Incluir();
  w->tdbDescontogeral->setDinheiro(C("-15"));
  w->cmdCalcula_Click();
  EXPECT_EQ(RegrasVenda::Num(w->xaVendaItens(1, 7)), C("-20"));
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("180"));
  // The calculator writes its adjustment back, compounding.
  objFormAtivo = w;
  testkit::modals().script("frmvenCalcAjuste", [](QWidget& d) {
    auto* c = static_cast<frmvenCalcAjuste&>(d).tdbAjuste;
    c[0]->setDinheiro(C("-10"));
    c[2]->setDinheiro(C("-5"));
    static_cast<QDialog&>(d).reject();
  });
  w->tdbAjuste_F5();
  EXPECT_EQ(w->tdbAjuste->valorOuZero(), C("-26,1"));
  EXPECT_EQ(w->tdbTotal->valorOuZero(), C("153,9"));
}

TEST_P(VendaTela, LimparLeavesANewSale) {
  auto* w = abre();
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("P1");
  w->leprodutos();
  w->tdbQtde->setDinheiro(C("1"));
  w->Incluir();
  w->Mot_Nome = "JOSE";
  w->optStatus[0]->setChecked(true);
  w->Limpar();
  EXPECT_EQ(w->xaVendaItens.Count(1), 0);
  EXPECT_EQ(w->xaVendaItens.UpperBound(2), RegrasVenda::kColunaPesoItem);
  EXPECT_TRUE(w->Mot_Nome.isEmpty());
  EXPECT_EQ(w->tdbComplemto->text(), "A");
  EXPECT_TRUE(w->optStatus[1]->isChecked());
  EXPECT_TRUE(w->optFrete[0]->isChecked());
  EXPECT_FALSE(w->tdbDataPed->data().has_value());
  EXPECT_EQ(w->tabDados->currentIndex(), 0);
  EXPECT_EQ(w->lblSubtotal[1]->text(), "Subtotal: R$ 0,00");
  EXPECT_EQ(w->windowTitle(), " - [Registros Atuais: 0]");
}

// A caller that offers tdbTotalProd for the composition.
TEST_P(VendaTela, CompositionFromACallerSharesItsTotal) {
  QWidget chamador;
  auto* total = new CaixaNumero(&chamador);
  total->setObjectName("tdbTotalProd");
  total->setDinheiro(C("10"));
  objFormAtivo = &chamador;
  xaComposicao.ReDim(1, 3, 0, 18);
  for (int l = 1; l <= 3; ++l) {
    xaComposicao(l, 2) = QStringLiteral("10,00");
    xaComposicao(l, 3) = QStringLiteral("1,000");
    xaComposicao(l, 5) = QStringLiteral("10,00");
    xaComposicao(l, 18) = 0;
  }
  testkit::modals().script("frmvenCompoe", [](QWidget& d) {
    auto* g = static_cast<frmvenCompoe&>(d).grdItens;
    g->model()->setData(g->model()->index(0, 3), "1");  // the same quantity: the same subtotal
    static_cast<QDialog&>(d).reject();
  });
  frmvenCompoe d;
  ui::modals().exec(d);
  double soma = 0;
  for (int l = 1; l <= 3; ++l) {
    EXPECT_EQ(xaComposicao(l, 7).toString(), "3,33");
    EXPECT_EQ(xaComposicao(l, 6).toString(), "-6,67");
    soma += vb::CDbl(xaComposicao(l, 7));
  }
  EXPECT_DOUBLE_EQ(soma, 9.99);
  objFormAtivo = nullptr;
}

TEST_P(VendaTela, ThePlanChooserNarrowsTheCallersQuery) {
  exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 3, 'TRES', 'N')");
  exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 7, 'SETE', 'N')");
  const QString base = "select * from cond_pagto where emp_codigo = 1 and cpr_desabilitado = 'N'";
  struct Caso {
    bool todos;
    QList<int> marca;
    QList<int> ficam;
  } const casos[] = {{true, {}, {1, 3, 7}}, {false, {1, 2}, {3, 7}}, {false, {}, {}}};
  for (const auto& k : casos) {
    strSql = base + " order by cpr_num";
    strSql = base;
    testkit::modals().script("frmvenPlanos", [&](QWidget& d) {
      auto& p = static_cast<frmvenPlanos&>(d);
      p.chkTodos->setChecked(k.todos);
      for (int i : k.marca) p.lstPlanos->item(i)->setCheckState(Qt::Checked);
      p.cmdContinua->click();
    });
    frmvenPlanos d;
    ui::modals().exec(d);
    db::Recordset rs;
    ASSERT_TRUE(FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1));
    QList<int> ficam;
    for (; !rs.Eof(); rs.MoveNext()) ficam << FuncoesDiv::NuloNumero(rs.value("cpr_num"));
    std::sort(ficam.begin(), ficam.end());
    EXPECT_EQ(ficam, k.ficam);
  }
}

// On a 1366x768 screen the item grids show a bar code whole with every visible column, the
// line's total included, the description taking what the others leave.
TEST_P(VendaTela, TheItemGridsShowEveryColumnWithABarCodeAndTheLongestDescription) {
  auto* w = abre();
  telavendatest::AbreNaTela(w);
  if (IsSkipped() || HasFatalFailure()) return;
  for (widgets::ArrayGrid* g : {w->grdItens, w->grdItensDev, w->grdServicos}) {
    telavendatest::MostraPaginaDe(g);
    telavendatest::IncluiLinhaLonga(g, 1, 2);
    telavendatest::ConfereGrade(g, 1, 2, g->objectName().toLatin1().constData());
  }
  // The total and the change read from a step away.
  for (QWidget* grande : std::initializer_list<QWidget*>{w->tdbTotal, w->lblTroco})
    EXPECT_GE(grande->font().pointSizeF(), 1.5 * w->tdbSubtotal->font().pointSizeF()) << grande->objectName().toStdString();
  testkit::messages().answerAll();
}

// In the program's area of a 1366x768 screen the whole window shows on every page without a
// scroll bar: each field it shows lies inside the window, at no less than its own height, and
// no two fields overlap.
TEST_P(VendaTela, EveryPageFitsTheAreaOfA1366x768ScreenWithEveryFieldWholeAndApart) {
  auto* w = abre();
  telavendatest::AbreNaTela(w);
  if (IsSkipped() || HasFatalFailure()) return;
  constexpr int kArea = 768 - 160;  // the program's title, menus, tool bars and status line
  EXPECT_LE(w->minimumSizeHint().height(), kArea);
  EXPECT_LE(w->height(), kArea);
  EXPECT_TRUE(w->findChildren<QScrollArea*>().isEmpty()) << "a page that scrolls";
  const QRect janela = w->rect();
  for (int p = 0; p < w->tabDados->count(); ++p) {
    w->tabDados->setCurrentIndex(p);
    QApplication::processEvents();
    QList<QWidget*> campos;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      const bool campo = qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                         qobject_cast<QAbstractButton*>(c) || qobject_cast<QAbstractItemView*>(c) ||
                         qobject_cast<QGroupBox*>(c);
      if (!campo || !c->isVisible() || qobject_cast<QComboBox*>(c->parentWidget()) ||
          qobject_cast<QAbstractItemView*>(c->parentWidget()) || qobject_cast<QTabBar*>(c->parentWidget()))
        continue;
      if (qobject_cast<QAbstractItemView*>(c) && qobject_cast<QComboBox*>(c->parentWidget()->parentWidget())) continue;
      campos << c;
    }
    ASSERT_GT(campos.size(), 5) << p;
    for (QWidget* c : campos) {
      const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
      const std::string nome = w->tabDados->tabText(p).toStdString() + ": " + c->objectName().toStdString() + " " +
                               c->metaObject()->className();
      EXPECT_TRUE(janela.contains(r)) << nome << " at " << r.top() << ".." << r.bottom() << " of " << janela.height();
      EXPECT_GE(c->height(), c->minimumSizeHint().height()) << nome;
    }
    // Boxes and buttons apart from each other (a group box holds its own).
    for (int i = 0; i < campos.size(); ++i)
      for (int j = i + 1; j < campos.size(); ++j) {
        QWidget* a = campos[i];
        QWidget* b = campos[j];
        if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
        const QRect ra(a->mapTo(w, QPoint(0, 0)), a->size());
        const QRect rb(b->mapTo(w, QPoint(0, 0)), b->size());
        EXPECT_FALSE(ra.intersects(rb)) << a->objectName().toStdString() << " over " << b->objectName().toStdString();
      }
  }
  testkit::messages().answerAll();
}

// F5 in the order number proposes the next one for the complement, as typed in either case.
TEST_P(VendaTela, F5InTheOrderNumberProposesTheNextNumberOfTheComplement) {
  for (const auto& [numero, complemento] : {std::pair{1, "A"}, std::pair{41, "A"}, std::pair{99, "B"}})
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_status) values (1, 1, ?, ?, 2)",
                     {numero, QString(complemento)});
  auto* w = abre();
  telavendatest::mostraAtiva(w);
  for (const char* compl_ : {"A", "a", "C"}) {
    w->tdbComplemto->setText(compl_);
    w->tdbNumPed->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w->tdbNumPed->hasFocus());
    QTest::keyClick(w->tdbNumPed, Qt::Key_F5);
    EXPECT_EQ(w->tdbNumPed->valor(), QString(compl_) == "C" ? "1" : "42") << compl_;
  }
}

VESK_DB_SUITE(VendaTela);

}  // namespace vendastelatest

namespace vendastelatest {

// Tab leaves a grid for the fields below it (the arrows move inside it): every grid of the
// window; the items grid with its line, by key.
TEST_P(VendaTela, TabPassesEachGridOnToTheFieldsBelow) {
  using namespace telavendatest;
  auto* w = abre();
  mostraAtiva(w);
  ASSERT_TRUE(DigitaItemPorTeclas(w, "P1", "1")) << focado().toStdString();
  ASSERT_GE(w->grdItens->model()->rowCount(), 1);
  for (widgets::ArrayGrid* g : w->findChildren<widgets::ArrayGrid*>())
    EXPECT_FALSE(g->tabKeyNavigation()) << g->objectName().toStdString();
  w->grdItens->setFocus();
  w->grdItens->setCurrentIndex(w->grdItens->model()->index(0, 0));
  ASSERT_EQ(focado(), "grdItens");
  teclaNoFoco(Qt::Key_Tab);
  EXPECT_NE(focado(), "grdItens");
  EXPECT_TRUE(w->tabDados->widget(1)->isAncestorOf(QApplication::focusWidget())) << focado().toStdString();
}

// A page chosen by keys has the cursor in its first field, as a click on its tab gives: the
// items by Alt+I, the services by Ctrl+Tab, back to the items by Ctrl+Shift+Tab.
TEST_P(VendaTela, APageChosenByKeysHasTheCursorInItsFirstField) {
  using namespace telavendatest;
  auto* w = abre();
  mostraAtiva(w);
  w->tdbVend->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(focado(), "tdbVend");
  const auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
    QApplication::processEvents();
  };
  tecla(Qt::Key_I, Qt::AltModifier);
  EXPECT_EQ(w->tabDados->currentIndex(), 1);
  EXPECT_EQ(focado(), "tdbCodigo");
  tecla(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(w->tabDados->currentIndex(), 2);
  EXPECT_EQ(focado(), "tdbSCodigo");
  tecla(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w->tabDados->currentIndex(), 1);
  EXPECT_EQ(focado(), "tdbCodigo");
  digitaNoFoco("P1");
  EXPECT_EQ(w->tdbCodigo->text(), "P1");
}

// A cashier's Tab from the order number runs the header, then the page from top to bottom, and
// comes back: every box, list and choice the page shows is reached once (the customer's code among
// them), the header's boxes in their order.
TEST_P(VendaTela, TabFromTheOrderNumberReachesEveryFieldOfTheFirstPageOnce) {
  using namespace telavendatest;
  auto* w = abre();
  mostraAtiva(w);
  w->tdbNumPed->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(focado(), "tdbNumPed");
  QList<QWidget*> cadeia;
  for (int i = 0; i < 200; ++i) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    if (!cadeia.isEmpty() && f == cadeia.first()) break;
    cadeia << f;
    teclaNoFoco(Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), w->tdbNumPed) << "Tab never came back to the order number";
  QStringList nomes;
  for (QWidget* f : cadeia) nomes << f->objectName();
  ASSERT_GE(nomes.size(), 4);
  EXPECT_EQ(nomes.mid(0, 3), (QStringList{"tdbNumPed", "tdbComplemto", "tdbComanda"})) << nomes.join(" > ").toStdString();
  // Each field the window shows takes the keys in turn (one button of each choice group: Tab
  // enters a group, the arrows move in it).
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(w) || !c->isEnabled() || (c->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || c->focusProxy() ||
        qobject_cast<QComboBox*>(c->parentWidget()))
      continue;
    if (auto* r = qobject_cast<QRadioButton*>(c)) {
      const bool grupo = std::any_of(cadeia.cbegin(), cadeia.cend(), [&](QWidget* f) {
        return qobject_cast<QRadioButton*>(f) && f->parentWidget() == r->parentWidget();
      });
      EXPECT_TRUE(grupo) << "no button of " << r->parentWidget()->objectName().toStdString() << " on the Tab path";
      continue;
    }
    EXPECT_EQ(cadeia.count(c), 1) << c->objectName().toStdString() << " (" << c->metaObject()->className()
                                  << ") on the Tab path: " << nomes.join(" > ").toStdString();
  }
  const int codigo = int(nomes.indexOf("txtCodigo"));
  EXPECT_GT(codigo, int(nomes.indexOf("txtNome")));
  EXPECT_LT(codigo, int(nomes.indexOf("cmbNatOper")));
}

}  // namespace vendastelatest

namespace vendastelatest {

// Enter moves on from every box, list and choice of the header and the first page, as Tab
// does: a cashier never needs the mouse or a key other than Enter to leave a field.
TEST_P(VendaTela, EnterMovesOnFromEveryFieldOfTheFirstPage) {
  using namespace telavendatest;
  auto* w = abre();
  mostraAtiva(w);
  w->tdbNumPed->setFocus();
  QApplication::processEvents();
  QList<QWidget*> campos;
  for (int i = 0; i < 200; ++i) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    if (!campos.isEmpty() && f == campos.first()) break;
    campos << f;
    teclaNoFoco(Qt::Key_Tab);
  }
  QStringList parados;
  for (QWidget* c : campos) {
    if (c == w->tdbComanda) continue;  // Enter there loads the slip typed
    c->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), c) << c->objectName().toStdString();
    msgs().answerAll();
    teclaNoFoco(Qt::Key_Return);
    QApplication::processEvents();
    if (QApplication::focusWidget() == c) parados << c->objectName();
    msgs().reset();
  }
  EXPECT_TRUE(parados.isEmpty()) << "Enter stays in: " << parados.join(", ").toStdString();
}

}  // namespace vendastelatest

namespace vendastelatest {

// A second scan typed straight after the first, before the first line's quantity: the letters
// of its code do not make a quantity, and the message says which line is missing what.
TEST_P(VendaTela, ASecondScanBeforeTheQuantityIsToldWithItsLine) {
  using namespace telavendatest;
  for (const char* codigo : {"ALCOOLGEL", "7891000100103"}) {
    produto(codigo, "ÁLCOOL EM GEL 70% 500ML", "P", "un", 0, "0,5", "0,55", 10);
    preco(codigo, "12,90", "10");
  }
  auto* w = abre();
  mostraAtiva(w);
  QTabBar* abas = w->tabDados->tabBar();
  QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
  w->tdbCodigo->setFocus();
  digitaNoFoco("P1");
  teclaNoFoco(Qt::Key_Return);
  QApplication::processEvents();
  if (focado() == "tdbVlUnit") teclaNoFoco(Qt::Key_Tab);
  ASSERT_EQ(focado(), "tdbQtde");
  // A code of letters, and a 13-digit bar code beyond any quantity.
  for (const char* codigo : {"ALCOOLGEL", "7891000100103"}) {
    SCOPED_TRACE(codigo);
    msgs().reset();
    msgs().answer(ui::OK);
    digitaNoFoco(codigo);
    teclaNoFoco(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "Informe a Quantidade do produto!\nO código " + QString::fromLatin1(codigo) +
                                        " foi lido na quantidade da linha do produto P1 - DIPIRONA 500MG: informe a "
                                        "quantidade dessa linha antes de ler o próximo código.");
    EXPECT_EQ(focado(), "tdbQtde");
    EXPECT_EQ(w->tdbQtde->text(), "");
    EXPECT_EQ(w->xaVendaItens.UpperBound(1), 0);
  }
  // The quantity left empty and the line included: the message names the line.
  msgs().reset();
  msgs().answer(ui::OK);
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Informe a Quantidade do produto!\nFalta a quantidade da linha do produto P1 - DIPIRONA "
                                  "500MG.");
  EXPECT_EQ(w->xaVendaItens.UpperBound(1), 0);
  // The quantity typed, the line goes in.
  digitaNoFoco("2");
  w->Incluir();
  EXPECT_EQ(w->xaVendaItens.UpperBound(1), 1);
}

}  // namespace vendastelatest
