// The user register: the Oracle statements as text; logins (lookup, creation, password,
// supervisor flag, deletion) and rights (tool choice, saving, lists, duplication) on both
// engines, opened through the shell's registration; the toolbar protocol over the rights it
// writes; the lock of the main window's bar.

#include "common/janelas/FrmCadAcesso.h"
#include "common/shell/Janelas.h"
#include "common/janelas/UsuarioOracle.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/janelas/frmLoginSupervisor.h"
#include "common/shell/Despacho.h"
#include "common/shell/Formularios.h"
#include "common/shell/JanelasGerais.h"
#include "common/shell/Layout.h"
#include "common/shell/ProtocoloBotoes.h"
#include "common/shell/frmMenu.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/settings/IniFile.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/kit/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTest>

using FuncoesDiv::NuloTexto;

// ---- the Oracle statements, as text

TEST(UsuarioOracleTest, StatementsTakeThePlainLoginAndTheQuotedPassword) {
  EXPECT_EQ(UsuarioOracle::Criacao("ana_1", "s3 nh;a"),
            QStringList({"CREATE USER ana_1 IDENTIFIED BY \"s3 nh;a\" DEFAULT TABLESPACE USERS TEMPORARY TABLESPACE "
                         "TEMP PROFILE DEFAULT",
                         "GRANT zelto TO ana_1 WITH ADMIN OPTION", "GRANT CONNECT TO ana_1 WITH ADMIN OPTION",
                         "GRANT RESOURCE TO ana_1 WITH ADMIN OPTION",
                         "GRANT UNLIMITED TABLESPACE TO ana_1 WITH ADMIN OPTION"}));
  const QString alteracao = UsuarioOracle::Alteracao("Ana", "nova'1");
  EXPECT_EQ(alteracao, "ALTER USER Ana IDENTIFIED BY \"nova'1\"");
  EXPECT_EQ(UsuarioOracle::Mascara(alteracao), "ALTER USER Ana IDENTIFIED BY ***");
}

TEST(UsuarioOracleTest, ALoginOrPasswordThatDoesNotQualifyGivesNoStatement) {
  const struct {
    const char* login;
    const char* senha;
  } casos[] = {
      {"1ana", "x"}, {"_ana", "x"}, {"ana-x", "x"}, {"ana x", "x"}, {"ana;drop user bia", "x"}, {"", "x"},
      {"anã", "x"},  {"ana", ""},   {"ana", "a\"b"}, {"ana", "\" account unlock"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.login) + " / " + c.senha);
    EXPECT_FALSE(UsuarioOracle::Qualifica(QString::fromUtf8(c.login), QString::fromUtf8(c.senha)));
    EXPECT_TRUE(UsuarioOracle::Criacao(QString::fromUtf8(c.login), QString::fromUtf8(c.senha)).isEmpty());
    EXPECT_TRUE(UsuarioOracle::Alteracao(QString::fromUtf8(c.login), QString::fromUtf8(c.senha)).isEmpty());
  }
}

// ---- the window

namespace {

// A program layout: a sales menu whose tools carry their window and category, the record
// tools of the protocol and the shared pop-ups.
void Desenho(widgets::ToolBar& bar) {
  Layout::FerramentasComuns(bar);
  Layout::Define(bar, "btnGeralCadastros", "S&aídas", "bndSaidas");
  Layout::Define(bar, "btnVenComCF", "Rezeza - Cupom Fiscal...");
  Layout::Define(bar, "btnVenPed", "&Pedidos...");
  Layout::Define(bar, "btnRelVendaPeriodo", "Rezeza por Período...");
  bar.addBand("bndGeral", "Geral", widgets::BandType::MenuBar);
  Layout::Coloca(bar, "bndGeral", {"btnGeralGeral", "btnGeralCadastros", "btnGeralJanelas", "btnGeralAjuda"});
  Layout::BandaMovBanco(bar);
  bar.addBand("bndPopGeral", {}, widgets::BandType::Popup);
  Layout::Coloca(bar, "bndPopGeral", {"btnGeralUsuarios", "btnGeralSair"});
  bar.addBand("bndSaidas", {}, widgets::BandType::Popup);
  Layout::Coloca(bar, "bndSaidas", {"btnVenComCF", "btnVenPed", "btnRelVendaPeriodo"});
  Layout::BandasJanelasEmpresasAjuda(bar);
  Layout::Janelas(bar, {{"btnVenComCF", "frmvenVendasComanda"}, {"btnVenPed", "frmvenPedidos"}, {"btnJanelasCascata", {}}});
  Layout::Categoria(bar, "Saidas", {"bndSaidas"});
}

class CadAcessoTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    intEmpresa = 1;
    intEstab = 1;
    widgets::ToolBar desenho;
    Desenho(desenho);
    desenho.Save(Menu::ArquivoBotoes());
    Menu::Barra().Load(Menu::ArquivoBotoes());
    padrao(crypto::HashPassword("padrao"));
    Formularios::LimpaRegistro();
    Formularios::RegistraJanelasGerais();
    cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (1, 'Matriz Ltda.', 'Matriz')");
    cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (2, 'Filial Ltda.', 'Filial')");
    usuario("supervisor", "super", 1);
  }
  void TearDown() override {
    janela.reset();
    menu.reset();
    QApplication::processEvents();
    Formularios::LimpaRegistro();
    testkit::SessionTest::TearDown();
  }

  void padrao(const QString& hash) {
    settings::IniFile::write(root->file("instalacao.ini"), "Seguranca", "SenhaPadrao", hash);
  }
  void usuario(const QString& login, const QString& senha, int supervisor) {
    cnnBanco.Execute("insert into usuario_system (login_id, senha, supervisor) values (?, ?, ?)",
                     {login, crypto::HashPassword(senha), supervisor});
  }
  void direito(const QString& login, int emp, const QString& tool, const QVariant& form, int acesso, int inc, int alt,
               int exc) {
    cnnBanco.Execute("insert into usuario_acesso (usuario_id, emp_codigo, usuario_tool, usuario_name, usuario_categoria, "
                     "usuario_form, usuario_acesso, usuario_incluir, usuario_alterar, usuario_excluir) "
                     "values (?, ?, ?, ?, 'Saidas', ?, ?, ?, ?, ?)",
                     {login, emp, tool, "Opção " + tool, form, acesso, inc, alt, exc});
  }
  // "company|tool|window|access|include|alter|delete" per row, by company and tool.
  QStringList direitos(const QString& login) {
    db::Recordset rs;
    rs.Open("select * from usuario_acesso where usuario_id = ? order by emp_codigo, usuario_tool", cnnBanco,
            db::Mode::Static, {login});
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList c = {NuloTexto(rs.value("emp_codigo")), NuloTexto(rs.value("usuario_tool")),
                       rs.value("usuario_form").isNull() ? "NULL" : NuloTexto(rs.value("usuario_form"))};
      for (const char* f : {"usuario_acesso", "usuario_incluir", "usuario_alterar", "usuario_excluir"})
        c << NuloTexto(rs.value(f));
      r << c.join('|');
    }
    return r;
  }
  // The stored password and supervisor flag; empty when the login has no row.
  QString senha(const QString& login) {
    db::Recordset rs;
    rs.Open("select senha from usuario_system where login_id = ?", cnnBanco, db::Mode::Static, {login});
    return rs.Eof() ? QString() : NuloTexto(rs.value("senha"));
  }
  int supervisor(const QString& login) {
    db::Recordset rs;
    rs.Open("select supervisor from usuario_system where login_id = ?", cnnBanco, db::Mode::Static, {login});
    return rs.Eof() ? -1 : rs.value("supervisor").toInt();
  }
  bool existe(const QString& login) {
    db::Recordset rs;
    rs.Open("select login_id from usuario_system where login_id = ?", cnnBanco, db::Mode::Static, {login});
    return !rs.Eof();
  }
  // Every error log of the install root, as one text.
  QString logs() {
    QString t;
    for (const QString& f : QDir(root->parent()).entryList({"erros*.log"})) t += root->readFile(f);
    return t;
  }

  // The register as the shell opens it (its load looks the session's login up).
  FrmCadAcesso& abre() {
    janela.reset(Formularios::Cria("FrmCadAcesso"));
    auto* w = qobject_cast<FrmCadAcesso*>(janela.get());
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Types a login and leaves the box.
  bool procura(FrmCadAcesso& w, const QString& login) {
    w.TdbUserName->setText(login);
    return w.TdbUserName_Validate();
  }

  std::unique_ptr<QWidget> janela;
  std::unique_ptr<frmMenu> menu;
};

}  // namespace

