// The delivery's state machine: each allowed move with its columns and history row, each
// refused one writing nothing, the history and run numbering, and the desk's batches.

#include <QSqlQuery>
#include <atomic>
#include <thread>

#include "sales/deliveries/LoteEntregas.h"
#include "sales/deliveries/tests/EntregasFixture.h"
#include "sales/posting/tests/Estacoes.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

using namespace entteste;
using entregas::Operacao;

class EstadoEntregaTest : public EntregasTest {};

struct CasoMove {
  const char* nome;
  Operacao op;
  const char* motivo;
  QStringList estado, historico;  // when allowed
};

TEST_P(EstadoEntregaTest, EachMoveRunsOnlyFromItsStatusWithItsColumnsAndHistoryRow) {
  const entregas::DadosInicio inicio{5, 13, QStringLiteral(" C7 ")};
  const CasoMove casos[] = {
      {"start", Operacao::Inicio, "", {"1|5|13| C7 "}, {"2|1|supervisor|ENTREGA COLOCADA EM TRÂNSITO"}},
      {"finish", Operacao::Finalizacao, "", {"2|5|7|C1"}, {"2|2|supervisor|ENTREGA FINALIZADA"}},
      {"return", Operacao::Retorno, "cliente ausente ", {"0|-|-|-"}, {"2|0|supervisor|CLIENTE AUSENTE "}},
      {"cancel", Operacao::Cancelamento, "desistiu", {"0|-|-|-"}, {"2|9|supervisor|DESISTIU"}},
      {"reactivation", Operacao::Reativacao, "", {"0|-|-|-"}, {"2|0|supervisor|REATIVAÇÃO DE ENTREGA"}},
  };
  for (const CasoMove& c : casos) {
    SCOPED_TRACE(c.nome);
    const entregas::Transicao* t = entregas::TransicaoDe(c.op);
    ASSERT_TRUE(t);
    qint64 numero = 1;
    for (int de : {0, 1, 2, 9}) {
      apagaVendas();
      entrega(numero, de);
      const QStringList antes = estado(numero);
      cnnBanco.BeginTrans();
      const bool movida = entregas::Move(cnnBanco, chave(numero), c.op, strUsuario, QString::fromUtf8(c.motivo), inicio);
      cnnBanco.CommitTrans();
      if (de != t->de) {
        EXPECT_FALSE(movida) << "from " << de;
        EXPECT_EQ(estado(numero), antes) << "from " << de;
        EXPECT_TRUE(historico(numero).isEmpty()) << "from " << de;
        continue;
      }
      ASSERT_TRUE(movida);
      QStringList esperado = c.estado;
      if (c.op == Operacao::Cancelamento) esperado = {"9|-|-|-"};
      EXPECT_EQ(estado(numero), esperado);
      EXPECT_EQ(historico(numero), c.historico);
      // The database's own clock, to the second.
      QSqlQuery q = cnnBanco.Run("select ent_st_datahora from entregas_status where ent_st_sequencia = 2");
      ASSERT_TRUE(q.next());
      const QDateTime quando = cnnBanco.fromDb(q.value(0), q.isNull(0)).toDateTime();
      EXPECT_LT(qAbs(quando.secsTo(QDateTime::currentDateTime())), 120) << quando.toString().toStdString();
    }
  }
}

TEST_P(EstadoEntregaTest, StatusLabelsComeFromTheDialectsExpression) {
  for (int s : {0, 1, 2, 9, 5}) {
    apagaVendas();
    entrega(1, s);
    QStringList r = linhas("select " + entregas::RotuloStatusSQL("ent_status") + " from entregas");
    EXPECT_EQ(r, QStringList{s == 5 ? QString() : entregas::RotuloStatus(s)}) << s;
  }
}

