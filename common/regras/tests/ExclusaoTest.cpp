// Guarded deletions: a party refused while anything names it, an order with its rows, and
// the shape the register rules share (probes, question, deletes, transaction).

#include "common/regras/RegraExclusao.h"
#include "common/regras/Regras.h"
#include "common/regras/Regras_Vendas.h"
#include "common/regras/tests/Apoio.h"

#include "common/Sessao.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "tests/support/kit/Session.h"

#include <QSqlQuery>
#include <chrono>
#include <future>
#include <string>
#include <thread>

using Regras::rgr_excl_clifor;
using Regras_Vendas::rgr_excl_ped;

namespace {

const QString DOC = QStringLiteral("12.345.678/0001-90");
const QString OUTRO = QStringLiteral("98.765.432/0001-10");

class ExclusaoTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    intEmpresa = 1;
    intEstab = 1;
  }

  void parte(const QString& doc) {
    cnnBanco.Execute("insert into clifor (cf_docto) values (?)", {doc});
    for (int c : {1, 2})
      cnnBanco.Execute("insert into contclifor (clifor_docto, ccf_cod, ccf_nome) values (?, ?, 'Contato')", {doc, c});
    for (int e : {1, 2})
      cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo) values (?, ?, 1)", {doc, e});
  }
  int daParte(const QString& tabela, const QString& coluna, const QString& doc) {
    return apoio::valor("select count(*) from " + tabela + " where " + coluna + " = ?", {doc}).toInt();
  }
  int linhasDaParte(const QString& doc) {
    return daParte("clifor", "cf_docto", doc) + daParte("contclifor", "clifor_docto", doc) +
           daParte("clifor_fat", "cf_docto", doc);
  }

  void pedido(int numero, const QString& complemento) {
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl) values (1, 1, ?, ?)",
                     {numero, complemento});
    for (int i : {1, 2}) {
      cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero) "
                       "values (1, 1, ?, ?, ?)",
                       {numero, complemento, i});
      cnnBanco.Execute("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero) "
                       "values (1, 1, ?, ?, ?)",
                       {numero, complemento, i});
    }
  }
  int doPedido(int numero, const QString& complemento) {
    int n = 0;
    for (const char* t : {"pedidos", "pedidos_itens", "pedidos_parcelas"})
      n += apoio::valor(QString("select count(*) from %1 where ped_numero = ? and ped_compl = ?").arg(t),
                        {numero, complemento})
               .toInt();
    return n;
  }

  void expectFim() {
    EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
    EXPECT_TRUE(ui::screen().panelText(5).startsWith("Empresa/Estab.: 1/1"));
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  }
};

// ---- rgr_excl_clifor

