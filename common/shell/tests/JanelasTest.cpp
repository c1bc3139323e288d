// Window list, placement, clearing, code lookups, company selectors, general tools,
// log-off and the about box.

#include "JanelaTeste.h"
#include "SeletorTeste.h"
#include "ShellFixture.h"

#include "common/FuncoesDiv.h"
#include "common/shell/Despacho.h"
#include "common/shell/Formularios.h"
#include "common/shell/ExecutaBotaoGeral.h"
#include "common/shell/Janelas.h"
#include "common/shell/SessaoLogada.h"
#include "common/shell/frmSplash.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "tests/support/main/TelaX11.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QScreen>
#include <QImage>
#include <QPixmap>
#include <QApplication>

using namespace shelltest;

namespace {
class Janelas_ : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped()) return;
    janelaPrincipal();
  }
  const widgets::Band& banda() { return *menu->ActiveBar1().band("bndJanelas"); }
};
}  // namespace

TEST_P(Janelas_, WindowEntriesTakeIdsAfterTheFixedEntriesAndLeaveThemBehind) {
  auto* a = new JanelaTeste("frmvenVendas");
  auto* b = new JanelaTeste("frmvenVendas");
  ASSERT_EQ(banda().count(), 4);
  EXPECT_EQ(banda().at(2).id, 1002);
  EXPECT_TRUE(banda().at(2).beginGroup);
  EXPECT_EQ(banda().at(3).id, 1003);
  EXPECT_FALSE(banda().at(3).beginGroup);
  EXPECT_EQ(banda().at(3).caption, "Janela de teste");
  delete a;
  ASSERT_EQ(banda().count(), 3);
  EXPECT_EQ(banda().at(2).id, 1003);
  EXPECT_TRUE(banda().at(2).beginGroup);
  delete b;
  ASSERT_EQ(banda().count(), 2);
  EXPECT_EQ(banda().at(0).name, "btnJanelasCascata");
  EXPECT_EQ(banda().at(1).name, "btnJanelasFechar");
}

namespace {
// A window that writes the status text on its way out, as the register windows do.
class JanelaAvisaAoSair : public JanelaTeste {
 public:
  using JanelaTeste::JanelaTeste;
  ~JanelaAvisaAoSair() override {
    FuncoesDiv::MensagemStatus(QStringLiteral("Fechando %1...").arg(objectName()));
    FuncoesDiv::MensagemStatus(QString());
  }
};
}  // namespace

