// The counter-sale window's payment page and customer: the condition's click, the plan with
// its question, grace, kinds and grid edits, the species split, the card document, the
// cheques, the chosen customer with its billing defaults and nature of operation, the credit
// check over the receivables, and the header checks as the window applies them.

#include "sales/counter/frmvenMotoristas.h"
#include "sales/counter/frmvenVeiculos.h"
#include "sales/counter/frmvenVendas.h"
#include "sales/counter/tests/VendaTelaFixture.h"

#include "customers/ZeltoBrumo.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace vendastelatest {

constexpr auto kDoctoPagto = "111.444.777-35";

class VendaPagamento : public VendaTela {
 protected:
  void SetUp() override {
    VendaTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    pagamentosDaLoja();
    exec("insert into clifor (cf_docto, cf_nome, cf_ufent, cf_status) values ('111.444.777-35', 'JOAO', 'PE', 4)");
    exec("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_ultdocto, pos_desabilitado) "
         "values (1, 1, 12, 'CIELO', 45, 'N')");
    exec("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_desabilitado) values (1, 1, 13, 'REDE', 'N')");
    condicao(2, "30/60/90", "-", "5", "N", 0, "T", "P", "D", "S", {{30, "000000001"}, {60, "000000002"}, {90, "000000001"}});
  }
  void condicao(int num, const char* descr, const char* op, const char* valor, const char* permite, int pos,
                const char* carencia, const char* aPartir, const char* diaMes, const char* vencto,
                QList<std::pair<int, QString>> prazos) {
    cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_perm_parc, "
                     "cpr_pos, cpr_carencia, cpr_apartir, cpr_dia_mes, cpr_vencto, cpr_desabilitado) "
                     "values (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')",
                     {num, descr, op, C(valor).toDouble(), permite, pos, carencia, aPartir, diaMes, vencto});
    for (int i = 0; i < prazos.size(); ++i)
      cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_condicao) "
                       "values (1, ?, ?, ?, ?)",
                       {num, i + 1, prazos[i].first, prazos[i].second});
  }
  // A window whose header passes its checks, with the condition chosen and the total given.
  frmvenVendas* pronta(int cond, const char* total) {
    auto* w = abre();
    w->tdbNumPed->setTexto("1");
    w->ucsCliFor->setDocto(kDoctoPagto);
    for (QComboBox* c : {w->cmbVendedor, w->cmbColab, w->cmbColabSer, w->cmbColabDev, w->cmbNatOper}) c->setCurrentIndex(0);
    w->xaVendaItens.AppendRow();
    escolhe(w, cond);
    w->tdbSubtotal->setDinheiro(C(total));
    w->tdbAjuste->setDinheiro(Currency());
    w->tabDados->setCurrentIndex(3);
    return w;
  }
  void escolhe(frmvenVendas* w, int cond) {
    for (int i = 0; i < w->lstCondicoes->count(); ++i)
      if (w->lstCondicoes->item(i)->data(Qt::UserRole).toInt() == cond) w->lstCondicoes->setCurrentRow(i);
  }
  static QStringList coluna(const xarray::XArray& a, int c) {
    QStringList r;
    for (int l = 1; l <= a.UpperBound(1); ++l) r << a(l, c).toString();
    return r;
  }
  void receber(const char* docto, int parcela, QDate vencto, const char* saldo) {
    cnnBanco.Execute("insert into receber (emp_codigo, rec_docto, cf_docto) values (1, ?, ?)",
                     {QString::fromLatin1(docto) + "/" + QString::number(parcela), kDoctoPagto});
    cnnBanco.Execute("insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela, rd_vencto, rd_valor, rd_saldo, rd_status) "
                     "values (1, ?, ?, ?, ?, ?, 'N')",
                     {QString::fromLatin1(docto) + "/" + QString::number(parcela), parcela, vencto, C(saldo).toDouble(),
                      C(saldo).toDouble()});
  }
};

