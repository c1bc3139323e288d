// Recordset opening, parameters, next codes, the ini file and the logs on a real database.

#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/ParamKey.h"
#include "common/Sessao.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/Demora.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QPointer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>

using namespace FuncoesDiv;

namespace {

class FuncoesDivTest : public testkit::SessionTest {
 protected:
  ui::FakeClock& relogio() { return static_cast<ui::FakeClock&>(ui::clock()); }
  QString valor(const QString& sql, const QVariantList& p = {}) {
    db::Recordset rs;
    rs.Open(sql, cnnBanco, db::Mode::Static, p);
    return rs.Eof() ? QStringLiteral("<nenhum>") : NuloTexto(rs.value(0));
  }
};

// ---- abretabela

TEST_P(FuncoesDivTest, OpensInEachModeAndReopensAnOpenRecordset) {
  db::Recordset rs;
  ASSERT_TRUE(abretabela(rs, "select * from empresa", cnnBanco, 1));
  EXPECT_EQ(rs.mode(), db::Mode::Static);
  ASSERT_TRUE(abretabela(rs, "select * from empresa where emp_codigo = ?", cnnBanco, 0, {1}));
  EXPECT_EQ(rs.mode(), db::Mode::Dynamic);
  rs.AddNew();
  rs["emp_codigo"] = 1;
  rs["emp_razao"] = QStringLiteral("Farmácia Um");
  rs.Update();
  ASSERT_TRUE(abretabela(rs, "select * from empresa", cnnBanco, 2));
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
}

TEST_P(FuncoesDivTest, LeavesTheCallersHourglassOnAfterSuccessAndTurnsItOffAfterFailure) {
  db::Recordset rs;
  ui::screen().setMousePointer(ui::vbHourglass);
  ASSERT_TRUE(abretabela(rs, "select * from empresa", cnnBanco, 1));
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbHourglass);
  msgs().answer(ui::OK);
  EXPECT_FALSE(abretabela(rs, "select * from nao_existe", cnnBanco, 1));
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith(QStringLiteral("Não foi possível abrir a tabela!\r")));
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Erro na Abertura da Tabela");
  EXPECT_TRUE(root->readFile("erros20260115.log").contains("VeskVendas.funcoesdiv.abretabela"));
}

TEST_P(FuncoesDivTest, ATableHeldByAnotherApplicationIsOfferedAgain) {
  db::Connection outra;
  QString texto = fresh->connectionText();
  if (fresh->engine() == db::Engine::PostgreSQL) {
    outra.Open(texto);
    outra.BeginTrans();
    outra.Execute("lock table empresa in access exclusive mode");
    cnnBanco.Execute("set lock_timeout = '100ms'");
  } else {
    // An SQLite connection in exclusive locking mode keeps the file after its first write.
    outra.Open(texto);
    outra.Execute("PRAGMA locking_mode = EXCLUSIVE");
    outra.Execute("insert into empresa (emp_codigo, emp_razao) values (5, 'presa')");
    cnnBanco.Close();
    cnnBanco.Open(texto + ";Busy Timeout=30");
  }
  db::Recordset rs;
  msgs().answer(ui::Yes);  // first lock question: try again
  msgs().answer(ui::No);   // second: give up
  msgs().answer(ui::OK);   // the failure message
  EXPECT_FALSE(abretabela(rs, "select * from empresa", cnnBanco, 1));
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_EQ(msgs().shown[0].text, QStringLiteral("A tabela já está aberta por outro aplicativo. Deseja tentar a "
                                                 "abertura novamente?"));
  EXPECT_EQ(msgs().shown[0].style, 36);
  EXPECT_EQ(msgs().shown[0].title, "Abertura de tabela");
  EXPECT_EQ(msgs().shown[1].text, msgs().shown[0].text);
  EXPECT_EQ(msgs().shown[2].title, "Erro na Abertura da Tabela");
  EXPECT_EQ(strResposta, "7");  // the failure box is shown directly and leaves the answer alone
}

// ---- parameters

TEST_P(FuncoesDivTest, ParametersAreReadByStationWithoutFallingBackToGeral) {
  GravaParametro(6, "08", "BEMATECH", "Modelo da impressora", "", 1, "ECF", "ajuda");
  EXPECT_EQ(LeParametro(6, "08", false, ""), "BEMATECH");
  EXPECT_EQ(LeParametro(6, "08", false, "ESTACAO1"), "");  // only the GERAL row exists
  msgs().answer(ui::OK);
  EXPECT_EQ(LeParametro(6, "08", true, "ESTACAO1"), "");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text,
            QStringLiteral("O parâmetro 6/08 não foi identificado!\rContate o administrador do sistema!"));
  EXPECT_EQ(msgs().shown[0].title, QStringLiteral("Erro de parametrização"));

  GravaParametro(6, "08", " DARUMA ", "", "ESTACAO1", 1, "ECF", "");
  EXPECT_EQ(LeParametro(6, "08", false, "ESTACAO1"), " DARUMA ");  // as stored, not trimmed
  EXPECT_EQ(LeParametro(6, "08", false, ""), "BEMATECH");
}

TEST_P(FuncoesDivTest, WritingAParameterAgainChangesItsRowAndKeepsTheComment) {
  GravaParametro(0, "21", "/layouts", "Caminho dos Layouts", "", 3, "GERAL", "obs");
  GravaParametro(0, "21", "/outro", "", "", 4, "GERAL", "nova obs");
  EXPECT_EQ(valor("select count(*) from parametros"), "1");
  EXPECT_EQ(valor("select par_coment from parametros where par_posicao = '21'"), "Caminho dos Layouts");
  EXPECT_EQ(valor("select par_estacao from parametros"), "GERAL");
  EXPECT_EQ(valor("select par_obs from parametros"), "nova obs");
  EXPECT_EQ(LeParametro(0, "21", false, ""), "/outro");
  EXPECT_EQ(ui::screen().panelText(5), QStringLiteral("Empresa/Estab.: 9999/9999 ->  / Usuário: supervisor / "
                                                      "Servidor: servidor"));
}

TEST_P(FuncoesDivTest, AnEmptyRequiredParameterIsReported) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao) values (3, '13', 'GERAL')");
  EXPECT_EQ(LeParametro(3, "13", false, ""), "");
  msgs().answer(ui::OK);
  EXPECT_EQ(LeParametro(3, "13", true, ""), "");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text,
            QStringLiteral("O parâmetro 3/13 não está preenchido!\rContate o administrador do sistema!"));
  msgs().answer(ui::OK);
  EXPECT_EQ(LeParametroECF(1, "01", true, ""), "");
  EXPECT_EQ(msgs().shown[1].text,
            QStringLiteral("O parâmetro de RFD (ECF) 1/01 não foi identificado!\rContate o administrador do sistema!"));
}

// ---- codes, counts, pending edits

TEST_P(FuncoesDivTest, NextCodeIsTheLargestPlusOne) {
  EXPECT_EQ(ProximoCodigo("mov_estoque", "est_indice", "emp_codigo,est_codigo,est_indice", ""), 1);
  cnnBanco.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice) values (1, 1, 41), (1, 2, 99)");
  EXPECT_EQ(ProximoCodigo("mov_estoque", "est_indice", "", "   "), 100);  // blanks: no condition
  EXPECT_EQ(ProximoCodigo("mov_estoque", "est_indice", "", "emp_codigo = ? and est_codigo = ?", {1, 1}), 42);
  EXPECT_EQ(ProximoCodigo("mov_estoque", "est_indice", "", "emp_codigo = ?", {7}), 1);
  msgs().answer(ui::OK);
  EXPECT_EQ(ProximoCodigo("nao_existe", "x", "", ""), 0);
}

