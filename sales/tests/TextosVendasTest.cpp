// Every window the sales program opens from its menus, at 1366x768 over a company and an
// establishment whose names are as long as the register keeps them: each text it shows whole.

#include "common/shell/Formularios.h"
#include "common/shell/tests/ShellFixture.h"
#include "common/shell/tests/TextosNaTela.h"
#include "sales/BarraVendas.h"
#include "sales/ExecutaBotaoVendas.h"
#include "sales/ProgramaVendas.h"
#include "tests/support/main/ScriptedModals.h"

#include <QMdiArea>

using namespace shelltest;

namespace {

class TextosVendas : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped()) return;
    menu = ProgramaNaTela(&Vendas::DesenhaBarra, &ExecutaBotaoVendas);
    Vendas::RegistraFormularios();
  }
};

}  // namespace

TEST_P(TextosVendas, EveryWindowOfTheMenusShowsItsTextsWhole) {
  msgs().answerAll();
  QStringList janelas;
  for (const Vendas::Linha& l : Vendas::Tabela())
    if (!l.janela.isEmpty() && !janelas.contains(l.janela)) janelas << l.janela;
  EXPECT_GT(ConfereTextosDasJanelas(janelas), 30);
}
VESK_DB_SUITE(TextosVendas);
