// Stations that must not stop one another: separate processes of this executable, on one
// database, as a shop runs them.
//
// - A counter and the slip sale of one establishment, sharing its complement, on one SQLite
//   file (a shop without a server) and on PostgreSQL, after five counter sales already stored:
//   every sale of both is recorded, no slip is refused for a number a counter sale holds and no
//   write fails for a lock it did not wait for.
// - Two counters of one invoice series, the first leaving its receipt question unanswered: the
//   second is told within the lock time-out which station holds the series, waits on, and
//   records once the first answers.
// - Counters and a slip while their server connections are killed: the sale in hand is reported
//   not recorded with the engine's cause, the next one reopens the connection and records.
//
// The worker is a disabled test the race runs in the child processes (VESK_ESP_* name its
// database, its part, its complement, its product, its sales and the file it reports in).

#include "sales/posting/GravaVenda.h"
#include "sales/posting/Numeracao.h"
#include "sales/posting/TransacaoVenda.h"
#include "sales/posting/tests/Estacoes.h"
#include "sales/posting/tests/PostingFixture.h"
#include "sales/slip/IncluirComanda.h"

#include "common/ParamChaves.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/Clock.h"
#include "tests/support/kit/PostgresProprio.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QThread>

#include <memory>
#include <vector>

namespace {

using vb::Currency;
using namespace vendas;

const QString kSerieEsp = QStringLiteral("1");

qint64 espUm(const QString& sql, const QVariantList& p = {}) {
  QSqlQuery q = cnnBanco.Run(sql, p);
  return q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() : 0;
}

// A sale of two lines of the station's product, paid at the desk.
VendaDocumento espVenda(const QString& complemento, qint64 numero, const QString& produto, const QString& login) {
  const QDate hoje = ui::clock().today();
  VendaDocumento d;
  d.chave = {1, 1, numero, complemento};
  d.dataVenda = hoje;
  d.login = login;
  d.cf_docto = kConsumidor;
  d.tab_codigo = 1;
  d.cabecalho = {{"ped_natoper", "5102"}, {"ped_nocomp", ""}, {"ped_data", hoje, Escrita::SoSeNulo}, {"login_id", login}};
  for (int i = 0; i < 2; ++i) {
    LinhaProduto p;
    p.prod_codigo = produto;
    p.item_descr = QStringLiteral("DIPIRONA SÓDICA 500MG ") + produto;
    p.item_unidade = QStringLiteral("UN");
    p.item_vlunit = p.item_subtotal = p.item_total = Currency(5);
    p.item_qtde = Currency(1);
    d.produtos << p;
  }
  d.total = Currency(10);
  d.pagamento.parcelas << Parcela{1, hoje.addMonths(1), Currency(10), kParcelaCredito};
  d.cf_docto = QStringLiteral("987.654.321-00");
  return d;
}

class EsperasEstacoesTest : public postingtest::PostingFixture {
 protected:
  void SetUp() override {
    PostingFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    for (const char* p : {"P1", "P2", "P3"}) produto(QString::fromLatin1(p), 100000, 1, {}, 10);
    cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values (?, 'JOSÉ DA SILVA')", {QStringLiteral("987.654.321-00")});
    for (auto [posicao, valor] : {std::pair{"82", "N"}, {"83", "S"}, {"21", "1"}, {"22", "5"}})
      parametro(6, QString::fromLatin1(posicao), QString::fromLatin1(valor));
    parametro(6, Param::UltimaNotaDaSerie(kSerieEsp, 1).codigo(), "0");
  }

  struct Estacao {
    QString papel, compl_, produto, extra;  // extra: the manual invoice's series, when it has one
    int vendas = 0;
    int formMs = 0;
  };
  struct Rodando {
    std::unique_ptr<QProcess> p;
    QString saida, registro;
  };

  // The station's name, this test process's own (other tests share the server).
  static QString estacao(int n) { return QStringLiteral("ESTACAO-%1-%2").arg(QCoreApplication::applicationPid()).arg(n); }

  QString conexao(int esperaMs = 0) const {
    QString t = fresh->connectionText();
    if (esperaMs > 0)
      t += fresh->engine() == db::Engine::SQLite ? QStringLiteral(";Busy Timeout=%1").arg(esperaMs)
                                                 : QStringLiteral(";Lock Timeout=%1").arg(esperaMs);
    return t;
  }

