// The agreement and participant group registers: their keys, checks, texts and deletion
// rules, and the agreement's layout script.

#include "masterdata/tests/CadastroFixture.h"

#include "common/relatorio/Modal.h"
#include "common/Sessao.h"
#include "masterdata/parceiros/Parceiros.h"

#include <QPushButton>
#include <QTest>

using namespace cadastrotest;

namespace {

const QString kCnpj = "11.222.333/0001-81";
const QString kOutroCnpj = "11.444.777/0001-61";

class ParceirosTest : public CadastroTest {
 protected:
  void TearDown() override {
    intEmpresa = 1;
    relatorio::setEscolhaArquivo({});
    CadastroTest::TearDown();
  }
  frmcadConvenios* convenios() { return abreJanela<frmcadConvenios>("btnCadConv", "frmcadConvenios"); }
  frmcadGrupos* grupos() { return abreJanela<frmcadGrupos>("btnCadGrupos", "frmcadGrupos"); }
  QVariant convenio(const char* coluna, int emp, const QString& docto) {
    return valor(QString("select %1 from convenios where emp_codigo = ? and conv_docto = ?").arg(coluna), {emp, docto});
  }
};

}  // namespace

TEST_P(ParceirosTest, AgreementsCheckTheDocumentAndTheNameBeforeAnythingIsWritten) {
  auto* w = convenios();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Convênios - [Registros Atuais: 0]");
  EXPECT_EQ(w->chave->objectName(), "tdbNumDocto");
  const struct {
    const char* docto;
    const char* nome;
    const char* mensagem;
  } casos[] = {
      {"", "farmacia", "Informe o documento."},
      {"11.222.333/0001-82", "farmacia", "CNPJ inválido! Corrija!"},
      {"11.222.333/0001", "farmacia", "CNPJ inválido! Corrija!"},
      {"11.222.333/0001-81", "   ", "Informe a descrição."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.docto);
    w->chave->setText(c.docto);
    w->descricao->setText(c.nome);
    w->Incluir();
    esperaMensagem(c.mensagem, 64, "Consistência");
  }
  EXPECT_EQ(valor("select count(*) from convenios").toInt(), 0);

  // An untouched document box names no agreement: nothing to delete.
  w->Limpar();
  w->Excluir();
  esperaMensagem("Informe o documento.", 64, "Consistência");
  fecha(w);
}

TEST_P(ParceirosTest, AgreementsKeepTheDocumentWithItsPunctuationOncePerCompany) {
  cnnBanco.Execute("insert into convenios (emp_codigo, conv_docto, conv_nome, conv_desabilitado) values (2, ?, 'OUTRA', null)",
                   {kOutroCnpj});
  auto* w = convenios();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 0);  // the current company's only
  w->chave->setText(kCnpj);
  w->descricao->setText(" convenio saude ");
  w->tdbScript->setText("/Scripts/Saude.SC$");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(convenio("conv_nome", 1, kCnpj).toString(), " CONVENIO SAUDE ");
  EXPECT_EQ(convenio("conv_script", 1, kCnpj).toString(), "/scripts/saude.sc$");
  EXPECT_EQ(convenio("conv_desabilitado", 1, kCnpj).toString(), "N");
  EXPECT_EQ(w->windowTitle(), "Cadastro de Convênios - [Registros Atuais: 1]");
  EXPECT_TRUE(w->chave->hasFocus() || QApplication::focusWidget() == nullptr);

  w->chave->setText(kCnpj);
  w->descricao->setText("outro");
  w->Incluir();
  esperaMensagem("Convênio já cadastrado.", 16, "Inclusão Tabela convenios");
  w->chave->setText(kOutroCnpj);
  w->Atualiza();
  esperaMensagem("Convênio não cadastrado.", 16, "Atualiza Tabela convenios");

  // The same firm under another company is another agreement; its empty script is Null.
  intEmpresa = 2;
  w->chave->setText(kCnpj);
  w->descricao->setText("segunda");
  w->tdbScript->clear();
  w->Incluir();
  semMensagem();
  EXPECT_TRUE(vb::IsNull(convenio("conv_script", 2, kCnpj)));
  EXPECT_EQ(convenio("conv_nome", 1, kCnpj).toString(), " CONVENIO SAUDE ");

  // Company 2's agreements: a Null flag shows ticked and is written back "S".
  w->Limpar();
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 2);
  w->chave->setText(kOutroCnpj);
  w->descricao->clear();
  w->Procurar();
  semMensagem();
  ASSERT_EQ(w->adoRSCadastro.RecordCount(), 1);
  EXPECT_EQ(w->chave->text(), kOutroCnpj);
  EXPECT_TRUE(w->chkDesab->isChecked());
  EXPECT_TRUE(w->tdbScript->text().isEmpty());
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(convenio("conv_desabilitado", 2, kOutroCnpj).toString(), "S");

  // A fragment of the name, in any case, finds it; a name nobody has finds nothing.
  w->Limpar();
  w->descricao->setText(" gund ");
  w->Procurar();
  semMensagem();
  ASSERT_EQ(w->adoRSCadastro.RecordCount(), 1);
  EXPECT_EQ(w->chave->text(), kCnpj);
  w->Limpar();
  w->descricao->setText("nenhum");
  w->Procurar();
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela convenios");
  fecha(w);
}

