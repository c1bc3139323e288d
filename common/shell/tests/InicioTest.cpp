// Start-up, login, establishment choice and the end of the main window.

#include "ShellFixture.h"

#include "common/shell/ExecutaBotaoGeral.h"
#include "common/shell/Instalacao.h"
#include "common/shell/Janelas.h"
#include "common/shell/SessaoLogada.h"
#include "common/shell/frmLogin.h"
#include "common/FuncoesDiv.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>

using namespace shelltest;

namespace {

class Inicio_ : public ShellTest {};

void digita(QWidget& w, const QString& usuario, const QString& senha) {
  w.findChild<QLineEdit*>("TDBUserName")->setText(usuario);
  w.findChild<QLineEdit*>("TDBPassword")->setText(senha);
  w.findChild<QPushButton*>("cmdOk_login")->click();
}

}  // namespace

TEST_P(Inicio_, SecondInstanceIsRefusedWithoutAnyWindow) {
  QLockFile outro(Inicio::ArquivoInstancia());
  ASSERT_TRUE(outro.tryLock(0));
  msgs().answer(ui::OK);
  EXPECT_EQ(Inicio::Main(programa()), nullptr);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text,
            QString("Atenção, esta aplicação já está em uso, observe a barra de aplicações.") + QChar(10) + QChar(13));
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Vesk");
  EXPECT_EQ(frmMenu::instancia(), nullptr);
  EXPECT_TRUE(testkit::modals().shown.isEmpty());
  EXPECT_FALSE(QFile::exists(Menu::ArquivoBotoes()));
}

TEST_P(Inicio_, SessionOfAnotherProgramIsTakenOverWithoutLogin) {
  estabelecimento(1, 1, "Loja Centro");
  usuario("ana", "segredo", 0);
  SessaoLogada::Grava("ana", "segredo", "srv-loja", false);
  cnnBanco.Close();
  menu = Inicio::Main(programa());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(testkit::modals().shown.isEmpty());  // no login window
  EXPECT_TRUE(cnnBanco.isOpen());
  EXPECT_EQ(strUsuario, "ana");
  EXPECT_FALSE(blnSupervisor);
  EXPECT_EQ(strServidor, "srv-loja");
  EXPECT_EQ(strArquivoIni, root->iniFile());
  EXPECT_EQ(strPastaLayouts, root->file("layouts") + "/");
  // The only enabled establishment is chosen at once and the status line names it.
  EXPECT_EQ(intEmpresa, 1);
  EXPECT_EQ(intEstab, 1);
  EXPECT_EQ(strEstabNome, "Loja Centro");
  EXPECT_EQ(menu->painel(5)->text(), "Empresa/Estab.: 1/1 -> Loja Centro / Usuário: ana / Servidor: srv-loja");
  EXPECT_EQ(objFormAtivo, menu.get());
  EXPECT_TRUE(menu->ActiveBar1().exists("btnGeralSair"));  // read from tempbotoes.tb
  EXPECT_TRUE(menu->windowTitle().startsWith("Rezeza - Tarnel - Kvo Informática - Versão: "));
  // Left open past midnight, the date panel takes the new day with the next status text.
  auto& relogio = static_cast<ui::FakeClock&>(ui::clock());
  const QDate dia = relogio.today();
  EXPECT_EQ(menu->painel(4)->text(), dia.toString("dd/MM/yyyy"));
  relogio.set(QDateTime(dia.addDays(1), QTime(0, 1)));
  FuncoesDiv::MensagemStatus(QString());
  EXPECT_EQ(menu->painel(4)->text(), dia.addDays(1).toString("dd/MM/yyyy"));
}

