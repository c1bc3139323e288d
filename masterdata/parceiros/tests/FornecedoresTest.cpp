// The supplier register (its checks in order, inclusion, update, search, deletion, billing
// data per establishment, contacts) and the replacement of a CPF/CNPJ across the database.

#include "masterdata/tests/CadastroFixture.h"

#include "common/Sessao.h"
#include "customers/CadastroCliFor.h"
#include "customers/frmCep.h"
#include "customers/tests/PeerCep.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/Screen.h"
#include "tests/support/main/ScriptedModals.h"
#include "masterdata/parceiros/frmcadManutClientes.h"
#include "masterdata/parceiros/frmccpFornecedores.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace cadastrotest;

namespace {

const QString kCnpjA = "11.222.333/0001-81";
const QString kCnpjB = "45.997.418/0001-53";
const QString kCpfA = "529.982.247-25";
const QString kIeSP = "110.042.490.114";  // valid for SP only

class FornecedoresTest : public CadastroTest {
 protected:
  void SetUp() override {
    CadastroTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_desabilitado) values "
                     "(1, 1, 'Loja Centro', 'N'), (2, 1, 'Segunda Loja', 'N'), (1, 2, 'Fechada', 'S')");
    cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values "
                     "(1, 7, 'ANA', 'V', 'N'), (1, 8, 'BRUNO', 'C', 'N'), (2, 9, 'CARLA', 'V', 'N')");
    cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, "
                     "cpr_desabilitado) values (1, 3, '30 DIAS', '-', 2.5, 'N'), (1, 4, '30/60', '+', 1, 'N')");
    cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num) values (1, 4)");
    cnnBanco.Execute("insert into convenios (emp_codigo, conv_docto, conv_nome, conv_desabilitado) values "
                     "(1, ?, 'CONVENIO UM', 'N')",
                     {kCnpjB});
  }

  void TearDown() override {
    for (const QPointer<QWidget>& w : abertas_)
      if (w) Formularios::Descarrega(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CadastroTest::TearDown();
  }
  template <class T>
  T* guarda(T* w) {
    abertas_ << QPointer<QWidget>(w);
    return w;
  }
  QList<QPointer<QWidget>> abertas_;

  frmccpFornecedores* abre() {
    auto* w = guarda(abreJanela<frmccpFornecedores>("btnCadastrosForn", "frmccpFornecedores"));
    if (w) {
      objFormAtivo = w;
      w->Form_Activate();
    }
    semMensagem();
    return w;
  }
  void parte(const QString& docto, int status, const QString& nome, int tipo = 1, const QVariant& codigo = {}) {
    cnnBanco.Execute("insert into clifor (cf_docto, cf_tipo_docto, cf_nome, cf_status, cf_codigo, cf_pais, "
                     "cf_desabilitado) values (?, ?, ?, ?, ?, 'BRASIL', 'N')",
                     {docto, tipo, nome, status, codigo.isValid() ? codigo : QVariant(QMetaType(QMetaType::QString))});
  }
  static void uf(QComboBox* c, const char* sigla) { c->setCurrentIndex(c->findText(QString::fromLatin1(sigla))); }
  // A valid legal-person supplier in the boxes.
  static void preenche(frmccpFornecedores* w, const QString& docto = kCnpjA) {
    w->optDocto1->setChecked(true);
    w->optDocto_Click();
    w->tdbNumDocto->setTexto(docto);
    w->tdbNome->setText("distribuidora sul");
    w->tdbEnder->setText("rua a, 1");
    w->TdbCEP->setTexto("01310-100");
    w->tdbCidade->setText("sao paulo");
    uf(w->cmbUF, "SP");
    w->Tdbpais->setText("Brasil");
    w->cmdOMesmo_Click();
    w->cmdMesmoEnt_Click();
  }
  int conta(const QString& sql, const QVariantList& p = {}) { return valor(sql, p).toInt(); }
};

// ---- Entry checks