// ---- logins

TEST_P(CadAcessoTest, LookupTrimsTheLoginShowsItsFlagsAndNeverItsPassword) {
  usuario("ana", "segredo", 1);
  usuario("bia", "outro", 0);
  FrmCadAcesso& w = abre();
  EXPECT_EQ(w.TdbUserName->text(), "supervisor");  // the session's login, looked up at load
  EXPECT_EQ(w.TdbSenha->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(w.TdbSenha->text().isEmpty());
  EXPECT_TRUE(w.CmdConsulta->isEnabled());

  EXPECT_TRUE(procura(w, "  ana  "));
  for (QCheckBox* c : {w.ChkSupervisor, w.ChkIncluir, w.ChkAlterar, w.ChkExcluir}) EXPECT_TRUE(c->isChecked());
  EXPECT_TRUE(w.TdbSenha->text().isEmpty());
  EXPECT_TRUE(w.CmdDuplicar->isEnabled());
  EXPECT_TRUE(w.CmdExcluir->isEnabled());

  EXPECT_TRUE(procura(w, "bia"));
  for (QCheckBox* c : {w.ChkSupervisor, w.ChkIncluir, w.ChkAlterar, w.ChkExcluir}) EXPECT_FALSE(c->isChecked());

  // A blank box is refused, silently.
  EXPECT_FALSE(procura(w, "   "));
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(CadAcessoTest, CreationIsAskedAndStoresAHashedPasswordWithoutSupervisor) {
  struct Caso {
    const char* nome;
    const char* digitada;
    int resposta;
    bool comPadrao;    // the installation sets the default password
    const char* aceita;  // the password the new row accepts; null: no row
    const char* recusa;  // the second message, if any
  };
  const Caso casos[] = {
      {"No empties the box and refuses", "", ui::No, true, nullptr, nullptr},
      {"an empty box takes the installation's default", "", ui::Yes, true, "padrao", nullptr},
      {"a typed password is stored trimmed, as a hash", " abc ", ui::Yes, true, "abc", nullptr},
      {"no default and nothing typed creates nothing", "", ui::Yes, false, nullptr,
       "A senha padrão de novos usuários não está configurada na instalação.\rInforme a senha do novo usuário."},
  };
  FrmCadAcesso& w = abre();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("delete from usuario_system where login_id = 'novo'");
    padrao(c.comPadrao ? crypto::HashPassword("padrao") : QString());
    msgs().reset();
    msgs().answer(c.resposta);
    if (c.recusa) msgs().answer(ui::OK);
    w.ChkSupervisor->setChecked(true);
    w.TdbSenha->setText(QString::fromLatin1(c.digitada));
    const bool aceito = procura(w, "  novo  ");
    ASSERT_GE(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "Deseja cadastrar agora ?");
    EXPECT_EQ(msgs().shown[0].style, 260);
    EXPECT_EQ(msgs().shown[0].title, "usuário não cadastrado");
    if (c.recusa) {
      ASSERT_EQ(msgs().shown.size(), 2);
      EXPECT_EQ(msgs().shown[1].text, QString::fromUtf8(c.recusa));
    }
    if (c.resposta == ui::No) {
      EXPECT_FALSE(aceito);
      EXPECT_TRUE(w.TdbUserName->text().isEmpty());
    }
    if (!c.aceita) {
      EXPECT_FALSE(existe("novo"));
      continue;
    }
    EXPECT_TRUE(aceito);
    const QString h = senha("novo");
    EXPECT_TRUE(crypto::IsPasswordHash(h));
    EXPECT_TRUE(crypto::VerifyPassword(QString::fromLatin1(c.aceita), h));
    EXPECT_EQ(supervisor("novo"), 0);
    EXPECT_FALSE(w.ChkSupervisor->isChecked());
    EXPECT_TRUE(w.TdbSenha->text().isEmpty());
    EXPECT_TRUE(w.CmdConsulta->isEnabled());
  }
}

TEST_P(CadAcessoTest, OpeningWithoutTheSessionsLoginAsksForItAtOnce) {
  cnnBanco.Execute("delete from usuario_system");
  msgs().answer(ui::No);
  FrmCadAcesso& w = abre();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Deseja cadastrar agora ?");
  EXPECT_TRUE(w.TdbUserName->text().isEmpty());
  EXPECT_FALSE(existe("supervisor"));
}

TEST_P(CadAcessoTest, InTheOracleDialectARefusedOrFailedDatabaseUserAddsNoLogin) {
  strBanco = "Oracle";  // the statements then run on this engine, which refuses them
  FrmCadAcesso& w = abre();
  const struct {
    const char* nome;
    const char* login;
    const char* digitada;
    QString mensagem;
  } casos[] = {
      {"a login that is no identifier", "ana-x", "abc", UsuarioOracle::TextoRecusa()},
      {"a password with a double quote", "ana", "a\"b", UsuarioOracle::TextoRecusa()},
      {"no password typed", "ana", "", "Informe a senha do novo usuário."},
      {"the engine refuses CREATE USER", "ana", "abc", "Não foi possível criar o usuário no banco de dados.\r"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    msgs().reset();
    msgs().answer(ui::Yes);
    msgs().answer(ui::OK);
    w.TdbSenha->setText(QString::fromLatin1(c.digitada));
    EXPECT_TRUE(procura(w, QString::fromLatin1(c.login)));
    ASSERT_EQ(msgs().shown.size(), 2);
    EXPECT_TRUE(msgs().shown[1].text.startsWith(c.mensagem)) << msgs().shown[1].text.toStdString();
    EXPECT_EQ(msgs().shown[1].style, 16);
    EXPECT_FALSE(msgs().shown[1].text.contains("\"abc\""));
    EXPECT_FALSE(existe(QString::fromLatin1(c.login)));
    EXPECT_FALSE(w.CmdConsulta->isEnabled());
  }
  // The password never reached strCmd nor the error log.
  EXPECT_FALSE(strCmd.contains("abc"));
  EXPECT_TRUE(strCmd.startsWith("CREATE USER ana IDENTIFIED BY ***"));
  EXPECT_FALSE(logs().isEmpty());
  EXPECT_FALSE(logs().contains("abc"));
}

TEST_P(CadAcessoTest, APasswordChangeIsAskedOnlyForADifferentTextAndStoredHashed) {
  usuario("ana", "velha", 0);
  FrmCadAcesso& w = abre();
  ASSERT_TRUE(procura(w, "ana"));
  const QString antes = senha("ana");
  struct Caso {
    const char* nome;
    const char* digitada;
    int resposta;        // 0: nothing is asked
    const char* aceita;  // the password stored afterwards
  };
  const Caso casos[] = {
      {"nothing typed", "", 0, "velha"},
      {"the stored password", "velha", 0, "velha"},
      {"another case, answered No", "Velha", ui::No, "velha"},
      {"a new one, answered Yes", " nova ", ui::Yes, "nova"},
      {"the new one typed again", "nova", 0, "nova"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    msgs().reset();
    if (c.resposta) msgs().answer(c.resposta);
    w.TdbSenha->setText(QString::fromLatin1(c.digitada));
    EXPECT_TRUE(w.TdbSenha_Validate());
    if (c.resposta) {
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, "Você tem certeza que deseja alterar a senha?");
      EXPECT_EQ(msgs().shown[0].style, 36);
      EXPECT_EQ(msgs().shown[0].title, "Alteração de senha");
    } else {
      EXPECT_TRUE(msgs().shown.isEmpty());
    }
    EXPECT_TRUE(crypto::VerifyPassword(QString::fromLatin1(c.aceita), senha("ana")));
    EXPECT_EQ(w.TdbSenha->text(), QString::fromLatin1(c.digitada));  // the box keeps the typed text
  }
  EXPECT_NE(senha("ana"), antes);
  EXPECT_FALSE(senha("ana").contains("nova"));

  // A login without a row: the box is emptied, nothing is asked.
  msgs().reset();
  w.TdbUserName->setText("ninguem");
  w.TdbSenha->setText("x");
  EXPECT_TRUE(w.TdbSenha_Validate());
  EXPECT_TRUE(w.TdbSenha->text().isEmpty());
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(CadAcessoTest, InTheOracleDialectAFailedAlterUserLeavesThePasswordAndLogsNoSecret) {
  usuario("ana", "velha", 0);
  FrmCadAcesso& w = abre();
  ASSERT_TRUE(procura(w, "ana"));
  const QString antes = senha("ana");
  strBanco = "Oracle";
  for (const char* digitada : {"a\"b", "segreda"}) {
    SCOPED_TRACE(digitada);
    msgs().reset();
    msgs().answer(ui::Yes);
    msgs().answer(ui::OK);
    w.TdbSenha->setText(QString::fromLatin1(digitada));
    w.TdbSenha_Validate();
    ASSERT_EQ(msgs().shown.size(), 2);
    EXPECT_TRUE(msgs().shown[1].text.startsWith("Não foi possível alterar a senha.\r"));
    EXPECT_EQ(msgs().shown[1].style, 16);
    EXPECT_EQ(msgs().shown[1].title, "Usuários");
    EXPECT_FALSE(msgs().shown[1].text.contains("\"segreda\""));
    EXPECT_EQ(senha("ana"), antes);
  }
  EXPECT_EQ(strCmd, "ALTER USER ana IDENTIFIED BY ***");
  EXPECT_FALSE(logs().contains("segreda"));
}

TEST_P(CadAcessoTest, TheSupervisorFlagIsStoredAtOnceAndFollowsTheSessionForItsOwnLogin) {
  usuario("ana", "x", 0);
  FrmCadAcesso& w = abre();
  w.show();
  ASSERT_TRUE(procura(w, "ana"));
  w.ChkSupervisor->click();
  EXPECT_EQ(supervisor("ana"), 1);
  EXPECT_TRUE(blnSupervisor);

  // The session's own login, compared without case.
  strUsuario = "SUPERVISOR";
  ASSERT_TRUE(procura(w, "supervisor"));
  ASSERT_TRUE(w.ChkSupervisor->isChecked());
  w.ChkSupervisor->click();
  EXPECT_EQ(supervisor("supervisor"), 0);
  EXPECT_FALSE(blnSupervisor);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(CadAcessoTest, EnteringTheLoginBoxDisablesDuplicationAndClosesTheWindowForANonSupervisor) {
  FrmCadAcesso& w = abre();
  w.show();
  ASSERT_TRUE(w.CmdDuplicar->isEnabled());
  w.TdbUserName_GotFocus();
  EXPECT_FALSE(w.CmdDuplicar->isEnabled());
  EXPECT_FALSE(w.CmdExcluir->isEnabled());
  EXPECT_TRUE(w.isVisible());

  blnSupervisor = false;
  msgs().answer(ui::OK);
  w.activateWindow();
  QApplication::processEvents();
  w.TdbSenha->setFocus();
  w.TdbUserName->setFocus();  // the user enters the box
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Opção disponível apenas para usuários autorizados!");
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "autorização de acesso negado");
  EXPECT_FALSE(w.isVisible());
}

TEST_P(CadAcessoTest, LeavingTheBoxesRunsTheLookupAndThePasswordChange) {
  usuario("ana", "velha", 1);
  FrmCadAcesso& w = abre();
  w.show();
  w.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), w.TdbUserName);
  EXPECT_FALSE(w.CmdDuplicar->isEnabled());  // entering the box

  w.TdbUserName->setText("ana");
  QTest::keyClick(w.TdbUserName, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.TdbSenha);
  EXPECT_TRUE(w.ChkSupervisor->isChecked());
  EXPECT_TRUE(w.CmdDuplicar->isEnabled());

  msgs().answer(ui::Yes);
  QTest::keyClicks(w.TdbSenha, "nova");
  QTest::keyClick(w.TdbSenha, Qt::Key_Tab);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].title, "Alteração de senha");
  EXPECT_TRUE(crypto::VerifyPassword("nova", senha("ana")));

  // A blank login is refused: the focus comes back to the box.
  w.TdbUserName->setFocus();
  w.TdbUserName->clear();
  QTest::keyClick(w.TdbUserName, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w.TdbUserName);
  EXPECT_EQ(msgs().shown.size(), 1);
}

