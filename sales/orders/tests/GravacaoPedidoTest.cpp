// Recording an order or quote through the posting module (header, lines and instalments
// rewritten whole, nothing else), the update's guards, a failure leaving the stored order as
// it was, the cancellation's status write and the search query, on SQLite and PostgreSQL.

#include "sales/orders/RegrasPedido.h"
#include "sales/posting/StatusPedido.h"

#include "sales/posting/tests/Estacoes.h"
#include "sales/posting/tests/PostingFixture.h"

#include "platform/db/Recordset.h"
#include "tests/support/kit/FalhaTabela.h"
#include "tests/support/main/ScriptedMessages.h"

namespace {

using vb::Currency;
namespace Rp = RegrasPedido;

Currency gpC(const char* t) { return Currency::parse(QString::fromUtf8(t)); }

Rp::CabecalhoPedido gpCabecalho(int status = 1) {
  Rp::CabecalhoPedido c;
  c.chave = {1, 1, 15, QStringLiteral("a1")};
  c.comprador.nome = "maria avulsa";
  c.comprador.cep = "0";
  c.comprador.fone = "3333-4444";
  c.subtotal = gpC("12,3456");
  c.total = gpC("12,35");
  c.col_codigo = 7;
  c.cpr_num = 2;
  c.tab_codigo = 1;
  c.formaPagto = 2;
  c.data = QDate(2024, 3, 10);
  c.natureza = "(5102/1)   VENDA";
  c.auxiliar = "   ";
  c.obs = "entregar cedo";
  c.romEnt = "0";
  c.status = status;
  c.login = "ana";
  c.hoje = QDate(2024, 3, 11);
  return c;
}
xarray::XArray gpItens(int n) {
  xarray::XArray a(1, 0, 0, Rp::kColunasItens);
  for (int i = 1; i <= n; ++i) {
    const int l = a.AppendRow();
    a(l, 0) = " " + QString::number(l);
    a(l, 1) = i % 2 ? "p1" : "P2";
    a(l, 2) = "ITEM " + QString::number(i);
    a(l, 3) = "2,3456";
    a(l, 4) = QVariant::fromValue(gpC("1,23456"));
    a(l, 6) = "2,90";
    a(l, 8) = "2,90";
    a(l, 17) = "cx";
    a(l, 21) = "12,3456";
  }
  return a;
}
// The order recorded as the order window records it, its plan computed inside the transaction.
vendas::ResultadoGravacao gpGrava(Rp::CabecalhoPedido c, const xarray::XArray& it, xarray::XArray& parc, bool gravaParcelas,
                                bool alteracao = false, QString versao = {}) {
  vendas::VendaDocumento d = Rp::MontaDocumento(c, it, parc, gravaParcelas);
  return Rp::Setrecord(cnnBanco, d, alteracao, versao, [&](db::Connection& cn, vendas::VendaDocumento& doc) {
    if (!parc.UpperBound(1) && c.status != 0) {
      const auto cond = Rp::LeCondicao(cn, 1, c.cpr_num);
      Rp::CalculaParcelas(parc, c.total, cond.value_or(Rp::Condicao{}), c.data, {});
      doc.pagamento.parcelas = Rp::ParcelasDoPlano(parc);
    }
  });
}

class GravacaoPedido : public postingtest::PostingFixture {
 protected:
  void SetUp() override {
    PostingFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    produto("P1", 10, 3);
    produto("P2", 10, 3);
    cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado, cpr_operacao, cpr_valor)"
                     " values (1, 2, '30/60', 'N', '+', 0)");
    cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo) values (1, 2, 1, 30)");
    cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo) values (1, 2, 2, 60)");
  }

  static Rp::CabecalhoPedido cabecalho(int status = 1) { return gpCabecalho(status); }
  static xarray::XArray itens(int n) { return gpItens(n); }
  vendas::ResultadoGravacao grava(Rp::CabecalhoPedido c, const xarray::XArray& it, xarray::XArray& parc, bool gravaParcelas,
                                  bool alteracao = false, QString versao = {}) {
    return gpGrava(c, it, parc, gravaParcelas, alteracao, versao);
  }
  QStringList cabec() {
    return tabela("select ped_numero, ped_compl, cf_docto, ped_cliente, ped_cep, ped_fone, ped_status, cpr_num, "
                  "ped_formapagto, ped_natoper, ped_nocomp, ped_auxiliar, ped_obs, ped_rom_ent, login_id, col_codigo, "
                  "ped_total, ped_subtotal, rec_docto, movto_seq from pedidos order by ped_numero");
  }
  QStringList linhas() {
    return tabela("select est_codigo, item_numero, prod_codigo, item_vlunit, item_qtde, item_redicms, item_clasfisc, "
                  "prod_tipo, prod_cusme, est_indice from pedidos_itens order by est_codigo, item_numero");
  }
  QStringList parcelas() {
    return tabela("select parc_numero, parc_vencto, parc_valor, parc_condicao from pedidos_parcelas order by parc_numero");
  }
};

