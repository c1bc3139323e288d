// Every way the database can fail under a window, on both engines, told in Portuguese: what
// happened and what to do, never the engine's or the driver's own words, which go to the error
// log only. The database fails for real: another process holding the table, the server ending
// the session, the server stopped, the file at its size limit, a key taken, a value refused.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/FalhaBanco.h"
#include "platform/ui/Clock.h"
#include "tests/support/kit/FalhaTabela.h"
#include "tests/support/kit/PostgresProprio.h"
#include "tests/support/kit/ProcessoSegurando.h"
#include "tests/support/kit/Session.h"

#include <QProcess>
#include <QThread>
#include <QSqlQuery>
#include <functional>
#include <memory>

using namespace FuncoesDiv;

namespace {

class FalhasBanco : public testkit::SessionTest {
 protected:
  bool postgres() const { return fresh->engine() == db::Engine::PostgreSQL; }
  // Another program holding the whole table `empresa` until it ends: psql in a transaction
  // with the table's exclusive lock, or the sqlite3 shell with the file's exclusive lock.
  std::unique_ptr<QProcess> outroProcessoSegurando() {
    return testkit::ProcessoSegurando(
        fresh->connectionText(), postgres(), cnnBanco.database().databaseName(),
        postgres() ? "begin;\nlock table empresa in access exclusive mode;\n\\echo pronto\n"
                   : "begin exclusive;\ninsert into empresa (emp_codigo, emp_razao) values (95, 'Presa');\n.print pronto\n");
  }
  // The session's connection ended by the server, as an administrator's command ends it.
  void servidorEncerraASessao() {
    QSqlQuery p = cnnBanco.Run("select pg_backend_pid()");
    ASSERT_TRUE(p.next());
    const qint64 pid = p.value(0).toLongLong();
    p.finish();
    db::Connection outra;
    outra.Open(fresh->connectionText());
    QSqlQuery q = outra.Run("select pg_terminate_backend(?)", {pid});
    ASSERT_TRUE(q.next());
    q.finish();
    // Until the server has ended it, however long a loaded machine takes.
    for (int i = 0; i < 6000; ++i) {
      QSqlQuery v = outra.Run("select count(*) from pg_stat_activity where pid = ?", {pid});
      ASSERT_TRUE(v.next());
      if (v.value(0).toInt() == 0) return;
      v.finish();
      QThread::msleep(10);
    }
    FAIL() << "the server did not end the connection";
  }
  // What a window shows of a failed statement: its error's description.
  static QString falha(const std::function<void()>& passo) {
    try {
      passo();
    } catch (const vb::Error& e) {
      return e.description();
    }
    return {};
  }
  void semMotor(const QString& texto, const char* ocorrido) {
    EXPECT_FALSE(texto.isEmpty());
    EXPECT_FALSE(db::TemTextoDoMotor(texto)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8(ocorrido))) << texto.toStdString();
    // Each text tells what to do.
    EXPECT_TRUE(texto.contains("tente de novo") || texto.contains("avise o suporte") || texto.contains("Confira") ||
                texto.contains("Aguarde"))
        << texto.toStdString();
  }
  QString log() const { return root->readFile("erros" + ui::clock().now().toString("yyyyMMdd") + ".log"); }
};

