// Every window the master-data program opens from its menus, at 1366x768 over a company and an
// establishment whose names are as long as the register keeps them: each text it shows whole.

#include "common/shell/Formularios.h"
#include "common/shell/tests/ShellFixture.h"
#include "common/shell/tests/TextosNaTela.h"
#include "masterdata/BarraCadastros.h"
#include "masterdata/ExecutaBotaoCadastro.h"
#include "masterdata/ProgramaCadastros.h"
#include "platform/ui/App.h"
#include "tests/support/main/ScriptedModals.h"

#include <QMdiArea>

using namespace shelltest;

namespace {

class TextosCadastros : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped()) return;
    ui::App::setEXEName("VeskCadastros");
    menu = ProgramaNaTela(&Cadastros::DesenhaBarra, &ExecutaBotaoCadastro);
    Cadastros::RegistraFormularios();
  }
};

}  // namespace

TEST_P(TextosCadastros, EveryWindowOfTheMenusShowsItsTextsWhole) {
  msgs().answerAll();
  QStringList janelas;
  for (const Cadastros::Linha& l : Cadastros::Tabela())
    if (!l.janela.isEmpty() && !janelas.contains(l.janela)) janelas << l.janela;
  EXPECT_GT(ConfereTextosDasJanelas(janelas), 20);
}
VESK_DB_SUITE(TextosCadastros);
