// The goods steps: the lines with their stock and movements, composed products, fees, the
// closings, the order row and the next-number helper.

#include "sales/posting/tests/PostingFixture.h"

#include "sales/posting/Encerramento.h"
#include "sales/posting/Numeracao.h"
#include "platform/db/Recordset.h"

#include "platform/vb/Error.h"

namespace {

using namespace vendas;

class LinhasTest : public postingtest::PostingFixture {
 protected:
  // A confirmed sale of 2 A and 1 K (composed of 1 B), negative stock allowed.
  VendaDocumento vendaComComposto() {
    parametro(6, "82", "S");
    produto("A", 10, 1);
    produto("K", 0, 0, "2");
    produto("B", 10, 1);
    componente("K", "B", 1);
    VendaDocumento d = documento();
    d.produtos << linha("A", 2) << linha("K", 1);
    gravaMercadorias(d);
    return d;
  }
};

const char* kMovimentos = "select est_indice, prod_codigo, ent_qtde, ent_valor, sai_qtde, sai_valor, ope_codigo, dat_movto,"
                          " pc_codigo from mov_estoque order by est_indice";

TEST_P(LinhasTest, StockOfEachLineFollowsTheOrderTypeAndTheNegativeStockParameter) {
  struct Caso {
    const char* nome;
    const char* param82;  // nullptr: no row
    const char* ped_tipo;
    int no_tipo;
    QVector<double> quantidades;  // lines of product A (stock 5, cost 2)
    const char* recusa;           // "" when recorded
    const char* estoqueFinal;
    QStringList movimentos;
  };
  const QVector<Caso> casos = {
      {"exactly the stock", "N", "S", 1, {5}, "", "0", {"1|A|0|0|5|10|V|2026-01-10|0"}},
      {"second line against what the first left", "N", "S", 1, {3, 3},
       "Produto A abaixo do estoque!\n\rQuantidade de estoque atual é.: 2", "5", {}},
      {"parameter missing refuses like N", nullptr, "S", 1, {6},
       "Produto A abaixo do estoque!\n\rQuantidade de estoque atual é.: 5", "5", {}},
      {"negative allowed", "S", "S", 1, {6}, "", "-1", {"1|A|0|0|6|12|V|2026-01-10|0"}},
      {"entry order: no test, stock up", "N", "E", 0, {6}, "", "11", {"1|A|6|12|0|0|V|2026-01-10|0"}},
      {"another nature type: down, zero movement", "S", "S", 2, {1, 1}, "", "3",
       {"1|A|0|0|0|0|V|2026-01-10|0", "2|A|0|0|0|0|V|2026-01-10|0"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("delete from produtos_detalhe");
    cnnBanco.Execute("delete from parametros");
    cnnBanco.Execute("delete from mov_estoque");
    cnnBanco.Execute("delete from pedidos_itens");
    cnnBanco.Execute("delete from pedidos");
    reiniciaReservas();
    produto("A", 5, 2);
    if (c.param82) parametro(6, "82", c.param82);
    VendaDocumento d = documento();
    d.ped_tipo = c.ped_tipo;
    d.no_tipo = c.no_tipo;
    for (double q : c.quantidades) d.produtos << linha("A", q);
    EXPECT_EQ(recusa(d), QString::fromUtf8(c.recusa));
    EXPECT_EQ(estoque("A"), c.estoqueFinal);
    EXPECT_EQ(tabela(kMovimentos), c.movimentos);
    EXPECT_EQ(conta("pedidos_itens"), QString(c.recusa).isEmpty() ? c.quantidades.size() : 0);
  }
}

// The stock a line is judged by counts the moves before it: its product's earlier lines and
// what an earlier composed product's document took of it, never what later lines take.
TEST_P(LinhasTest, EachLineIsJudgedByTheStockTheLinesAndDocumentsBeforeItLeft) {
  struct Caso {
    const char* nome;
    QStringList linhas;  // product codes, one unit each
    const char* recusa;
    const char* estoqueB;
  };
  const QVector<Caso> casos = {
      {"the kit's component sold after the kit", {"K", "B"},
       "Produto B abaixo do estoque!\n\rQuantidade de estoque atual é.: 0", "1"},
      {"the component sold before the kit", {"B", "K"}, "", "-1"},
      {"the same product twice, the second beyond the stock", {"B", "A", "B"},
       "Produto B abaixo do estoque!\n\rQuantidade de estoque atual é.: 0", "1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"produtos_detalhe", "produtos_compostos", "parametros", "mov_estoque", "pedidos_itens",
                          "estoque", "estoque_detalhe"})
      cnnBanco.Execute(QStringLiteral("delete from ") + t);
    reiniciaReservas();
    parametro(6, "82", "N");
    produto("A", 5, 1);
    produto("B", 1, 1);
    produto("K", 5, 0, "2");
    componente("K", "B", 1);
    VendaDocumento d = documento();
    for (const QString& p : c.linhas) d.produtos << linha(p, 1);
    EXPECT_EQ(recusa(d), QString::fromUtf8(c.recusa));
    EXPECT_EQ(estoque("B"), c.estoqueB);
    EXPECT_EQ(estoque("K"), "5");
  }
}

TEST_P(LinhasTest, ASaleLeavesItsLinesFeesMovementsAndComposedDocument) {
  produto("A", 10, 2.5, {}, 77);
  produto("K", 4, 0, "2");  // composed of 2 B and 25% of C per unit
  produto("B", 20, 1.5);
  produto("C", 20, 4);
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr) values ('X', 'sem estabelecimento')");
  produto("S1", 0, 3);
  // The service's register names the printer's ISS rate: its line is written under it.
  cnnBanco.Execute("update produtos_detalhe set prod_ecf = ' S06' where prod_codigo = 'S1'");
  componente("K", "B", 2);
  componente("K", "C", QVariant(), 25);
  preco("A", 1, 11);
  preco("S1", 1, 40);
  VendaDocumento d = documento();
  d.produtos << linha("A", 1.2345, 10.005) << linha("K", 3) << linha("X", 1);
  d.produtos[0].item_aicms = 17.005;
  d.produtos[0].imp_ecf = "T17";
  LinhaServico s;
  s.prod_codigo = "S1";
  s.item_descr = "Servico";
  s.item_qtde = 1;
  s.item_vlunit = s.item_total = 40;
  d.servicos << s;
  Taxa t;
  t.tax_codigo = 5;
  t.ped_descricao = "Taxa";
  t.ped_valor = 1;
  t.ped_tipo = "N ";
  d.taxas << t << t;  // a fee may repeat
  d.total = 100;

  const RastroVenda r = gravaMercadorias(d);

  EXPECT_EQ(tabela("select item_numero, prod_codigo, item_qtde, item_vlunit, item_aicms, prod_tipo, imp_ecf, prod_cusme,"
                   " est_indice, est_docto, pre_valor, item_peso from pedidos_itens order by item_numero"),
            QStringList({"1|A|1.235|10.01|17.01|P|T17|2.5|1|-|11|0", "2|K|3|10|0|P|-|0|2|1|-|0",
                         "3|X|1|10|0|P|-|-|-|-|-|0", "4|S1|1|40|0|S|S06|3|-|-|40|0"}));
  EXPECT_EQ(tabela(kMovimentos), QStringList({"1|A|0|0|1.235|3.0875|V|2026-01-10|77", "2|K|0|0|3|0|V|2026-01-10|0"}));
  EXPECT_EQ(tabela("select est_docto, est_data, est_historico from estoque"),
            QStringList({"1|2026-01-10|referente ao pedido : 000123/A"}));
  EXPECT_EQ(tabela("select est_itens, prod_codigo, est_operacao, est_quantidade, est_valor, est_indice from estoque_detalhe"
                   " order by est_itens"),
            QStringList({"1|B|-|6|9|-", "2|C|-|0.75|3|-", "3|K|+|3|12|-"}));
  EXPECT_EQ(estoque("A"), "8.765");
  EXPECT_EQ(estoque("K"), "4") << "down by the sale, up by the document";
  EXPECT_EQ(estoque("B"), "14");
  EXPECT_EQ(estoque("C"), "19.25");
  EXPECT_EQ(estoque("S1"), "0");
  EXPECT_EQ(tabela("select tax_codigo, ped_descricao, ped_valor, ped_tipo from pedidos_imp order by id"),
            QStringList({"5|Taxa|1|N", "5|Taxa|1|N"}));
  EXPECT_EQ(r.est_indice, QVector<int>({1, 2}));
  EXPECT_EQ(r.est_docto, QVector<int>({1}));
}

// A pharmacy's sale of kits sharing a component, a kit sold on two lines and a component sold
// after the kits: each line judged by what the lines and documents before it moved, every
// document numbered and written as its line stands; then the sale saved again with a kit line
// fewer and one more, the freed number going to the first document.
TEST_P(LinhasTest, KitsSharingComponentsLeaveTheirDocumentsAndStock) {
  parametro(6, "82", "N");
  const QString creme = "7891000100103", escova = "7891000200209", fio = "7891000300305", folico = "7896004700014",
                kitBucal = "7890000000017", kitGestante = "7890000000024", sabonete = "7891150010129";
  produto(creme, 8, 3.2);
  produto(escova, 4, 5.75);
  produto(fio, 2, 8);
  produto(folico, 3, 12.4);
  produto(sabonete, 10, 1.1);
  produto(kitBucal, 1, 0, "2");
  produto(kitGestante, 2, 0, "2");
  componente(kitBucal, creme, 2);
  componente(kitBucal, escova, 1);
  componente(kitBucal, fio, QVariant(), 50);
  componente(kitGestante, folico, 1);
  componente(kitGestante, creme, 1);
  componente(kitGestante, "7899999999994", 1);  // a component without its row in the shop
  VendaDocumento d = documento();
  d.produtos << linha(kitBucal, 1) << linha(sabonete, 0.5) << linha(kitGestante, 2) << linha(kitBucal, 1)
             << linha(creme, 1);
  const RastroVenda r = gravaMercadorias(d);
  const char* itens = "select item_numero, prod_codigo, est_indice, est_docto from pedidos_itens order by item_numero";
  const char* documentos = "select est_docto, est_data, est_historico from estoque order by est_docto";
  const char* linhasDocumentos = "select est_docto, est_itens, prod_codigo, est_operacao, est_quantidade, est_valor,"
                                 " pc_codigo, est_indice from estoque_detalhe order by est_docto, est_itens";
  auto estoques = [&] {
    return tabela("select prod_codigo, prod_estatual, dat_alteracao from produtos_detalhe order by prod_codigo");
  };
  EXPECT_EQ(tabela(itens), QStringList({"1|7890000000017|1|1", "2|7891150010129|2|-", "3|7890000000024|3|2",
                                        "4|7890000000017|4|3", "5|7891000100103|5|-"}));
  EXPECT_EQ(tabela(documentos), QStringList({"1|2026-01-10|referente ao pedido : 000123/A",
                                             "2|2026-01-10|referente ao pedido : 000123/A",
                                             "3|2026-01-10|referente ao pedido : 000123/A"}));
  const QStringList documentoBucal = {"|1|7891000100103|-|2|6.4|-|-", "|2|7891000200209|-|1|5.75|-|-",
                                      "|3|7891000300305|-|0.5|4|-|-", "|4|7890000000017|+|1|16.15|-|-"};
  auto doDocumento = [](int n, const QStringList& linhas) {
    QStringList r;
    for (const QString& l : linhas) r << QString::number(n) + l;
    return r;
  };
  EXPECT_EQ(tabela(linhasDocumentos),
            doDocumento(1, documentoBucal) +
                QStringList({"2|1|7891000100103|-|2|6.4|-|-", "2|2|7896004700014|-|2|24.8|-|-",
                             "2|3|7899999999994|-|2|0|-|-", "2|4|7890000000024|+|2|31.2|-|-"}) +
                doDocumento(3, documentoBucal));
  EXPECT_EQ(tabela(kMovimentos),
            QStringList({"1|7890000000017|0|0|1|0|V|2026-01-10|0", "2|7891150010129|0|0|0.5|0.55|V|2026-01-10|0",
                         "3|7890000000024|0|0|2|0|V|2026-01-10|0", "4|7890000000017|0|0|1|0|V|2026-01-10|0",
                         "5|7891000100103|0|0|1|3.2|V|2026-01-10|0"}));
  EXPECT_EQ(estoques(), QStringList({"7890000000017|1|2026-01-15", "7890000000024|2|2026-01-15",
                                     "7891000100103|1|2026-01-15", "7891000200209|2|2026-01-15",
                                     "7891000300305|1|2026-01-15", "7891150010129|9.5|2026-01-15",
                                     "7896004700014|1|2026-01-15"}));
  EXPECT_EQ(r.est_docto, QVector<int>({1, 2, 3}));

  d.produtos = {linha(kitGestante, 1), linha(kitBucal, 1), linha(kitBucal, 1)};
  gravaMercadorias(d);
  EXPECT_EQ(tabela(itens), QStringList({"1|7890000000024|1|1", "2|7890000000017|2|2", "3|7890000000017|3|3"}));
  EXPECT_EQ(tabela(documentos), QStringList({"1|2026-01-10|referente ao pedido : 000123/A",
                                             "2|2026-01-10|referente ao pedido : 000123/A",
                                             "3|2026-01-10|referente ao pedido : 000123/A"}));
  EXPECT_EQ(tabela(linhasDocumentos),
            QStringList({"1|1|7891000100103|-|1|3.2|-|-", "1|2|7896004700014|-|1|12.4|-|-",
                         "1|3|7899999999994|-|1|0|-|-", "1|4|7890000000024|+|1|15.6|-|-"}) +
                doDocumento(2, documentoBucal) + doDocumento(3, documentoBucal));
  EXPECT_EQ(tabela(kMovimentos),
            QStringList({"1|7890000000024|0|0|1|0|V|2026-01-10|0", "2|7890000000017|0|0|1|0|V|2026-01-10|0",
                         "3|7890000000017|0|0|1|0|V|2026-01-10|0"}));
  const QStringList depoisDaAlteracao = {"7890000000017|1|2026-01-15", "7890000000024|2|2026-01-15",
                                         "7891000100103|3|2026-01-15", "7891000200209|2|2026-01-15",
                                         "7891000300305|1|2026-01-15", "7891150010129|10|2026-01-15",
                                         "7896004700014|2|2026-01-15"};
  EXPECT_EQ(estoques(), depoisDaAlteracao);

  // The stock the kit's document took refuses a later line, and the refused sale leaves nothing.
  d.chave.ped_numero = 124;
  d.produtos = {linha(kitBucal, 1), linha(escova, 2)};
  EXPECT_EQ(recusa(d), "Produto 7891000200209 abaixo do estoque!\n\rQuantidade de estoque atual é.: 1");
  EXPECT_EQ(estoques(), depoisDaAlteracao);
  EXPECT_EQ(conta("estoque"), 3);

  // Both sales cancelled, the component sold after a kit judged by what the kit's document gave
  // back, and a stock left blank staying blank where only a document moves it.
  d.chave.ped_numero = 125;
  d.produtos = {linha(kitBucal, 1), linha(creme, 1)};
  gravaMercadorias(d);
  cnnBanco.Execute("update produtos_detalhe set prod_estatual = null where prod_codigo in (?, ?)", {kitGestante, fio});
  cnnBanco.Execute("update produtos_detalhe set prod_cusme = 16.15 where prod_codigo = ?", {kitBucal});
  cnnBanco.Execute("update produtos_detalhe set prod_cusme = 4 where prod_codigo = ?", {creme});
  for (const qint64 numero : {125, 123}) {
    ChavePedido k = d.chave;
    k.ped_numero = numero;
    cnnBanco.BeginTrans();
    DevolveLinhasCanceladas(cnnBanco, k, QStringLiteral("S"));
    cnnBanco.CommitTrans();
  }
  EXPECT_EQ(tabela("select ped_numero, item_numero, prod_codigo, prod_cusme, pre_valor, est_indice, est_docto"
                   " from pedidos_itens order by ped_numero, item_numero"),
            QStringList({"123|1|7890000000024|0|0|-|0", "123|2|7890000000017|0|0|-|0", "123|3|7890000000017|0|0|-|0",
                         "125|1|7890000000017|0|0|-|0", "125|2|7891000100103|0|0|-|-"}));
  EXPECT_EQ(conta("estoque") + conta("estoque_detalhe") + conta("mov_estoque"), 0);
  EXPECT_EQ(tabela("select prod_codigo, prod_estatual, prod_cusme, dat_alteracao from produtos_detalhe"
                   " order by prod_codigo"),
            QStringList({"7890000000017|1|2.02|2026-01-15", "7890000000024|0|0|2026-01-15",
                         "7891000100103|8|3.73|2026-01-15", "7891000200209|4|5.75|2026-01-15",
                         "7891000300305|-|8|2026-01-15", "7891150010129|10|1.1|2026-01-15",
                         "7896004700014|3|12.4|2026-01-15"}));
}

TEST_P(LinhasTest, AlteringAConfirmedSaleUndoesTheOldLinesFirst) {
  VendaDocumento d = vendaComComposto();
  ASSERT_EQ(estoque("B"), "9");

  d.produtos = {linha("A", 3)};
  Taxa t;
  t.tax_codigo = 9;
  d.taxas = {t};
  gravaMercadorias(d);
  EXPECT_EQ(estoque("A"), "7");
  EXPECT_EQ(estoque("B"), "10") << "the composed document was removed with its effect";
  EXPECT_EQ(estoque("K"), "0");
  EXPECT_EQ(conta("estoque") + conta("estoque_detalhe"), 0);
  EXPECT_EQ(tabela("select est_indice, prod_codigo, sai_qtde from mov_estoque"), QStringList({"1|A|3"}))
      << "the old movements are gone and the new line takes the number the first one freed";
  EXPECT_EQ(tabela("select item_numero, prod_codigo, est_indice from pedidos_itens"), QStringList({"1|A|1"}));
  EXPECT_EQ(tabela("select tax_codigo from pedidos_imp"), QStringList({"9"}));
}

// A confirmed sale saved again unchanged, after another sale took the next numbers: its lines keep
// their movements and its composed product its document, numbered as before, and one more line
// takes a new number after all of them.
TEST_P(LinhasTest, ASaleSavedAgainUnchangedKeepsItsMovementAndDocumentNumbers) {
  VendaDocumento d = vendaComComposto();
  VendaDocumento outra = documento();
  outra.chave.ped_numero = 124;
  outra.produtos << linha("K", 1);
  gravaMercadorias(outra);
  const char* linhas = "select ped_numero, item_numero, prod_codigo, est_indice, est_docto from pedidos_itens"
                       " order by ped_numero, item_numero";
  const char* documentos = "select est_docto, est_historico from estoque order by est_docto";
  const QStringList movimentos = tabela(kMovimentos), itens = tabela(linhas), doctos = tabela(documentos);
  ASSERT_EQ(itens, QStringList({"123|1|A|1|-", "123|2|K|2|1", "124|1|K|3|2"}));
  const QStringList estoques{estoque("A"), estoque("K"), estoque("B")};

  gravaMercadorias(d);
  EXPECT_EQ(tabela(kMovimentos), movimentos);
  EXPECT_EQ(tabela(linhas), itens);
  EXPECT_EQ(tabela(documentos), doctos);
  EXPECT_EQ((QStringList{estoque("A"), estoque("K"), estoque("B")}), estoques);

  d.produtos << linha("A", 1);
  gravaMercadorias(d);
  const QString nova = QString::number(indiceSeguinte(4, 3));
  EXPECT_EQ(tabela(linhas), QStringList({"123|1|A|1|-", "123|2|K|2|1", "123|3|A|" + nova + "|-", "124|1|K|3|2"}));
}

TEST_P(LinhasTest, AnUnconfirmedStoredOrderLosesItsLinesWithoutStockUndo) {
  produto("A", 10, 1);
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_status, ped_tipo)"
                   " values (1, 1, 123, 'A', 1, 'S')");
  cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo,"
                   " item_qtde, prod_tipo) values (1, 1, 123, 'A', 1, 'A', 4, 'P')");
  VendaDocumento d = documento();
  d.produtos << linha("A", 1);
  gravaMercadorias(d);
  EXPECT_EQ(estoque("A"), "9");
  EXPECT_EQ(tabela("select item_numero, item_qtde from pedidos_itens"), QStringList({"1|1"}));
  EXPECT_EQ(um("select ped_status from pedidos"), "2");
}