// The windows still open when the main window goes (the program's end, a test's) are destroyed
// while the status panels and the tool bar they write to still exist, and the status text
// works with no main window at all.
TEST_P(Janelas_, WindowsOpenWhenTheMainWindowGoesMayStillWriteTheStatusText) {
  auto* filha = new JanelaAvisaAoSair("frmFilha");
  Formularios::MostraModeless(filha);
  auto* topo = new JanelaAvisaAoSair("frmTopo");
  Formularios::MantemDeTopo(topo);
  Formularios::MostraModeless(topo);
  QPointer<QWidget> vivaFilha(filha), vivaTopo(topo);
  ASSERT_EQ(menu->mdiArea()->subWindowList().size(), 1);
  ASSERT_EQ(topo->parentWidget(), menu.get());
  QApplication::processEvents();

  menu.reset();
  EXPECT_FALSE(vivaFilha);
  EXPECT_FALSE(vivaTopo);
  EXPECT_EQ(frmMenu::instancia(), nullptr);
  EXPECT_TRUE(ui::screen().panelText(5).startsWith("Empresa/Estab.: "));
  FuncoesDiv::MensagemStatus("Sem janela principal");
  EXPECT_EQ(ui::screen().panelText(5), "Sem janela principal");
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// A window opened in the area has the keys at once: in the field it chose before it was shown,
// else in the first field of its Tab order (past labels, disabled boxes and buttons reached by a
// click only); brought forward again, it gets them back where they were.
TEST_P(Janelas_, AWindowOpenedOrBroughtForwardHasTheKeysInAField) {
  menu->show();
  menu->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
  auto campos = [](const QString& nome) {
    auto* w = new QWidget;
    w->setObjectName(nome);
    auto* l = new QVBoxLayout(w);
    l->addWidget(new QLabel("Cliente"));
    auto* desabilitada = new QLineEdit;
    desabilitada->setObjectName("tdbDesabilitada");
    desabilitada->setEnabled(false);
    l->addWidget(desabilitada);
    auto* botao = new QPushButton("...");
    botao->setFocusPolicy(Qt::ClickFocus);
    l->addWidget(botao);
    for (const char* n : {"tdbPrimeira", "tdbSegunda"}) {
      auto* e = new QLineEdit;
      e->setObjectName(n);
      l->addWidget(e);
    }
    return w;
  };
  QWidget* sem = campos("frmSemFoco");
  Formularios::MostraModeless(sem);
  QApplication::processEvents();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "tdbPrimeira");

  QWidget* com = campos("frmComFoco");
  com->findChild<QLineEdit*>("tdbSegunda")->setFocus();
  Formularios::MostraModeless(com);
  QApplication::processEvents();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "tdbSegunda");
  EXPECT_TRUE(com->isAncestorOf(QApplication::focusWidget()));

  // The first again, by the window list: its field, not the window itself.
  sem->findChild<QLineEdit*>("tdbSegunda")->setFocus();
  Formularios::MostraModeless(com);
  QApplication::processEvents();
  objFormAtivo = nullptr;
  Despacho::TrazParaFrente("frmSemFoco");
  QApplication::processEvents();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_TRUE(sem->isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "tdbSegunda");
}

// A window of its own is placed by its frame: the title bar inside the work area (a panel may
// take its top), below the main window's menu when it fits there, centred, shrunk to the area.
TEST(PosicaoMoldura, TheFrameStaysInsideTheWorkAreaAndBelowTheMainMenu) {
  const QRect tela(0, 24, 1366, 744);  // 1366x768 with a top panel of 24
  const QMargins moldura(4, 28, 4, 4);
  const struct {
    QSize cliente, minimo;
    int topoLivre;
    QRect esperado;
  } casos[] = {
      {{400, 300}, {200, 100}, 24, {479, 24, 408, 332}},     // no main window: the work area's top
      {{400, 300}, {200, 100}, 110, {479, 110, 408, 332}},   // below the main window's menu
      {{400, 700}, {200, 100}, 110, {479, 110, 408, 658}},   // shrunk to what is left below it
      {{400, 700}, {200, 680}, 110, {479, 24, 408, 732}},    // too tall to go below: the area's top
      {{1500, 300}, {200, 100}, 24, {0, 24, 1366, 332}},     // wider than the screen
      {{400, 300}, {200, 100}, 0, {479, 24, 408, 332}},      // a free top above the area is ignored
  };
  for (const auto& c : casos) {
    const QRect r = Janelas::PosicaoMoldura(tela, c.cliente, c.minimo, moldura, c.topoLivre);
    EXPECT_EQ(r, c.esperado) << c.cliente.width() << "x" << c.cliente.height() << " livre " << c.topoLivre;
    EXPECT_TRUE(tela.contains(r)) << c.topoLivre;
  }
}

TEST_P(Janelas_, AWindowOfItsOwnOpensBelowTheMainWindowsMenuInsideTheScreen) {
  menu->resize(1000, 700);
  menu->move(0, 0);
  menu->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
  auto* topo = new JanelaTeste("frmTopo");
  topo->resize(300, 200);
  Formularios::MantemDeTopo(topo);
  Janelas::AjustaTela(topo);
  Formularios::MostraModeless(topo);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(topo));
  const QRect area = topo->screen()->availableGeometry();
  const QRect moldura = topo->frameGeometry();
  EXPECT_TRUE(area.contains(moldura)) << moldura.x() << "," << moldura.y();
  EXPECT_GE(moldura.top(), menu->mdiArea()->mapToGlobal(QPoint(0, 0)).y());
  EXPECT_NEAR(moldura.center().x(), area.center().x(), 2);
}