TEST_P(CadAcessoTest, DeletionRemovesTheLoginWithAllItsRightsInOneStep) {
  usuario("ana", "x", 0);
  usuario("bia", "y", 0);
  direito("ana", 1, "btnVenPed", "frmvenPedidos", 1, 1, 1, 1);
  direito("ana", 2, "btnVenPed", "frmvenPedidos", 1, 0, 0, 0);
  direito("bia", 1, "btnVenPed", "frmvenPedidos", 1, 0, 0, 0);
  FrmCadAcesso& w = abre();
  ASSERT_TRUE(procura(w, "  ana "));

  msgs().answer(ui::No);
  w.CmdExcluir->click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Confirma exclusão de\n  ana  ?");
  EXPECT_EQ(msgs().shown[0].style, 260);
  EXPECT_EQ(msgs().shown[0].title, "Exclusão definitiva de usuário");
  EXPECT_TRUE(existe("ana"));
  EXPECT_EQ(direitos("ana").size(), 2);

  msgs().answer(ui::Yes);
  w.CmdExcluir->click();
  EXPECT_FALSE(existe("ana"));
  EXPECT_TRUE(direitos("ana").isEmpty());
  EXPECT_TRUE(existe("bia"));
  EXPECT_EQ(direitos("bia").size(), 1);
  EXPECT_FALSE(w.CmdExcluir->isEnabled());
  EXPECT_EQ(w.TdbUserName->text(), "  ana ");
}