TEST_P(LinhasTest, ComposedProductDocuments) {
  struct Caso {
    const char* nome;
    QVariant qtde, porc;
    double vendida;
    bool linhaDeEstab;
    QStringList linhas;
  };
  const QVector<Caso> casos = {
      {"quantity per unit", 2, {}, 3, true, {"1|B|-|6|6", "2|K|+|3|6"}},
      {"percentage", {}, 25, 3, true, {"1|B|-|0.75|0.75", "2|K|+|3|0.75"}},
      {"a tie goes to the even third decimal", 0.125, {}, 0.5, true, {"1|B|-|0.062|0.062", "2|K|+|0.5|0.062"}},
      {"a component without its row costs nothing", 1, {}, 2, false, {"1|B|-|2|0", "2|K|+|2|0"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"produtos_compostos", "produtos_detalhe", "estoque", "estoque_detalhe"})
      cnnBanco.Execute(QStringLiteral("delete from ") + t);
    reiniciaReservas();
    produto("K", 0, 0, "2");
    if (c.linhaDeEstab) produto("B", 10, 1);
    componente("K", "B", c.qtde, c.porc);
    cnnBanco.BeginTrans();
    const int n = MontaComposto(cnnBanco, 1, 1, QDate(2026, 1, 10), "h", "K", vb::Currency(c.vendida));
    cnnBanco.CommitTrans();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(tabela("select est_itens, prod_codigo, est_operacao, est_quantidade, est_valor from estoque_detalhe"
                     " order by est_itens"),
              c.linhas);
  }
}

