// The agreement-company, commission and physician registers: their checks in order, their
// keys (the company code under several terminals, the salesperson with one classifier),
// what they store, their searches, deletions and lists.

#include "masterdata/tests/CadastroFixture.h"

#include "common/Sessao.h"
#include "common/relatorio/tests/Janelas.h"
#include "masterdata/parceiros/frmcadComissoes.h"
#include "masterdata/parceiros/frmcadEmpConveniadas.h"
#include "masterdata/parceiros/frmcadMedicos.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace cadastrotest;

namespace {

class RegistrosParceirosTest : public CadastroTest {
 protected:
  template <class T>
  T* abre(const char* ferramenta, const char* janela) {
    auto* w = abreJanela<T>(ferramenta, janela);
    if (w) objFormAtivo = w;
    return w;
  }
  // The list previewed: its first page's text.
  QString lista(CadastroPadrao* w) {
    relatoriotest::Janelas janelas;
    w->Imprimir();
    semMensagem();
    EXPECT_EQ(janelas.mostradas, 1);
    return janelas.paginas ? janelas.paginas->pageText(0) : QString();
  }
  int conta(const QString& sql, const QVariantList& p = {}) { return valor(sql, p).toInt(); }
};

// ---- Agreement companies

void preencheEmpConv(frmcadEmpConveniadas* w, const char* codigo, const char* terminal) {
  w->chave->setText(codigo);
  w->descricao->setText("empresa um");
  w->tdbEnder->setText("rua a, 1");
  w->tdbBairro->setText("centro");
  w->TdbCEP->setTexto("01310100");
  w->tdbCidade->setText("são paulo");
  w->cmbUF->setCurrentIndex(w->cmbUF->findText("SP"));
  w->tdbCon_CodConv->setText(terminal);
  w->cmbWeb->setCurrentIndex(w->cmbWeb->findText("Comunix"));
}

TEST_P(RegistrosParceirosTest, AgreementCompanyChecksEachRequiredFieldInOrder) {
  auto* w = abre<frmcadEmpConveniadas>("btncadEmpConv", "frmcadEmpConveniadas");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Empresa Conveniada - [Registros Atuais: 0]");
  const struct {
    const char* mensagem;
    QWidget* campo;
    std::function<void()> estraga;
  } casos[] = {
      {"Informe o código.", w->chave, [w] { w->chave->setText("0"); }},
      {"Informe o código do conveniado.", w->tdbCon_CodConv, [w] { w->tdbCon_CodConv->clear(); }},
      {"Informe o nome.", w->descricao, [w] { w->descricao->setText("  "); }},
      {"Informe o endereço.", w->tdbEnder, [w] { w->tdbEnder->clear(); }},
      {"Informe o bairro.", w->tdbBairro, [w] { w->tdbBairro->setText(" "); }},
      {"Informe o cep.", w->TdbCEP, [w] { w->TdbCEP->clear(); }},
  };
  w->show();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    preencheEmpConv(w, "1", "10");
    c.estraga();
    w->Incluir();
    esperaMensagem(c.mensagem, 64, "Consistência");
    EXPECT_EQ(w->focusWidget(), c.campo);
  }
  EXPECT_EQ(conta("select count(*) from conveniadas"), 0);
  fecha(w);
}