TEST_P(CadAcessoTest, AFailedDeletionLeavesTheLoginAndItsRightsAsTheyWere) {
  const struct {
    const char* tabela;
    const char* titulo;
    const char* texto;
  } casos[] = {
      {"usuario_acesso", "Exclusão Tabela de acessos",
       "Não foi possível excluir os acessos do usuario,\n\rverifique tabela de usuario_acesso.\n\r"},
      {"usuario_system", "Exclusão Tabela de usuarios",
       "Não foi possível excluir o usuario,\n\rverifique tabela de usuarios.\n\r"},
  };
  usuario("ana", "x", 0);
  direito("ana", 1, "btnVenPed", "frmvenPedidos", 1, 1, 1, 1);
  FrmCadAcesso& w = abre();
  ASSERT_TRUE(procura(w, "ana"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela);
    msgs().reset();
    msgs().answer(ui::Yes);
    msgs().answer(ui::OK);
    const QString tabela = QString::fromLatin1(c.tabela);
    cnnBanco.Execute("alter table " + tabela + " rename to " + tabela + "_fora");
    w.CmdExcluir->click();
    cnnBanco.Execute("alter table " + tabela + "_fora rename to " + tabela);
    ASSERT_EQ(msgs().shown.size(), 2);
    EXPECT_TRUE(msgs().shown[1].text.startsWith(QString::fromUtf8(c.texto))) << msgs().shown[1].text.toStdString();
    EXPECT_EQ(msgs().shown[1].title, QString::fromUtf8(c.titulo));
    EXPECT_TRUE(existe("ana"));
    EXPECT_EQ(direitos("ana"), QStringList{"1|btnVenPed|frmvenPedidos|1|1|1|1"});
    EXPECT_TRUE(w.CmdExcluir->isEnabled());
  }
  EXPECT_TRUE(logs().contains("FrmCadAcesso.cmdExcluir_click"));
}