// The same on a real X screen of 1366x768 under a window manager, whose frames and title bars
// are its own: the main window maximised, a window of its own opens with its whole frame (title
// bar and close box) inside the work area, below the main window's menu, centred. Closed, it and
// the windows of the workspace (one larger than it, scrolled to, and one that fits) leave the
// workspace as it was: no strip of another colour where they stood, no scroll bars behind.
TEST_P(Janelas_, UnderAWindowManagerAWindowOfItsOwnOpensByItsFrameBelowTheMainMenu) {
  if (!testkit::NaTelaX11(QSize(1366, 768))) return;
  menu->showMaximized();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get(), 30000));
  // The manager frames it (its title bar above the client area) and lays it over the screen.
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->frameGeometry().top() < menu->geometry().top() && menu->isMaximized(); },
                              20000))
      << "no window manager framed the main window";
  QTest::qWait(200);  // the manager's last move of the maximised window
  QMdiArea* trabalho = menu->mdiArea();
  // A background picture as the installation's: a pattern that shows where its tiles start.
  QImage figura(173, 97, QImage::Format_RGB32);
  for (int y = 0; y < figura.height(); ++y)
    for (int x = 0; x < figura.width(); ++x) figura.setPixel(x, y, qRgb(x, y * 2, (x + y) % 256));
  trabalho->setBackground(QBrush(QPixmap::fromImage(figura)));
  const auto tela = [&] {
    QApplication::processEvents();
    return menu->screen()->grabWindow(0).toImage();
  };
  const QRect vista(trabalho->viewport()->mapToGlobal(QPoint(0, 0)), trabalho->viewport()->size());
  const QImage vazia = tela();
  // What changed on the workspace since it was empty.
  const auto mudou = [&](const char* depoisDe) {
    QTest::qWait(100);
    const QImage agora = tela();
    QRect onde;
    for (int y = vista.top(); y <= vista.bottom(); ++y)
      for (int x = vista.left(); x <= vista.right(); ++x)
        if (vazia.pixel(x, y) != agora.pixel(x, y)) onde |= QRect(x, y, 1, 1);
    EXPECT_TRUE(onde.isEmpty()) << "after " << depoisDe << ": changed at " << onde.x() << "," << onde.y() << " "
                                << onde.width() << "x" << onde.height();
    EXPECT_FALSE(trabalho->horizontalScrollBar()->isVisible()) << depoisDe;
    EXPECT_FALSE(trabalho->verticalScrollBar()->isVisible()) << depoisDe;
  };
  const QRect area = menu->screen()->availableGeometry();
  EXPECT_EQ(area.size(), QSize(1366, 768));
  auto* topo = new JanelaTeste("frmTopo");
  topo->resize(420, 260);
  Formularios::MantemDeTopo(topo);
  Janelas::AjustaTela(topo);
  Formularios::MostraModeless(topo);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(topo, 30000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return topo->frameGeometry().top() < topo->geometry().top(); }, 20000));
  const int abaixoDoMenu = menu->mdiArea()->mapToGlobal(QPoint(0, 0)).y();
  // Where the manager put it, once it has: inside the area, below the menu.
  [[maybe_unused]] const bool assentou = QTest::qWaitFor(
      [&] { return area.contains(topo->frameGeometry()) && topo->frameGeometry().top() >= abaixoDoMenu; }, 20000);
  const QRect moldura = topo->frameGeometry();
  EXPECT_TRUE(area.contains(moldura)) << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x"
                                      << moldura.height();
  EXPECT_GE(moldura.top(), abaixoDoMenu) << "the frame covers the main window's menu";
  EXPECT_NEAR(moldura.center().x(), area.center().x(), 2);
  EXPECT_GT(moldura.height(), topo->height()) << "the title bar is part of the frame";
  testkit::PropriedadeX11(QStringLiteral("topo_da_moldura"), moldura.top());
  testkit::PropriedadeX11(QStringLiteral("abaixo_do_menu"), abaixoDoMenu);
  topo->close();
  mudou("the window of its own");
  for (const QSize tamanho : {QSize(1500, 900), QSize(600, 400)}) {
    auto* w = new JanelaTeste("frmGrande");
    w->setMinimumSize(tamanho);
    Formularios::MostraModeless(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 30000));
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return trabalho->subWindowList().isEmpty(); }, 20000));
    mudou(tamanho.width() > 1000 ? "a workspace window larger than it" : "a workspace window");
  }
}