TEST_P(Inicio_, ScriptedLoginRefusesWrongPasswordAndUnknownUserThenLogsOn) {
  estabelecimento(1, 1, "Loja Centro");
  usuario("ana", "certa", 0);
  cnnBanco.Close();
  testkit::modals().script("frmLogin", [&](QWidget& w) {
    EXPECT_EQ(w.findChild<QLineEdit*>("TDBDsn")->text(), "servidor");
    msgs().answer(ui::OK);
    digita(w, "  ", "x");
    msgs().answer(ui::OK);
    digita(w, "ana", "errada");
    EXPECT_FALSE(cnnBanco.isOpen());
    msgs().answer(ui::OK);
    digita(w, "joao", "certa");
    EXPECT_TRUE(w.isVisible());
    digita(w, "ana", "certa");
    EXPECT_FALSE(w.isVisible());
  });
  menu = Inicio::Main(programa());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_EQ(msgs().shown[0].text, "O nome do usuário não pode estar em branco!");
  EXPECT_EQ(msgs().shown[0].title, "Login");
  EXPECT_EQ(msgs().shown[1].text, QString("Senha Incorreta. Tente novamente.") + QChar(10) + QChar(13));
  EXPECT_EQ(msgs().shown[1].style, 48);
  EXPECT_EQ(msgs().shown[1].title, "Entrada Sistema");
  EXPECT_EQ(msgs().shown[2].text, "Usuário não cadastrado no sistema.");
  EXPECT_EQ(msgs().shown[2].title, "Login");

  EXPECT_EQ(sessao("tConectado"), "True");
  EXPECT_EQ(sessao("usuario"), "ana");
  EXPECT_EQ(sessao("servidor"), "servidor");
  EXPECT_EQ(sessao("senha"), "");  // no password on disk, in any form
  EXPECT_FALSE(settings::GetBoolSetting("Logado", "Geral", "supervisor"));
  EXPECT_EQ(strUsuario, "ana");
  EXPECT_TRUE(menu->painel(5)->text().endsWith("/ Usuário: ana / Servidor: servidor"));
}

// The program's own settling runs once, connected as the logged user, before the first
// establishment is chosen.
TEST_P(Inicio_, TheProgramsSettlingRunsOnceConnectedBeforeTheEstablishmentIsChosen) {
  estabelecimento(1, 1, "Loja Centro");
  usuario("ana", "segredo", 0);
  SessaoLogada::Grava("ana", "segredo", "srv-loja", false);
  cnnBanco.Close();
  QStringList vistos;
  Shell::Programa p = programa();
  p.acertaInterrupcoes = [&] {
    vistos << QString("%1 %2 %3").arg(cnnBanco.isOpen()).arg(strUsuario).arg(intEmpresa);
  };
  menu = Inicio::Main(p);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(vistos, QStringList{"1 ana 9999"});
  EXPECT_EQ(intEmpresa, 1);  // chosen after it, the only establishment
}

TEST_P(Inicio_, ChangedServerNameIsOfferedAndSupervisorFlagRead) {
  estabelecimento(1, 1, "Loja Centro");
  usuario("chefe", "s3nha", 7);
  testkit::modals().script("frmLogin", [&](QWidget& w) {
    w.findChild<QLineEdit*>("TDBDsn")->setText("outro");
    msgs().answer(ui::Yes);
    digita(w, "chefe", "s3nha");
  });
  menu = Inicio::Main(programa());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Deseja alterar o nome do servidor?");
  EXPECT_EQ(msgs().shown[0].title, "Parâmetros");
  EXPECT_EQ(settings::IniFile::read(root->iniFile(), "Conexao", "Nome").trimmed(), "outro");
  EXPECT_TRUE(blnSupervisor);
}

TEST_P(Inicio_, AbandonedLoginEndsTheProgramAndClearsTheSession) {
  testkit::modals().script("frmLogin", [](QWidget& w) { w.findChild<QPushButton*>("cmdCanc_login")->click(); });
  EXPECT_EQ(Inicio::Main(programa()), nullptr);
  EXPECT_EQ(frmMenu::instancia(), nullptr);
  EXPECT_FALSE(SessaoLogada::Conectado());
  EXPECT_EQ(sessao("supervisor"), "False");
}