// ---- rights

TEST_P(CadAcessoTest, ChoosingAToolStoresItsRowWithoutRightsOnce) {
  FrmCadAcesso& w = abre();
  w.TdbUserName->setText(" ana ");
  ASSERT_TRUE(w.ActiveBar1().click("btnVenComCF"));
  EXPECT_EQ(w.TdbName->text(), "Rezeza - Cupom Fiscal...");
  EXPECT_EQ(w.TdbTool->text(), "btnVenComCF");
  EXPECT_EQ(w.TdbCategoria->text(), "Saidas");
  EXPECT_EQ(w.TdbForm->text(), "frmvenVendasComanda");
  EXPECT_TRUE(w.TdbForm->isHidden());
  EXPECT_EQ(direitos("ana"), QStringList{"1|btnVenComCF|frmvenVendasComanda|0|0|0|0"});
  for (QCheckBox* c : {w.ChkAcesso, w.ChkIncluir, w.ChkAlterar, w.ChkExcluir}) EXPECT_FALSE(c->isChecked());
  EXPECT_FALSE(w.ChkIncluir->isEnabled());

  w.ActiveBar1().click("btnVenComCF");
  w.ActiveBar1().click("btnRelVendaPeriodo");  // a tool that opens no window
  EXPECT_EQ(direitos("ana"),
            QStringList({"1|btnRelVendaPeriodo|NULL|0|0|0|0", "1|btnVenComCF|frmvenVendasComanda|0|0|0|0"}));

  // General tools and an empty login box change nothing.
  w.ActiveBar1().click("btnGeralSair");
  w.TdbUserName->setText("  ");
  w.ActiveBar1().click("btnVenPed");
  EXPECT_EQ(w.TdbTool->text(), "btnRelVendaPeriodo");
  EXPECT_EQ(direitos("ana").size(), 2);
  EXPECT_TRUE(direitos("").isEmpty());

  // A stored row shows its flags; the record flags follow "Autorizado".
  direito("bia", 1, "btnVenPed", "frmvenPedidos", 1, 1, 0, 1);
  w.TdbUserName->setText("bia");
  w.ActiveBar1().click("btnVenPed");
  EXPECT_TRUE(w.ChkAcesso->isChecked());
  EXPECT_TRUE(w.ChkIncluir->isChecked());
  EXPECT_FALSE(w.ChkAlterar->isChecked());
  EXPECT_TRUE(w.ChkExcluir->isChecked());
  EXPECT_TRUE(w.ChkIncluir->isEnabled());
  w.ChkAcesso->click();
  EXPECT_FALSE(w.ChkIncluir->isEnabled());
  EXPECT_TRUE(w.ChkIncluir->isChecked());  // states kept
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(CadAcessoTest, OkSavesTheFlagsAsTheyStandForTheCurrentCompany) {
  FrmCadAcesso& w = abre();
  w.TdbUserName->setText("ana");
  msgs().answer(ui::OK);
  w.cmdOk_login->click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Escolha a opção do menu primeiro.");
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Autorização de acesso");
  EXPECT_TRUE(direitos("ana").isEmpty());

  w.ActiveBar1().click("btnVenComCF");
  ASSERT_FALSE(w.ChkIncluir->isEnabled());
  w.ChkIncluir->setChecked(true);
  w.ChkExcluir->setChecked(true);
  w.cmdOk_login->click();  // disabled boxes are saved too
  EXPECT_EQ(direitos("ana"), QStringList{"1|btnVenComCF|frmvenVendasComanda|0|1|0|1"});
  w.ChkAcesso->click();
  w.cmdOk_login->click();
  EXPECT_EQ(direitos("ana"), QStringList{"1|btnVenComCF|frmvenVendasComanda|1|1|0|1"});

  // A right listed from another company is saved for the current one.
  direito("ana", 2, "btnVenPed", "frmvenPedidos", 1, 1, 1, 1);
  w.CmdConsulta->click();
  ASSERT_TRUE(w.DataGrid1->MoveToBookmark(2));
  ASSERT_EQ(w.TdbTool->text(), "btnVenPed");
  w.ChkExcluir->setChecked(false);
  w.cmdOk_login->click();
  EXPECT_EQ(direitos("ana"), QStringList({"1|btnVenComCF|frmvenVendasComanda|1|1|0|1", "1|btnVenPed|frmvenPedidos|1|1|1|0",
                                          "2|btnVenPed|frmvenPedidos|1|1|1|1"}));
  EXPECT_EQ(msgs().shown.size(), 1);
}

TEST_P(CadAcessoTest, TheRightsListShowsEveryCompanyGroupedWithSimOrNao) {
  direito("ana", 2, "btnVenPed", "frmvenPedidos", 1, 0, 1, 0);
  direito("ana", 1, "btnVenComCF", QVariant(), 0, 1, 0, 0);
  direito("bia", 1, "btnVenPed", "frmvenPedidos", 1, 1, 1, 1);
  FrmCadAcesso& w = abre();
  w.TdbUserName->setText("ana ");
  ASSERT_TRUE(w.DataGrid1->isHidden());
  w.CmdConsulta->click();
  widgets::ListGrid* g = w.DataGrid1;
  EXPECT_FALSE(g->isHidden());
  ASSERT_EQ(g->RowCount(), 2);
  EXPECT_EQ(g->Row(), 0);  // no row chosen yet
  QStringList titulos;
  for (int c = 0; c < g->ColumnCount(); ++c) titulos << g->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titulos, QStringList({"Categoria", "Ferramenta", "Aut.", "Empresa", "Inc.", "Alt.", "Excluir", "Opção"}));
  EXPECT_TRUE(g->isColumnHidden(3));
  auto celula = [g](int linha, int coluna) {
    const QModelIndex i = g->model()->index(linha, coluna);
    auto* d = qobject_cast<QStyledItemDelegate*>(g->itemDelegateForColumn(coluna));
    const QVariant v = g->model()->data(i);
    return d ? d->displayText(v, QLocale()) : v.toString();
  };
  // Company 1 first.
  EXPECT_EQ(celula(0, 1), "btnVenComCF");
  EXPECT_EQ(QStringList({celula(0, 2), celula(0, 4), celula(0, 5), celula(0, 6)}),
            QStringList({"Não", "Sim", "Não", "Não"}));
  EXPECT_EQ(celula(1, 1), "btnVenPed");
  EXPECT_EQ(QStringList({celula(1, 2), celula(1, 4), celula(1, 5), celula(1, 6)}),
            QStringList({"Sim", "Não", "Sim", "Não"}));
  EXPECT_EQ(celula(1, 7), "Opção btnVenPed");

  // A click on a heading sorts, within each company.
  emit g->horizontalHeader()->sectionClicked(1);
  emit g->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(celula(0, 1), "btnVenComCF");
  EXPECT_FALSE(g->isHidden());

  // Choosing a row shows it and hides the list.
  g->MoveToBookmark(2);
  EXPECT_TRUE(g->isHidden());
  EXPECT_EQ(w.TdbTool->text(), "btnVenPed");
  EXPECT_EQ(w.TdbName->text(), "Opção btnVenPed");
  EXPECT_EQ(w.TdbCategoria->text(), "Saidas");
  EXPECT_EQ(w.TdbForm->text(), "frmvenPedidos");
  EXPECT_TRUE(w.ChkAcesso->isChecked());
  EXPECT_FALSE(w.ChkIncluir->isChecked());
  EXPECT_TRUE(w.ChkAlterar->isChecked());
  EXPECT_TRUE(w.ChkIncluir->isEnabled());

  // A row without a window reads as an empty one.
  w.CmdConsulta->click();
  g->MoveToBookmark(1);
  EXPECT_TRUE(w.TdbForm->text().isEmpty());
  EXPECT_FALSE(w.ChkIncluir->isEnabled());
}

