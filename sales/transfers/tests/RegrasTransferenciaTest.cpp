// The transfer postings on SQLite and PostgreSQL: numbering across stations, a line and its
// stock in one transaction, the merge of a repeated product, deletion and discarding with
// the stock given back, the header by column name, the deletion's refusals, the nature entry.

#include "sales/transfers/RegrasTransferencia.h"

#include "sales/posting/tests/PostingFixture.h"

#include "platform/db/Connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

namespace Rt = RegrasTransferencia;
using vb::Currency;

class TransfRegras : public postingtest::PostingFixture {
 protected:
  void SetUp() override {
    PostingFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    produto("P1", 10);
    produto("P2", 5);
    cnnBanco.Execute("update produtos_detalhe set prod_ultcusme = 3.5 where prod_codigo = 'P1'");
  }
  static Rt::Chave chave(qint64 numero = 0, const char* compl_ = "1") {
    return {1, 1, numero, QString::fromUtf8(compl_)};
  }
  static Rt::Linha linha(const char* prod, const char* preco) {
    Rt::Linha l;
    l.prod_codigo = QString::fromUtf8(prod);
    l.item_descr = "PRODUTO " + l.prod_codigo;
    l.vlunit = Currency::parse(QString::fromUtf8(preco));
    l.col_codigo = 7;
    l.natoper = "5999";
    l.nocomp = "2";
    return l;
  }
  static Rt::Cabecalho cabecalho() {
    Rt::Cabecalho c;
    c.cf_docto = "12345678909";
    c.data = QDate(2026, 3, 4);
    c.col_codigo = 7;
    c.cpr_num = 1;
    c.natoper = "5999";
    c.nocomp = "2";
    c.login = "supervisor";
    return c;
  }
  QString linhas(qint64 numero) {
    return tabela("select ped_compl, item_numero, prod_codigo, item_qtde, item_vlunit, pre_valor, item_subtotal,"
                  " item_total from pedidos_itens where ped_numero = ? order by ped_compl, item_numero",
                  {numero})
        .join(" ; ");
  }
};

TEST_P(TransfRegras, PosicoesNomeiamColunasDaTabela) {
  const QStringList itens = cnnBanco.columns("pedidos_itens"), cab = cnnBanco.columns("pedidos");
  for (int p = 1; p <= Rt::kPosicoesItem; ++p) {
    ASSERT_FALSE(Rt::ColunaItem(p).isEmpty()) << p;
    EXPECT_TRUE(itens.contains(Rt::ColunaItem(p), Qt::CaseInsensitive)) << Rt::ColunaItem(p).toStdString();
  }
  for (int p = 1; p <= Rt::kPosicoesCabecalho; ++p)
    if (!Rt::ColunaCabecalho(p).isEmpty()) {
      EXPECT_TRUE(cab.contains(Rt::ColunaCabecalho(p), Qt::CaseInsensitive)) << Rt::ColunaCabecalho(p).toStdString();
    }
  EXPECT_EQ(Rt::ColunaCabecalho(26), "ped_status");
  EXPECT_EQ(Rt::ColunaCabecalho(29), "login_id");
  EXPECT_EQ(Rt::ColunaItem(33), "col_codigo");
}

TEST_P(TransfRegras, MesmoProdutoDuasVezesUmaLinhaEEstoque) {
  Rt::Chave k = chave();
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl) values (2, 9, 40, 'X')");
  const Rt::ResultadoLinha a = Rt::GravaLinha(cnnBanco, k, linha("P1", "3,5"), true);
  EXPECT_EQ(k.ped_numero, 41);  // the largest of every company, plus one
  EXPECT_TRUE(a.nova);
  const Rt::ResultadoLinha b = Rt::GravaLinha(cnnBanco, k, linha("P1", "3,5"), true);
  EXPECT_FALSE(b.nova);
  EXPECT_EQ(b.ped_numero, 41);
  Rt::GravaLinha(cnnBanco, k, linha("P2", "1,25"), true);
  EXPECT_EQ(linhas(41), "1|1|P1|2|3.5|3.5|7|7 ; 1|2|P2|1|1.25|1.25|1.25|1.25");
  EXPECT_EQ(estoque("P1"), "8");
  EXPECT_EQ(estoque("P2"), "4");
  EXPECT_EQ(Rt::TotalLinhas(cnnBanco, k).toString(), "8,25");
  EXPECT_EQ(um("select prod_cusme, item_unidade, prod_tipo, imp_ecf, col_codigo, item_natoper, item_nocomp,"
               " item_vicms, item_clasfisc, est_docto from pedidos_itens where ped_numero = 41 and item_numero = 1"),
            "3.5|UN|P|FF|7|5999|2|-|-|-");
}

