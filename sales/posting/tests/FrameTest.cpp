// The recording frame: a sale is stored whole or not at all. A test trigger fails the insert
// into each table a sale writes, an after-step fails or throws, the coupon is refused: every
// table is left as it was and one message names the failure.

#include "sales/posting/GravaVenda.h"
#include "sales/posting/TransacaoVenda.h"

#include "common/Sessao.h"
#include "fiscal/CupomFiscal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "sales/posting/tests/VendaComTroca.h"
#include "tests/support/kit/FalhaTabela.h"
#include "tests/support/kit/RetratoTabelas.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/PlanoConsulta.h"

#include <QStringList>

namespace {

using vb::Currency;
using namespace vendas;
using postingtest::Dinheiro;

const QDate kMolduraDia = postingtest::kDiaTroca;

// The tables a full sale writes (lines, fee, stock, instalments, receivables, cash, species,
// cheque, returned goods, order row).
const QStringList& molduraTabelas() {
  static const QStringList t = {"pedidos",       "pedidos_itens",  "pedidos_imp",   "mov_estoque",
                                "pedidos_parcelas", "receber",     "receber_detalhe", "receber_movto",
                                "mov_finan",     "mov_caixa",      "mov_caixa_esp", "cheques",
                                "pedidos_manut", "pedidos_manut_itens"};
  return t;
}

class FrameTest : public postingtest::TrocaTest {
 protected:
  void SetUp() override {
    TrocaTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values "
                     "(1, 'supervisor', ?, 'A', 0)",
                     {kMolduraDia});
    antes = retrato();
  }
  void TearDown() override {
    CupomFiscal::DefineSubstituto({});
    TrocaTest::TearDown();
  }

  static VendaDocumento venda() { return postingtest::VendaComTroca(); }

  // Every row of every written table (and the stock), as sorted texts.
  QStringList retrato() {
    return testkit::RetratoTabelas(cnnBanco, molduraTabelas() + QStringList{"produtos_detalhe", "caixas_status"});
  }
  // Makes every insert into `tabela` fail.
  void falhaInsercao(const QString& tabela) {
    testkit::FalhaInsercao(cnnBanco, tabela);
  }
  // One message, the failure's, with the reason after LF CR.
  void confereMensagem(const QString& razao) {
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].style, 16);
    EXPECT_EQ(msgs().shown[0].title, "Inclusão Tabela pedidos");
    EXPECT_TRUE(msgs().shown[0].text.startsWith(QString("Não foi possível incluir o pedido.") + QChar(10) + QChar(13)))
        << msgs().shown[0].text.toStdString();
    EXPECT_TRUE(msgs().shown[0].text.contains(razao)) << msgs().shown[0].text.toStdString();
  }

  QStringList antes;
};

TEST_P(FrameTest, UmaVendaGravaCadaTabelaEConfirma) {
  VendaDocumento d = venda();
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
  const ResultadoGravacao r = t.executa(d);
  ASSERT_EQ(r.desfecho, Desfecho::Gravada) << r.mensagem.toStdString();
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  EXPECT_TRUE(msgs().shown.isEmpty());
  for (const QString& tabela : molduraTabelas()) EXPECT_GT(conta(tabela), 0) << tabela.toStdString();
}

// The engine's plans of what a counter sale reads while it is recorded (its lines, a returned
// product, a cheque, the instalments and the cash): the sales, their lines, the receivables,
// the cash and the stock movements, the catalogue and the customers are read by the sale's own
// keys, products and customer, never whole.
TEST_P(FrameTest, AGravacaoLeCadaTabelaPelaChaveDaVenda) {
  // Earlier sales of the day, so that the planners weigh the tables as a shop's.
  for (int numero = 1001; numero <= 1040; ++numero) {
    VendaDocumento outra = venda();
    outra.chave.ped_numero = numero;
    outra.devolucao = {};
    outra.pagamento.cheques.clear();
    outra.pagamento.especies = {Especie{1, "DINHEIRO", Dinheiro("20")}};
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
    ASSERT_EQ(t.executa(outra).desfecho, Desfecho::Gravada);
  }
  VendaDocumento d = venda();
  QList<testkit::Consulta> consultas;
  {
    testkit::Gravador g;
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
    ASSERT_EQ(t.executa(d).desfecho, Desfecho::Gravada);
    consultas = g.consultas();
  }
  EXPECT_FALSE(consultas.isEmpty());
  const QStringList tabelas = testkit::TabelasGrandes() << QStringLiteral("produtos") << QStringLiteral("produtos_detalhe")
                                                        << QStringLiteral("clifor");
  // PostgreSQL's planner chooses among the indexes of a fixture's few rows by their order: there
  // a sequential read is what counts.
  const bool soSequencial = cnnBanco.engine() == db::Engine::PostgreSQL;
  for (const testkit::Consulta& c : consultas)
    for (const QString& achado : testkit::FullScans(cnnBanco, c, tabelas))
      if (!soSequencial || achado.contains(QLatin1String("Seq Scan")))
        ADD_FAILURE() << achado.toStdString() << "\n  in: " << c.sql.toStdString();
}