TEST_P(CadAcessoTest, TheLoginsListChoosesALoginAndClearsTheTool) {
  usuario("ana", "x", 0);
  usuario("bia", "y", 1);
  FrmCadAcesso& w = abre();
  w.ActiveBar1().click("btnVenComCF");
  w.CmdDuplicar->click();
  ASSERT_FALSE(w.FrmDuplicar->isHidden());
  w.CmdUsuarios->click();
  EXPECT_TRUE(w.FrmDuplicar->isHidden());
  widgets::ListGrid* g = w.DataGrid2;
  EXPECT_FALSE(g->isHidden());
  EXPECT_EQ(g->ColumnCount(), 2);
  EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), "Usuário");
  EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), "Supervisor");
  EXPECT_EQ(g->RowCount(), 3);
  EXPECT_FALSE(w.registrosUsuarios().hasField("senha"));  // the hashes are not read

  // Sorted by login, descending on the second click.
  emit g->horizontalHeader()->sectionClicked(0);
  emit g->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(g->model()->data(g->model()->index(0, 0)).toString(), "supervisor");
  EXPECT_EQ(g->model()->data(g->model()->index(1, 1)).toString(), "1");

  g->MoveToBookmark(2);  // bia
  EXPECT_TRUE(g->isHidden());
  EXPECT_EQ(w.TdbUserName->text(), "bia");
  EXPECT_FALSE(w.ChkAcesso->isChecked());
  for (QLineEdit* e : {w.TdbTool, w.TdbName, w.TdbForm, w.TdbCategoria}) EXPECT_TRUE(e->text().isEmpty());
  for (QCheckBox* c : {w.ChkIncluir, w.ChkAlterar, w.ChkExcluir}) EXPECT_FALSE(c->isEnabled());
}

// ---- duplication

namespace {

class Duplicacao : public CadAcessoTest {
 protected:
  void SetUp() override {
    CadAcessoTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    usuario("ana", "x", 0);
    direito("ana", 1, "btnVenComCF", "frmvenVendasComanda", 1, 1, 0, 1);
    direito("ana", 1, "btnVenPed", "frmvenPedidos", 1, 0, 0, 0);
    direito("ana", 2, "btnRelVendaPeriodo", QVariant(), 1, 1, 1, 1);
    usuario("bia", "bia-senha", 1);
    direito("bia", 1, "btnX", QVariant(), 1, 1, 1, 1);
    direito("bia", 2, "btnY", QVariant(), 1, 1, 1, 1);
  }
  // Duplicates the shown login's rights to the new login for a company code (0: all, -1:
  // none chosen), answering the messages in order.
  void duplica(FrmCadAcesso& w, const QString& origem, const QString& novo, int empresa, QList<int> respostas) {
    w.TdbUserName->setText(origem);
    w.CmdDuplicar->click();
    w.CmbEmpresa->setCurrentIndex(w.CmbEmpresa->findData(empresa));
    w.TdbNovoUsuario->setText(novo);
    for (int r : respostas) msgs().answer(r);
    w.CmdDuplOk->click();
  }
  QStringList tudo() {
    QStringList r;
    for (const char* l : {"ana", "bia", "caio"}) r << direitos(l) << senha(l) << QString::number(supervisor(l));
    return r;
  }
};

}  // namespace

