// The net stock movement since the initial-stock day: the eight sums, their signs, the day
// boundary, the parties that must exist, returned lines and a sum that cannot be read.

#include "ProdutosFixture.h"

#include "masterdata/produtos/EstoqueMovimentos.h"

using namespace produtostest;

namespace {

const QDate kInicio(2026, 3, 1);

class EstoqueMovimentos : public ProdutosTest {
 protected:
  void SetUp() override {
    ProdutosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    produto("A1", "PRODUTO A");
    parte("111");
  }
  QDateTime dia(int d) { return QDateTime(QDate(2026, 3, 1).addDays(d), QTime(10, 0)); }
  void pedido(int numero, const QString& tipo, const QDateTime& emissao, double qtde, const QString& docto = "111",
              int est = 1) {
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_emissao, ped_tipo)"
                     " values (1, ?, ?, '0', ?, ?, ?)",
                     {est, numero, docto, emissao, tipo});
    cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo,"
                     " item_qtde) values (1, ?, ?, '0', 1, 'A1', ?)",
                     {est, numero, qtde});
  }
  void entrada(const QString& docto, const QString& parte, const QDateTime& dia, double qtde) {
    cnnBanco.Execute("insert into entrada (emp_codigo, est_codigo, cf_docto, ent_docto, ent_serie, ent_dtlanc)"
                     " values (1, 1, ?, ?, '1', ?)",
                     {parte, docto, dia});
    cnnBanco.Execute("insert into entrada_itens (emp_codigo, est_codigo, cf_docto, ent_docto, ent_serie, prod_codigo,"
                     " ent_qtdestoque) values (1, 1, ?, ?, '1', 'A1', ?)",
                     {parte, docto, qtde});
  }
  void ajuste(const QString& op, const QDateTime& dia, double qtde) {
    cnnBanco.Execute("insert into ajustes_estoque (emp_codigo, est_codigo, prod_codigo, aju_data, aju_operacao,"
                     " aju_quantidade) values (1, 1, 'A1', ?, ?, ?)",
                     {dia, op, qtde});
  }
  void documento(int docto, const QString& op, const QDateTime& dia, double qtde) {
    cnnBanco.Execute("insert into estoque (emp_codigo, est_codigo, est_docto, est_data) values (1, 1, ?, ?)", {docto, dia});
    cnnBanco.Execute("insert into estoque_detalhe (emp_codigo, est_codigo, est_docto, est_itens, prod_codigo, est_operacao,"
                     " est_quantidade) values (1, 1, ?, 1, 'A1', ?, ?)",
                     {docto, op, qtde});
  }
  void devolucao(int pedido, const QDateTime& dia) {
    cnnBanco.Execute("insert into pedidos_manut (emp_codigo, est_codigo, ped_numero, ped_compl, man_data)"
                     " values (1, 1, ?, '0', ?)",
                     {pedido, dia});
  }
  void linhaDevolvida(int pedido, double qtde) {
    cnnBanco.Execute("insert into pedidos_manut_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero,"
                     " prod_codigo, man_qtde) values (1, 1, ?, '0', ?, 'A1', ?)",
                     {pedido, ++linhasDevolvidas_, qtde});
  }
  int linhasDevolvidas_ = 0;
  vb::Currency soma() {
    vb::Currency m = vb::Currency(999);
    EXPECT_TRUE(Produtos::SomaMovimentosEstoque(1, 1, " a1 ", kInicio, m));
    return m;
  }
};

}  // namespace

TEST_P(EstoqueMovimentos, AddsAndSubtractsEveryKindOfMovement) {
  EXPECT_EQ(soma(), vb::Currency(0));  // nothing moved
  pedido(1, "S", dia(2), 30);
  pedido(2, "E", dia(3), 5);
  entrada("NF1", "111", dia(4), 50);
  ajuste("+", dia(5), 2);
  ajuste("-", dia(5), 1);
  pedido(3, "X", dia(5), 0);  // an order of neither kind, carrying the returned line
  devolucao(3, dia(6));
  linhaDevolvida(3, 3);
  documento(1, "+", dia(7), 4);
  documento(2, "-", dia(7), 6);
  EXPECT_EQ(soma(), vb::Currency(27));
}

TEST_P(EstoqueMovimentos, CountsFromTheStartDayOnlyAndOnlyWhatBelongsToTheEstablishment) {
  pedido(1, "S", QDateTime(kInicio, QTime(0, 0)), 2);  // on the start day
  pedido(2, "S", QDateTime(kInicio.addDays(-1), QTime(23, 59)), 100);  // the day before
  pedido(3, "S", dia(1), 100, "111", 2);  // another establishment
  pedido(4, "S", dia(1), 100, "999");  // a customer without a clifor row
  entrada("NF9", "999", dia(1), 100);  // a supplier without one
  ajuste("+", QDateTime(kInicio.addDays(-1), QTime(12, 0)), 100);
  EXPECT_EQ(soma(), vb::Currency(-2));
}

// An order has one returned-goods record (its key); each of its lines counts once.
TEST_P(EstoqueMovimentos, EachReturnedLineOfTheOrdersRecordCountsOnce) {
  pedido(1, "S", dia(1), 2);
  devolucao(1, dia(2));
  linhaDevolvida(1, 1.5);
  linhaDevolvida(1, 0.5);
  EXPECT_EQ(soma(), vb::Currency(0));  // -2 sold, +2 returned
}

TEST_P(EstoqueMovimentos, FractionalQuantitiesAreSummedExactly) {
  for (int i = 0; i < 10; ++i) ajuste("+", dia(1), 0.1);
  EXPECT_EQ(soma(), vb::Currency(1));
}

TEST_P(EstoqueMovimentos, FailsWhenASumCannotBeRead) {
  cnnBanco.Execute("drop table ajustes_estoque");
  vb::Currency m;
  EXPECT_FALSE(Produtos::SomaMovimentosEstoque(1, 1, "A1", kInicio, m));
  ASSERT_FALSE(msgs().shown.isEmpty());
  EXPECT_TRUE(msgs().shown.last().text.startsWith("Não foi possível abrir a tabela!"));
}

VESK_DB_SUITE(EstoqueMovimentos);