TEST_P(RegistrosParceirosTest, AgreementCompanyIsTheCodeUnderItsTerminal) {
  cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_desabilitado) "
                   "values (1, 1, 10, 'REDE DEZ', 'N'), (1, 1, 20, 'REDE VINTE', 'N'), (1, 1, 30, 'DESLIGADO', 'S')");
  auto* w = abre<frmcadEmpConveniadas>("btncadEmpConv", "frmcadEmpConveniadas");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->cmbCon_CodConv->count(), 2);  // enabled terminals only
  EXPECT_EQ(w->cmbWeb->count(), 3);
  EXPECT_EQ(w->cmbWeb->currentIndex(), -1);

  // Without an authoriser kind the write fails through the inclusion's failure path.
  preencheEmpConv(w, "1", "10");
  w->cmbWeb->setCurrentIndex(-1);
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível incluir a empresa."));
  EXPECT_EQ(msgs().shown[0].title, "Inclusão Tabela Conveniadas");
  msgs().shown.clear();
  EXPECT_EQ(conta("select count(*) from conveniadas"), 0);

  preencheEmpConv(w, "1", "10");
  w->tdbFechamento->setText("25");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select con_web from conveniadas where con_codigo = 1").toInt(), 99);
  EXPECT_EQ(valor("select con_cep from conveniadas where con_codigo = 1").toInt(), 1310100);
  EXPECT_EQ(valor("select con_nome from conveniadas where con_codigo = 1").toString(), "EMPRESA UM");
  EXPECT_EQ(valor("select con_cidade from conveniadas where con_codigo = 1").toString(), "SÃO PAULO");
  EXPECT_EQ(valor("select con_fechamento from conveniadas where con_codigo = 1").toInt(), 25);
  EXPECT_EQ(valor("select con_desabilitado from conveniadas where con_codigo = 1").toString(), "N");

  w->Primeiro();
  EXPECT_EQ(w->windowTitle(), "Cadastro de Empresas Conveniadas - [Registros Atuais: 1]");
  EXPECT_FALSE(w->chave->isEnabled());
  EXPECT_EQ(w->TdbCEP->text(), "01310-100");
  EXPECT_EQ(w->cmbWeb->currentText(), "Comunix");
  EXPECT_EQ(w->cmbCon_CodConv->currentText(), "REDE DEZ");
  EXPECT_EQ(w->tdbVencimento->text(), "0");  // Null shows as 0

  // Another terminal: a second row of the same code; the shown pair again is refused.
  w->cmbCon_CodConv->setCurrentIndex(1);
  emit w->cmbCon_CodConv->activated(1);
  EXPECT_EQ(w->tdbCon_CodConv->text(), "20");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(conta("select count(*) from conveniadas where con_codigo = 1"), 2);
  w->Primeiro();
  w->Incluir();
  esperaMensagem("Código de empresa já cadastrado.", 16, "Inclusão Tabela Conveniadas");
  // Updating a pair that is not stored writes nothing.
  w->tdbCon_CodConv->setText("30");
  w->Atualiza();
  esperaMensagem("Empresa não cadastrada.", 16, "Atualiza Tabela Conveniadas");

  // A number not in the list is refused directly and reset to 0; 0 passes the field.
  w->tdbCon_CodConv->setText("31");
  EXPECT_FALSE(w->tdbCon_CodConv_Validate());
  esperaMensagem("Digite um código válido", 64, "Cadastro de Empresas Conveniadas");
  EXPECT_EQ(w->tdbCon_CodConv->text(), "0");
  EXPECT_TRUE(w->tdbCon_CodConv_Validate());

  // A kind stored as 3 shows as Comunix and is saved back as 99.
  cnnBanco.Execute("update conveniadas set con_web = 3 where con_cod_conv = 10");
  w->Limpar();
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->cmbWeb->currentText(), "Comunix");
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(conta("select count(*) from conveniadas where con_web = 99"), 2);

  // A state longer than two letters is warned of at each change and fails when written.
  w->cmbUF->setEditText("SPX");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "UF não pode conter mais que 2 digitos.");
  msgs().shown.clear();
  w->Atualiza();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("A atualização não pode ser efetuada."));
  msgs().shown.clear();
  EXPECT_EQ(conta("select count(*) from conveniadas where con_uf = 'SP'"), 2);

  // The search: a fragment of the name, the postal code typed with its dash.
  w->Limpar();
  w->descricao->setText("presa");
  w->TdbCEP->setTexto("01310-100");
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 2);
  w->Limpar();
  w->tdbCidade->setText("rio");
  w->Procurar();
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela Conveniadas");

  w->Limpar();
  w->Procurar();
  semMensagem();
  EXPECT_TRUE(lista(w).contains("EMPRESA UM"));
  fecha(w);
}

TEST_P(RegistrosParceirosTest, AgreementCompanyDeletionTakesEveryTerminalUnlessACustomerRefers) {
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv) values (4, 'QUATRO', 10), "
                   "(4, 'QUATRO', 20), (9, 'NOVE', 10)");
  cnnBanco.Execute("insert into clifor (cf_docto, con_codigo) values ('D', 9)");
  auto* w = abre<frmcadEmpConveniadas>("btncadEmpConv", "frmcadEmpConveniadas");
  ASSERT_NE(w, nullptr);
  w->Limpar();
  QTest::keyClick(w->chave, Qt::Key_F5);
  EXPECT_EQ(w->chave->text(), "10");  // over the whole table
  w->Ultimo();
  msgs().answer(ui::Yes);
  w->Excluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Confirma Exclusão da Empresa?");
  EXPECT_EQ(msgs().shown[1].text, "Existe(m) cliente(s) cadastrado(s) com esta empresa! Exclusão não permitida!");
  msgs().shown.clear();
  w->Primeiro();
  msgs().answer(ui::Yes);
  w->Excluir();
  esperaMensagem("Confirma Exclusão da Empresa?", 292, "Exclusão Tabela Conveniadas");
  EXPECT_EQ(conta("select count(*) from conveniadas where con_codigo = 4"), 0);
  EXPECT_EQ(conta("select count(*) from conveniadas"), 1);
  fecha(w);
}

