// The customer register's billing page, contacts, dependents and continuous-use products,
// and the agreement-company search.

#include "customers/tests/ClientesFixture.h"

#include "customers/Buscas.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/main/ScriptedModals.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QPushButton>

#include "common/shell/ProtocoloBotoes.h"

using namespace clientestest;

namespace {


class SatelitesClientesTest : public ClientesTest {
 protected:
  void SetUp() override {
    ClientesTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    estabelecimento(1, 2, "Loja Praia");
    for (auto [cod, nome, st] : {std::tuple{1, "VENDEDOR UM", "V"}, std::tuple{2, "VENDEDOR DOIS", "V"},
                                 std::tuple{3, "COMPRADOR", "C"}})
      cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status) values (1, ?, ?, ?)",
                       {cod, nome, st});
    cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor) "
                     "values (1, 1, 'A VISTA', '-', 0)");
    cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor) "
                     "values (1, 2, '30/60/90', '+', 2.5)");
    for (int i = 0; i < 3; ++i) cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num) values (1, 2)");
    cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao) values (1, 1, 70, 'POS SETE')");
    cliente(kCpf1, "ANA", 4);
  }
  // The register showing ANA, with the establishment of the list entry chosen.
  frmccrClientes* mostraAna(int entrada = 0) {
    frmccrClientes* w = abre();
    w->Procurar();
    w->CmbEstabe->setCurrentIndex(entrada);
    w->PreencheFaturamento();
    return w;
  }
  QVariant fat(const char* coluna, int est = 1) {
    return valor(QString("select %1 from clifor_fat where cf_docto = ? and emp_codigo = 1 and est_codigo = ?")
                     .arg(QString::fromLatin1(coluna)),
                 {kCpf1, est});
  }
};

TEST_P(SatelitesClientesTest, BillingWithoutARowShowsDefaultsAndSavesNullsAndCarteira) {
  frmccrClientes* w = mostraAna();
  EXPECT_EQ(w->CmbEstabe->currentText(), "Loja Centro");
  EXPECT_EQ(w->cmbVendedor->currentIndex(), -1);
  EXPECT_EQ(w->tdbVend->text(), "");
  EXPECT_EQ(w->tdbDescFinan->text(), "0");
  EXPECT_TRUE(w->optProtesto1->isChecked());
  for (QRadioButton* o : w->optForma) EXPECT_FALSE(o->isChecked());
  w->ctbGravar_Click();
  semMensagem();
  EXPECT_EQ(conta("select count(*) from clifor_fat"), 1);
  EXPECT_EQ(fat("cff_forma").toInt(), 0);
  EXPECT_TRUE(fat("col_codigo").isNull());
  EXPECT_TRUE(fat("cpr_num").isNull());
  EXPECT_TRUE(fat("pos_numero").isNull());
  EXPECT_EQ(fat("cf_protesto").toString(), "N");
}

TEST_P(SatelitesClientesTest, BillingRefusesANumberBoxThatHoldsNoNumberAndStoresNothing) {
  frmccrClientes* w = mostraAna();
  msgs().answerAll();
  const struct {
    QLineEdit* caixa;
    const char* texto;
    const char* esperado;
  } casos[] = {
      {w->tdbDescFinan, "5x", "O valor de \"Desconto Financeiro\" não é um número válido."},
      {w->tdbcomissao, "1,2,3", "O valor de \"Comissão\" não é um número válido."},
      {w->tdbDias, "abc", "O valor de \"Qtdes de Dias\" não é um número válido."},
  };
  for (const auto& c : casos) {
    for (QLineEdit* e : {w->tdbDescFinan, w->tdbcomissao, w->tdbDias}) e->setText("0");
    c.caixa->setText(QString::fromLatin1(c.texto));
    w->ctbGravar_Click();
    ASSERT_FALSE(msgs().shown.isEmpty()) << c.texto;
    EXPECT_TRUE(msgs().shown.last().text.startsWith(QString::fromUtf8(c.esperado))) << msgs().shown.last().text.toStdString();
    msgs().shown.clear();
    EXPECT_EQ(c.caixa->text(), QString::fromLatin1(c.texto));  // the typed text stays
    EXPECT_EQ(conta("select count(*) from clifor_fat"), 0);
  }
}