TEST_P(LinhasTest, ComposedNumbersArePerEstablishmentAndThirtyTwoBit) {
  parametro(6, "82", "S");
  produto("K", 0, 0, "2");
  cnnBanco.Execute("insert into estoque (emp_codigo, est_codigo, est_docto) values (1, 2, 90000)");
  cnnBanco.BeginTrans();
  EXPECT_EQ(MontaComposto(cnnBanco, 1, 1, QDate(2026, 1, 10), "h", "K", 1), 1);
  EXPECT_EQ(MontaComposto(cnnBanco, 1, 2, QDate(2026, 1, 10), "h", "K", 1), 90001);
  cnnBanco.CommitTrans();
  EXPECT_EQ(tabela("select est_itens, prod_codigo, est_valor from estoque_detalhe where est_docto = 1"),
            QStringList({"1|K|0"})) << "no composition: one line";

  // A sale whose document number is beyond 16 bits stores it on the line.
  VendaDocumento d = documento();
  d.chave.est_codigo = 2;
  produto("K", 5, 0, "2", 0, 2);
  d.produtos << linha("K", 1);
  gravaMercadorias(d);
  EXPECT_EQ(um("select est_docto from pedidos_itens"), "90002");
}

TEST_P(LinhasTest, AComponentWithoutQuantityOrPercentageFailsTheRecording) {
  parametro(6, "82", "S");
  produto("A", 5);
  produto("K", 0, 0, "2");
  componente("K", "B", QVariant());
  VendaDocumento d = documento();
  d.produtos << linha("A", 1) << linha("K", 1);
  EXPECT_THROW(gravaMercadorias(d), vb::Error);
  EXPECT_EQ(estoque("A"), "5");
  EXPECT_EQ(conta("pedidos") + conta("pedidos_itens") + conta("estoque") + conta("mov_estoque"), 0);
}