TEST_P(VendaPagamento, TheConditionShowsItsChangeAndTermsAndTheAdjustmentFollowsTheSubtotal) {
  condicao(3, "MAIS 10", "+", "10", "N", 0, "T", "P", "D", "S", {});
  auto* w = abre();
  EXPECT_EQ(w->lblAlteracao->text(), "Desconto de 0,00%");  // Limpar chose the first condition
  EXPECT_EQ(w->lblParcelas->text(), "1 parcela");
  escolhe(w, 2);
  EXPECT_EQ(w->tdbCP->text(), "2");
  EXPECT_EQ(w->lblAlteracao->text(), "Desconto de 5,00%");
  EXPECT_EQ(w->lblParcelas->text(), "3 parcelas");
  escolhe(w, 3);
  w->tdbSubtotal->setDinheiro(C("200"));
  EXPECT_EQ(w->tdbAjuste->valorOuZero(), C("20"));
  EXPECT_EQ(w->tdbTotal->valorOuZero(), C("220"));
  w->tdbSubtotal->setDinheiro(C("300"));
  EXPECT_EQ(w->tdbAjuste->valorOuZero(), C("30"));
  EXPECT_EQ(w->tdbTotal->valorOuZero(), C("330"));
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(VendaPagamento, ThePlanOfThreeTermsWithItsKindsAndAmountReceived) {
  auto* w = pronta(2, "100");
  w->cmdCalcPar_Click();
  EXPECT_EQ(coluna(w->xaVendaParcelas, 0), QStringList({"1", "2", "3"}));
  EXPECT_EQ(coluna(w->xaVendaParcelas, 1), QStringList({"09/04/2026", "09/05/2026", "08/06/2026"}));
  EXPECT_EQ(coluna(w->xaVendaParcelas, 2), QStringList({"33,33", "33,33", "33,34"}));
  EXPECT_EQ(coluna(w->xaVendaParcelas, 3), QStringList({"000000001", "000000002", "000000001"}));
  EXPECT_EQ(w->lblPago->text(), "Pago: R$ 33,33");
  EXPECT_EQ(w->dblValorRecebidoArred, C("33,33"));
  auto* m = w->grdParcelas->model();
  EXPECT_EQ(m->data(m->index(0, 3)).toString(), "Prazo");  // the kind shows its description
  EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
  // A kind changed to the one received at the counter moves its value into the amount paid.
  EXPECT_TRUE(m->setData(m->index(0, 3), "Recebido (caixa)"));
  EXPECT_EQ(w->xaVendaParcelas(1, 3).toString(), "000000002");
  EXPECT_EQ(w->lblPago->text(), "Pago: R$ 66,66");
  // Cells that are no value or no date are answered and take their old value back.
  msgs().answer(1);
  m->setData(m->index(1, 2), "abc");
  EXPECT_EQ(msgs().shown.last().text, "Valor inválido!");
  EXPECT_EQ(msgs().shown.last().title, "Alteração");
  EXPECT_EQ(w->xaVendaParcelas(2, 2).toString(), "33,33");
  msgs().answer(1);
  m->setData(m->index(1, 1), "31/02/2026");
  EXPECT_EQ(msgs().shown.last().text, "Data inválida!");
  EXPECT_EQ(w->xaVendaParcelas(2, 1).toString(), "09/05/2026");
  EXPECT_EQ(msgs().shown.size(), 2);
}

TEST_P(VendaPagamento, TheOperatorChoosesTheCountUnderItsTermsAndTheTerminal) {
  condicao(4, "5X", "+", "0", "S", 12, "M", "P", "M", "N", {{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}});
  auto* w = pronta(4, "100");
  w->tdbDataPed->setData(QDate(2024, 2, 5));
  for (const char* ruim : {"0", "6", "abc"}) {
    msgs().type(QString::fromLatin1(ruim));
    msgs().answer(1);
    w->cmdCalcPar_Click();
    ASSERT_EQ(msgs().inputs.size(), 1) << ruim;
    EXPECT_EQ(msgs().inputs[0].text, "Digite a quantidade de parcelas para a venda");
    EXPECT_EQ(msgs().inputs[0].title, "Rezeza");
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, " A quantidade de parcelas deve estar entre 1 e 5 !");
    EXPECT_EQ(msgs().shown[0].style, 64);
    EXPECT_EQ(w->xaVendaParcelas.Count(1), 0);
    msgs().reset();
  }
  msgs().type("3");
  w->cmdCalcPar_Click();
  EXPECT_EQ(coluna(w->xaVendaParcelas, 1), QStringList({"29/03/2024", "29/04/2024", "29/05/2024"}));
  EXPECT_EQ(coluna(w->xaVendaParcelas, 2), QStringList({"33,33", "33,33", "33,34"}));
  EXPECT_EQ(w->cmbPOS->currentText(), "CIELO");
  EXPECT_EQ(w->tdbDoctoCt->text(), "00000012/000046");
  auto* m = w->grdParcelas->model();
  EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);  // cpr_vencto "N"
  msgs().type("");
  w->cmdCalcPar_Click();
  EXPECT_EQ(w->xaVendaParcelas.Count(1), 5);
  EXPECT_EQ(Currency::parse(w->xaVendaParcelas(5, 2).toString()), C("20"));
  // Its terminal not registered here: no question, all terms, the terminal of the billing row.
  exec("update cond_pagto set cpr_pos = 99 where cpr_num = 4");
  exec("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, pos_numero) values ('111.444.777-35', 1, 1, 13)");
  msgs().reset();
  w->cmdCalcPar_Click();
  EXPECT_TRUE(msgs().inputs.isEmpty());
  EXPECT_EQ(w->xaVendaParcelas.Count(1), 5);
  EXPECT_EQ(w->cmbPOS->currentText(), "REDE");
  EXPECT_TRUE(w->tdbDoctoCt->text().isEmpty());  // pos_ultdocto Null
}