TEST_P(SatelitesClientesTest, BillingSavesInsertsThenUpdatesPerEstablishment) {
  frmccrClientes* w = mostraAna();
  w->cmbVendedor->setCurrentIndex(1);
  EXPECT_EQ(w->tdbVend->text(), w->cmbVendedor->currentData().toString());
  const int vendedor = w->cmbVendedor->currentData().toInt();
  w->lstCondicoes->setCurrentRow(1);
  w->optForma[3]->setChecked(true);
  w->optForma_Click(3);
  EXPECT_TRUE(w->cmbConvenio->isEnabled());
  w->cmbConvenio->setCurrentIndex(0);
  w->optForma[0]->setChecked(true);
  w->optForma_Click(0);
  EXPECT_FALSE(w->cmbConvenio->isEnabled());
  EXPECT_EQ(w->cmbConvenio->currentIndex(), 0);  // the terminal stays chosen
  w->optProtesto0->setChecked(true);
  w->tdbDias->setText("15");
  w->tdbcomissao->setText("2,5");
  w->ctbGravar_Click();
  EXPECT_EQ(fat("col_codigo").toInt(), vendedor);
  EXPECT_EQ(fat("pos_numero").toInt(), 70);
  EXPECT_EQ(fat("cf_protesto").toString(), "S");
  EXPECT_EQ(fat("cf_diaspro").toInt(), 15);
  EXPECT_DOUBLE_EQ(fat("cf_comissao").toDouble(), 2.5);
  EXPECT_EQ(fat("cff_forma").toInt(), 0);
  // Shown again as stored.
  EXPECT_EQ(w->tdbVend->text(), QString::number(vendedor));
  EXPECT_TRUE(w->optProtesto0->isChecked());
  // A second save updates the one row; a typed salesperson not in the list stores Null.
  w->tdbVend->setText("99");
  w->cmbVendedor->setCurrentIndex(-1);
  w->ctbGravar_Click();
  EXPECT_EQ(conta("select count(*) from clifor_fat"), 1);
  EXPECT_TRUE(fat("col_codigo").isNull());
  EXPECT_EQ(fat("pos_numero").toInt(), 70);
  // Another establishment gets its own row.
  w->CmbEstabe->setCurrentIndex(w->CmbEstabe->findText("Loja Praia"));
  w->PreencheFaturamento();
  EXPECT_EQ(w->cmbConvenio->count(), 1);  // the terminals of the program's current establishment
  w->ctbGravar_Click();
  EXPECT_EQ(conta("select count(*) from clifor_fat"), 2);
}

TEST_P(SatelitesClientesTest, BillingRefusesWithoutEstablishmentOrStoredCustomer) {
  frmccrClientes* w = abre();
  msgs().answer(1);
  w->ctbGravar_Click();
  esperaMensagem("Informe o estabelecimento!", 64, "Consistência");
  w->CmbEstabe->setCurrentIndex(0);
  msgs().answer(1);
  w->ctbGravar_Click();
  esperaMensagem("Não existe nenhum cliente incluido para salvar os dados para faturamento.\nInclua primeiro o cliente.",
                 64, "Consistência");
  EXPECT_EQ(conta("select count(*) from clifor_fat"), 0);
}

TEST_P(SatelitesClientesTest, ConditionLabelsShowTermsAndAdjustment) {
  frmccrClientes* w = mostraAna();
  w->lstCondicoes->setCurrentRow(w->lstCondicoes->row(w->lstCondicoes->findItems("30/60/90", Qt::MatchExactly)[0]));
  EXPECT_EQ(w->lblParcelas->text(), "3 parcelas");
  EXPECT_EQ(w->lblAlteracao->text(), "Acréscimo de 2,50%");
  w->lstCondPag->setCurrentRow(w->lstCondPag->row(w->lstCondPag->findItems("A VISTA", Qt::MatchExactly)[0]));
  EXPECT_EQ(w->LblPar->text(), "1 parcela");
  EXPECT_EQ(w->LblDesc->text(), "Desconto de 0,00%");
}