TEST_P(Janelas_, LimpaCamposEmptiesEntriesButNotGridsOrLabels) {
  QWidget w;
  auto* e = new QLineEdit("texto", &w);
  auto* s = new QSpinBox(&w);
  s->setValue(7);
  auto* c = new QCheckBox(&w);
  c->setChecked(true);
  auto* r = new QRadioButton(&w);
  r->setChecked(true);
  auto* cb = new QComboBox(&w);
  cb->addItems({"a", "b"});
  cb->setCurrentIndex(1);
  auto* l = new QLabel("rótulo", &w);
  auto* grade = new QTableView(&w);
  QStandardItemModel modelo(2, 2);
  grade->setModel(&modelo);
  grade->setCurrentIndex(modelo.index(1, 1));
  Janelas::LimpaCampos(&w);
  EXPECT_TRUE(e->text().isEmpty());
  EXPECT_EQ(s->value(), 0);
  EXPECT_FALSE(c->isChecked());
  EXPECT_FALSE(r->isChecked());
  EXPECT_EQ(cb->currentIndex(), -1);
  EXPECT_EQ(l->text(), "rótulo");
  EXPECT_EQ(grade->currentIndex(), modelo.index(1, 1));
}

TEST_P(Janelas_, BuscaItemDataFindsTheFirstEntryOfACode) {
  QComboBox cb;
  QListWidget lw;
  for (int codigo : {5, 7, 7}) {
    cb.addItem("x", codigo);
    auto* i = new QListWidgetItem("x", &lw);
    i->setData(Qt::UserRole, codigo);
  }
  EXPECT_EQ(Janelas::BuscaItemDataCombo(&cb, 7), 1);
  EXPECT_EQ(Janelas::BuscaItemDataCombo(&cb, 9), -1);
  EXPECT_EQ(Janelas::BuscaItemDataLista(&lw, 5), 0);
  EXPECT_EQ(Janelas::BuscaItemDataLista(&lw, 9), -1);
  EXPECT_EQ(Janelas::BuscaItemDataCombo(new QComboBox(&cb), 5), -1);
}

TEST_P(Janelas_, CompanySelectorsOfOpenWindowsGetTheNewCompany) {
  auto* com = new JanelaTeste("frmcadProdutos");
  auto* seletor = new SeletorTeste(com);
  auto* sem = new JanelaTeste("frmSemSeletor");
  Formularios::MostraModeless(sem);
  Formularios::MostraModeless(com);
  estabelecimento(3, 1, "Loja Três");
  widgets::Tool t;
  t.name = "00030001";
  t.caption = "Loja Três - 1";
  t.tag = kMarcaEstabelecimento;
  menu->ActiveBar1().click(t);
  EXPECT_EQ(seletor->codigo, 3);
  EXPECT_EQ(seletor->conexao, &cnnBanco);
  EXPECT_FALSE(seletor->eSQL);
}

TEST_P(Janelas_, FiltraProdutosHandsTheAliasesAndReadsTheCondition) {
  EXPECT_EQ(Janelas::FiltraProdutos("pd", "p"), "");  // dialog not built yet: no filter
  Formularios::Registra("frmFiltraProdutos", []() -> QWidget* { return new QDialog; });
  testkit::modals().script([](QWidget& w) {
    w.setProperty("String_Filtra", " " + w.property("Letra_FiltraPD").toString() + ".dep_codigo in (001)");
  });
  EXPECT_EQ(Janelas::FiltraProdutos("pd", "p"), " pd.dep_codigo in (001)");
}

