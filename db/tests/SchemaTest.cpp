#include "db/lib/Amostra.h"
#include "db/lib/Schema.h"
#include "common/regras/Regras_Caixa.h"
#include "platform/crypto/AssinaturaRsa.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Recordset.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Dates.h"
#include "tests/support/main/Backends.h"
#include "tests/support/main/Copia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

QByteArray conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class SchemaTest : public testkit::EmptyDbTest {
 protected:
  QString valor(const QString& sql) {
    db::Recordset rs;
    rs.Open(sql, cn, db::Mode::Static);
    return rs.Eof() ? QString() : rs.value(0).toString();
  }
};

TEST_P(SchemaTest, AppliesEachFileOnceAndInOrder) {
  const QStringList primeira = Schema::Aplica(cn);
  EXPECT_FALSE(primeira.isEmpty());
  EXPECT_EQ(primeira, Schema::Arquivos(cn));
  EXPECT_TRUE(Schema::Aplica(cn).isEmpty());  // upgrading again changes nothing
  EXPECT_EQ(valor("select count(*) from vesk_versao"), QString::number(primeira.size()));
  cn.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (0, '21', 'GERAL', 'x')");
  EXPECT_THROW(cn.Execute("insert into parametros (par_tabela, par_posicao, par_estacao) values (0, '21', 'GERAL')"),
               vb::Error);  // the key stops a second row
  if (fresh->engine() == db::Engine::PostgreSQL) { EXPECT_EQ(valor("select iif(1 > 0, 'sim', 'nao')"), "sim"); }
}

// A database installed before the physicians' postal code became text: the window had stored
// São Paulo codes as numbers, without their leading zero.
TEST_P(SchemaTest, AnUpgradeGivesThePhysiciansPostalCodesTheirLeadingZeroBack) {
  Schema::Aplica(cn);
  cn.Execute("drop table medicos");
  cn.Execute("create table medicos (med_codigo integer not null, med_nome varchar(60), med_cpf varchar(14),"
             " med_rg varchar(15), med_crm varchar(20), med_nascimento timestamp, med_fone varchar(15),"
             " med_endereco varchar(40), med_bairro varchar(20), med_cep integer, med_cidade varchar(30),"
             " med_uf varchar(3), med_obs varchar(200), med_desabilitado varchar(1) default 'N', primary key (med_codigo))");
  cn.Execute("delete from vesk_versao where arquivo = 'comum/0102_medicos_cep.sql'");
  const struct {
    int codigo;
    QVariant cep;
    const char* depois;
  } casos[] = {{1, 1310100, "01310100"},  // Av. Paulista, São Paulo
               {2, 80010000, "80010000"},  // Curitiba
               {3, QVariant(), ""},
               {4, 0, ""}};
  for (const auto& c : casos)
    cn.Execute("insert into medicos (med_codigo, med_nome, med_crm, med_cep, med_cidade) values (?, 'DR SILVA', ?, ?, 'SAO PAULO')",
               {c.codigo, QStringLiteral("CRM-SP %1").arg(c.codigo), c.cep});
  EXPECT_EQ(Schema::Aplica(cn), QStringList{"comum/0102_medicos_cep.sql"});
  for (const auto& c : casos) {
    db::Recordset rs;
    rs.Open("select med_cep, med_crm from medicos where med_codigo = ?", cn, db::Mode::Static, {c.codigo});
    ASSERT_FALSE(rs.Eof()) << c.codigo;
    EXPECT_EQ(rs.value(0).toString(), c.depois) << c.codigo;
    EXPECT_EQ(rs.value(0).isNull(), QString(c.depois).isEmpty()) << c.codigo;
    EXPECT_EQ(rs.value(1).toString(), QStringLiteral("CRM-SP %1").arg(c.codigo));
  }
  cn.Execute("update medicos set med_cep = ? where med_codigo = 3", {QStringLiteral("04567000")});
  EXPECT_EQ(valor("select med_cep from medicos where med_codigo = 3"), "04567000");
}