TEST_P(FrameTest, CadaPassoDaGravacaoMostraOSeuTextoNaBarraDeStatus) {
  QStringList textos;
  const QMetaObject::Connection c =
      QObject::connect(&ui::screen(), &ui::Screen::panelChanged, [&](int, const QString& t) { textos << t; });
  VendaDocumento d = venda();
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
  const ResultadoGravacao r = t.executa(d);
  QObject::disconnect(c);
  ASSERT_EQ(r.desfecho, Desfecho::Gravada) << r.mensagem.toStdString();
  // In this order (each text may show more than once, other texts between them).
  const QStringList esperados = {"Incluindo dados...",
                                 "Incluindo itens...",
                                 "Incluindo parcelas...",
                                 "Gerando documento no contas a receber...",
                                 "Gerando parcelas no contas a receber...",
                                 "Gerando divisão por grupo e centro de custos no contas a receber...",
                                 "Incluindo movimentação de caixa ...",
                                 "Verificando valor do título...",
                                 "Incluindo divisão por centro de custo...",
                                 "Verificando se o caixa já foi fechado...",
                                 "Incluindo cheques...",
                                 "Incluindo itens devolvidos..."};
  qsizetype de = 0;
  for (const QString& e : esperados) {
    const qsizetype i = textos.indexOf(e, de);
    EXPECT_GE(i, 0) << e.toStdString() << " after position " << de << " of: " << textos.join(" | ").toStdString();
    if (i >= 0) de = i + 1;
  }
}

TEST_P(FrameTest, UmProdutoDevolvidoSemCadastroNoEstabelecimentoDesfazAVenda) {
  // Registered in the product master but never stocked in this establishment.
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) "
                   "values ('P7', 'PARACETAMOL', 'P', 'cx')");
  antes = retrato();
  msgs().answerAll();
  VendaDocumento d = venda();
  d.devolucao.linhas[0].prod_codigo = "P7";
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
  EXPECT_EQ(t.executa(d).desfecho, Desfecho::Falhou);
  EXPECT_EQ(retrato(), antes);
  confereMensagem("P7");
}

TEST_P(FrameTest, UmaInsercaoRecusadaEmQualquerTabelaDesfazTudo) {
  for (const QString& tabela : molduraTabelas()) {
    SCOPED_TRACE(tabela.toStdString());
    falhaInsercao(tabela);
    msgs().answerAll();
    VendaDocumento d = venda();
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
    const ResultadoGravacao r = t.executa(d);
    EXPECT_EQ(r.desfecho, Desfecho::Falhou);
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    EXPECT_EQ(retrato(), antes);
    confereMensagem("falha de teste");
    // The keys handed back name nothing: nothing was stored.
    EXPECT_TRUE(r.rastro.est_indice.isEmpty() && r.rastro.rec_docto.isEmpty() && !r.rastro.caixa && !r.rastro.devolucao);
    msgs().reset();
    cnnBanco.Execute(cnnBanco.engine() == db::Engine::SQLite ? "drop trigger teste_falha"
                                                             : "drop trigger teste_falha on " + tabela);
  }
}