TEST_P(VendaPagamento, DeliveryDateNoTermsAndANewFirstValue) {
  condicao(5, "ENTREGA", "+", "0", "N", 0, "T", "E", "D", "S", {{0, "000000002"}, {10, ""}, {20, ""}, {30, ""}});
  auto* w = pronta(5, "100");
  w->cmdCalcPar_Click();  // "E" without a delivery date: from the order date
  EXPECT_EQ(coluna(w->xaVendaParcelas, 1), QStringList({"10/03/2026", "20/03/2026", "30/03/2026", "09/04/2026"}));
  EXPECT_EQ(w->lblPago->text(), "Pago: R$ 25,00");
  w->tdbDataEntr->setData(QDate(2026, 4, 1));
  w->cmdCalcPar_Click();
  EXPECT_EQ(w->xaVendaParcelas(1, 1).toString(), "01/04/2026");
  auto* m = w->grdParcelas->model();
  EXPECT_TRUE(m->setData(m->index(1, 2), "5,00"));  // the second: only itself
  EXPECT_EQ(coluna(w->xaVendaParcelas, 2), QStringList({"25,00", "5,00", "25,00", "25,00"}));
  EXPECT_TRUE(m->setData(m->index(0, 2), "10"));
  EXPECT_EQ(coluna(w->xaVendaParcelas, 2), QStringList({"10,00", "30,00", "30,00", "30,00"}));
  EXPECT_EQ(w->lblPago->text(), "Pago: R$ 10,00");
  // The condition without terms: one instalment of the kind whose order is 1.
  exec("update parametros set par_descricao = 'Prazo;2' where par_tabela = 6 and par_posicao = '14'");
  exec("update parametros set par_descricao = 'Recebido (caixa);1' where par_tabela = 6 and par_posicao = '15'");
  auto* v = pronta(1, "80");
  v->cmdCalcPar_Click();
  EXPECT_EQ(coluna(v->xaVendaParcelas, 1), QStringList({"10/03/2026"}));
  EXPECT_EQ(coluna(v->xaVendaParcelas, 2), QStringList({"80,00"}));
  EXPECT_EQ(coluna(v->xaVendaParcelas, 3), QStringList({"000000002"}));
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(VendaPagamento, TheHeaderCheckStopsThePlanWithItsPageAndField) {
  auto* w = pronta(2, "100");
  w->cmbColabSer->setCurrentIndex(-1);
  msgs().answer(1);
  w->cmdCalcPar_Click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Selecione o vendedor!");
  EXPECT_EQ(msgs().shown[0].title, "Pedidos");
  EXPECT_EQ(msgs().shown[0].style, 64);
  EXPECT_EQ(w->tabDados->currentIndex(), 2);
  EXPECT_EQ(w->xaVendaParcelas.Count(1), 0);
  // The agreement form with a billing row without terminal.
  w->cmbColabSer->setCurrentIndex(0);
  exec("insert into clifor_fat (cf_docto, emp_codigo, est_codigo) values ('111.444.777-35', 1, 1)");
  w->optForma[3]->setEnabled(true);
  w->optForma[3]->setChecked(true);
  w->tabDados->setCurrentIndex(3);
  msgs().answer(1);
  EXPECT_FALSE(w->ConsisteCabecalho());
  EXPECT_TRUE(msgs().shown.last().text.startsWith("Esse cliente não está relacionado à nenhum convênio!"));
  EXPECT_EQ(w->tabDados->currentIndex(), 3);
  exec("update clifor_fat set pos_numero = 12");
  EXPECT_TRUE(w->ConsisteCabecalho());
}

TEST_P(VendaPagamento, SpeciesSplitProposesTheRestRefusesAndShowsTheChange) {
  condicao(6, "CAIXA", "+", "0", "N", 0, "T", "P", "D", "S", {{0, "000000002"}});
  auto* w = pronta(6, "100");
  w->cmdCalcPar_Click();
  ASSERT_EQ(w->dblValorRecebidoArred, C("100"));
  EXPECT_EQ(w->lblTroco->text(), "");  // no change in large type before any payment
  w->tdbValEsp_GotFocus();
  EXPECT_EQ(w->tdbValEsp->valorOuZero(), C("100"));
  w->cmbEspecie->setCurrentIndex(w->cmbEspecie->findText("DINHEIRO"));
  w->tdbValEsp->setDinheiro(C("50"));
  w->tdbValEsp_KeyEnter();
  EXPECT_EQ(w->tdbValEsp->valorOuZero(), Currency());
  w->tdbValEsp_GotFocus();
  EXPECT_EQ(w->tdbValEsp->valorOuZero(), C("50"));
  // Zero before the duplicate test, then the duplicate.
  for (auto [valor, texto] : {std::pair{"0", "O valor deve ser maior que zero!"},
                              {"10", "Já existe um valor lançado para esta espécie!"}}) {
    w->tdbValEsp->setDinheiro(C(valor));
    msgs().answer(1);
    w->tdbValEsp_KeyEnter();
    EXPECT_EQ(msgs().shown.last().text, QString::fromUtf8(texto));
    EXPECT_EQ(msgs().shown.last().title, "Divisão por Espécie");
    EXPECT_EQ(w->xaVendaEspecies.Count(1), 1);
  }
  w->cmbEspecie->setCurrentIndex(w->cmbEspecie->findText("CARTAO"));
  w->tdbValEsp->setDinheiro(C("70"));
  w->tdbValEsp_KeyEnter();
  EXPECT_EQ(w->lblTotEsp->text(), "Total: R$ 120,00");
  EXPECT_EQ(w->lblTroco->text(), "Troco: R$ 20,00");
  w->tdbValEsp_GotFocus();
  EXPECT_EQ(w->tdbValEsp->valorOuZero(), Currency());
  w->grdEspecie->ExcluiLinha(2);
  EXPECT_EQ(w->lblTotEsp->text(), "Total: R$ 50,00");
  EXPECT_EQ(w->lblTroco->text(), "");  // no change while the split does not cover the amount
  w->grdEspecie->setLinha(1);
  w->cmbEspecie->setCurrentIndex(-1);
  w->grdEspecie_DblClick();
  EXPECT_EQ(w->cmbEspecie->currentText(), "DINHEIRO");
  EXPECT_EQ(w->tdbValEsp->valorOuZero(), C("50"));
  msgs().answer(1);
  w->cmbEspecie->setCurrentIndex(-1);
  w->tdbValEsp_KeyEnter();
  EXPECT_EQ(msgs().shown.last().text, "Informe a espécie!");
  EXPECT_EQ(msgs().shown.size(), 3);
}

TEST_P(VendaPagamento, CardDocumentFollowsTheTerminalExceptWhileASaleIsShown) {
  auto* w = abre();
  w->cmbPOS->setCurrentIndex(w->cmbPOS->findText("CIELO"));
  w->cmbPOS_Click();
  EXPECT_EQ(w->tdbDoctoCt->text(), "00000012/000046");
  w->tdbDoctoCt->setText("00000012/000040");
  w->blnExibindoPedido = true;
  w->cmbPOS_Click();
  EXPECT_EQ(w->tdbDoctoCt->text(), "00000012/000040");
  EXPECT_FALSE(w->blnExibindoPedido);
  w->cmbPOS_Click();
  EXPECT_EQ(w->tdbDoctoCt->text(), "00000012/000046");
  w->cmbPOS->setCurrentIndex(-1);
  w->cmbPOS_Click();
  EXPECT_TRUE(w->tdbDoctoCt->text().isEmpty());
}

TEST_P(VendaPagamento, ChequesTakeTheHolderAndInstalmentRefuseAndProposeTheNext) {
  auto* w = pronta(2, "100");
  w->cmdCalcPar_Click();
  w->tdbChParcela_GotFocus();
  EXPECT_EQ(w->tdbChTitular->text(), "JOAO");
  EXPECT_EQ(w->tdbChDocto->text(), kDoctoPagto);
  EXPECT_EQ(w->tdbChParcela->text(), "1");
  w->tdbChTitular->setText("MARIA");
  w->tdbChParcela->setText("3");
  w->tdbChParcela_GotFocus();
  EXPECT_EQ(w->tdbChTitular->text(), "MARIA");
  EXPECT_EQ(w->tdbChParcela->text(), "3");
  w->tdbChParcela->setText("4");
  msgs().answer(1);
  EXPECT_FALSE(w->tdbChParcela_Validate());
  EXPECT_EQ(msgs().shown.last().text, "Parcela Inválida.");
  EXPECT_EQ(msgs().shown.last().title, "Rezeza");
  EXPECT_TRUE(w->tdbChParcela->text().isEmpty());
  w->tdbChParcela->setText("2");
  EXPECT_TRUE(w->tdbChParcela_Validate());
  EXPECT_EQ(w->tdbChValor->valorOuZero(), C("33,33"));
  EXPECT_EQ(w->tdbChData->data(), QDate(2026, 5, 9));
  w->tdbChBanco->setText("001");
  w->tdbChAgencia->setText("1234");
  w->tdbChConta->setText("99");
  w->tdbChNumero->setText("000123");
  w->tdbChData->setData(QDate(2026, 5, 8));
  msgs().answer(1);
  w->tdbChDocto_KeyEnter();
  EXPECT_EQ(msgs().shown.last().text, "Vencimento do cheque menor que o vencimento da parcela!");
  EXPECT_EQ(msgs().shown.last().title, "Cheques");
  EXPECT_EQ(w->xaVendaCheques.Count(1), 0);
  w->tdbChData->setData(QDate(2026, 5, 9));
  w->tdbChDocto_KeyEnter();
  ASSERT_EQ(w->xaVendaCheques.Count(1), 1);
  EXPECT_EQ(w->xaVendaCheques(1, 3).toString(), "000123");
  EXPECT_EQ(w->xaVendaCheques(1, 4).toString(), "09/05/2026");
  EXPECT_EQ(w->xaVendaCheques(1, 8).toString(), "2");
  EXPECT_EQ(w->tdbChNumero->text(), "124");
  EXPECT_EQ(w->tdbChParcela->text(), "3");
  EXPECT_FALSE(w->tdbChData->data());
  EXPECT_EQ(w->tdbChValor->valorOuZero(), Currency());
  EXPECT_EQ(w->tdbChBanco->text(), "001");
  EXPECT_EQ(msgs().shown.size(), 2);
  // The plan changed under a cheque's instalment: refused, not read.
  w->tdbChParcela->setText("7");
  w->tdbChData->setData(QDate(2026, 12, 1));
  w->tdbChValor->setDinheiro(C("5"));
  msgs().answer(1);
  w->tdbChDocto_KeyEnter();
  EXPECT_EQ(msgs().shown.last().text, "Parcela Inválida.");
  EXPECT_EQ(w->xaVendaCheques.Count(1), 1);
}

TEST_P(VendaPagamento, TheChosenCustomerBringsItsBillingDefaultsAndNature) {
  exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) values (1, '6102', '1', 'FORA', 1, 'N')");
  exec("insert into clifor (cf_docto, cf_nome, cf_ufent, cf_status) values ('222', 'SEM FAT', 'SP', 4)");
  exec("insert into clifor (cf_docto, cf_nome, cf_status) values ('333', 'SEM UF', 5)");
  exec("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, cff_forma, col_codigo, cpr_num, pos_numero) "
       "values ('111.444.777-35', 1, 1, 2, 7, 2, 12)");
  parametro(6, "12", "5102;1");
  parametro(6, "13", "6102;1");
  auto* w = abre();
  w->cmbVendedor->setCurrentIndex(-1);
  w->ucsCliFor->setDocto(kDoctoPagto);
  EXPECT_TRUE(w->optForma[2]->isChecked());
  EXPECT_EQ(w->cmbVendedor->currentIndex(), 0);
  EXPECT_EQ(w->tdbColab->text(), "7");
  EXPECT_EQ(w->tdbVend->text(), "7");
  EXPECT_EQ(w->tdbCP->text(), "2");
  EXPECT_EQ(w->lblAlteracao->text(), "Desconto de 5,00%");
  EXPECT_TRUE(w->optForma[3]->isEnabled());
  EXPECT_EQ(w->optForma[3]->toolTip(), "convênio com: CIELO");
  EXPECT_EQ(w->cmbNatOper->currentText(), "(5102/1)   VENDA 1");
  // Without billing rows: the defaults stay; another state: its nature.
  w->optForma[0]->setChecked(true);
  w->ucsCliFor->setDocto("222");
  EXPECT_TRUE(w->optForma[0]->isChecked());
  EXPECT_EQ(w->tdbCP->text(), "2");
  EXPECT_TRUE(w->optForma[3]->isEnabled());
  EXPECT_EQ(w->cmbNatOper->currentText(), "(6102/1)   FORA");
  // Null state, blocked: while a sale is shown no credit message.
  w->ucsCliFor->setTag("Display");
  w->ucsCliFor->setDocto("333");
  EXPECT_TRUE(msgs().shown.isEmpty());
  w->ucsCliFor->setTag(QString());
  msgs().answer(1);
  w->ucsCliFor->setDocto("333");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Este Cliente esta bloqueado, verifique no cadastro!");
  EXPECT_EQ(msgs().shown[0].style, 48);
  EXPECT_EQ(msgs().shown[0].title, "Rezeza");
}