// A database from before the unique index of the manual invoice numbers, where two stations
// had given one number of a series to two sales; another file is pending before it.
TEST_P(SchemaTest, AnUpgradeOverRepeatedInvoiceNumbersSaysWhichOrdersAndChangesNothing) {
  Schema::Aplica(cn);
  cn.Execute("drop index pedidos_nota_manual");
  cn.Execute("drop table spool_mala_direta");
  cn.Execute("delete from vesk_versao where arquivo in ('comum/0101_mala_direta.sql', 'comum/0102_estacoes.sql')");
  const struct {
    int emp, est, numero;
    const char* compl_;
    QVariant nf;
    QVariant serie;
  } pedidos[] = {{1, 1, 12, "E1", 15, "1"},  {1, 2, 13, "E2", 15, "1"},  // the repeated number
                 {2, 1, 12, "E1", 15, "1"},                              // the same in another company
                 {1, 1, 14, "E1", 15, "2"},                              // and in another series
                 {1, 1, 20, "A", 0, "1"},    {1, 1, 21, "A", 0, "1"},    // no invoice: coupons
                 {1, 1, 22, "A", QVariant(), QVariant()}, {1, 1, 23, "A", QVariant(), QVariant()}};
  for (const auto& p : pedidos)
    cn.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_nf, ped_serienf) "
               "values (?, ?, ?, ?, ?, ?)",
               {p.emp, p.est, p.numero, QString::fromLatin1(p.compl_), p.nf, p.serie});
  QString erro;
  try {
    Schema::Aplica(cn);
  } catch (const vb::Error& e) {
    erro = e.description();
  }
  EXPECT_TRUE(erro.startsWith("comum/0102_estacoes.sql: ")) << erro.toStdString();
  EXPECT_TRUE(erro.contains("Empresa 1, série 1, nota 15: pedidos 12/E1 (estabelecimento 1), 13/E2 (estabelecimento 2)\n"))
      << erro.toStdString();
  EXPECT_EQ(erro.count("Empresa "), 1) << erro.toStdString();
  EXPECT_TRUE(erro.contains("número de nota próprio")) << erro.toStdString();
  // Nothing of the upgrade stayed: neither the file before nor the index.
  EXPECT_EQ(valor("select count(*) from vesk_versao where arquivo in ('comum/0101_mala_direta.sql', "
                  "'comum/0102_estacoes.sql')"),
            "0");
  EXPECT_THROW(cn.Execute("select count(*) from spool_mala_direta"), vb::Error);
  EXPECT_EQ(valor("select count(*) from pedidos where ped_nf = 15"), "4");

  // The numbers put right, the same upgrade goes through, and the schema keeps them right.
  cn.Execute("update pedidos set ped_nf = 16 where emp_codigo = 1 and est_codigo = 2 and ped_numero = 13");
  EXPECT_EQ(Schema::Aplica(cn), (QStringList{"comum/0101_mala_direta.sql", "comum/0102_estacoes.sql"}));
  EXPECT_EQ(valor("select count(*) from spool_mala_direta"), "0");
  EXPECT_THROW(cn.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_nf, ped_serienf) "
                          "values (1, 1, 30, 'B', 16, '1')"),
               vb::Error);
}

// A database of the laboratory programme written when its NSUs were stored as numbers: the
// replies give twelve digits, and the sale must still be found under them.
TEST_P(SchemaTest, AnUpgradeGivesTheProgrammesNsusTheirLeadingZerosBack) {
  Schema::Aplica(cn);
  cn.Execute("delete from vesk_versao where arquivo = 'comum/0105_trncentre_nsu.sql'");
  const struct {
    QVariant antes;
    QVariant depois;
  } casos[] = {{"12345", "000000012345"},        {"0", "000000000000"},      {"000000054321", "000000054321"},
               {"999999999999", "999999999999"}, {"1234567890123", "1234567890123"}, {"N77", "N77"},
               {"", ""},                         {QVariant(), QVariant()}};
  const char* tabelas[] = {"novartis_pre", "novartis_efetivado", "novartis_efetivado_itens", "novartis_beneficio"};
  for (const char* t : tabelas)
    for (const auto& c : casos)
      cn.Execute(QStringLiteral("insert into %1 (nsu_adm) values (?)").arg(t), {c.antes});
  for (const auto& c : casos)
    cn.Execute("insert into novartis_cancelamento (nsu_adm_vend, nsu_adm_canc) values (?, ?)", {c.antes, c.antes});
  // a cancellation recorded again after the change, in the twelve-digit form
  cn.Execute("insert into novartis_cancelamento (nsu_adm_vend, nsu_adm_canc, pre_aut_canc) values ('77', '88', 'VELHA')");
  cn.Execute("insert into novartis_cancelamento (nsu_adm_vend, nsu_adm_canc, pre_aut_canc) "
             "values ('000000000077', '000000000088', 'NOVA')");
  EXPECT_EQ(Schema::Aplica(cn), QStringList{"comum/0105_trncentre_nsu.sql"});
  for (const char* t : tabelas) {
    db::Recordset rs;
    rs.Open(QStringLiteral("select nsu_adm from %1 order by id").arg(t), cn, db::Mode::Static);
    for (const auto& c : casos) {
      ASSERT_FALSE(rs.Eof()) << t;
      EXPECT_EQ(rs.value(0).toString(), c.depois.toString()) << t << " " << c.antes.toString().toStdString();
      EXPECT_EQ(rs.value(0).isNull(), c.depois.isNull()) << t;
      rs.MoveNext();
    }
  }
  db::Recordset rs;
  rs.Open("select nsu_adm_vend, nsu_adm_canc from novartis_cancelamento where pre_aut_canc is null order by id", cn,
          db::Mode::Static);
  for (const auto& c : casos) {
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.value(0).toString(), c.depois.toString());
    EXPECT_EQ(rs.value(1).toString(), c.depois.toString());
    rs.MoveNext();
  }
  EXPECT_EQ(valor("select count(*) from novartis_efetivado_itens where nsu_adm = '000000012345'"), "1");
  EXPECT_EQ(valor("select pre_aut_canc from novartis_cancelamento where nsu_adm_vend = '000000000077' "
                  "and nsu_adm_canc = '000000000088'"),
            "NOVA");
  EXPECT_EQ(valor("select count(*) from novartis_cancelamento where nsu_adm_vend = '77'"), "1");
}

