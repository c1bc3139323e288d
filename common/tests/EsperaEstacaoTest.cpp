// A window that waits for another station's key, that station a process of its own holding it
// (PostgreSQL: the key; SQLite: the file's write lock): the window paints meanwhile and its
// Cancelar ends the wait, and the question names the station and the record in a clerk's words.
//
// The holder is a disabled test this executable runs in a child process (VESK_TRAVA_* name its
// database, who it is, and the files by which it says it holds and is told to let go).

#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/FalhaBanco.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

const QVariantList kChave{1, 1, QStringLiteral("A")};
const QStringList kColunasPedido{"emp_codigo", "est_codigo", "ped_numero", "ped_compl"};
const QVariantList kLinhaPedido{1, 1, 41, QStringLiteral("A")};

// What a recording takes that the other station may hold: a key, or an order's row.
void toma(db::Connection& cn, bool linha) {
  cn.BeginTrans();  // SQLite: the file's write lock
  if (linha) cn.LockRows(QStringLiteral("pedidos"), kColunasPedido, kLinhaPedido, db::RowLock::Update);
  else cn.LockKey(QStringLiteral("pedidos"), kChave);
}

TEST(EsperaEstacaoTrabalhador, DISABLED_SeguraAChave) {
  const QString conexao = qEnvironmentVariable("VESK_TRAVA_CONEXAO");
  if (conexao.isEmpty()) GTEST_SKIP() << "run by EsperaEstacao";
  db::Connection cn;
  cn.setIdentificacao(qEnvironmentVariable("VESK_TRAVA_QUEM"));
  cn.Open(conexao);
  toma(cn, qEnvironmentVariable("VESK_TRAVA_LINHA") == QLatin1String("S"));
  {
    QFile f(qEnvironmentVariable("VESK_TRAVA_PRONTO"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Held until told (a dead parent leaves it after two minutes).
  QElapsedTimer limite;
  limite.start();
  while (!QFile::exists(qEnvironmentVariable("VESK_TRAVA_SOLTA")) && limite.elapsed() < 120000) QThread::msleep(5);
  cn.RollbackTrans();
}

// The other station's process has ended: already (its end seen while a window's loop ran) or
// within half a minute.
bool terminou(QProcess& p) { return p.state() == QProcess::NotRunning || p.waitForFinished(30000); }

class EsperaEstacao : public testkit::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    Conexao::InstalaAvisos();
  }
  void TearDown() override {
    if (dono) {
      solta();
      if (!dono->waitForFinished(30000)) dono->kill();
      dono->waitForFinished();
    }
    db::Connection::setAguardaEstacao({});
    db::Connection::setAoEsperar({});
    db::Connection::setAoReabrir({});
    db::Connection::setDescreveChave({});
    SessionTest::TearDown();
  }
  bool sqlite() const { return fresh->engine() == db::Engine::SQLite; }
  // The connection text with a lock wait of `ms` before the question.
  QString conexao(int ms) const {
    return fresh->connectionText() + (sqlite() ? QStringLiteral(";Busy Timeout=%1") : QStringLiteral(";Lock Timeout=%1")).arg(ms);
  }
  // Another process that takes the key as `quem` and holds it.
  void outraEstacaoSegura(const QString& quem, bool linha = false) {
    pronto = root->file(QStringLiteral("trava-pronta"));
    soltar = root->file(QStringLiteral("trava-solta"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("GTEST_TOTAL_SHARDS");
    env.remove("GTEST_SHARD_INDEX");
    env.insert("VESK_TRAVA_CONEXAO", fresh->connectionText());
    env.insert("VESK_TRAVA_QUEM", quem);
    env.insert("VESK_TRAVA_LINHA", linha ? "S" : "N");
    env.insert("VESK_TRAVA_PRONTO", pronto);
    env.insert("VESK_TRAVA_SOLTA", soltar);
    dono = std::make_unique<QProcess>();
    dono->setProcessEnvironment(env);
    dono->setProcessChannelMode(QProcess::MergedChannels);
    dono->setStandardOutputFile(root->file(QStringLiteral("trava.log")));
    dono->start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EsperaEstacaoTrabalhador.DISABLED_SeguraAChave"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(dono->waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pronto) || dono->state() == QProcess::NotRunning; }, 60000));
    ASSERT_TRUE(QFile::exists(pronto)) << "the other station did not take the key";
  }
  void solta() {
    QFile f(soltar);
    f.open(QIODevice::WriteOnly);
  }
  // The key as a recording takes it (on SQLite the transaction's write lock is the wait).
  int tomaAChave(bool linha = false) {
    int erro = 0;
    try {
      toma(cnnBanco, linha);
    } catch (const vb::Error& e) {
      erro = e.number();
    }
    if (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
    return erro;
  }

  std::unique_ptr<QProcess> dono;
  QString pronto, soltar;
};

// Counts the paintings of a window.
class Pinturas : public QObject {
 public:
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

// A clerk at a window that waits: the window shown as the active one, and a timer of no window
// that fires while the wait lets the events through, asks the window to paint, and clicks
// Cancelar once it shows and the window has painted meanwhile.
struct JanelaQueEspera {
  QWidget janela;
  Pinturas pinturas;
  QTimer relogio;
  int voltas = 0, pintadasAntes = -1;
  bool clicou = false;
  JanelaQueEspera() {
    janela.setObjectName(QStringLiteral("frmvenPedidos"));
    janela.resize(480, 320);
    janela.show();
    objFormAtivo = &janela;
    janela.installEventFilter(&pinturas);
    relogio.setInterval(10);
    QObject::connect(&relogio, &QTimer::timeout, [this] {
      if (clicou) return;
      ++voltas;
      if (pintadasAntes < 0) pintadasAntes = pinturas.n;
      janela.update();
      auto* cancelar = janela.findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho"));
      if (!cancelar || !cancelar->isVisible() || pinturas.n < pintadasAntes + 2) return;
      clicou = true;
      QTest::mouseClick(cancelar, Qt::LeftButton);
    });
    relogio.start();
  }
  ~JanelaQueEspera() { objFormAtivo = nullptr; }
  // The wait was the window's: it painted, its Cancelar showed and was clicked, and went.
  void confere() {
    relogio.stop();
    EXPECT_TRUE(clicou) << voltas << " turns, " << pinturas.n << " paintings";
    EXPECT_GE(pinturas.n, pintadasAntes + 2);
    EXPECT_EQ(janela.findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho")), nullptr);
  }
};

TEST_P(EsperaEstacao, TheWindowPaintsWhileItWaitsForAnotherProcesssKeyAndItsCancelEndsTheWait) {
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_status) values (1, 1, 41, 'A', 1)");
  for (const bool linha : {false, true}) {
  SCOPED_TRACE(linha ? "the order's row" : "the order numbering's key");
  cnnBanco.setIdentificacao(QStringLiteral("CAIXA-2 (maria)"));
  cnnBanco.Open(conexao(800));
  outraEstacaoSegura(QStringLiteral("CAIXA-1 (ana)"), linha);
  // The time-out may pass before the click: the cashier waits on, a score of times at most (a
  // wait that lets no event through would never see the click).
  int perguntas = 0;
  db::Connection::setAoEsperar([&](const QString&) { return ++perguntas < 20; });
  JanelaQueEspera j;
  const int erro = tomaAChave(linha);
  j.confere();
  EXPECT_EQ(erro, vb::ErrCancelado);
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  // The other station held the key all along; once it lets go the key is this one's.
  EXPECT_EQ(dono->state(), QProcess::Running);
  solta();
  ASSERT_TRUE(terminou(*dono));
  EXPECT_EQ(dono->exitCode(), 0);
  db::Connection::setAoEsperar({});
  EXPECT_EQ(tomaAChave(linha), 0);
  dono.reset();
  QFile::remove(pronto);
  QFile::remove(soltar);
  }
}

// The question after the time-out: the holder by the name it gave, or "Outra estação" when it
// gave none (never a database login), and the record in words.
TEST_P(EsperaEstacao, TheQuestionNamesTheStationAndTheRecordInWords) {
  struct Caso {
    const char* quem;
    QString inicio;
  };
  const Caso casos[] = {
      {"CAIXA-1 (ana)", QStringLiteral("A estação CAIXA-1 (ana) está gravando ")},
      {"", QStringLiteral("Outra estação está gravando ")},
  };
  // On SQLite the whole file is waited for: the record is the one the holder writes.
  const QString registro = QStringLiteral("%1 (numeração dos pedidos da empresa 1/1, complemento A)")
                               .arg(sqlite() ? "no banco de dados" : "com o mesmo registro");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.quem);
    cnnBanco.setIdentificacao(QStringLiteral("CAIXA-2 (maria)"));
    cnnBanco.Open(conexao(300));
    outraEstacaoSegura(QString::fromUtf8(c.quem));
    msgs().reset();
    msgs().answer(ui::No);
    EXPECT_EQ(tomaAChave(), vb::ErrProviderGeneral);
    ASSERT_EQ(msgs().shown.size(), 1);
    const QString texto = msgs().shown[0].text;
    EXPECT_TRUE(texto.startsWith(c.inicio + registro + QStringLiteral(" e ainda não terminou.")) ||
                (texto.startsWith(c.inicio.chopped(1)) && texto.contains(registro)))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1Char('@'))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1Char('|'))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("Deseja continuar aguardando?")));
    solta();
    ASSERT_TRUE(terminou(*dono));
    dono.reset();
    QFile::remove(pronto);
    QFile::remove(soltar);
  }
}