TEST_P(ExclusaoTest, APartyNamedByAnyTableIsRefusedWithThatTablesMessage) {
  const QString compras = QStringLiteral(
      "Existem registros de últimas compra de Produto para esse cliente/fornecedor! Exclusão não permitida!");
  struct Case {
    QString insert;
    QString message;
  };
  // Rows of another company and establishment: the company argument narrows nothing.
  const Case cases[] = {
      {"insert into entrada (cf_docto) values (?)",
       "Existem registros de Entradas para esse cliente/fornecedor! Exclusão não permitida!"},
      {"insert into fornecedoresclasses (codigofornecedor) values (?)",
       "Existem classes de compras para esse cliente/fornecedor! Exclusão não permitida!"},
      {"insert into nf_diversas (emp_codigo, nfd_numero, nfd_serie, cf_docto) values (2, 1, '1', ?)",
       "Existem Notas Fiscais cadastradas para esse cliente/fornecedor! Exclusão não permitida!"},
      {"insert into nf_canceladas (cf_docto) values (?)",
       "Existem Notas Fiscais canceladas cadastradas para esse cliente/fornecedor! Exclusão não permitida!"},
      {"insert into pagar (cf_docto) values (?)",
       "Existem registros no Contas a Pagar para esse cliente/fornecedor! Exclusão não permitida!"},
      {"insert into receber (emp_codigo, rec_docto, cf_docto) values (2, 1, ?)",
       "Existem registros no Contas a Receber para esse cliente/fornecedor! Exclusão não permitida!"},
      {"insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto) values (2, 3, 1, 'A', ?)",
       "Existem registros de Pedidos para esse cliente/fornecedor! Exclusão não permitida!"},
      {"insert into orcservico (emp_codigo, est_codigo, orc_numero, orc_compl, cf_docto) values (2, 3, 1, 'A', ?)",
       "Existem registros de Orçamentos para esse cliente/fornecedor! Exclusão não permitida!"},
      {"insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, cf_docto) values (2, 3, 1, 'A', ?)",
       "Existem registros de OS para esse cliente/fornecedor! Exclusão não permitida!"},
      {"insert into pos (emp_codigo, est_codigo, pos_numero, cf_docto) values (2, 3, 1, ?)",
       "Existem registros de POS para esse cliente/fornecedor! Exclusão não permitida!"},
      {"insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_forultcompra) values (2, 3, 'P', ?)",
       compras},
      {"insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_forpencompra) values (2, 3, 'P', ?)",
       compras},
      {"insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_forantcompra) values (2, 3, 'P', ?)",
       compras},
  };
  parte(DOC);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.insert.toStdString());
    msgs().reset();
    cnnBanco.BeginTrans();
    cnnBanco.Execute(c.insert, {DOC});
    cnnBanco.CommitTrans();
    msgs().answer(ui::OK);
    EXPECT_FALSE(rgr_excl_clifor("1", DOC));
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, c.message);
    EXPECT_EQ(msgs().shown[0].style, 48);
    EXPECT_EQ(msgs().shown[0].title, QStringLiteral("Exclusão de Cliente/Fornecedor"));
    EXPECT_EQ(linhasDaParte(DOC), 5);
    expectFim();
    // Only this table names the party for the next case.
    const QString tabela = c.insert.section(' ', 2, 2);
    cnnBanco.Execute("delete from " + tabela);
  }
  EXPECT_FALSE(root->readFile("erros20260115.log").contains("rgr_excl_clifor")) << "a refusal is no error";
}

TEST_P(ExclusaoTest, TheFirstTableThatNamesThePartyWins) {
  parte(DOC);
  cnnBanco.Execute("insert into receber (emp_codigo, rec_docto, cf_docto) values (1, 1, ?)", {DOC});
  cnnBanco.Execute("insert into entrada (cf_docto) values (?)", {DOC});
  msgs().answer(ui::OK);
  EXPECT_FALSE(rgr_excl_clifor("1", DOC));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Existem registros de Entradas"));
}

TEST_P(ExclusaoTest, AFreePartyIsDeletedWithItsContactsAndBillingRows) {
  parte(DOC);
  parte(OUTRO);
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto) values (1, 1, 1, 'A', ?)",
                   {OUTRO});
  ASSERT_TRUE(rgr_excl_clifor("1", DOC));
  EXPECT_EQ(linhasDaParte(DOC), 0);
  EXPECT_EQ(linhasDaParte(OUTRO), 5);
  EXPECT_TRUE(msgs().shown.isEmpty());
  EXPECT_TRUE(strCmd.contains("clifor") && !strCmd.contains(DOC)) << strCmd.toStdString();
  expectFim();
}

TEST_P(ExclusaoTest, AFailedDeleteRollsBackTheOthersAndIsReported) {
  parte(DOC);
  cnnBanco.Execute("drop table clifor_fat");
  msgs().answer(ui::OK);
  EXPECT_FALSE(rgr_excl_clifor("1", DOC));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith(QStringLiteral("Não foi possível excluir,\n\rverifique tabela.\n\r")));
  EXPECT_GT(msgs().shown[0].text.size(), 45);
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Exclusão Tabela clifor");
  EXPECT_EQ(daParte("contclifor", "clifor_docto", DOC), 2) << "the contacts come back";
  EXPECT_EQ(daParte("clifor", "cf_docto", DOC), 1);
  EXPECT_TRUE(root->readFile("erros20260115.log").contains("regras.rgr_excl_clifor"));
  expectFim();
}