TEST_P(FornecedoresTest, EntryChecksReportTheFirstFailingFieldInOrder) {
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  // Each step: what breaks the otherwise valid boxes, and the message it gives.
  const struct {
    std::function<void(frmccpFornecedores*)> estraga;
    const char* mensagem;
    const char* foco;
  } casos[] = {
      {[](auto* f) { f->tdbNumDocto->clear(); }, "Documento não pode ser zero.", "tdbNumDocto"},
      {[](auto* f) { f->tdbNumDocto->setTexto("11.222.333/0001-80"); }, "CNPJ inválido! Corrija!", "tdbNumDocto"},
      {[](auto* f) {
         f->optDocto0->setChecked(true);
         f->optDocto_Click();
         f->tdbNumDocto->setTexto("529.982.247-26");
       },
       "CPF inválido! Corrija!", "tdbNumDocto"},
      {[](auto* f) { f->tdbNome->setText("   "); }, "Nome não pode ser em branco.", "tdbNome"},
      {[](auto* f) { f->cmbStatus->setCurrentIndex(-1); }, "Selecione o status!", "cmbStatus"},
      {[](auto* f) { f->cmbEnquadra->setCurrentIndex(-1); }, "Selecione o enquadramento!", "cmbEnquadra"},
      {[](auto* f) { f->tdbEnder->clear(); }, "Endereço não pode ser em branco.", "tdbEnder"},
      {[](auto* f) { f->TdbCEP->setTexto("0131010"); }, "CEP não pode ter menos de 8 (oito) algarismos.", "TdbCEP"},
      {[](auto* f) { f->tdbCidade->clear(); }, "Cidade não pode ser em branco.", "tdbCidade"},
      {[](auto* f) { f->cmbUF->setCurrentIndex(-1); }, "UF não pode ser em branco.", "cmbUF"},
      {[](auto* f) { f->tdbEnderCob->clear(); }, "Endereço de cobrança não pode ser em branco.", "tdbEnderCob"},
      {[](auto* f) { f->tdbCEPCob->clear(); }, "CEP de cobrança não pode ter menos de 8 (oito) algarismos.",
       "tdbCEPCob"},
      {[](auto* f) { f->tdbCidadeCob->clear(); }, "Cidade de cobrança não pode ser em branco.", "tdbCidadeCob"},
      {[](auto* f) { f->cmbUFCob->setCurrentIndex(-1); }, "UF de cobrança não pode ser em branco.", "cmbUFCob"},
      {[](auto* f) { f->tdbEnderEnt->clear(); }, "Endereço de entrega não pode ser em branco.", "tdbEnderEnt"},
      {[](auto* f) { f->tdbCEPEnt->clear(); }, "CEP de entrega não pode ter menos de 8 (oito) algarismos.",
       "tdbCEPEnt"},
      {[](auto* f) { f->tdbCidadeEnt->clear(); }, "Cidade de entrega não pode ser em branco.", "tdbCidadeEnt"},
      {[](auto* f) { f->cmbUFEnt->setCurrentIndex(-1); }, "UF de entrega não pode ser em branco.", "cmbUFEnt"},
      {[](auto* f) { f->Tdbpais->clear(); }, "País não pode ser em branco.", "Tdbpais"},
      {[](auto* f) { f->tdbIERG->setText("123"); }, "Inscrição Estadual Inválida.", "tdbIERG"},
      // The registration is judged by the main state, not the billing one.
      {[](auto* f) {
         f->tdbIERG->setText(kIeSP);
         uf(f->cmbUF, "PE");
       },
       "Inscrição Estadual Inválida.", "tdbIERG"},
  };
  for (const auto& c : casos) {
    w->Limpar();
    preenche(w);
    c.estraga(w);
    EXPECT_FALSE(w->ConsisteCampos()) << c.mensagem;
    esperaMensagem(QString::fromUtf8(c.mensagem), 64, "Consistência");
    EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco))
        << c.mensagem;
  }
  // Passing: a valid registration of the main state, a natural person's registration is never
  // judged, and an empty registration passes.
  for (auto ajusta : std::initializer_list<std::function<void(frmccpFornecedores*)>>{
           [](auto* f) { f->tdbIERG->setText(kIeSP); },
           [](auto* f) {
             f->optDocto0->setChecked(true);
             f->optDocto_Click();
             f->tdbNumDocto->setTexto(kCpfA);
             f->tdbIERG->setText("123");
           },
           [](auto* f) { f->tdbIERG->clear(); }}) {
    w->Limpar();
    preenche(w);
    ajusta(w);
    EXPECT_TRUE(w->ConsisteCampos());
    semMensagem();
  }
}

// ---- Load, inclusion, update, deletion