TEST_P(FrameTest, UmPassoPosteriorQueFalhaOuLancaDesfazTudo) {
  struct Caso {
    const char* nome;
    TransacaoVenda::PassoDepois passo;
    const char* razao;
  };
  const Caso casos[] = {
      {"falso", [](db::Connection&, const VendaDocumento&, const RastroVenda&, QString& e) {
         e = "sem impressora";
         return false;
       }, "sem impressora"},
      {"lança", [](db::Connection& cn, const VendaDocumento&, const RastroVenda&, QString&) -> bool {
         cn.Execute("update nada_existe set x = 1");
         return true;
       }, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    msgs().answerAll();
    VendaDocumento d = venda();
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
    bool posterior = false;
    t.depois([&](db::Connection&, const VendaDocumento&, const RastroVenda& r, QString&) {
      posterior = true;
      // The after-steps see the sale written, inside the open transaction.
      EXPECT_EQ(r.pedido.ped_numero, 501);
      EXPECT_EQ(conta("pedidos"), 1);
      return true;
    });
    t.depois(c.passo);
    const ResultadoGravacao r = t.executa(d);
    EXPECT_TRUE(posterior);
    EXPECT_EQ(r.desfecho, Desfecho::Falhou);
    EXPECT_EQ(retrato(), antes);
    confereMensagem(QString::fromUtf8(c.razao));
    msgs().reset();
  }
}

// The server ends the sale's backend at its coupon (PostgreSQL): whether the step met the loss in
// a read whose box it showed (false, no text of its own) or let the error go, the sale's one
// message names the lost connection and what to do, then what the undo did; the database is as
// it was, read on the connection opened again.
TEST_P(FrameTest, UmaConexaoPerdidaNoPassoDoCupomDizQueFoiPerdidaEOQueODesfazFez) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "a backend the server ends is PostgreSQL's";
  const QString desfeito = QStringLiteral("A venda não foi gravada e a impressora cancelou o cupom fiscal 7.");
  for (const bool lanca : {false, true}) {
    SCOPED_TRACE(lanca ? "lança" : "falso");
    msgs().answerAll();
    VendaDocumento d = venda();
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
    t.desfaz({{}, {}, [&] { return desfeito; }});
    t.depois([lanca](db::Connection& cn, const VendaDocumento&, const RastroVenda&, QString&) {
      try {
        cn.Execute("select pg_terminate_backend(pg_backend_pid())");
      } catch (const vb::Error&) {
        if (lanca) throw;
      }
      return false;
    });
    const ResultadoGravacao r = t.executa(d);
    EXPECT_EQ(r.desfecho, Desfecho::Falhou);
    EXPECT_EQ(r.mensagem, TransacaoVenda::TextoConexaoPerdida() + QChar(10) + QChar(13) + desfeito);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, QStringLiteral("Não foi possível incluir o pedido.") + QChar(10) + QChar(13) +
                                        r.mensagem);
    EXPECT_EQ(retrato(), antes);
    msgs().reset();
  }
}

// What undoing a sale does outside the database (a coupon to cancel): before the rollback it
// still sees the sale written, after it the database as it was and the message not shown yet;
// a stored sale runs neither; a step that throws stops neither the other nor the undoing.
TEST_P(FrameTest, OsPassosDoDesfazimentoVeemAVendaAntesENadaDepoisEUmaVendaGravadaNaoOsRoda) {
  for (const bool falha : {true, false}) {
    SCOPED_TRACE(falha ? "falha" : "gravada");
    msgs().answerAll();
    VendaDocumento d = venda();
    if (!falha) d.chave.ped_numero = 502;
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
    QStringList vistos;
    t.desfaz({[&](db::Connection& cn) {
                vistos << QStringLiteral("antes %1 %2").arg(cn.transactionLevel()).arg(conta("pedidos"));
                throw vb::Error(5, QStringLiteral("falha do passo"));
              },
              [&](db::Connection& cn) {
                vistos << QStringLiteral("depois %1 %2 %3").arg(cn.transactionLevel()).arg(conta("pedidos")).arg(
                    msgs().shown.size());
              }});
    t.desfaz({{}, [&](db::Connection&) { vistos << QStringLiteral("outro"); }});
    t.depois([&](db::Connection&, const VendaDocumento&, const RastroVenda&, QString& e) {
      e = "sem impressora";
      return !falha;
    });
    const ResultadoGravacao r = t.executa(d);
    if (falha) {
      EXPECT_EQ(r.desfecho, Desfecho::Falhou);
      EXPECT_EQ(vistos, (QStringList{"antes 1 1", "depois 0 0 0", "outro"}));
      EXPECT_EQ(retrato(), antes);
      confereMensagem("sem impressora");
    } else {
      EXPECT_EQ(r.desfecho, Desfecho::Gravada);
      EXPECT_TRUE(vistos.isEmpty()) << vistos.join(", ").toStdString();
    }
    msgs().reset();
  }
}

TEST_P(FrameTest, UmCupomRecusadoNaoDeixaVenda) {
  QString rotina;
  qint64 numero = 0;
  CupomFiscal::DefineSubstituto([&](const QString& r, qint64 ped, const QString&, Currency, const xarray::XArray&,
                                    Currency) {
    rotina = r;
    numero = ped;
    // The coupon routine writes on the order inside the transaction; that goes too.
    cnnBanco.Execute("update pedidos set ped_numcf = 99 where ped_numero = ?", {ped});
    return false;
  });
  msgs().answerAll();
  VendaDocumento d = venda();
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
  t.depois([](db::Connection&, const VendaDocumento& v, const RastroVenda&, QString&) {
    xarray::XArray especies;
    return CupomFiscal::Emite("daruma", CupomFiscal::ModelosBalcao(), v.chave.ped_numero, v.chave.ped_compl,
                              Currency(), especies, v.total);
  });
  const ResultadoGravacao r = t.executa(d);
  EXPECT_EQ(rotina, "CupomFiscalDaruma");
  EXPECT_EQ(numero, 501);
  EXPECT_EQ(r.desfecho, Desfecho::Falhou);
  EXPECT_EQ(retrato(), antes);
  confereMensagem("");
}