TEST_P(ParceirosTest, AgreementsInUseByBillingDataAreNotDeleted) {
  cnnBanco.Execute("insert into convenios (emp_codigo, conv_docto, conv_nome, conv_desabilitado) values (1, ?, 'SAUDE', 'N')",
                   {kCnpj});
  cnnBanco.Execute("insert into convenios (emp_codigo, conv_docto, conv_nome, conv_desabilitado) values (2, ?, 'SAUDE', 'N')",
                   {kCnpj});
  cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, conv_docto) values ('C1', 1, 1, ?)", {kCnpj});
  auto* w = convenios();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->chave->text(), kCnpj);
  msgs().answer(ui::Yes);
  w->Excluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Confirma Exclusão do Convênio?");
  EXPECT_EQ(msgs().shown[0].style, 292);
  EXPECT_EQ(msgs().shown[0].title, "Exclusão Tabela convenios");
  EXPECT_EQ(msgs().shown[1].text, "Existem Clientes para esse convênio. Exclusão não permitida!");
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from convenios").toInt(), 2);
  EXPECT_EQ(w->chave->text(), kCnpj);

  cnnBanco.Execute("delete from clifor_fat");
  msgs().answer(ui::No);
  w->Excluir();
  esperaMensagem("Confirma Exclusão do Convênio?", 292, "Exclusão Tabela convenios");
  EXPECT_EQ(valor("select count(*) from convenios").toInt(), 2);
  msgs().answer(ui::Yes);
  w->Excluir();
  esperaMensagem("Confirma Exclusão do Convênio?", 292, "Exclusão Tabela convenios");
  // Only the current company's agreement goes; the window is left cleared.
  EXPECT_EQ(valor("select count(*) from convenios where emp_codigo = 1").toInt(), 0);
  EXPECT_EQ(valor("select count(*) from convenios where emp_codigo = 2").toInt(), 1);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Convênios - [Registros Atuais: 0]");
  EXPECT_TRUE(w->descricao->text().isEmpty());
  fecha(w);
}