TEST_P(Janelas_, AboutBoxShowsTheLicenseeAndClosesOnACharacterKey) {
  {
    frmSplash s;
    intEmpresa = Sessao::Nenhum;
    s.Form_Load();
    EXPECT_TRUE(s.lblLicenseTo->text().isEmpty());
    EXPECT_EQ(s.lblVersion->text(), "Versão " + Shell::Versao());
  }
  intEmpresa = 1;
  testkit::modals().script("frmSplash", [&](QWidget& w) {
    auto& s = static_cast<frmSplash&>(w);
    EXPECT_EQ(s.lblLicenseTo->text(), "Licenciado para Drogaria Teste Ltda.");
    EXPECT_EQ(objFormAtivo, &w);
    tecla(&w, Qt::Key_F1);
    tecla(&w, Qt::Key_Left);
    EXPECT_TRUE(w.isVisible());
    msgs().answer(ui::OK);
    tecla(&w, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w.isVisible());
    tecla(&w, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    EXPECT_FALSE(w.isVisible());
  });
  ExecutaBotaoGeral("btnGeralSobre");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "(frmSplash) / Geral");
  EXPECT_EQ(msgs().shown[0].title, "Nome do form e Modulo");
  EXPECT_EQ(testkit::modals().pending(), 0);

  blnConectado = false;
  frmSplash s;
  s.show();
  tecla(&s, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_TRUE(s.isVisible());  // not connected: keys do not close it
}

TEST_P(Janelas_, LogoffClosesEveryWindowLogsTheNewUserOnAndReconnects) {
  usuario("bia", "nova", 0);
  SessaoLogada::Grava("supervisor", "x", "servidor", true);
  QPointer<QWidget> a = new JanelaTeste("frmA"), b = new JanelaTeste("frmB"), c = new JanelaTeste("frmC");
  for (QWidget* w : {a.data(), b.data(), c.data()}) Formularios::MostraModeless(w);
  testkit::modals().script("frmLogin", [](QWidget& w) {
    w.findChild<QLineEdit*>("TDBUserName")->setText("bia");
    w.findChild<QLineEdit*>("TDBPassword")->setText("nova");
    w.findChild<QPushButton*>("cmdOk_login")->click();
  });
  ExecutaBotaoGeral("btnGeralLogoff");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
  EXPECT_EQ(banda().count(), 2);
  EXPECT_EQ(strUsuario, "bia");
  EXPECT_FALSE(blnSupervisor);
  EXPECT_TRUE(cnnBanco.isOpen());
  EXPECT_TRUE(menu->painel(5)->text().contains("/ Usuário: bia /"));
  EXPECT_EQ(encerrou, 0);
}

TEST_P(Janelas_, FailedReconnectionAfterLogoffIsReportedWithItsText) {
  usuario("bia", "nova", 0);
  testkit::modals().script("frmLogin", [this](QWidget& w) {
    w.findChild<QLineEdit*>("TDBUserName")->setText("bia");
    w.findChild<QLineEdit*>("TDBPassword")->setText("nova");
    w.findChild<QPushButton*>("cmdOk_login")->click();
    // The database goes away between the login and the reconnection.
    settings::IniFile::write(root->iniFile(), "Conexao", "Banco", "Nenhum");
  });
  msgs().answer(ui::OK);
  ExecutaBotaoGeral("btnGeralLogoff");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith(QString("Não foi possível conectar ao banco de dados.") + QChar(13)));
  EXPECT_GT(msgs().shown[0].text.size(), QString("Não foi possível conectar ao banco de dados.").size() + 1);
  EXPECT_EQ(msgs().shown[0].style, 16);
}