TEST_P(FalhasBanco, EachFailureOfTheDatabaseIsToldInPortugueseWithWhatToDo) {
  cnnBanco.Execute("create table falha_teste (id integer not null primary key, nome varchar(3) not null)");
  cnnBanco.Execute("insert into falha_teste (id, nome) values (1, 'UM')");

  // A statement the database does not know, through the common opening routine: its message
  // and the error log, which keeps the engine's words for support.
  {
    SCOPED_TRACE("comando desconhecido");
    db::Recordset rs;
    msgs().answer(ui::OK);
    EXPECT_FALSE(abretabela(rs, "select * from tabela_que_nao_existe", cnnBanco, 1));
    ASSERT_EQ(msgs().shown.size(), 1);
    semMotor(msgs().shown[0].text, "não reconheceu um comando");
    EXPECT_TRUE(log().contains(postgres() ? "does not exist" : "no such table")) << log().toStdString();
    msgs().reset();
  }
  {
    SCOPED_TRACE("chave repetida");
    semMotor(falha([] { cnnBanco.Execute("insert into falha_teste (id, nome) values (1, 'DOS')"); }),
             "Já existe um registro com a mesma identificação");
  }
  {
    SCOPED_TRACE("valor recusado");
    semMotor(falha([] { cnnBanco.Execute("insert into falha_teste (id, nome) values (2, ?)", {QVariant()}); }),
             "recusou um valor");
  }

  {
    // A refusal by a rule of the database's own (a trigger): told in its own words.
    SCOPED_TRACE("regra do banco");
    testkit::FalhaInsercao(cnnBanco, "falha_teste");
    const QString texto = falha([] { cnnBanco.Execute("insert into falha_teste (id, nome) values (4, 'QUA')"); });
    EXPECT_EQ(texto, "falha de teste. O banco de dados recusou a gravação.");
    EXPECT_FALSE(db::TemTextoDoMotor(texto)) << texto.toStdString();
    testkit::TiraFalha(cnnBanco, "falha_teste");
  }

  // Another process holds the table: the reading window is offered the retry, then told who
  // holds it in the clerk's words.
  {
    SCOPED_TRACE("trava de outro processo");
    cnnBanco.Open(fresh->connectionText() + (postgres() ? ";Lock Timeout=300" : ";Busy Timeout=300"));
    auto outro = outroProcessoSegurando();
    ASSERT_NE(outro, nullptr);
    db::Recordset rs;
    msgs().answer(ui::No);
    msgs().answer(ui::OK);
    EXPECT_FALSE(abretabela(rs, "select emp_razao from empresa", cnnBanco, 1));
    ASSERT_EQ(msgs().shown.size(), 2);
    EXPECT_EQ(msgs().shown[0].text, "A tabela já está aberta por outro aplicativo. Deseja tentar a abertura novamente?");
    semMotor(msgs().shown[1].text, "está gravando o mesmo registro e ainda não terminou");
    semMotor(falha([] { cnnBanco.Execute("update empresa set emp_razao = ?", {QStringLiteral("Farmácia São João")}); }),
             "está gravando");
    outro->closeWriteChannel();
    outro->kill();
    outro->waitForFinished(60000);
    msgs().reset();
  }

  if (!postgres()) {
    // The file at its size limit: the engine's "full", as a full disk gives it.
    SCOPED_TRACE("disco cheio");
    QSqlQuery q = cnnBanco.Run("pragma page_count");
    ASSERT_TRUE(q.next());
    const qint64 paginas = q.value(0).toLongLong();
    q.finish();
    cnnBanco.Execute(QStringLiteral("pragma max_page_count = %1").arg(paginas));
    const QString grande(200000, QLatin1Char('X'));
    semMotor(falha([&] {
               cnnBanco.BeginTrans();
               try {
                 cnnBanco.Execute("insert into falha_teste (id, nome) values (3, ?)", {grande});
               } catch (...) {
                 cnnBanco.RollbackTrans();
                 throw;
               }
               cnnBanco.CommitTrans();
             }),
             "Não há espaço livre no disco do banco de dados");
    return;
  }

  // The server ends the session in the middle of a recording.
  {
    SCOPED_TRACE("sessão encerrada pelo servidor");
    cnnBanco.BeginTrans();
    servidorEncerraASessao();
    const QString texto = falha([] { cnnBanco.Execute("update falha_teste set nome = 'TRES' where id = 1"); });
    cnnBanco.RollbackTrans();
    semMotor(texto, "A conexão com o banco de dados foi perdida");
  }
  // The server stopped: the connection cannot be opened again.
  {
    SCOPED_TRACE("servidor parado");
    testkit::PostgresProprio servidor;
    ASSERT_TRUE(servidor.pronto()) << servidor.erro().toStdString();
    db::Connection cn;
    cn.Open(servidor.conexao());
    ASSERT_TRUE(servidor.Para()) << servidor.erro().toStdString();
    const QString texto = falha([&] { cn.Run("select 1"); });
    semMotor(texto, "A conexão com o banco de dados foi perdida");
    EXPECT_TRUE(texto.contains("Não foi possível conectar ao banco de dados em 127.0.0.1:")) << texto.toStdString();
    // A new login finds nothing to connect to.
    db::Connection nova;
    semMotor(falha([&] { nova.Open(servidor.conexao()); }), "Não foi possível conectar ao banco de dados");
  }
}

VESK_DB_SUITE(FalhasBanco);

}  // namespace