TEST_P(ExclusaoTest, AProbeThatCannotBeOpenedEndsTheRuleAfterItsOwnMessage) {
  parte(DOC);
  cnnBanco.Execute("alter table pagar drop column cf_docto");
  msgs().answer(ui::OK);
  EXPECT_FALSE(rgr_excl_clifor("1", DOC));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith(QStringLiteral("Não foi possível abrir a tabela!")));
  EXPECT_EQ(linhasDaParte(DOC), 5);
  expectFim();
}

TEST_P(ExclusaoTest, NoStationCanNameThePartyBetweenTheProbesAndTheDeletes) {
  parte(DOC);
  db::Connection outra;
  if (fresh->engine() == db::Engine::PostgreSQL) {
    outra.Open(fresh->connectionText());
    outra.Execute("set lock_timeout = '100ms'");
  } else {
    outra.Open(fresh->connectionText() + ";Busy Timeout=30");
  }
  bool tentou = false, barrada = false;
  // The deletes' first status text shows once every probe has passed. The other station's
  // posting names the party the way every posting does: it locks the party's row first.
  const auto c = QObject::connect(&ui::screen(), &ui::Screen::panelChanged, [&](int, const QString& texto) {
    if (texto != "Excluindo contatos...") return;
    tentou = true;
    try {
      outra.BeginTrans();
      Regras::TravaCliFor(outra, DOC);
      outra.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto) values (1, 1, 99, 'Z', ?)",
                    {DOC});
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.number(), vb::ErrProviderGeneral) << e.description().toStdString();
      barrada = true;
    }
    if (outra.transactionLevel() > 0) outra.RollbackTrans();
  });
  EXPECT_TRUE(rgr_excl_clifor("1", DOC));
  QObject::disconnect(c);
  EXPECT_TRUE(tentou);
  EXPECT_TRUE(barrada) << "an order naming the party was written while it was being deleted";
  outra.BeginTrans();
  EXPECT_FALSE(Regras::TravaCliFor(outra, DOC)) << "the posting finds the party gone";
  outra.RollbackTrans();
  EXPECT_EQ(daParte("pedidos", "cf_docto", DOC), 0);
}

TEST_P(ExclusaoTest, APostingHoldsThePartyAgainstItsDeletionOnlyWhileItsTransactionRuns) {
  parte(DOC);
  EXPECT_THROW(Regras::TravaCliFor(DOC), vb::Error) << "outside a transaction the lock would hold nothing";
  cnnBanco.BeginTrans();
  EXPECT_TRUE(Regras::TravaCliFor(DOC));
  EXPECT_FALSE(Regras::TravaCliFor(OUTRO)) << "a party not registered";
  cnnBanco.CommitTrans();
  ASSERT_TRUE(rgr_excl_clifor("1", DOC));
  EXPECT_EQ(linhasDaParte(DOC), 0);
}

// Two stations on one server: what a deletion holds, and what it leaves free. PostgreSQL only:
// SQLite's transactions hold the whole file by design.
class ExclusaoConcorrenteTest : public ExclusaoTest {};