TEST_P(TransfRegras, CabecalhoLidoPorNomeDeColuna) {
  Rt::Chave k = chave();
  Rt::GravaLinha(cnnBanco, k, linha("P1", "3,5"), true);
  Rt::GravaLinha(cnnBanco, k, linha("P2", "2"), true);
  EXPECT_TRUE(Rt::GravaCabecalho(cnnBanco, k, cabecalho()));
  EXPECT_FALSE(Rt::GravaCabecalho(cnnBanco, k, cabecalho()));  // an existing header stays
  EXPECT_EQ(conta("pedidos"), 1);
  EXPECT_EQ(um("select ped_numero, ped_compl, cf_docto, ped_emissao, ped_total, col_codigo, cpr_num, tab_codigo,"
               " ped_data, ped_entrega, ped_previsao, ped_natoper, ped_nocomp, ped_subtotal, ped_status, login_id,"
               " ped_tipo, ped_nf from pedidos"),
            "1|1|12345678909|2026-03-04|5.5|7|1|1|2026-03-04|2026-03-04|-|5999|2|5.5|2|supervisor|-|0");
}

TEST_P(TransfRegras, NumeroContaLinhasSemCabecalhoEntreEstacoes) {
  Rt::Chave a = chave();
  Rt::GravaLinha(cnnBanco, a, linha("P1", "1"), true);
  db::Connection outra;
  outra.Open(fresh->connectionText());
  Rt::Chave b = chave();
  Rt::GravaLinha(outra, b, linha("P1", "1"), true);
  Rt::GravaLinha(cnnBanco, a, linha("P2", "1"), true);  // the first keeps its number
  outra.Close();
  EXPECT_EQ(a.ped_numero, 1);
  EXPECT_EQ(b.ped_numero, 2);
  EXPECT_EQ(tabela("select ped_numero, count(*) from pedidos_itens group by ped_numero order by ped_numero").join(" "),
            "1|2 2|1");
  EXPECT_EQ(estoque("P1"), "8");
}

TEST_P(TransfRegras, FalhaDaLinhaDesfazEstoqueENumero) {
  // Another line already holds the stock index the new line would get: its insert fails after
  // the stock change.
  cnnBanco.Execute("create unique index transf_falha on pedidos_itens (est_indice)");
  cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, est_indice)"
                   " values (1, 1, 5, 'Z', 1, 1)");
  Rt::Chave k = chave();
  EXPECT_THROW(Rt::GravaLinha(cnnBanco, k, linha("P1", "3,5"), true), vb::Error);
  EXPECT_EQ(k.ped_numero, 0);
  EXPECT_EQ(estoque("P1"), "10");
  EXPECT_EQ(conta("pedidos_itens"), 1);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

TEST_P(TransfRegras, ExcluiLinhaSoDoComplementoEDevolveEstoque) {
  Rt::Chave k = chave(30, "1"), outroCompl = chave(30, "2");
  Rt::GravaLinha(cnnBanco, k, linha("P1", "1"), true);
  Rt::GravaLinha(cnnBanco, k, linha("P1", "1"), true);
  Rt::GravaLinha(cnnBanco, outroCompl, linha("P1", "1"), true);
  EXPECT_EQ(estoque("P1"), "7");
  EXPECT_TRUE(Rt::ExcluiLinha(cnnBanco, k, "P1"));
  EXPECT_FALSE(Rt::ExcluiLinha(cnnBanco, k, "P1"));
  EXPECT_EQ(estoque("P1"), "9");
  EXPECT_EQ(linhas(30), "2|1|P1|1|1|1|1|1");
}