TEST_P(Inicio_, RegionalFormatsAreCheckedAndSetForTheProgram) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  {
    frmLogin login;
    msgs().answer(ui::Yes);
    EXPECT_TRUE(login.Form_Load());
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].style, 16 + 4);
    EXPECT_EQ(msgs().shown[0].title, "Configurações");
    EXPECT_TRUE(msgs().shown[0].text.endsWith("-> Exibir zeros à esquerda: 0,7"));
    EXPECT_EQ(QLocale().toString(QDate(2005, 3, 5), QLocale::ShortFormat), "05/03/2005");
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), "1.234,50");
  }
  // The agreement is the user's: the next start (or log-off) of either program asks nothing.
  EXPECT_TRUE(Login::FormatosAceitos());
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  msgs().reset();
  {
    frmLogin login;
    EXPECT_TRUE(login.Form_Load());
    EXPECT_TRUE(msgs().shown.isEmpty());
    EXPECT_EQ(QLocale().toString(QDate(2005, 3, 5), QLocale::ShortFormat), "05/03/2005");
  }
  // A user who never agreed is asked, and No ends the program.
  settings::DeleteSetting("Geral", "Configuracoes");
  EXPECT_FALSE(Login::FormatosAceitos());
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  msgs().answer(ui::No);
  msgs().answer(ui::OK);
  EXPECT_EQ(Inicio::Main(programa()), nullptr);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].text, "Atenção, altere as configurações através do painel de controle.");
  EXPECT_EQ(msgs().shown[1].title, "Vesk-R2");
  EXPECT_TRUE(testkit::modals().shown.isEmpty());
}

TEST_P(Inicio_, SessionThatCannotBeCheckedForAFailedConnectionShowsTheLogin) {
  usuario("ana", "x", 0);
  SessaoLogada::Grava("ana", "x", "srv", false);
  settings::IniFile::write(root->iniFile(), "Conexao", "Banco", "Nenhum");
  testkit::modals().script("frmLogin", [](QWidget& w) { w.findChild<QPushButton*>("cmdCanc_login")->click(); });
  EXPECT_EQ(Inicio::Main(programa()), nullptr);
  EXPECT_EQ(testkit::modals().shown.size(), 1);
  EXPECT_EQ(frmMenu::instancia(), nullptr);
}

// Someone who can read the user's settings folder: after a login it holds no password, in
// the clear or enciphered, and no key to one. The other program still takes the session
// over; a copy of the session's secret is worth nothing once the session has ended.
TEST_P(Inicio_, TheSessionFolderHoldsNoPasswordAndACopiedSecretDiesWithTheSession) {
  estabelecimento(1, 1, "Loja Centro");
  usuario("ana", "Farm@cia2026", 0);
  cnnBanco.Close();
  testkit::modals().script("frmLogin", [&](QWidget& w) { digita(w, "ana", "Farm@cia2026"); });
  menu = Inicio::Main(programa());
  ASSERT_NE(menu, nullptr);
  const QDir pasta(settings::settingsFolder());
  QByteArray tudo;
  for (const QFileInfo& f : pasta.entryInfoList(QDir::Files | QDir::Hidden)) {
    EXPECT_NE(f.fileName(), ".chave");
    QFile a(f.filePath());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    tudo += a.readAll();
  }
  EXPECT_FALSE(tudo.contains("Farm@cia2026"));
  EXPECT_EQ(sessao("senha"), "");
  const QString segredo = sessao("sessao");
  EXPECT_EQ(segredo.size(), 64);
  db::Recordset rs;
  rs.Open("select sessao_hash from sessoes_logadas where login_id = 'ana'", cnnBanco, db::Mode::Static);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.value(0).toString(),
            QCryptographicHash::hash(segredo.toLatin1(), QCryptographicHash::Sha256).toHex());
  EXPECT_FALSE(tudo.contains(rs.value(0).toByteArray()));  // the file has the secret, the database its hash
  rs.Close();

  // The other program of the suite starts while the session is on: no login window.
  menu.reset();
  Inicio::LiberaInstancia();
  cnnBanco.Close();
  strUsuario.clear();
  testkit::modals().reset();
  auto outro = Inicio::Main(programa());
  ASSERT_NE(outro, nullptr);
  EXPECT_TRUE(testkit::modals().shown.isEmpty());
  EXPECT_EQ(strUsuario, "ana");
  EXPECT_TRUE(cnnBanco.isOpen());

  // Its main window ends the session; the secret copied before is refused afterwards.
  outro->MDIForm_Unload();
  outro.reset();
  Inicio::LiberaInstancia();
  EXPECT_FALSE(SessaoLogada::Conectado());
  settings::SaveBoolSetting("Logado", "Geral", "tConectado", true);
  settings::SaveSetting("Logado", "Geral", "usuario", "ana");
  settings::SaveSetting("Logado", "Geral", "sessao", segredo);
  testkit::modals().reset();
  testkit::modals().script("frmLogin", [](QWidget& w) { w.findChild<QPushButton*>("cmdCanc_login")->click(); });
  EXPECT_EQ(Inicio::Main(programa()), nullptr);
  EXPECT_EQ(testkit::modals().shown, QStringList{"frmLogin"});
}