TEST_P(GravacaoPedido, PedidoAvulsoComPlanoCalculadoNaGravacao) {
  xarray::XArray parc(1, 0, 0, Rp::kColunasParcelas);
  const auto r = grava(cabecalho(1), itens(2), parc, true);
  ASSERT_EQ(r.desfecho, vendas::Desfecho::Gravada) << r.mensagem.toStdString();
  EXPECT_EQ(cabec(), QStringList{"15|A1|999.999.999-99|MARIA AVULSA|-|3333-4444|1|2|2|5102|1|-|entregar cedo|-|ana|7|"
                                 "12.35|12.3456|-|-"});
  EXPECT_EQ(linhas(), (QStringList{"1|1|P1|2.35|1.235|12.346|-|P|-|-", "1|2|P2|2.35|1.235|12.346|-|P|-|-"}));
  // The plan computed inside the transaction stays in the window's array too.
  EXPECT_EQ(parcelas(), (QStringList{"1|2024-04-09|6.18|-", "2|2024-05-09|6.17|-"}));
  EXPECT_EQ(parc.UpperBound(1), 2);
  // No stock moved.
  EXPECT_EQ(um("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'"), "10");
}

TEST_P(GravacaoPedido, OrcamentoSemParcelasNaoCalculaENaoFaturaNaoGrava) {
  xarray::XArray vazio(1, 0, 0, Rp::kColunasParcelas);
  Rp::CabecalhoPedido c = cabecalho(0);
  c.cpr_num = QVariant();
  ASSERT_EQ(grava(c, itens(1), vazio, true).desfecho, vendas::Desfecho::Gravada);
  EXPECT_EQ(um("select ped_status, cpr_num from pedidos"), "0|-");
  EXPECT_TRUE(parcelas().isEmpty());
  EXPECT_EQ(vazio.UpperBound(1), 0);
  // An order whose nature does not bill: the plan is computed but nothing is written.
  Rp::CabecalhoPedido o = cabecalho(1);
  o.chave.ped_numero = 16;
  xarray::XArray p2(1, 0, 0, Rp::kColunasParcelas);
  ASSERT_EQ(grava(o, itens(1), p2, false).desfecho, vendas::Desfecho::Gravada);
  EXPECT_TRUE(parcelas().isEmpty());
  EXPECT_EQ(p2.UpperBound(1), 2);
}

TEST_P(GravacaoPedido, AlteracaoReescreveLinhasEGuardaAVersao) {
  xarray::XArray parc(1, 0, 0, Rp::kColunasParcelas);
  ASSERT_EQ(grava(cabecalho(0), itens(5), parc, true).desfecho, vendas::Desfecho::Gravada);
  // The same key in another establishment is left alone.
  cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo)"
                   " values (1, 2, 15, 'A1', 1, 'X')");
  const vendas::ChavePedido k{1, 1, 15, "A1"};
  const QString versao = Rp::VersaoPedido(cnnBanco, k);
  ASSERT_FALSE(versao.isEmpty());
  // Another station changes the order after it was shown: the update is refused, nothing moves.
  cnnBanco.Execute("update pedidos set ped_obs = 'outra' where ped_numero = 15");
  const QStringList antes = cabec() + linhas();
  msgs().answerAll();
  Rp::CabecalhoPedido c = cabecalho(1);
  xarray::XArray p1(1, 0, 0, Rp::kColunasParcelas);
  const auto recusada = grava(c, itens(3), p1, true, true, versao);
  EXPECT_EQ(recusada.desfecho, vendas::Desfecho::Recusada);
  EXPECT_EQ(cabec() + linhas(), antes);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith(QString("Não foi possível alterar o pedido.") + QChar(10) + QChar(13)));
  msgs().reset();
  // Read again, the update goes through: three lines numbered 1 to 3, the quote now an order.
  xarray::XArray p2(1, 0, 0, Rp::kColunasParcelas);
  const auto r = grava(c, itens(3), p2, true, true, Rp::VersaoPedido(cnnBanco, k));
  ASSERT_EQ(r.desfecho, vendas::Desfecho::Gravada) << r.mensagem.toStdString();
  EXPECT_EQ(linhas(), (QStringList{"1|1|P1|2.35|1.235|12.346|-|P|-|-", "1|2|P2|2.35|1.235|12.346|-|P|-|-",
                                   "1|3|P1|2.35|1.235|12.346|-|P|-|-", "2|1|X|-|0|-|-|-|-|-"}));
  EXPECT_EQ(um("select ped_status from pedidos where est_codigo = 1"), "1");
}