TEST_P(VendaPagamento, TheCreditCheckOverTheReceivables) {
  const QDate hoje(2026, 3, 10);
  struct Caso {
    const char* aviso;
    const char* bloqueio;
    int status;
    const char* limite;
    QList<std::pair<QDate, const char*>> parcelas;
    bool segura;
    QStringList mensagens;
  };
  const QString cr = "\r";
  const QList<Caso> casos = {
      {"N", "S", 5, "0", {{hoje.addDays(-1), "10"}}, false, {}},
      {"S", "N", 5, "1000", {}, true, {"Este Cliente esta bloqueado, verifique no cadastro!"}},
      {"S", "S", 4, "99999999,99", {{hoje.addDays(-1), "10"}}, false, {}},
      {"S", "S", 4, "1000", {{hoje, "600"}, {hoje.addDays(30), "400"}}, true,
       {"Este Cliente possui contas em aberto." + cr + "A vencer: 1.000,00",
        "Cliente já atingiu seu limite de compra." + cr + "Vencidas: 0,00" + cr + "A vencer: 1.000,00" + cr +
            "Limite  : 1.000,00"}},
      {"S", "N", 4, "1000", {{hoje, "600"}, {hoje.addDays(30), "400"}}, false,
       {"Este Cliente possui contas em aberto." + cr + "A vencer: 1.000,00"}},
      {"S", "S", 4, "5000", {{hoje.addDays(-40), "150"}, {hoje.addDays(-1), "50"}}, true,
       {"Este Cliente possui contas em aberto." + cr + "Vencidas: 200,00" + cr + "A vencer: 0,00"}},
  };
  parametro(0, "09", "");
  parametro(0, "10", "");
  auto* w = abre();
  for (const Caso& c : casos) {
    exec("delete from receber");
    exec("delete from receber_detalhe");
    cnnBanco.Execute("update parametros set par_descricao = ? where par_tabela = 0 and par_posicao = '09'", {c.aviso});
    cnnBanco.Execute("update parametros set par_descricao = ? where par_tabela = 0 and par_posicao = '10'", {c.bloqueio});
    cnnBanco.Execute("update clifor set cf_status = ?, cf_limite = ? where cf_docto = ?",
                     {c.status, C(c.limite).toDouble(), kDoctoPagto});
    for (int i = 0; i < c.parcelas.size(); ++i) receber("000123", i + 1, c.parcelas[i].first, c.parcelas[i].second);
    // Another customer's instalment never counts.
    cnnBanco.Execute("insert into receber (emp_codigo, rec_docto, cf_docto) values (1, 'OUTRO', '999')");
    cnnBanco.Execute("insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela, rd_vencto, rd_saldo, rd_status) "
                     "values (1, 'OUTRO', 1, ?, 500, 'N')",
                     {hoje.addDays(-5)});
    {
      const QSignalBlocker b(w->ucsCliFor);
      w->ucsCliFor->setDocto(kDoctoPagto);
    }
    msgs().reset();
    msgs().answerAll();
    EXPECT_EQ(w->ChecaLimite(), c.segura) << c.limite;
    QStringList vistas;
    for (const auto& m : msgs().shown) vistas << m.text;
    EXPECT_EQ(vistas, c.mensagens) << c.limite;
  }
  msgs().reset();
  const QSignalBlocker b(w->ucsCliFor);
  w->ucsCliFor->setDocto(QString());
  EXPECT_FALSE(w->ChecaLimite());
}