  Rodando inicia(const Estacao& e, int n, const QString& texto) {
    Rodando r;
    r.saida = root->file(QStringLiteral("esp-%1.txt").arg(n));
    r.registro = root->file(QStringLiteral("esp-%1.log").arg(n));
    QProcessEnvironment env = postingtest::AmbienteEstacao();
    env.insert("VESK_ESP_CONEXAO", texto);
    env.insert("VESK_ESP_PAPEL", e.papel);
    env.insert("VESK_ESP_COMPL", e.compl_);
    env.insert("VESK_ESP_PRODUTO", e.produto);
    env.insert("VESK_ESP_VENDAS", QString::number(e.vendas));
    env.insert("VESK_ESP_FORM_MS", QString::number(e.formMs));
    env.insert("VESK_ESP_SERIE", e.extra);
    env.insert("VESK_ESP_ESTACAO", estacao(n));
    env.insert("VESK_ESP_SAIDA", r.saida);
    env.insert("VESK_ESP_SEGUE", root->file(QStringLiteral("esp-segue")));
    r.p = postingtest::NovaEstacao(env, r.registro);
    postingtest::IniciaEstacao(*r.p, QStringLiteral("EsperasTrabalhador.DISABLED_Estacao"));
    return r;
  }

  QStringList linhas(const Rodando& r) const {
    QFile f(r.saida);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  static QStringList com(const QStringList& l, const QString& inicio) {
    QStringList r;
    for (const QString& s : l)
      if (s.startsWith(inicio)) r << s;
    return r;
  }
  // Until every station has recorded its first sale (or ended): what a restart or a dropped
  // connection must meet is stations in the middle of their sales, however slowly a loaded
  // machine starts them.
  void esperaVendendo(const std::vector<Rodando>& r) {
    QElapsedTimer espera;
    espera.start();
    const auto vendendo = [&] {
      for (const Rodando& e : r)
        if (e.p->state() != QProcess::NotRunning && com(linhas(e), "GRAVADA").isEmpty()) return false;
      return true;
    };
    while (!vendendo() && espera.elapsed() < 120000) QThread::msleep(20);
  }
  void termina(Rodando& r) {
    EXPECT_TRUE(postingtest::TerminaEstacao(*r.p, 180000))
        << r.registro.toStdString() << ":\n" << root->readFile(QFileInfo(r.registro).fileName()).toStdString();
  }
  // Every order recorded by the stations whole: its two lines and its instalment (the orders
  // stored before them, numbered up to `antes` under "1", are headers only).
  void confereInteiras(int antes = 0) {
    const QVariantList a{antes};
    EXPECT_EQ(espUm("select count(*) from pedidos p where (select count(*) from pedidos_itens i where i.emp_codigo = "
                    "p.emp_codigo and i.est_codigo = p.est_codigo and i.ped_numero = p.ped_numero and i.ped_compl = "
                    "p.ped_compl) <> 2 and (p.ped_compl <> '1' or p.ped_numero > ?)", a),
              0);
    EXPECT_EQ(espUm("select count(*) from pedidos_itens i where not exists (select 1 from pedidos p where p.emp_codigo = "
                    "i.emp_codigo and p.est_codigo = i.est_codigo and p.ped_numero = i.ped_numero and p.ped_compl = "
                    "i.ped_compl)"),
              0);
    EXPECT_EQ(espUm("select count(*) from pedidos p where not exists (select 1 from pedidos_parcelas f where "
                    "p.emp_codigo = f.emp_codigo and p.est_codigo = f.est_codigo and p.ped_numero = f.ped_numero and "
                    "p.ped_compl = f.ped_compl) and (p.ped_compl <> '1' or p.ped_numero > ?)", a),
              0);
  }
};

TEST_P(EsperasEstacoesTest, BalcaoEComandaDoMesmoComplementoVendemLadoALadoSemRecusaNemTrava) {
  // Five counter sales already stored under the establishment's complement.
  for (int n = 1; n <= 5; ++n)
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_status, ped_tipo) "
                     "values (1, 1, ?, '1', ?, 2, 'S')",
                     {n, kConsumidor});
  constexpr int kVendas = 8;
  std::vector<Rodando> r;
  r.push_back(inicia({QStringLiteral("balcao"), QStringLiteral("1"), QStringLiteral("P1"), {}, kVendas, 0}, 1, conexao()));
  r.push_back(inicia({QStringLiteral("comanda"), QStringLiteral("1"), QStringLiteral("P2"), {}, kVendas, 0}, 2, conexao()));
  for (Rodando& e : r) termina(e);
  for (const Rodando& e : r) {
    const QStringList l = linhas(e);
    EXPECT_EQ(com(l, "GRAVADA").size(), kVendas) << l.join('\n').toStdString();
    EXPECT_TRUE(com(l, "FALHOU").isEmpty()) << l.join('\n').toStdString();
    EXPECT_TRUE(com(l, "RECUSADA").isEmpty()) << l.join('\n').toStdString();
  }
  EXPECT_EQ(espUm("select count(*) from pedidos where ped_compl = '1'"), 5 + 2 * kVendas);
  confereInteiras(5);
}