TEST_P(FornecedoresTest, OpensEmptyAndIncludesWithBothProbes) {
  parte(kCpfA, 4, "CLIENTE UM", 0, "C1");
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Fornecedores - [Registros Atuais: 0]");
  EXPECT_EQ(w->cmbStatus->currentText(), "Fornecedor Ativo");
  EXPECT_EQ(w->cmbEnquadra->currentText(), "Outras");

  // A document stored as a customer is refused with its status.
  w->Limpar();
  preenche(w);
  w->optDocto0->setChecked(true);
  w->optDocto_Click();
  w->tdbNumDocto->setTexto(kCpfA);
  w->Incluir();
  esperaMensagem("Documento já cadastrado como Cliente Ativo.", 16, "Inclusão Tabela clifor");
  // A code stored for another party, typed in lower case with blanks.
  w->Limpar();
  preenche(w);
  w->tdbCodigo->setText(" c1 ");
  w->Incluir();
  esperaMensagem("Código já cadastrado como Cliente Ativo.", 16, "Inclusão Tabela clifor");
  EXPECT_EQ(conta("select count(*) from clifor"), 1);

  w->Limpar();
  preenche(w);
  w->tdbCodigo->setText(" f9 ");
  w->tdbEMail->setText("Compras@Sul.com");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select cf_codigo from clifor where cf_docto = ?", {kCnpjA}).toString(), "F9");
  EXPECT_EQ(valor("select cf_nome from clifor where cf_docto = ?", {kCnpjA}).toString(), "DISTRIBUIDORA SUL");
  EXPECT_EQ(valor("select cf_email from clifor where cf_docto = ?", {kCnpjA}).toString(), "compras@sul.com");
  EXPECT_EQ(valor("select cf_cep from clifor where cf_docto = ?", {kCnpjA}).toLongLong(), 1310100);
  EXPECT_EQ(valor("select cf_status from clifor where cf_docto = ?", {kCnpjA}).toInt(), 0);
  EXPECT_TRUE(w->tdbNome->text().isEmpty());  // cleared after the inclusion

  // A blank code is stored as Null, so several suppliers may have none.
  w->Limpar();
  preenche(w, kCnpjB);
  w->Incluir();
  semMensagem();
  EXPECT_TRUE(valor("select cf_codigo from clifor where cf_docto = ?", {kCnpjB}).isNull());
}

TEST_P(FornecedoresTest, ANewSupplierHasTheCountryProposedAndTheInclusionIsSaid) {
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Tdbpais->text(), "BRASIL");
  preenche(w);
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select cf_pais from clifor where cf_docto = ?", {kCnpjA}).toString(), "BRASIL");
  EXPECT_EQ(ui::screen().panelText(5), "Fornecedor incluído.");
  EXPECT_EQ(w->Tdbpais->text(), "BRASIL");  // the cleared form proposes it again
}

TEST_P(FornecedoresTest, UpdateWritesTheRowOfTheTypedDocumentAndDeleteReRunsTheSearch) {
  parte(kCnpjA, 0, "PRIMEIRO", 1, "A1");
  parte(kCnpjB, 0, "SEGUNDO", 1, "B1");
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  // The window opened empty: the update goes to the stored row of the typed document.
  preenche(w, kCnpjB);
  w->tdbCodigo->setText("b1");
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(valor("select cf_nome from clifor where cf_docto = ?", {kCnpjB}).toString(), "DISTRIBUIDORA SUL");
  EXPECT_EQ(valor("select cf_nome from clifor where cf_docto = ?", {kCnpjA}).toString(), "PRIMEIRO");
  // The code of another party is refused.
  w->tdbCodigo->setText("A1");
  w->Atualiza();
  esperaMensagem("Código já cadastrado como Fornecedor Ativo.", 16, "Atualiza Tabela clifor");
  // A document no party has.
  preenche(w, "12.345.678/0001-95");
  w->Atualiza();
  esperaMensagem("Fornecedor não cadastrado.", 16, "Atualiza Tabela clifor");

  // Search by name, then delete the one row found: the window ends cleared and empty.
  w->Limpar();
  w->imgFiltro_Click(3);
  w->tdbNome->setText("prim");
  w->Procurar();
  semMensagem();
  ASSERT_EQ(w->tdbNumDocto->texto(), kCnpjA);
  msgs().answerAll(false);
  msgs().answer(6);
  w->Excluir();
  EXPECT_EQ(msgs().shown.value(0).text, "Confirma Exclusão do Fornecedor?");
  EXPECT_EQ(msgs().shown.value(0).style, 292);
  msgs().shown.clear();
  EXPECT_EQ(conta("select count(*) from clifor where cf_docto = ?", {kCnpjA}), 0);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Fornecedores - [Registros Atuais: 0]");
  EXPECT_TRUE(w->tdbNome->text().isEmpty());
}

// ---- Search

