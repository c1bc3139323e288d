#pragma once
// The shell's tests: an install root with the schema, the sample rows they need, a small
// tool-bar layout, and the program's end recorded instead of quitting.

#include "common/Conexao.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Inicio.h"
#include "common/shell/Layout.h"
#include "common/shell/Programa.h"
#include "common/shell/frmBotoes.h"
#include "common/shell/frmMenu.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ToolBar.h"
#include "platform/widgets/ToolBarView.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/ScriptedModals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QSet>
#include <memory>

namespace shelltest {

// The layout of the tests: the shared bands plus a few tools of a program.
inline void Desenho(widgets::ToolBar& bar) {
  Layout::FerramentasComuns(bar);
  for (const char* t : {"btnVenPed", "btnGeralClientes", "BtnMoCaixa", "btnVenPDVAbre", "btngeralMinusculo"})
    Layout::Define(bar, t, QString::fromLatin1(t));
  bar.addBand("bndGeral", "Geral", widgets::BandType::MenuBar);
  Layout::Coloca(bar, "bndGeral", {"btnGeralGeral", "btnGeralJanelas", "btnGeralAjuda"});
  bar.addBand("bndBotoesGeral", "Geral", widgets::BandType::Normal);
  Layout::Coloca(bar, "bndBotoesGeral", {"btnGeralUsuarios", "btnVenPed", "btnGeralClientes", "btnGeralLogoff", "btnGeralSair"});
  Layout::BandaMovBanco(bar);
  bar.addBand("bndPopGeral", {}, widgets::BandType::Popup);
  Layout::Coloca(bar, "bndPopGeral", {"BtnMoCaixa", "btnVenPDVAbre", "btngeralMinusculo", "btnGeralSair"});
  Layout::BandasJanelasEmpresasAjuda(bar);
}

// The main window whose tool bar a window under test takes part in, from the tests' layout;
// at its end every top-level window the test left goes with it.
class MenuDeTeste {
 public:
  MenuDeTeste() {
    testkit::modals();
    frmBotoes b(&Desenho);
    b.Form_Load();
    menu_ = std::make_unique<frmMenu>([](const QString&) {});
    menu_->Form_Load();
  }
  ~MenuDeTeste() {
    menu_.reset();
    for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
    QApplication::processEvents();
  }
  MenuDeTeste(const MenuDeTeste&) = delete;
  MenuDeTeste& operator=(const MenuDeTeste&) = delete;

 private:
  std::unique_ptr<frmMenu> menu_;
};

class ShellTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped()) return;
    testkit::modals();
    Formularios::LimpaRegistro();
    Inicio::LiberaInstancia();
    Shell::setEncerramento([this] { ++encerrou; });
    // The station as the start-up names it: a session written here is this machine's.
    strEstacao = Conexao::TiraNulo(Conexao::NomeComputador());
    settings::IniFile::write(root->iniFile(), "Conexao", "Nome", "servidor");
    empresaTeste(cnnBanco);
  }
  // The company every shell test runs in; a model that already holds it keeps it.
  static void empresaTeste(db::Connection& cn) {
    if (!cn.Run("select emp_codigo from empresa where emp_codigo = 1").next())
      cn.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (1, 'Drogaria Teste Ltda.', 'Teste')");
  }
  void TearDown() override {
    menu.reset();
    for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
    QApplication::processEvents();
    Formularios::LimpaRegistro();
    Inicio::LiberaInstancia();
    Shell::setEncerramento(nullptr);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    testkit::SessionTest::TearDown();
  }

  void estabelecimento(int emp, int est, const QString& nome, const QString& desabilitado = "N") {
    cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_desabilitado) values (?, ?, ?, ?)",
                     {emp, est, nome, desabilitado});
  }
  void usuario(const QString& login, const QString& senha, int supervisor) {
    cnnBanco.Execute("insert into usuario_system (login_id, senha, supervisor) values (?, ?, ?)",
                     {login, crypto::HashPassword(senha), supervisor});
  }
  Shell::Programa programa() {
    return {&Desenho, [this](const QString& f) { despachadas << f; }};
  }
  // A main window with the test layout, outside the start-up.
  frmMenu& janelaPrincipal() {
    frmBotoes b(&Desenho);
    b.Form_Load();
    menu = std::make_unique<frmMenu>([this](const QString& f) {
      despachadas << f;
      if (f == despachoFalha) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("falhou o despacho"));
    });
    menu->Form_Load();
    return *menu;
  }
  QString sessao(const char* chave) { return settings::GetSetting("Logado", "Geral", QString::fromLatin1(chave)); }

  std::unique_ptr<frmMenu> menu;
  QStringList despachadas;
  QString despachoFalha;  // the tool whose dispatch raises an error
  int encerrou = 0;
};

inline void tecla(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& texto = {}) {
  QKeyEvent press(QEvent::KeyPress, key, m, texto);
  QApplication::sendEvent(w, &press);
}

// The tools a user can reach from the bar: those on its menu bar and normal bands, and those
// on every band that a reachable tool opens.
inline QSet<QString> FerramentasAlcancaveis(const widgets::ToolBar& bar) {
  QSet<QString> ferramentas, vistas;
  QStringList bandas;
  for (const widgets::Band& b : bar.bands())
    if (b.type() != widgets::BandType::Popup) bandas << b.name();
  while (!bandas.isEmpty()) {
    const QString nome = bandas.takeFirst();
    if (vistas.contains(nome)) continue;
    vistas.insert(nome);
    const widgets::Band* b = bar.band(nome);
    if (!b || (b->type() != widgets::BandType::Popup && !b->visible())) continue;
    for (const widgets::Tool& t : b->tools()) {
      if (!t.visible) continue;
      ferramentas.insert(t.name);
      if (!t.subBand.isEmpty()) bandas << t.subBand;
    }
  }
  return ferramentas;
}

}  // namespace shelltest