TEST_P(Duplicacao, ChecksAndRefusalsChangeNothing) {
  const struct {
    const char* nome;
    const char* origem;
    const char* novo;
    int empresa;
    const char* texto;
  } casos[] = {
      {"no company", "ana", "caio", -1, "Favor selecionar a Empresa."},
      {"no new login", "ana", "  ", 2, "Favor informar o nome do novo usuário."},
      {"no source login", " ", "caio", 2, "Favor informar o usuário de Origem."},
      {"the same login, the current company", "ana", " ana ", 1,
       "Novo usuário não pode ser o mesmo do atual para duplicar\racessos para a mesma empresa."},
      {"the same login, all companies", "ana ", "ana", 0,
       "Novo usuário não pode ser o mesmo do atual para duplicar\racessos para todas as empresas."},
  };
  FrmCadAcesso& w = abre();
  const QStringList antes = tudo();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    msgs().reset();
    duplica(w, c.origem, c.novo, c.empresa, {ui::OK});
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.texto));
    EXPECT_EQ(msgs().shown[0].style, 64);
    EXPECT_EQ(msgs().shown[0].title, "Duplicar Usuários");
    EXPECT_FALSE(w.FrmDuplicar->isHidden());
    EXPECT_EQ(tudo(), antes);
  }
  // Answering No to the question.
  msgs().reset();
  duplica(w, "ana", "caio", 2, {ui::No});
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].style, 36);
  EXPECT_EQ(msgs().shown[0].title, "Duplicação de usuário");
  EXPECT_EQ(tudo(), antes);
  EXPECT_EQ(w.TdbUserName->text(), "ana");
}