TEST_P(SchemaTest, SampleInstallationHasOneCompanyAndAHashedSupervisor) {
  Schema::Aplica(cn);
  const auto r = Amostra::CarregaAmostra(cn);
  EXPECT_TRUE(r.supervisorCriado);
  EXPECT_GE(r.senha.size(), 8);
  const QString guardada = valor("select senha from usuario_system where login_id = 'supervisor'");
  EXPECT_NE(guardada, r.senha);
  EXPECT_TRUE(crypto::VerifyPassword(r.senha, guardada));
  EXPECT_FALSE(crypto::VerifyPassword(r.senha + "x", guardada));
  EXPECT_EQ(valor("select supervisor from usuario_system"), "1");
  EXPECT_EQ(valor("select count(*) from estabelecimentos where est_desabilitado = 'N'"), "2");
  const QString versoes = "select par_posicao || '=' || par_descricao from parametros where par_tabela = 9 and "
                         "par_estacao = 'GERAL' and par_posicao in ('31', '32') order by par_posicao";
  EXPECT_EQ(valor(versoes), "31=00000000");
  EXPECT_EQ(valor("select count(*) from parametros where par_tabela = 9"), "2");
  cn.Execute("update parametros set par_descricao = '20240131' where par_tabela = 9 and par_posicao = '32'");

  const auto again = Amostra::CarregaAmostra(cn);  // a second run keeps the password
  EXPECT_FALSE(again.supervisorCriado);
  EXPECT_EQ(valor("select senha from usuario_system"), guardada);
  EXPECT_EQ(valor("select count(*) from empresa"), "1");
  // A stored version stays.
  EXPECT_EQ(valor("select par_descricao from parametros where par_tabela = 9 and par_posicao = '32'"), "20240131");
  EXPECT_EQ(valor("select count(*) from parametros where par_tabela = 9"), "2");
}

// The installation run again the next day, past midnight: the supervisor's drawers it opened
// the day before (and one of the second company's) are closed, today's are open in both, and a
// sale of today finds its drawer with no other still open to name.
TEST_P(SchemaTest, TheSampleRunAgainOnANewDayClosesItsOldDrawersAndOpensTodays) {
  Schema::Aplica(cn);
  const QDate ontem(2026, 12, 28), hoje(2026, 12, 29);
  Amostra::CarregaAmostra(cn, false, true, ontem);
  cn.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (2, 'supervisor', ?, "
             "'A', 0)",
             {ontem});
  // Another login's drawer is not the sample's: it stays as it was.
  cn.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (1, 'ANA', ?, 'A', 0)",
             {ontem});
  Amostra::CarregaAmostra(cn, false, true, hoje);
  QStringList caixas;
  QSqlQuery q = cn.Run("select emp_codigo, login_id, cx_data, cx_status from caixas_status order by login_id, emp_codigo, "
                       "cx_data");
  while (q.next())
    caixas << QStringLiteral("%1 %2 %3 %4")
                  .arg(q.value(0).toInt())
                  .arg(q.value(1).toString(), cn.fromDb(q.value(2), false).toDate().toString("dd/MM"), q.value(3).toString());
  EXPECT_EQ(caixas, QStringList({"1 ANA 28/12 A", "1 supervisor 28/12 F", "1 supervisor 29/12 A", "2 supervisor 28/12 F",
                                 "2 supervisor 29/12 A"}));
  for (const short empresa : {short(1), short(2)}) {
    const auto caixa = Regras_Caixa::LeCaixaDaVenda(cn, empresa, QStringLiteral("supervisor"), hoje);
    ASSERT_TRUE(caixa);
    EXPECT_TRUE(caixa->aberto);
    EXPECT_TRUE(caixa->outrosAbertos.isEmpty());
    EXPECT_EQ(Regras_Caixa::RecusaCaixa(*caixa), std::nullopt);
  }
}