// An internal sequence taken inside a long transaction holds no other station: one numbering
// meanwhile takes the next at once; a number rolled back alone is handed out again.
TEST_P(FuncoesDivTest, AReservedCodeHoldsNoOtherStation) {
  cnnBanco.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice) values (1, 1, 5), (2, 1, 50)");
  const QString condicao = QStringLiteral("emp_codigo = ?");
  for (int vez = 0; vez < 2; ++vez) {
    cnnBanco.BeginTrans();
    EXPECT_EQ(ReservaCodigo("mov_estoque", "est_indice", condicao, {1}), 6);
    cnnBanco.RollbackTrans();
  }
  if (cnnBanco.engine() != db::Engine::PostgreSQL) return;  // one station: the write lock serialises
  cnnBanco.BeginTrans();
  const int meu = ReservaCodigo("mov_estoque", "est_indice", condicao, {1});
  EXPECT_EQ(meu, 6);
  db::Connection outra;
  outra.Open(fresh->connectionText());
  outra.Execute("set lock_timeout = '1s'");  // a wait would fail it
  auto maior = [&] {
    QSqlQuery q = outra.Run("select coalesce(max(est_indice), 0) + 1 from mov_estoque where emp_codigo = ?", {1});
    return q.next() ? q.value(0).toLongLong() : 0;
  };
  outra.BeginTrans();
  outra.LockForUpdate("mov_estoque");  // the table's numbering lock is free too
  const qint64 dela = outra.ReserveNext("mov_estoque.est_indice", {1}, maior);
  EXPECT_EQ(dela, 7);
  outra.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice) values (1, 1, ?)", {dela});
  outra.CommitTrans();
  cnnBanco.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice) values (1, 1, ?)", {meu});
  cnnBanco.CommitTrans();
  // Both let go of theirs with their transactions.
  outra.BeginTrans();
  EXPECT_EQ(outra.ReserveNext("mov_estoque.est_indice", {1}, maior), 8);
  outra.RollbackTrans();
  cnnBanco.BeginTrans();
  EXPECT_EQ(ReservaCodigo("mov_estoque", "est_indice", condicao, {1}), 8);
  EXPECT_EQ(ReservaCodigo("mov_estoque", "est_indice", condicao, {2}), 51);
  cnnBanco.RollbackTrans();
  outra.Close();
}

TEST_P(FuncoesDivTest, TwoStationsNeverGetTheSameCode) {
  cnnBanco.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice) values (1, 1, 1)");
  cnnBanco.BeginTrans();
  const int meu = ProximoCodigo("mov_estoque", "est_indice", "", "emp_codigo = ?", {1});
  cnnBanco.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice) values (1, 1, ?)", {meu});

  // The other station runs the same sequence on its own connection meanwhile.
  std::atomic<int> doOutro{-1};
  std::atomic<bool> terminou{false};
  QString erro;
  const QString texto = fresh->connectionText();
  std::unique_ptr<QThread> outro(QThread::create([&] {
    try {
      db::Connection cn;
      cn.Open(texto);
      cn.BeginTrans();
      cn.LockForUpdate("mov_estoque");
      db::Recordset rs;
      rs.Open("select max(est_indice) from mov_estoque where emp_codigo = ?", cn, db::Mode::Static, {1});
      const int proximo = rs.value(0).toInt() + 1;
      cn.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice) values (1, 1, ?)", {proximo});
      cn.CommitTrans();
      doOutro = proximo;
    } catch (const vb::Error& e) {
      erro = e.description();
    }
    terminou = true;
  }));
  outro->start();
  QThread::msleep(300);
  EXPECT_FALSE(terminou) << "the other station must wait for this transaction";
  cnnBanco.CommitTrans();
  outro->wait();
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  EXPECT_EQ(meu, 2);
  EXPECT_EQ(doOutro, 3);
}

TEST_P(FuncoesDivTest, CountsPendingEditsAndNullSafeReaders) {
  db::Recordset rs;
  ASSERT_TRUE(abretabela(rs, "select * from empresa", cnnBanco, 0));
  EXPECT_EQ(ContaRegistros(rs, "Empresas", false), "Empresas - [Registros Atuais: 0]");
  rs.AddNew();
  rs["emp_codigo"] = 3;
  CancelaEdicao(rs, 1);  // a change of the current row is not pending: the new row stays
  EXPECT_EQ(rs.EditMode(), db::adEditAdd);
  CancelaEdicao(rs, 0);
  EXPECT_EQ(rs.EditMode(), db::adEditNone);
  EXPECT_EQ(ContaRegistros(rs, "Empresas", true), "0");

  EXPECT_EQ(NuloNumero(2.5), 2);
  EXPECT_EQ(NuloNumero(3.5), 4);
  EXPECT_EQ(NuloNumero(QStringLiteral("abc")), 0);
  EXPECT_EQ(NuloNumero(QVariant::fromValue(nullptr)), 0);
  EXPECT_EQ(NuloNumero(1e12), 0);  // out of range
  EXPECT_EQ(NuloTexto(QVariant::fromValue(nullptr)), "");
  EXPECT_EQ(NuloTexto(12.5), "12,5");
  EXPECT_EQ(NuloTexto(QDate(2010, 3, 5)), "05/03/2010");
}

TEST_P(FuncoesDivTest, AccountOfAProduct) {
  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, pc_codigo) values "
                   "(1, 1, '0001', 3010101), (1, 1, '0002', null)");
  EXPECT_EQ(ContaContabilProduto(1, 1, "0001"), 3010101.0);
  EXPECT_EQ(ContaContabilProduto(1, 1, "0002"), 0.0);
  EXPECT_EQ(ContaContabilProduto(1, 2, "0001"), 0.0);
}

// ---- dialect routines on the engine

TEST_P(FuncoesDivTest, DialectFormsRunOnTheEngine) {
  ASSERT_EQ(strBanco, fresh->dialect());
  struct { int indice; const char* produto; QDateTime quando; } linhas[] = {
      {1, "ABCDEF", QDateTime(QDate(2010, 3, 5), QTime(8, 30, 15))},
      {2, "XYZ", QDateTime(QDate(2010, 3, 5), QTime(14, 7, 9))},
      {3, "DEPOIS", QDateTime(QDate(2010, 3, 5), QTime(14, 7, 10))},
      {4, "ANTES", QDateTime(QDate(2010, 3, 4), QTime(23, 59, 59))},
  };
  for (const auto& l : linhas)
    cnnBanco.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice, prod_codigo, dat_movto) "
                     "values (1, 1, ?, ?, ?)",
                     {l.indice, l.produto, l.quando});
  const QString sql = "select est_indice, " + DataTextoSQL("dat_movto") + " as dia, " + HoraTextoSQL("dat_movto") +
                      " as hora, " + TextoSQL("est_indice", 5) + " as texto, prod_codigo" + ConcatSQL() + "'-'" +
                      ConcatSQL() + TextoSQL("est_indice", 5) + " as junto, " + SubStrSQL() +
                      "(prod_codigo, 2, 3) as parte from " + NomeTabela("mov_estoque") + " where dat_movto >= " +
                      DataSQL(QDate(2010, 3, 5)) + " and dat_movto <= " +
                      DataHoraSQL(QDate(2010, 3, 5), QDateTime(QDate(2000, 1, 1), QTime(14, 7, 9))) +
                      " order by est_indice";
  db::Recordset rs;
  ASSERT_TRUE(abretabela(rs, sql, cnnBanco, 1));
  struct { const char* dia; const char* hora; const char* texto; const char* junto; const char* parte; } esperado[] = {
      {"05/03/2010", "08:30:15", "1", "ABCDEF-1", "BCD"},
      {"05/03/2010", "14:07:09", "2", "XYZ-2", "YZ"},
  };
  ASSERT_EQ(rs.RecordCount(), 2);
  for (const auto& e : esperado) {
    SCOPED_TRACE(e.junto);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(NuloTexto(rs.value("dia")), e.dia);
    EXPECT_EQ(NuloTexto(rs.value("hora")), e.hora);
    EXPECT_EQ(NuloTexto(rs.value("texto")), e.texto);
    EXPECT_EQ(NuloTexto(rs.value("junto")), e.junto);
    EXPECT_EQ(NuloTexto(rs.value("parte")), e.parte);
    rs.MoveNext();
  }
}