TEST_P(VendaPagamento, F5OpensTheCarrierDialogsThatWriteTheMembersAndTheCombos) {
  exec("insert into motoristas (emp_codigo, mot_codigo, mot_nome, mot_desabilitado) values (1, 1, 'CARLOS', 'N')");
  auto* w = abre();
  w->show();
  w->cmbMotorista->setCurrentIndex(0);
  w->Mot_Estado = "sp";  // not one of the states: none selected, written back empty
  w->Mot_Cidade = "RECIFE";
  testkit::modals().script("frmvenMotoristas", [](QWidget& d) {
    auto& m = static_cast<frmvenMotoristas&>(d);
    EXPECT_EQ(m.windowTitle(), "Motorista/Transportadora");
    EXPECT_TRUE(m.tdbNome->text().isEmpty());
    EXPECT_EQ(m.tdbCidade->text(), "RECIFE");
    EXPECT_EQ(m.cmbUF->currentIndex(), -1);
    EXPECT_EQ(m.cmbUF->count(), 27);
    m.tdbNome->setText("TRANSPORTES SILVA");
    m.tdbCPF->setText("12.345.678/0001-00");
    m.tdbIE->setText("ISENTO");
    m.tdbEnder->setText("RUA A, 1");
    QTest::keyClick(m.tdbNome, Qt::Key_Escape);
  });
  w->tdbMot->setFocus();
  w->tdbMot->setText("5");
  QTest::keyClick(w->tdbMot, Qt::Key_F5);
  EXPECT_EQ(testkit::modals().shown, QStringList({"frmvenMotoristas"}));
  EXPECT_EQ(w->Mot_Nome, "TRANSPORTES SILVA");
  EXPECT_EQ(w->Mot_Docto, "12.345.678/0001-00");
  EXPECT_EQ(w->Mot_InsEst, "ISENTO");
  EXPECT_EQ(w->Mot_Ender, "RUA A, 1");
  EXPECT_EQ(w->Mot_Cidade, "RECIFE");
  EXPECT_EQ(w->Mot_Estado, "");
  EXPECT_EQ(w->cmbMotorista->currentText(), "TRANSPORTES SILVA");
  EXPECT_EQ(w->cmbMotorista->currentIndex(), -1);
  EXPECT_TRUE(w->tdbMot->text().isEmpty());
  // The vehicle: the stored state shown, a new plate and state written back.
  w->Vei_Placa = "KKK1234";
  w->Vei_Estado = "PE";
  testkit::modals().script("frmvenVeiculos", [](QWidget& d) {
    auto& v = static_cast<frmvenVeiculos&>(d);
    EXPECT_EQ(v.tdbPlaca->text(), "KKK1234");
    EXPECT_EQ(v.cmbUF->currentText(), "PE");
    v.tdbPlaca->setText("ABC1D23");
    v.cmbUF->setCurrentIndex(v.cmbUF->findText("SP"));
    v.cmbUF->setFocus();
    QTest::keyClick(v.cmbUF, Qt::Key_Return);
    EXPECT_TRUE(v.isVisible());
    v.close();
  });
  w->tdbVeic->setFocus();
  QTest::keyClick(w->tdbVeic, Qt::Key_F5);
  EXPECT_EQ(w->Vei_Placa, "ABC1D23");
  EXPECT_EQ(w->Vei_Estado, "SP");
  EXPECT_EQ(w->cmbVeiculo->currentText(), "ABC1D23");
  EXPECT_EQ(w->cmbVeiculo->currentIndex(), -1);
  EXPECT_TRUE(msgs().shown.isEmpty());
  // Clearing the sale empties the members; the dialog then shows nothing.
  w->Limpar();
  EXPECT_TRUE(w->Mot_Nome.isEmpty());
  EXPECT_TRUE(w->Vei_Estado.isEmpty());
}