TEST_P(EsperasEstacoesTest, OCaixaQueEsperaASerieDeOutroEAvisadoDeQuemATemESegueQuandoElaResponde) {
  std::vector<Rodando> r;
  // The first leaves its receipt question unanswered until the file "esp-segue" appears.
  r.push_back(inicia({QStringLiteral("segura"), QStringLiteral("A"), QStringLiteral("P1"), kSerieEsp, 1, 0}, 1, conexao(1000)));
  QElapsedTimer relogio;
  relogio.start();
  while (com(linhas(r[0]), "PRONTA").isEmpty() && relogio.elapsed() < 60000) QThread::msleep(20);
  ASSERT_FALSE(com(linhas(r[0]), "PRONTA").isEmpty()) << root->readFile(QFileInfo(r[0].registro).fileName()).toStdString();
  r.push_back(inicia({QStringLiteral("balcao"), QStringLiteral("B"), QStringLiteral("P2"), kSerieEsp, 1, 0}, 2, conexao(1000)));
  relogio.restart();
  while (com(linhas(r[1]), "AVISO").isEmpty() && relogio.elapsed() < 60000) QThread::msleep(20);
  const qint64 avisadoEm = relogio.elapsed();
  const QStringList avisos = com(linhas(r[1]), "AVISO");
  ASSERT_FALSE(avisos.isEmpty()) << root->readFile(QFileInfo(r[1].registro).fileName()).toStdString();
  EXPECT_TRUE(avisos[0].contains(estacao(1) + QStringLiteral(" (caixaA)"))) << avisos[0].toStdString();
  EXPECT_LT(avisadoEm, 30000);
  EXPECT_TRUE(com(linhas(r[1]), "GRAVADA").isEmpty()) << "the series is the first one's until it answers";
  // The first one answers: both record, with the next numbers of the series.
  QFile segue(root->file(QStringLiteral("esp-segue")));
  ASSERT_TRUE(segue.open(QIODevice::WriteOnly));
  segue.close();
  for (Rodando& e : r) termina(e);
  for (const Rodando& e : r) EXPECT_EQ(com(linhas(e), "GRAVADA").size(), 1) << linhas(e).join('\n').toStdString();
  EXPECT_EQ(espUm("select count(distinct ped_nf) from pedidos where ped_serienf = ?", {kSerieEsp}), 2);
  EXPECT_EQ(espUm("select max(ped_nf) from pedidos where ped_serienf = ?", {kSerieEsp}), 2);
}

TEST_P(EsperasEstacoesTest, ConexoesDerrubadasNoMeioDasVendasSaoRetomadasPelaAcaoSeguinte) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "a connection the server drops: PostgreSQL";
  constexpr int kVendas = 12;
  std::vector<Rodando> r;
  r.push_back(inicia({QStringLiteral("balcao"), QStringLiteral("E1"), QStringLiteral("P1"), {}, kVendas, 0}, 1, conexao()));
  r.push_back(inicia({QStringLiteral("balcao"), QStringLiteral("E2"), QStringLiteral("P2"), {}, kVendas, 0}, 2, conexao()));
  r.push_back(inicia({QStringLiteral("comanda"), QStringLiteral("1"), QStringLiteral("P3"), {}, kVendas, 40}, 3, conexao()));
  // Kills every station's backend a few times while they sell, as a restart of the server does.
  QElapsedTimer relogio;
  relogio.start();
  int derrubadas = 0;
  esperaVendendo(r);
  for (int vez = 0; vez < 4; ++vez) {
    QThread::msleep(vez == 0 ? 100 : 350);
    derrubadas += int(espUm("select count(*) from (select pg_terminate_backend(pid) from pg_stat_activity where "
                            "application_name like ?) m",
                            {QStringLiteral("ESTACAO-%1-%").arg(QCoreApplication::applicationPid())}));
  }
  for (Rodando& e : r) termina(e);
  EXPECT_GT(derrubadas, 0);
  int reabertas = 0, falhas = 0;
  for (const Rodando& e : r) {
    const QStringList l = linhas(e);
    EXPECT_EQ(com(l, "GRAVADA").size(), kVendas) << l.join('\n').toStdString();
    EXPECT_TRUE(com(l, "RECUSADA").isEmpty()) << l.join('\n').toStdString();
    for (const QString& f : com(l, "FALHOU"))
      EXPECT_TRUE(f.contains(QStringLiteral("conexão com o banco de dados foi perdida"))) << f.toStdString();
    falhas += int(com(l, "FALHOU").size());
    reabertas += int(com(l, "REABERTA").size());
  }
  EXPECT_GT(reabertas, 0);
  EXPECT_GE(reabertas, falhas > 0 ? 1 : 0);
  confereInteiras();
  EXPECT_EQ(espUm("select count(*) from pedidos"), 3 * kVendas);
}