TEST_P(LinhasTest, TheOrderRowNewAndRecordedAgain) {
  VendaDocumento d = documento();
  d.cabecalho = {{"ped_data", QDate(2026, 1, 10), Escrita::SoSeNulo},
                 {"ped_emissao", QDate(2026, 1, 10)},
                 {"ped_obs", QVariant()},
                 {"login_id", "supervisor"},
                 {"ped_status", 7}};  // the module's own columns win
  d.ped_tipo = "E";
  d.total = vb::Currency::parse("12.34");
  d.notaManual = NotaManual{"1", "456"};
  gravaMercadorias(d);
  const char* sql = "select ped_numero, ped_compl, cf_docto, ped_tipo, ped_total, ped_status, ped_data, ped_emissao,"
                    " rec_docto, movto_seq, ped_nf, ped_serienf, cf_docto_pos, login_id from pedidos";
  EXPECT_EQ(tabela(sql), QStringList({"123|A|999.999.999-99|E|12.34|2|2026-01-10|2026-01-10|-|-|456|1||supervisor"}));

  cnnBanco.Execute("update pedidos set rec_docto = '000123/A', ped_status = 1");
  d.cabecalho[0].valor = QDate(2026, 1, 20);
  d.cabecalho[1].valor = QDate(2026, 1, 20);
  d.notaManual.reset();
  d.ped_tipo = "S";
  d.cf_docto = "123.456.789-09";
  gravaMercadorias(d);
  EXPECT_EQ(tabela(sql),
            QStringList({"123|A|123.456.789-09|S|12.34|2|2026-01-10|2026-01-20|-|-|456|1||supervisor"}))
      << "the first date stays, the invoice of coupon mode is untouched";
}

