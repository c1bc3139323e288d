// Every window the sales program opens from its menus, at 1366x768 over a company and an
// establishment whose names are as long as the register keeps them: each text it shows whole.

#include "common/shell/Formularios.h"
#include "common/shell/tests/ShellFixture.h"
#include "common/shell/tests/TextosNaTela.h"
#include "sales/BarraVendas.h"
#include "sales/ExecutaBotaoVendas.h"
#include "sales/ProgramaVendas.h"
#include "tests/support/main/ScriptedModals.h"

#include "platform/ui/Clock.h"
#include "platform/widgets/ListGrid.h"

#include <QMdiArea>
#include <QScrollBar>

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
  // And every other window the program registers: the searches and dialogs its windows open.
  for (const QString& nome : Formularios::Nomes())
    if (!janelas.contains(nome)) janelas << nome;
  DadosMaisLongos();
  EXPECT_GT(ConfereTextosDasJanelas(janelas), 30);
}
VESK_DB_SUITE(TextosVendas);

// The cancellation list in the main window at 1366x768, over a customer and a city named as long
// as the registers keep them: every column in sight (no scrolling) and each sale numbered, a
// slip's sale (no invoice) by its slip.
TEST_P(TextosVendas, TheCancellationListShowsEveryColumnAndASlipsNumber) {
  msgs().answerAll();
  const QString nome = QStringLiteral("DROGARIA E PERFUMARIA NOSSA SENHORA AUXILIADORA DO VALE AZUL");
  ASSERT_EQ(nome.size(), 60);
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_status, cf_cidadeent, cf_ufent) values (?, ?, 2, ?, 'SP')",
                   {QStringLiteral("98765432100"), nome, QStringLiteral("SÃO JOSÉ DOS CAMPOS")});
  const QDateTime hoje(ui::clock().today(), QTime(9, 30));
  for (const auto& [numero, nf] : {std::pair{4711, QVariant(QMetaType(QMetaType::Int))}, std::pair{4712, QVariant(1001)}})
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_entrega, "
                     "ped_total, ped_status, ped_nf, ped_serienf, ped_obs, login_id) values (1, 1, ?, '', '98765432100', ?, ?, "
                     "1234.56, 2, ?, ?, 'ENTREGAR NA PORTARIA DO PRÉDIO AO SÍNDICO', 'caixa01')",
                     {numero, hoje, hoje, nf, nf.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant("1")});
  QWidget* w = Formularios::Cria(QStringLiteral("frmvenCancelaNF"));
  ASSERT_NE(w, nullptr);
  Formularios::MostraModeless(w);
  QApplication::processEvents();
  auto* g = w->findChild<widgets::ListGrid*>(QStringLiteral("grdPedidos"));
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->RowCount(), 2);
  QApplication::processEvents();
  const int largura = g->viewport()->width();
  int numero = -1, pedido = -1, cliente = -1;
  for (int c = 0; c < g->model()->columnCount(); ++c) {
    const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
    if (titulo == "Número") numero = c;
    if (titulo == " Pedido") pedido = c;
    if (titulo == "Nome do Cliente") cliente = c;
    if (g->isColumnHidden(c)) continue;
    const int x = g->columnViewportPosition(c);
    EXPECT_TRUE(x >= 0 && x + g->columnWidth(c) <= largura)
        << "column \"" << titulo.toStdString() << "\" at " << x << "+" << g->columnWidth(c) << " of " << largura;
  }
  EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
  ASSERT_GE(numero, 0);
  ASSERT_GE(pedido, 0);
  ASSERT_GE(cliente, 0);
  EXPECT_GE(g->columnWidth(cliente), 20 * g->fontMetrics().averageCharWidth());
  QMap<QString, QString> numeros;
  for (int r = 0; r < 2; ++r)
    numeros[g->model()->index(r, pedido).data().toString()] = g->model()->index(r, numero).data().toString();
  EXPECT_EQ(numeros, (QMap<QString, QString>{{"4711", "4711"}, {"4712", "1001"}}));
  Formularios::Descarrega(w);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