// Two stations under one login on one PostgreSQL: after the first showed the order, the second
// changes only its lines (the same header, login and day); the first's save is then refused.
TEST_P(GravacaoPedido, OutraEstacaoDoMesmoLoginQueSoMudaAsLinhasRecusaAGravacaoVelha) {
  if (GetParam() != "PostgreSQL") GTEST_SKIP() << "two stations need the server engine";
  xarray::XArray parc(1, 0, 0, Rp::kColunasParcelas);
  ASSERT_EQ(grava(cabecalho(1), itens(2), parc, true).desfecho, vendas::Desfecho::Gravada);
  const QString versao = Rp::VersaoPedido(cnnBanco, {1, 1, 15, "A1"});
  const QString cabecalhoAntes = cabec().join('\n');
  QProcessEnvironment env = postingtest::AmbienteEstacao();
  env.insert("VESK_ESTACAO_CONEXAO", fresh->connectionText());
  auto estacao = postingtest::NovaEstacao(env, root->file("estacao-pedido.log"));
  postingtest::IniciaEstacao(*estacao, "GravacaoPedidoEstacao.DISABLED_MudaSoAsLinhas");
  ASSERT_TRUE(postingtest::TerminaEstacao(*estacao, 120000)) << root->readFile("estacao-pedido.log").toStdString();
  ASSERT_EQ(linhas().size(), 3);  // the other station's lines
  ASSERT_EQ(cabec().join('\n'), cabecalhoAntes);
  const QStringList antes = cabec() + linhas() + parcelas();
  msgs().answerAll();
  xarray::XArray p(1, 0, 0, Rp::kColunasParcelas);
  EXPECT_EQ(grava(cabecalho(1), itens(1), p, true, true, versao).desfecho, vendas::Desfecho::Recusada);
  EXPECT_EQ(cabec() + linhas() + parcelas(), antes);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.contains("O pedido foi alterado por outra estação desde que foi exibido."))
      << msgs().shown[0].text.toStdString();
}

TEST_P(GravacaoPedido, InclusaoDeChaveExistenteERecusadaSemTocarNoGravado) {
  xarray::XArray parc(1, 0, 0, Rp::kColunasParcelas);
  ASSERT_EQ(grava(cabecalho(1), itens(2), parc, true).desfecho, vendas::Desfecho::Gravada);
  const QStringList antes = cabec() + linhas() + parcelas();
  msgs().answerAll();
  xarray::XArray p(1, 0, 0, Rp::kColunasParcelas);
  EXPECT_EQ(grava(cabecalho(0), itens(1), p, true).desfecho, vendas::Desfecho::Recusada);
  EXPECT_EQ(cabec() + linhas() + parcelas(), antes);
}

TEST_P(GravacaoPedido, FalhaNasParcelasDeixaOPedidoComoEstava) {
  xarray::XArray parc(1, 0, 0, Rp::kColunasParcelas);
  ASSERT_EQ(grava(cabecalho(1), itens(2), parc, true).desfecho, vendas::Desfecho::Gravada);
  const QStringList antes = cabec() + linhas() + parcelas();
  testkit::FalhaInsercao(cnnBanco, "pedidos_parcelas");
  msgs().answerAll();
  const vendas::ChavePedido k{1, 1, 15, "A1"};
  xarray::XArray p(1, 0, 0, Rp::kColunasParcelas);
  // An order with no instalments typed: its plan is computed and written, and that insert fails.
  const auto r = grava(cabecalho(1), itens(1), p, true, true, Rp::VersaoPedido(cnnBanco, k));
  EXPECT_EQ(r.desfecho, vendas::Desfecho::Falhou);
  EXPECT_EQ(cabec() + linhas() + parcelas(), antes);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Inclusão Tabela pedidos");
  EXPECT_TRUE(msgs().shown[0].text.contains("falha de teste"));
}