// A window's own statement (a register's save, a recording's write) that meets the rows another
// station holds waits the time-out, then names the station and offers the wait as the
// recordings' keys do: No tells it in Portuguese, Yes waits as the window's work (it paints and
// its Cancelar ends it), and a wait the holder ends goes on to write.
TEST_P(EsperaEstacao, AStatementThatMeetsAnotherStationsRowsOffersTheWait) {
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_status, ped_obs) "
                   "values (1, 1, 41, 'A', 1, '')");
  const QString consulta = QStringLiteral("select * from pedidos where emp_codigo = 1 and ped_numero = 41");
  const auto grava = [&](const QString& obs, bool transacao) {
    int erro = 0;
    QString texto;
    try {
      if (transacao) cnnBanco.BeginTrans();
      db::Recordset rs;
      rs.Open(consulta, cnnBanco, db::Mode::Dynamic);
      rs.setValue(QStringLiteral("ped_obs"), obs);
      rs.Update();
      if (transacao) cnnBanco.CommitTrans();
    } catch (const vb::Error& e) {
      erro = e.number();
      texto = e.description();
    }
    if (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
    return std::pair{erro, texto};
  };
  const QString quem = QStringLiteral("A estação CAIXA-1 (ana)");
  for (const bool transacao : {false, true}) {
    SCOPED_TRACE(transacao ? "inside a transaction" : "alone");
    cnnBanco.setIdentificacao(QStringLiteral("CAIXA-2 (maria)"));
    cnnBanco.Open(conexao(300));

    // No: the station named, in Portuguese, nothing written.
    outraEstacaoSegura(QStringLiteral("CAIXA-1 (ana)"), true);
    msgs().reset();
    msgs().answer(ui::No);
    const auto [erro, texto] = grava(QStringLiteral("RETIRA ÀS 18H"), transacao);
    EXPECT_EQ(erro, vb::ErrProviderGeneral);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.startsWith(quem)) << msgs().shown[0].text.toStdString();
    EXPECT_TRUE(msgs().shown[0].text.endsWith(QStringLiteral("Deseja continuar aguardando?")));
    EXPECT_EQ(msgs().shown[0].title, QStringLiteral("Registro em uso"));
    EXPECT_TRUE(texto.startsWith(quem)) << texto.toStdString();
    EXPECT_FALSE(db::TemTextoDoMotor(texto)) << texto.toStdString();

    // Yes: the wait is the window's work, and its Cancelar ends it.
    int perguntas = 0;
    db::Connection::setAoEsperar([&](const QString&) { return ++perguntas < 20; });
    {
      JanelaQueEspera j;
      EXPECT_EQ(grava(QStringLiteral("RETIRA ÀS 18H"), transacao).first, vb::ErrCancelado);
      j.confere();
    }
    // SQLite's transaction waits for the file as the window's work from its start; a statement
    // is offered the wait once its time-out passed.
    if (!(sqlite() && transacao)) {
      EXPECT_GE(perguntas, 1);
    }

    // Yes, and the other station lets go meanwhile: the save goes through.
    db::Connection::setAoEsperar([&](const QString&) {
      solta();
      return true;
    });
    EXPECT_EQ(grava(QStringLiteral("RETIRA ÀS 18H"), transacao).first, 0);
    QSqlQuery q = cnnBanco.Run("select ped_obs from pedidos where ped_numero = 41");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("RETIRA ÀS 18H"));
    q.finish();
    cnnBanco.Execute("update pedidos set ped_obs = '' where ped_numero = 41");
    ASSERT_TRUE(terminou(*dono));
    dono.reset();
    QFile::remove(pronto);
    QFile::remove(soltar);
    Conexao::InstalaAvisos();
  }
}

