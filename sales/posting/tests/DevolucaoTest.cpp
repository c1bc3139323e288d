// The returned goods of a sale: the record, its lines, the stock they bring back and their
// movements, and their undoing when the sale is recorded again.

#include "platform/vb/Error.h"
#include "sales/posting/tests/PostingFixture.h"

namespace {

using namespace vendas;

class DevolucaoTest : public postingtest::PostingFixture {
 protected:
  static LinhaDevolvida devolvida(const QString& codigo, const char* qtde, double unit = 5) {
    LinhaDevolvida l;
    l.prod_codigo = codigo;
    l.man_qtde = vb::Currency::parse(qtde);
    l.man_valunit = vb::Currency(unit);
    l.man_total = l.man_qtde * vb::Currency(unit);
    l.col_codigo = QStringLiteral("7");
    return l;
  }
  static VendaDocumento comDevolucao(QVector<LinhaDevolvida> linhas, double total) {
    VendaDocumento d = documento();
    d.devolucao.linhas = std::move(linhas);
    d.devolucao.total = vb::Currency(total);
    d.devolucao.historico = QStringLiteral("troca");
    d.devolucao.man_codigo = 3;
    d.cabecalho = {{"ped_emissao", QDate(2026, 1, 10)}};
    return d;
  }
  const char* kItens = "select item_numero, prod_codigo, man_qtde, man_valunit, man_total, col_codigo, est_indice"
                       " from pedidos_manut_itens order by item_numero";
  const char* kMovs = "select est_indice, prod_codigo, ent_qtde, ent_valor, sai_qtde, ope_codigo from mov_estoque"
                      " order by est_indice";
};

TEST_P(DevolucaoTest, AReturnRecordsItsLinesStockAndMovements) {
  struct Caso {
    const char* nome;
    const char* ped_tipo;
    const char* qtde;
    double total;
    QStringList manut, itens, movimentos;
    const char* estoque;
  };
  const QVector<Caso> casos = {
      {"rounded to three places, the movement keeps what was typed", "S", "1.2346", 6.17,
       {"2026-01-10|troca|supervisor|3|6.17"}, {"1|A|1.235|5|6.17|7|1"}, {"1|A|1.2346|2.4692|0|D"}, "11.235"},
      {"an entry operation lowers the stock, still an entry movement", "E", "2", 10,
       {"2026-01-10|troca|supervisor|3|10"}, {"1|A|2|5|10|7|1"}, {"1|A|2|4|0|D"}, "8"},
      {"a total of zero: no record, the lines still written", "S", "1", 0.004, {}, {"1|A|1|5|5|7|1"},
       {"1|A|1|2|0|D"}, "11"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"pedidos", "pedidos_manut", "pedidos_manut_itens", "mov_estoque", "produtos_detalhe"})
      cnnBanco.Execute(QStringLiteral("delete from ") + t);
    reiniciaReservas();
    produto("A", 10, 2);
    VendaDocumento d = comDevolucao({devolvida("A", c.qtde)}, c.total);
    d.ped_tipo = c.ped_tipo;
    const RastroVenda r = gravaMercadorias(d);
    EXPECT_EQ(tabela("select man_data, man_historico, login_id, man_codigo, man_valor from pedidos_manut"), c.manut);
    EXPECT_EQ(tabela(kItens), c.itens);
    EXPECT_EQ(tabela(kMovs), c.movimentos);
    EXPECT_EQ(estoque("A"), c.estoque);
    EXPECT_EQ(r.devolucao, !c.manut.isEmpty());
    EXPECT_EQ(r.est_indice, QVector<int>({1}));
  }
}

TEST_P(DevolucaoTest, RecordingAConfirmedSaleAgainUndoesTheOldReturnFirst) {
  produto("A", 10, 1);
  gravaMercadorias(comDevolucao({devolvida("A", "2")}, 10));
  ASSERT_EQ(estoque("A"), "12");
  gravaMercadorias(comDevolucao({devolvida("A", "3")}, 15));
  EXPECT_EQ(estoque("A"), "13") << "less 2, then plus 3";
  const QString indice = QString::number(indiceSeguinte(1, 1));
  EXPECT_EQ(tabela(kMovs), QStringList({indice + "|A|3|3|0|D"})) << "the old movement is gone before the new index is taken";
  EXPECT_EQ(tabela(kItens), QStringList({"1|A|3|5|15|7|" + indice}));
  EXPECT_EQ(tabela("select man_valor from pedidos_manut"), QStringList({"15"}));

  // Recorded again without returns: record and lines go, their stock undone.
  gravaMercadorias(comDevolucao({}, 0));
  EXPECT_EQ(estoque("A"), "10");
  EXPECT_EQ(conta("pedidos_manut") + conta("pedidos_manut_itens") + conta("mov_estoque"), 0);
}

TEST_P(DevolucaoTest, AnUnconfirmedOrdersOldReturnsAreDeletedWithoutStockUndo) {
  produto("A", 10, 1);
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_status) values (1, 1, 123, 'A', 0)");
  cnnBanco.Execute("insert into pedidos_manut_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo,"
                   " man_qtde, est_indice) values (1, 1, 123, 'A', 1, 'A', 4, 1)");
  cnnBanco.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice, prod_codigo) values (1, 1, 1, 'A')");
  gravaMercadorias(comDevolucao({}, 0));
  EXPECT_EQ(estoque("A"), "10");
  EXPECT_EQ(conta("pedidos_manut_itens"), 0);
  EXPECT_EQ(conta("mov_estoque"), 1) << "an unconfirmed order's movements are not its own to remove";
}

TEST_P(DevolucaoTest, AReturnedProductWithoutItsRowFailsTheRecording) {
  // Its average cost is needed for the stock movement: the sale is not recorded.
  VendaDocumento d = comDevolucao({devolvida("Z", "1")}, 5);
  EXPECT_THROW(gravaMercadorias(d), vb::Error);
  EXPECT_EQ(tabela(kItens), QStringList());
  EXPECT_EQ(conta("mov_estoque"), 0);
}

VESK_DB_SUITE(DevolucaoTest);

}  // namespace