TEST_P(ParceirosTest, AgreementScriptIsChosenInThePickerAndOpenedInTheEditor) {
  auto* w = convenios();
  ASSERT_NE(w, nullptr);
  QStringList abertos;
  auto editorAntigo = frmcadConvenios::Editor();
  frmcadConvenios::Editor() = [&](const QString& c) { abertos << c; };
  w->cmdEdit->click();
  EXPECT_TRUE(abertos.isEmpty());  // no script: nothing to open

  relatorio::setEscolhaArquivo([](const relatorio::PedidoArquivo& p) {
    EXPECT_FALSE(p.salvar);
    EXPECT_EQ(p.extensaoPadrao, ".sc$");
    EXPECT_EQ(p.filtro, "Scripts DazeVovuv (*.sc$)|*.sc$");
    return QStringLiteral("/tmp/nao existe; rm -rf x.sc$");
  });
  w->cmdScript->click();
  EXPECT_EQ(w->tdbScript->text(), "/tmp/nao existe; rm -rf x.sc$");
  w->cmdEdit->click();
  // The path reaches the editor whole, as one file name.
  EXPECT_EQ(abertos, QStringList{"/tmp/nao existe; rm -rf x.sc$"});

  relatorio::setEscolhaArquivo([](const relatorio::PedidoArquivo&) { return QString(); });
  w->cmdScript->click();  // cancelled: the field takes the empty choice
  EXPECT_TRUE(w->tdbScript->text().isEmpty());
  frmcadConvenios::Editor() = editorAntigo;
  fecha(w);
}

TEST_P(ParceirosTest, GroupsFollowTheFamilyWithTheirTextsAndRule) {
  cnnBanco.Execute("insert into grupo (gru_codigo, gru_descricao, gru_desabilitado) values (5, 'ATACADO', null)");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_status, gru_codigo) values ('C1', 'CLIENTE', 4, 5)");
  auto* w = grupos();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Grupos de Participantes - [Registros Atuais: 1]");
  EXPECT_EQ(w->quadelresa, nullptr);
  EXPECT_TRUE(w->chkDesab->isChecked());  // a Null flag shows disabled

  const struct {
    const char* codigo;
    const char* descricao;
    const char* mensagem;
    int estilo;
    const char* titulo;
  } casos[] = {
      {"0", "varejo", "Código do grupo não pode ser zero.", 64, "Consistência"},
      {"", "varejo", "Código do grupo não pode ser zero.", 64, "Consistência"},
      {"6", "  ", "Descrição não pode ser em branco.", 64, "Consistência"},
      {"5", "varejo", "Grupo já cadastrado.", 16, "Inclusão Grupos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    w->Limpar();
    digita(w, c.codigo, c.descricao);
    w->Incluir();
    esperaMensagem(c.mensagem, c.estilo, c.titulo);
  }
  w->Limpar();
  QTest::keyClick(w->chave, Qt::Key_F5);
  EXPECT_EQ(w->chave->text(), "6");
  w->descricao->setText("varejo");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select gru_descricao from grupo where gru_codigo = 6").toString(), "VAREJO");
  EXPECT_EQ(valor("select dat_alteracao from grupo where gru_codigo = 6").toDateTime().date(), QDate(2026, 3, 10));
  digita(w, "7", "x");
  w->Atualiza();
  esperaMensagem("Grupo não cadastrado.", 16, "Atualiza Grupo");

  // The group shown: its Null flag is written back "S".
  w->Primeiro();
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(valor("select gru_desabilitado from grupo where gru_codigo = 5").toString(), "S");

  // Carried by a participant: refused; once the participant moves, deleted.
  msgs().answer(ui::Yes);
  w->Excluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].title, "Exclusão Tabela grupos");
  EXPECT_EQ(msgs().shown[1].text, "Existem participantes com esse grupo! Exclusão não permitida!");
  EXPECT_EQ(msgs().shown[1].title, "Exclusão de grupos");
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from grupo").toInt(), 2);
  cnnBanco.Execute("update clifor set gru_codigo = 6");
  msgs().answer(ui::Yes);
  w->Excluir();
  esperaMensagem("Confirma Exclusão do Grupo?", 292, "Exclusão Tabela grupos");
  EXPECT_EQ(valor("select count(*) from grupo where gru_codigo = 5").toInt(), 0);
  EXPECT_EQ(w->chave->text(), "6");
  fecha(w);
}

VESK_DB_SUITE(ParceirosTest);
