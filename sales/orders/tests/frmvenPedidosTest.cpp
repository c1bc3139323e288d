// The order and quote window: a quote typed and included, found again, updated, guarded
// against a changed key, cancelled and reactivated; a stored line whose product left the
// register still shows; the load refuses a company without outgoing natures.

#include "sales/orders/tests/PedidosTelaFixture.h"
#include "sales/tests/GradeNaTela.h"

#include "common/Sessao.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "tests/support/main/ScriptedMessages.h"
#include "tests/support/rede/IdasEscala.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using vendastelatest::C;
using pedidostelatest::PedidosTela;

TEST_P(PedidosTela, OrcamentoIncluidoProcuradoAlteradoCanceladoEReativado) {
  // Natures that bill nothing: no plan is asked of the quote (one that bills asks it of any order).
  cnnBanco.Execute("update nat_operacao set no_fatura = 0");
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
  // Natures that bill nothing: no plan is asked of the quote (one that bills asks it of any order).
  cnnBanco.Execute("update nat_operacao set no_fatura = 0");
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

// The chosen customer brings the nature of its state: the code and complement of 6/"12" for
// the company's state, of 6/"13" for another.
TEST_P(PedidosTela, OClienteEscolhidoTrazANaturezaDoSeuEstado) {
  exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) values (1, '6102', '1', 'FORA', 1, 'N')");
  exec("update empresa set emp_uf = 'PE' where emp_codigo = 1");
  exec("insert into clifor (cf_docto, cf_nome, cf_ufent, cf_status) values ('111.444.777-35', 'JOAO', 'PE', 4)");
  exec("insert into clifor (cf_docto, cf_nome, cf_ufent, cf_status) values ('222', 'LONGE', 'SP', 4)");
  parametro(6, "12", "5102;1");
  parametro(6, "13", "6102;1");
  auto* w = abrePedidos();
  w->ucsCliFor->setDocto("111.444.777-35");
  EXPECT_EQ(w->cmbNatOper->currentText(), "(5102/1)   VENDA 1");
  w->ucsCliFor->setDocto("222");
  EXPECT_EQ(w->cmbNatOper->currentText(), "(6102/1)   FORA");
  EXPECT_TRUE(testkit::messages().shown.isEmpty());
}

// Under the ceiling parameter "each product's own" the line's discount meets P1's 10%.
TEST_P(PedidosTela, ODescontoDaLinhaRespeitaOTetoDoProduto) {
  auto* w = abrePedidos();
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("P1");
  ASSERT_TRUE(w->leprodutos());
  w->tdbQtde->setDinheiro(C("3"));
  w->tdbPercetual->setDinheiro(C("-11"));
  testkit::messages().answer(1);
  w->Incluir();
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].text, "Valor do desconto acima do percentual permitido!");
  EXPECT_EQ(w->xaItensPedido.UpperBound(1), 0);
  w->tdbPercetual->setDinheiro(C("-10"));
  w->Incluir();
  ASSERT_EQ(w->xaItensPedido.UpperBound(1), 1);
  EXPECT_EQ(RegrasVenda::Num(w->xaItensPedido(1, 8)), C("6,75"));
}

// The product typed on the entry line fills it from the register: description, unit, weights.
TEST_P(PedidosTela, OProdutoDigitadoPreencheALinhaDeEntrada) {
  auto* w = abrePedidos();
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("p1");
  ASSERT_TRUE(w->leprodutos());
  EXPECT_EQ(w->tdbDescricao->text(), "DIPIRONA 500MG");
  EXPECT_EQ(w->tdbQtde->toolTip(), "quantidade do produto (cx)");
  EXPECT_EQ(w->tdbVlUnit->valorOuZero(), C("2,5"));
  w->tdbQtde->setDinheiro(C("3"));
  EXPECT_EQ(w->tdbPeso->valorOuZero(), C("0,6"));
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

// On a 1366x768 screen the item grid shows a bar code whole with every visible column, the
// line's total included, the description taking what the others leave.
TEST_P(PedidosTela, TheItemGridShowsEveryColumnWithABarCodeAndTheLongestDescription) {
  auto* w = abrePedidos();
  telavendatest::AbreNaTela(w);
  if (IsSkipped() || HasFatalFailure()) return;
  telavendatest::MostraPaginaDe(w->grdItens);
  telavendatest::IncluiLinhaLonga(w->grdItens, 1, 2);
  telavendatest::ConfereGrade(w->grdItens, 1, 2, "pedidos");
  testkit::messages().answerAll();
}

// A line typed on the items page takes two round trips to PostgreSQL whatever the order's lines
// already are: counted by the delaying proxy on orders of 20 and of 200 lines.
TEST_P(PedidosTela, ALineTypedTakesTheSameRoundTripsWhateverTheLinesOfTheOrder) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "as idas contam-se no PostgreSQL";
  const auto codigo = [](int i) { return QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0')); };
  for (int i = 1; i <= 201; ++i) {
    produto(codigo(i), QStringLiteral("PRODUTO Nº %1 AÇÚCAR").arg(i), "P", "cx", 0, "0,2", "0,25", 1000);
    preco(codigo(i), "2,50", "10");
  }
  frmvenPedidos* w = nullptr;
  testkit::ConfereEscala(
      "linha digitada no pedido", cnnBanco,
      [&](int n) {
        if (!w) {
          w = abrePedidos();
          pedidostelatest::DigitaCabecalhoPedido(*w, 70, 1, QDate(2026, 3, 10));
        }
        ASSERT_TRUE(pedidostelatest::DigitaLinhasPedido(*w, n, codigo));
      },
      [&](int) {
        const int antes = w->xaItensPedido.UpperBound(1);
        ASSERT_TRUE(pedidostelatest::DigitaLinhaPedido(*w, QStringLiteral("q201"), C("2")));
        EXPECT_EQ(w->xaItensPedido(antes + 1, 2).toString(), "PRODUTO Nº 201 AÇÚCAR");
        EXPECT_EQ(RegrasVenda::Num(w->xaItensPedido(antes + 1, 8)), C("5"));
      },
      2);  // the line's parameters, then all the rest
  EXPECT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.value(0).text.toStdString();
  // The first line of an order on a connection just opened.
  testkit::IdasDoBanco rede(cnnBanco);
  ASSERT_TRUE(rede.ok());
  w = abrePedidos();
  pedidostelatest::DigitaCabecalhoPedido(*w, 71, 1, QDate(2026, 3, 10));
  const long idas = rede.idas([&] {
    EXPECT_TRUE(pedidostelatest::DigitaLinhaPedido(*w, QStringLiteral("q001"), C("2")))
        << testkit::messages().shown.value(0).text.toStdString();
  });
  std::printf("[idas] primeira linha do pedido numa conexão nova: %s\n", rede.ultima().texto().c_str());
  EXPECT_LE(idas, 2) << rede.ultima().texto();
}

VESK_DB_SUITE(PedidosTela);

}  // namespace