// ---- ini file and logs

TEST_P(FuncoesDivTest, IniValuesArePaddedToAHundredAndReadBackTrimmed) {
  QString v = "  abc  ";
  GravaIni("Conexao", "Nome", v);
  EXPECT_EQ(v, "abc" + QString(97, ' '));
  EXPECT_EQ(LeIni("Conexao", "Nome"), "abc");
  EXPECT_EQ(LeIni("Conexao", "NaoExiste"), "");
  EXPECT_EQ(LeIni("SecaoNenhuma", "Nome"), "");
  EXPECT_EQ(LeIni("Conexao", "Banco"), fresh->dialect());  // other keys untouched

  // 99 characters are the most that LeIni gives back: that is the longest value taken.
  QString cabe = " " + QString(98, 'y') + "z ";
  GravaIni("Conexao", "Nome", cabe);
  EXPECT_TRUE(msgs().shown.isEmpty());
  EXPECT_EQ(cabe, QString(98, 'y') + "z ");
  EXPECT_EQ(LeIni("Conexao", "Nome"), QString(98, 'y') + "z");
  GravaIni("Conexao", "Nome", v);

  for (int tamanho : {100, 101}) {
    SCOPED_TRACE(tamanho);
    msgs().reset();
    QString longo(tamanho, 'x');
    msgs().answer(ui::OK);
    GravaIni("Conexao", "Nome", longo);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].title, "INI");
    EXPECT_EQ(msgs().shown[0].style, 16);
    EXPECT_EQ(msgs().shown[0].text, QStringLiteral("Ocorreu um erro na gravação do registro interno!\r"
                                                   "Cabeçalho: Conexao\rChave: Nome\rValor: ") +
                                        QString(tamanho, 'x') + "\rArquivo: " + strArquivoIni);
    EXPECT_EQ(longo, QString(tamanho, 'x'));  // the caller's value is left as it was
    EXPECT_EQ(LeIni("Conexao", "Nome"), "abc");  // nothing cut, nothing written
  }
  strArquivoIni = root->parent() + "/pasta/que/nao/existe/vesk.ini";
  QString curto = "x";
  msgs().answer(ui::OK);
  GravaIni("Conexao", "Nome", curto);
  EXPECT_EQ(msgs().shown.size(), 2);
}

TEST_P(FuncoesDivTest, ErrorLogKeepsThreeSectionsAndOneEntryPerSecond) {
  strSql = "select 1";
  strCmd = "update x";
  vb::Err().Set(vb::Error(13, "Tipos incompatíveis"));
  GravaLogErro("frmTeste.cmdOk_Click");
  vb::Err().Set(vb::Error(5, "Segundo"));
  GravaLogErro("frmTeste.cmdOk_Click");  // same second: replaces the first entry
  relogio().advance(1000);
  vb::Err().Set(vb::Error(13, "Tipos incompatíveis"));
  GravaLogErro("frmOutro.Form_Load");
  const QString log = root->file("erros20260115.log");
  // Read by people: UTF-8.
  QFile arquivo(log);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  EXPECT_TRUE(arquivo.readAll().contains(QStringLiteral("VeskVendas.frmOutro.Form_Load 13: Tipos incompatíveis\r\n").toUtf8()));
  EXPECT_EQ(settings::IniFile::read(log, "Erros", "15/01/2026 10:00:01"),
            QStringLiteral("VeskVendas.frmOutro.Form_Load 13: Tipos incompatíveis"));
  EXPECT_EQ(settings::IniFile::read(log, "Erros", "15/01/2026 10:00:00"), "VeskVendas.frmTeste.cmdOk_Click 5: Segundo");
  EXPECT_EQ(settings::IniFile::read(log, "strSql", "15/01/2026 10:00:00"), "select 1");
  EXPECT_EQ(settings::IniFile::read(log, "strCmd", "15/01/2026 10:00:01"), "update x");
  EXPECT_EQ(root->readFile("erros20260115.log").count("15/01/2026 10:00:00"), 3);
}

TEST_P(FuncoesDivTest, SaleLogAppendsOneLinePerCall) {
  vb::Err().Clear();
  GravaLogVenda("Finalizou venda de controlado");
  vb::Err().Set(vb::Error(11, "Divisão por zero"));
  GravaLogVenda("Outra");
  EXPECT_EQ(root->readFile("venda20260115.log"),
            QStringLiteral("15/01/2026 10:00:00 Finalizou venda de controlado 0: \r\n"
                           "15/01/2026 10:00:00 Outra 11: Divisão por zero\r\n"));
}

// Every file that may hold a secret or SQL is the owner's alone after each write, whatever
// mode a copy or a restore left it with.
TEST_P(FuncoesDivTest, PrivateFilesAreTheOwnersAloneAfterEveryWrite) {
  const auto frouxo = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  const auto soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  auto modo = [](const QString& f) {
    return QFile::permissions(f) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
  };
  const QString instalacao = root->file("instalacao.ini");
  settings::IniFile::write(instalacao, "Seguranca", "ChaveCripto", "1234");
  const QString banco = root->file("loja.db");
  {
    db::Connection c;
    c.Open(QStringLiteral("Provider=SQLite;Data Source=") + banco);
    c.Execute("create table t (k integer primary key)");
  }
  vb::Err().Set(vb::Error(13, "Tipos incompatíveis"));
  strSql = "select senha from usuario_system";
  GravaLogErro("frmTeste.cmdOk_Click");
  GravaLogVenda("Venda de Controlado: MARIA JOSÉ  --  7891234567895");
  settings::SaveSetting("Logado", "Geral", "usuario", "supervisor");
  const QString sessao = settings::settingsFolder() + "/Logado.ini";
  struct Caso {
    const char* nome;
    QString arquivo;
    std::function<void()> reescreve;
  };
  QString valor = QStringLiteral("servidor2");
  const std::vector<Caso> casos = {
      {"vesk.ini", strArquivoIni, [&] { GravaIni("Conexao", "Nome", valor); }},
      {"instalacao.ini", instalacao, [&] { settings::IniFile::write(instalacao, "Seguranca", "ChaveWeb", "abc"); }},
      {"error log", root->file("erros20260115.log"), [] { GravaLogErro("frmOutro.Form_Load"); }},
      {"sale log", root->file("venda20260115.log"), [] { GravaLogVenda("Finalizou venda de controlado"); }},
      {"session file", sessao, [] { settings::SaveSetting("Logado", "Geral", "servidor", "servidor2"); }},
      {"SQLite database", banco,
       [&] {
         db::Connection c;
         c.Open(QStringLiteral("Provider=SQLite;Data Source=") + banco);
         c.Execute("insert into t (k) values (1)");
       }},
  };
  for (const Caso& c : casos) {
    ASSERT_TRUE(QFile::exists(c.arquivo)) << c.nome;
    ASSERT_TRUE(QFile::setPermissions(c.arquivo, frouxo)) << c.nome;
    c.reescreve();
    EXPECT_EQ(modo(c.arquivo), soDono) << c.nome << " is " << std::oct << int(modo(c.arquivo));
  }
}