TEST_P(Duplicacao, CopiesTheRightsForOneCompanyOrForAll) {
  const QString cr = "\r";
  const struct {
    const char* nome;
    short atual;  // intEmpresa
    const char* origem;
    const char* novo;
    int empresa;
    QString pergunta;
    QStringList esperado;  // the new login's rights afterwards
  } casos[] = {
      {"a new login, one company", 1, "ana", "caio", 2,
       "Deseja incluir os direitos de acesso para o " + cr + "usuário caio da empresa 2" + cr +
           "com os do usuário ana da empresa 1" + cr,
       {"2|btnVenComCF|frmvenVendasComanda|1|1|0|1", "2|btnVenPed|frmvenPedidos|1|0|0|0"}},
      {"an existing login, all companies", 1, "ana", "bia", 0,
       "Já existe um usuário com este nome!" + cr + "Deseja sobrepor os direitos de acesso do " + cr +
           "usuário bia de todas as empresas " + cr + "com os do usuário ana de todas as empresas " + cr,
       {"1|btnVenComCF|frmvenVendasComanda|1|1|0|1", "1|btnVenPed|frmvenPedidos|1|0|0|0", "2|btnRelVendaPeriodo|NULL|1|1|1|1"}},
      {"an existing login, one company: its other companies stay", 1, "ana", "bia", 2, {},
       {"1|btnX|NULL|1|1|1|1", "2|btnVenComCF|frmvenVendasComanda|1|1|0|1", "2|btnVenPed|frmvenPedidos|1|0|0|0"}},
      {"the same login to another company", 1, "ana", "ana", 2, {},
       {"1|btnVenComCF|frmvenVendasComanda|1|1|0|1", "1|btnVenPed|frmvenPedidos|1|0|0|0",
        "2|btnVenComCF|frmvenVendasComanda|1|1|0|1", "2|btnVenPed|frmvenPedidos|1|0|0|0"}},
      {"no current company: nothing copied, the chosen company's rights deleted", Sessao::Nenhum, "ana", "bia", 2, {},
       {"1|btnX|NULL|1|1|1|1"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case from the same rows.
    cnnBanco.Execute("delete from usuario_acesso where usuario_id <> 'ana' or emp_codigo = 2");
    cnnBanco.Execute("delete from usuario_system where login_id = 'caio'");
    direito("ana", 2, "btnRelVendaPeriodo", QVariant(), 1, 1, 1, 1);
    direito("bia", 1, "btnX", QVariant(), 1, 1, 1, 1);
    direito("bia", 2, "btnY", QVariant(), 1, 1, 1, 1);
    intEmpresa = c.atual;
    FrmCadAcesso& w = abre();
    msgs().reset();
    w.TdbUserName->setText(c.origem);
    w.CmdDuplicar->click();
    EXPECT_EQ(w.CmbEmpresa->currentData().toInt(), c.atual == Sessao::Nenhum ? 0 : c.atual);
    EXPECT_EQ(w.CmbEmpresa->currentIndex() < 0, c.atual == Sessao::Nenhum);
    duplica(w, c.origem, c.novo, c.empresa, {ui::Yes});
    ASSERT_EQ(msgs().shown.size(), 1);
    if (!c.pergunta.isEmpty()) { EXPECT_EQ(msgs().shown[0].text, c.pergunta); }
    EXPECT_EQ(direitos(c.novo), c.esperado);
    EXPECT_TRUE(w.FrmDuplicar->isHidden());
    EXPECT_EQ(w.TdbUserName->text(), c.novo);
    if (QString(c.novo) != "ana") { EXPECT_EQ(direitos("ana").size(), 3); }  // the source is untouched
  }
  // A new login made by duplication: its own login text as password, as a hash; no
  // supervisor. An existing one keeps both.
  EXPECT_FALSE(existe("caio"));  // deleted before the later cases
  intEmpresa = 1;
  FrmCadAcesso& w = abre();
  duplica(w, "ana", " caio", 2, {ui::Yes});
  EXPECT_TRUE(crypto::IsPasswordHash(senha("caio")));
  EXPECT_TRUE(crypto::VerifyPassword(" caio", senha("caio")));
  EXPECT_EQ(supervisor("caio"), 0);
  EXPECT_TRUE(crypto::VerifyPassword("bia-senha", senha("bia")));
  EXPECT_EQ(supervisor("bia"), 1);
}

TEST_P(Duplicacao, AFailureLeavesEverythingAsItWas) {
  // The new login's row is refused by the engine, after its rights were replaced.
  if (strBanco == "PostgreSQL") {
    cnnBanco.Execute("create function recusa() returns trigger language plpgsql as "
                     "$$ begin raise exception 'login recusado'; end $$");
    cnnBanco.Execute("create trigger recusa before insert on usuario_system for each row execute function recusa()");
  } else {
    cnnBanco.Execute("create trigger recusa before insert on usuario_system begin select raise(abort, 'login recusado'); end");
  }
  direito("caio", 2, "btnAntigo", QVariant(), 1, 0, 0, 0);
  const QStringList antes = tudo();
  FrmCadAcesso& w = abre();
  duplica(w, "ana", "caio", 2, {ui::Yes, ui::OK});
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_TRUE(msgs().shown[1].text.startsWith("Não foi possível duplicar os acessos.\r"));
  EXPECT_TRUE(msgs().shown[1].text.contains("login recusado"));
  EXPECT_EQ(msgs().shown[1].style, 16);
  EXPECT_EQ(tudo(), antes);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  EXPECT_FALSE(w.FrmDuplicar->isHidden());
  EXPECT_TRUE(logs().contains("FrmCadAcesso.duplicar"));
}

TEST_P(Duplicacao, TheToolbarProtocolFollowsTheDuplicatedRights) {
  FrmCadAcesso& w = abre();
  duplica(w, "ana", "caio", 2, {ui::Yes});
  duplica(w, "ana", "bia", 0, {ui::Yes});
  janela.reset();

  widgets::ToolBar& bar = Menu::Barra();
  QWidget vendas;
  vendas.setObjectName("frmvenVendasComanda");
  QWidget pedidos;
  pedidos.setObjectName("frmvenPedidos");
  blnSupervisor = false;
  // include, update, delete
  auto estado = [&bar] {
    QString r;
    for (const char* t : {"btnGeralIncluir", "btnGeralAtualiza", "btnGeralExcluir"}) r += bar.enabled(t) ? "S" : "N";
    return r;
  };
  const struct {
    const char* nome;
    const char* login;
    short empresa;
    QWidget* janela;
    const char* ferramenta;
    const char* esperado;
  } casos[] = {
      {"one company: the copied rights", "caio", 2, &vendas, "btnVenComCF", "SNS"},
      {"one company: access without record rights", "caio", 2, &pedidos, "btnVenPed", "NNN"},
      {"one company: none in the current company", "caio", 1, &vendas, nullptr, "NNN"},
      {"all companies: company 1", "bia", 1, &vendas, "btnVenComCF", "SNS"},
      {"all companies: company 2", "bia", 2, &vendas, "btnRelVendaPeriodo", "SSS"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    strUsuario = c.login;
    intEmpresa = c.empresa;
    objFormAtivo = c.janela;
    for (const char* t : {"btnGeralIncluir", "btnGeralAtualiza", "btnGeralExcluir"}) bar.setEnabled(t, true);
    if (c.ferramenta) {
      ProtocoloBotoes::AtivaFerramenta(c.ferramenta);
      EXPECT_EQ(estado(), QString(c.esperado)) << "AtivaFerramenta";
    }
    // By window: the copied rows keep the window their tool opens.
    if (QString(c.ferramenta) != "btnRelVendaPeriodo") {
      ProtocoloBotoes::AtivaBotoes();
      EXPECT_EQ(estado(), QString(c.esperado)) << "AtivaBotoes";
    }
  }
  objFormAtivo = nullptr;
}

// ---- the main window's bar

TEST_P(CadAcessoTest, TheMainBarIsLockedWhileTheRegisterIsOpenAndClosingUnlocksIt) {
  menu = std::make_unique<frmMenu>([](const QString&) {});
  menu->Form_Load();
  // The first tool of the main bar whose state is not the one given, the names skipped.
  auto outra = [this](bool habilitada, const QStringList& fora = {}) {
    for (const widgets::Band& b : menu->ActiveBar1().bands())
      for (const widgets::Tool& t : b.tools())
        if (t.enabled != habilitada && !fora.contains(t.name)) return b.name() + "/" + t.name;
    return QString();
  };
  // With no window open only the tools that act on a window are disabled.
  ASSERT_EQ(outra(true, Janelas::FerramentasDeJanela()), QString());

  // Through the supervisor gate, as the general tool opens it.
  settings::IniFile::write(root->file("instalacao.ini"), "Seguranca", "SenhaSupervisor", crypto::HashPassword("KWU"));
  std::unique_ptr<QWidget> gate(Formularios::Cria("frmLoginSupervisor"));
  auto* portao = qobject_cast<frmLoginSupervisor*>(gate.get());
  ASSERT_NE(portao, nullptr);
  portao->tdbSenha->setText("kwu");
  portao->cmdSenha->click();
  auto* w = qobject_cast<FrmCadAcesso*>(Formularios::Carregada("FrmCadAcesso"));
  ASSERT_NE(w, nullptr);
  EXPECT_NE(menu->ActiveBar1().band("bndJanelas")->tool("FrmCadAcesso"), nullptr);
  // Every tool is locked, but the record tools that the register's activation hands back to
  // the supervisor.
  EXPECT_EQ(outra(false, {"btnGeralAtualiza", "btnGeralExcluir", "btnGeralIncluir", "btnGeralLimpar", "btnGeralFiltrar",
                          "btnGeralConsultar"}),
            QString());
  EXPECT_FALSE(menu->ActiveBar1().band("bndSaidas")->tool("btnVenComCF")->enabled);
  EXPECT_FALSE(menu->ActiveBar1().band("bndGeral")->tool("btnGeralCadastros")->enabled);

  Formularios::Descarrega(w);
  QApplication::processEvents();
  EXPECT_EQ(outra(true, Janelas::FerramentasDeJanela()), QString());
  EXPECT_EQ(Formularios::Carregada("FrmCadAcesso"), nullptr);
  EXPECT_EQ(menu->ActiveBar1().band("bndJanelas")->tool("FrmCadAcesso"), nullptr);
}

VESK_DB_SUITE(CadAcessoTest);
VESK_DB_SUITE(Duplicacao);

