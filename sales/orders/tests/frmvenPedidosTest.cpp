// The order and quote window: a quote typed and included, found again, updated, guarded
// against a changed key, cancelled and reactivated; a stored line whose product left the
// register still shows; the load refuses a company without outgoing natures.

#include "sales/orders/tests/PedidosTelaFixture.h"

#include "common/Sessao.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using vendastelatest::C;
using pedidostelatest::PedidosTela;

TEST_P(PedidosTela, OrcamentoIncluidoProcuradoAlteradoCanceladoEReativado) {
  auto* w = abrePedidos();
  ASSERT_FALSE(w->Recusada());
  EXPECT_EQ(w->windowTitle(), "Pedidos - [Registros Atuais: 0]");
  digitaOrcamento(w, 40);
  ASSERT_EQ(w->xaItensPedido.UpperBound(1), 2);
  EXPECT_EQ(w->xaItensPedido(2, 0).toString(), " 2");
  // Entry chain: 3 x 2,50 and the weights from the unit weight.
  EXPECT_EQ(RegrasVenda::Num(w->xaItensPedido(2, 8)), C("7,5"));
  EXPECT_EQ(RegrasVenda::Num(w->xaItensPedido(2, 5)), C("0,6"));
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("12,5"));
  EXPECT_TRUE(w->tdbCodigo->text().isEmpty());
  // The whole quote from the instalments page: no condition plan for a quote.
  w->tabDados->setCurrentIndex(2);
  w->Incluir();
  ASSERT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.first().text.toStdString();
  EXPECT_EQ(um("select ped_numero, ped_status, cf_docto, ped_cliente, ped_total from pedidos"),
            "40|0|999.999.999-99|CLIENTE BALCAO|12.5");
  EXPECT_EQ(um("select count(*) from pedidos_itens"), "2");
  EXPECT_EQ(w->tdbNumPed->valor().trimmed(), "");

  // Found by number; shown as stored.
  w->tdbNumPed->setTexto("40");
  w->Procurar();
  EXPECT_EQ(w->windowTitle(), "Pedidos - [Registros Atuais: 1]");
  EXPECT_TRUE(w->optStatus[0]->isChecked());
  EXPECT_EQ(w->ucsCliFor->Nome(), "CLIENTE BALCAO");
  ASSERT_EQ(w->xaItensPedido.UpperBound(1), 2);

  // A typed number that is not the displayed order's is refused before anything is written.
  w->tdbNumPed->setTexto("41");
  w->tabDados->setCurrentIndex(2);
  testkit::messages().answer(1);
  w->Atualiza();
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown.last().text, "Não existe um pedido com esse número e complemento!");
  EXPECT_EQ(um("select count(*) from pedidos"), "1");
  testkit::messages().shown.clear();

  // Turned into an order whose nature does not bill: rewritten without instalments.
  cnnBanco.Execute("update nat_operacao set no_fatura = 0");
  w->tdbNumPed->setTexto("40");
  w->optStatus[1]->setChecked(true);
  w->Atualiza();
  ASSERT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.first().text.toStdString();
  EXPECT_EQ(um("select ped_status from pedidos"), "1");
  EXPECT_TRUE(w->optStatus[1]->isChecked());

  // Cancel, then reactivate as an order.
  testkit::messages().answer(6);
  w->Excluir();
  EXPECT_EQ(um("select ped_status from pedidos"), "3");
  EXPECT_TRUE(w->optStatus[3]->isChecked());
  testkit::messages().answer(6);
  w->Excluir();
  EXPECT_EQ(um("select ped_status, count(*) from pedidos group by ped_status"), "1|1");
  EXPECT_EQ(um("select count(*) from pedidos_itens"), "2");
  testkit::messages().shown.clear();
}

TEST_P(PedidosTela, LinhaDeProdutoExcluidoDoCadastroAindaAparece) {
  auto* w = abrePedidos();
  digitaOrcamento(w, 41);
  w->tabDados->setCurrentIndex(0);
  w->Incluir();
  ASSERT_EQ(um("select count(*) from pedidos_itens"), "2");
  cnnBanco.Execute("update pedidos_itens set item_descr = 'GUARDADA'");
  cnnBanco.Execute("delete from precos where prod_codigo = 'P1'");
  cnnBanco.Execute("delete from produtos_detalhe where prod_codigo = 'P1'");
  cnnBanco.Execute("delete from produtos where prod_codigo = 'P1'");
  w->tdbNumPed->setTexto("41");
  w->Procurar();
  ASSERT_EQ(w->xaItensPedido.UpperBound(1), 2);
  EXPECT_EQ(w->xaItensPedido(1, 2).toString(), "GUARDADA");
}

TEST_P(PedidosTela, SemNaturezaDeSaidaACargaRecusaSemPergunta) {
  cnnBanco.Execute("update nat_operacao set no_tipo = 0");
  testkit::messages().answerAll();
  auto* w = abrePedidos();
  EXPECT_TRUE(w->Recusada());
  ASSERT_FALSE(testkit::messages().shown.isEmpty());
  EXPECT_EQ(testkit::messages().shown.first().text,
            "Não há nenhuma natureza de operação fiscal de saída cadastrada para essa empresa!");
}

VESK_DB_SUITE(PedidosTela);

}  // namespace
