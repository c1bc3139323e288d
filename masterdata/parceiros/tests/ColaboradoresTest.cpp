// The collaborator register: its required fields, the forms it stores, its roles and the
// status filter of its search, its next code per company and its deletion rule.

#include "masterdata/tests/CadastroFixture.h"

#include "common/Sessao.h"
#include "masterdata/parceiros/Parceiros.h"
#include "masterdata/parceiros/frmcadComissoes.h"
#include "platform/widgets/CaixaNumero.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace cadastrotest;

namespace {

class ColaboradoresTest : public CadastroTest {
 protected:
  void TearDown() override {
    intEmpresa = 1;
    CadastroTest::TearDown();
  }
  frmcadColaboradores* abre() {
    auto* w = static_cast<frmcadColaboradores*>(CadastroPadrao::Carrega<frmcadColaboradores>());
    objFormAtivo = w;
    return w;
  }
  void fecha(frmcadColaboradores* w) {
    objFormAtivo = nullptr;
    delete w;
    msgs().reset();
    msgs().answerAll();
  }
  static void preenche(frmcadColaboradores* w, const QString& codigo, const QString& nome) {
    w->chave->setText(codigo);
    w->descricao->setText(nome);
    w->tdbApelido->setText("apelido");
    w->tdbEnder->setText("Rua Um, 10");
    w->TdbCEP->setText("01234567");
    w->tdbCidade->setText("cidade");
    w->cmbUF->setCurrentIndex(w->cmbUF->findText("SP"));
  }
  void insere(int emp, int codigo, const char* nome, const QVariant& status) {
    cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
                     "values (?, ?, ?, ?, 'N')",
                     {emp, codigo, nome, status});
  }
  QVariant col(const char* coluna, int codigo, int emp = 1) {
    return valor(QString("select %1 from colaboradores where emp_codigo = ? and col_codigo = ?").arg(coluna), {emp, codigo});
  }
};

}  // namespace

TEST_P(ColaboradoresTest, RequiredFieldsAreCheckedInOrder) {
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Colaboradores - [Registros Atuais: 0]");
  const struct {
    const char* caso;
    std::function<void(frmcadColaboradores*)> estraga;
    const char* mensagem;
  } casos[] = {
      {"zero", [](frmcadColaboradores* w) { w->chave->setText("0"); }, "Código do colaborador não pode ser zero."},
      {"nome", [](frmcadColaboradores* w) { w->descricao->setText("  "); }, "Nome não pode ser em branco."},
      {"apelido", [](frmcadColaboradores* w) { w->tdbApelido->setText(" "); }, "Apelido não pode ser em branco."},
      {"rua", [](frmcadColaboradores* w) { w->tdbEnder->clear(); }, "Endereço não pode ser em branco."},
      {"cep", [](frmcadColaboradores* w) { w->TdbCEP->setText("0123456"); },
       "CEP não pode ter menos de 8 (oito) algarismos."},
      {"cidade", [](frmcadColaboradores* w) { w->tdbCidade->setText(" "); }, "Cidade não pode ser em branco."},
      {"uf", [](frmcadColaboradores* w) { w->cmbUF->setCurrentIndex(-1); }, "UF não pode ser em branco."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    preenche(w, "1", "nome");
    c.estraga(w);
    w->Incluir();
    esperaMensagem(c.mensagem, 64, "Consistência");
  }
  // The number boxes refuse what lies beyond their range, naming the field.
  const struct {
    CaixaNumero* caixa;
    const char* texto;
    const char* mensagem;
  } numeros[] = {
      {w->tdbComissao, "1000", "O valor de \"% Comissão\" passa do limite de 999,99."},
      {w->tdbComissao, "-1", "O valor de \"% Comissão\" não pode ser negativo."},
      {w->tdbVALOR_HORA, "100000", "O valor de \"Valor Hora\" passa do limite de 99.999,00."},
  };
  for (const auto& n : numeros) {
    SCOPED_TRACE(n.texto);
    preenche(w, "1", "nome");
    n.caixa->setText(n.texto);
    w->Incluir();
    esperaMensagem(QString::fromUtf8(n.mensagem) + QChar(10) + QChar(13) + "Acerte e tente novamente!", 48, "Consistência");
    n.caixa->clear();
  }
  EXPECT_EQ(valor("select count(*) from colaboradores").toInt(), 0);
  fecha(w);
}

TEST_P(ColaboradoresTest, StoresEachFieldInItsFormAndShowsItBack) {
  insere(2, 7, "OUTRA EMPRESA", "V");
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  QTest::keyClick(w->chave, Qt::Key_F5);
  EXPECT_EQ(w->chave->text(), "1");  // the next code counts per company
  preenche(w, "1", "joão silva");
  w->tdbEnder->setText("Rua da Paz, 5");
  w->tdbBairro->setText("centro");
  w->tdbEMail->setText("Joao@Loja.COM");
  w->tdbFone->setText("fone a");
  w->tdbVALOR_HORA->setText("1.234,50");
  w->tdbComissao->setText("2,5");
  w->cmbStatus->setCurrentIndex(3);  // Entregador
  w->Incluir();
  semMensagem();
  EXPECT_EQ(col("col_nome", 1).toString(), "JOÃO SILVA");
  EXPECT_EQ(col("col_ender", 1).toString(), "Rua da Paz, 5");
  EXPECT_EQ(col("col_bairro", 1).toString(), "CENTRO");
  EXPECT_EQ(col("col_email", 1).toString(), "joao@loja.com");
  EXPECT_EQ(col("col_fone", 1).toString(), "FONE A");
  EXPECT_TRUE(vb::IsNull(col("col_celular", 1)));
  EXPECT_TRUE(vb::IsNull(col("col_rg", 1)));  // the untouched RG box
  EXPECT_EQ(col("col_cep", 1).toString(), "01234567");
  EXPECT_EQ(col("col_uf", 1).toString(), "SP");
  EXPECT_EQ(col("col_status", 1).toString(), "T");
  EXPECT_DOUBLE_EQ(col("col_valor_hora", 1).toDouble(), 1234.5);
  EXPECT_DOUBLE_EQ(col("col_comissao", 1).toDouble(), 2.5);
  EXPECT_EQ(col("col_desabilitado", 1).toString(), "N");

  // A partly typed RG keeps the blanks of the untyped positions; a stored status that is
  // none of the four shows as a courier; a seven-digit postal code shows its leading zero.
  cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_cep, col_rg) "
                   "values (1, 2, 'X', 'Z', '1234567', '12.345.6  - ')");
  fecha(w);
  w = abre();
  w->Ultimo();
  EXPECT_EQ(w->cmbStatus->currentText(), "Entregador");
  EXPECT_EQ(w->TdbCEP->text(), "01234-567");
  EXPECT_TRUE(w->chkDesab->isChecked());  // a Null flag shows disabled
  w->Primeiro();
  EXPECT_EQ(w->tdbVALOR_HORA->text(), "1.234,50");
  EXPECT_EQ(w->tdbComissao->text(), "2,50");
  w->tdbNumRg->setText("12345");
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(col("col_rg", 1).toString(), "12.345.   - ");
  fecha(w);
}