TEST_P(LinhasTest, ClosingsOfTheLoadedServiceOrderAndSlip) {
  cnnBanco.Execute("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, os_status) values (1, 1, 55, 'x', 'A')");
  for (int seq : {3, 3, 4})
    cnnBanco.Execute("insert into comanda (emp_codigo, est_codigo, com_numero, com_seq) values (1, 1, 9, ?)", {seq});
  VendaDocumento d = documento();
  d.chave.ped_compl = "a";  // stored in capitals everywhere
  d.encerramentos = {"55", "x", 9, 3, {}, {}};
  gravaMercadorias(d);
  EXPECT_EQ(tabela("select ped_numero, ped_compl, os_status, os_encerra, dat_alteracao from ordservico"),
            QStringList({"123|A|E|2026-01-10|2026-01-15"}));
  EXPECT_EQ(tabela("select com_seq, ped_numero, ped_compl, com_status from comanda order by id"),
            QStringList({"3|123|A|F", "3|123|A|F", "4|-|-|A"}));
  EXPECT_EQ(um("select ped_compl from pedidos"), "A");

  cnnBanco.Execute("update ordservico set os_status = 'A'");
  d.encerramentos = {"0", "x", 0, 0, {}, {}};
  gravaMercadorias(d);
  EXPECT_EQ(um("select os_status from ordservico"), "A");
}