// ---- Commissions

class ComissoesFixture : public RegistrosParceirosTest {
 protected:
  void SetUp() override {
    RegistrosParceirosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
                     "values (1, 7, 'VERA', 'V', 'N'), (1, 8, 'COMPRADOR', 'C', 'N'), (1, 9, 'VITOR', 'V', 'S')");
    cnnBanco.Execute("insert into departamentos (emp_codigo, dep_codigo, dep_descr, dep_desabilitado) "
                     "values (1, 2, 'PERFUMARIA', 'N')");
    cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, 3, 'BALCAO', 'N')");
    cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 4, 'A VISTA', 'N')");
  }
  static void escolhe(QComboBox* c, const char* texto) { c->setCurrentIndex(c->findText(texto)); }
  int linhas(const char* onde) { return conta(QString("select count(*) from comissoes where %1").arg(onde)); }
};

TEST_P(ComissoesFixture, ClassifiersAreExclusiveAndEachRowIsItsWholeKey) {
  auto* w = abre<frmcadComissoes>("btnCadCom", "frmcadComissoes");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Comisão de Vendedores - [Registros Atuais: 0]");
  EXPECT_EQ(w->cmbVend->count(), 1);  // enabled salespeople only

  w->Incluir();
  esperaMensagem("Selecione o vendedor!", 64, "Consistência");
  escolhe(w->cmbVend, "VERA");
  w->Incluir();
  esperaMensagem("A porcentagem de comissão deve ser maior que zero!", 64, "Consistência");

  // A classified percentage: choosing a department after a price table keeps the department.
  escolhe(w->cmbTabPre, "BALCAO");
  escolhe(w->cmbDepto, "PERFUMARIA");
  EXPECT_EQ(w->cmbTabPre->currentIndex(), -1);
  w->tdbComissao->setText("2,5");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(linhas("dep_codigo = 2 and tab_codigo = 0 and cpr_num = 0 and col_codigo = 7"), 1);
  EXPECT_EQ(valor("select dat_alteracao from comissoes").toDateTime().date(), QDate(2026, 3, 10));
  EXPECT_EQ(w->windowTitle(), "Comisão de Vendedores - [Registros Atuais: 1]");

  // The general percentage is accepted beside the classified one; twice it is refused.
  for (int vez = 0; vez < 2; ++vez) {
    escolhe(w->cmbVend, "VERA");
    w->tdbComissao->setText("1");
    w->Incluir();
    if (vez == 1) esperaMensagem("Comissão já cadastrada.", 16, "Inclusão Tabela comissoes");
    semMensagem();
  }
  EXPECT_EQ(linhas("col_codigo = 7"), 2);
  escolhe(w->cmbVend, "VERA");
  escolhe(w->cmbCondPag, "A VISTA");
  w->tdbComissao->setText("3");
  w->Incluir();
  semMensagem();

  // Updating with no classifier changes only the general percentage.
  escolhe(w->cmbVend, "VERA");
  w->tdbComissao->setText("1,25");
  w->Atualiza();
  semMensagem();
  EXPECT_DOUBLE_EQ(valor("select com_porc from comissoes where dep_codigo = 0 and cpr_num = 0").toDouble(), 1.25);
  EXPECT_DOUBLE_EQ(valor("select com_porc from comissoes where dep_codigo = 2").toDouble(), 2.5);

  // The search by a classifier, shown back with only that list chosen.
  w->Limpar();
  escolhe(w->cmbDepto, "PERFUMARIA");
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 1);
  EXPECT_EQ(w->cmbVend->currentText(), "VERA");
  EXPECT_EQ(w->cmbDepto->currentText(), "PERFUMARIA");
  EXPECT_EQ(w->tdbComissao->text(), "2,50");
  EXPECT_EQ(w->windowTitle(), "Comissões de Vendedores - [Registros Atuais: 1]");

  // Deleting the classified row leaves the general one and the other classified one.
  msgs().answer(ui::Yes);
  w->Excluir();
  esperaMensagem("Confirma Exclusão da Comissão?", 292, "Exclusão Tabela comissoes");
  EXPECT_EQ(linhas("col_codigo = 7"), 2);
  EXPECT_EQ(linhas("dep_codigo = 2"), 0);
  // With no salesperson chosen a confirmed deletion deletes nothing and says nothing more.
  w->Limpar();
  msgs().answer(ui::Yes);
  w->Excluir();
  esperaMensagem("Confirma Exclusão da Comissão?", 292, "Exclusão Tabela comissoes");
  EXPECT_EQ(linhas("col_codigo = 7"), 2);

  cnnBanco.Execute("insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) "
                   "values (1, 5, 0, 0, 0, 1)");
  w->Procurar();
  const QString texto = lista(w);
  EXPECT_TRUE(texto.contains("7 - VERA"));
  EXPECT_TRUE(texto.contains("5 - Nao encontrado"));
  fecha(w);
}