TEST_P(EstadoEntregaTest, TheCreationWritesSequenceOneAndTheFirstMoveSequenceTwo) {
  sql("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, col_codigo) "
      "values (1, 1, 40, 'A', ?, 9)",
      {finteste::kCliente});
  EXPECT_EQ(entregas::ProximaSequenciaStatus(cnnBanco, chave(40)), 1);
  entregas::EnderecoEntrega e;
  e.ender = "RUA B, 2";
  e.cep = 1310100;
  e.uf = "SP";
  cnnBanco.BeginTrans();
  entregas::CriaEntrega(cnnBanco, chave(40), e, vb::Currency::parse("12.5"), finteste::kDia, QTime(14, 30, 5, 300),
                        "caixa");
  cnnBanco.CommitTrans();
  EXPECT_EQ(linhas("select ent_status, col_codigo, ent_romaneio, ent_data, ent_ender, ent_cep, ent_uf, ent_vr_troco, "
                   "ent_num_ent from entregas"),
            QStringList{"0|-|-|2026-01-15|RUA B, 2|1310100|SP|12.5|-"});
  EXPECT_EQ(linhas("select ent_st_sequencia, ent_st_status, ent_st_datahora, ent_st_usuario, ent_st_observacao "
                   "from entregas_status"),
            QStringList{"1|0|2026-01-15 14:30:05|caixa|-"});
  EXPECT_EQ(entregas::ProximaSequenciaStatus(cnnBanco, chave(40)), 2);
  cnnBanco.BeginTrans();
  EXPECT_TRUE(entregas::Move(cnnBanco, chave(40), Operacao::Cancelamento, strUsuario, "x"));
  cnnBanco.CommitTrans();
  EXPECT_EQ(historico(40), QStringList{"2|9|supervisor|X"});
}

TEST_P(EstadoEntregaTest, RunNumbersFollowTheParameterAndAreStoredAtOnce) {
  struct {
    const char* guardado;
    qint64 numero;
    const char* depois;
  } casos[] = {{"12", 13, "13"}, {"0", 1, "1"}, {"abc", 1, "1"}, {" 7 romaneio", 8, "8"}, {nullptr, 0, nullptr}};
  for (const auto& c : casos) {
    sql("delete from parametros where par_tabela = 6 and par_posicao = '23'");
    if (c.guardado) parametro(6, "23", c.guardado);
    EXPECT_EQ(entregas::ProximoRomaneio(cnnBanco), c.numero) << (c.guardado ? c.guardado : "missing");
    EXPECT_EQ(linhas("select par_descricao from parametros where par_tabela = 6 and par_posicao = '23'"),
              c.depois ? QStringList{c.depois} : QStringList{});
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  }
}

TEST_P(EstadoEntregaTest, TwoStationsNeverDrawTheSameRunNumber) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "several writing stations need PostgreSQL";
  parametro(6, "23", "100");
  constexpr int kPorEstacao = 15;
  std::vector<qint64> numeros[2];
  std::atomic<int> prontas{0};
  auto estacao = [&](int i) {
    db::Connection cn;
    cn.Open(fresh->connectionText());
    ++prontas;
    while (prontas < 2) std::this_thread::yield();
    for (int n = 0; n < kPorEstacao; ++n) numeros[i].push_back(entregas::ProximoRomaneio(cn));
  };
  std::thread a(estacao, 0), b(estacao, 1);
  a.join();
  b.join();
  QSet<qint64> todos;
  for (const auto& v : numeros)
    for (qint64 n : v) {
      EXPECT_GT(n, 100);
      todos.insert(n);
    }
  EXPECT_EQ(todos.size(), 2 * kPorEstacao);
  EXPECT_EQ(linhas("select par_descricao from parametros where par_tabela = 6 and par_posicao = '23'"),
            QStringList{QString::number(100 + 2 * kPorEstacao)});
}