// The master-data lists over the sample: by city (billing rows with their salesperson), by
// group, by private agreement company and of commissioned products each find rows, and a
// second load adds none.
TEST_P(SchemaTest, SampleFeedsTheMasterDataLists) {
  Schema::Aplica(cn);
  const QStringList contagens = {
      "select count(*) from clifor a inner join clifor_fat c on c.cf_docto = a.cf_docto inner join colaboradores b "
      "on b.col_codigo = c.col_codigo and b.emp_codigo = c.emp_codigo",
      "select count(*) from clifor a inner join grupo g on g.gru_codigo = a.gru_codigo",
      "select count(*) from clifor a inner join conveniadas b on b.con_codigo = a.con_codigo where b.con_web = '4'",
      "select count(*) from produtos_detalhe where emp_codigo = 1 and est_codigo = 1 and prod_comissao > 0",
      "select count(*) from clifor", "select count(*) from grupo", "select count(*) from conveniadas"};
  Amostra::CarregaAmostra(cn);
  QStringList primeira;
  for (const QString& sql : contagens) primeira << valor(sql);
  for (int i = 0; i < 4; ++i) EXPECT_GT(primeira[i].toInt(), 0) << contagens[i].toStdString();
  EXPECT_EQ(valor("select count(*) from clifor where gru_codigo is null"), "0");
  Amostra::CarregaAmostra(cn);
  QStringList segunda;
  for (const QString& sql : contagens) segunda << valor(sql);
  EXPECT_EQ(segunda, primeira);
}

VESK_DB_SUITE(SchemaTest);

TEST(Schema, SplitsStatementsButNotFunctionBodies) {
  db::Connection none;
  const QStringList c = Schema::Comandos(
      "-- comentário\ncreate table a (id {{AUTO_ID}});\n\ncreate function f() returns int\n"
      "  language sql as $$ select 1; $$;\ninsert into a default values;\n",
      none);
  ASSERT_EQ(c.size(), 3);
  EXPECT_EQ(c[0], "create table a (id integer primary key)");
  EXPECT_TRUE(c[1].contains("$$ select 1; $$"));
}

TEST(Schema, KeepsATriggersBodyOfSeveralStatementsWhole) {
  db::Connection none;
  const QStringList c = Schema::Comandos(
      "create trigger t after delete on a\nbegin\n  delete from b where id = old.id;\n  delete from c;\nend;\n"
      "create trigger u after insert on a begin insert into b values (new.id); end;\ninsert into a default values;\n",
      none);
  ASSERT_EQ(c.size(), 3);
  EXPECT_TRUE(c[0].contains("delete from b where id = old.id;\n  delete from c;\nend"));
  EXPECT_TRUE(c[1].startsWith("create trigger u"));
  EXPECT_EQ(c[2], "insert into a default values");
}

TEST(Amostra, PreparesTheInstallRootOnce) {
  QTemporaryDir dir;
  const QString texto = Amostra::PreparaRaiz(dir.path());
  EXPECT_EQ(texto, "Provider=SQLite;Data Source=vesk.db");
  const QString ini = dir.filePath("vesk.ini");
  EXPECT_EQ(settings::IniFile::read(ini, "Conexao", "Banco"), "SQLite");
  EXPECT_EQ(settings::IniFile::read(ini, "Conexao", "Owner"), "veskdm");
  EXPECT_EQ(settings::IniFile::read(dir.filePath("instalacao.ini"), "Seguranca", "ChaveCripto"), "QomRuvTexPa");
  settings::IniFile::write(ini, "Conexao", "Banco", "PostgreSQL");
  Amostra::PreparaRaiz(dir.path());  // an existing ini is left as the installer set it
  EXPECT_EQ(settings::IniFile::read(ini, "Conexao", "Banco"), "PostgreSQL");
  // vesk.ini holds the database password: the owner's alone, from the first write on.
  const auto soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const auto modo = [](const QString& f) { return QFileInfo(f).permissions() & QFileDevice::Permissions(0x7077); };
  EXPECT_EQ(modo(ini), soDono);
  EXPECT_EQ(modo(dir.filePath("instalacao.ini")), soDono);
  EXPECT_TRUE(QFileInfo(dir.filePath("bin")).isDir());
}

