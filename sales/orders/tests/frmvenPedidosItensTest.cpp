// The order window's composed products: a kit on the entry line becomes its priced
// components, the line total shared in proportion to their subtotals, their taxes from the
// customer's delivery state; the composition window's changes share the total again.

#include "sales/orders/tests/PedidosTelaFixture.h"

#include "common/Sessao.h"
#include "sales/counter/frmvenCompoe.h"
#include "tests/support/main/ScriptedModals.h"

namespace {

using pedidostelatest::PedidosTela;
using vendastelatest::C;

class PedidosComposto : public PedidosTela {
 protected:
  void SetUp() override {
    PedidosTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    produto("K1", "KIT CURATIVO", "P", "kt", 0, "0", "0", 0);
    produto("C1", "GAZE", "P", "pc", 0, "0,1", "0,15", 10);
    produto("C2", "ESPARADRAPO", "P", "rl", 0, "0,2", "0,3", 10);
    produto("C3", "INATIVO", "P", "un", 0, "0", "0", 0);
    exec("update produtos set prod_tp_comp = '2' where prod_codigo = 'K1'");
    exec("update produtos_detalhe set prod_situacao = 'I' where prod_codigo = 'C3'");
    preco("K1", "40", "10");
    preco("C1", "10", "0");
    preco("C2", "30", "0");
    preco("C3", "5", "0");
    exec("insert into produtos_compostos (prod_codigo, pc_codigo, pc_qtde, pc_porc) values ('K1', 'C1', 2, null)");
    exec("insert into produtos_compostos (prod_codigo, pc_codigo, pc_qtde, pc_porc) values ('K1', 'C2', null, 50)");
    exec("insert into produtos_compostos (prod_codigo, pc_codigo, pc_qtde, pc_porc) values ('K1', 'C3', 1, null)");
    exec("insert into clifor (cf_docto, cf_nome, cf_uf, cf_ufent) values ('111.222.333-44', 'JOAO', 'SP', 'MG')");
    exec("insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_uf, imp_icms, imp_aipi, imp_vipi) "
         "values (1, 1, 'C1', 'MG', 12, 5, 1.5)");
    exec("insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_uf, imp_icms, imp_aipi, imp_vipi) "
         "values (1, 1, 'C2', 'SP', 18, 0, 0)");
  }
  // The kit typed on the entry line with quantity 3 (line total 120,00) and included.
  frmvenPedidos* incluiKit(const std::function<void(frmvenCompoe&)>& naComposicao) {
    auto* w = abrePedidos();
    w->ucsCliFor->setDocto("111.222.333-44");
    w->cmbVendedor->setCurrentIndex(0);
    w->cmbVendedor_Click();
    w->tabDados->setCurrentIndex(1);
    // A line before the kit: the components follow it.
    w->tdbCodigo->setText("P1");
    EXPECT_TRUE(w->leprodutos());
    w->tdbQtde->setDinheiro(C("1"));
    w->Incluir();
    w->tdbCodigo->setText("k1");
    EXPECT_TRUE(w->leprodutos());
    EXPECT_TRUE(w->blnProdutoComposto);
    w->tdbQtde->setDinheiro(C("3"));
    EXPECT_EQ(w->tdbTotalProd->valorOuZero(), C("120"));
    testkit::modals().script("frmvenCompoe", [naComposicao](QWidget& d) { naComposicao(static_cast<frmvenCompoe&>(d)); });
    w->Incluir();
    EXPECT_EQ(testkit::modals().pending(), 0);
    return w;
  }
  static QStringList linha(const frmvenPedidos* w, int l, std::initializer_list<int> colunas) {
    QStringList r;
    for (int c : colunas) r << w->xaItensPedido(l, c).toString();
    return r;
  }
};

TEST_P(PedidosComposto, KitViraComponentesComTotalRepartidoEImpostosDoEstadoDeEntrega) {
  QStringList vistoNaJanela;
  auto* w = incluiKit([&](frmvenCompoe&) {
    for (int l = 1; l <= xaComposicao.UpperBound(1); ++l)
      vistoNaJanela << xaComposicao(l, 7).toString() + "|" + xaComposicao(l, 12).toString();
  });
  // Shared before the window opens: 60,00 and 45,00 of subtotal over a line total of 120,00;
  // the IPI value as the impostos row holds it.
  EXPECT_EQ(vistoNaJanela, (QStringList{"68,57|1,50", "51,43|0,00"}));
  ASSERT_EQ(w->xaItensPedido.UpperBound(1), 3);
  // Item, code, description, price, quantity, weight, subtotal, adjustment, total, base, ICMS
  // rate and value, IPI rate and value (computed again when the window closed), gross weight,
  // unit; the inactive component is left out.
  EXPECT_EQ(linha(w, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17}),
            (QStringList{" 2", "C1", "GAZE", "10,00", "6,000", "0,600", "60,00", "8,57", "68,57", "68,57", "12,00", "8,23",
                         "5,00", "3,43", "0,900", "pc"}));
  // No impostos row for the delivery state: rates and values zero.
  EXPECT_EQ(linha(w, 3, {0, 1, 4, 6, 8, 10, 11, 12, 13, 14, 15}),
            (QStringList{" 3", "C2", "1,500", "45,00", "51,43", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
  for (int c = 19; c <= 23; ++c) EXPECT_TRUE(w->xaItensPedido(3, c).toString().isEmpty()) << c;
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("122,5"));
  EXPECT_TRUE(w->tdbCodigo->text().isEmpty());
  EXPECT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.first().text.toStdString();
}

TEST_P(PedidosComposto, MudancaNaComposicaoRepartiuDeNovoAoFechar) {
  auto* w = incluiKit([](frmvenCompoe& d) {
    // Two rolls instead of one and a half: both components at 60,00.
    d.grdItens_AfterColUpdate(2, 3, "2");
  });
  ASSERT_EQ(w->xaItensPedido.UpperBound(1), 3);
  EXPECT_EQ(linha(w, 3, {4, 6, 8}), (QStringList{"2,000", "60,00", "60,00"}));
  EXPECT_EQ(linha(w, 2, {8}), (QStringList{"60,00"}));
  // The order saves the components, never the kit.
  w->tdbNumPed->setTexto("80");
  w->cmbNatOper->setCurrentIndex(0);
  w->optStatus[0]->setChecked(true);
  cnnBanco.Execute("update nat_operacao set no_fatura = 0");
  w->tabDados->setCurrentIndex(0);
  testkit::messages().answerAll();
  w->Incluir();
  EXPECT_EQ(todas("select prod_codigo, item_qtde, item_total from pedidos_itens order by item_numero"),
            (QStringList{"P1|1|2.5", "C1|6|60", "C2|2|60"}));
}

VESK_DB_SUITE(PedidosComposto);

}  // namespace