namespace {
// Puts the grid's current cell on a row (from 0; the new-row line is RowCount()) and column.
void celulaDaGrade(widgets::ListGrid* g, int linha, int coluna) {
  g->setFocus();
  g->setCurrentIndex(g->model()->index(linha, coluna));
}
// The editor open in the grid, if any.
template <class T = QLineEdit>
T* editorDaGrade(widgets::ListGrid* g) {
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (T* e : g->findChildren<T*>())
    if (!e->isHidden()) return e;  // a closed editor is hidden until it is deleted
  return nullptr;
}
// Types into the current cell as a user: the first key opens the editor, Enter hands the value over.
void digitaNaGrade(widgets::ListGrid* g, const QString& texto) {
  QTest::keyClick(g, texto.at(0).toLatin1());
  if (auto* editor = editorDaGrade(g)) {
    QTest::keyClicks(editor, texto.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
  }
  QApplication::processEvents();
}
}  // namespace

TEST_P(SatelitesClientesTest, ContactsAreAddedChangedAndDeletedInTheirGrid) {
  cnnBanco.Execute("insert into contclifor (clifor_docto, ccf_cod, ccf_nome) values (?, 1, 'A')", {kCpf1});
  cnnBanco.Execute("insert into contclifor (clifor_docto, ccf_cod, ccf_nome) values (?, 2, 'B')", {kCpf1});
  cnnBanco.Execute("insert into contclifor (clifor_docto, ccf_cod, ccf_nome) values (?, 5, 'C')", {kCpf1});
  frmccrClientes* w = mostraAna();
  widgets::ListGrid* g = w->grdContatos;
  ASSERT_EQ(g->RowCount(), 3);
  celulaDaGrade(g, 3, 2);
  digitaNaGrade(g, "JOSE");
  celulaDaGrade(g, 3, 3);
  digitaNaGrade(g, "GERENTE");
  QTest::keyClick(g, Qt::Key_Up);  // leaves the row: written
  semMensagem();
  EXPECT_EQ(valor("select ccf_cod from contclifor where ccf_nome = 'JOSE'").toInt(), 6);
  EXPECT_EQ(valor("select ccf_obs from contclifor where ccf_cod = 6").toString(), "GERENTE");
  EXPECT_EQ(valor("select clifor_docto from contclifor where ccf_cod = 6").toString(), kCpf1);
  EXPECT_EQ(g->RowCount(), 4);

  // A remark changed; a name cut at 30 characters.
  celulaDaGrade(g, 0, 3);
  digitaNaGrade(g, "LIGAR DE MANHA");
  celulaDaGrade(g, 0, 2);
  digitaNaGrade(g, QString(35, 'N'));
  celulaDaGrade(g, 2, 2);
  EXPECT_EQ(valor("select ccf_obs from contclifor where ccf_cod = 1").toString(), "LIGAR DE MANHA");
  EXPECT_EQ(valor("select ccf_nome from contclifor where ccf_cod = 1").toString(), QString(30, 'N'));

  // The current row deleted; the numbers are not reused.
  celulaDaGrade(g, 1, 2);
  QTest::keyClick(g, Qt::Key_Delete);
  EXPECT_EQ(conta("select count(*) from contclifor where ccf_cod = 2"), 0);
  EXPECT_EQ(g->RowCount(), 3);
  semMensagem();

  // A party not stored takes no contact.
  w->Limpar();
  w->tdbNumDocto->setTexto(kCpf2);
  w->CarregaContatos();
  msgs().answer(1);
  celulaDaGrade(g, 0, 2);
  QTest::keyClick(g, 'X');
  esperaMensagem("Inclua o cliente/fornecedor antes de digitar os contatos.", 64, "Procura Tabela clifor");
  EXPECT_EQ(editorDaGrade(g), nullptr);
  EXPECT_EQ(g->RowCount(), 0);
  EXPECT_EQ(conta("select count(*) from contclifor"), 3);
}

TEST_P(SatelitesClientesTest, DependentsTakeTheirSexDateAndACardOfAtMostTwentyCharacters) {
  frmccrClientes* w = mostraAna();
  widgets::ListGrid* g = w->grdDep;
  ASSERT_EQ(g->RowCount(), 0);
  celulaDaGrade(g, 0, 1);
  digitaNaGrade(g, "FILHO");
  celulaDaGrade(g, 0, 2);
  digitaNaGrade(g, "01022010");
  celulaDaGrade(g, 0, 3);
  g->QAbstractItemView::edit(g->model()->index(0, 3));
  auto* sexo = editorDaGrade<QComboBox>(g);
  ASSERT_NE(sexo, nullptr);
  EXPECT_EQ(sexo->itemText(0), "Masculino");
  EXPECT_EQ(sexo->itemText(1), "Femenino");
  sexo->setCurrentIndex(0);
  QTest::keyClick(sexo, Qt::Key_Return);
  QApplication::processEvents();
  celulaDaGrade(g, 0, 6);
  digitaNaGrade(g, QString(20, '1'));
  msgs().answer(1);
  digitaNaGrade(g, QString(21, '2'));
  esperaMensagem("Atenção, campo para 20 caracteres.", 64, "Cadastro de clientes");
  EXPECT_EQ(g->model()->index(0, 6).data().toString(), QString(20, '1'));
  EXPECT_EQ(g->model()->index(0, 3).data().toString(), "Masculino");
  QTest::keyClick(g, Qt::Key_Down);  // the new-row line: the row is left
  semMensagem();
  EXPECT_EQ(conta("select count(*) from DEPENDENTES where cf_docto = ?", {kCpf1}), 1);
  EXPECT_EQ(valor("select DEP_NOME from DEPENDENTES").toString(), "FILHO");
  EXPECT_EQ(valor("select DEP_SEXO from DEPENDENTES").toString(), "M");
  EXPECT_EQ(valor("select DEP_NASCTO from DEPENDENTES").toDateTime().date(), QDate(2010, 2, 1));
  EXPECT_EQ(valor("select dep_cartao from DEPENDENTES").toString(), QString(20, '1'));

  w->Limpar();
  w->tdbNumDocto->setTexto(kCpf2);
  w->CarregaDependentes();
  msgs().answer(1);
  celulaDaGrade(g, 0, 1);
  QTest::keyClick(g, 'X');
  esperaMensagem("Inclua o cliente/fornecedor antes de digitar os Dependentes.", 64, "Procura Tabela clifor");
  EXPECT_EQ(conta("select count(*) from DEPENDENTES"), 1);
}

TEST_P(SatelitesClientesTest, ContinuousUseForecastSaveAndDelete) {
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_qtde_emb) values ('P1', 'LOSARTANA', 'P', 30)");
  frmccrClientes* w = mostraAna();
  w->tdbDCodigo->setText("p1");
  EXPECT_TRUE(w->leprodutos());
  EXPECT_EQ(w->tdbDDescricao->text(), "LOSARTANA");
  w->tdbDCodigo->setText("P1");
  w->tdbQtdeDias->setText("2");
  w->tdbUltimaCompra->setText("3");
  w->tdbDataUltCompra->setText("01/03/2024");
  w->tdbUltimaCompra_LostFocus();
  EXPECT_EQ(w->tdbDataPrevisao->text(), "15/04/2024");
  w->cmdGravar_Click();
  semMensagem();
  EXPECT_EQ(w->grdUso->RowCount(), 1);
  EXPECT_EQ(valor("select cont_dt_proxima from clientes_continuo").toDate(), QDate(2024, 4, 15));
  EXPECT_EQ(w->tdbDCodigo->text(), "");
  EXPECT_EQ(w->tdbQtdeDias->text(), "0");
  // The same product again, and an unknown one.
  w->tdbDCodigo->setText("P1");
  msgs().answer(1);
  w->cmdGravar_Click();
  esperaMensagem("Produto já gravado para este cliente", 64, "Cadastro de Clientes");
  w->tdbDCodigo->setText("P9");
  msgs().answer(1);
  w->cmdGravar_Click();
  esperaMensagem("Produto não cadastrado!", 64, "Cadastro de produtos");
  EXPECT_EQ(conta("select count(*) from clientes_continuo"), 1);
  // Deleting: No keeps the row, Yes removes it.
  w->grdUso->MoveFirst();
  msgs().answer(7);
  w->grdUso_BeforeDelete();
  esperaMensagem("Confirma Exclusão de Produto de Uso Contínuo?", 292, "Cadastro de Clientes");
  EXPECT_EQ(conta("select count(*) from clientes_continuo"), 1);
  w->grdUso->MoveFirst();
  msgs().answer(6);
  w->grdUso_BeforeDelete();
  msgs().shown.clear();
  EXPECT_EQ(conta("select count(*) from clientes_continuo"), 0);
  EXPECT_EQ(w->grdUso->RowCount(), 0);
}