// What the session's connection tells the person: the question of a lock another station holds
// (give up, or wait on), and the status text of a connection the server dropped and the next
// action opened again.
TEST_P(FuncoesDivTest, TheCashierIsAskedAboutAHeldLockAndToldOfAReopenedConnection) {
  struct Desinstala {
    ~Desinstala() {
      db::Connection::setAoReabrir({});
      db::Connection::setAoEsperar({});
      db::Connection::setAguardaEstacao({});
      AvisoConexao(QString());
    }
  } desinstala;
  Conexao::InstalaAvisos();
  const bool sqlite = cnnBanco.engine() == db::Engine::SQLite;
  const QString texto = fresh->connectionText() + (sqlite ? ";Busy Timeout=300" : ";Lock Timeout=300");
  cnnBanco.setIdentificacao(Conexao::IdentificacaoEstacao());
  cnnBanco.Open(texto);
  db::Connection outra;
  outra.setIdentificacao(QStringLiteral("CAIXA-2 (joão)"));
  outra.Open(texto);
  outra.BeginTrans();
  outra.LockKey(QStringLiteral("nota_serie"), {QStringLiteral("411")});
  msgs().answer(ui::No);
  EXPECT_THROW(
      {
        cnnBanco.BeginTrans();  // SQLite: the file's write lock
        cnnBanco.LockKey(QStringLiteral("nota_serie"), {QStringLiteral("411")});
      },
      vb::Error);
  if (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
  outra.RollbackTrans();
  ASSERT_EQ(msgs().shown.size(), 1);
  // PostgreSQL keeps the station's name in ASCII.
  EXPECT_TRUE(msgs().shown[0].text.startsWith(sqlite ? QStringLiteral("A estação CAIXA-2 (joão) está gravando")
                                                     : QStringLiteral("A estação CAIXA-2 (joao) está gravando")))
      << msgs().shown[0].text.toStdString();
  EXPECT_TRUE(msgs().shown[0].text.endsWith(QStringLiteral("Deseja continuar aguardando?")));
  EXPECT_EQ(msgs().shown[0].style, ui::Question | ui::YesNo);
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  if (sqlite) return;

  // The server ends the session's connection: the next action opens it again and says so.
  QSqlQuery p = cnnBanco.Run("select pg_backend_pid()");
  ASSERT_TRUE(p.next());
  const qint64 pid = p.value(0).toLongLong();
  p.finish();
  QSqlQuery q = outra.Run("select pg_terminate_backend(?)", {pid});
  ASSERT_TRUE(q.next());
  q.finish();
  // Until the server has ended it, however long a loaded machine takes.
  QElapsedTimer fim;
  fim.start();
  for (;;) {
    QSqlQuery v = outra.Run("select count(*) from pg_stat_activity where pid = ?", {pid});
    ASSERT_TRUE(v.next());
    if (v.value(0).toInt() == 0) break;
    v.finish();
    ASSERT_LT(fim.elapsed(), 60000) << "the server did not end the connection";
    QThread::msleep(10);
  }
  // A read outside a transaction changed nothing: it runs again on the connection opened anew.
  EXPECT_NO_THROW(cnnBanco.Run("select 1"));
  EXPECT_EQ(LeParametro(0, "01", false, QString()), QString());
  MensagemStatus(QString());
  EXPECT_TRUE(ui::screen().panelText(5).endsWith(QStringLiteral("  -  A conexão com o banco de dados foi perdida e foi reaberta. (") +
                                                ui::clock().now().toString("HH:mm:ss") + QLatin1Char(')')))
      << ui::screen().panelText(5).toStdString();
}

// ---- connection from the ini file and the session

TEST_P(FuncoesDivTest, ConnectsFromTheIniAndTheLoggedOnSession) {
  settings::SaveSetting("Logado", "Geral", "usuario", "maria");
  settings::SaveSetting("Logado", "Geral", "servidor", "LOJA1");
  settings::SaveBoolSetting("Logado", "Geral", "supervisor", false);
  cnnBanco.Close();
  Conexao::ConectaBanco();
  EXPECT_TRUE(cnnBanco.isOpen());
  EXPECT_EQ(strUsuario, "maria");
  EXPECT_EQ(strServidor, "LOJA1");
  EXPECT_FALSE(blnSupervisor);
  EXPECT_EQ(strConexao, fresh->connectionText());
  EXPECT_EQ(strChaveCripto, "chave-de-teste");
  EXPECT_EQ(strOwner, "veskdm");  // an empty Owner is written once
  EXPECT_EQ(LeIni("Conexao", "Owner"), "veskdm");
  EXPECT_EQ(ui::screen().panelText(5), QStringLiteral("Empresa/Estab.: 9999/9999 ->  / Usuário: maria / Servidor: LOJA1"));

  settings::IniFile::write(strArquivoIni, "Conexao", "Banco", "");
  EXPECT_THROW(Conexao::ConectaBanco(), vb::Error);  // not trapped: the caller sees it
}

TEST_P(FuncoesDivTest, ComposesTheConnectionTextOfEachDialect) {
  // The providers are absent on purpose: the opening fails at once and the text composed stays in strConexao.
  const QString ini = strArquivoIni;
  settings::IniFile::write(ini, "Conexao", "Oracle", "Provider=Ausente.Oracle;Password=");
  settings::IniFile::write(ini, "Conexao", "Oracle1", ";User ID=");
  settings::IniFile::write(ini, "Conexao", "Oracle2", ";Data Source=");
  settings::IniFile::write(ini, "Conexao", "Oracle3", ";Persist Security Info=False");
  settings::IniFile::write(ini, "Conexao", "SQLServer", "Provider=Ausente.SQL;Data Source=");
  settings::IniFile::write(ini, "Conexao", "SQLServer1", ";Initial Catalog=vesk");
  settings::IniFile::write(ini, "Conexao", "Access", "Provider=Ausente.Jet;Data Source=vesk.mdb");
  settings::SaveSetting("Logado", "Geral", "usuario", "maria");
  settings::SaveSetting("Logado", "Geral", "servidor", "LOJA1");
  Conexao::GuardaSenhaLogin("segredo");  // typed at this process's login, never read from the session file
  struct {
    const char* banco;
    const char* conexao;
    const char* servidor;
  } casos[] = {
      {"Oracle", "Provider=Ausente.Oracle;Password=segredo;User ID=maria;Data Source=LOJA1;Persist Security Info=False",
       "LOJA1"},
      {"SQLServer", "Provider=Ausente.SQL;Data Source=LOJA1;Initial Catalog=vesk", "LOJA1"},
      {"Access", "Provider=Ausente.Jet;Data Source=vesk.mdb", ""},  // no server in this dialect
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.banco);
    settings::IniFile::write(ini, "Conexao", "Banco", c.banco);
    strConexao.clear();
    EXPECT_THROW(Conexao::ConectaBanco(), vb::Error);
    EXPECT_EQ(strBanco, c.banco);
    EXPECT_EQ(strConexao, c.conexao);
    EXPECT_EQ(strServidor, c.servidor);
    EXPECT_EQ(strUsuario, "maria");
    EXPECT_FALSE(cnnBanco.isOpen());
  }
  EXPECT_EQ(NomeTabela("clifor"), " clifor ");  // Access: no server before the table name
  Conexao::GuardaSenhaLogin(QString());
}

