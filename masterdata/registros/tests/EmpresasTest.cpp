// The company and establishment registers: the field check in its order, the CNPJ and the
// number as identities, the company link of an establishment, search and guarded deletion.

#include "RegistrosFixture.h"

#include "masterdata/registros/Empresas.h"

#include <QComboBox>
#include <QTest>

using namespace registrostest;

namespace {

const QString kCnpj1 = "11.222.333/0001-81";
const QString kCnpj2 = "11.444.777/0001-61";
const QString kCnpj3 = "22.333.444/0001-81";

class Empresas : public RegistrosTest {
 protected:
  frmcadEmpresas* empresas() {
    ExecutaBotaoCadastro("btnCadastrosEmpresas");
    return qobject_cast<frmcadEmpresas*>(Formularios::Carregada("frmcadEmpresas"));
  }
  frmcadEstab* estab() {
    ExecutaBotaoCadastro("btnEstab");
    return qobject_cast<frmcadEstab*>(Formularios::Carregada("frmcadEstab"));
  }
  static void preenche(frmcadEmpresas* w, const QString& cnpj, const QString& numero) {
    w->tdbCNPJ->setText(cnpj);
    w->chave->setText(numero);
    w->descricao->setText("drogaria nova");
    w->tdbRazao->setText("drogaria nova ltda");
    w->tdbEnder->setText("rua um, 1");
    w->tdbCidade->setText("curitiba");
    w->cmbUF->setCurrentText("PR");
  }
  static void preenche(frmcadEstab* w, const QString& empresa, const QString& cnpj, const QString& numero) {
    w->tdbEmpresa->setText(empresa);
    w->tdbCNPJ->setText(cnpj);
    w->chave->setText(numero);
    w->descricao->setText("loja centro");
    w->tdbInsEst->setText("123");
    w->tdbRazao->setText("loja centro ltda");
    w->tdbEnder->setText("rua dois");
    w->tdbCidade->setText("curitiba");
    w->tdbBairro->setText("centro");
    w->tdbFone->setText("4133334444");
    w->TdbCEP->setText("01234567");
    w->cmbUF->setCurrentText("PR");
  }
};

}  // namespace

TEST_P(Empresas, TheCompanyFieldCheckRunsInItsOrder) {
  frmcadEmpresas* w = empresas();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->findChild<QWidget*>("quadelresa"), nullptr);  // every company, no selector
  const struct {
    std::function<void()> desfaz;
    const char* mensagem;
  } passos[] = {
      {[&] { w->tdbCNPJ->clear(); }, "CNPJ não pode ser zero."},
      {[&] { w->chave->setText("0"); }, "Número não pode ser zero."},
      {[&] { w->chave->setText("9999"); }, "Número não pode ser igual a 9999, pois esse é o código da empresa-padrão."},
      {[&] { w->descricao->setText("  "); }, "Nome fantasia não pode ser em branco."},
      {[&] { w->tdbRazao->clear(); }, "Razão social não pode ser em branco."},
      {[&] { w->tdbEnder->clear(); }, "Endereço não pode ser em branco."},
      {[&] { w->tdbCidade->clear(); }, "Digite uma cidade."},
      {[&] { w->cmbUF->setCurrentIndex(-1); }, "Digite uma UF."},
  };
  for (const auto& p : passos) {
    preenche(w, kCnpj1, "3");
    p.desfaz();
    w->Incluir();
    esperaMensagem(QString::fromUtf8(p.mensagem), 64, "Consistência");
  }
  EXPECT_EQ(valor("select count(*) from empresa").toInt(), 2);
  fecha(w);
}