// A loaded slip or service order is closed only as its load read it, whatever another station
// or the office did since: each case changes the stored rows after the load and the recording
// is refused with nothing stored, or goes through closing exactly what was loaded.
TEST_P(LinhasTest, ALoadedSlipOrServiceOrderIsClosedOnlyAsLoaded) {
  struct Caso {
    const char* nome;
    const char* depois;  // the statement run between the load and the recording ("" none)
    bool os;             // the service order (else the slip)
    bool recusada;
  };
  const Caso casos[] = {
      {"slip as loaded", "", false, false},
      {"a line closed by another sale", "update comanda set com_status = 'F', ped_numero = 77 where com_qtde = 2", false, true},
      {"a quantity changed", "update comanda set com_qtde = 3 where com_qtde = 2", false, true},
      {"a line added", "insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status, prod_codigo, com_qtde) "
                       "values (1, 1, 9, 3, 'A', 'P1', 1)", false, true},
      {"a line of another sequence added", "insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status, "
                                           "prod_codigo, com_qtde) values (1, 1, 9, 4, 'A', 'P1', 1)", false, false},
      {"service order as loaded", "", true, false},
      {"service order closed by another sale", "update ordservico set os_status = 'E', ped_numero = 77", true, true},
      {"service order cancelled", "update ordservico set os_status = 'C'", true, true},
      {"a part changed", "update ordservico_itens set os_qtde = 5", true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"comanda", "ordservico", "ordservico_itens", "pedidos", "pedidos_itens"})
      cnnBanco.Execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
    cnnBanco.Execute("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, os_status) values (1, 1, 55, 'x', 'A')");
    cnnBanco.Execute("insert into ordservico_itens (emp_codigo, est_codigo, os_numero, os_compl, os_item, prod_codigo, os_qtde) "
                     "values (1, 1, 55, 'x', 1, 'P1', 2)");
    for (int qtde : {2, 1})
      cnnBanco.Execute("insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status, prod_codigo, com_qtde) "
                       "values (1, 1, 9, 3, 'A', 'P1', ?)",
                       {qtde});
    VendaDocumento d = documento();
    if (c.os) {
      d.encerramentos.os_numero = "55";
      d.encerramentos.os_compl = "x";
      d.encerramentos.versaoOS = VersaoOrdemServico(cnnBanco, 1, 1, 55, "x");
    } else {
      d.encerramentos.com_numero = 9;
      d.encerramentos.com_seq = 3;
      db::Recordset linhas;
      linhas.Open(SqlComandaAberta(), cnnBanco, db::Mode::Static, {1, 1, 9});
      d.encerramentos.versaoComanda = VersaoComandaLida(linhas, 3);
    }
    if (*c.depois) cnnBanco.Execute(QString::fromLatin1(c.depois));
    const QString comandas = tabela("select com_seq, com_status, ped_numero from comanda order by id").join(' ');
    EXPECT_EQ(ConfereCarregados(cnnBanco, d).has_value(), c.recusada);
    EXPECT_EQ(recusa(d), c.recusada ? (c.os ? kOSAlterada : kComandaAlterada) : QString());
    if (c.recusada) {
      EXPECT_EQ(um("select count(*) from pedidos"), "0");
      EXPECT_EQ(tabela("select com_seq, com_status, ped_numero from comanda order by id").join(' '), comandas);
    } else if (c.os) {
      EXPECT_EQ(um("select os_status, ped_numero from ordservico"), "E|123");
      EXPECT_EQ(um("select count(*) from comanda where com_status = 'A'"), "2");
    } else {
      EXPECT_EQ(um("select count(*) from comanda where com_seq = 3 and com_status = 'F' and ped_numero = 123"), "2");
      EXPECT_EQ(um("select count(*) from comanda where com_status = 'A'"), c.depois[0] ? "1" : "0");
    }
  }
  // Recorded again (an alteration), the order that closed the service order closes it again;
  // another order's closing it is refused even without a load.
  VendaDocumento d = documento();
  d.encerramentos.os_numero = "55";
  d.encerramentos.os_compl = "x";
  EXPECT_EQ(recusa(d), QString());
  cnnBanco.Execute("update ordservico set ped_numero = 77");
  EXPECT_EQ(recusa(d), kOSAlterada);
}