TEST_P(GravacaoPedido, CancelaEReativaSoOStatus) {
  xarray::XArray parc(1, 0, 0, Rp::kColunasParcelas);
  ASSERT_EQ(grava(cabecalho(0), itens(2), parc, true).desfecho, vendas::Desfecho::Gravada);
  const QStringList resto = linhas() + parcelas();
  const vendas::ChavePedido k{1, 1, 15, "A1"};
  // As the order window writes it: over the status it read, with the day of the change.
  const auto grava = [&](int lido, const QString& login, const QDate& dia) {
    return vendas::GravaStatusPedido(cnnBanco, k, vendas::AcaoDoStatus(lido), login, nullptr, {lido, dia}) ==
           vendas::DesfechoStatus::Gravado;
  };
  ASSERT_TRUE(grava(0, "bia", QDate(2024, 4, 1)));
  EXPECT_EQ(um("select ped_status, login_id, dat_alteracao from pedidos"), "3|bia|2024-04-01");
  // A status read before another station changed it writes nothing.
  EXPECT_FALSE(grava(0, "bia", QDate(2024, 4, 2)));
  ASSERT_TRUE(grava(3, "caio", QDate(2024, 4, 3)));
  EXPECT_EQ(um("select ped_status, login_id from pedidos"), "1|caio");
  EXPECT_EQ(linhas() + parcelas(), resto);
}

TEST_P(GravacaoPedido, PesquisaPorChavesComNomeDoCliente) {
  xarray::XArray p(1, 0, 0, Rp::kColunasParcelas);
  ASSERT_EQ(grava(cabecalho(1), itens(1), p, true).desfecho, vendas::Desfecho::Gravada);
  Rp::CabecalhoPedido c = cabecalho(0);
  c.chave.ped_numero = 20;
  c.docto = "111.111.111-11";
  c.data = QDate(2024, 3, 12);
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values ('111.111.111-11', 'JOAO CADASTRADO')");
  xarray::XArray p2(1, 0, 0, Rp::kColunasParcelas);
  ASSERT_EQ(grava(c, itens(1), p2, true).desfecho, vendas::Desfecho::Gravada);
  // Another establishment's order is never found.
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto) values (1, 2, 15, 'A1', null)");
  auto achados = [&](const Rp::ChavesPesquisa& k) {
    const Rp::Consulta q = Rp::SqlPesquisa(k, 1, 1);
    QStringList r;
    for (const QString& l : tabela("select ped_numero, cf_nome from (" + q.sql + ") x", q.valores)) r << l;
    return r;
  };
  EXPECT_EQ(achados({}), (QStringList{"15|MARIA AVULSA", "20|JOAO CADASTRADO"}));
  Rp::ChavesPesquisa porCliente;
  porCliente.docto = "111.111.111-11";
  EXPECT_EQ(achados(porCliente), QStringList{"20|JOAO CADASTRADO"});
  Rp::ChavesPesquisa porData;
  porData.data = QDate(2024, 3, 10);
  EXPECT_EQ(achados(porData), QStringList{"15|MARIA AVULSA"});
  Rp::ChavesPesquisa porNumero;
  porNumero.numero = "20";
  porNumero.complemento = "A1";
  EXPECT_EQ(achados(porNumero), QStringList{"20|JOAO CADASTRADO"});
}

VESK_DB_SUITE(GravacaoPedido);

// The second station of the test above: the order as the first one recorded it, saved again
// with three lines under the same login.
TEST(GravacaoPedidoEstacao, DISABLED_MudaSoAsLinhas) {
  const QString conexao = qEnvironmentVariable("VESK_ESTACAO_CONEXAO");
  ASSERT_FALSE(conexao.isEmpty());
  const auto raiz = postingtest::AbreEstacao(conexao, QStringLiteral("E2"), QStringLiteral("ana"));
  xarray::XArray parc(1, 0, 0, Rp::kColunasParcelas);
  const auto r = gpGrava(gpCabecalho(1), gpItens(3), parc, true, true, Rp::VersaoPedido(cnnBanco, {1, 1, 15, "A1"}));
  EXPECT_EQ(r.desfecho, vendas::Desfecho::Gravada) << r.mensagem.toStdString();
  cnnBanco.Close();
}

}  // namespace