TEST_P(VendaPagamento, KeysOfThePaymentPage) {
  condicao(6, "CAIXA", "+", "0", "N", 0, "T", "P", "D", "S", {{0, "000000002"}});
  auto* w = pronta(6, "42,3");
  w->cmdCalcPar_Click();
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  w->cmbEspecie->setCurrentIndex(w->cmbEspecie->findText("DINHEIRO"));
  w->tdbValEsp->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(w->tdbValEsp->valorOuZero(), C("42,3"));  // the proposal on entry
  w->tdbValEsp->setDinheiro(C("50"));
  QTest::keyClick(w->tdbValEsp, Qt::Key_Return);
  EXPECT_EQ(w->xaVendaEspecies.Count(1), 1);
  EXPECT_EQ(w->lblTroco->text(), "Troco: R$ 7,70");
  // Leaving the instalment field with a number beyond the plan keeps the focus there.
  w->tdbChParcela->setFocus();
  w->tdbChParcela->setText("2");
  msgs().answer(1);
  w->tdbChBanco->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(msgs().shown.last().text, "Parcela Inválida.");
  EXPECT_TRUE(w->tdbChParcela->hasFocus());
  // Enter in the condition list goes on to the price table.
  w->lstCondicoes->setFocus();
  QTest::keyClick(w->lstCondicoes, Qt::Key_Return);
  EXPECT_TRUE(w->tdbTabela->hasFocus());
}

VESK_DB_SUITE(VendaPagamento);

}  // namespace vendastelatest