TEST_P(LinhasTest, TheNegativeExchangeCheck) {
  struct Caso {
    const char* param83;
    double total;
    bool recusada;
  };
  for (const Caso& c : QVector<Caso>{{"N", -0.01, true}, {nullptr, -1, true}, {"N", 0, false}, {"S", -5, false}}) {
    SCOPED_TRACE(std::to_string(c.total) + (c.param83 ? c.param83 : "-"));
    cnnBanco.Execute("delete from parametros");
    if (c.param83) parametro(6, "83", c.param83);
    VendaDocumento d = documento();
    d.total = vb::Currency(c.total);
    if (c.recusada) {
      EXPECT_EQ(recusa(d), "O valor da troca esta menor que o valor da vendas!");
    } else {
      EXPECT_NO_THROW(ConfereTroca(d));
    }
  }
}

TEST_P(LinhasTest, NextNumbersAreTakenUnderTheTransactionOnly) {
  EXPECT_THROW(ProximoIndiceEstoque(cnnBanco, 1, 1), vb::Error);
  cnnBanco.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice) values (1, 2, 70)");
  cnnBanco.BeginTrans();
  EXPECT_EQ(ProximoIndiceEstoque(cnnBanco, 1, 1), 1);
  EXPECT_EQ(ProximoIndiceEstoque(cnnBanco, 1, 2), 71);
  EXPECT_EQ(ProximoNumero(cnnBanco, "mov_estoque", "est_indice"), 71);
  cnnBanco.RollbackTrans();
}

VESK_DB_SUITE(LinhasTest);

}  // namespace
