// The report work rows of sessions that ended go; a running session's stay, whether it is this
// one or another process of the same station name.

#include "common/Sessao.h"
#include "common/TrabalhoSessao.h"
#include "sales/posting/tests/Estacoes.h"
#include "tests/support/kit/Session.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class TrabalhoSessaoTest : public testkit::SessionTest {
 protected:
  int linhas(const QString& tabela, const QString& coluna, const QString& chave) {
    QSqlQuery q = cnnBanco.Run("select count(*) from " + tabela + " where " + coluna + " = ?", {chave});
    return q.next() ? q.value(0).toInt() : -1;
  }
  void escreve(const QString& chave) {
    cnnBanco.Execute("insert into spool_vendas (estacao, col_codigo, cf_codigo, cf_nome, mes01) values (?, 1, 'A', 'ANA', 1)",
                     {chave});
    cnnBanco.Execute("insert into spool_mala_direta (cf_estacao, cf_docto, cf_nome, cf_status) values (?, '0', 'ANA', 0)",
                     {chave.left(50)});
  }
};

// A process that has ended: its id names no process any more.
qint64 ProcessoEncerrado() {
  QProcess p;
  p.start(QStringLiteral("true"), QStringList{});
  p.waitForStarted();
  const qint64 pid = p.processId();
  p.waitForFinished();
  return pid;
}

TEST_P(TrabalhoSessaoTest, TheRowsOfEndedSessionsGoAndARunningSessionsStay) {
  TrabalhoSessao::MarcaViva(cnnBanco);
  // This session's rows and an ended session's of this station name.
  const QString minha = Sessao::EstacaoRelatorio();
  const QString morta = QStringLiteral("%1#%2.000001").arg(strEstacao).arg(ProcessoEncerrado());
  escreve(minha);
  escreve(morta);
  // Another session of this station name, running in a process of its own until told to end.
  const QString saida = root->file("viva.txt"), segue = root->file("viva-segue");
  QProcessEnvironment env = postingtest::AmbienteEstacao();
  env.insert("VESK_TS_CONEXAO", fresh->connectionText());
  env.insert("VESK_TS_SAIDA", saida);
  env.insert("VESK_TS_SEGUE", segue);
  env.insert("VESK_TS_ESTACAO", strEstacao);
  std::vector<std::unique_ptr<QProcess>> outra;
  outra.push_back(postingtest::NovaEstacao(env, saida + ".log"));
  postingtest::IniciaEstacao(*outra[0], QStringLiteral("TrabalhoSessaoTrabalhador.DISABLED_Viva"));
  postingtest::EsperaRelatos(outra, {saida}, QStringLiteral("GRAVADA"), 120000);
  const QString relato = postingtest::LeRelato(saida);
  ASSERT_TRUE(relato.contains("GRAVADA ")) << relato.toStdString();
  const QString viva = relato.section(QStringLiteral("GRAVADA "), 1).trimmed();
  ASSERT_NE(viva, minha);
  ASSERT_EQ(linhas("spool_vendas", "estacao", viva), 1);

  EXPECT_EQ(TrabalhoSessao::RemoveEncerradas(cnnBanco), 2);
  EXPECT_EQ(linhas("spool_vendas", "estacao", minha), 1);
  EXPECT_EQ(linhas("spool_mala_direta", "cf_estacao", minha), 1);
  EXPECT_EQ(linhas("spool_vendas", "estacao", viva), 1);
  EXPECT_EQ(linhas("spool_vendas", "estacao", morta), 0);
  EXPECT_EQ(linhas("spool_mala_direta", "cf_estacao", morta), 0);

  // The other session ends: its rows go at the next sweep, this session's stay.
  ASSERT_TRUE(postingtest::DaSinal(segue));
  EXPECT_TRUE(postingtest::TerminaEstacao(*outra[0], 120000));
  EXPECT_EQ(TrabalhoSessao::RemoveEncerradas(cnnBanco), 1);
  EXPECT_EQ(linhas("spool_vendas", "estacao", viva), 0);
  EXPECT_EQ(linhas("spool_vendas", "estacao", minha), 1);
}

