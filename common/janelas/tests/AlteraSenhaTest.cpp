// The user's own password change (hash kept, refusals change nothing) and the supervisor gate.

#include "common/janelas/frmAlteraSenha.h"
#include "common/janelas/frmLoginSupervisor.h"

#include "common/Sessao.h"
#include "platform/crypto/PasswordHash.h"
#include "tests/support/kit/Session.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class AlteraSenhaTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    usuarioAntes = strUsuario;
    strUsuario = "ana";
    cnnBanco.Execute("insert into usuario_system (login_id, senha, supervisor) values ('ana', ?, 0)",
                     {crypto::HashPassword("velha")});
  }
  void TearDown() override {
    strUsuario = usuarioAntes;
    testkit::SessionTest::TearDown();
  }
  QString guardada() {
    db::Recordset rs;
    rs.Open("select senha from usuario_system where login_id = 'ana'", cnnBanco, db::Mode::Static);
    return rs.value("senha").toString();
  }
  void altera(frmAlteraSenha& w, const QString& atual, const QString& nova, const QString& confirma) {
    w.tdbSenhaAtual->setText(atual);
    w.tdbNovaSenha->setText(nova);
    w.tdbConfirma->setText(confirma);
    msgs().answer(1);
    w.cmdAltera->click();
  }
  QString usuarioAntes;
};

TEST_P(AlteraSenhaTest, RefusalsLeaveTheStoredPasswordAlone) {
  struct Case {
    const char* name;
    const char* atual;
    const char* nova;
    const char* confirma;
    const char* texto;
  } const cases[] = {
      {"wrong current", "Velha", "nova", "nova", "Senha Atual Incorreta. Tente novamente.\r\n"},
      {"blank new", "velha", "   ", "   ", "Preencha  Tente novamente.\r\n"},
      {"confirmation differs in case", "velha", "nova", "NOVA",
       "Nova Senha e Confirmação da Nova Senha não estão iguais. Tente novamente.\r\n"},
  };
  frmAlteraSenha w;
  const QString antes = guardada();
  for (const Case& c : cases) {
    msgs().reset();
    altera(w, c.atual, c.nova, c.confirma);
    ASSERT_EQ(msgs().shown.size(), 1) << c.name;
    EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.texto)) << c.name;
    EXPECT_EQ(msgs().shown[0].title, "Pedidos") << c.name;
    EXPECT_EQ(guardada(), antes) << c.name;
  }
}

TEST_P(AlteraSenhaTest, ChangeStoresAHashOfTheTypedTextAndClears) {
  frmAlteraSenha w;
  altera(w, "velha", " nova ", " nova ");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Alteração da senha realizada com sucesso!\r\n");
  const QString h = guardada();
  EXPECT_TRUE(crypto::IsPasswordHash(h));
  EXPECT_TRUE(crypto::VerifyPassword(" nova ", h));  // kept untrimmed
  EXPECT_FALSE(h.contains("nova"));
  EXPECT_TRUE(w.tdbSenhaAtual->text().isEmpty());
  EXPECT_TRUE(w.tdbNovaSenha->text().isEmpty());
  // The next change asks for the password as kept.
  msgs().reset();
  altera(w, "nova", "outra", "outra");
  EXPECT_EQ(msgs().shown[0].text, "Senha Atual Incorreta. Tente novamente.\r\n");
}

TEST_P(AlteraSenhaTest, AnUnknownLoginIsTold) {
  strUsuario = "ninguem";
  frmAlteraSenha w;
  altera(w, "x", "y", "y");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Usuário não cadastrado no sistema.");
  EXPECT_EQ(msgs().shown[0].title, "Login");
}

VESK_DB_SUITE(AlteraSenhaTest);

}  // namespace

// ---- the supervisor gate


namespace {

TEST(LoginSupervisorTest, AcceptsTheSupervisorPasswordInAnyCaseAndOpensTheRegister) {
  QStringList conferidas;
  int aberturas = 0;
  frmLoginSupervisor::setConfere([&](const QString& s) {
    conferidas << s;
    return s == "KWU@DRENO";
  });
  frmLoginSupervisor::setAbreCadastro([&] { ++aberturas; });
  frmLoginSupervisor w;
  w.show();
  EXPECT_EQ(w.tdbSenha->echoMode(), QLineEdit::Password);

  testkit::messages().answer(1);
  w.tdbSenha->setText("errada");
  w.cmdSenha->click();
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].text, "Senha incorreta.");
  EXPECT_EQ(testkit::messages().shown[0].title, "Login");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(aberturas, 0);

  w.tdbSenha->setText("kwu@Dreno");
  w.cmdSenha->click();
  EXPECT_EQ(conferidas.last(), "KWU@DRENO");  // upper-cased before the check
  EXPECT_EQ(aberturas, 1);
  EXPECT_FALSE(w.isVisible());
  frmLoginSupervisor::setConfere(nullptr);
  frmLoginSupervisor::setAbreCadastro(nullptr);
}

TEST(LoginSupervisorTest, CancelAndAMissingCheckOpenNothing) {
  int aberturas = 0;
  frmLoginSupervisor::setAbreCadastro([&] { ++aberturas; });
  frmLoginSupervisor w;
  w.show();
  testkit::messages().answer(1);
  w.tdbSenha->setText("KWU@DRENO");
  w.cmdSenha->click();  // no check installed: nothing is accepted
  EXPECT_EQ(aberturas, 0);
  w.cmdCancelar->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(aberturas, 0);
  frmLoginSupervisor::setAbreCadastro(nullptr);
}

}  // namespace
