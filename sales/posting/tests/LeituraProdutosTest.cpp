// The lines' product rows are read together before the lines are written and their stock
// indexes follow the first one taken: a product on several lines, a sale longer than one read,
// and a caller's line hook that writes what the lines read.

#include "sales/posting/tests/PostingFixture.h"

namespace {

using namespace vendas;

class LeituraProdutosTest : public postingtest::PostingFixture {};

TEST_P(LeituraProdutosTest, AProductOnSeveralLinesIsReadOnceAndMovedByEachLine) {
  produto("A", 10, 2, {}, 5);
  produto("B", 10, 3);
  preco("A", 1, 12);
  VendaDocumento d = documento();
  d.produtos << linha("A", 1) << linha("B", 2) << linha("A", 3);
  d.total = 60;
  const RastroVenda r = gravaMercadorias(d);
  EXPECT_EQ(tabela("select item_numero, prod_codigo, prod_cusme, pre_valor, est_indice from pedidos_itens order by item_numero"),
            QStringList({"1|A|2|12|1", "2|B|3|-|2", "3|A|2|12|3"}));
  EXPECT_EQ(tabela("select est_indice, prod_codigo, sai_qtde, sai_valor, pc_codigo from mov_estoque order by est_indice"),
            QStringList({"1|A|1|2|5", "2|B|2|6|0", "3|A|3|6|5"}));
  EXPECT_EQ(estoque("A"), "6");
  EXPECT_EQ(estoque("B"), "8");
  EXPECT_EQ(r.est_indice, QVector<int>({1, 2, 3}));
}

TEST_P(LeituraProdutosTest, ProductsBeyondOneReadAreAllFound) {
  constexpr int kProdutos = 450;
  cnnBanco.BeginTrans();
  for (int i = 1; i <= kProdutos; ++i) {
    const QString c = QStringLiteral("P%1").arg(i);
    produto(c, 100, i);
    preco(c, 1, i + 0.5);
  }
  cnnBanco.CommitTrans();
  VendaDocumento d = documento();
  for (int i = 1; i <= kProdutos; ++i) d.produtos << linha(QStringLiteral("P%1").arg(i), 1);
  d.produtos << linha("NENHUM", 1);  // no row: written bare
  gravaMercadorias(d);
  const QStringList linhas = tabela("select item_numero, prod_cusme, pre_valor, est_indice from pedidos_itens order by item_numero");
  ASSERT_EQ(linhas.size(), kProdutos + 1);
  for (int i = 1; i <= kProdutos; ++i)
    ASSERT_EQ(linhas[i - 1], QStringLiteral("%1|%1|%1.5|%1").arg(i)) << i;
  EXPECT_EQ(linhas.last(), QStringLiteral("%1|-|-|-").arg(kProdutos + 1));
  EXPECT_EQ(um("select count(*), min(prod_estatual), max(prod_estatual) from produtos_detalhe"),
            QStringLiteral("%1|99|99").arg(kProdutos));
}

// A hook that writes a stock movement and the next line's cost: the line after it sees both.
TEST_P(LeituraProdutosTest, AfterALineHookTheNextLineReadsAndNumbersAgain) {
  produto("A", 10, 2);
  produto("B", 10, 3);
  VendaDocumento d = documento();
  d.produtos << linha("A", 1) << linha("B", 1);
  GanchosVenda g;
  g.porLinha = [](db::Connection& cn, const VendaDocumento&, const LinhaProduto& l, int item) {
    if (item != 1) return;
    cn.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice, prod_codigo) values (1, 1, 2, ?)",
               {l.prod_codigo});
    cn.Execute("update produtos_detalhe set prod_cusme = 7 where prod_codigo = 'B'");
  };
  RastroVenda r;
  EstadoGravacao e;
  cnnBanco.BeginTrans();
  GravaLinhas(cnnBanco, d, PerfilVenda::Balcao(), g, e, r);
  cnnBanco.CommitTrans();
  EXPECT_EQ(tabela("select item_numero, prod_codigo, prod_cusme, est_indice from pedidos_itens order by item_numero"),
            QStringList({"1|A|2|1", "2|B|7|3"}));
  EXPECT_EQ(r.est_indice, QVector<int>({1, 3}));
}

VESK_DB_SUITE(LeituraProdutosTest);

}  // namespace
