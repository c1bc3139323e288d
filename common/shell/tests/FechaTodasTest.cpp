// "Janelas › Fechar todas" and the tools used right after it, through the main window's menus
// and a dispatcher that does what both programs' dispatchers do.

#include "JanelaTeste.h"
#include "ShellFixture.h"

#include "common/FuncoesDiv.h"
#include "common/parametros/FrmParametros.h"
#include "common/shell/Despacho.h"
#include "common/shell/ExecutaBotaoGeral.h"
#include "common/shell/JanelasGerais.h"

#include <QCoreApplication>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

using namespace shelltest;

namespace {

// The part of ExecutaBotaoVendas and ExecutaBotaoCadastro that these tools go through.
void despachaComoOsProgramas(const QString& f) {
  ExecutaBotaoGeral(f);
  if (f == QLatin1String("btnJanelasFechar")) Despacho::FechaTodas();
  Despacho::TrazParaFrente(f);
}

class FechaTodas_ : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped()) return;
    frmBotoes b(&Desenho);
    b.Form_Load();
    menu = std::make_unique<frmMenu>(&despachaComoOsProgramas);
    menu->Form_Load();
    menu->show();
    Formularios::RegistraJanelasGerais();
    strUsuario = "ana";
    intEmpresa = 1;
  }

  // A menu entry chosen as the user does: the menu is opened (filled) and its action triggered.
  void escolhe(const char* banda, const char* ferramenta) {
    QMenu* m = menu->findChild<QMenu*>(QString::fromLatin1(banda));
    ASSERT_NE(m, nullptr) << banda;
    emit m->aboutToShow();
    QAction* a = m->findChild<QAction*>(QString::fromLatin1(ferramenta));
    ASSERT_NE(a, nullptr) << ferramenta;
    a->trigger();
    QCoreApplication::processEvents();  // the click is delivered after the menu's event
  }
  int entradas() { return menu->ActiveBar1().band("bndJanelas")->count(); }
  QStringList nomesNaLista() {
    QStringList r;
    for (const widgets::Tool& t : menu->ActiveBar1().band("bndJanelas")->tools()) r << t.name;
    return r;
  }
};

}  // namespace

TEST_P(FechaTodas_, ParametersOpenAFreshEditorAfterEveryWindowWasClosed) {
  cnnBanco.Execute("create table tmp_fecha (id integer primary key)");
  cnnBanco.Execute("insert into usuario_acesso (usuario_id, emp_codigo, usuario_tool, usuario_form, usuario_acesso, "
                   "usuario_incluir, usuario_alterar, usuario_excluir) values ('ana', 1, 'btnGeralParam', '', 1, 1, 1, 1)");
  for (int i = 1; i <= 3; ++i) cnnBanco.Execute("insert into tmp_fecha (id) values (?)", {i});
  struct Caso {
    const char* nome;
    bool editorAberto;     // the editor is among the windows closed
    bool registros;        // and two register windows with their recordsets
    bool eventosEntre;     // the event loop turns between the two choices
    bool supervisor;       // else the rights rows of the user are read
  };
  const Caso casos[] = {
      {"nothing open", false, false, true, true},
      {"nothing open, same turn", false, false, false, true},
      {"the editor", true, false, true, true},
      {"the editor, same turn", true, false, false, true},
      {"the editor and registers", true, true, true, true},
      {"the editor and registers, same turn", true, true, false, true},
      {"the editor and registers, a clerk", true, true, true, false},
      {"the editor and registers, a clerk, same turn", true, true, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    blnSupervisor = c.supervisor;
    db::Recordset rsA, rsB;
    QList<QPointer<QWidget>> abertas;
    if (c.editorAberto) {
      menu->ActiveBar1().click("btnGeralParam");
      ASSERT_TRUE(FrmParametros::Aberta());
      abertas << FrmParametros::Aberta();
    }
    if (c.registros) {
      ASSERT_TRUE(FuncoesDiv::abretabela(rsA, "select id from tmp_fecha order by id", cnnBanco, 1));
      ASSERT_TRUE(FuncoesDiv::abretabela(rsB, "select id from tmp_fecha order by id", cnnBanco, 1));
      auto* a = new JanelaTeste("frmcadA", "", &rsA);
      auto* b = new JanelaTeste("frmcadB", "", &rsB);
      Formularios::MostraModeless(a);
      Formularios::MostraModeless(b);
      menu->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
      abertas << a << b;
    }
    QApplication::processEvents();

    escolhe("bndJanelas", "btnJanelasFechar");
    if (c.eventosEntre) QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    menu->ActiveBar1().click("btnGeralParam");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    for (const auto& w : abertas) EXPECT_FALSE(w) << "a window closed by Fechar todas is still there";
    FrmParametros* editor = FrmParametros::Aberta();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(abertas.contains(editor));
    EXPECT_EQ(objFormAtivo, editor);
    EXPECT_EQ(Formularios::Carregadas(), QList<QWidget*>{editor});
    auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(menu->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(nomesNaLista(), (QStringList{"btnJanelasCascata", "btnJanelasFechar", "FrmParametros"}));

    // The new editor closes with the next Fechar todas and leaves nothing behind.
    escolhe("bndJanelas", "btnJanelasFechar");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmParametros::Aberta(), nullptr);
    EXPECT_EQ(objFormAtivo, nullptr);
    EXPECT_EQ(entradas(), 2);
    EXPECT_TRUE(menu->mdiArea()->subWindowList().isEmpty());
  }
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// A child window hears its activation when it is opened or chosen inside the active main
// window, not only when the main window itself activates.
TEST_P(FechaTodas_, AChildWindowHearsItsActivationInsideTheMainWindow) {
  auto* um = new JanelaTeste("frmUm");
  auto* dois = new JanelaTeste("frmDois");
  QMdiSubWindow* s1 = menu->mdiArea()->addSubWindow(um);
  QMdiSubWindow* s2 = menu->mdiArea()->addSubWindow(dois);
  s1->show();
  s2->show();
  menu->mdiArea()->setActiveSubWindow(s1);
  const int antes = dois->ativacoes;
  EXPECT_GE(um->ativacoes, 1);
  menu->mdiArea()->setActiveSubWindow(s2);
  EXPECT_EQ(dois->ativacoes, antes + 1);
  EXPECT_EQ(objFormAtivo, dois);
  menu->mdiArea()->closeAllSubWindows();
}

VESK_DB_SUITE(FechaTodas_);