// The name is read once per connection, company and establishment, until it is forgotten.
TEST_P(FuncoesDivTest, StatusTextKeepsTheEstablishmentsNameUntilForgotten) {
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia) values (1, 1, 'Matriz')");
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia) values (1, 2, 'Filial')");
  auto nome = [] {
    MensagemStatus("");
    const QString t = ui::screen().panelText(5);
    return t.section(" -> ", 1).section(" / ", 0, 0);
  };
  intEmpresa = 1;
  intEstab = 1;
  EXPECT_EQ(nome(), "Matriz");
  cnnBanco.Execute("update estabelecimentos set est_fantasia = 'Centro' where est_codigo = 1");
  EXPECT_EQ(nome(), "Matriz");  // kept
  intEstab = 2;
  EXPECT_EQ(nome(), "Filial");  // another establishment is read
  intEstab = 1;
  EXPECT_EQ(nome(), "Centro");
  cnnBanco.Execute("update estabelecimentos set est_fantasia = 'Loja 1' where est_codigo = 1");
  EsqueceNomeEstabelecimento();
  EXPECT_EQ(nome(), "Loja 1");
  strUsuario = "maria";  // the user and server are not kept
  MensagemStatus("");
  EXPECT_EQ(ui::screen().panelText(5), "Empresa/Estab.: 1/1 -> Loja 1 / Usuário: maria / Servidor: servidor");
}

// A lot answers what LeParametro would, messages included, from one read; through UsaLote
// the plain LeParametro reads it; a parameter written, Esquece and the end of the scope
// bring the ordinary reads back.
TEST_P(FuncoesDivTest, AParameterLotAnswersAsTheReadsItReplaces) {
  GravaParametro(6, "85", "T01", "", "", 1, "VENDA", "");
  GravaParametro(6, "85", "T02", "", "ESTACAO1", 1, "VENDA", "");
  GravaParametro(6, "94", "S", "", "", 1, "VENDA", "");
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao) values (6, '84', 'GERAL')");
  const Param::ParamKey p85 = Param::ParamKey::Composta(6, {"85"}), p94 = Param::ParamKey::Composta(6, {"94"}),
                        p84 = Param::ParamKey::Composta(6, {"84"}), p86 = Param::ParamKey::Composta(6, {"86"}),
                        p01 = Param::ParamKey::Composta(6, {"01"});
  Param::LoteParametros lote;
  lote.Le({p85, p94, p84, p86});
  cnnBanco.Execute("update parametros set par_descricao = 'N' where par_posicao = '94'");
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '01', 'GERAL', 'I')");
  EXPECT_EQ(lote.LeParametro(p85), "T01");
  EXPECT_EQ(lote.LeParametro(p85, true, "ESTACAO1"), "T02");
  EXPECT_EQ(lote.LeParametro(p94, true), "S");  // as the lot read it
  EXPECT_EQ(lote.LeParametro(p84), "");
  EXPECT_EQ(lote.LeParametro(p86), "");
  EXPECT_EQ(ui::screen().panelText(5).left(16), "Empresa/Estab.: ");
  for (int i = 0; i < 2; ++i) {  // each required read of a missing or empty one is told
    msgs().answer(ui::OK);
    msgs().answer(ui::OK);
    EXPECT_EQ(lote.LeParametro(p84, true), "");
    EXPECT_EQ(lote.LeParametro(p86, true), "");
  }
  ASSERT_EQ(msgs().shown.size(), 4);
  EXPECT_EQ(msgs().shown[0].text, QStringLiteral("O parâmetro 6/84 não está preenchido!\rContate o administrador do sistema!"));
  EXPECT_EQ(msgs().shown[1].text, QStringLiteral("O parâmetro 6/86 não foi identificado!\rContate o administrador do sistema!"));
  EXPECT_EQ(msgs().shown[3].text, msgs().shown[1].text);
  {
    const Param::UsaLote usa(lote);
    EXPECT_EQ(LeParametro(6, "94", false, ""), "S");
    EXPECT_EQ(Param::LeParametro(p01), "I");  // not in the lot: read, then kept
    cnnBanco.Execute("update parametros set par_descricao = 'C' where par_posicao = '01'");
    EXPECT_EQ(Param::LeParametro(p01), "I");
    GravaParametro(6, "86", "S", "", "", 1, "VENDA", "");  // a write drops what the lot held
    EXPECT_EQ(LeParametro(6, "94", false, ""), "N");
    EXPECT_EQ(Param::LeParametro(p01), "C");
    EXPECT_FALSE(lote.aberto());
  }
  lote.Le({p94});
  cnnBanco.Execute("update parametros set par_descricao = 'X' where par_posicao = '94'");
  EXPECT_EQ(LeParametro(6, "94", false, ""), "X");  // no UsaLote: the plain read
  EXPECT_EQ(lote.LeParametro(p94), "N");
  lote.Esquece();
  EXPECT_EQ(lote.LeParametro(p94), "X");
}

// A lot of keys from several groups, the same code in two of them, answers each key from its
// own group and station.
TEST_P(FuncoesDivTest, AParameterLotOfSeveralGroupsAnswersEachKeyFromItsOwn) {
  GravaParametro(6, "11", "seis", "", "", 1, "VENDA", "");
  GravaParametro(3, "11", "tres", "", "", 1, "VENDA", "");
  GravaParametro(3, "11", "tres na estação", "", "ESTACAO1", 1, "VENDA", "");
  GravaParametro(6, "85", "T01", "", "", 1, "VENDA", "");
  GravaParametro(4, "85", "quatro", "", "", 1, "VENDA", "");
  const auto k = [](short t, const char* p) { return Param::ParamKey::Composta(t, {p}); };
  const QString estacao = strEstacao;
  strEstacao = QStringLiteral("ESTACAO1");
  Param::LoteParametros lote;
  lote.Le({k(6, "11"), k(3, "11"), k(6, "85"), k(3, "12"), k(6, "11")});
  cnnBanco.Execute("update parametros set par_descricao = 'mudou'");
  EXPECT_EQ(lote.LeParametro(k(6, "11")), "seis");
  EXPECT_EQ(lote.LeParametro(k(3, "11")), "tres");
  EXPECT_EQ(lote.LeParametro(k(3, "11"), false, "ESTACAO1"), "tres na estação");
  EXPECT_EQ(lote.LeParametro(k(6, "11"), false, "ESTACAO1"), "");
  EXPECT_EQ(lote.LeParametro(k(6, "85")), "T01");
  EXPECT_EQ(lote.LeParametro(k(3, "12")), "");
  EXPECT_EQ(lote.LeParametro(k(4, "85")), "mudou");  // not in the lot: read when asked
  strEstacao = estacao;
}