// ---- Physicians

TEST_P(RegistrosParceirosTest, PhysicianChecksStoresTemplatesAndIsSearched) {
  auto* w = abre<frmcadMedicos>("btncadMedicos", "frmcadMedicos");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Médicos - [Registros Atuais: 0]");
  const struct {
    const char* mensagem;
    std::function<void()> estraga;
  } casos[] = {
      {"Informe o código.", [w] { w->chave->clear(); }},
      {"Informe o nome.", [w] { w->descricao->setText(" "); }},
      {"Informe o crm.", [w] { w->tdbMed_Crm->setText("  "); }},
  };
  auto preenche = [w] {
    w->chave->setText("1");
    w->descricao->setText("ana souza");
    w->tdbMed_Crm->setText(" 123-sp ");
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    preenche();
    c.estraga();
    w->Incluir();
    esperaMensagem(c.mensagem, 64, "Consistência");
  }
  preenche();
  w->TdbCEP->setTexto("04567000");
  w->cmbUF->setEditText("spx");  // a third letter is warned of and kept
  esperaMensagem("UF não pode conter mais que 2 digitos.", msgs().shown.isEmpty() ? 0 : msgs().shown[0].style,
                 msgs().shown.isEmpty() ? QString() : msgs().shown[0].title);
  w->tdbMed_Nasc->setTexto("05/06/1970");
  w->tdbMed_Obs->setPlainText("atende às terças");
  w->Incluir();
  semMensagem();
  auto col = [&](const char* c) { return valor(QString("select %1 from medicos where med_codigo = 1").arg(c)); };
  EXPECT_EQ(col("med_nome").toString(), "ANA SOUZA");
  EXPECT_EQ(col("med_crm").toString(), "123-SP");
  EXPECT_EQ(col("med_cpf").toString(), "   .   .   -  ");
  EXPECT_EQ(col("med_rg").toString(), "  .   .   - ");
  EXPECT_EQ(col("med_uf").toString(), "SPX");
  EXPECT_EQ(col("med_cep").toString(), "04567000");  // a São Paulo code keeps its zero
  EXPECT_EQ(col("med_obs").toString(), "ATENDE ÀS TERÇAS");
  EXPECT_EQ(col("med_nascimento").toDateTime().date(), QDate(1970, 6, 5));
  EXPECT_EQ(col("med_desabilitado").toString(), "N");

  // The CPF is tested when it is left; six leading zeros pass as placeholders.
  w->tdbMed_Cpf->setTexto("12345678900");
  EXPECT_FALSE(w->tdbMed_Cpf_Validate());
  esperaMensagem("CPF incorreto! Corrija.", msgs().shown.isEmpty() ? 0 : msgs().shown[0].style, "Erro!");
  for (const char* bom : {"00000012345", "52998224725", ""}) {
    w->tdbMed_Cpf->setTexto(bom);
    EXPECT_TRUE(w->tdbMed_Cpf_Validate()) << bom;
  }
  semMensagem();

  // A lower-case fragment finds the name; the postal code with its hyphen the digits.
  w->Limpar();
  w->descricao->setText("souz");
  w->TdbCEP->setTexto("04567-000");
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 1);
  EXPECT_FALSE(w->chave->isEnabled());
  EXPECT_EQ(w->TdbCEP->text(), "04567-000");
  EXPECT_EQ(w->cmbUF->currentText(), "SPX");

  // The postal-code window cancelled leaves every field as it was.
  testkit::modals().script("frmCep", [](QWidget& d) { d.findChild<QPushButton*>("cmdVoltar")->click(); });
  shelltest::tecla(w->tdbMed_Fone, Qt::Key_F1);
  EXPECT_EQ(testkit::modals().shown, QStringList({"frmCep"}));
  EXPECT_EQ(w->TdbCEP->text(), "04567-000");

  EXPECT_TRUE(lista(w).contains("ANA SOUZA"));
  msgs().answer(ui::Yes);
  w->Excluir();
  esperaMensagem("Confirma Exclusão do Médico?", 292, "Exclusão Tabela Médicos");
  EXPECT_EQ(conta("select count(*) from medicos"), 0);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Médicos - [Registros Atuais: 0]");
  fecha(w);
}

}  // namespace

VESK_DB_SUITE(RegistrosParceirosTest);
VESK_DB_SUITE(ComissoesFixture);