TEST_P(EsperasEstacoesTest, UmServidorReiniciadoNoMeioDasVendasERetomadoPelaAcaoSeguinte) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "a server restarted: PostgreSQL";
  // A server of this test's own, with this test's database, restarted under the stations.
  testkit::PostgresProprio servidor;
  if (!servidor.pronto()) {
    if (testkit::underCI()) FAIL() << servidor.erro().toStdString();
    GTEST_SKIP() << servidor.erro().toStdString();
  }
  const db::ConnectionString origem = db::ConnectionString::parse(fresh->connectionText());
  ASSERT_TRUE(servidor.Copia(origem.host, origem.port, origem.database)) << servidor.erro().toStdString();
  constexpr int kVendas = 10;
  std::vector<Rodando> r;
  r.push_back(inicia({QStringLiteral("balcao"), QStringLiteral("E1"), QStringLiteral("P1"), {}, kVendas, 20}, 1, servidor.conexao()));
  r.push_back(inicia({QStringLiteral("balcao"), QStringLiteral("E2"), QStringLiteral("P2"), {}, kVendas, 20}, 2, servidor.conexao()));
  r.push_back(inicia({QStringLiteral("comanda"), QStringLiteral("1"), QStringLiteral("P3"), {}, kVendas, 40}, 3, servidor.conexao()));
  esperaVendendo(r);
  ASSERT_TRUE(servidor.Reinicia()) << servidor.erro().toStdString();
  for (Rodando& e : r) termina(e);
  int reabertas = 0;
  for (const Rodando& e : r) {
    const QStringList l = linhas(e);
    EXPECT_EQ(com(l, "GRAVADA").size(), kVendas) << l.join('\n').toStdString();
    EXPECT_TRUE(com(l, "RECUSADA").isEmpty()) << l.join('\n').toStdString();
    for (const QString& f : com(l, "FALHOU"))
      EXPECT_TRUE(f.contains(QStringLiteral("conexão com o banco de dados foi perdida"))) << f.toStdString();
    reabertas += int(com(l, "REABERTA").size());
  }
  EXPECT_GT(reabertas, 0);
  cnnBanco.Close();
  cnnBanco.Open(servidor.conexao());
  confereInteiras();
  EXPECT_EQ(espUm("select count(*) from pedidos"), 3 * kVendas);
  cnnBanco.Close();
}

VESK_DB_SUITE(EsperasEstacoesTest);