TEST_P(Janelas_, CancelledLoginAfterLogoffEndsTheProgram) {
  testkit::modals().script("frmLogin", [](QWidget& w) { w.findChild<QPushButton*>("cmdCanc_login")->click(); });
  ExecutaBotaoGeral("btnGeralLogoff");
  EXPECT_EQ(encerrou, 1);
  EXPECT_FALSE(SessaoLogada::Conectado());
}

namespace {
// A window whose close asks its own question (unsaved changes): "no" keeps it open.
class JanelaPergunta : public JanelaTeste {
 public:
  using JanelaTeste::JanelaTeste;
  void closeEvent(QCloseEvent* e) override {
    ++perguntas;
    if (ui::messages().show(QStringLiteral("Descartar as alterações?"), 36, QStringLiteral("Teste")) != ui::Yes)
      e->ignore();
  }
  int perguntas = 0;
};
}  // namespace

// The program's end closes the open windows first, each through its own close: one that
// refuses keeps the program (and the windows it had not reached yet) open.
TEST_P(Janelas_, EndingTheProgramClosesEachWindowThroughItsOwnGuard) {
  for (const int resposta : {int(ui::No), int(ui::Yes)}) {
    SCOPED_TRACE(resposta);
    if (!cnnBanco.isOpen()) cnnBanco.Open(strConexao);
    encerrou = 0;
    auto* pergunta = new JanelaPergunta("frmPergunta");
    Formularios::MostraModeless(pergunta);
    auto* simples = new JanelaTeste("frmSimples");
    Formularios::MostraModeless(simples);
    QPointer<QWidget> vivaPergunta(pergunta), vivaSimples(simples);
    msgs().reset();
    msgs().answer(ui::Yes);  // "Deseja realmente encerrar o sistema?"
    msgs().answer(resposta);
    EXPECT_EQ(menu->close(), resposta == ui::Yes);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(msgs().shown.size(), 2);
    EXPECT_EQ(msgs().shown[1].text, "Descartar as alterações?");
    EXPECT_EQ(encerrou, resposta == ui::Yes ? 1 : 0);
    EXPECT_EQ(vivaPergunta.isNull(), resposta == ui::Yes);
    EXPECT_TRUE(vivaSimples.isNull());  // the last opened closes first
    EXPECT_EQ(cnnBanco.isOpen(), resposta != ui::Yes);
    if (vivaPergunta) {
      msgs().answer(ui::Yes);
      Formularios::Descarrega(vivaPergunta);
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// The log-off closes the windows as the program's end does: one whose user keeps it open
// keeps the session (no login is asked); answered yes, every window goes and the login comes.
TEST_P(Janelas_, LogoffStopsWhereAWindowRefusesToClose) {
  usuario("bia", "nova", 0);
  for (const int resposta : {int(ui::No), int(ui::Yes)}) {
    SCOPED_TRACE(resposta);
    const QString antes = strUsuario;
    QPointer<QWidget> pergunta = new JanelaPergunta("frmPergunta");
    Formularios::MostraModeless(pergunta);
    QPointer<QWidget> simples = new JanelaTeste("frmSimples");
    Formularios::MostraModeless(simples);
    int logins = 0;
    testkit::modals().script("frmLogin", [&](QWidget& w) {
      ++logins;
      w.findChild<QLineEdit*>("TDBUserName")->setText("bia");
      w.findChild<QLineEdit*>("TDBPassword")->setText("nova");
      w.findChild<QPushButton*>("cmdOk_login")->click();
    });
    msgs().reset();
    msgs().answer(resposta);
    ExecutaBotaoGeral("btnGeralLogoff");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "Descartar as alterações?");
    EXPECT_TRUE(simples.isNull());  // the last opened closes first
    EXPECT_EQ(pergunta.isNull(), resposta == ui::Yes);
    EXPECT_EQ(logins, resposta == ui::Yes ? 1 : 0);
    EXPECT_EQ(strUsuario, resposta == ui::Yes ? QStringLiteral("bia") : antes);
    EXPECT_EQ(encerrou, 0);
    EXPECT_FALSE(Geral::LogoffEmCurso());
    testkit::modals().reset();
    if (pergunta) {
      msgs().answer(ui::Yes);
      Formularios::Descarrega(pergunta);
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

TEST_P(Janelas_, GeneralToolsOpenOnlyWhatIsBuiltAndMatchNamesExactly) {
  int criadas = 0;
  Formularios::Registra("frmAlteraSenha", [&criadas]() -> QWidget* {
    ++criadas;
    return new JanelaTeste("frmAlteraSenha");
  });
  ExecutaBotaoGeral("btnGeralAlteracao");
  ExecutaBotaoGeral("btnGeralAlteracao");  // the same instance comes to the front
  EXPECT_EQ(criadas, 1);
  EXPECT_EQ(objFormAtivo->objectName(), "frmAlteraSenha");
  ExecutaBotaoGeral("btnGeralParam");      // not built yet: nothing, no message
  ExecutaBotaoGeral("btngeralsair");       // other case: nothing
  EXPECT_EQ(encerrou, 0);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

VESK_DB_SUITE(Janelas_);

namespace {
// A window of fields that needs `altura` pixels: its last row is its button.
class JanelaAlta : public QWidget {
 public:
  JanelaAlta(const QString& nome, int altura) {
    setObjectName(nome);
    setWindowTitle(nome);
    auto* l = new QVBoxLayout(this);
    auto* corpo = new QWidget(this);
    corpo->setMinimumSize(700, altura - 40);
    l->addWidget(corpo);
    botao = new QPushButton("Gravar", this);
    botao->setObjectName("cmdGravar");
    l->addWidget(botao);
  }
  QPushButton* botao;
};
}  // namespace

// On the area of a 1366x768 screen, windows that need most of its height and one that needs
// more: opened, in cascade and tiled, none is squeezed below what its fields need, none that fits
// goes past the area's edge, and the area scrolls to what does not fit.
TEST_P(Janelas_, EveryArrangementKeepsEachWindowWholeAndScrollsToWhatDoesNotFit) {
  menu->resize(1366, 768);
  menu->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
  QMdiArea* area = menu->mdiArea();
  std::vector<JanelaAlta*> janelas;
  for (int altura : {560, 560, 600, 900}) {
    janelas.push_back(new JanelaAlta(QStringLiteral("frmAlta%1").arg(janelas.size()), altura));
    Formularios::MostraModeless(janelas.back());
  }
  QApplication::processEvents();
  const auto confere = [&](const char* arranjo) {
    SCOPED_TRACE(arranjo);
    QApplication::processEvents();
    const QRect vista(QPoint(0, 0), area->viewport()->size());
    bool foraDaArea = false;
    for (QMdiSubWindow* s : area->subWindowList()) {
      QWidget* j = s->widget();
      const std::string nome = j->objectName().toStdString();
      EXPECT_GE(j->height(), j->minimumSizeHint().height()) << nome << " squeezed";
      EXPECT_GE(j->width(), j->minimumSizeHint().width()) << nome << " squeezed";
      if (s->height() <= vista.height() && s->width() <= vista.width() && std::string(arranjo) != "lado a lado") {
        EXPECT_TRUE(vista.contains(s->geometry())) << nome << " cut by the area's edge";
      }
      foraDaArea = foraDaArea || !vista.contains(s->geometry());
    }
    if (foraDaArea) {
      EXPECT_TRUE(area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible())
          << "a window past the edge and no scroll bar";
    }
  };
  confere("aberta");
  QList<QSize> antes;
  for (QMdiSubWindow* s : area->subWindowList()) antes << s->size();
  Despacho::Cascata();
  confere("cascata");
  // The cascade places them: each keeps its size (one laid out to fit is not grown past the area).
  QList<QSize> depois;
  for (QMdiSubWindow* s : area->subWindowList()) depois << s->size();
  EXPECT_EQ(depois, antes);
  area->tileSubWindows();
  confere("lado a lado");
  area->subWindowList().last()->showMaximized();
  area->subWindowList().last()->showNormal();
  confere("restaurada");
}