// Another local account must not read the database (password hashes, the release password's
// hash, the business's data): a new installation is the owner's alone, and one that an older
// version left readable, with the -wal and -shm files of a running program, is closed again.
// The sample installation makes its own key for the fiscal file's signature, readable by its
// owner only, names it in its settings and says it is this installation's alone; a second run
// keeps it, an installation naming the developer's key keeps that one, and the public part is
// printed as modulus and exponent for the tax authority.
TEST(Amostra, TheSampleInstallationSignsTheFiscalFileWithAKeyOfItsOwnAndSaysSo) {
  QTemporaryDir dir;
  const auto veskdb = [&](const QStringList& args) {
    QProcess p;
    p.start(testkit::naCompilacao(QStringLiteral(VESK_VESKDB)), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const QString chave = dir.filePath("chave-arquivo-fiscal.pem");
  const QString saida = veskdb({"instala", "--raiz", dir.path(), "--sem-exemplo"});
  EXPECT_TRUE(saida.contains("Chave de assinatura do arquivo fiscal: " + chave + " (gerada agora, só desta instalação "
                             "de exemplo"))
      << saida.toStdString();
  EXPECT_EQ(settings::IniFile::read(dir.filePath("instalacao.ini"), "ArquivoFiscal", "ChavePrivada"),
            "chave-arquivo-fiscal.pem");
  EXPECT_EQ(QFileInfo(chave).permissions() & QFileDevice::Permissions(0x7077),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  crypto::ChavePublicaRsa publica;
  QString erro;
  ASSERT_TRUE(crypto::ExportaChavePublicaRsa(chave, &publica, &erro)) << erro.toStdString();
  EXPECT_EQ(publica.bits, 1024);
  QFile f(chave);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pem = f.readAll();
  f.close();

  const QString segunda = veskdb({"instala", "--raiz", dir.path(), "--sem-exemplo"});
  EXPECT_FALSE(segunda.contains("gerada agora")) << segunda.toStdString();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), pem);
  f.close();

  const QString exportada = veskdb({"chave-fiscal", "--raiz", dir.path()});
  EXPECT_TRUE(exportada.contains("Módulo: " + QString::fromLatin1(publica.modulo) + "\n")) << exportada.toStdString();
  EXPECT_TRUE(exportada.contains("Expoente público: 010001\n")) << exportada.toStdString();

  // The developer's key named by the installer stays the one.
  settings::IniFile::write(dir.filePath("instalacao.ini"), "ArquivoFiscal", "ChavePrivada", "/chaves/desenvolvedor.pem");
  const QString terceira = veskdb({"instala", "--raiz", dir.path(), "--sem-exemplo"});
  EXPECT_TRUE(terceira.contains("Chave de assinatura do arquivo fiscal: /chaves/desenvolvedor.pem\n")) << terceira.toStdString();
  EXPECT_EQ(settings::IniFile::read(dir.filePath("instalacao.ini"), "ArquivoFiscal", "ChavePrivada"),
            "/chaves/desenvolvedor.pem");
}

// The sample installation run by the set-up tool into a folder of its own, and the modes of
// its files.
class ModosDaInstalacao : public ::testing::Test {
 protected:
  void instala() {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The user's settings folder of the installing user, here a folder of the test's own.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("VESK_SETTINGS_DIR"), pastaUsuario());
    p.setProcessEnvironment(ambiente);
    p.start(testkit::naCompilacao(QStringLiteral(VESK_VESKDB)), {"instala", "--raiz", dir.path(), "--sem-exemplo"});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
  }
  static QFileDevice::Permissions modo(const QString& f) {
    return QFileInfo(f).permissions() & QFileDevice::Permissions(0x7077);
  }
  QString pastaUsuario() const { return usuario.filePath(QStringLiteral("vesk")); }
  QTemporaryDir dir, usuario;
  const QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const QFileDevice::Permissions todosLeem = soDono | QFileDevice::ReadGroup | QFileDevice::ReadOther;
};