TEST_P(FornecedoresTest, SearchFollowsTheSwitchesStatusGroupsAndSalesperson) {
  parte("11.111.111/0001-91", 0, "ALFA", 1);
  parte("22.222.222/0001-91", 2, "BETA", 1);
  parte("33.333.333/0001-91", 1, "GAMA", 1);
  parte("44.444.444/0001-91", 4, "DELTA", 1);  // a customer only: never found
  parte(kCpfA, 0, "EPSILON", 0);
  cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, col_codigo) values (?, 1, 1, 7)",
                   {"22.222.222/0001-91"});
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  auto achados = [&] {
    QStringList nomes;
    for (w->adoRSCadastro.MoveFirst(); !w->adoRSCadastro.Eof(); w->adoRSCadastro.MoveNext())
      nomes << w->adoRSCadastro.value("cf_nome").toString();
    return nomes.join(',');
  };
  const struct {
    bool status, pessoa;
    int entrada;     // status list entry
    bool juridica;
    const char* vendedor;
    const char* esperado;
  } casos[] = {
      {true, true, 0, false, "", "EPSILON"},
      {true, true, 0, true, "", "ALFA"},
      {true, false, 2, true, "", "ALFA,BETA,EPSILON"},  // "Cliente/Fornecedor Ativo" takes status 0 too
      {true, false, 3, true, "", "GAMA"},
      {false, false, 0, true, "", "ALFA,BETA,EPSILON,GAMA"},
      {false, false, 0, true, "7", "BETA"},
  };
  for (const auto& c : casos) {
    w->Limpar();
    if (w->filtroStatus() != c.status) (c.status ? w->imgNaoFiltro_Click(1) : w->imgFiltro_Click(1));
    if (w->filtroPessoa() != c.pessoa) (c.pessoa ? w->imgNaoFiltro_Click(3) : w->imgFiltro_Click(3));
    w->cmbStatus->setCurrentIndex(c.entrada);
    (c.juridica ? w->optDocto1 : w->optDocto0)->setChecked(true);
    w->tdbVend->setText(c.vendedor);
    w->Procurar();
    semMensagem();
    EXPECT_EQ(achados(), c.esperado) << c.esperado;
  }
  // Nothing found: the message, and the boxes keep what was typed.
  w->Limpar();
  w->tdbNome->setText("zzz");
  w->Procurar();
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela clifor");
  EXPECT_EQ(w->tdbNome->text(), "zzz");
  EXPECT_EQ(w->windowTitle(), "Cadastro de Fornecedores - [Registros Atuais: 0]");
  // A salesperson code that is not a number goes through the error path.
  w->tdbNome->clear();
  w->tdbVend->setText("x");
  w->Procurar();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("As informações para procura não são válidas."));
  EXPECT_EQ(msgs().shown[0].style, 32);
  msgs().shown.clear();
}

// ---- Billing data per establishment