// Every kind of key the recordings take, named as a clerk reads it.
TEST_P(EsperaEstacao, EachKindOfKeyIsNamedInWords) {
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr) values ('P2', 'DIPIRONA SÓDICA 500MG')");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values ('987.654.321-00', 'JOSÉ DA SILVA')");
  const QDate dia(2026, 3, 10);
  struct Caso {
    const char* nome;
    QVariantList valores;
    const char* texto;
  };
  const Caso casos[] = {
      {"produtos_detalhe", {1, 1, "P2"}, "produto P2 - DIPIRONA SÓDICA 500MG"},
      {"produtos_detalhe", {1, 1, "P9"}, "produto P9"},
      {"pedidos", {1, 1, "A"}, "numeração dos pedidos da empresa 1/1, complemento A"},
      {"pedidos", {2, 3, ""}, "numeração dos pedidos da empresa 2/3"},
      {"pedidos_contador", {1, 1, "1"}, "numeração dos pedidos da empresa 1/1, complemento 1"},
      {"nota_serie", {"411"}, "numeração das notas fiscais"},
      {"clifor", {"987.654.321-00"}, "cliente JOSÉ DA SILVA (987.654.321-00)"},
      {"clifor", {"111.222.333-44"}, "cliente 111.222.333-44"},
      {"mov_finan", {1, dia, "ANA"}, "caixa de ANA em 10/03/2026"},
      {"entregas", {1, 1, 41, "A"}, "entrega do pedido 41, complemento A"},
      {"consig_item", {1, 1, 7, ""}, "consignação 7"},
      {"pos", {1, 1, 8}, "terminal de cartão 8"},
      {"atualizacao", {"regras"}, "atualização das regras de convênios"},
      {"atualizacao", {"conveniadas"}, "atualização das empresas conveniadas"},
      {"atualizacao", {"produtos"}, "atualização dos produtos e preços"},
      {"log_atualizacao", {dia}, "registro das atualizações de 10/03/2026"},
  };
  for (const Caso& c : casos) {
    const QString nome = QString::fromLatin1(c.nome);
    EXPECT_EQ(Conexao::DescreveChave(cnnBanco, nome, db::Connection::LockKeyText(nome, c.valores)), QString::fromUtf8(c.texto))
        << c.nome;
  }
}

VESK_DB_SUITE(EsperaEstacao);

}  // namespace