TEST_P(Empresas, ACompanyIsRefusedOnATakenCnpjOrNumberAndStoredInUpperCase) {
  frmcadEmpresas* w = empresas();
  ASSERT_NE(w, nullptr);
  preenche(w, kCnpj1, "3");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select emp_cgc from empresa where emp_codigo = 3").toString(), kCnpj1);
  EXPECT_EQ(valor("select emp_fantasia from empresa where emp_codigo = 3").toString(), "DROGARIA NOVA");
  EXPECT_EQ(valor("select emp_uf from empresa where emp_codigo = 3").toString(), "PR");
  EXPECT_TRUE(vb::IsNull(valor("select emp_fone from empresa where emp_codigo = 3")));
  EXPECT_EQ(valor("select emp_desabilitado from empresa where emp_codigo = 3").toString(), "N");

  preenche(w, kCnpj1, "4");  // the CNPJ under another number
  w->Incluir();
  esperaMensagem("Empresa já cadastrada.", 16, "Inclusão Tabela empresa");
  EXPECT_TRUE(w->tdbCNPJ->hasFocus() || !w->isActiveWindow());
  preenche(w, kCnpj2, "3");  // the number under another CNPJ
  w->Incluir();
  esperaMensagem("Empresa já cadastrada.", 16, "Inclusão Tabela empresa");
  EXPECT_EQ(valor("select count(*) from empresa").toInt(), 3);

  // An update may not hand the CNPJ of one company to another.
  preenche(w, kCnpj2, "3");
  w->Atualiza();
  esperaMensagem("Empresa não cadastrada.", 16, "Atualiza Tabela empresa");
  preenche(w, kCnpj1, "3");
  w->tdbFone->setText("41 3333");
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(valor("select emp_fone from empresa where emp_codigo = 3").toString(), "41 3333");
  // Shown again as stored, in capitals.
  EXPECT_EQ(w->tdbRazao->text(), "DROGARIA NOVA LTDA");
  EXPECT_EQ(w->tdbEnder->text(), "RUA UM, 1");
  EXPECT_EQ(w->tdbCidade->text(), "CURITIBA");
  EXPECT_EQ(w->cmbUF->currentText(), "PR");

  // Wrong check digits keep the user in the box.
  w->tdbCNPJ->setText("11.222.333/0001-82");
  EXPECT_FALSE(w->tdbCNPJ_Valida());
  esperaMensagem("CNPJ incorreto! Corrija.", 48, "Erro!");
  w->tdbCNPJ->clear();
  EXPECT_TRUE(w->tdbCNPJ_Valida());
  semMensagem();
  fecha(w);
}

TEST_P(Empresas, CompaniesAreSearchedByCnpjAndTradeNameAndDeletedThroughTheirRule) {
  cnnBanco.Execute("update empresa set emp_cgc = ?, emp_fantasia = 'DROGA SUL', emp_desabilitado = 'N' where emp_codigo = 2",
                   {kCnpj2});
  frmcadEmpresas* w = empresas();
  ASSERT_NE(w, nullptr);
  w->Limpar();
  w->descricao->setText("*");
  w->Procurar();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 2);
  w->Limpar();
  w->descricao->setText("sul");
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 1);
  EXPECT_EQ(w->chave->text(), "2");
  EXPECT_EQ(w->tdbCNPJ->text(), kCnpj2);
  w->Limpar();
  w->tdbCNPJ->setText(kCnpj3);
  w->Procurar();
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela empresa");

  // Still an establishment's company: refused; without it, deleted.
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia) values (2, 1, 'LOJA')");
  w->Limpar();
  w->chave->setText("2");
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  w->Excluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Confirma Exclusão da Empresa?");
  EXPECT_EQ(msgs().shown[0].title, "Exclusão Tabela empresas");
  EXPECT_EQ(msgs().shown[1].title, "Exclusão de empresa");
  msgs().shown.clear();
  cnnBanco.Execute("delete from estabelecimentos where emp_codigo = 2");
  msgs().answer(ui::Yes);
  w->Excluir();
  msgs().shown.clear();
  EXPECT_TRUE(valor("select emp_codigo from empresa where emp_codigo = 2").isNull());
  EXPECT_EQ(valor("select count(*) from empresa").toInt(), 1);
  fecha(w);
}