// The private files the programs of this user left before (the shared logon session with its
// secret, the key that protects it, a window's options, the error and sale logs of some days),
// found readable by everyone (an older build, a copy, a restore): after the installation they
// are the owner's alone, the settings folder too, their contents as they were.
TEST_F(ModosDaInstalacao, ThePrivateFilesItFindsAreTheOwnersAloneAfterItInstalls) {
  instala();
  {
    const QString antes = settings::settingsFolder();
    settings::setSettingsFolder(pastaUsuario());
    settings::SaveSetting("Logado", "Geral", "tConectado", "1");
    settings::SaveSetting("Logado", "Geral", "usuario", "CAIXA1");
    settings::SaveSetting("Logado", "Geral", "senha", settings::Protect("segredo da sessão"));
    settings::SaveSetting("Rezeza", "frmvenRelPeriodo", "optSintetico", "1");
    settings::setSettingsFolder(antes);
  }
  const QStringList logs{"erros20261227.log", "erros20261228.log", "venda20261228.log"};
  for (const QString& l : logs) {
    QFile f(dir.filePath(l));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Erros]\r\n28/12/2026 09:00:00=VeskVendas.frmvenVendasComanda 3021: select * from clifor\r\n");
  }
  QDir pasta(pastaUsuario());
  const QStringList daPasta = pasta.entryList(QDir::Files | QDir::Hidden);
  ASSERT_TRUE(daPasta.contains("Logado.ini") && daPasta.contains("Rezeza.ini") && daPasta.contains(".chave"))
      << daPasta.join(' ').toStdString();
  QMap<QString, QByteArray> conteudo;
  QStringList arquivos;
  for (const QString& f : daPasta) arquivos << pasta.filePath(f);
  for (const QString& l : logs) arquivos << dir.filePath(l);
  for (const QString& f : arquivos) {
    QFile a(f);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    conteudo[f] = a.readAll();
    ASSERT_TRUE(QFile::setPermissions(f, todosLeem)) << f.toStdString();
  }
  ASSERT_TRUE(QFile::setPermissions(pastaUsuario(), todosLeem | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                        QFileDevice::ExeOther));
  instala();
  EXPECT_EQ(modo(pastaUsuario()), soDono | QFileDevice::ExeOwner);
  for (const QString& f : arquivos) {
    EXPECT_EQ(modo(f), soDono) << f.toStdString();
    QFile a(f);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), conteudo[f]) << f.toStdString();
  }
}

// Every file that may hold a secret (the database password, the cipher key and password
// hashes, the fiscal file's private key) is the owner's alone after each installation, even
// over a copy whose modes were loosened; a second run changes nothing else.
TEST_F(ModosDaInstalacao, TheFilesThatHoldSecretsAreTheOwnersAloneEachTimeItInstalls) {
  const QStringList segredos{"vesk.ini", "instalacao.ini", "chave-arquivo-fiscal.pem"};
  instala();
  QMap<QString, QByteArray> antes;
  for (const QString& f : segredos) {
    EXPECT_EQ(modo(dir.filePath(f)), soDono) << f.toStdString();
    QFile a(dir.filePath(f));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << f.toStdString();
    antes[f] = a.readAll();
    ASSERT_TRUE(QFile::setPermissions(dir.filePath(f), todosLeem | QFileDevice::WriteGroup)) << f.toStdString();
  }
  instala();
  for (const QString& f : segredos) {
    EXPECT_EQ(modo(dir.filePath(f)), soDono) << f.toStdString();
    QFile a(dir.filePath(f));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    // Kept, not made again: only the mode changed.
    if (f != QLatin1String("instalacao.ini")) {
      EXPECT_EQ(a.readAll(), antes[f]) << f.toStdString();
    }
  }
}

