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

#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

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
  // And every other window the program registers: the searches and dialogs its windows open.
  for (const QString& nome : Formularios::Nomes())
    if (!janelas.contains(nome)) janelas << nome;
  DadosMaisLongos();
  EXPECT_GT(ConfereTextosDasJanelas(janelas), 20);
}
VESK_DB_SUITE(TextosCadastros);

// The price window over a product whose description is as long as the register keeps it, three
// price tables: the code typed and Enter, as a clerk does, show the whole description.
TEST_P(TextosCadastros, ThePriceWindowShowsTheWholeDescriptionOfTheProductTyped) {
  msgs().answerAll();
  const QString descricao = QStringLiteral("BUTILBROMETO DE ESCOPOLAMINA 100MG 20 COMPRIMIDOS REVESTIDOS");
  ASSERT_EQ(descricao.size(), 60);
  for (int t : {1, 2, 3})
    cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, ?, ?, 'N')",
                     {t, QStringLiteral("TABELA DE PREÇOS %1").arg(t)});
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values ('7891234567895', ?, 'P', 'CX')",
                   {descricao});
  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, prod_cusme) values "
                   "(1, 1, '7891234567895', 'A', 10)");
  QWidget* w = Formularios::Cria(QStringLiteral("frmestPrecos"));
  ASSERT_NE(w, nullptr);
  Formularios::MostraModeless(w);
  QApplication::processEvents();
  auto* codigo = w->findChild<QLineEdit*>(QStringLiteral("tdbCodigo"));
  auto* descr = w->findChild<QLineEdit*>(QStringLiteral("tdbDescricao"));
  ASSERT_TRUE(codigo && descr);
  codigo->setFocus();
  QTest::keyClicks(codigo, QStringLiteral("7891234567895"));
  QTest::keyClick(codigo, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(descr->text(), descricao);
  const QStringList cortados = TextosCortados(w);
  EXPECT_TRUE(cortados.isEmpty()) << cortados.join('\n').toStdString();
  Formularios::Descarrega(w);
}