TEST_P(EstadoEntregaTest, ABatchMovesTheEligibleRowsAndSkipsTheOthers) {
  entrega(1, 0);
  entrega(2, 1);
  entrega(3, 0);
  entrega(4, 1);  // listed as pending, but another station started it meanwhile
  const QVector<entregas::LinhaLote> linhas{{chave(1), 0}, {chave(2), 1}, {chave(3), 0}, {chave(4), 0}};
  entregas::ResultadoLote r =
      entregas::ExecutaLote(cnnBanco, linhas, Operacao::Inicio, strUsuario, {}, {5, 21, QStringLiteral("0")});
  EXPECT_FALSE(r.falhou);
  EXPECT_EQ(r.movidas, 2);
  EXPECT_EQ(r.ignoradas, 2);
  EXPECT_EQ(estado(1), QStringList{"1|5|21|0"});
  EXPECT_EQ(estado(3), QStringList{"1|5|21|0"});
  EXPECT_EQ(estado(2), QStringList{"1|5|7|C1"});
  EXPECT_EQ(estado(4), QStringList{"1|5|7|C1"});
  EXPECT_TRUE(historico(4).isEmpty());

  // None eligible: nothing written, every row skipped.
  r = entregas::ExecutaLote(cnnBanco, {{chave(1), 1}, {chave(3), 1}}, Operacao::Cancelamento, strUsuario, "x");
  EXPECT_EQ(r.movidas, 0);
  EXPECT_EQ(r.ignoradas, 2);
  EXPECT_EQ(estado(1), QStringList{"1|5|21|0"});
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

TEST_P(EstadoEntregaTest, AFinishOpensTheWindowOnlyForDeliveriesStillInTransit) {
  entrega(1, 1);
  entrega(2, 1);
  entrega(3, 1);
  entrega(4, 2);  // finished by another station after this one listed it
  QList<qint64> abertas;
  auto finaliza = [&](const entregas::ChaveEntrega& k, const entregas::ComecaFinalizacao& comeca) {
    abertas << k.ped_numero;
    // Nothing open while the window is filled; its Confirm begins the finish's transaction.
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    if (!comeca()) return false;
    sql("insert into mov_finan (emp_codigo, movto_data, login_id, movto_seq, movto_tipo) values (1, ?, 'x', ?, 3)",
        {finteste::kDia, int(k.ped_numero)});
    return k.ped_numero != 2;  // the window cancelled for the second
  };
  const QVector<entregas::LinhaLote> lista{{chave(1), 1}, {chave(2), 1}, {chave(3), 1}, {chave(4), 1}};
  const entregas::ResultadoLote r = entregas::ExecutaLote(cnnBanco, lista, Operacao::Finalizacao, strUsuario, {}, {}, finaliza);
  EXPECT_EQ(abertas, (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(r.movidas, 2);
  EXPECT_EQ(r.ignoradas, 1);
  EXPECT_EQ(estado(1).value(0).left(1), "2");
  EXPECT_EQ(estado(2).value(0).left(1), "1");
  EXPECT_EQ(estado(3).value(0).left(1), "2");
  // The cancelled window's postings are undone with its transaction.
  EXPECT_EQ(linhas("select movto_seq from mov_finan order by movto_seq"), (QStringList{"1", "3"}));
}

// Each finish commits on its own: a failure loses the delivery in hand only, and the batch stops.
TEST_P(EstadoEntregaTest, AFailureInTheThirdFinishUndoesThatOneOnly) {
  entrega(1, 1);
  entrega(2, 1);
  entrega(3, 1);
  entrega(4, 1);
  QList<qint64> abertas;
  auto finaliza = [&](const entregas::ChaveEntrega& k, const entregas::ComecaFinalizacao& comeca) {
    abertas << k.ped_numero;
    if (!comeca()) return false;
    sql("insert into mov_finan (emp_codigo, movto_data, login_id, movto_seq, movto_tipo) values (1, ?, 'x', ?, 3)",
        {finteste::kDia, int(k.ped_numero)});
    if (k.ped_numero == 3) sql("insert into tabela_que_nao_existe values (1)");
    return true;
  };
  const entregas::ResultadoLote r =
      entregas::ExecutaLote(cnnBanco, {{chave(1), 1}, {chave(2), 1}, {chave(3), 1}, {chave(4), 1}},
                            Operacao::Finalizacao, strUsuario, {}, {}, finaliza);
  EXPECT_TRUE(r.falhou);
  EXPECT_FALSE(r.erro.isEmpty());
  EXPECT_EQ(r.movidas, 2);
  EXPECT_EQ(abertas, (QList<qint64>{1, 2, 3}));
  for (int n : {1, 2}) EXPECT_EQ(estado(n).value(0).left(1), "2") << n;
  for (int n : {3, 4}) {
    EXPECT_EQ(estado(n), QStringList{"1|5|7|C1"}) << n;
    EXPECT_TRUE(historico(n).isEmpty()) << n;
  }
  EXPECT_EQ(linhas("select movto_seq from mov_finan order by movto_seq"), (QStringList{"1", "2"}));
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

TEST_P(EstadoEntregaTest, TwoStationsFinishingOneDeliveryPostItOnce) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "two writing stations need PostgreSQL";
  entrega(1, 1);
  db::Connection outra;
  outra.Open(fresh->connectionText());
  int postadas = 0;
  // While this station's finishing window is open, the other finishes the same delivery.
  auto finaliza = [&](const entregas::ChaveEntrega& k, const entregas::ComecaFinalizacao& comeca) {
    const entregas::ResultadoLote dela = entregas::ExecutaLote(
        outra, {{k, 1}}, Operacao::Finalizacao, "outro", {}, {},
        [&](const entregas::ChaveEntrega&, const entregas::ComecaFinalizacao& delaComeca) {
          if (!delaComeca()) return false;
          outra.Execute("insert into mov_finan (emp_codigo, movto_data, login_id, movto_seq, movto_tipo) "
                        "values (1, ?, 'outro', 1, 3)",
                        {finteste::kDia});
          ++postadas;
          return true;
        });
    EXPECT_EQ(dela.movidas, 1);
    // This window's Confirm finds the delivery finished: nothing of it is posted.
    if (!comeca()) return false;
    sql("insert into mov_finan (emp_codigo, movto_data, login_id, movto_seq, movto_tipo) values (1, ?, 'eu', 1, 3)",
        {finteste::kDia});
    ++postadas;
    return true;
  };
  const entregas::ResultadoLote r =
      entregas::ExecutaLote(cnnBanco, {{chave(1), 1}}, Operacao::Finalizacao, strUsuario, {}, {}, finaliza);
  EXPECT_FALSE(r.falhou) << r.erro.toStdString();
  EXPECT_EQ(r.movidas, 0);
  EXPECT_EQ(r.ignoradas, 1);
  EXPECT_EQ(linhas("select login_id from mov_finan"), QStringList{"outro"});
  EXPECT_EQ(linhas("select ent_st_usuario from entregas_status where ent_st_status = 2"), QStringList{"outro"});
}

// The finishing window left open 8 s holds no other program: another process records on the
// same database (one SQLite file, or the server) meanwhile, without waiting and without being
// told that someone is recording; the finish begins its transaction at the window's Confirm.
TEST_P(EstadoEntregaTest, AFinishingWindowLeftOpenHoldsNoOtherProgram) {
  entrega(1, 1);
  QString outro;
  bool terminou = false;
  auto finaliza = [&](const entregas::ChaveEntrega& k, const entregas::ComecaFinalizacao& comeca) {
    const QString saida = root->file("entrega-outro.txt");
    QProcessEnvironment env = postingtest::AmbienteEstacao();
    env.insert("VESK_GR_CONEXAO", fresh->connectionText() + (cnnBanco.engine() == db::Engine::SQLite
                                                                 ? QStringLiteral(";Busy Timeout=2000")
                                                                 : QStringLiteral(";Lock Timeout=2000")));
    env.insert("VESK_GR_SAIDA", saida);
    auto p = postingtest::NovaEstacao(env, saida + ".log");
    QElapsedTimer aberta;
    aberta.start();
    postingtest::IniciaEstacao(*p, QStringLiteral("EntregaTrabalhador.DISABLED_Grava"));
    terminou = postingtest::TerminaEstacao(*p, 120000);
    while (aberta.elapsed() < 8000) QThread::msleep(50);
    QFile f(saida);
    if (f.open(QIODevice::ReadOnly)) outro = QString::fromUtf8(f.readAll());
    if (!comeca()) return false;
    sql("insert into mov_finan (emp_codigo, movto_data, login_id, movto_seq, movto_tipo) values (1, ?, 'x', ?, 3)",
        {finteste::kDia, int(k.ped_numero)});
    return true;
  };
  const entregas::ResultadoLote r =
      entregas::ExecutaLote(cnnBanco, {{chave(1), 1}}, Operacao::Finalizacao, strUsuario, {}, {}, finaliza);
  EXPECT_FALSE(r.falhou) << r.erro.toStdString();
  EXPECT_EQ(r.movidas, 1);
  EXPECT_TRUE(terminou);
  EXPECT_TRUE(outro.contains("GRAVADA")) << outro.toStdString();
  EXPECT_FALSE(outro.contains("AVISO")) << outro.toStdString();
  EXPECT_EQ(linhas("select login_id from mov_finan order by login_id"), (QStringList{"outro", "x"}));
}

VESK_DB_SUITE(EstadoEntregaTest);

// The other program of the test above: one write transaction (VESK_GR_* name its database and
// its output), every wait told and given up.
TEST(EntregaTrabalhador, DISABLED_Grava) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_GR_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_GR_CONEXAO"), QStringLiteral("CAIXA-2"),
                                             QStringLiteral("outro"));
  db::Connection::setAoEsperar([&](const QString& t) {
    diz(QStringLiteral("AVISO ") + t);
    return false;
  });
  try {
    cnnBanco.BeginTrans();
    cnnBanco.Execute("insert into mov_finan (emp_codigo, movto_data, login_id, movto_seq, movto_tipo) "
                     "values (1, ?, 'outro', 99, 3)",
                     {finteste::kDia});
    cnnBanco.CommitTrans();
    diz(QStringLiteral("GRAVADA"));
  } catch (const vb::Error& e) {
    if (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
    diz(QStringLiteral("FALHOU ") + e.description());
  }
  db::Connection::setAoEsperar({});
  cnnBanco.Close();
  Sessao::Reinicia();
}

}  // namespace

#include "sales/deliveries/CriacaoEntrega.h"
#include "sales/posting/GravaVenda.h"

namespace {

using namespace entteste;

class CriacaoEntregaTest : public EntregasTest {};

TEST_P(CriacaoEntregaTest, TheSaleHookWritesTheDeliveryWithTheOrderAndItsChange) {
  EXPECT_EQ(entregas::TrocoEntrega(vb::Currency::parse("50"), vb::Currency::parse("42.3")), vb::Currency::parse("7.7"));
  EXPECT_EQ(entregas::TrocoEntrega(vb::Currency::parse("42.3"), vb::Currency::parse("42.3")), vb::Currency());
  EXPECT_EQ(entregas::TrocoEntrega(vb::Currency(), vb::Currency::parse("42.3")), vb::Currency());
  EXPECT_EQ(entregas::TrocoEntrega(vb::Currency::parse("10.005"), vb::Currency()), vb::Currency::parse("10.01"));
  entregas::EnderecoEntrega e;
  e.ender = "RUA C, 3";
  e.cep = 1310100;
  vendas::VendaDocumento doc = finteste::FinanceiroTest::venda();
  vendas::RastroVenda rastro;
  cnnBanco.BeginTrans();
  entregas::GanchoEntrega(e, vb::Currency::parse("50"), vb::Currency::parse("37.5"))(cnnBanco, doc, rastro);
  cnnBanco.CommitTrans();
  EXPECT_EQ(linhas("select ped_numero, ped_compl, ent_status, ent_data, ent_ender, ent_cep, ent_vr_troco from entregas"),
            QStringList{"123|CF|0|2026-01-15|RUA C, 3|1310100|12.5"});
  EXPECT_EQ(linhas("select ent_st_sequencia, ent_st_status, ent_st_datahora, ent_st_usuario from entregas_status"),
            QStringList{"1|0|2026-01-15 10:00:00|supervisor"});
}

VESK_DB_SUITE(CriacaoEntregaTest);

}  // namespace