// A new Le of the same keys takes no rows of an earlier one past any writer: GravaParametro,
// a plain update past db::Connection, another connection, a rollback, DDL (the table swapped
// for another by renames, here and past the connection).
TEST_P(FuncoesDivTest, AParameterLotReadAgainSeesEveryWriterOfTheTable) {
  const Param::ParamKey p94 = Param::ParamKey::Composta(6, {"94"}), p85 = Param::ParamKey::Composta(6, {"85"});
  GravaParametro(6, "94", "A", "", "", 1, "VENDA", "");
  GravaParametro(6, "85", "T01", "", "", 1, "VENDA", "");
  db::Connection outra;
  outra.Open(fresh->connectionText());
  auto direto = [](const QString& sql) {
    QSqlQuery q(cnnBanco.database());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
  };
  // The table the renames put in place, holding "B".
  cnnBanco.Execute("create table parametros_troca (par_tabela smallint not null, par_posicao varchar(20) not null, "
                   "par_estacao varchar(50) not null, par_descricao varchar(255), "
                   "primary key (par_tabela, par_posicao, par_estacao))");
  cnnBanco.Execute("insert into parametros_troca (par_tabela, par_posicao, par_estacao, par_descricao) "
                   "values (6, '94', 'GERAL', 'B'), (6, '85', 'GERAL', 'T01')");
  auto troca = [](const std::function<void(const QString&)>& roda) {
    roda("alter table parametros rename to parametros_antes");
    roda("alter table parametros_troca rename to parametros");
    roda("alter table parametros_antes rename to parametros_troca");
  };
  struct Caso {
    const char* nome;
    std::function<void()> muda;  // from "A" to "B"
    std::function<void()> volta;  // back to "A"
  };
  const auto poeA = [] { GravaParametro(6, "94", "A", "", "", 1, "VENDA", ""); };
  const Caso casos[] = {
      {"GravaParametro", [] { GravaParametro(6, "94", "B", "", "", 1, "VENDA", ""); }, poeA},
      {"update past the connection", [&] { direto("update parametros set par_descricao = 'B' where par_posicao = '94'"); },
       poeA},
      {"another connection", [&] { outra.Execute("update parametros set par_descricao = 'B' where par_posicao = '94'"); },
       poeA},
      {"tables renamed here", [&] { troca([](const QString& s) { cnnBanco.Execute(s); }); },
       [&] { troca([](const QString& s) { cnnBanco.Execute(s); }); }},
      {"tables renamed past the connection", [&] { troca(direto); }, [&] { troca(direto); }},
  };
  Param::LoteParametros lote;
  auto le = [&] {
    lote.Le({p94, p85});
    EXPECT_EQ(lote.LeParametro(p85), "T01");
    return lote.LeParametro(p94);
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(le(), "A");
    EXPECT_EQ(le(), "A");
    c.muda();
    EXPECT_EQ(le(), "B");
    EXPECT_EQ(le(), "B");
    c.volta();
    EXPECT_EQ(le(), "A");
  }
  // A value read inside a transaction is gone with its rollback.
  EXPECT_EQ(le(), "A");
  cnnBanco.BeginTrans();
  cnnBanco.Execute("update parametros set par_descricao = 'B' where par_posicao = '94'");
  EXPECT_EQ(le(), "B");
  cnnBanco.RollbackTrans();
  EXPECT_EQ(le(), "A");
  // Another station reads its own rows.
  GravaParametro(6, "94", "E", "", "ESTACAO1", 1, "VENDA", "");
  const QString estacao = strEstacao;
  strEstacao = QStringLiteral("ESTACAO1");
  lote.Le({p94, p85});
  EXPECT_EQ(lote.LeParametro(p94, false, strEstacao), "E");
  strEstacao = estacao;
  EXPECT_EQ(le(), "A");
  EXPECT_EQ(ui::screen().panelText(5).left(16), "Empresa/Estab.: ");
}

TEST_P(FuncoesDivTest, StatusTextNamesTheEstablishment) {
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia) values (1, 2, 'Filial')");
  intEmpresa = 1;
  intEstab = 2;
  MensagemStatus("");
  EXPECT_EQ(ui::screen().panelText(5),
            QStringLiteral("Empresa/Estab.: 1/2 -> Filial / Usuário: supervisor / Servidor: servidor"));
  MensagemStatus("Lendo...");
  EXPECT_EQ(ui::screen().panelText(5), "Lendo...");
  Progresso(0);
  Progresso(50);
  EXPECT_EQ(ui::screen().panelText(6).size(), 26);
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbHourglass);
  Progresso(30);
  EXPECT_EQ(ui::screen().panelText(6).size(), 26);
  Progresso(100);
  EXPECT_EQ(ui::screen().panelText(6).size(), 51);
  Progresso(101);
  EXPECT_EQ(ui::screen().panelText(6), "");
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
}

VESK_DB_SUITE(FuncoesDivTest);

// ---- the bar while a statement runs

// Every text the bar takes while `corre` runs.
QStringList barrasDurante(const std::function<void()>& corre) {
  QStringList barras;
  QObject contexto;
  QObject::connect(&ui::screen(), &ui::Screen::panelChanged, &contexto, [&](int painel, const QString& texto) {
    if (painel == kPainelProgresso) barras << texto;
  });
  corre();
  return barras;
}

class BarraConsultaTest : public FuncoesDivTest {
 protected:
  // A read of the session's companies that takes two seconds of the real clock, twice what the
  // cases need.
  QString demorada() {
    return QStringLiteral("select count(*) + %1 from empresa").arg(testkit::Demora(cnnBanco, 2000));
  }
};

// A plain bar at 10 % moves on while one read runs, one letter at a time and never past four
// fifths of what is left, and the read's own rows come back; the work's progress takes the bar
// up again from there; with no bar, a long read touches no panel.
TEST_P(BarraConsultaTest, ALongReadMovesAPlainBarWhileItRuns) {
  const QString sql = demorada();
  Progresso(0);
  Progresso(10);
  ASSERT_EQ(ui::screen().panelText(kPainelProgresso).size(), 6);
  db::Recordset rs;
  const QStringList barras = barrasDurante([&] { ASSERT_TRUE(abretabela(rs, sql, cnnBanco, 1)); });
  ASSERT_FALSE(rs.Eof());
  ASSERT_GE(barras.size(), 2) << "the bar stood still through the read";
  for (qsizetype i = 0; i < barras.size(); ++i) {
    EXPECT_EQ(barras[i], QString(7 + i, QLatin1Char('I')));
    EXPECT_LE(barras[i].size(), 42);
  }
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbHourglass);
  Progresso(50);
  EXPECT_EQ(ui::screen().panelText(kPainelProgresso).size(), std::max<qsizetype>(26, 6 + barras.size()));
  Progresso(101);
  EXPECT_TRUE(barrasDurante([&] { ASSERT_TRUE(abretabela(rs, sql, cnnBanco, 1)); }).isEmpty());
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
}

// The read waited for runs on the session's own connection: inside a transaction it sees the
// rows written there, and on PostgreSQL a statement that fails after its wait loses only itself.
TEST_P(BarraConsultaTest, AReadWaitedForSeesTheSessionsOpenTransaction) {
  const QString sql = demorada();
  Progresso(0);
  cnnBanco.BeginTrans();
  cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao) values (7, 'Farmácia Sete')");
  QString lido;
  const QStringList barras = barrasDurante([&] { lido = valor(sql); });
  EXPECT_FALSE(barras.isEmpty());
  if (cnnBanco.engine() == db::Engine::PostgreSQL) {
    EXPECT_EQ(lido, "1");
    try {
      cnnBanco.Execute("select 1 / (count(*) - count(*)) from empresa, (select pg_sleep(0.6)) s");
      ADD_FAILURE() << "the division by zero was not reported";
    } catch (const vb::Error& e) {
      EXPECT_TRUE(e.detail().contains("division by zero")) << e.detail().toStdString();
    }
  }
  EXPECT_EQ(valor("select emp_razao from empresa where emp_codigo = 7"), QStringLiteral("Farmácia Sete"));
  cnnBanco.RollbackTrans();
  EXPECT_EQ(valor("select count(*) from empresa"), "0");
  Progresso(101);
}