// The authorisers' exchange folders the installation lays out start closed; over a copy whose
// folders, requests, replies and the update server's connection file were loosened, each is the
// owner's alone after the installation, with its contents as they were.
TEST_F(ModosDaInstalacao, TheAuthorisersExchangesAndTheUpdateServersPasswordAreTheOwnersAlone) {
  const QStringList pastas{"TRNCENTR", "TRNCENTR/Req", "TRNCENTR/Resp", "FPopular"};
  instala();
  const QFileDevice::Permissions pastaDono = soDono | QFileDevice::ExeOwner;
  for (const QString& p : pastas) EXPECT_EQ(modo(dir.filePath(p)), pastaDono) << p.toStdString();
  EXPECT_EQ(modo(dir.filePath("TRNCENTR/TCTB_OPR.TXT")), soDono);

  QMap<QString, QByteArray> arquivos{
      {"bin/CONNECT.DAT", "ftp://atualiza.exemplo.com.br/loja\r\nloja0042\r\nS3nh@ da atualização\r\n"},
      {"TRNCENTR/Req/000017.001", "001-000 = 0200\r\n\r\n003-000 = 800300\r\n\r\n"},
      {"TRNCENTR/Resp/000016.001", "001-000 = 0210\r\n\r\n009-000 = 00\r\n\r\n"},
      {"TRNCENTR/AUTORIZADOR.SEQ", "000017\r\n"},
      {"FPopular/FP_REQ.TXT", "01JOSÉ DA SILVA\r\n"},
  };
  const auto todos = QFileDevice::Permissions(0x0777);
  for (auto it = arquivos.begin(); it != arquivos.end(); ++it) {
    QFile f(dir.filePath(it.key()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << it.key().toStdString();
    f.write(it.value());
    f.close();
    ASSERT_TRUE(QFile::setPermissions(f.fileName(), todosLeem | QFileDevice::WriteGroup));
  }
  for (const QString& p : pastas) ASSERT_TRUE(QFile::setPermissions(dir.filePath(p), todos));
  instala();
  for (const QString& p : pastas) EXPECT_EQ(modo(dir.filePath(p)), pastaDono) << p.toStdString();
  for (auto it = arquivos.begin(); it != arquivos.end(); ++it) {
    EXPECT_EQ(modo(dir.filePath(it.key())), soDono) << it.key().toStdString();
    QFile f(dir.filePath(it.key()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), it.value()) << it.key().toStdString();
  }
}

// The report viewer's save and export dialogs open in the installation's export folder, not among
// the programs; a folder the installation set stays.
TEST_F(ModosDaInstalacao, TheReportDialogsOpenInAnExportFolderOfTheInstallation) {
  instala();
  const auto pasta = [&] {
    db::Connection cn;
    cn.Open("Provider=SQLite;Data Source=" + dir.filePath("vesk.db"));
    db::Recordset rs;
    rs.Open("select par_descricao from parametros where par_tabela = 16 and par_posicao = '000001' and par_estacao = 'GERAL'",
            cn, db::Mode::Static);
    return rs.Eof() ? QString() : rs.value(0).toString();
  };
  EXPECT_EQ(pasta(), dir.filePath("exportacoes"));
  EXPECT_TRUE(QFileInfo(dir.filePath("exportacoes")).isDir());
  {
    db::Connection cn;
    cn.Open("Provider=SQLite;Data Source=" + dir.filePath("vesk.db"));
    cn.Execute("update parametros set par_descricao = '/srv/relatorios' where par_tabela = 16 and par_posicao = '000001'");
  }
  instala();
  EXPECT_EQ(pasta(), "/srv/relatorios");
}

TEST_F(ModosDaInstalacao, TheInstallationsDatabaseAndItsJournalsAreTheOwnersAlone) {
  const QString banco = dir.filePath("vesk.db");
  instala();
  EXPECT_EQ(modo(banco), soDono);

  ASSERT_TRUE(QFile::setPermissions(banco, todosLeem));
  db::Connection programa;  // a station still running, in WAL mode
  programa.Open("Provider=SQLite;Data Source=" + banco);
  programa.Execute("PRAGMA journal_mode=WAL");
  programa.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (0, '99', 'X', 'y')");
  for (const char* f : {"-wal", "-shm"}) {
    ASSERT_TRUE(QFile::exists(banco + f)) << f;
    QFile::setPermissions(banco + f, todosLeem);
  }
  instala();
  for (const char* f : {"", "-wal", "-shm"}) EXPECT_EQ(modo(banco + f), soDono) << "vesk.db" << f;
  programa.Close();

  // A database file the programs create themselves starts closed too.
  db::Connection novo;
  novo.Open("Provider=SQLite;Data Source=" + dir.filePath("outro.db"));
  novo.Execute("create table t (a integer)");
  EXPECT_EQ(modo(dir.filePath("outro.db")), soDono);
}

TEST(Amostra, LaysOutThePrintAndQueryLayoutsKeepingTheInstallationsOwn) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath("layouts");
  QFile proprio(dir.filePath("layouts/departamentos.lyt"));
  ASSERT_TRUE(proprio.open(QIODevice::WriteOnly));
  proprio.write("dep_codigo|Cód.|50|0\n");
  proprio.close();
  Amostra::PreparaRaiz(dir.path());
  EXPECT_TRUE(QFile::exists(dir.filePath("dados/pedido.sc$")));
  ASSERT_TRUE(proprio.open(QIODevice::ReadOnly));
  EXPECT_EQ(proprio.readAll(), "dep_codigo|Cód.|50|0\n");
  const QStringList grades = QDir(":/db/sample/grades").entryList(QDir::Files);
  ASSERT_FALSE(grades.isEmpty());
  for (const QString& nome : grades) EXPECT_TRUE(QFile::exists(dir.filePath("layouts/" + nome))) << nome.toStdString();
}

// What the change history opens: Atualiza.dat in the root (where parameter 0/"47" points by
// default), whose fourth line names the folder of a sample Alteracao.txt in fixed columns,
// Windows-1252 with CR LF as the update tools write it; and the report logo, a BMP.
TEST(Amostra, LaysOutTheChangeHistoryAndTheReportLogo) {
  QTemporaryDir dir;
  Amostra::PreparaRaiz(dir.path());
  const QStringList atualiza = vb::fromCp1252(conteudo(dir.filePath("Atualiza.dat"))).split("\r\n");
  ASSERT_GE(atualiza.size(), 5);
  const QString pasta = atualiza[3];
  EXPECT_TRUE(QDir::isAbsolutePath(pasta)) << pasta.toStdString();
  const QByteArray bytes = conteudo(pasta + "/Alteracao.txt");
  ASSERT_FALSE(bytes.isEmpty()) << pasta.toStdString();
  EXPECT_TRUE(bytes.contains("altera\xe7\xf5" "es"));  // Windows-1252, not UTF-8
  EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
  const QStringList modulos = {"BANCOS", "VUZADURAD", "CAIXA",   "ESTOQUE", "GERAL",    "PAGAR",
                               "PNEUS",  "RECEBER",   "RELATÓRIOS", "SNGPC",  "TERMINAL", "REZEZA"};
  QStringList vistos;
  int linhas = 0;
  for (const QString& l : vb::fromCp1252(bytes).split("\r\n")) {
    if (l.isEmpty() || l.startsWith("FIM")) break;
    ++linhas;
    EXPECT_TRUE(vb::parseDate(l.left(10))) << l.toStdString();
    const QString modulo = l.mid(20, 10).trimmed();
    EXPECT_TRUE(modulos.contains(modulo)) << l.toStdString();
    if (!vistos.contains(modulo)) vistos << modulo;
    EXPECT_EQ(l.mid(10, 2) + l.mid(18, 2) + l.mid(30, 12), QString(16, ' ')) << l.toStdString();
    EXPECT_FALSE(l.mid(42).trimmed().isEmpty()) << l.toStdString();
  }
  EXPECT_GE(linhas, 30);
  EXPECT_EQ(vistos.size(), modulos.size());  // every module has its changes
  QImageReader logo(dir.filePath("logorel.bmp"));
  EXPECT_EQ(logo.format(), "bmp");
  const QImage imagem = logo.read();
  ASSERT_FALSE(imagem.isNull());
  EXPECT_EQ(imagem.width() * 3, imagem.height() * 7);  // the header's 3.50 x 1.50 cm
}

TEST(Amostra, TheChangeHistoryFilesOfTheInstallationStay) {
  QTemporaryDir dir;
  Amostra::PreparaRaiz(dir.path());
  const QString alteracao = dir.filePath("atualizacoes/Alteracao.txt");
  grava(alteracao, "02/03/2010  2.1.01  GERAL                 da instalação\r\n");
  grava(dir.filePath("logorel.bmp"), "logo proprio");
  grava(dir.filePath("Atualiza.dat"), "a\r\nb\r\nc\r\n/outra/pasta\r\ne\r\n");
  Amostra::PreparaRaiz(dir.path());
  EXPECT_EQ(conteudo(alteracao), "02/03/2010  2.1.01  GERAL                 da instalação\r\n");
  EXPECT_EQ(conteudo(dir.filePath("logorel.bmp")), "logo proprio");
  EXPECT_EQ(conteudo(dir.filePath("Atualiza.dat")), "a\r\nb\r\nc\r\n/outra/pasta\r\ne\r\n");
}

}  // namespace