TEST_P(ExclusaoConcorrenteTest, ASaleAtAnotherCounterIsNotHeldByADeletionThatIsUnderWay) {
  parte(DOC);
  parte(OUTRO);
  db::Connection caixa;
  caixa.Open(fresh->connectionText());
  // Any wait for a lock fails the sale: the deletion is suspended inside this handler, so a
  // sale it held would wait for ever.
  caixa.Execute("set lock_timeout = '100ms'");
  QStringList momentos;
  int venda = 0;
  const auto c = QObject::connect(&ui::screen(), &ui::Screen::panelChanged, [&](int, const QString& texto) {
    if (texto != "Verificando existência de pedidos..." && texto != "Excluindo contatos..." &&
        texto != "Excluindo cliente/fornecedor...")
      return;
    ++venda;
    try {
      caixa.BeginTrans();
      ASSERT_TRUE(Regras::TravaCliFor(caixa, OUTRO));
      caixa.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto) values (1, 1, ?, 'A', ?)",
                    {venda, OUTRO});
      caixa.Execute("insert into receber (emp_codigo, rec_docto, cf_docto) values (1, ?, ?)", {venda, OUTRO});
      caixa.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_forultcompra) "
                    "values (1, 1, ?, ?)",
                    {QStringLiteral("P%1").arg(venda), OUTRO});
      caixa.CommitTrans();
      momentos << texto;
    } catch (const vb::Error& e) {
      ADD_FAILURE() << texto.toStdString() << ": " << e.description().toStdString();
      if (caixa.transactionLevel() > 0) caixa.RollbackTrans();
    }
  });
  EXPECT_TRUE(rgr_excl_clifor("1", DOC));
  QObject::disconnect(c);
  EXPECT_EQ(momentos.size(), 3) << momentos.join(" | ").toStdString();
  EXPECT_EQ(linhasDaParte(DOC), 0);
  EXPECT_EQ(daParte("pedidos", "cf_docto", OUTRO) + daParte("receber", "cf_docto", OUTRO), 6);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(ExclusaoConcorrenteTest, ADeletionWaitsForAPostingThatHoldsThePartyAndThenSeesWhatItWrote) {
  parte(DOC);
  const QString texto = fresh->connectionText();
  std::promise<void> travou;
  std::string falha;
  // The other counter: holds the party, waits until the deletion waits for it, names the
  // party in an order and commits.
  std::thread caixa([&] {
    try {
      db::Connection cn;
      cn.Open(texto);
      cn.BeginTrans();
      if (!Regras::TravaCliFor(cn, DOC)) falha = "party not found";
      travou.set_value();
      for (int i = 0; i < 6000; ++i) {
        QSqlQuery q = cn.Run("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and datname = "
                             "current_database()");
        if (q.next() && q.value(0).toInt() > 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      cn.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto) values (1, 1, 1, 'A', ?)",
                 {DOC});
      cn.CommitTrans();
      cn.Close();
    } catch (const vb::Error& e) {
      falha = e.description().toStdString();
      try {
        travou.set_value();
      } catch (...) {
      }
    }
  });
  travou.get_future().wait();
  msgs().answer(ui::OK);
  const bool excluiu = rgr_excl_clifor("1", DOC);
  caixa.join();
  EXPECT_TRUE(falha.empty()) << falha;
  EXPECT_FALSE(excluiu);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Existem registros de Pedidos para esse cliente/fornecedor! Exclusão não permitida!");
  EXPECT_EQ(linhasDaParte(DOC), 5);
  expectFim();
}

// ---- rgr_excl_ped

TEST_P(ExclusaoTest, AnOrderGoesWithItsLinesAndInstalments) {
  pedido(10, "A");
  pedido(10, "B");
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl) values (1, 1, 11, 'A')");
  ASSERT_TRUE(rgr_excl_ped("1", "1", "10", "A", true));
  EXPECT_EQ(doPedido(10, "A"), 0);
  EXPECT_EQ(doPedido(10, "B"), 5);
  ASSERT_TRUE(rgr_excl_ped("1", "1", "11", "A", false)) << "an order without lines or instalments";
  EXPECT_EQ(doPedido(11, "A"), 0);
  EXPECT_TRUE(msgs().shown.isEmpty());
  expectFim();
}

TEST_P(ExclusaoTest, WithoutItsOwnTransactionTheOrderGoesWithTheCallers) {
  pedido(10, "A");
  cnnBanco.BeginTrans();
  ASSERT_TRUE(rgr_excl_ped("1", "1", "10", "A", false));
  EXPECT_EQ(cnnBanco.transactionLevel(), 1);
  EXPECT_EQ(doPedido(10, "A"), 0);
  cnnBanco.RollbackTrans();
  EXPECT_EQ(doPedido(10, "A"), 5);
}