// The server drops this session's connection (an administrator, a restart); the next action
// opens it again, and with it the session's mark: another start of this station name, in a
// process of its own, sweeps the ended sessions' rows and leaves this one's.
TEST_P(TrabalhoSessaoTest, ASessionWhoseConnectionWasDroppedAndOpenedAgainKeepsItsRows) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "a connection the server drops: PostgreSQL";
  struct Quieto {
    db::Connection::AoReabrir antes = db::Connection::setAoReabrir({});
    ~Quieto() { db::Connection::setAoReabrir(std::move(antes)); }
  } quieto;
  TrabalhoSessao::MarcaViva(cnnBanco);
  const QString minha = Sessao::EstacaoRelatorio();
  const QString morta = QStringLiteral("%1#%2.000001").arg(strEstacao).arg(ProcessoEncerrado());
  escreve(minha);
  escreve(morta);

  db::Connection adm;
  adm.Open(fresh->connectionText());
  auto valor = [](db::Connection& cn, const QString& sql, const QVariantList& p = {}) {
    QSqlQuery q = cn.Run(sql, p);
    return q.next() ? q.value(0).toLongLong() : -1;
  };
  const qint64 pid = valor(cnnBanco, "select pg_backend_pid()");
  ASSERT_GT(pid, 0);
  valor(adm, "select pg_terminate_backend(?)", {pid});
  QElapsedTimer relogio;
  relogio.start();
  while (valor(adm, "select count(*) from pg_stat_activity where pid = ?", {pid}) > 0 && relogio.elapsed() < 60000)
    QThread::msleep(10);
  adm.Close();

  EXPECT_EQ(linhas("spool_vendas", "estacao", minha), 1);  // opened again by this call
  ASSERT_NE(valor(cnnBanco, "select pg_backend_pid()"), pid);
  EXPECT_TRUE(cnnBanco.holdsForSession(QStringLiteral("sessao")));

  const QString saida = root->file("varre.txt");
  QProcessEnvironment env = postingtest::AmbienteEstacao();
  env.insert("VESK_TS_CONEXAO", fresh->connectionText());
  env.insert("VESK_TS_SAIDA", saida);
  env.insert("VESK_TS_ESTACAO", strEstacao);
  std::vector<std::unique_ptr<QProcess>> outra;
  outra.push_back(postingtest::NovaEstacao(env, saida + ".log"));
  postingtest::IniciaEstacao(*outra[0], QStringLiteral("TrabalhoSessaoTrabalhador.DISABLED_Varre"));
  EXPECT_TRUE(postingtest::TerminaEstacao(*outra[0], 120000));
  const QString relato = postingtest::LeRelato(saida);
  EXPECT_TRUE(relato.contains("VARRIDAS 2")) << relato.toStdString();  // the ended session's two rows

  EXPECT_EQ(linhas("spool_vendas", "estacao", minha), 1);
  EXPECT_EQ(linhas("spool_mala_direta", "cf_estacao", minha), 1);
  EXPECT_EQ(linhas("spool_vendas", "estacao", morta), 0);
}

VESK_DB_SUITE(TrabalhoSessaoTest);

// Another start of station VESK_TS_ESTACAO: marks itself running, sweeps the ended sessions'
// rows and tells how many went ("VARRIDAS n").
TEST(TrabalhoSessaoTrabalhador, DISABLED_Varre) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_TS_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_TS_CONEXAO"), qEnvironmentVariable("VESK_TS_ESTACAO"),
                                             QStringLiteral("BIA"));
  TrabalhoSessao::MarcaViva(cnnBanco);
  diz(QStringLiteral("VARRIDAS %1").arg(TrabalhoSessao::RemoveEncerradas(cnnBanco)));
  cnnBanco.Close();
  Sessao::Reinicia();
}

// The other session of the test above: station VESK_TS_ESTACAO, marked as running, writes its
// rows, tells its key ("GRAVADA <key>") and ends once the file VESK_TS_SEGUE is there.
TEST(TrabalhoSessaoTrabalhador, DISABLED_Viva) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_TS_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_TS_CONEXAO"), qEnvironmentVariable("VESK_TS_ESTACAO"),
                                             QStringLiteral("ANA"));
  TrabalhoSessao::MarcaViva(cnnBanco);
  cnnBanco.Execute("insert into spool_vendas (estacao, col_codigo, cf_codigo, cf_nome, mes01) values (?, 1, 'B', 'BIA', 2)",
                   {Sessao::EstacaoRelatorio()});
  diz(QStringLiteral("GRAVADA ") + Sessao::EstacaoRelatorio());
  postingtest::EsperaSinal(qEnvironmentVariable("VESK_TS_SEGUE"), 120000);
  cnnBanco.Close();
  Sessao::Reinicia();
}

}  // namespace
