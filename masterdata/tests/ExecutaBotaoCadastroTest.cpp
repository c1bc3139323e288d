// The master-data dispatcher on the shared shell.

#include "common/shell/tests/ShellFixture.h"
#include "masterdata/BarraCadastros.h"
#include "masterdata/ExecutaBotaoCadastro.h"
#include "platform/ui/App.h"
#include "platform/ui/Screen.h"

#include <QMdiSubWindow>

using namespace shelltest;

namespace {
class Cadastros_ : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped()) return;
    ui::App::setEXEName("VeskCadastros");
    frmBotoes b(&Cadastros::DesenhaBarra);
    b.Form_Load();
    menu = std::make_unique<frmMenu>(&ExecutaBotaoCadastro);
    menu->Form_Load();
  }
};
}  // namespace

TEST_P(Cadastros_, TitleMenusAndWindowToolsOfTheMasterDataProgram) {
  EXPECT_TRUE(menu->windowTitle().startsWith("Vuzadurad - Tarnel - Kvo Informática - Versão: "));
  const widgets::Band* geral = menu->ActiveBar1().band("bndGeral");
  QStringList menus;
  for (const widgets::Tool& t : geral->tools()) menus << t.caption;
  EXPECT_EQ(menus, (QStringList{"&Geral", "&Vuzadurad", "Cl&assificações", "&Produtos", "&Faturamento", "&Relatórios",
                                "Utilitários", "&Janelas", "&Ajuda"}));
  EXPECT_EQ(menu->ActiveBar1().band("bndPopGeral")->indexOf("btnGeralParamECF"), -1);

  for (const char* nome : {"frmcadA", "frmcadB"}) {
    auto* w = new QWidget;
    w->setObjectName(nome);
    Formularios::MostraModeless(w);
  }
  ExecutaBotaoCadastro("btnJanelasCascata");
  ExecutaBotaoCadastro("Frmcada");  // prefix in any case, but the name must match exactly
  EXPECT_EQ(objFormAtivo, nullptr);
  ExecutaBotaoCadastro("frmcadA");
  ASSERT_NE(objFormAtivo, nullptr);
  EXPECT_EQ(objFormAtivo->objectName(), "frmcadA");
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  ExecutaBotaoCadastro("btnJanelasFechar");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Formularios::Carregadas().isEmpty());
}

VESK_DB_SUITE(Cadastros_);