TEST_P(ExclusaoTest, AFailedOrderDeletionIsReportedAndTheCallerKeepsItsTransaction) {
  pedido(10, "A");
  cnnBanco.Execute("drop table pedidos_itens");
  for (bool propria : {false, true}) {
    SCOPED_TRACE(propria ? "own transaction" : "caller's transaction");
    msgs().reset();
    cnnBanco.BeginTrans();
    cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao) values (?, 'posting')", {propria ? 2 : 1});
    msgs().answer(ui::OK);
    EXPECT_FALSE(rgr_excl_ped("1", "1", "10", "A", propria));
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.startsWith(QStringLiteral("Não foi possível excluir o pedido!\n\r")));
    EXPECT_EQ(msgs().shown[0].style, 16);
    EXPECT_EQ(msgs().shown[0].title, "Exclusão Tabela pedidos");
    EXPECT_EQ(cnnBanco.transactionLevel(), 1);
    EXPECT_EQ(apoio::numero("select count(*) from pedidos_parcelas"), 2) << "the instalments come back";
    cnnBanco.CommitTrans();
  }
  EXPECT_EQ(apoio::conta("empresa"), 2);
  EXPECT_TRUE(root->readFile("erros20260115.log").contains("Regras_vendas.rgr_excl_ped"));

  msgs().reset();
  msgs().answer(ui::OK);
  EXPECT_FALSE(rgr_excl_ped("1", "1", "dez", "A", true));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].title, "Exclusão Tabela pedidos");
  expectFim();
}

// ---- the shape of the register rules

regras::RegraExclusao regraDoPedido(regras::Transacao t) {
  const QStringList chave{"emp_codigo", "est_codigo", "ped_numero", "ped_compl"};
  const QVariantList valores{1, 1, 10, "A"};
  regras::RegraExclusao r;
  r.sondas = {{"Verificando POS...", {"pos", {"emp_codigo", "est_codigo"}, {1, 1}}, "Existe POS! Exclusão não permitida!"}};
  r.pergunta = regras::Pergunta{"Verificando itens...", regras::Filtro{"pedidos_itens", chave, valores},
                                "Existem itens! Exclui o pedido e todos os seus itens?", "292"};
  r.exclusoes = {{"Excluindo itens...", {"pedidos_itens", chave, valores}}, {"Excluindo...", {"pedidos", chave, valores}}};
  r.transacao = t;
  r.localErro = "Regras_bancos.rgr_excl_teste";
  r.linhasErro = {"Não foi possível excluir o pedido,", "verifique tabela de pedidos."};
  r.tituloErro = "Exclusão Tabela pedidos";
  return r;
}

TEST_P(ExclusaoTest, ARuleAsksItsQuestionOnlyWhenItsTableHasRowsAndNoKeepsEverything) {
  for (auto t : {regras::Transacao::Nenhuma, regras::Transacao::Exclusoes, regras::Transacao::Tudo}) {
    SCOPED_TRACE(int(t));
    msgs().reset();
    cnnBanco.Execute("delete from pedidos");
    cnnBanco.Execute("delete from pedidos_itens");
    cnnBanco.Execute("delete from pedidos_parcelas");
    pedido(10, "A");
    msgs().answer(ui::No);
    EXPECT_FALSE(regras::Executa(regraDoPedido(t)));
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].style, 292);
    EXPECT_EQ(msgs().shown[0].title, "Exclusão");
    EXPECT_EQ(apoio::conta("pedidos_itens"), 2);
    expectFim();

    msgs().answer(ui::Yes);
    EXPECT_TRUE(regras::Executa(regraDoPedido(t)));
    EXPECT_EQ(apoio::conta("pedidos_itens") + apoio::conta("pedidos"), 0);
    expectFim();

    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl) values (1, 1, 10, 'A')");
    EXPECT_TRUE(regras::Executa(regraDoPedido(t))) << "no items: no question";
    EXPECT_EQ(msgs().shown.size(), 2);
    EXPECT_EQ(apoio::conta("pedidos"), 0);
  }
}

TEST_P(ExclusaoTest, ADependantRefusesBeforeTheQuestion) {
  pedido(10, "A");
  cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero) values (1, 1, 1)");
  msgs().answer(ui::OK);
  EXPECT_FALSE(regras::Executa(regraDoPedido(regras::Transacao::Tudo)));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Existe POS! Exclusão não permitida!");
  EXPECT_EQ(msgs().shown[0].style, 48);
  EXPECT_EQ(doPedido(10, "A"), 5);
  expectFim();
}

VESK_DB_SUITE(ExclusaoTest);
INSTANTIATE_TEST_SUITE_P(Bancos, ExclusaoConcorrenteTest, ::testing::Values(std::string("PostgreSQL")),
                         ::testkit::backendName);

}  // namespace
