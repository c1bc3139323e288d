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
    cnnBanco.Execute("update empresa set emp_razao = ?, emp_fantasia = ? where emp_codigo = 1",
                     {QStringLiteral("DROGARIA E PERFUMARIA SÃO JOSÉ DOS CAMPOS DO JARDIM AMÉRICA"),
                      QStringLiteral("DROGARIA SÃO JOSÉ DOS CAMPOS DO JARDIM AMÉRICA E VILA ADYANA")});
    estabelecimento(1, 1, QStringLiteral("DROGARIA SÃO JOSÉ DOS CAMPOS - LOJA CENTRO AV. NOVE DE JULHO"));
    intEmpresa = 1;
    intEstab = 1;
    frmBotoes b(&Vendas::DesenhaBarra);
    b.Form_Load();
    menu = std::make_unique<frmMenu>(&ExecutaBotaoVendas);
    menu->Form_Load();
    menu->resize(1366, 738);
    menu->show();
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