TEST_P(Empresas, EstablishmentsBelongToTheCompanyTypedOrChosenOnTheWindow) {
  cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia, emp_desabilitado) "
                   "values (3, 'FECHADA LTDA', 'FECHADA', 'S')");
  cnnBanco.Execute("update empresa set emp_desabilitado = 'N'  where emp_codigo in (1, 2)");
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_cgc, est_desabilitado) "
                   "values (1, 1, 'MATRIZ', ?, 'N')",
                   {kCnpj1});
  frmcadEstab* w = estab();
  ASSERT_NE(w, nullptr);
  // Opened on its rows with empty boxes; the enabled companies in the list.
  EXPECT_TRUE(w->chave->text().isEmpty());
  EXPECT_EQ(w->windowTitle(), "Cadastro de Estabelecimentos - [Registros Atuais: 1]");
  EXPECT_EQ(w->cmbEmpresa->count(), 2);
  EXPECT_EQ(w->cmbEmpresa->findData(3), -1);

  w->tdbEmpresa->setText("3");  // a disabled company: its name, though not in the list
  w->tdbEmpresa_LostFocus();
  EXPECT_EQ(w->cmbEmpresa->currentText(), "FECHADA LTDA");
  w->tdbEmpresa->setText("77");
  w->tdbEmpresa_LostFocus();
  EXPECT_TRUE(w->cmbEmpresa->currentText().isEmpty());
  EXPECT_EQ(w->tdbEmpresa->text(), "77");
  w->cmbEmpresa->setCurrentIndex(w->cmbEmpresa->findData(2));
  w->cmbEmpresa_Click();
  EXPECT_EQ(w->tdbEmpresa->text(), "2");

  // The next number counts the company's establishments; no company gives 1.
  w->Limpar();
  QTest::keyClick(w->chave, Qt::Key_F5);
  EXPECT_EQ(w->chave->text(), "1");
  w->tdbEmpresa->setText("1");
  w->chave->clear();
  QTest::keyClick(w->chave, Qt::Key_F5);
  EXPECT_EQ(w->chave->text(), "2");

  // A CNPJ is unique over every company; the number within the company.
  preenche(w, "2", kCnpj1, "5");
  w->Incluir();
  esperaMensagem("Estabelecimento já cadastrado.", 16, "Inclusão Tabela estabelecimentos");
  preenche(w, "1", kCnpj2, "1");
  w->Incluir();
  esperaMensagem("Estabelecimento já cadastrado para essa empresa.", 16, "Inclusão Tabela estabelecimentos");
  preenche(w, "2", kCnpj2, "1");
  w->chkTransfere->setChecked(true);
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select est_cep from estabelecimentos where emp_codigo = 2").toString(), "01234567");
  EXPECT_EQ(valor("select est_transfere from estabelecimentos where emp_codigo = 2").toString(), "S");
  EXPECT_EQ(valor("select est_cgc from estabelecimentos where emp_codigo = 2").toString(), kCnpj2);
  EXPECT_TRUE(vb::IsNull(valor("select est_contato from estabelecimentos where emp_codigo = 2")));
  // The columns it keeps as the company does, in capitals.
  for (auto [coluna, esperado] : {std::pair{"est_razao", "LOJA CENTRO LTDA"}, std::pair{"est_endereco", "RUA DOIS"},
                                  std::pair{"est_cidade", "CURITIBA"}, std::pair{"est_uf", "PR"},
                                  std::pair{"est_fone", "4133334444"}, std::pair{"est_insest", "123"}})
    EXPECT_EQ(valor(QString("select %1 from estabelecimentos where emp_codigo = 2").arg(coluna)).toString(), esperado)
        << coluna;
  preenche(w, "", kCnpj3, "4");
  w->Incluir();
  esperaMensagem("Selecione a empresa!", 64, "Empresa");

  // The search needs a company; it shows the row and its company.
  w->Limpar();
  w->Procurar();
  esperaMensagem("Você deve selecinar uma empresa?", 64, "Informação de Erro");
  w->tdbEmpresa->setText("2");
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 1);
  EXPECT_EQ(w->TdbCEP->text(), "01234-567");
  EXPECT_EQ(w->tdbRazao->text(), "LOJA CENTRO LTDA");
  EXPECT_EQ(w->tdbEnder->text(), "RUA DOIS");
  EXPECT_EQ(w->tdbCidade->text(), "CURITIBA");
  EXPECT_EQ(w->tdbFone->text(), "4133334444");
  EXPECT_EQ(w->tdbInsEst->text(), "123");
  EXPECT_EQ(w->cmbUF->currentText(), "PR");
  EXPECT_EQ(w->cmbEmpresa->currentText(), "Segunda Ltda.");
  EXPECT_TRUE(w->chkTransfere->isChecked());

  // An update keeps company, number and CNPJ together.
  preenche(w, "2", kCnpj1, "1");
  w->Atualiza();
  esperaMensagem("Estabelecimento não cadastrado.", 16, "Atualiza Tabela Estabelecimento");
  preenche(w, "2", kCnpj2, "1");
  w->descricao->setText("loja renomeada");
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(valor("select est_fantasia from estabelecimentos where emp_codigo = 2").toString(), "LOJA RENOMEADA");
  EXPECT_EQ(valor("select est_fantasia from estabelecimentos where emp_codigo = 1").toString(), "MATRIZ");

  // Deletion through the rule: prices of the establishment refuse it.
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo) values (2, 1, 'A', 1)");
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  w->Excluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Confirma Exclusão do Estabelecimento?");
  EXPECT_EQ(msgs().shown[1].title, "Exclusão de Estabelecimento");
  msgs().shown.clear();
  cnnBanco.Execute("delete from precos");
  msgs().answer(ui::Yes);
  w->Excluir();
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from estabelecimentos").toInt(), 1);
  fecha(w);
}

VESK_DB_SUITE(Empresas);