// A report's action: no bar while its statements are quick; a long one shows it and moves it
// up to three fifths; the report's run goes on from there to the end, and a step bar made
// inside the action shares what is left: one bar from the click, never shrinking.
TEST_P(BarraConsultaTest, AReportActionShowsOneBarFromItsStatementsToItsRows) {
  const QString sql = demorada();
  QStringList barras = barrasDurante([&] {
    EtapasProgresso acao(EtapasProgresso::Inicio::Consultas);
    EXPECT_EQ(valor("select count(*) from empresa"), "0");
    EXPECT_TRUE(ui::screen().panelText(kPainelProgresso).isEmpty());
    valor(sql);
    const qsizetype consultas = ui::screen().panelText(kPainelProgresso).size();
    EXPECT_GE(consultas, 2);
    EXPECT_LE(consultas, 31);
    EXPECT_EQ(ui::screen().MousePointer(), ui::vbHourglass);
    Progresso(0);  // the report's run
    EXPECT_EQ(ui::screen().panelText(kPainelProgresso).size(), consultas);
    Progresso(50);
    EXPECT_EQ(ui::screen().panelText(kPainelProgresso).size(), 1 + (2 * (consultas - 1) + 100) / 4);
    Progresso(100);
    EXPECT_EQ(ui::screen().panelText(kPainelProgresso).size(), 51);
    Progresso(101);
  });
  EXPECT_TRUE(ui::screen().panelText(kPainelProgresso).isEmpty());
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  barras.removeAll(QString());
  ASSERT_FALSE(barras.isEmpty());
  for (qsizetype i = 1; i < barras.size(); ++i) EXPECT_GE(barras[i].size(), barras[i - 1].size()) << i;

  barras = barrasDurante([&] {
    EtapasProgresso acao(EtapasProgresso::Inicio::Consultas);
    valor(sql);
    const qsizetype consultas = ui::screen().panelText(kPainelProgresso).size();
    ASSERT_GE(consultas, 2);
    {
      EtapasProgresso etapas({50, 50});
      Progresso(0);
      Progresso(100);
      EXPECT_EQ(ui::screen().panelText(kPainelProgresso).size(), 1 + (2 * (consultas - 1) + 100) / 4);
      Progresso(0);
      Progresso(100);
      EXPECT_EQ(ui::screen().panelText(kPainelProgresso).size(), 51);
    }
    EXPECT_TRUE(ui::screen().panelText(kPainelProgresso).isEmpty());
  });
  barras.removeAll(QString());
  for (qsizetype i = 1; i < barras.size(); ++i) EXPECT_GE(barras[i].size(), barras[i - 1].size()) << i;
}

// A loop of quick statements with no progress of its own (a work table written in batches)
// moves a report action's bar as one long statement does.
TEST_P(BarraConsultaTest, ALoopOfQuickStatementsMovesTheBar) {
  EtapasProgresso acao(EtapasProgresso::Inicio::Consultas);
  QElapsedTimer t;
  t.start();
  int n = 0;
  // The key goes round a small range: a fast server runs more statements in the time than a
  // smallint holds.
  const QStringList barras = barrasDurante([&] {
    while (t.elapsed() < 1500)
      cnnBanco.Execute("update empresa set emp_razao = ? where emp_codigo = ?", {QStringLiteral("Farmácia"), n++ % 1000});
  });
  EXPECT_GE(barras.size(), 2) << n << " statements";
  for (qsizetype i = 1; i < barras.size(); ++i) EXPECT_GT(barras[i].size(), barras[i - 1].size());
}

// A routine called during the wait that runs a statement of its own is refused, and the
// statement waited for ends as it would.
TEST_P(BarraConsultaTest, AStatementFromTheWaitIsRefused) {
  const QString sql = demorada();
  QStringList recusas;
  const db::Connection::Espera antiga = db::Connection::setEspera([&] {
    try {
      cnnBanco.Execute("update empresa set emp_razao = 'x'");
    } catch (const vb::Error& e) {
      recusas << e.description();
    }
  });
  const QString lido = valor(sql);
  db::Connection::setEspera(antiga);
  ASSERT_FALSE(recusas.isEmpty());
  EXPECT_EQ(recusas[0], QStringLiteral("Comando durante a espera de outro comando."));
  EXPECT_NE(lido, QStringLiteral("<nenhum>"));
  EXPECT_EQ(valor("select count(*) from empresa"), "0");
}

VESK_DB_SUITE(BarraConsultaTest);

// ---- a long work: events during its waits, input held, Cancelar

class TrabalhoLongoTest : public BarraConsultaTest {
 protected:
  // A read that takes thirty seconds of the real clock, unless it is cancelled.
  QString muitoDemorada() {
    return QStringLiteral("select count(*) + %1 from empresa").arg(testkit::Demora(cnnBanco, 30000));
  }
};

// While a work's statement runs, a timer of the windows' thread keeps ticking and the window
// repaints; a click on another window is held, and a close of the work's window waits for the
// work's end; its Cancelar
// stops the statement on the server: the read ends long before the statement would, the work's
// transaction is undone whole, the window says "Operação cancelada." and takes input again.
TEST_P(TrabalhoLongoTest, CancelarStopsAStatementAndUndoesTheWorksTransaction) {
  const QString sql = muitoDemorada();
  const QString antes = valor("select count(*) from empresa");
  QWidget janela;
  janela.resize(400, 300);
  janela.show();
  QPushButton outra(QStringLiteral("Outra"));
  outra.show();
  int cliquesOutra = 0;
  QObject::connect(&outra, &QPushButton::clicked, [&] { ++cliquesOutra; });
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

  QTimer relogio;
  FuncoesDiv::TrabalhoLongo::PermiteNaEspera(&relogio);
  relogio.setInterval(20);
  QElapsedTimer desde, ultimo;
  int batidas = 0;
  bool fechou = true;
  bool cancelou = false;
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    ++batidas;
    ultimo.start();
    if (batidas == 5) {
      QTest::mouseClick(&outra, Qt::LeftButton);  // held
      fechou = janela.close();                      // refused
    }
    if (batidas >= 10 && !cancelou) {
      auto* cancelar = janela.findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho"));
      if (cancelar && !cancelar->isHidden() && cancelar->text() == QStringLiteral("Cancelar")) {
        cancelou = true;
        QTest::mouseClick(cancelar, Qt::LeftButton);
      }
    }
  });
  QString erro;
  desde.start();
  qint64 duracao = 0;
  {
    FuncoesDiv::TrabalhoLongo trabalho(&janela);
    relogio.start();
    try {
      TransacaoInteira([&] {
        cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao) values (?, ?)", {77, QStringLiteral("Drogaria São João")});
        db::Recordset rs;
        rs.Open(sql, cnnBanco, db::Mode::Static);
      });
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
      EXPECT_TRUE(Cancelado(e));
    }
    duracao = desde.elapsed();
    relogio.stop();
  }
  EXPECT_EQ(erro, QStringLiteral("Operação cancelada."));
  EXPECT_TRUE(cancelou) << "no Cancelar at the window's foot";
  EXPECT_GE(batidas, 10) << "the windows' thread stood still";
  EXPECT_LT(duracao, 15000) << "the statement ran on after Cancelar";
  EXPECT_EQ(cliquesOutra, 0);
  EXPECT_FALSE(fechou);
  EXPECT_FALSE(janela.isVisible()) << "the close held during the work is made at its end";
  EXPECT_EQ(janela.findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho")), nullptr);
  EXPECT_EQ(ui::screen().panelText(5), QStringLiteral("Operação cancelada."));
  EXPECT_EQ(valor("select count(*) from empresa"), antes);
  // The connection serves the next action at once, and the other window takes clicks again.
  EXPECT_EQ(valor("select count(*) from empresa where emp_codigo = 77"), "0");
  QTest::mouseClick(&outra, Qt::LeftButton);
  EXPECT_EQ(cliquesOutra, 1);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// A work's step that takes the cancel quietly (a read the cancel stopped answers no rows, as
// abretabela does) still never commits: the work's transaction is undone whole and raises the
// cancel, on SQLite (whose transaction outlives an interrupted read) and on PostgreSQL (whose
// transaction the cancelled statement aborted) alike.
TEST_P(TrabalhoLongoTest, ACancelledWorksTransactionNeverCommitsEvenWhenItsStepEndsQuietly) {
  const QString sql = muitoDemorada();
  const QString antes = valor("select count(*) from empresa");
  QWidget janela;
  janela.show();
  QTimer relogio;
  FuncoesDiv::TrabalhoLongo::PermiteNaEspera(&relogio);
  relogio.setInterval(20);
  int batidas = 0;
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    if (++batidas == 5) QTest::keyClick(&janela, Qt::Key_Escape);
  });
  QString erro;
  bool quieto = false;
  {
    FuncoesDiv::TrabalhoLongo trabalho(&janela);
    relogio.start();
    try {
      TransacaoInteira([&] {
        cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao) values (?, ?)", {77, QStringLiteral("Drogaria São João")});
        db::Recordset rs;
        quieto = !abretabela(rs, sql, cnnBanco, 1);
      });
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
      EXPECT_TRUE(Cancelado(e));
    }
    relogio.stop();
  }
  EXPECT_TRUE(quieto) << "the read was not stopped";
  EXPECT_EQ(erro, QStringLiteral("Operação cancelada."));
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  EXPECT_EQ(valor("select count(*) from empresa"), antes);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// A long step of the work's own (a file's lines, a report's pages) lets the events through at
// ProgressoAvanca, and after Cancelar (here Esc) ProgressoAvanca raises the cancellation; a
// statement an event's handler tries meanwhile is refused, not run beside the work.
TEST_P(TrabalhoLongoTest, ALongStepOfItsOwnStopsAtTheNextProgressAfterEsc) {
  QWidget janela;
  janela.show();
  QTimer relogio;
  FuncoesDiv::TrabalhoLongo::PermiteNaEspera(&relogio);
  relogio.setInterval(20);
  int batidas = 0;
  QString recusa;
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    if (++batidas == 3) {
      try {
        cnnBanco.Execute("update empresa set emp_razao = 'x'");
      } catch (const vb::Error& e) {
        recusa = e.description();
      }
      QTest::keyClick(&janela, Qt::Key_Escape);
    }
  });
  int passos = 0;
  bool cancelou = false;
  QElapsedTimer t;
  t.start();
  {
    FuncoesDiv::TrabalhoLongo trabalho(&janela);
    relogio.start();
    try {
      EtapasProgresso etapas({100});
      for (; t.elapsed() < 20000; ++passos) {
        QThread::msleep(1);
        ProgressoAvanca(double(passos % 100));
      }
    } catch (const std::exception& e) {
      cancelou = Cancelado(e);
    }
  }
  EXPECT_TRUE(cancelou);
  EXPECT_LT(t.elapsed(), 15000);
  EXPECT_EQ(recusa, QStringLiteral("Comando durante a espera de outro comando."));
  EXPECT_EQ(ui::screen().panelText(kPainelProgresso), "");
  EXPECT_EQ(ui::screen().panelText(5), QStringLiteral("Operação cancelada."));
}