TEST_P(TransfRegras, DescartaTodasAsLinhasSoSemCabecalho) {
  Rt::Chave k = chave();
  Rt::GravaLinha(cnnBanco, k, linha("P1", "1"), true);
  Rt::GravaLinha(cnnBanco, k, linha("P2", "1"), true);
  Rt::GravaLinha(cnnBanco, k, linha("P1", "1"), true);
  EXPECT_EQ(Rt::DescartaTransferencia(cnnBanco, k), 2);
  EXPECT_EQ(conta("pedidos_itens"), 0);
  EXPECT_EQ(estoque("P1"), "10");
  EXPECT_EQ(estoque("P2"), "5");

  Rt::Chave f = chave();
  Rt::GravaLinha(cnnBanco, f, linha("P1", "1"), true);
  Rt::GravaCabecalho(cnnBanco, f, cabecalho());
  EXPECT_EQ(Rt::DescartaTransferencia(cnnBanco, f), 0);
  EXPECT_EQ(conta("pedidos_itens"), 1);
  EXPECT_EQ(estoque("P1"), "9");
}

TEST_P(TransfRegras, ExcluirRecusasEExclusao) {
  Rt::Chave k = chave(12);
  Rt::GravaLinha(cnnBanco, k, linha("P1", "1"), true);
  Rt::Recusa r = Rt::Excluir(cnnBanco, k, "12");
  EXPECT_TRUE(r.texto.startsWith("Nenhum registro selecionado!\r")) << r.texto.toStdString();
  EXPECT_EQ(r.estilo, "64");
  Rt::GravaCabecalho(cnnBanco, k, cabecalho());
  r = Rt::Excluir(cnnBanco, k, "13");
  EXPECT_TRUE(r.texto.startsWith("O número de pedido informado não corresponde")) << r.texto.toStdString();
  r = Rt::Excluir(cnnBanco, k, "0000012");
  EXPECT_EQ(r.texto, "Esse pedido já foi confirmado e não pode ser cancelado!Primeiro você deve reativar e depois "
                     "cancelar o pedido.");
  EXPECT_EQ(r.estilo, "48");
  EXPECT_EQ(conta("pedidos"), 1);
  cnnBanco.Execute("update pedidos set ped_status = 1");
  EXPECT_TRUE(Rt::Excluir(cnnBanco, k, "12").vazia());
  EXPECT_EQ(conta("pedidos"), 0);
  EXPECT_EQ(conta("pedidos_itens"), 0);
  EXPECT_EQ(estoque("P1"), "9");  // a stored transfer's deletion gives no stock back
}

TEST_P(TransfRegras, JanelaSimplesCabecalhoSegueLinhasSemEstoque) {
  Rt::Chave k = chave(77);
  const Rt::Cabecalho c = cabecalho();
  Rt::GravaLinha(cnnBanco, k, linha("P1", "2"), false, &c);
  Rt::GravaLinha(cnnBanco, k, linha("P2", "3"), false, &c);
  Rt::GravaLinha(cnnBanco, k, linha("P1", "2"), false, &c);
  EXPECT_EQ(um("select ped_numero, ped_total, ped_subtotal from pedidos"), "77|7|7");
  EXPECT_EQ(estoque("P1"), "10");
  EXPECT_EQ(conta("mov_estoque"), 0);
}

TEST_P(TransfRegras, LocNOTabelaDeEntradas) {
  parametro(6, "12", "5102;1");
  parametro(6, "13", "6102;");
  const QStringList e{"(1101/1)   Compra", "(5102)   Venda sem complemento", "(5102/1)   Venda a/prazo (x)",
                      "(6102)   Outro estado", "(5999/12)   Transf. 1/2", "(5999/1)   Transferência"};
  struct Caso {
    bool outro;
    const char *cod, *comp;
    int esperado;
  } casos[] = {
      {false, "", "", 2},        // 6/"12" with complement; "/" in the description does not count
      {true, "", "", 3},         // 6/"13" with an empty complement: the entry without "/"
      {false, "5102", "", 1},    // no complement wanted: only the entry listed without "/"
      {false, "5999", "1", 5},   // "1" is not "12"
      {false, "5999", "12", 4},
      {false, "9999", "1", 0},   // no match: the first entry
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Rt::LocNO(e, c.outro, c.cod, c.comp), c.esperado) << c.cod << "/" << c.comp;
}

VESK_DB_SUITE(TransfRegras);

}  // namespace