TEST_P(SatelitesClientesTest, AgreementSearchListsEnabledCompaniesWithATerminalHere) {
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_desabilitado, con_web) "
                   "values (7, 'SETE ALFA', 70, 'N', '1')");
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_desabilitado) "
                   "values (8, 'SETE BETA', 70, 'S')");
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_desabilitado) "
                   "values (9, 'SETE GAMA', 90, 'N')");
  frmccrClientes* w = abre();
  w->tdbCodConv->setText("sete");
  w->wTipo_Cons = "N";
  objFormAtivo = w;
  {
    frmccrBuscaConv busca;
    ASSERT_EQ(busca.grdProdutos->RowCount(), 1);
    busca.rsConveniadas.MoveFirst();
    busca.Escolhe();
  }
  EXPECT_EQ(w->tdbCodConv->text(), "7");
  EXPECT_EQ(w->tdbDescConv->text(), "SETE ALFA");
  EXPECT_EQ(w->tdbCodPos->text(), "70");
  // A sale closing the search without a choice carries no agreement company.
  QWidget venda;
  venda.setObjectName("frmvenVendasComanda");
  for (const char* n : {"tdbCodConv", "tdbDescConv", "tdbCodPos", "con_codigo", "con_cod_conv", "con_web"}) {
    auto* e = new QLineEdit(&venda);
    e->setObjectName(n);
  }
  venda.findChild<QLineEdit*>("tdbCodConv")->setText("7");
  venda.setProperty("wTipo_Cons", "C");
  venda.setProperty("wCon_Web", "1");
  objFormAtivo = &venda;
  {
    frmccrBuscaConv busca;
    EXPECT_EQ(busca.grdProdutos->RowCount(), 1);
    busca.reject();
  }
  EXPECT_EQ(venda.findChild<QLineEdit*>("tdbCodConv")->text(), "");
  EXPECT_EQ(venda.property("wCon_Web").toString(), "");
  objFormAtivo = w;
}