// A session file written by hand, copied from another login, or left by an older version
// (the password enciphered beside its key file): none is taken over without the database.
TEST_P(Inicio_, ForgedOrOlderSessionFilesAskForTheLogin) {
  estabelecimento(1, 1, "Loja Centro");
  usuario("ana", "certa", 0);
  usuario("chefe", "outra", 1);
  SessaoLogada::Grava("ana", "certa", "srv", false);
  const QString daAna = sessao("sessao");
  struct Caso {
    const char* nome;
    QString usuario, segredo, senhaAntiga;
  };
  const Caso casos[] = {
      {"segredo de outro login", "chefe", daAna, ""},
      {"segredo inventado", "ana", QString(64, QLatin1Char('a')), ""},
      {"sem segredo", "ana", "", ""},
      {"sessão de versão anterior", "ana", "", settings::Protect("certa")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    testkit::modals().reset();
    settings::SaveBoolSetting("Logado", "Geral", "tConectado", true);
    settings::SaveSetting("Logado", "Geral", "usuario", c.usuario);
    settings::SaveSetting("Logado", "Geral", "sessao", c.segredo);
    settings::SaveSetting("Logado", "Geral", "senha", c.senhaAntiga);
    settings::SaveBoolSetting("Logado", "Geral", "supervisor", true);
    cnnBanco.Close();
    testkit::modals().script("frmLogin", [](QWidget& w) { w.findChild<QPushButton*>("cmdCanc_login")->click(); });
    EXPECT_EQ(Inicio::Main(programa()), nullptr);
    EXPECT_EQ(testkit::modals().shown.size(), 1);  // the login window
    EXPECT_EQ(frmMenu::instancia(), nullptr);
    EXPECT_FALSE(SessaoLogada::Conectado());
    EXPECT_EQ(sessao("senha"), "");  // an older file's enciphered password is erased
    Inicio::LiberaInstancia();
    if (!cnnBanco.isOpen()) cnnBanco.Open(strConexao);
  }
}

TEST_P(Inicio_, TakenOverSessionGetsTheSupervisorFlagFromTheDatabase) {
  estabelecimento(1, 1, "Loja Centro");
  usuario("ana", "certa", 0);
  SessaoLogada::Grava("ana", "certa", "srv", true);  // the file claims a supervisor
  cnnBanco.Close();
  menu = Inicio::Main(programa());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(testkit::modals().shown.isEmpty());
  EXPECT_FALSE(blnSupervisor);
  EXPECT_EQ(sessao("supervisor"), "False");
}

// A database carried over from an older installation keeps plain passwords; a hash of an
// older, weaker count is re-hashed at the next login; a count below the floor is refused.
TEST_P(Inicio_, PlainAndWeakStoredPasswordsAreHashedAtTheLogin) {
  cnnBanco.Execute("insert into usuario_system (login_id, senha, supervisor) values ('velho', 'Antiga1', 0)");
  const int atual = crypto::Iterations();
  crypto::setIterations(crypto::kMinIterations);
  cnnBanco.Execute("insert into usuario_system (login_id, senha, supervisor) values (?, ?, 0)",
                   {QString("fraco"), crypto::HashPassword("fraca")});
  crypto::setIterations(crypto::kMinIterations * 2);
  auto guardada = [&](const char* login) {
    db::Recordset rs;
    rs.Open("select senha from usuario_system where login_id = ?", cnnBanco, db::Mode::Static, {QString(login)});
    return rs.value(0).toString();
  };
  EXPECT_FALSE(SessaoLogada::ConfereSenhaLogin(cnnBanco, "velho", "antiga1", guardada("velho")));  // exact
  EXPECT_EQ(guardada("velho"), "Antiga1");
  EXPECT_TRUE(SessaoLogada::ConfereSenhaLogin(cnnBanco, "velho", "Antiga1", guardada("velho")));
  EXPECT_TRUE(crypto::IsPasswordHash(guardada("velho")));
  EXPECT_TRUE(crypto::VerifyPassword("Antiga1", guardada("velho")));
  EXPECT_FALSE(SessaoLogada::ConfereSenhaLogin(cnnBanco, "velho", guardada("velho"), guardada("velho")));  // the hash is no password

  const QString fraca = guardada("fraco");
  EXPECT_TRUE(crypto::NeedsRehash(fraca));
  EXPECT_TRUE(SessaoLogada::ConfereSenhaLogin(cnnBanco, "fraco", "fraca", fraca));
  EXPECT_NE(guardada("fraco"), fraca);
  EXPECT_FALSE(crypto::NeedsRehash(guardada("fraco")));
  EXPECT_TRUE(guardada("fraco").startsWith(QString("pbkdf2-sha256$%1$").arg(crypto::kMinIterations * 2)));
  EXPECT_FALSE(SessaoLogada::ConfereSenhaLogin(cnnBanco, "nada", "", ""));
  crypto::setIterations(atual);

  // The login window goes through the same check.
  estabelecimento(1, 1, "Loja Centro");
  cnnBanco.Execute("insert into usuario_system (login_id, senha, supervisor) values ('velha', 'Clara9', 0)");
  cnnBanco.Close();
  testkit::modals().script("frmLogin", [&](QWidget& w) { digita(w, "velha", "Clara9"); });
  menu = Inicio::Main(programa());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(crypto::VerifyPassword("Clara9", guardada("velha")));
}

TEST_P(Inicio_, DevelopmentStationsReadTheirOwnIniOnlyWithTheMarker) {
  settings::IniFile::write(root->file("instalacao.ini"), "Desenvolvimento", "ESTACAO-DEV", "vesk-dev.ini");
  EXPECT_EQ(Inicio::EscolheArquivoIni("estacao-dev"), root->iniFile());
  QFile marca(root->file("debug.dat"));
  ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
  marca.close();
  EXPECT_EQ(Inicio::EscolheArquivoIni("estacao-dev"), root->file("vesk-dev.ini"));
  EXPECT_EQ(Inicio::EscolheArquivoIni("OUTRA"), root->iniFile());
}

TEST_P(Inicio_, TwoEstablishmentsAreOfferedAndTheClickedToolChoosesAndIsChecked) {
  estabelecimento(1, 1, "Centro");
  estabelecimento(1, 2, "Filial");
  estabelecimento(2, 1, "Desabilitada", "S");
  usuario("supervisor", "x", 1);
  SessaoLogada::Grava("supervisor", "x", "srv", true);
  menu = Inicio::Main(programa());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(intEmpresa, Sessao::Nenhum);
  QMenu* pop = menu->vista().currentPopup();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->objectName(), "bndEmpresas");
  const widgets::Band* b = menu->ActiveBar1().band("bndEmpresas");
  ASSERT_EQ(b->count(), 3);
  EXPECT_EQ(b->at(0).name, "00000000");
  EXPECT_EQ(b->at(2).name, "00010002");
  EXPECT_EQ(b->at(2).id, 102);
  EXPECT_EQ(b->at(2).caption, "Filial - 2");
  EXPECT_EQ(Menu::NomeFerramentaEstabelecimento(12, 345), "00120345");

  menu->ActiveBar1().click(b->at(2));
  EXPECT_EQ(intEmpresa, 1);
  EXPECT_EQ(intEstab, 2);
  EXPECT_EQ(strEstabNome, "Filial - 2");
  EXPECT_EQ(strEmpresaCodigo, "1");
  EXPECT_EQ(menu->painel(5)->text(), "Empresa/Estab.: 1/2 -> Filial / Usuário: supervisor / Servidor: srv");
  EXPECT_EQ(despachadas, QStringList{"00010002"});  // the dispatcher still gets the name

  menu->ActiveBar1().open("bndEmpresas");
  b = menu->ActiveBar1().band("bndEmpresas");
  ASSERT_EQ(b->count(), 3);
  EXPECT_FALSE(b->at(1).checked);
  EXPECT_TRUE(b->at(2).checked);
}