TEST_P(FornecedoresTest, BillingRowsPerEstablishment) {
  parte(kCnpjA, 0, "PRIMEIRO");
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->CmbEstabe->count(), 2);  // the disabled establishment is not offered
  w->ctbGravar_Click();
  esperaMensagem("Informe o estabelecimento!", 64, "Consistência");

  w->optDocto1->setChecked(true);
  w->optDocto_Click();
  w->tdbNumDocto->setTexto(kCnpjA);
  w->Procurar();
  semMensagem();
  ASSERT_EQ(w->CmbEstabe->currentText(), "Loja Centro");
  // No stored row: the lists of the establishment's company, none chosen.
  ASSERT_EQ(w->cmbVendedor->count(), 1);
  EXPECT_EQ(w->cmbVendedor->currentIndex(), -1);
  EXPECT_EQ(w->tdbCodPedido->text().trimmed(), "0");
  w->tdbVend->setText("7");
  w->codigoDeixado(w->tdbVend);
  EXPECT_EQ(w->cmbVendedor->currentText(), "ANA");
  w->CmbComprador->setCurrentIndex(0);
  w->lstCondicoes->setCurrentRow(w->lstCondicoes->count() - 1);
  w->lstCondicoes_Click();
  EXPECT_EQ(w->lblAlteracao->text(), "Acréscimo de 1,00%");
  EXPECT_EQ(w->lblParcelas->text(), "1 parcelas");
  w->lstCondPag->setCurrentRow(0);
  w->lstCondPag_Click();
  EXPECT_EQ(w->LblDesc->text(), "Desconto de 2,50%");
  EXPECT_EQ(w->LblPar->text(), "1 parcela");
  w->optForma[3]->setChecked(true);
  w->optForma_Click(3);
  EXPECT_TRUE(w->cmbConvenio->isEnabled());
  w->cmbConvenio->setCurrentIndex(0);
  w->tdbDescFinan->setText("2,5");
  w->tdbNivel->setText("3");
  w->tdbCodPedido->setText("12");
  w->ctbGravar_Click();
  semMensagem();
  const QString linha = "select %1 from clifor_fat where cf_docto = ? and emp_codigo = 1 and est_codigo = 1";
  EXPECT_EQ(valor(linha.arg("col_codigo"), {kCnpjA}).toInt(), 7);
  EXPECT_EQ(valor(linha.arg("com_codigo"), {kCnpjA}).toInt(), 8);
  EXPECT_EQ(valor(linha.arg("cpr_num"), {kCnpjA}).toInt(), 4);
  EXPECT_EQ(valor(linha.arg("cpr_numcompra"), {kCnpjA}).toInt(), 3);
  EXPECT_EQ(valor(linha.arg("cff_forma"), {kCnpjA}).toInt(), 3);
  EXPECT_EQ(valor(linha.arg("conv_docto"), {kCnpjA}).toString(), kCnpjB);
  EXPECT_EQ(valor(linha.arg("cf_nivel"), {kCnpjA}).toString(), "3");
  EXPECT_DOUBLE_EQ(valor(linha.arg("cf_descfinan"), {kCnpjA}).toDouble(), 2.5);
  EXPECT_EQ(valor(linha.arg("par_distribuidora"), {kCnpjA}).toInt(), 12);

  // Update: the electronic order code is not touched, nor the agreement when none is chosen.
  w->tdbCodPedido->setText("99");
  w->cmbConvenio->setCurrentIndex(-1);
  w->optForma[0]->setChecked(true);
  w->ctbGravar_Click();
  semMensagem();
  EXPECT_EQ(conta("select count(*) from clifor_fat"), 1);
  EXPECT_EQ(valor(linha.arg("par_distribuidora"), {kCnpjA}).toInt(), 12);
  EXPECT_EQ(valor(linha.arg("conv_docto"), {kCnpjA}).toString(), kCnpjB);
  EXPECT_EQ(valor(linha.arg("cff_forma"), {kCnpjA}).toInt(), 0);
  EXPECT_EQ(w->tdbCodPedido->text().trimmed(), "12");  // shows what is stored again

  // An agreement removed since the lists were filled: reported, the stored row kept.
  w->PreencheDetalhesEstab();
  w->cmbConvenio->setCurrentIndex(0);
  w->tdbNivel->setText("4");
  cnnBanco.Execute("delete from convenios");
  w->ctbGravar_Click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível gravar os dados de faturamento."));
  EXPECT_EQ(msgs().shown[0].style, 16);
  msgs().shown.clear();
  EXPECT_EQ(valor(linha.arg("cf_nivel"), {kCnpjA}).toString(), "3");

  // The document box no longer shows the current supplier: nothing is written.
  w->tdbNumDocto->setTexto(kCnpjB);
  w->tdbNivel->setText("5");
  w->ctbGravar_Click();
  esperaMensagem("Fornecedor não cadastrado.", 16, "Inclusão Tabela clifor");
  EXPECT_EQ(valor(linha.arg("cf_nivel"), {kCnpjA}).toString(), "3");
  EXPECT_EQ(conta("select count(*) from clifor_fat"), 1);

  // Another company's establishment offers that company's salespeople.
  w->tdbNumDocto->setTexto(kCnpjA);
  w->CmbEstabe->setCurrentIndex(w->CmbEstabe->findText("Segunda Loja"));
  w->PreencheDetalhesEstab();
  ASSERT_EQ(w->cmbVendedor->count(), 1);
  EXPECT_EQ(w->cmbVendedor->itemText(0), "CARLA");
  EXPECT_EQ(w->cmbConvenio->count(), 0);
  EXPECT_EQ(w->tdbNivel->text(), "");
}

// ---- Contacts

