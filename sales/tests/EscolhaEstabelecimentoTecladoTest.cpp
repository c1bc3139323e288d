// The choice of establishment by a keyboard alone: the sales program started as a shop starts
// it (login, main window, the list of establishments), on a real X display under a window
// manager, driven by real key presses.

#include "common/shell/tests/ShellFixture.h"
#include "sales/ProgramaVendas.h"
#include "tests/support/main/ScriptedModals.h"
#include "tests/support/main/TelaX11.h"

#include <QLineEdit>
#include <QTest>

using namespace shelltest;

namespace {

class EscolhaPeloTeclado : public ShellTest {
 protected:
  // The login window typed into as a person does: the user, Tab, the password, Enter.
  void loginPorTeclas(const QString& login, const QString& senha) {
    testkit::modals().script("frmLogin", [=](QWidget& w) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 30000)) << "the login window never had the keyboard";
      auto* usuario = w.findChild<QLineEdit*>("TDBUserName");
      ASSERT_NE(usuario, nullptr);
      ASSERT_TRUE(QTest::qWaitFor([&] { return usuario->hasFocus(); }, 10000));
      ASSERT_TRUE(testkit::TeclasX11({"type", "--delay", "15", login}));
      ASSERT_TRUE(testkit::TeclasX11({"key", "Tab"}));
      ASSERT_TRUE(testkit::TeclasX11({"type", "--delay", "15", senha}));
      ASSERT_TRUE(testkit::TeclasX11({"key", "Return"}));
      EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 30000)) << "the login did not end";
    });
  }
  // The list of establishments on the screen (the pop-up the program shows), or nullptr.
  QMenu* lista() {
    QMenu* m = menu ? menu->vista().currentPopup() : nullptr;
    return m && m->isVisible() ? m : nullptr;
  }
  bool esperaLista() {
    return QTest::qWaitFor([&] { return lista() && lista()->windowHandle() && lista()->windowHandle()->isExposed(); },
                           30000);
  }
  // Keys for the main window itself (no pop-up open): once the manager has given it the keyboard.
  bool principalComOTeclado() {
    return QTest::qWaitFor([&] { return !lista() && menu->isActiveWindow(); }, 30000);
  }
  QString status() const { return menu->painel(5)->text(); }
};

}  // namespace

// The heading of the list is no choice: Down reaches the first establishment and Enter chooses
// it. A list dismissed leaves no establishment, and the context-menu key offers it again; a
// log-off of a session that has none offers it after the new login, while a session that has one
// keeps it (the list is not offered); Shift+F10 offers it at any time.
TEST_P(EscolhaPeloTeclado, TheListOfEstablishmentsTakesDownAndEnterAndComesBackAfterALogoffWithoutAChoice) {
  if (!testkit::NaTelaX11(QSize(1366, 768))) return;
  estabelecimento(1, 1, "Centro Histórico");
  estabelecimento(1, 2, "Vila Água Rasa");
  estabelecimento(1, 3, "Antiga Desativada", "S");
  usuario("caixa01", "Balcao7", 0);
  usuario("gerente", "Gerente9", 1);
  cnnBanco.Close();
  msgs().answerAll();

  loginPorTeclas("caixa01", "Balcao7");
  menu = Inicio::Main(Vendas::Programa());
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(esperaLista()) << "the list of establishments did not open after the login";
  ASSERT_EQ(lista()->objectName(), "bndEmpresas");
  const QList<QAction*> entradas = lista()->actions();
  ASSERT_EQ(entradas.size(), 3);
  EXPECT_EQ(entradas[0]->text(), "Selecione a empresa que você deseja...");
  EXPECT_EQ(entradas[1]->text(), "Centro Histórico - 1");
  EXPECT_EQ(entradas[2]->text(), "Vila Água Rasa - 2");

  // Dismissed: nothing chosen; the context-menu key brings it back.
  ASSERT_TRUE(testkit::TeclasX11({"key", "Escape"}));
  ASSERT_TRUE(principalComOTeclado());
  EXPECT_EQ(intEmpresa, Sessao::Nenhum);
  ASSERT_TRUE(testkit::TeclasX11({"key", "Menu"}));
  ASSERT_TRUE(esperaLista()) << "the context-menu key did not offer the list";
  ASSERT_TRUE(testkit::TeclasX11({"key", "Escape"}));
  ASSERT_TRUE(principalComOTeclado());

  // A log-off by the menu's keys: the new login is offered the list, and Down + Enter choose.
  loginPorTeclas("caixa01", "Balcao7");
  ASSERT_TRUE(testkit::TeclasX11({"key", "alt+g"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }, 30000));
  ASSERT_TRUE(testkit::TeclasX11({"key", "l"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return testkit::modals().pending() == 0; }, 60000)) << "no login after the log-off";
  ASSERT_TRUE(esperaLista()) << "a session without an establishment was not offered the list after the log-off";
  ASSERT_TRUE(testkit::TeclasX11({"key", "Down", "Return"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return intEmpresa == 1; }, 30000)) << status().toStdString();
  EXPECT_EQ(intEstab, 1);
  EXPECT_EQ(status(), "Empresa/Estab.: 1/1 -> Centro Histórico / Usuário: caixa01 / Servidor: servidor");

  // Another user logs on: the establishment stays and no list is offered.
  ASSERT_TRUE(principalComOTeclado());
  loginPorTeclas("gerente", "Gerente9");
  ASSERT_TRUE(testkit::TeclasX11({"key", "alt+g"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }, 30000));
  ASSERT_TRUE(testkit::TeclasX11({"key", "l"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return status().contains("Usuário: gerente"); }, 60000)) << status().toStdString();
  EXPECT_EQ(lista(), nullptr);
  EXPECT_EQ(status(), "Empresa/Estab.: 1/1 -> Centro Histórico / Usuário: gerente / Servidor: servidor");

  // Shift+F10 offers it; the second entry by two Downs.
  ASSERT_TRUE(principalComOTeclado());
  ASSERT_TRUE(testkit::TeclasX11({"key", "shift+F10"}));
  ASSERT_TRUE(esperaLista()) << "Shift+F10 did not offer the list; the keys at "
                             << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
                             << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
  ASSERT_TRUE(testkit::TeclasX11({"key", "Down", "Down", "Return"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return intEstab == 2; }, 30000)) << status().toStdString();
  EXPECT_EQ(intEmpresa, 1);
  EXPECT_EQ(status(), "Empresa/Estab.: 1/2 -> Vila Água Rasa / Usuário: gerente / Servidor: servidor");
}
VESK_DB_SUITE(EscolhaPeloTeclado);