TEST_P(Inicio_, RightClickWithAWindowOpenAsksBeforeClosingIt) {
  estabelecimento(1, 1, "Matriz");
  frmMenu& m = janelaPrincipal();
  auto* filha = new QWidget;
  filha->setObjectName("frmvenRelPeriodo");
  Janelas::IncluiJanela(filha);
  Formularios::MostraModeless(filha);
  QPointer<QWidget> viva(filha);
  msgs().answer(ui::No);
  m.MDIForm_MouseDown(Qt::RightButton, 0, 5, 5);
  EXPECT_EQ(msgs().shown.at(0).title, "Seleção de empresa");
  EXPECT_EQ(msgs().shown.at(0).style, 36);
  EXPECT_TRUE(viva);
  EXPECT_EQ(m.vista().currentPopup(), nullptr);
  msgs().answer(ui::Yes);
  m.MDIForm_MouseDown(Qt::RightButton, 0, 5, 5);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(viva);
  ASSERT_NE(m.vista().currentPopup(), nullptr);
  EXPECT_EQ(m.vista().currentPopup()->objectName(), "bndEmpresas");
}

TEST_P(Inicio_, ExitQuestionNoKeepsEverythingYesEndsKeepingOrClearingTheSession) {
  struct Caso {
    int resposta;
    bool principal;
    bool encerra;
    bool sessaoFica;
  };
  for (const Caso c : {Caso{ui::No, false, false, true}, Caso{ui::Yes, true, true, true},
                       Caso{ui::Yes, false, true, false}}) {
    SCOPED_TRACE(c.resposta * 10 + c.principal);
    SessaoLogada::Grava("ana", "x", "srv", false);
    settings::SaveBoolSetting("Logado", "Geral", "tprincipal", c.principal);
    if (!cnnBanco.isOpen()) cnnBanco.Open(strConexao);
    frmMenu& m = janelaPrincipal();
    m.show();
    encerrou = 0;
    msgs().reset();
    msgs().answer(c.resposta);
    EXPECT_EQ(m.close(), c.encerra);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "Deseja realmente encerrar o sistema?");
    EXPECT_EQ(msgs().shown[0].style, 292);
    EXPECT_EQ(msgs().shown[0].title, "Encerrando...");
    EXPECT_EQ(encerrou, c.encerra ? 1 : 0);
    EXPECT_EQ(m.isVisible(), !c.encerra);
    EXPECT_EQ(cnnBanco.isOpen(), !c.encerra);
    EXPECT_EQ(QFile::exists(Menu::ArquivoBotoes()), !c.encerra);
    EXPECT_EQ(SessaoLogada::Conectado(), c.sessaoFica);
    EXPECT_EQ(sessao("usuario").isEmpty(), !c.sessaoFica);
  }
}