TEST_P(FornecedoresTest, ContactsAreNumberedWithinTheirParty) {
  parte(kCnpjA, 0, "PRIMEIRO");
  for (int n : {1, 2, 5})
    cnnBanco.Execute("insert into contclifor (clifor_docto, ccf_cod, ccf_nome) values (?, ?, 'X')", {kCnpjA, n});
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  db::Recordset linha;
  linha.Open("select * from contclifor where clifor_docto = ?", cnnBanco, db::Mode::Dynamic, {kCnpjA});
  linha.AddNew();
  ASSERT_TRUE(CadastroCliFor::NovoContato(linha, kCnpjA));
  EXPECT_EQ(linha.value("ccf_cod").toInt(), 6);
  EXPECT_EQ(linha.value("clifor_docto").toString(), kCnpjA);
  linha.CancelUpdate();
  ASSERT_TRUE(CadastroCliFor::NovoContato(linha, kCnpjB) == false);
  esperaMensagem("Inclua o cliente/fornecedor antes de digitar os contatos.", 64, "Procura Tabela clifor");
  // The supplier shown shows its contacts; clearing empties the grid.
  w->optDocto1->setChecked(true);
  w->optDocto_Click();
  w->tdbNumDocto->setTexto(kCnpjA);
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->grdContatos->model()->rowCount() >= 3, true);
  EXPECT_EQ(w->adoRSContatos.RecordCount(), 3);
  w->Limpar();
  EXPECT_EQ(w->adoRSContatos.RecordCount(), 0);
}

// ---- Address lookups and entry aids

TEST_P(FornecedoresTest, PostalCodeLookupByF1SetsCityCodeMasksAndCountry) {
  clientestest::PeerCep peer;
  settings::IniFile::write(root->iniFile(), "Cep", "Servidor", peer.endereco());
  cnnBanco.Execute("insert into cidades (cid_codigo, cid_nome, cid_uf) values ('2611606', 'RECIFE', 'PE')");
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  w->Tdbpais->setText("Argentina");
  w->Tdbpais_LostFocus();
  EXPECT_EQ(w->tdbCEPCob->mascara(), "99999999");
  peer.resposta = clientestest::achado("Recife");
  testkit::modals().script("frmCep", [](QWidget& d) {
    auto& cep = static_cast<frmCep&>(d);
    cep.TdbCEP->setTexto("50050000");
    cep.PesquisaCep();
    cep.cmdImportar->click();
  });
  QTest::keyClick(w->tdbNome, Qt::Key_F1);
  EXPECT_EQ(w->tdbEnder->text(), "da Aurora & Cia");
  EXPECT_EQ(w->tdbCodCid->text(), "2611606");
  EXPECT_EQ(w->Tdbpais->text(), "Brasil");
  EXPECT_EQ(w->TdbCEP->texto(), "50050-000");
  for (CaixaMascara* c : {w->TdbCEP, w->tdbCEPCob, w->tdbCEPEnt}) EXPECT_EQ(c->mascara(), "99999\\-999");
  EXPECT_EQ(w->cmbUF->currentText(), "PE");
  EXPECT_EQ(w->tdbNome->text(), "");  // the key did not reach the box
  semMensagem();
}

TEST_P(FornecedoresTest, CityCheckCopiesAndNextCode) {
  cnnBanco.Execute("insert into cidades (cid_codigo, cid_nome, cid_uf) values ('2611606', 'RECIFE', 'PE')");
  parte(kCnpjB, 4, "CLIENTE", 1, "00041");
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (3, '12', 'GERAL', '5')");
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  w->Tdbpais->setText("brasil ");
  w->tdbCidade->setText(" recif");
  EXPECT_TRUE(w->tdbCidade_Validate());
  EXPECT_EQ(w->tdbCidade->text(), "RECIFE");
  EXPECT_EQ(w->cmbUF->currentText(), "PE");
  EXPECT_EQ(w->tdbCodCid->text(), "2611606");
  w->tdbCidade->setText("nenhuma");
  EXPECT_FALSE(w->tdbCidade_Validate());
  esperaMensagem("Cidade não encontrada no cadastro.", 64, "Cidades");
  w->Tdbpais->setText("Chile");
  EXPECT_TRUE(w->tdbCidade_Validate());
  EXPECT_EQ(w->tdbCodCid->text(), "");

  w->tdbEnder->setText("RUA B");
  w->tdbBairro->setText("CENTRO");
  w->TdbCEP->setTexto("50050-000");
  w->tdbCidade->setText("RECIFE");
  uf(w->cmbUF, "PE");
  w->cmdOMesmo_Click();
  EXPECT_EQ(w->tdbEnderCob->text(), "RUA B");
  EXPECT_EQ(w->tdbCEPCob->texto(), "50050-000");
  EXPECT_EQ(w->cmbUFCob->currentText(), "PE");
  EXPECT_EQ(w->tdbCidadeEnt->text(), "");

  QTest::keyClick(w->tdbCodigo, Qt::Key_F5);
  EXPECT_EQ(w->tdbCodigo->text(), "00042");
  semMensagem();
}

// ---- Replacement of a CPF/CNPJ