VESK_DB_SUITE(SatelitesClientesTest);

}  // namespace

namespace {

class JanelaClientesTest : public SatelitesClientesTest {};

TEST_P(JanelaClientesTest, ActivationRefillsListsAndChoosesAgainByCode) {
  cnnBanco.Execute("insert into grupo (gru_codigo, gru_descricao) values (5, 'GRUPO CINCO')");
  frmccrClientes* w = mostraAna();
  w->cmbVendedor->setCurrentIndex(w->cmbVendedor->findText("VENDEDOR DOIS"));
  w->cmbGrupo->setCurrentIndex(0);
  const QVariant vendedor = w->cmbVendedor->currentData();
  w->CmbComprador->setCurrentIndex(0);
  w->Form_Activate();
  EXPECT_EQ(w->CmbEstabe->currentIndex(), -1);
  EXPECT_EQ(w->cmbVendedor->currentData(), vendedor);
  EXPECT_EQ(w->CmbComprador->currentText(), "COMPRADOR");
  EXPECT_EQ(w->cmbGrupo->currentText(), "GRUPO CINCO");
  // A collaborator no longer a salesperson is not chosen again.
  cnnBanco.Execute("update colaboradores set col_status = 'X' where col_nome = 'VENDEDOR DOIS'");
  w->Form_Activate();
  EXPECT_EQ(w->cmbVendedor->currentIndex(), -1);
}

TEST_P(JanelaClientesTest, KeysReachTheRouterTheLookupAndTheFocusRing) {
  frmccrClientes* w = abre();
  testkit::modals().script("frmCep", [](QWidget& d) { d.findChild<QPushButton*>("cmdVoltar")->click(); });
  shelltest::tecla(w->tdbObs, Qt::Key_F1);
  EXPECT_EQ(testkit::modals().shown, QStringList({"frmCep"}));
  w->cmbStatus->setFocus();
  shelltest::tecla(w->cmbStatus, Qt::Key_Return);
  EXPECT_EQ(w->focusWidget(), w->TdbDataCad);
  // F7 runs the search through the router.
  w->tdbNome->setText("ANA");
  objFormAtivo = w;
  short tecla = ProtocoloBotoes::vbKeyF7;
  EXPECT_TRUE(ProtocoloBotoes::ExecutaBotao(QString(), tecla));
  EXPECT_EQ(w->tdbNumDocto->texto(), kCpf1);
  // "Consulta Cheques" passes the person type and document as shown.
  int criadas = 0;
  Formularios::Registra("frmvenVendasConsultaCheque", [&]() -> QWidget* {
    ++criadas;
    auto* j = new QWidget;
    j->setObjectName("frmvenVendasConsultaCheque");
    return j;
  });
  w->cmdCheques_Click();
  EXPECT_EQ(criadas, 1);
  QWidget* consulta = Formularios::Carregada("frmvenVendasConsultaCheque");
  ASSERT_NE(consulta, nullptr);
  EXPECT_EQ(consulta->property("tipo").toString(), "F");
  EXPECT_EQ(consulta->property("documento").toString(), kCpf1);
  Formularios::Descarrega(consulta);
}

VESK_DB_SUITE(JanelaClientesTest);

}  // namespace