// One station: VESK_ESP_VENDAS sales of its part ("balcao" the counter, "comanda" the slip,
// "segura" a counter that holds its sale open after recording until the file VESK_ESP_SEGUE
// is there), reporting each outcome, each wait told and each reopened connection.
TEST(EsperasTrabalhador, DISABLED_Estacao) {
  const QString conexao = qEnvironmentVariable("VESK_ESP_CONEXAO");
  const QString papel = qEnvironmentVariable("VESK_ESP_PAPEL");
  const QString complemento = qEnvironmentVariable("VESK_ESP_COMPL");
  const QString produto = qEnvironmentVariable("VESK_ESP_PRODUTO");
  const int vendas = qEnvironmentVariableIntValue("VESK_ESP_VENDAS");
  const int formMs = qEnvironmentVariableIntValue("VESK_ESP_FORM_MS");
  const QString segue = qEnvironmentVariable("VESK_ESP_SEGUE");
  QFile saida(qEnvironmentVariable("VESK_ESP_SAIDA"));
  ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QTextStream out(&saida);
  auto diz = [&](const QString& s) {
    out << s << '\n';
    out.flush();
  };
  const QString login = QStringLiteral("caixa") + complemento;
  const auto raiz = postingtest::AbreEstacao(conexao, qEnvironmentVariable("VESK_ESP_ESTACAO"), login);
  // A read that fails on a dropped connection tells it, as the windows do; the station goes on.
  testkit::messages().answerAll();
  db::Connection::setAoReabrir([&](const QString& t) { diz(QStringLiteral("REABERTA ") + t); });
  db::Connection::setAoEsperar([&](const QString& t) {
    diz(QStringLiteral("AVISO ") + t);
    return true;  // the cashier waits on
  });
  const bool serie = !qEnvironmentVariable("VESK_ESP_SERIE").isEmpty();
  int gravadas = 0;
  qint64 proposto = 0;
  for (int i = 0; gravadas < vendas && i < 30 * vendas; ++i) {
    VendaDocumento d;
    GanchosVenda g;
    PerfilVenda perfil = PerfilVenda::Balcao();
    try {
      if (papel == QLatin1String("comanda")) {
        // The slip: its number reserved before the transaction; a stored confirmed order refuses it.
        d = espVenda(complemento, IncluirComanda::ReservaNumero(cnnBanco, 1, 1, complemento), produto, login);
        perfil = PerfilVenda::Comanda();
        g.numeroPedido = [](db::Connection& c, VendaDocumento& doc, QString& texto) {
          EstadoGravacao e;
          LeEstadoAnterior(c, doc, e);
          if (e.statusAnterior != 2) return true;
          texto = QStringLiteral("O número dele se refere a um pedido confirmado.");
          return false;
        };
        if (formMs > 0)
          g.telaDaLinha = [formMs](db::Connection&, const VendaDocumento&, const LinhaProduto&, int) {
            QThread::msleep(formMs);
          };
      } else {
        const qint64 numero = proposto > 0 ? proposto
                                           : espUm("select coalesce(max(ped_numero), 0) + 1 from pedidos where emp_codigo = 1 "
                                                   "and est_codigo = 1 and upper(ped_compl) = ?",
                                                   {complemento.toUpper()});
        d = espVenda(complemento, numero, produto, login);
        g.numeroPedido = [&proposto](db::Connection& c, VendaDocumento& doc, QString& texto) {
          return ConfereNumeroPedido(c, doc.chave, texto, proposto);
        };
        if (serie)
          d.notaManual = NotaManual{kSerieEsp, QString::number(espUm("select par_descricao from parametros where par_tabela = 6 "
                                                                     "and par_posicao = ?",
                                                                     {Param::UltimaNotaDaSerie(kSerieEsp, 1).codigo()}) +
                                                               1)};
      }
    } catch (const std::exception& e) {
      diz(QStringLiteral("FALHOU ") + QString::fromUtf8(e.what()));
      QThread::msleep(20);
      continue;
    }
    proposto = 0;
    TransacaoVenda t(cnnBanco, perfil, g);
    t.mostraMensagem(false);
    t.depois([](db::Connection&, const VendaDocumento& doc, const RastroVenda&, QString&) {
      if (doc.notaManual)
        AvancaUltimaNota(Param::UltimaNotaDaSerie(doc.notaManual->serie, 1), doc.notaManual->numero.toLongLong());
      return true;
    });
    if (papel == QLatin1String("segura"))
      // The receipt question, left unanswered with the sale's transaction open.
      t.depois([&](db::Connection&, const VendaDocumento&, const RastroVenda&, QString&) {
        diz(QStringLiteral("PRONTA"));
        QElapsedTimer relogio;
        relogio.start();
        while (!QFile::exists(segue) && relogio.elapsed() < 60000) QThread::msleep(20);
        return true;
      });
    const ResultadoGravacao r = t.executa(d);
    if (papel == QLatin1String("balcao") && formMs > 0) QThread::msleep(formMs);  // the cashier's next sale
    if (r.desfecho == Desfecho::Gravada) {
      diz(QStringLiteral("GRAVADA %1/%2").arg(complemento).arg(r.ped_numero));
      ++gravadas;
    } else if (r.desfecho == Desfecho::Falhou) {
      diz(QStringLiteral("FALHOU ") + r.mensagem);
      QThread::msleep(20);
    } else if (r.mensagem == QStringLiteral("Já existe um pedido com esse número e complemento!")) {
      // proposed again, as the screen does
    } else {
      diz(QStringLiteral("RECUSADA ") + r.mensagem);
    }
  }
  cnnBanco.Close();
  Sessao::Reinicia();
}

}  // namespace