class ManutClientesTest : public FornecedoresTest {
 protected:
  frmcadManutClientes* abreManut() {
    auto* w = guarda(abreJanela<frmcadManutClientes>("btnManutCliFor", "frmcadManutClientes"));
    semMensagem();
    return w;
  }
  // One row naming `docto` in each of the history tables.
  void historico(const QString& docto) {
    // The key columns of the tables that have them, each row with a number of its own.
    const std::pair<const char*, const char*> chaves[] = {
        {"nf_diversas", "emp_codigo, nfd_numero, nfd_serie"}, {"orcservico", "emp_codigo, est_codigo, orc_numero, orc_compl"},
        {"ordservico", "emp_codigo, est_codigo, os_numero, os_compl"},
        {"pedidos", "emp_codigo, est_codigo, ped_numero, ped_compl"}, {"pos", "emp_codigo, est_codigo, pos_numero"},
        {"receber", "emp_codigo, rec_docto"}};
    ++linhas_;
    for (const char* t : {"cheques", "consignacao", "entrada", "entrada_detalhes", "entrada_itens", "nf_canceladas",
                          "nf_diversas", "orcservico", "ordservico", "pagar", "pagar_ccusto", "pagar_detalhe",
                          "pagar_movto", "pedidos", "pos", "receber", "recibos"}) {
      QString colunas = "cf_docto";
      QVariantList valores{docto};
      for (const auto& [tabela, chave] : chaves)
        if (qstrcmp(tabela, t) == 0)
          for (const QString& c : QString::fromLatin1(chave).split(", ")) {
            colunas += ", " + c;
            valores << (c.endsWith("_compl") || c.endsWith("_serie") ? QVariant("A") : QVariant(linhas_));
          }
      cnnBanco.Execute(QString("insert into %1 (%2) values (%3)")
                           .arg(t, colunas, QStringList(valores.size(), "?").join(", ")),
                       valores);
    }
    cnnBanco.Execute("insert into fornecedoresclasses (codigofornecedor) values (?)", {docto});
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_forultcompra, "
                     "prod_forpencompra, prod_forantcompra) values (1, 1, ?, ?, ?, ?)",
                     {QString("P%1").arg(linhas_), docto, docto, docto});
  }
  // How many rows of the history tables name the document.
  int noHistorico(const QString& docto) {
    int n = 0;
    for (const char* t : {"cheques", "consignacao", "entrada", "entrada_detalhes", "entrada_itens", "nf_canceladas",
                          "nf_diversas", "orcservico", "ordservico", "pagar", "pagar_ccusto", "pagar_detalhe",
                          "pagar_movto", "pedidos", "pos", "receber", "recibos"})
      n += conta(QString("select count(*) from %1 where cf_docto = ?").arg(t), {docto});
    n += conta("select count(*) from fornecedoresclasses where codigofornecedor = ?", {docto});
    for (const char* c : {"prod_forultcompra", "prod_forpencompra", "prod_forantcompra"})
      n += conta(QString("select count(*) from produtos_detalhe where %1 = ?").arg(c), {docto});
    return n;
  }
  int linhas_ = 0;
};

TEST_P(ManutClientesTest, RefusesEmptyOrUnknownDocuments) {
  auto* w = abreManut();
  ASSERT_NE(w, nullptr);
  const QString titulo = "Manutenção de CNPJ/CPF";
  w->btnTrocar_Click();
  esperaMensagem("O campo número do Documento que vai ser alterado precisa estar preenchido.", 64, titulo);
  w->tdbNumDocto->setTexto(kCnpjA);
  w->btnTrocar_Click();
  esperaMensagem("O campo número do Documento para qual será alterado precisa estar preenchido.", 64, titulo);
  w->tdbDocPara->setTexto(kCnpjB);
  w->btnTrocar_Click();
  esperaMensagem("Número do Documento que vai ser alterado não encontrado.", 64, titulo);
}