TEST_P(ColaboradoresTest, StatusFilterAndCommissionButtonFollowTheRole) {
  insere(1, 1, "ANA", "E");
  insere(1, 2, "BRUNO", "T");
  insere(1, 3, "CARLA", "V");
  insere(2, 4, "DANIEL", "T");
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 3);
  EXPECT_TRUE(w->filtroStatus());
  EXPECT_FALSE(w->cmdComissao->isEnabled());  // an employee shown
  w->Ultimo();
  EXPECT_TRUE(w->cmdComissao->isEnabled());
  w->Limpar();
  EXPECT_EQ(w->cmbStatus->currentText(), "Comprador");
  EXPECT_FALSE(w->cmdComissao->isEnabled());

  // With the filter on, empty fields find the chosen role within the company.
  w->cmbStatus->setCurrentIndex(3);
  w->Procurar();
  semMensagem();
  ASSERT_EQ(w->adoRSCadastro.RecordCount(), 1);
  EXPECT_EQ(w->descricao->text(), "BRUNO");
  w->Limpar();
  w->Procurar();
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela colaboradores");

  // Switched off, the role no longer narrows the search; the nickname does.
  QTest::mouseClick(w->imgFiltro, Qt::LeftButton);
  EXPECT_FALSE(w->filtroStatus());
  w->Limpar();
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 3);
  QTest::mouseClick(w->imgNaoFiltro, Qt::LeftButton);
  EXPECT_TRUE(w->filtroStatus());
  fecha(w);
}

TEST_P(ColaboradoresTest, DeletionIsRefusedWhileTheCollaboratorIsInUse) {
  insere(1, 1, "ANA", "V");
  insere(1, 2, "BIA", "V");
  cnnBanco.Execute("insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num) values (1, 1, 0, 0, 0)");
  auto* w = abre();
  ASSERT_NE(w, nullptr);
  msgs().answer(ui::Yes);
  w->Excluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Confirma Exclusão do colaborador?");
  EXPECT_EQ(msgs().shown[0].title, "Exclusão Tabela colaboradores");
  EXPECT_EQ(msgs().shown[1].text, "Existe(m) comissões cadastradas para esse colaborador! Exclusão não permitida!");
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from colaboradores").toInt(), 2);
  // The row of the typed code is deleted, not the row shown before.
  w->Limpar();
  w->chave->setText("2");
  msgs().answer(ui::Yes);
  w->Excluir();
  esperaMensagem("Confirma Exclusão do colaborador?", 292, "Exclusão Tabela colaboradores");
  EXPECT_EQ(valor("select count(*) from colaboradores where col_codigo = 2").toInt(), 0);
  EXPECT_EQ(valor("select count(*) from colaboradores where col_codigo = 1").toInt(), 1);
  // Without a row to delete the question is asked and nothing else follows.
  for (const char* chave : {"", "9"}) {
    w->Limpar();
    w->chave->setText(chave);
    msgs().answer(ui::Yes);
    w->Excluir();
    esperaMensagem("Confirma Exclusão do colaborador?", 292, "Exclusão Tabela colaboradores");
  }
  EXPECT_EQ(valor("select count(*) from colaboradores").toInt(), 1);
  fecha(w);
}


TEST_P(ColaboradoresTest, CommissionButtonOpensTheCommissionRegisterOnTheSalesperson) {
  insere(1, 3, "CARLA", "V");
  insere(1, 4, "DIEGO", "V");
  ExecutaBotaoCadastro("btnCadastrosColab");
  auto* w = qobject_cast<frmcadColaboradores*>(Formularios::Carregada("frmcadColaboradores"));
  ASSERT_NE(w, nullptr);
  w->Ultimo();
  ASSERT_TRUE(w->cmdComissao->isEnabled());
  QTest::mouseClick(w->cmdComissao, Qt::LeftButton);
  auto* c = qobject_cast<frmcadComissoes*>(Formularios::Carregada("frmcadComissoes"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->cmbVend->currentText(), "DIEGO");
  Formularios::Descarrega(c);
  Formularios::Descarrega(w);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

VESK_DB_SUITE(ColaboradoresTest);