TEST_P(Inicio_, ExitAfterTheLayoutFileWasDeletedStillEnds) {
  frmMenu& m = janelaPrincipal();
  QFile::remove(Menu::ArquivoBotoes());
  msgs().answer(ui::Yes);
  m.ActiveBar1().click("btnGeralSair");
  EXPECT_EQ(encerrou, 0);  // btnGeralSair reaches ExecutaBotaoGeral only through a dispatcher
  ExecutaBotaoGeral("btnGeralSair");
  EXPECT_EQ(encerrou, 1);
}

TEST_P(Inicio_, ProgramIconIsTheFileOfItsNameBesideTheProgram) {
  EXPECT_EQ(Menu::IconePrograma("VESKVENDAS"), root->programFolder() + "/veskvendas.ico");
  EXPECT_EQ(Menu::IconePrograma("VESKTERMINAL"), root->programFolder() + "/veskterminal.ico");
  EXPECT_EQ(Menu::IconePrograma("FATURA"), root->programFolder() + "/fatura.ico");
  EXPECT_EQ(Menu::IconePrograma("OUTRO"), "");

  QImage imagem(16, 16, QImage::Format_ARGB32);
  imagem.fill(Qt::red);
  struct Caso {
    const char* programa;
    const char* arquivo;  // written beside the program; nullptr for none
    bool valido;
    bool icone;
  };
  const Caso casos[] = {
      {"VeskVendas", nullptr, false, false},           // absent: no icon, no error
      {"VeskVendas", "veskvendas.ico", false, false},  // unreadable: the same
      {"VeskVendas", "veskvendas.ico", true, true},
      {"Fatura", "fatura.ico", true, true},
      {"Outro", "outro.ico", true, false},  // a program of no row keeps the window's own
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.programa) + " " + (c.arquivo ? c.arquivo : "-"));
    for (const char* f : {"veskvendas.ico", "fatura.ico", "outro.ico"}) QFile::remove(root->programFolder() + "/" + f);
    if (c.arquivo) {
      const QString caminho = root->programFolder() + "/" + c.arquivo;
      if (c.valido) {
        ASSERT_TRUE(imagem.save(caminho, "ICO"));
      } else {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um ícone");
      }
    }
    ui::App::setEXEName(c.programa);
    frmMenu& m = janelaPrincipal();
    EXPECT_EQ(!m.windowIcon().isNull(), c.icone);
  }
  ui::App::setEXEName("VeskVendas");
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(Inicio_, LockAndInsertPanelsFollowTheKeys) {
  frmMenu& m = janelaPrincipal();
  auto estado = [&] {
    return QString(m.painel(1)->isEnabled() ? "C" : "-") + (m.painel(2)->isEnabled() ? "N" : "-") +
           (m.painel(3)->isEnabled() ? "I" : "-");
  };
  EXPECT_EQ(estado(), "---");
  EXPECT_EQ(m.painel(1)->text(), "CAPS");
  struct { int tecla; const char* depois; } passos[] = {
      {Qt::Key_CapsLock, "C--"}, {Qt::Key_NumLock, "CN-"}, {Qt::Key_Insert, "CNI"}, {Qt::Key_A, "CNI"},
      {Qt::Key_CapsLock, "-NI"}, {Qt::Key_Insert, "-N-"},
  };
  for (const auto& p : passos) {
    tecla(m.mdiArea()->viewport(), p.tecla);
    EXPECT_EQ(estado(), p.depois) << p.tecla;
  }
  EXPECT_EQ(m.painel(1)->text(), "CAPS");  // the text stays; an off state is greyed

  // X11 tells the lock states before the press in the native modifiers of each key event.
  struct {
    int tecla;
    quint32 nativos;
    bool x11;
    const char* depois;
  } eventos[] = {
      {Qt::Key_A, 0x12, true, "CN"},          // lock (1 << 1) and num lock (1 << 4)
      {Qt::Key_A, 0x00, true, "--"},
      {Qt::Key_CapsLock, 0x10, true, "CN"},  // caps lock pressed while off: now on
      {Qt::Key_NumLock, 0x12, true, "C-"},
      {Qt::Key_A, 0x12, false, "C-"},  // elsewhere the native modifiers are not read
  };
  Menu::EstadoTeclas e;
  for (const auto& ev : eventos) {
    QKeyEvent k(QEvent::KeyPress, ev.tecla, Qt::NoModifier, 0, 0, ev.nativos);
    Menu::LeTecla(e, k, ev.x11);
    EXPECT_EQ(QString(e.caps ? "C" : "-") + (e.num ? "N" : "-"), ev.depois) << ev.tecla << " " << ev.nativos;
  }
}

TEST_P(Inicio_, InstallationPasswordsAreHashesWithTheDeliveredValues) {
  EXPECT_FALSE(Instalacao::ConfereSenhaSupervisor("KWU@DRENO"));  // not set: nothing is accepted
  QFile::remove(root->file("instalacao.ini"));
  ASSERT_TRUE(QFile::copy(":/db/sample/instalacao.ini", root->file("instalacao.ini")));
  EXPECT_TRUE(Instalacao::ConfereSenhaSupervisor("kwu@Dreno"));  // any case
  EXPECT_FALSE(Instalacao::ConfereSenhaSupervisor("KWU@DREN0"));
  EXPECT_TRUE(crypto::VerifyPassword("vertumo", Instalacao::SenhaPadraoLogin()));
  EXPECT_FALSE(root->readFile("instalacao.ini").contains("vertumo"));
  EXPECT_FALSE(root->readFile("instalacao.ini").contains("KWU@DRENO"));
}

VESK_DB_SUITE(Inicio_);