TEST_P(ManutClientesTest, RenamesTheParty) {
  parte(kCpfA, 4, "CLIENTE UM", 0);
  cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo) values (?, 1, 1)", {kCpfA});
  cnnBanco.Execute("insert into contclifor (clifor_docto, ccf_cod, ccf_nome) values (?, 1, 'X')", {kCpfA});
  historico(kCpfA);
  auto* w = abreManut();
  ASSERT_NE(w, nullptr);
  w->optDocto0->setChecked(true);
  w->optDocto_Click();
  w->tdbNumDocto->setTexto(kCpfA);
  ASSERT_TRUE(w->tdbNumDocto_Validate());
  EXPECT_EQ(w->tdbNome->text(), "CLIENTE UM");
  w->tdbDocPara->setTexto(kCnpjA);
  w->btnTrocar_Click();
  esperaMensagem("Alteração Concluída", 64, "Manutenção de CNPJ/CPF");
  EXPECT_EQ(conta("select count(*) from clifor where cf_docto = ?", {kCpfA}), 0);
  EXPECT_EQ(valor("select cf_tipo_docto from clifor where cf_docto = ?", {kCnpjA}).toInt(), 1);
  EXPECT_EQ(conta("select count(*) from clifor_fat where cf_docto = ?", {kCnpjA}), 1);
  EXPECT_EQ(conta("select count(*) from contclifor where clifor_docto = ?", {kCnpjA}), 1);
  EXPECT_EQ(noHistorico(kCpfA), 0);
  EXPECT_EQ(noHistorico(kCnpjA), 21);
  EXPECT_TRUE(strCmd.contains("prod_forantcompra"));
  // A second click: the old document is gone.
  w->btnTrocar_Click();
  esperaMensagem("Número do Documento que vai ser alterado não encontrado.", 64, "Manutenção de CNPJ/CPF");
}

TEST_P(ManutClientesTest, MergesIntoTheExistingPartyAfterTheQuestion) {
  parte(kCnpjA, 0, "VELHO");
  parte(kCnpjB, 0, "NOVO");
  cnnBanco.Execute("insert into contclifor (clifor_docto, ccf_cod, ccf_nome) values (?, 1, 'X')", {kCnpjA});
  historico(kCnpjA);
  auto* w = abreManut();
  ASSERT_NE(w, nullptr);
  w->tdbNumDocto->setTexto(kCnpjA);
  w->tdbNumDocto_Validate();
  w->tdbDocPara->setTexto(kCnpjB);
  msgs().answerAll(false);
  msgs().answer(7);  // no: nothing moves
  w->btnTrocar_Click();
  const QString cr(QChar(13));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Número do Documento para alteração já existe, " + cr +
                                      "você deseja transferir todo o histórico do cliente: " + cr + cr + kCnpjA +
                                      " - VELHO" + cr + cr + "para:" + cr + cr + kCnpjB + " - NOVO" + cr);
  EXPECT_EQ(msgs().shown[0].style, 36);
  msgs().shown.clear();
  EXPECT_EQ(noHistorico(kCnpjA), 21);
  msgs().answer(6);
  msgs().answer(1);
  w->btnTrocar_Click();
  EXPECT_EQ(msgs().shown.value(1).text, "Alteração Concluída");
  msgs().shown.clear();
  EXPECT_EQ(noHistorico(kCnpjA), 0);
  EXPECT_EQ(noHistorico(kCnpjB), 21);
  // The old party keeps its own rows.
  EXPECT_EQ(conta("select count(*) from clifor where cf_docto = ?", {kCnpjA}), 1);
  EXPECT_EQ(conta("select count(*) from contclifor where clifor_docto = ?", {kCnpjA}), 1);
}

TEST_P(ManutClientesTest, AFailingStatementRollsEverythingBack) {
  parte(kCnpjA, 0, "VELHO");
  cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo) values (?, 1, 1)", {kCnpjA});
  historico(kCnpjA);
  cnnBanco.Execute("drop table recibos");
  auto* w = abreManut();
  ASSERT_NE(w, nullptr);
  w->tdbNumDocto->setTexto(kCnpjA);
  w->tdbDocPara->setTexto(kCnpjB);
  w->btnTrocar_Click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith(QString("As informações para procura não são válidas.") + QChar(10) +
                                              QChar(13) + "Acerte e tente novamente!" + QChar(10) + QChar(13)));
  EXPECT_EQ(msgs().shown[0].style, 32);
  EXPECT_EQ(msgs().shown[0].title, "Manutenção CNPJ/CPF");
  msgs().shown.clear();
  EXPECT_TRUE(strCmd.contains("recibos"));
  EXPECT_EQ(conta("select count(*) from clifor where cf_docto = ?", {kCnpjA}), 1);
  EXPECT_EQ(conta("select count(*) from clifor_fat where cf_docto = ?", {kCnpjA}), 1);
  EXPECT_EQ(conta("select count(*) from pagar_movto where cf_docto = ?", {kCnpjA}), 1);
  EXPECT_EQ(conta("select count(*) from cheques where cf_docto = ?", {kCnpjA}), 1);
  EXPECT_EQ(conta("select count(*) from clifor where cf_docto = ?", {kCnpjB}), 0);
}

}  // namespace

VESK_DB_SUITE(FornecedoresTest);
VESK_DB_SUITE(ManutClientesTest);