TEST_P(FrameTest, UmaRecusaDaRegraDesfazSemGravarEAvisaComOTextoDela) {
  // Returned goods worth more than the sale, without 6/"83".
  cnnBanco.Execute("update parametros set par_descricao = 'N' where par_tabela = 6 and par_posicao = '83'");
  antes = retrato();
  VendaDocumento d = venda();
  d.total = Dinheiro("-5");
  msgs().answerAll();
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
  const ResultadoGravacao r = t.executa(d);
  EXPECT_EQ(r.desfecho, Desfecho::Recusada);
  EXPECT_EQ(retrato(), antes);
  confereMensagem("O valor da troca esta menor que o valor da vendas!");
}

TEST_P(FrameTest, OGanchoDoNumeroRecusaEOsGanchosVeemAOrdemDosPassos) {
  QStringList ordem;
  GanchosVenda g;
  g.numeroPedido = [&](db::Connection&, VendaDocumento& d, QString& texto) {
    ordem << "numero";
    if (d.chave.ped_numero == 13) {
      texto = "Já existe um pedido com esse número e complemento!";
      return false;
    }
    d.chave.ped_numero = 502;  // the slip takes its number here
    return true;
  };
  g.antesDoPedido = [&](db::Connection&, VendaDocumento&, QString&) {
    ordem << QString("antes:%1").arg(conta("pedidos"));
    return true;
  };
  g.depoisDoPedido = [&](db::Connection&, const VendaDocumento&, RastroVenda&) {
    ordem << QString("depois:%1").arg(conta("pedidos"));
  };
  VendaDocumento d = venda();
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao(), g);
  const ResultadoGravacao r = t.executa(d);
  ASSERT_EQ(r.desfecho, Desfecho::Gravada) << r.mensagem.toStdString();
  EXPECT_EQ(r.ped_numero, 502);
  EXPECT_EQ(r.rastro.pedido.ped_numero, 502);
  EXPECT_EQ(ordem, QStringList({"numero", "antes:0", "depois:1"}));

  antes = retrato();
  msgs().answerAll();
  VendaDocumento outra = venda();
  outra.chave.ped_numero = 13;
  TransacaoVenda t2(cnnBanco, PerfilVenda::Balcao(), g);
  EXPECT_EQ(t2.executa(outra).desfecho, Desfecho::Recusada);
  EXPECT_EQ(retrato(), antes);
  confereMensagem("Já existe um pedido com esse número e complemento!");
}

TEST_P(FrameTest, DentroDeUmaTransacaoDoChamadorSoDesfazOQueFez) {
  cnnBanco.BeginTrans();
  cnnBanco.Execute("update produtos_detalhe set prod_estatual = 40 where prod_codigo = 'P1'");
  msgs().answerAll();
  VendaDocumento d = venda();
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
  t.depois([](db::Connection&, const VendaDocumento&, const RastroVenda&, QString&) { return false; });
  EXPECT_EQ(t.executa(d).desfecho, Desfecho::Falhou);
  EXPECT_EQ(cnnBanco.transactionLevel(), 1);
  EXPECT_EQ(conta("pedidos"), 0);
  db::Recordset rs;
  rs.Open("select prod_estatual from produtos_detalhe where prod_codigo = 'P1'", cnnBanco, db::Mode::Static);
  EXPECT_EQ(rs.value(0).toInt(), 40);
  cnnBanco.RollbackTrans();
}

VESK_DB_SUITE(FrameTest);

// The documents numbered from one last-number row: a company of several digits splits the
// row more than one way; zeros before a company's digits are not one.
TEST(SeriesDaLinha, EveryCompanyAndSeriesThatComposeTheRow) {
  using Pares = QVector<std::pair<short, QString>>;
  EXPECT_EQ(SeriesDaLinha("412", false), (Pares{{2, "1"}}));
  EXPECT_EQ(SeriesDaLinha("412", true), (Pares{{1, "2"}}));
  EXPECT_EQ(SeriesDaLinha("4112", false), (Pares{{12, "1"}, {2, "11"}}));
  EXPECT_EQ(SeriesDaLinha("4112", true), (Pares{{1, "12"}, {11, "2"}}));
  EXPECT_EQ(SeriesDaLinha("4U01", false), (Pares{{1, "U0"}}));
  EXPECT_EQ(SeriesDaLinha("41", false), Pares{});
  EXPECT_EQ(SeriesDaLinha("512", true), Pares{});
}

}  // namespace