// A step of the work's own that walks the rows it read, with no progress of its own to tell,
// still gives the windows their turns and moves the bar, as a statement's wait does.
TEST_P(TrabalhoLongoTest, AStepWithNoProgressOfItsOwnStillMovesTheBarAtItsTurns) {
  QWidget janela;
  janela.show();
  QTimer relogio;
  FuncoesDiv::TrabalhoLongo::PermiteNaEspera(&relogio);
  relogio.setInterval(20);
  int batidas = 0;
  QObject::connect(&relogio, &QTimer::timeout, [&] { ++batidas; });
  qsizetype inicial = 0, maior = 0;
  QElapsedTimer t;
  t.start();
  {
    FuncoesDiv::TrabalhoLongo trabalho(&janela);
    relogio.start();
    EtapasProgresso etapas({100});
    inicial = maior = ui::screen().panelText(kPainelProgresso).size();
    // Until the bar has moved three letters (a few seconds), or for a minute at most.
    while (maior < inicial + 3 && t.elapsed() < 60000) {
      QThread::msleep(1);
      FuncoesDiv::TrabalhoLongo::Vez();
      maior = std::max(maior, ui::screen().panelText(kPainelProgresso).size());
    }
    relogio.stop();
  }
  EXPECT_GT(inicial, 0);
  EXPECT_GE(maior, inicial + 3);
  EXPECT_GT(batidas, 3);
}

VESK_DB_SUITE(TrabalhoLongoTest);





TEST(Conexao, NulCutsTheComputerName) {
  EXPECT_EQ(Conexao::TiraNulo(QString("LOJA1") + QChar(0) + "lixo"), "LOJA1");
  EXPECT_EQ(Conexao::TiraNulo("LOJA1"), "LOJA1");
  EXPECT_EQ(Conexao::TiraNulo(""), "");
}

}  // namespace

#include "common/ImpressoraFiscal.h"
#include "platform/ecf/Family.h"

namespace {

class ImpressoraFiscalTest : public testkit::SessionTest {};

TEST_P(ImpressoraFiscalTest, ModelIsReadForAllStationsOrByTheStationRule) {
  GravaParametro(6, "08", "Bematech", "", "", 1, "ECF", "");
  GravaParametro(6, "08", "Daruma", "", "ESTACAO1", 1, "ECF", "");
  GravaParametro(6, "123", "N", "", "", 1, "ECF", "");
  EXPECT_EQ(ImpressoraFiscal::EstacaoEcf(), "GERAL");
  EXPECT_EQ(ImpressoraFiscal::ModeloEcf(true), "Bematech");
  GravaParametro(6, "123", "S", "", "", 1, "ECF", "");
  EXPECT_EQ(ImpressoraFiscal::EstacaoEcf(), "ESTACAO1");
  EXPECT_EQ(ImpressoraFiscal::ModeloEcf(true), "Daruma");
  EXPECT_EQ(ImpressoraFiscal::ModeloEcf(false), "Bematech");  // the counter sale reads GERAL
  EXPECT_EQ(ecf::familyOfModel(ImpressoraFiscal::ModeloEcf(true)), ecf::Family::Daruma);
}

TEST_P(ImpressoraFiscalTest, AMissingStationRuleIsReportedAndReadsPerStation) {
  testkit::messages().answer(ui::OK);
  EXPECT_EQ(ImpressoraFiscal::EstacaoEcf(), "ESTACAO1");
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_TRUE(testkit::messages().shown[0].text.startsWith(QStringLiteral("O parâmetro 6/123 não foi identificado!")));
}

VESK_DB_SUITE(ImpressoraFiscalTest);

}  // namespace

// A long work's Cancelar at the window's foot covers the button there whole ("Continua >>>"
// shows no piece of itself beside it), and stands alone where no button is.
TEST(TrabalhoLongoBotao, TheCancelarCoversTheButtonAtTheWindowsFootWhole) {
  for (bool comBotao : {true, false}) {
    SCOPED_TRACE(comBotao);
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    l->addStretch();
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    QPushButton* continua = nullptr;
    if (comBotao) linha->addWidget(continua = new QPushButton(QStringLiteral("Continua >>>")));
    l->addLayout(linha);
    janela.resize(480, 300);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    FuncoesDiv::TrabalhoLongo trabalho(&janela);
    auto* cancelar = janela.findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho"));
    ASSERT_NE(cancelar, nullptr);
    EXPECT_TRUE(QRect(QPoint(0, 0), janela.size()).contains(cancelar->geometry()));
    if (continua) {
      EXPECT_TRUE(cancelar->geometry().contains(continua->geometry()))
          << cancelar->geometry().width() << "x" << cancelar->geometry().height() << " over "
          << continua->geometry().width() << "x" << continua->geometry().height();
    }
  }
}
