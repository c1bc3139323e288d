// The server updates: the loads of the csv files (on each engine, without a window) and the
// product and rule windows end to end through the test FTP server.

#include "common/Sessao.h"
#include "masterdata/atualizacao/CargaAtualizacao.h"
#include "masterdata/atualizacao/frmAtualiza.h"
#include "platform/net/TransferenciaFtp.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Currency.h"
#include "sales/ExecutaBotaoVendas.h"
#include "sales/posting/tests/Estacoes.h"
#include "masterdata/tests/CadastroFixture.h"
#include "platform/db/FalhaBanco.h"
#include "tests/support/kit/ProcessoSegurando.h"
#include "tests/support/kit/DiscoPequeno.h"
#include "tests/support/kit/RetratoTabelas.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/EscutaProgresso.h"
#include "tests/support/main/ScriptedModals.h"
#include "tests/support/main/ServidorFtp.h"

#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/shell/ExecutaBotaoGeral.h"
#include "common/shell/Formularios.h"
#include "common/shell/Programa.h"
#include "common/shell/SessaoLogada.h"
#include "platform/crypto/PasswordHash.h"
#include "tests/support/main/TelaX11.h"
#include "tests/support/main/Copia.h"
#include "platform/settings/IniFile.h"

#include "platform/vb/Convert.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

using testkit::SessionTest;

namespace {

QByteArray cp(const QString& t) { return vb::toCp1252(t); }

QString linhaProduto(const QString& codigo, const QString& descr, const QString& data = "28/04/2010",
                     const QString& ca = "123") {
  QStringList f = {codigo, descr, "ABR", "R1", "R2", "un", "1.5", "2", "P", "0", "999", "Det d'água", data,
                   "Classe", "ign", "ABC", "BRAS", "S", "MS123", "N", "10", "N", "77", "88", ca, "2"};
  return f.join(';');
}
QString linhaDetalhe(int emp, int est, const QString& codigo, const QString& dep = "", const QString& dtini = "28/04/2010") {
  QStringList f;
  for (int i = 1; i <= 40; ++i) f << "0";
  f[0] = QString::number(emp);
  f[1] = QString::number(est);
  f[2] = codigo;
  f[3] = dep;
  f[4] = f[5] = "9";
  f[6] = "L1"; f[7] = "L2"; f[8] = "L3";
  f[9] = "12.3456";
  f[11] = dtini;
  f[15] = "A";
  f[16] = f[17] = f[18] = "lixo";
  f[22] = f[23] = f[24] = "FOR";
  f[25] = "CL";
  f[28] = "T1";
  f[29] = "28/04/2010";
  f[33] = "cx";
  f[38] = "S";  // ignored: prod_bloq_compra stays Null
  f[39] = "060";
  return f.join(';');
}
QString linhaPreco(int emp, int est, const QString& codigo, int tab, const QString& valor) {
  return QStringList{QString::number(emp), QString::number(est), codigo, QString::number(tab), valor, "5", "28/04/2010"}
      .join(';');
}
// An agreement company: 14 fields and, when given, more that the load ignores.
QString linhaConveniada(int codigo, int terminal, const QString& nome = "EMPRESA D'ÁGUA", const QString& extra = "") {
  QStringList f = {QString::number(codigo), nome, "RUA SÃO JOÃO, 10 ", "CENTRO", "13010001", "CAMPINAS", "SP",
                   QString::number(terminal), "N", "10", "20", "5", "99", "S"};
  if (!extra.isEmpty()) f << extra;
  return f.join(';');
}
QByteArray arquivo(const QStringList& linhas) { return cp(linhas.join("\r\n") + (linhas.isEmpty() ? "" : "\r\n")); }

template <class Base>
class AtualizaBase : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (this->IsSkipped() || this->HasFatalFailure()) return;
    pasta = this->root->programFolder() + "/carga";
    QDir().mkpath(pasta);
  }
  void escreve(const QString& nome, const QByteArray& bytes) {
    QFile f(pasta + "/" + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QVariant valor(const QString& sql, const QVariantList& p = {}) {
    QSqlQuery q = cnnBanco.Run(sql, p);
    return q.next() ? cnnBanco.fromDb(q.value(0), q.isNull(0)) : QVariant();
  }
  int conta(const QString& tabela) { return valor("select count(*) from " + tabela).toInt(); }
  // Runs the load of `arquivo` (the rules, the agreement companies, else the products) in a
  // transaction as the window does; answers the error text.
  QString carrega(const QString& arquivo) {
    cnnBanco.BeginTrans();
    try {
      if (arquivo == "regras.csv") Atualizacao::CarregaRegras(cnnBanco, pasta);
      else if (arquivo == "conveniadas.csv") Atualizacao::CarregaConveniadas(cnnBanco, pasta);
      else Atualizacao::CarregaProdutos(cnnBanco, pasta);
      cnnBanco.CommitTrans();
      return {};
    } catch (const vb::Error& e) {
      cnnBanco.RollbackTrans();
      return e.description();
    }
  }
  QString carregaProdutos() { return carrega("produtos.csv"); }
  void arquivosBons() {
    escreve("produtos.csv", arquivo({linhaProduto("P1", "Ação d'Óleo"), linhaProduto("P2", "Segundo", "28/04/2010", "")}));
    escreve("produtos_detalhe.csv", arquivo({linhaDetalhe(1, 1, "P1"), linhaDetalhe(1, 2, "P1", "4")}));
    escreve("precos.csv", arquivo({linhaPreco(1, 1, "P1", 1, "1.234,50"), linhaPreco(1, 1, "P1", 2, "12,5"),
                                   linhaPreco(1, 2, "P1", 1, "7")}));
  }
  QString pasta;
};

class Atualiza_ : public AtualizaBase<SessionTest> {};

TEST_P(Atualiza_, ProductFilesGoByPositionToNamedColumnsAndReplaceTheirOwnRowsOnReload) {
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, dat_alteracao) values ('VELHO', 'Fica', ?)",
                   {QDate(2011, 1, 1)});
  arquivosBons();
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_EQ(carregaProdutos(), "") << vez;
    EXPECT_EQ(conta("produtos"), 3);
    EXPECT_EQ(conta("produtos_detalhe"), 2);
    EXPECT_EQ(conta("precos"), 3);
  }
  EXPECT_EQ(valor("select prod_descr from produtos where prod_codigo = 'P1'").toString(), "Ação d'Óleo");
  EXPECT_EQ(valor("select prod_descr_det from produtos where prod_codigo = 'P1'").toString(), "Det d'água");
  EXPECT_EQ(valor("select dat_alteracao from produtos where prod_codigo = 'P1'").toDateTime().date(), QDate(2010, 4, 28));
  EXPECT_TRUE(valor("select prod_validade from produtos where prod_codigo = 'P1'").isNull());
  EXPECT_TRUE(valor("select esp_codigo from produtos where prod_codigo = 'P1'").isNull());
  EXPECT_EQ(valor("select prod_ca from produtos where prod_codigo = 'P1'").toInt(), 123);
  EXPECT_TRUE(valor("select prod_ca from produtos where prod_codigo = 'P2'").isNull());
  EXPECT_EQ(valor("select prod_tp_comp from produtos where prod_codigo = 'P1'").toString(), "2");
  EXPECT_EQ(valor("select prod_pesoliq from produtos where prod_codigo = 'P1'").toDouble(), 1.5);
  EXPECT_TRUE(valor("select dep_codigo from produtos_detalhe where est_codigo = 1").isNull());
  EXPECT_EQ(valor("select dep_codigo from produtos_detalhe where est_codigo = 2").toInt(), 4);
  EXPECT_TRUE(valor("select clas_codigo from produtos_detalhe where est_codigo = 1").isNull());
  EXPECT_TRUE(valor("select prod_bloq_compra from produtos_detalhe where est_codigo = 1").isNull());
  EXPECT_EQ(valor("select prod_cst from produtos_detalhe where est_codigo = 1").toString(), "060");
  EXPECT_EQ(vb::Currency::parse(valor("select prod_cusme from produtos_detalhe where est_codigo = 1").toString()),
            vb::Currency::parse("12,3456"));
  EXPECT_EQ(vb::Currency::parse(valor("select pre_valor from precos where tab_codigo = 1 and est_codigo = 1").toString()),
            vb::Currency::parse("1234,5"));
  EXPECT_EQ(vb::Currency::parse(valor("select pre_valor from precos where tab_codigo = 2").toString()),
            vb::Currency::parse("12,5"));
  EXPECT_TRUE(valor("select pre_promocao from precos where tab_codigo = 2").isNull());
  // An empty price file after good products still keeps them.
  escreve("precos.csv", {});
  EXPECT_EQ(carregaProdutos(), "");
  EXPECT_EQ(conta("precos"), 0);
  EXPECT_EQ(conta("produtos"), 3);
}

TEST_P(Atualiza_, AgreementCompaniesReplaceTheRegisterByTheFourteenColumnsInOrder) {
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv) values (7, 'VELHA', 0)");
  escreve("conveniadas.csv", arquivo({linhaConveniada(1, 11), linhaConveniada(1, 12, "OUTRO TERMINAL", "extra;mais"),
                                      linhaConveniada(2, 0, " BLANCOS ")}));
  cnnBanco.BeginTrans();
  Atualizacao::CarregaConveniadas(cnnBanco, pasta);
  cnnBanco.CommitTrans();
  EXPECT_EQ(conta("conveniadas"), 3);
  EXPECT_EQ(valor("select count(*) from conveniadas where con_codigo = 7").toInt(), 0);
  const QString sql = "select con_nome, con_endereco, con_bairro, con_cep, con_cidade, con_uf, con_cod_conv, "
                      "con_desabilitado, con_fechamento, con_vencimento, con_desconto, con_web, con_regras "
                      "from conveniadas where con_codigo = 1 and con_cod_conv = 11";
  QSqlQuery q = cnnBanco.Run(sql);
  ASSERT_TRUE(q.next());
  const QVariantList espera = {"EMPRESA D'ÁGUA", "RUA SÃO JOÃO, 10 ", "CENTRO", 13010001, "CAMPINAS", "SP", 11, "N",
                               10, 20, 5, 99, "S"};
  for (int i = 0; i < espera.size(); ++i) EXPECT_EQ(q.value(i).toString(), espera[i].toString()) << i;
  EXPECT_EQ(valor("select con_nome from conveniadas where con_codigo = 1 and con_cod_conv = 12").toString(), "OUTRO TERMINAL");
  EXPECT_EQ(valor("select con_nome from conveniadas where con_codigo = 2").toString(), " BLANCOS ");
  // An empty file empties the register.
  escreve("conveniadas.csv", {});
  cnnBanco.BeginTrans();
  Atualizacao::CarregaConveniadas(cnnBanco, pasta);
  cnnBanco.CommitTrans();
  EXPECT_EQ(conta("conveniadas"), 0);
}

TEST_P(Atualiza_, EveryBadLineNamesFileAndLineAndLeavesTheDatabaseAsItWas) {
  arquivosBons();
  ASSERT_EQ(carregaProdutos(), "");
  cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (1, 'P1')");
  const QString bom = linhaProduto("N1", "Novo", "28/04/2010");
  struct Caso {
    const char* arquivo;
    QStringList linhas;
    const char* espera;
  };
  const std::vector<Caso> casos = {
      {"produtos.csv", {bom, "N2;curta"}, "produtos.csv, linha 2: a linha tem 2 campos; são necessários 26"},
      {"produtos.csv", {bom, "", bom}, "produtos.csv, linha 2: linha em branco"},
      {"produtos.csv", {bom, ""}, "produtos.csv, linha 2: linha em branco"},  // a blank line after the last break
      {"produtos.csv", {linhaProduto("N1", "x").replace(";1.5;", ";1,5;")}, "produtos.csv, linha 1: campo 7 (prod_pesoliq) não é um número: \"1,5\""},
      {"produtos.csv", {linhaProduto("N1", "x", "31/02/2010")}, "produtos.csv, linha 1: campo 13 (dat_alteracao) não é uma data"},
      {"produtos.csv", {linhaProduto("N1", "x", "28/04/2010", "12a")}, "produtos.csv, linha 1: campo 25 (prod_ca) não é um número inteiro"},
      {"produtos.csv", {bom, linhaProduto("VELHO", "x")}, "produtos.csv, linha 2: a tabela produtos já tem um registro com o campo 1 (prod_codigo) \"VELHO\", ou a linha "
       "se repete no arquivo"},
      {"produtos_detalhe.csv", {linhaDetalhe(1, 3, "P1", "x")}, "produtos_detalhe.csv, linha 1: campo 4 (dep_codigo)"},
      {"produtos_detalhe.csv", {linhaDetalhe(1, 3, "P1", "", "")}, "produtos_detalhe.csv, linha 1: campo 12 (prod_dtestini)"},
      {"precos.csv", {linhaPreco(1, 1, "P9", 1, "")}, "precos.csv, linha 1: campo 5 (pre_valor) o preço está vazio"},
      {"precos.csv", {linhaPreco(1, 1, "P9", 1, "12.5")}, "precos.csv, linha 1: campo 5 (pre_valor) não é um preço"},
      {"precos.csv", {linhaPreco(1, 1, "P9", 1, "1,0"), linhaPreco(1, 1, "P9", 1, "2,0")}, "precos.csv, linha 2: a tabela precos já tem um registro com os campos 1 (emp_codigo) \"1\", 2 (est_codigo) \"1\", "
       "3 (prod_codigo) \"P9\" e 4 (tab_codigo) \"1\", ou a linha se repete no arquivo"},
      {"regras.csv", {"1;P1", "x;P2"}, "regras.csv, linha 2: campo 1 (con_codigo) não é um número inteiro"},
      {"regras.csv", {"1"}, "regras.csv, linha 1: a linha tem 1 campos; são necessários 2"},
      {"conveniadas.csv", {linhaConveniada(1, 1), "2;curta"}, "conveniadas.csv, linha 2: a linha tem 2 campos; são necessários 14"},
      {"conveniadas.csv", {linhaConveniada(1, 1), ""}, "conveniadas.csv, linha 2: linha em branco"},
      {"conveniadas.csv", {linhaConveniada(1, 1).replace(";13010001;", ";13010-001;")}, "conveniadas.csv, linha 1: campo 5 (con_cep) não é um número inteiro"},
      {"conveniadas.csv", {linhaConveniada(1, 1).replace(";10;20;", ";dez;20;")}, "conveniadas.csv, linha 1: campo 10 (con_fechamento)"},
      {"conveniadas.csv", {linhaConveniada(1, 1), linhaConveniada(1, 1, "REPETIDA")}, "conveniadas.csv, linha 2: a tabela conveniadas já tem um registro com os campos 1 (con_codigo) \"1\" e 8 "
       "(con_cod_conv) \"1\", ou a linha se repete no arquivo"},
  };
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv) values (7, 'FICA', 0)");
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, dat_alteracao) values ('VELHO', 'Fica', ?)",
                   {QDate(2011, 1, 1)});
  for (const Caso& c : casos) {
    arquivosBons();
    escreve(c.arquivo, cp(c.linhas.join("\r\n") + "\r\n"));
    const QString erro = carrega(c.arquivo);
    EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.espera))) << c.arquivo << ": " << erro.toStdString();
    EXPECT_EQ(conta("produtos"), 3) << c.espera;
    EXPECT_EQ(conta("precos"), 3) << c.espera;
    EXPECT_EQ(conta("produtos_regras_convenio"), 1) << c.espera;
    EXPECT_EQ(valor("select con_nome from conveniadas").toString(), "FICA") << c.espera;
    EXPECT_EQ(valor("select prod_descr from produtos where prod_codigo = 'P1'").toString(), "Ação d'Óleo");
  }
}

// A whole price table, many inserts' worth of lines: every line's row as the file gives it; a
// row refused deep in the file, or a bad line after it, names that row's line.
TEST_P(Atualiza_, AWholePriceTableLoadsEveryLineAndARefusedRowDeepInItNamesItsLine) {
  arquivosBons();
  ASSERT_EQ(carregaProdutos(), "");
  QStringList linhas;
  for (int i = 0; i < 2345; ++i)
    linhas << linhaPreco(1, 1 + i % 2, QStringLiteral("78900%1").arg(i / 2, 5, 10, QLatin1Char('0')), 1 + i % 3,
                         QStringLiteral("%1,%2").arg(1000 + i).arg(i % 100, 2, 10, QLatin1Char('0')));
  escreve("precos.csv", arquivo(linhas));
  ASSERT_EQ(carregaProdutos(), "");
  ASSERT_EQ(conta("precos"), 2345);
  int lidas = 0;
  for (QSqlQuery q = cnnBanco.Run("select est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto, dat_alteracao "
                                  "from precos order by prod_codigo, est_codigo, tab_codigo");
       q.next(); ++lidas) {
    const int i = 2 * q.value(1).toString().mid(5).toInt() + q.value(0).toInt() - 1;
    EXPECT_EQ(q.value(2).toInt(), 1 + i % 3) << i;
    EXPECT_EQ(vb::Currency::parse(q.value(3).toString()),
              vb::Currency::parse(QStringLiteral("%1,%2").arg(1000 + i).arg(i % 100, 2, 10, QLatin1Char('0'))))
        << i;
    EXPECT_EQ(vb::Currency::parse(q.value(4).toString()), vb::Currency(5)) << i;
    EXPECT_EQ(vb::CDate(cnnBanco.fromDb(q.value(5), q.isNull(5))).date(), QDate(2010, 4, 28)) << i;
  }
  EXPECT_EQ(lidas, 2345);

  // Texts the engine must take as they are: quotes, backslashes, braces, commas, the word
  // NULL, an empty field (stored as a line alone stores it).
  QStringList f = linhaProduto("Q1", "GOTAS \"10\" 5\\2 {A,B} NULL").split(';');
  f[3] = "";
  f[4] = "NULL";
  escreve("produtos.csv", arquivo({f.join(';')}));
  ASSERT_EQ(carregaProdutos(), "");
  EXPECT_EQ(valor("select prod_descr from produtos where prod_codigo = 'Q1'").toString(), "GOTAS \"10\" 5\\2 {A,B} NULL");
  EXPECT_EQ(valor("select prod_ref2 from produtos where prod_codigo = 'Q1'").toString(), "NULL");
  EXPECT_EQ(valor("select count(*) from produtos where prod_codigo = 'Q1' and prod_ref1 is null").toInt(),
            QString("a;;b").split(';')[1].isNull() ? 1 : 0);
  EXPECT_EQ(valor("select prod_pesoliq from produtos where prod_codigo = 'Q1'").toDouble(), 1.5);
  arquivosBons();

  struct Caso {
    int repetida;  // the line that repeats the key of line 3; 0: none
    int ruim;      // the line whose price does not read; 0: none
    const char* espera;
  };
  for (const Caso& c : {Caso{1734, 0, "precos.csv, linha 1734: "}, Caso{1001, 1003, "precos.csv, linha 1001: "},
                        Caso{0, 2345, "precos.csv, linha 2345: campo 5"}, Caso{2345, 0, "precos.csv, linha 2345: "}}) {
    QStringList ruins = linhas;
    if (c.repetida) ruins[c.repetida - 1] = linhas[2];
    if (c.ruim) ruins[c.ruim - 1] = linhaPreco(1, 1, "X", 1, "1.2");
    escreve("precos.csv", arquivo(ruins));
    const QString erro = carregaProdutos();
    EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.espera))) << erro.toStdString();
    EXPECT_EQ(conta("precos"), 2345) << c.espera;
  }
}

TEST_P(Atualiza_, ATooLongTextFailsOnEitherEngine) {
  arquivosBons();
  escreve("produtos.csv", arquivo({linhaProduto(QString(21, 'X'), "x")}));
  EXPECT_TRUE(carregaProdutos().startsWith("produtos.csv, linha 1: "));
  EXPECT_EQ(conta("produtos"), 0);
  escreve("conveniadas.csv", arquivo({linhaConveniada(1, 1, QString(51, 'N'))}));
  cnnBanco.BeginTrans();
  EXPECT_THROW(Atualizacao::CarregaConveniadas(cnnBanco, pasta), vb::Error);
  cnnBanco.RollbackTrans();
}

// Files as a server or a transfer may damage them: another encoding, other line ends, cut
// short, a value wider or larger than its column. Each is refused naming file and line, and every table
// the updates touch stays as it was.
TEST_P(Atualiza_, AFileNotInTheServersFormIsRefusedAndChangesNothing) {
  arquivosBons();
  ASSERT_EQ(carregaProdutos(), "");
  cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (1, 'P1')");
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv) values (7, 'FICA', 0)");
  const QStringList tabelas = {"produtos", "produtos_detalhe", "precos", "conveniadas", "produtos_regras_convenio"};
  const QStringList antes = testkit::RetratoTabelas(cnnBanco, tabelas);
  const QString p1 = linhaProduto("N1", "Simples"), p2 = linhaProduto("N2", "Ação d'Óleo");
  const QByteArray produtos = arquivo({p1, p2, linhaProduto("N3", "Terceiro")});
  QByteArray comNul = cp("1;P1\r\n2;P") + QByteArray(1, '\0') + cp("2\r\n");
  QByteArray indefinido = arquivo({linhaConveniada(1, 1), linhaConveniada(2, 1, "EMPRESA X")});
  indefinido[indefinido.indexOf("EMPRESA X") + 7] = '\x81';
  struct Caso {
    const char* arquivo;
    QByteArray bytes;
    const char* espera;
  };
  const std::vector<Caso> casos = {
      {"produtos.csv", "\xEF\xBB\xBF" + (p1 + "\r\n" + p2 + "\r\n").toUtf8(),
       "produtos.csv, linha 1: o arquivo começa com a marca de UTF-8 (BOM)"},
      {"produtos.csv", (p1 + "\r\n" + p2 + "\r\n").toUtf8(), "produtos.csv, linha 1: o texto está em UTF-8"},
      {"conveniadas.csv", indefinido, "conveniadas.csv, linha 2: a linha contém o byte 81, que não existe em Windows-1252"},
      {"regras.csv", comNul, "regras.csv, linha 2: a linha contém o caractere nulo"},
      {"regras.csv", "1;P1\r2;P2\r3;P3\r", "regras.csv, linha 1: a linha termina só com CR"},
      {"conveniadas.csv", cp(linhaConveniada(1, 1) + "\n" + linhaConveniada(2, 1) + "\n"),
       "conveniadas.csv, linha 1: a linha termina só com LF"},
      {"regras.csv", "1;P1\r\n2;P2\r\n3;P3\n4;P4\r\n", "regras.csv, linha 3: a linha termina só com LF"},
      // Cut inside the last field, and between the CR and the LF of the last line.
      {"produtos.csv", produtos.left(produtos.size() - 9), "produtos.csv, linha 3: a última linha não termina com CR LF"},
      {"regras.csv", "1;P1\r\n2;P2\r", "regras.csv, linha 2: a linha termina só com CR"},
      {"produtos.csv", arquivo({p1, linhaProduto(QString(5000, 'X'), "x")}),
       "produtos.csv, linha 2: campo 1 (prod_codigo) tem 5000 caracteres; a coluna aceita 20"},
      {"precos.csv", arquivo({linhaPreco(1, 1, "P1", 3, "1,00"), linhaPreco(1, 1, QString(21, 'P'), 1, "1,00")}),
       "precos.csv, linha 2: campo 3 (prod_codigo) tem 21 caracteres; a coluna aceita 20"},
      {"regras.csv", arquivo({"1;P1", "2;" + QString(300, 'R')}), "regras.csv, linha 2: campo 2 (prod_codigo) tem 300 caracteres"},
      {"conveniadas.csv", arquivo({linhaConveniada(1, 1, QString(5000, 'N'))}),
       "conveniadas.csv, linha 1: campo 2 (con_nome) tem 5000 caracteres; a coluna aceita "},
      {"precos.csv", arquivo({linhaPreco(70000, 1, "P1", 1, "1,00")}),
       "precos.csv, linha 1: campo 1 (emp_codigo) passa do maior número que a coluna aceita (32767)"},
      {"conveniadas.csv", arquivo({linhaConveniada(1, 1), linhaConveniada(1, 1).replace(0, 1, "3000000000")}),
       "conveniadas.csv, linha 2: campo 1 (con_codigo) passa do maior número que a coluna aceita (2147483647)"},
      // Lines that disagree on their encoding: the first that reads otherwise is named.
      {"produtos.csv", arquivo({p1, p2}) + linhaProduto("N3", "São Paulo").toUtf8() + "\r\n",
       "produtos.csv, linha 3: o texto desta linha está em UTF-8, mas o da linha 1 está em Windows-1252: o arquivo "
       "mistura codificações"},
      {"conveniadas.csv", (linhaConveniada(1, 1, "ÁGUA CLARA") + "\r\n").toUtf8() + arquivo({linhaConveniada(2, 1)}),
       "conveniadas.csv, linha 2: o texto desta linha está em Windows-1252, mas o da linha 1 está em UTF-8"},
      // One line with a field of each: the line as a whole is no valid UTF-8, its fields tell.
      {"produtos.csv", arquivo({p1}) + cp(linhaProduto("N2", "@")).replace("@", QString("Ação").toUtf8()) + "\r\n",
       "produtos.csv, linha 2: o campo 12 está em Windows-1252, mas o campo 2 está em UTF-8: a linha mistura "
       "codificações; o arquivo deve vir todo em Windows-1252"},
      // UTF-8 throughout, bytes Windows-1252 leaves undefined among its sequences ("Á" is C3 81).
      {"regras.csv", QString("1;P1\r\n2;ÁGUA\r\n3;ÇÃO\r\n").toUtf8(), "regras.csv, linha 2: o texto está em UTF-8"},
      // More decimals than the column keeps: each engine would round it its own way.
      {"produtos.csv", arquivo({p1, linhaProduto("N2", "x").replace(";1.5;", ";1.23456;")}),
       "produtos.csv, linha 2: campo 7 (prod_pesoliq) tem 5 casas decimais; a coluna aceita 3: \"1.23456\""},
      {"produtos.csv", arquivo({linhaProduto("N1", "x").replace(";1.5;2;", ";1.5;2.0001;")}),
       "produtos.csv, linha 1: campo 8 (prod_pesobruto) tem 4 casas decimais; a coluna aceita 3"},
      {"precos.csv", arquivo({linhaPreco(1, 1, "P1", 3, "1.234,56789")}),
       "precos.csv, linha 1: campo 5 (pre_valor) tem 5 casas decimais; a coluna aceita 4"},
      {"produtos_detalhe.csv", arquivo({linhaDetalhe(1, 3, "P1").replace(";12.3456;", ";12.34567;")}),
       "produtos_detalhe.csv, linha 1: campo 10 (prod_cusme) tem 5 casas decimais; a coluna aceita 4"},
  };
  for (const Caso& c : casos) {
    arquivosBons();
    escreve(c.arquivo, c.bytes);
    const QString erro = carrega(c.arquivo);
    EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.espera))) << c.espera << "\n  " << erro.left(200).toStdString();
    EXPECT_EQ(testkit::RetratoTabelas(cnnBanco, tabelas), antes) << c.espera;
  }
  // The same rows in the server's own form load, accents and all; zeros past the column's
  // decimals change nothing and are taken, on either engine the same.
  arquivosBons();
  escreve("produtos.csv", produtos + arquivo({linhaProduto("N4", "x").replace(";1.5;2;", ";1.2340000;2.125;")}));
  EXPECT_EQ(carregaProdutos(), "");
  EXPECT_EQ(valor("select prod_descr from produtos where prod_codigo = 'N2'").toString(), "Ação d'Óleo");
  EXPECT_EQ(vb::Currency::parse(valor("select prod_pesoliq from produtos where prod_codigo = 'N4'").toString()),
            vb::Currency::parse("1,234"));
  EXPECT_EQ(vb::Currency::parse(valor("select prod_pesobruto from produtos where prod_codigo = 'N4'").toString()),
            vb::Currency::parse("2,125"));
}

TEST_P(Atualiza_, TheLogMarkingIsWhatTheSalesProgramChecks) {
  const QDate hoje = ui::clock().today();
  cnnBanco.Execute("insert into log_atualizacao (data, atualizou_conveniadas, atualizou_regras) values (?, 'S', 'S')",
                   {hoje.addDays(-1)});
  msgs().answer(ui::OK);
  EXPECT_FALSE(Vendas::AtualizacaoFeita());
  Atualizacao::MarcaLogAtualizacao(cnnBanco, "atualizou_regras", hoje);
  EXPECT_EQ(valor("select atualizou_conveniadas from log_atualizacao where data = ?", {hoje}).toString(), "N");
  msgs().answer(ui::OK);
  EXPECT_FALSE(Vendas::AtualizacaoFeita());
  EXPECT_EQ(msgs().shown.last().text, "É necessário fazer a atualização das empresas conveniadas.");
  Atualizacao::MarcaLogAtualizacao(cnnBanco, "atualizou_conveniadas", hoje);
  Atualizacao::MarcaLogAtualizacao(cnnBanco, "atualizou_regras", hoje);
  EXPECT_TRUE(Vendas::AtualizacaoFeita());
  EXPECT_EQ(conta("log_atualizacao"), 2);
  // A first marking of the day by the agreement companies leaves the rules to do.
  cnnBanco.Execute("delete from log_atualizacao");
  Atualizacao::MarcaLogAtualizacao(cnnBanco, "atualizou_conveniadas", hoje);
  msgs().answer(ui::OK);
  EXPECT_FALSE(Vendas::AtualizacaoFeita());
  EXPECT_EQ(msgs().shown.last().text, "É necessário fazer a atualização das regras de vendas.");
  EXPECT_THROW(Atualizacao::MarcaLogAtualizacao(cnnBanco, "data", hoje), vb::Error);
}

TEST_P(Atualiza_, RulesTakeASurrogateKeyAndKeepARepeatedPair) {
  escreve("regras.csv", arquivo({"1;P1", "1;P1", "2;P'1"}));
  cnnBanco.BeginTrans();
  Atualizacao::CarregaRegras(cnnBanco, pasta);
  cnnBanco.CommitTrans();
  EXPECT_EQ(conta("produtos_regras_convenio"), 3);
  EXPECT_EQ(valor("select count(distinct id) from produtos_regras_convenio").toInt(), 3);
  EXPECT_EQ(valor("select con_codigo from produtos_regras_convenio where prod_codigo = ?", {"P'1"}).toInt(), 2);
}

// The rules are written in the file's order (their surrogate keys follow it), whatever the
// order of the pair's index; a repeated pair keeps both rows. A row the engine refuses is
// named by its line in the file, before a bad line further down.
TEST_P(Atualiza_, RulesKeepTheFilesOrderAndARefusalNamesItsLine) {
  const QStringList linhas = {"2;7891000000020", "1;7891000000030", "1;7891000000010", "2;7891000000010",
                              "1;7891000000030", "10;7891000000005", "1;"};
  escreve("regras.csv", arquivo(linhas));
  cnnBanco.BeginTrans();
  Atualizacao::CarregaRegras(cnnBanco, pasta);
  cnnBanco.CommitTrans();
  QStringList pares;
  for (QSqlQuery q = cnnBanco.Run("select con_codigo, prod_codigo from produtos_regras_convenio order by id"); q.next();)
    pares << q.value(0).toString() + ";" + q.value(1).toString();
  EXPECT_EQ(pares, linhas);

  // A table that takes each pair once: the second of two equal lines is the one refused, told
  // by its line and before the bad line after it; nothing of the file stays.
  cnnBanco.Execute("delete from produtos_regras_convenio");
  cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (9, 'VELHA')");
  cnnBanco.Execute("create unique index regras_par_unico on produtos_regras_convenio (con_codigo, prod_codigo)");
  escreve("regras.csv", arquivo({"3;7891000000003", "1;7891000000001", "2;7891000000002", "1;7891000000001",
                                 "0;7891000000000", "x;7891000000009"}));
  EXPECT_EQ(carrega("regras.csv").toStdString(),
            "regras.csv, linha 4: a tabela produtos_regras_convenio já tem um registro com os campos 1 (con_codigo) \"1\" "
            "e 2 (prod_codigo) \"7891000000001\", ou a linha se repete no arquivo");
  EXPECT_EQ(conta("produtos_regras_convenio"), 1);
  escreve("regras.csv", arquivo({"3;7891000000003", "1;7891000000001", "x;7891000000009"}));
  EXPECT_EQ(carrega("regras.csv").toStdString(), "regras.csv, linha 3: campo 1 (con_codigo) não é um número inteiro: \"x\"");
  EXPECT_EQ(valor("select prod_codigo from produtos_regras_convenio").toString(), "VELHA");
}

// What the catalog tells of the rules table: its columns with their types and defaults, its
// indexes and constraints by name and definition, its owner, the sequence behind its key.
QStringList formaDasRegras(db::Connection& cn) {
  QStringList f;
  const QString sql =
      "select 'coluna ' || attname || ' ' || format_type(atttypid, atttypmod) || ' ' || attnotnull || ' ' || "
      "coalesce(pg_get_expr(d.adbin, d.adrelid), '') from pg_attribute a left join pg_attrdef d on d.adrelid = a.attrelid "
      "and d.adnum = a.attnum where a.attrelid = 'produtos_regras_convenio'::regclass and a.attnum > 0 and not "
      "a.attisdropped "
      "union all select 'indice ' || pg_get_indexdef(indexrelid) from pg_index where indrelid = "
      "'produtos_regras_convenio'::regclass "
      "union all select 'restricao ' || conname || ' ' || pg_get_constraintdef(oid) from pg_constraint where conrelid = "
      "'produtos_regras_convenio'::regclass "
      "union all select 'dono ' || pg_get_userbyid(relowner) || ' ' || coalesce(relacl::text, '') from pg_class where oid "
      "= 'produtos_regras_convenio'::regclass "
      "union all select 'sequencia ' || pg_get_serial_sequence('produtos_regras_convenio', 'id') "
      "order by 1";
  for (QSqlQuery q = cn.Run(sql); q.next();) f << q.value(0).toString();
  return f;
}

qint64 oidDasRegras(db::Connection& cn) {
  QSqlQuery q = cn.Run("select 'produtos_regras_convenio'::regclass::oid::bigint");
  return q.next() ? q.value(0).toLongLong() : -1;
}

// A whole reload of the rules leaves the table shaped as it was: the same columns and defaults,
// the same indexes and constraints by name and definition, the same owner and the same sequence
// behind its key, whose next number follows the rows loaded; on PostgreSQL it is a new table
// swapped in for the old one, and another connection's kept look-up reads the new rows.
TEST_P(Atualiza_, AWholeReloadOfTheRulesLeavesTheTableShapedAsItWasAndItsKeysCounting) {
  const bool pg = fresh->engine() == db::Engine::PostgreSQL;
  escreve("regras.csv", arquivo({"1;7891000000001", "2;7891000000002", "2;7891000000002"}));
  ASSERT_EQ(carrega("regras.csv"), "");
  const QString busca = "select prod_codigo from produtos_regras_convenio where con_codigo = ? and prod_codigo = ?";
  db::Connection outra;
  outra.Open(fresh->connectionText());
  {
    QSqlQuery q = outra.RunKept(busca, {2, "7891000000002"});
    EXPECT_TRUE(q.next());
    q.finish();
  }
  const QStringList forma = pg ? formaDasRegras(cnnBanco) : QStringList();
  const qint64 oid = pg ? oidDasRegras(cnnBanco) : 0;
  // SQLite's key takes the largest stored plus one: the rows of before deleted, it starts over.
  const qint64 ultimo = pg ? valor("select max(id) from produtos_regras_convenio").toLongLong() : 0;

  escreve("regras.csv", arquivo({"3;7891000000003", "4;Código ÁÉ", "3;7891000000003"}));
  ASSERT_EQ(carrega("regras.csv"), "");
  QStringList linhas;
  for (QSqlQuery q = cnnBanco.Run("select id, con_codigo, prod_codigo from produtos_regras_convenio order by id"); q.next();)
    linhas << QStringLiteral("%1 %2;%3").arg(q.value(0).toLongLong() - ultimo).arg(q.value(1).toInt()).arg(q.value(2).toString());
  EXPECT_EQ(linhas, (QStringList{"1 3;7891000000003", "2 4;Código ÁÉ", "3 3;7891000000003"}));
  cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (5, 'P5')");
  EXPECT_EQ(valor("select id from produtos_regras_convenio where prod_codigo = 'P5'").toLongLong(), ultimo + 4);
  {
    QSqlQuery q = outra.RunKept(busca, {3, "7891000000003"});
    EXPECT_TRUE(q.next());
    q.finish();
    q = outra.RunKept(busca, {2, "7891000000002"});
    EXPECT_FALSE(q.next());
    q.finish();
  }
  outra.Close();
  if (!pg) return;
  EXPECT_NE(oidDasRegras(cnnBanco), oid) << "the rules were not loaded into a new table";
  EXPECT_EQ(formaDasRegras(cnnBanco), forma);
  EXPECT_EQ(conta("pg_class where relname like 'produtos_regras_convenio%'"), 4);  // the table, two indexes, the sequence
}

// A check of the table's own: a row the server refuses under it is told by its line as ever
// (the new table refused it first, and the usual way told it) with nothing of the file stored;
// a good file then swaps in a new table that keeps the check, and still refuses such a row.
TEST_P(Atualiza_, ARowACheckOfTheTableRefusesIsToldByItsLineAndTheCheckStays) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "a check added to a table: PostgreSQL";
  cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (9, 'VELHA')");
  cnnBanco.Execute("alter table produtos_regras_convenio add constraint regras_con_positivo check (con_codigo > 0)");
  const QStringList forma = formaDasRegras(cnnBanco);
  const qint64 oid = oidDasRegras(cnnBanco);
  escreve("regras.csv", arquivo({"1;7891000000001", "2;7891000000002", "0;7891000000000", "x;7891000000009"}));
  const QString erro = carrega("regras.csv");
  EXPECT_TRUE(erro.startsWith("regras.csv, linha 3: ")) << erro.toStdString();
  // In the clerk's words: the check's name and the server's text go to the error log only.
  EXPECT_TRUE(erro.contains("recusou um valor")) << erro.toStdString();
  EXPECT_FALSE(erro.contains("regras_con_positivo")) << erro.toStdString();
  EXPECT_EQ(valor("select prod_codigo from produtos_regras_convenio").toString(), "VELHA");
  EXPECT_EQ(oidDasRegras(cnnBanco), oid);

  escreve("regras.csv", arquivo({"1;7891000000001", "2;7891000000002"}));
  ASSERT_EQ(carrega("regras.csv"), "");
  EXPECT_NE(oidDasRegras(cnnBanco), oid);
  EXPECT_EQ(formaDasRegras(cnnBanco), forma);
  EXPECT_THROW(cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (0, 'P0')"),
               vb::Error);
  EXPECT_EQ(conta("produtos_regras_convenio"), 2);
}

// Two reloads of the rules in one transaction: the second's rows are the ones stored, by either
// way (the second file refused the quick way by a check, then loaded in place).
TEST_P(Atualiza_, TwoReloadsOfTheRulesInOneTransactionStoreTheSecondFile) {
  for (const bool emLugar : {false, true}) {
    SCOPED_TRACE(emLugar ? "the second in place" : "both swapped");
    cnnBanco.BeginTrans();
    escreve("regras.csv", arquivo({"1;7891000000001", "2;7891000000002"}));
    Atualizacao::CarregaRegras(cnnBanco, pasta);
    // A view takes the quick way from the second load.
    if (emLugar) cnnBanco.Execute("create view regras_vistas as select prod_codigo from produtos_regras_convenio");
    escreve("regras.csv", arquivo({"3;7891000000003"}));
    Atualizacao::CarregaRegras(cnnBanco, pasta);
    cnnBanco.CommitTrans();
    EXPECT_EQ(valor("select prod_codigo from produtos_regras_convenio").toString(), "7891000000003");
    EXPECT_EQ(conta("produtos_regras_convenio"), 1);
    if (emLugar) cnnBanco.Execute("drop view regras_vistas");
    if (fresh->engine() == db::Engine::PostgreSQL) {
      EXPECT_EQ(conta("pg_class where relname like 'produtos_regras_convenio%'"), 4);
    }
  }
}

// The rules table named from outside (a view over it, a grant to another role): the reload
// replaces its rows in place, as ever, and the view and the grant stay.
TEST_P(Atualiza_, RulesNamedFromOutsideTheTableAreReplacedInPlace) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "the new table swapped in: PostgreSQL";
  struct Caso {
    const char* nome;
    const char* prepara;
    const char* confere;  // answers 1 when what names the table is still there
    const char* desfaz;
  };
  const Caso casos[] = {
      {"view", "create view regras_vistas as select con_codigo, prod_codigo from produtos_regras_convenio",
       "select count(*) from regras_vistas where prod_codigo = '7891000000007'", "drop view regras_vistas"},
      {"grant", "grant select on produtos_regras_convenio to public",
       "select count(*) from pg_class where oid = 'produtos_regras_convenio'::regclass and relacl::text like '%=r/%'",
       "revoke select on produtos_regras_convenio from public"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute(c.prepara);
    const qint64 oid = oidDasRegras(cnnBanco);
    escreve("regras.csv", arquivo({"7;7891000000007", "8;7891000000008"}));
    EXPECT_EQ(carrega("regras.csv"), "");
    EXPECT_EQ(oidDasRegras(cnnBanco), oid);
    EXPECT_EQ(conta("produtos_regras_convenio"), 2);
    EXPECT_EQ(valor(c.confere).toInt(), 1);
    cnnBanco.Execute(c.desfaz);
  }
}

// Another station holds the rules past the short wait of the swap (its transaction read them
// and stays open): the reload waits that long only, then replaces the rows in place; the other
// station read the old rules meanwhile and reads the file's once the reload commits.
TEST_P(Atualiza_, RulesHeldByAnotherStationAtTheSwapAreReplacedInPlace) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "the new table swapped in: PostgreSQL";
  cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (9, 'VELHA')");
  const qint64 oid = oidDasRegras(cnnBanco);
  db::Connection outra;
  outra.Open(fresh->connectionText());
  outra.BeginTrans();
  {
    QSqlQuery q = outra.Run("select prod_codigo from produtos_regras_convenio");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "VELHA");
  }
  escreve("regras.csv", arquivo({"1;7891000000001", "2;7891000000002"}));
  EXPECT_EQ(carrega("regras.csv"), "");
  EXPECT_EQ(oidDasRegras(cnnBanco), oid);
  {
    QSqlQuery q = outra.Run("select count(*) from produtos_regras_convenio where prod_codigo <> 'VELHA'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
  }
  outra.CommitTrans();
  outra.Close();
  QStringList pares;
  for (QSqlQuery q = cnnBanco.Run("select con_codigo, prod_codigo from produtos_regras_convenio order by id"); q.next();)
    pares << q.value(0).toString() + ";" + q.value(1).toString();
  EXPECT_EQ(pares, (QStringList{"1;7891000000001", "2;7891000000002"}));
  EXPECT_EQ(conta("pg_class where relname like 'produtos_regras_convenio%'"), 4);
}

// Two stations updating the rules at once, each a process of its own: the second waits for
// the first (the register's key) and replaces its rows; both end well, with every pair once
// and one row of the day's log, and no engine's text.
TEST_P(Atualiza_, TwoStationsUpdatingTheRulesAtOnceLeaveEveryPairOnce) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "two writing stations at once: PostgreSQL";
  constexpr int kPares = 500;
  QStringList linhas;
  for (int i = 1; i <= kPares; ++i) linhas << QStringLiteral("%1;P%2").arg(i % 7 + 1).arg(i);
  escreve("regras.csv", arquivo(linhas));
  const QString saidaA = root->file("regras-a.txt"), saidaB = root->file("regras-b.txt");
  auto estacao = [&](const QString& nome, const QString& saida, const QString& outra) {
    QProcessEnvironment env = postingtest::AmbienteEstacao();
    env.insert("VESK_AT_CONEXAO", fresh->connectionText());
    env.insert("VESK_AT_PASTA", pasta);
    env.insert("VESK_AT_NOME", nome);
    env.insert("VESK_AT_SAIDA", saida);
    env.insert("VESK_AT_OUTRA", outra);
    auto p = postingtest::NovaEstacao(env, saida + ".log");
    postingtest::IniciaEstacao(*p, QStringLiteral("AtualizacaoTrabalhador.DISABLED_Regras"));
    return p;
  };
  const auto le = [](const QString& f) {
    QFile a(f);
    return a.open(QIODevice::ReadOnly) ? QString::fromUtf8(a.readAll()) : QString();
  };
  auto a = estacao("ESTACAO-A", saidaA, saidaB);
  QElapsedTimer relogio;
  relogio.start();
  while (!le(saidaA).contains("CARREGADA") && a->state() != QProcess::NotRunning && relogio.elapsed() < 120000)
    QThread::msleep(20);
  ASSERT_TRUE(le(saidaA).contains("CARREGADA")) << le(saidaA + ".log").toStdString();
  auto b = estacao("ESTACAO-B", saidaB, saidaA);
  EXPECT_TRUE(postingtest::TerminaEstacao(*a, 120000)) << le(saidaA + ".log").toStdString();
  EXPECT_TRUE(postingtest::TerminaEstacao(*b, 120000)) << le(saidaB + ".log").toStdString();
  for (const QString& f : {saidaA, saidaB}) {
    EXPECT_TRUE(le(f).contains("OK")) << le(f).toStdString();
    EXPECT_FALSE(le(f).contains("FALHOU")) << le(f).toStdString();
  }
  EXPECT_EQ(conta("produtos_regras_convenio"), kPares);
  EXPECT_EQ(valor("select count(distinct prod_codigo) from produtos_regras_convenio").toInt(), kPares);
  EXPECT_EQ(conta("log_atualizacao"), 1);
}

// Another station reads the rules while one updates them, each a process of its own: the
// product search's look-up of a pair answers at once with the rows of before until the
// update commits, then with the file's.
TEST_P(Atualiza_, AnotherStationReadsTheOldRulesUntilTheUpdateCommits) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "a station reading while another writes: PostgreSQL";
  cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (9, '7891000000099')");
  QStringList linhas;
  for (int i = 1; i <= 500; ++i) linhas << QStringLiteral("%1;789100000%2").arg(i % 7 + 1).arg(i, 4, 10, QLatin1Char('0'));
  escreve("regras.csv", arquivo(linhas));
  const QString saida = root->file("regras-leitura.txt"), liberada = root->file("regras-liberada.txt");
  QProcessEnvironment env = postingtest::AmbienteEstacao();
  env.insert("VESK_AT_CONEXAO", fresh->connectionText());
  env.insert("VESK_AT_PASTA", pasta);
  env.insert("VESK_AT_NOME", "ESTACAO-A");
  env.insert("VESK_AT_SAIDA", saida);
  env.insert("VESK_AT_OUTRA", liberada);
  auto a = postingtest::NovaEstacao(env, saida + ".log");
  postingtest::IniciaEstacao(*a, QStringLiteral("AtualizacaoTrabalhador.DISABLED_Regras"));
  const auto le = [](const QString& f) {
    QFile x(f);
    return x.open(QIODevice::ReadOnly) ? QString::fromUtf8(x.readAll()) : QString();
  };
  QElapsedTimer relogio;
  relogio.start();
  while (!le(saida).contains("CARREGADA") && a->state() != QProcess::NotRunning && relogio.elapsed() < 120000)
    QThread::msleep(20);
  ASSERT_TRUE(le(saida).contains("CARREGADA")) << le(saida + ".log").toStdString();
  // The search's look-up, as the sale runs it for an agreement sold under rules.
  const QString busca = "select prod_codigo from produtos_regras_convenio where con_codigo = ? and prod_codigo = ?";
  EXPECT_EQ(valor(busca, {9, "7891000000099"}).toString(), "7891000000099");
  EXPECT_TRUE(valor(busca, {2, "7891000000001"}).isNull());
  EXPECT_EQ(conta("produtos_regras_convenio"), 1);
  EXPECT_FALSE(le(saida).contains("OK")) << "the update had already committed";
  {
    QFile f(liberada);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CARREGADA\n");
  }
  EXPECT_TRUE(postingtest::TerminaEstacao(*a, 120000)) << le(saida + ".log").toStdString();
  EXPECT_TRUE(le(saida).contains("OK")) << le(saida).toStdString();
  EXPECT_TRUE(valor(busca, {9, "7891000000099"}).isNull());
  EXPECT_EQ(valor(busca, {2, "7891000000001"}).toString(), "7891000000001");
  EXPECT_EQ(conta("produtos_regras_convenio"), 500);
}

// A sale in progress at another program holds a product's stock row: the products' load waits
// for it as the sales wait for each other, names the station that holds it and offers to wait
// more; answered yes, it goes on once that program has committed, and loads the files whole.
TEST_P(Atualiza_, AProductsLoadMeetingASaleInProgressNamesItsStationAndWaitsWhenAsked) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "row locks of another station: PostgreSQL";
  arquivosBons();
  ASSERT_EQ(carregaProdutos(), "");
  cnnBanco.Open(fresh->connectionText() + ";Lock Timeout=300");
  auto venda = testkit::ProcessoSegurando(fresh->connectionText(), true, {},
                                          "begin;\nupdate produtos_detalhe set prod_estatual = prod_estatual - 1 where "
                                          "prod_codigo = 'P1';\n\\echo pronto\n",
                                          QStringLiteral("CAIXA-2 (ana)"));
  ASSERT_NE(venda, nullptr);
  QStringList avisos;
  const auto antes = db::Connection::setAoEsperar([&](const QString& texto) {
    avisos << texto;
    // The other program ends its sale while the question is open.
    venda->write("commit;\n\\echo gravada\n");
    QByteArray saida;
    while (!saida.contains("gravada") && venda->waitForReadyRead(60000)) saida += venda->readAllStandardOutput();
    return true;
  });
  const QString erro = carregaProdutos();
  db::Connection::setAoEsperar(antes);
  venda->closeWriteChannel();
  venda->waitForFinished(60000);
  EXPECT_EQ(erro, "");
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_TRUE(avisos[0].startsWith("A estação CAIXA-2 (ana)")) << avisos[0].toStdString();
  EXPECT_FALSE(db::TemTextoDoMotor(avisos[0])) << avisos[0].toStdString();
  EXPECT_EQ(conta("produtos_detalhe"), 2);

  // Answered no, the load stops with the station named and what to do, nothing of it stored.
  venda = testkit::ProcessoSegurando(fresh->connectionText(), true, {},
                                     "begin;\nupdate produtos_detalhe set prod_estatual = prod_estatual - 1 where "
                                     "prod_codigo = 'P1';\n\\echo pronto\n",
                                     QStringLiteral("CAIXA-2 (ana)"));
  ASSERT_NE(venda, nullptr);
  const auto antes2 = db::Connection::setAoEsperar([](const QString&) { return false; });
  const QString recusa = carregaProdutos();
  db::Connection::setAoEsperar(antes2);
  venda->closeWriteChannel();
  venda->waitForFinished(60000);
  EXPECT_TRUE(recusa.startsWith("A estação CAIXA-2 (ana)")) << recusa.toStdString();
  EXPECT_TRUE(recusa.contains("Aguarde")) << recusa.toStdString();
  EXPECT_FALSE(db::TemTextoDoMotor(recusa)) << recusa.toStdString();
}

VESK_DB_SUITE(Atualiza_);

// One station of the test above (VESK_AT_* name its database, the files' folder, its name, its
// output and the other station's): it loads the rules and holds its transaction until the
// other station waits for it or has loaded too.
TEST(AtualizacaoTrabalhador, DISABLED_Regras) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_AT_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const QString nome = qEnvironmentVariable("VESK_AT_NOME");
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_AT_CONEXAO"), nome, nome);
  db::Connection::setAoEsperar([&](const QString& t) {
    diz(QStringLiteral("AVISO ") + t);
    return true;
  });
  const QString outra = qEnvironmentVariable("VESK_AT_OUTRA");
  const auto outraCarregou = [&] {
    QFile f(outra);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("CARREGADA");
  };
  cnnBanco.BeginTrans();
  try {
    Atualizacao::CarregaRegras(cnnBanco, qEnvironmentVariable("VESK_AT_PASTA"));
    Atualizacao::MarcaLogAtualizacao(cnnBanco, QStringLiteral("atualizou_regras"), QDate::currentDate());
    diz(QStringLiteral("CARREGADA"));
    QElapsedTimer relogio;
    relogio.start();
    while (!postingtest::OutraEstacaoEspera(cnnBanco) && !outraCarregou() && relogio.elapsed() < 60000)
      QThread::msleep(20);
    cnnBanco.CommitTrans();
    diz(QStringLiteral("OK"));
  } catch (const vb::Error& e) {
    if (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
    diz(QStringLiteral("FALHOU ") + e.description());
  }
  db::Connection::setAoEsperar({});
  cnnBanco.Close();
  Sessao::Reinicia();
}

// ---- The windows through the FTP server

const QString kT = "Atualiza Preços (ABCFArma)";

// The master-data main window with its windows registered; every message is expected.
class JanelaAtualiza_ : public AtualizaBase<cadastrotest::CadastroTest> {
 protected:
  void SetUp() override {
    AtualizaBase::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    msgs().reset();
    VESK_REQUIRE_FTP();
    area = std::make_unique<testkit::AreaFtp>();
    conexao(area->endereco(), area->servidor().usuario, area->servidor().senha);
    settings::SaveSetting("Vesk", "FTP", "TempoConexao", "3000");
  }
  void conexao(const QString& endereco, const QString& usuario, const QString& senha) {
    QFile f(ui::App::Path() + "/CONNECT.DAT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((endereco + "\r\n" + usuario + "\r\n" + senha + "\r\n").toUtf8());
  }
  void versao(const QString& codigo, const QString& v) {
    for (const char* estacao : {"GERAL", "ESTACAO1"})
      cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (9, ?, ?, ?)",
                       {codigo, estacao, v});
  }
  void publicaProdutos(const QString& v) {
    area->publica("produtos.version", (v + "\r\n").toUtf8());
    area->publica("produtos.csv", arquivo({linhaProduto("P1", "Ação d'Óleo")}));
    area->publica("produtos_detalhe.csv", arquivo({linhaDetalhe(1, 1, "P1")}));
    area->publica("precos.csv", arquivo({linhaPreco(1, 1, "P1", 1, "1.234,50")}));
  }
  std::unique_ptr<frmAtualiza> abre(Atualizacao::DefinicaoAtualizacao d) {
    auto w = std::make_unique<frmAtualiza>(std::move(d));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
  }
  // A check that finds a new version (its message acknowledged), then the update confirmed and
  // its end message acknowledged, over a fresh message list.
  void atualiza(frmAtualiza& w) {
    msgs().reset();
    msgs().answer(ui::OK);
    w.cmdVerArqPr_Click();
    msgs().answer(ui::Yes);
    msgs().answer(ui::OK);
    w.cmdAtuTabPre_Click();
  }
  QString versaoGravada(const char* estacao = "ESTACAO1") {
    return valor("select par_descricao from parametros where par_tabela = 9 and par_posicao = '32' and par_estacao = ?",
                 {estacao}).toString();
  }
  std::unique_ptr<testkit::AreaFtp> area;
};

TEST_P(JanelaAtualiza_, TheAgreementCompanyWindowReplacesTheRegisterAndMarksTheDay) {
  versao("31", "20240115");
  versao("32", "20240101");
  const QDate hoje = ui::clock().today();
  // A rule update earlier today left the agreement companies to do.
  cnnBanco.Execute("insert into log_atualizacao (data, atualizou_conveniadas, atualizou_regras) values (?, 'N', 'S')", {hoje});
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv) values (9, 'VELHA', 0)");
  area->publica("conveniadas.version", "20240131\r\n");
  area->publica("conveniadas.csv", arquivo({linhaConveniada(1, 11), linhaConveniada(1, 12)}));
  ExecutaBotaoCadastro("atuEmpConv");
  auto* w = qobject_cast<frmAtualiza*>(objFormAtivo.data());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "frmAtualizaEmpConveniadas");
  EXPECT_EQ(w->windowTitle(), "Atualização Empresas Conveniadas");
  EXPECT_EQ(w->lblUltAtualiza->text(), "15/01/2024");
  msgs().answer(ui::OK);
  w->cmdVerArqPr->click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Existe uma nova versão disponível!")) << msgs().shown[0].text.toStdString();
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  w->cmdAtuTabPre->click();
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_EQ(msgs().shown[2].text, "Atualização concluída!");
  for (const char* estacao : {"GERAL", "ESTACAO1"})
    EXPECT_EQ(valor("select par_descricao from parametros where par_tabela = 9 and par_posicao = '31' and par_estacao = ?",
                    {estacao}).toString(), "20240131") << estacao;
  EXPECT_EQ(versaoGravada(), "20240101");
  EXPECT_EQ(conta("conveniadas"), 2);
  EXPECT_EQ(valor("select count(*) from conveniadas where con_codigo = 1 and con_regras = 'S'").toInt(), 2);
  EXPECT_EQ(conta("log_atualizacao"), 1);
  EXPECT_EQ(valor("select atualizou_conveniadas from log_atualizacao where data = ?", {hoje}).toString(), "S");
  EXPECT_TRUE(Vendas::AtualizacaoFeita());  // no message: the sales program may open the slip sale
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);

  // A bad file the next time leaves the register, the version and the log as they are.
  area->publica("conveniadas.version", "20240201\r\n");
  area->publica("conveniadas.csv", arquivo({linhaConveniada(3, 1), "4;SEM CAMPOS"}));
  cnnBanco.Execute("delete from log_atualizacao");
  atualiza(*w);
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_EQ(msgs().shown[2].text, "Erro ao tentar atualizar a tabela de preços.  0->conveniadas.csv, linha 2: "
                                  "a linha tem 2 campos; são necessários 14");
  EXPECT_EQ(conta("conveniadas"), 2);
  EXPECT_EQ(conta("log_atualizacao"), 0);
  EXPECT_EQ(valor("select par_descricao from parametros where par_tabela = 9 and par_posicao = '31' and par_estacao = 'GERAL'")
                .toString(), "20240131");
}

// A file of a few hundred lines drives the text progress bar under the load's status text and
// the windows repaint while it loads; the bar ends cleared, whether the load ends well or fails.
TEST_P(JanelaAtualiza_, TheLoadDrivesTheProgressBarAndEndsItCleared) {
  versao("31", "20240115");
  QStringList linhas;
  for (int i = 1; i <= 400; ++i) linhas << linhaConveniada(i, 11);
  area->publica("conveniadas.version", "20240131\r\n");
  area->publica("conveniadas.csv", arquivo(linhas));
  auto w = abre(Atualizacao::Conveniadas());
  for (const bool falha : {false, true}) {
    if (falha) {
      area->publica("conveniadas.version", "20240201\r\n");
      area->publica("conveniadas.csv", arquivo(linhas + QStringList{"401;SEM CAMPOS"}));
    }
    msgs().reset();
    msgs().answer(ui::OK);
    w->cmdVerArqPr_Click();
    msgs().answer(ui::Yes);
    msgs().answer(ui::OK);
    EscutaProgresso escuta;
    w->cmdAtuTabPre_Click();
    ASSERT_EQ(msgs().shown.size(), 3);
    EXPECT_EQ(msgs().shown[2].text.startsWith("Erro ao tentar"), falha) << msgs().shown[2].text.toStdString();
    EXPECT_TRUE(escuta.avancou()) << falha << " " << escuta.barras.join(' ').toStdString();
    EXPECT_GE(escuta.barras.size(), 4) << falha;
    EXPECT_TRUE(escuta.status.value(0).startsWith("Carregando o arquivo conveniadas.csv")) << escuta.status.value(0).toStdString();
    EXPECT_TRUE(escuta.eventoRodou) << falha;
    EXPECT_FALSE(escuta.barraNoEvento.isEmpty()) << "the events waited for the load's end";
    EXPECT_TRUE(ui::screen().panelText(6).isEmpty()) << falha;
    EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  }
  EXPECT_EQ(conta("conveniadas"), 400);
}

TEST_P(JanelaAtualiza_, TheUpdateWindowsAreTopLevelWindowsOfTheWindowList) {
  const std::vector<std::pair<QString, QString>> janelas = {{"atuEmpConv", "frmAtualizaEmpConveniadas"},
                                                            {"atuCadProd", "frmAtualizaProdutos"},
                                                            {"atuRegrasConv", "frmAtualizaRegras"}};
  const widgets::Band& lista = *menu->ActiveBar1().band("bndJanelas");
  QList<QWidget*> abertas;
  for (const auto& [ferramenta, nome] : janelas) {
    SCOPED_TRACE(nome.toStdString());
    ExecutaBotaoCadastro(ferramenta);
    QWidget* w = Formularios::Carregada(nome);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(objFormAtivo.data(), w);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr);
    ASSERT_NE(lista.tool(nome), nullptr);
    EXPECT_EQ(lista.tool(nome)->caption, w->windowTitle());
    ExecutaBotaoCadastro(ferramenta);  // the one instance again
    EXPECT_EQ(Formularios::Carregada(nome), w);
    abertas << w;
  }
  EXPECT_TRUE(menu->mdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(Formularios::Carregadas().size(), 3);
  // Activating a window makes it the active form.
  QEvent ativa(QEvent::WindowActivate);
  QCoreApplication::sendEvent(abertas[0], &ativa);
  EXPECT_EQ(objFormAtivo.data(), abertas[0]);
  Formularios::Descarrega(abertas[0]);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(lista.tool("frmAtualizaEmpConveniadas"), nullptr);
  EXPECT_EQ(Formularios::Carregadas().size(), 2);
}

TEST_P(JanelaAtualiza_, VersionChecks) {
  QTcpServer livre;
  ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
  const QString fechado = QStringLiteral("ftp://127.0.0.1:%1").arg(livre.serverPort());
  livre.close();
  const QString sua = "\nSua Versão: << 15/01/2024 >>\nVersão Disponível: << ";
  struct Caso {
    const char* nome;
    bool regras;
    const char* armazenada;  // nullptr: no parameter row
    QByteArray arquivo;      // empty: none on the server
    int onde;                // 0 the area, 1 a closed port, 2 a wrong password
    QString mensagem;        // empty: none
    bool habilita;
  };
  const std::vector<Caso> casos = {
      {"nova", false, "20240115", "20240131\r\nlixo\r\n", 0, "Existe uma nova versão disponível!" + sua + "31/01/2024 >>", true},
      {"igual", false, "20240115", "20240115", 0, "A versão disponível é a mesma versão que está no sistema!" + sua + "15/01/2024 >>", true},
      {"antiga", false, "20240115", "20231231", 0, "Não há nova versão disponível!", false},
      {"antiga nas regras", true, "20240115", "20231231", 0, "", true},
      {"sem parâmetro", false, nullptr, "20240131", 0, "Erro ao conectar-se ao host informado. Tipos incompatíveis", false},
      {"sem arquivo", false, "20240115", "", 0, "Erro ao conectar-se ao host informado. Arquivo não encontrado no servidor FTP.", false},
      {"porta fechada", false, "20240115", "20240131", 1, "Erro ao conectar-se ao host informado. Não foi possível conectar-se ao servidor FTP.", false},
      {"senha recusada", false, "20240115", "20240131", 2, "Erro ao conectar-se ao host informado. O servidor FTP recusou o usuário ou a senha.", false},
      {"não é número", false, "20240115", "2024-01-31", 0, "Erro ao conectar-se ao host informado. Tipos incompatíveis", false},
  };
  for (const Caso& c : casos) {
    cnnBanco.Execute("delete from parametros where par_tabela = 9");
    if (c.armazenada) versao("32", c.armazenada);
    area->retira("produtos.version");
    area->retira("regras.version");
    const QString nome = c.regras ? "regras.version" : "produtos.version";
    if (!c.arquivo.isEmpty()) area->publica(nome, c.arquivo);
    conexao(c.onde == 1 ? fechado : area->endereco(), area->servidor().usuario,
            c.onde == 2 ? "errada-123" : area->servidor().senha);
    auto w = abre(c.regras ? Atualizacao::Regras() : Atualizacao::Produtos());
    EXPECT_EQ(w->lblUltAtualiza->text(), c.armazenada ? "15/01/2024" : "//") << c.nome;
    msgs().reset();
    if (!c.mensagem.isEmpty()) msgs().answer(ui::OK);
    w->cmdVerArqPr_Click();
    if (c.mensagem.isEmpty()) {
      EXPECT_TRUE(msgs().shown.isEmpty()) << c.nome;
    } else {
      ASSERT_EQ(msgs().shown.size(), 1) << c.nome;
      EXPECT_TRUE(msgs().shown[0].text.startsWith(c.mensagem)) << c.nome << ": " << msgs().shown[0].text.toStdString();
      EXPECT_EQ(msgs().shown[0].title, kT);
      EXPECT_FALSE(msgs().shown[0].text.contains("errada-123"));
    }
    EXPECT_EQ(w->cmdAtuTabPre->isEnabled(), c.habilita) << c.nome;
    // The product window removes the fetched file of an older version; the rule window keeps it.
    const bool fica = QFile::exists(ui::App::Path() + "/" + nome);
    EXPECT_EQ(fica, QString(c.nome) != "antiga" && c.onde == 0 && !c.arquivo.isEmpty()) << c.nome;
  }
}

TEST_P(JanelaAtualiza_, TheProductWindowLoadsEverythingWithTheVersionInOneCommit) {
  versao("32", "20240115");
  publicaProdutos("20240131");
  ExecutaBotaoCadastro("atuCadProd");
  auto* w = qobject_cast<frmAtualiza*>(objFormAtivo.data());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->objectName(), "frmAtualizaProdutos");
  EXPECT_EQ(w->windowTitle(), "Atualização Produtos");
  EXPECT_FALSE(w->cmdAtuTabPre->isEnabled());
  msgs().answer(ui::OK);
  w->cmdVerArqPr->click();
  ASSERT_TRUE(w->cmdAtuTabPre->isEnabled());
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  w->cmdAtuTabPre_Click();
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_EQ(msgs().shown[1].text, "Iniciar processo de atualização?");
  EXPECT_EQ(msgs().shown[1].style, ui::Question | ui::YesNo);
  EXPECT_EQ(msgs().shown[2].text, "Atualização concluída!");
  EXPECT_EQ(msgs().shown[2].title, "Conveniadas");
  EXPECT_EQ(versaoGravada("GERAL"), "20240131");
  EXPECT_EQ(versaoGravada("ESTACAO1"), "20240131");
  EXPECT_EQ(valor("select prod_descr from produtos").toString(), "Ação d'Óleo");
  EXPECT_EQ(conta("produtos_detalhe"), 1);
  EXPECT_EQ(conta("precos"), 1);
  EXPECT_EQ(conta("log_atualizacao"), 0);  // the product update writes no log row
  EXPECT_FALSE(QFile::exists(ui::App::Path() + "/produtos.version"));
  EXPECT_TRUE(QFile::exists(ui::App::Path() + "/TEMP/precos.csv"));
  EXPECT_FALSE(w->lblMensagem->isVisible());
  EXPECT_TRUE(w->cmdAtuTabPre->isEnabled());
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

TEST_P(JanelaAtualiza_, AMissingOrBadFileChangesNothing) {
  versao("32", "20240115");
  publicaProdutos("20240131");
  area->retira("precos.csv");
  auto w = abre(Atualizacao::Produtos());
  atualiza(*w);
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_TRUE(msgs().shown[2].text.startsWith("Erro ao tentar atualizar a tabela de preços.  0->O arquivo precos.csv não"))
      << msgs().shown[2].text.toStdString();
  EXPECT_EQ(versaoGravada(), "20240115");
  EXPECT_EQ(conta("produtos"), 0);
  EXPECT_TRUE(QFile::exists(ui::App::Path() + "/TEMP/produtos_detalhe.csv"));
  EXPECT_FALSE(w->cmdAtuTabPre->isEnabled());

  // A bad line: the version and the tables stay as they were.
  publicaProdutos("20240131");
  area->publica("produtos_detalhe.csv", arquivo({linhaDetalhe(1, 1, "P1"), "1;1;P2"}));
  atualiza(*w);
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_EQ(msgs().shown[2].text, "Erro ao tentar atualizar a tabela de preços.  0->produtos_detalhe.csv, linha 2: "
                                  "a linha tem 3 campos; são necessários 40");
  EXPECT_EQ(msgs().shown[2].style, ui::Exclamation);
  EXPECT_EQ(versaoGravada(), "20240115");
  EXPECT_EQ(conta("produtos"), 0);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

// The product window over the FTP server, as the clerk runs it: a line refused by a key, a line
// mixing two encodings and a refused login each read in the system's words, naming the file, the
// line and the key's fields (the server's own reply beside ours for the login); nothing changes.
TEST_P(JanelaAtualiza_, RefusalsReadInTheSystemsWordsThroughTheWindow) {
  versao("32", "20240115");
  auto w = abre(Atualizacao::Produtos());
  const QString erro = QStringLiteral("Erro ao tentar atualizar a tabela de preços.  0->");
  struct Caso {
    const char* arquivo;
    QByteArray bytes;
    QString espera;
  };
  const std::vector<Caso> casos = {
      {"precos.csv", arquivo({linhaPreco(1, 1, "P1", 1, "1,00"), linhaPreco(1, 1, "P1", 1, "2,00")}),
       erro + "precos.csv, linha 2: a tabela precos já tem um registro com os campos 1 (emp_codigo) \"1\", 2 "
              "(est_codigo) \"1\", 3 (prod_codigo) \"P1\" e 4 (tab_codigo) \"1\", ou a linha se repete no arquivo"},
      {"produtos.csv", cp(linhaProduto("P1", "@")).replace("@", QString("Ação").toUtf8()) + "\r\n",
       erro + "produtos.csv, linha 1: o campo 12 está em Windows-1252, mas o campo 2 está em UTF-8: a linha mistura "
              "codificações; o arquivo deve vir todo em Windows-1252"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo);
    publicaProdutos("20240131");
    area->publica(c.arquivo, c.bytes);
    atualiza(*w);
    ASSERT_EQ(msgs().shown.size(), 3);
    EXPECT_TRUE(msgs().shown[2].text.startsWith(c.espera)) << msgs().shown[2].text.toStdString();
    EXPECT_EQ(msgs().shown[2].style, ui::Exclamation);
    EXPECT_EQ(versaoGravada(), "20240115");
    EXPECT_EQ(conta("produtos"), 0);
    EXPECT_EQ(conta("precos"), 0);
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  }
  // A password the server refuses: its own reply beside ours.
  conexao(area->endereco(), area->servidor().usuario, "senha errada");
  msgs().reset();
  msgs().answerAll();
  w->cmdVerArqPr_Click();
  ASSERT_FALSE(msgs().shown.isEmpty());
  const QString texto = msgs().shown.last().text;
  EXPECT_TRUE(texto.contains("O servidor FTP recusou o usuário ou a senha. (resposta do servidor: 530")) << texto.toStdString();
  EXPECT_EQ(versaoGravada(), "20240115");
}

TEST_P(JanelaAtualiza_, ARuleFileSetsTheSharedVersionToItsOwnOlderOrNewer) {
  versao("32", "20240115");
  cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (9, 'VELHA')");
  area->publica("regras.version", "20231231\r\n");
  area->publica("regras.csv", arquivo({"1;P1", "1;P'2", "2;P1"}));
  auto w = abre(Atualizacao::Regras());
  w->cmdVerArqPr_Click();  // no message
  ASSERT_TRUE(w->cmdAtuTabPre->isEnabled());
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  w->cmdAtuTabPre_Click();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].text, "Atualização concluída!");
  EXPECT_EQ(versaoGravada(), "20231231");  // every station's row, lowered to the rule file's
  EXPECT_EQ(versaoGravada("GERAL"), "20231231");
  EXPECT_EQ(conta("produtos_regras_convenio"), 3);
  EXPECT_EQ(valor("select count(*) from produtos_regras_convenio where prod_codigo = ?", {"P'2"}).toInt(), 1);
  EXPECT_EQ(valor("select atualizou_regras from log_atualizacao where data = ?", {ui::clock().today()}).toString(), "S");
  EXPECT_EQ(valor("select atualizou_conveniadas from log_atualizacao").toString(), "N");

  // A newer rule file raises the version, which the product window then shows.
  area->publica("regras.version", "20240201\r\n");
  atualiza(*w);
  EXPECT_EQ(versaoGravada("GERAL"), "20240201");
  EXPECT_EQ(abre(Atualizacao::Produtos())->lblUltAtualiza->text(), "01/02/2024");
}

// The rule file as the server lists it and as the transfer brings it: a transfer cut at a line
// boundary or inside a field, or to nothing, is refused naming the file; an empty file empties
// the rules only when the server listed it empty.
TEST_P(JanelaAtualiza_, ATransferThatBringsOtherBytesThanTheServerListedChangesNothing) {
  const QByteArray regras = arquivo({"1;P1", "1;P2", "2;P3"});
  struct Caso {
    const char* nome;
    QByteArray arquivo;
    const char* corte;         // bytes the transfer brings; nullptr: all
    bool semTamanho;           // the server gives no size
    const char* espera;        // the end message; "Atualização concluída!" loads
    int regras;                // rows after
  };
  const std::vector<Caso> casos = {
      {"corte entre linhas", regras, "12", false, "Erro ao tentar atualizar a tabela de preços.  0->O arquivo regras.csv não foi recebido", 1},
      {"corte num campo", regras, "14", false, "Erro ao tentar atualizar a tabela de preços.  0->O arquivo regras.csv não foi recebido", 1},
      {"nada veio", regras, "0", false, "Erro ao tentar atualizar a tabela de preços.  0->O arquivo regras.csv não foi recebido", 1},
      {"vazio sem tamanho", "", nullptr, true,
       "Erro ao tentar atualizar a tabela de preços.  0->O arquivo regras.csv veio vazio e o servidor não informou que ele está vazio.", 1},
      {"cortado no servidor", regras.left(regras.size() - 3), nullptr, false,
       "Erro ao tentar atualizar a tabela de preços.  0->regras.csv, linha 3: a última linha não termina com CR LF", 1},
      {"inteiro sem tamanho", regras, nullptr, true, "Atualização concluída!", 3},
      {"vazio listado vazio", "", nullptr, false, "Atualização concluída!", 0},
  };
  const QStringList tabelas = {"produtos_regras_convenio", "parametros", "log_atualizacao"};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("delete from parametros where par_tabela = 9");
    cnnBanco.Execute("delete from produtos_regras_convenio");
    cnnBanco.Execute("delete from log_atualizacao");
    versao("32", "20240115");
    cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (9, 'VELHA')");
    const QStringList antes = testkit::RetratoTabelas(cnnBanco, tabelas);
    area->publica("regras.version", "20240201\r\n");
    area->publica("regras.csv", c.arquivo);
    area->retira("regras.csv.corte");
    area->retira("regras.csv.semtamanho");
    if (c.corte) area->publica("regras.csv.corte", c.corte);
    if (c.semTamanho) area->publica("regras.csv.semtamanho", "");
    auto w = abre(Atualizacao::Regras());
    atualiza(*w);
    ASSERT_EQ(msgs().shown.size(), 3);
    EXPECT_TRUE(msgs().shown[2].text.startsWith(QString::fromUtf8(c.espera))) << msgs().shown[2].text.toStdString();
    EXPECT_EQ(conta("produtos_regras_convenio"), c.regras);
    if (c.regras == 1) EXPECT_EQ(testkit::RetratoTabelas(cnnBanco, tabelas), antes);
    else EXPECT_EQ(versaoGravada(), "20240201");
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  }
}

// Closing the window while it works: during a slow server's transfer the user is asked, and a
// cancel stops the update with nothing changed and closes the window once the routine is out;
// a "no" lets the update finish; during the load the close waits for the commit. The window is
// never destroyed under its own wait.
TEST_P(JanelaAtualiza_, ClosingTheWindowMidTransferAsksAndNeverDestroysItUnderItsWait) {
  versao("32", "20240115");
  publicaProdutos("20240131");
  area->publica("produtos_detalhe.csv.lento", "400");  // the server sends it slowly
  const QString pergunta = "Há uma transferência do servidor em andamento. Deseja cancelá-la e fechar a janela?";
  enum Quando { NaTransferencia, NaCarga };
  struct Caso {
    const char* nome;
    Quando quando;
    int resposta;    // to the question; 0: none asked
    bool atualizou;
  };
  const QStringList tabelas = {"produtos", "produtos_detalhe", "precos", "parametros"};
  for (const Caso& c : {Caso{"cancela", NaTransferencia, ui::Yes, false}, Caso{"continua", NaTransferencia, ui::No, true},
                        Caso{"na carga", NaCarga, 0, true}}) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("delete from produtos");
    cnnBanco.Execute("delete from produtos_detalhe");
    cnnBanco.Execute("delete from precos");
    cnnBanco.Execute("update parametros set par_descricao = '20240115' where par_tabela = 9");
    const QStringList antes = testkit::RetratoTabelas(cnnBanco, tabelas);
    ExecutaBotaoCadastro("atuCadProd");
    QPointer<frmAtualiza> w = qobject_cast<frmAtualiza*>(objFormAtivo.data());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
    msgs().reset();
    msgs().answer(ui::OK);
    w->cmdVerArqPr->click();
    ASSERT_TRUE(w->cmdAtuTabPre->isEnabled());
    msgs().answer(ui::Yes);
    if (c.resposta) msgs().answer(c.resposta);
    msgs().answer(ui::OK);
    QObject contexto;
    bool fechou = false;
    auto fecha = [&] {
      if (fechou || !w) return;
      fechou = true;
      w->close();
    };
    if (c.quando == NaTransferencia) {
      QObject::connect(&ui::screen(), &ui::Screen::panelChanged, &contexto, [&](int, const QString&) {
        if (ui::screen().panelText(5).startsWith("Transferindo o arquivo produtos_detalhe.csv"))
          QTimer::singleShot(150, &contexto, fecha);
      });
    } else {
      QObject::connect(&ui::screen(), &ui::Screen::panelChanged, &contexto, [&](int, const QString&) {
        if (ui::screen().panelText(5).startsWith("Carregando o arquivo")) QTimer::singleShot(0, &contexto, fecha);
      });
    }
    w->cmdAtuTabPre->click();
    EXPECT_TRUE(fechou);
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    const QString fim = c.atualizou ? "Atualização concluída!" : "Transferência cancelada: nada foi alterado.";
    EXPECT_EQ(textos.last(), fim) << textos.join(" | ").toStdString();
    EXPECT_EQ(textos.contains(pergunta), c.resposta != 0) << textos.join(" | ").toStdString();
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    if (c.atualizou) {
      EXPECT_EQ(versaoGravada(), "20240131");
      EXPECT_EQ(conta("produtos_detalhe"), 1);
    } else {
      EXPECT_EQ(testkit::RetratoTabelas(cnnBanco, tabelas), antes);
    }
    // The window outlived its routine; a close it accepted takes effect after it.
    ASSERT_FALSE(w.isNull());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.isNull(), c.resposta != ui::No) << "closed once the routine had ended";
    if (w) Formularios::Descarrega(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Ending the program during a slow server's transfer, through the main window: its question,
// then the update window's own; the transfer is cancelled with nothing changed, the window
// closes once out of its wait, and the program ends then without a further question.
TEST_P(JanelaAtualiza_, EndingTheProgramMidTransferClosesTheWindowThroughItsGuardAndEnds) {
  versao("32", "20240115");
  publicaProdutos("20240131");
  area->publica("produtos_detalhe.csv.lento", "400");  // the server sends it slowly
  const QStringList tabelas = {"produtos", "produtos_detalhe", "precos", "parametros"};
  const QStringList antes = testkit::RetratoTabelas(cnnBanco, tabelas);
  ExecutaBotaoCadastro("atuCadProd");
  QPointer<frmAtualiza> w = qobject_cast<frmAtualiza*>(objFormAtivo.data());
  ASSERT_NE(w, nullptr);
  msgs().reset();
  msgs().answer(ui::OK);
  w->cmdVerArqPr->click();
  ASSERT_TRUE(w->cmdAtuTabPre->isEnabled());
  msgs().answer(ui::Yes);  // "Iniciar processo de atualização?"
  msgs().answer(ui::Yes);  // "Deseja realmente encerrar o sistema?"
  msgs().answer(ui::Yes);  // the transfer's question
  QObject contexto;
  bool pediu = false;
  QElapsedTimer desdeResposta;
  qint64 ateOFim = -1;
  QObject::connect(&ui::screen(), &ui::Screen::panelChanged, &contexto, [&](int, const QString&) {
    if (!pediu && ui::screen().panelText(5).startsWith("Transferindo o arquivo produtos_detalhe.csv")) {
      pediu = true;
      QTimer::singleShot(150, &contexto, [&] {
        menu->close();
        desdeResposta.start();
      });
    }
  });
  encerrou = 0;
  Shell::setEncerramento([&] {
    ++encerrou;
    ateOFim = desdeResposta.isValid() ? desdeResposta.elapsed() : -1;
  });
  w->cmdAtuTabPre->click();
  ASSERT_TRUE(pediu);
  EXPECT_TRUE(QTest::qWaitFor([&] { return encerrou > 0; }, 10000)) << "the program did not end";
  EXPECT_EQ(encerrou, 1);
  EXPECT_TRUE(w.isNull());
  QStringList textos;
  for (const auto& m : msgs().shown) textos << m.text;
  ASSERT_GE(textos.size(), 4) << textos.join(" | ").toStdString();
  EXPECT_EQ(textos.mid(textos.size() - 2),
            QStringList({"Deseja realmente encerrar o sistema?",
                         "Há uma transferência do servidor em andamento. Deseja cancelá-la e fechar a janela?"}))
      << textos.join(" | ").toStdString();
  RecordProperty("ms_da_resposta_ao_fim", QString::number(ateOFim).toStdString());
  if (!cnnBanco.isOpen()) cnnBanco.Open(strConexao);
  EXPECT_EQ(testkit::RetratoTabelas(cnnBanco, tabelas), antes);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

// The log-off during a slow server's transfer, as the program's end: the update window's own
// question decides. "Não" keeps the window and the session: no login is asked, and the update
// ends under the user who started it. "Sim" cancels the transfer with nothing changed, and the
// login comes only once the window has gone, so nothing of it is written under the next login.
TEST_P(JanelaAtualiza_, LogoffMidTransferStopsWhereTheWindowRefusesAndLogsInOnlyAfterItHasGone) {
  for (const int resposta : {int(ui::No), int(ui::Yes)}) {
    SCOPED_TRACE(resposta == ui::Yes ? "Sim" : "Não");
    if (!cnnBanco.isOpen()) cnnBanco.Open(strConexao);
    cnnBanco.Execute("delete from produtos_detalhe");
    cnnBanco.Execute("delete from parametros where par_tabela = 9 and par_posicao = '32'");
    versao("32", "20240115");
    publicaProdutos("20240131");
    area->publica("produtos_detalhe.csv.lento", "400");  // the server sends it slowly
    const QStringList tabelas = {"produtos", "produtos_detalhe", "precos", "parametros"};
    const QStringList antes = testkit::RetratoTabelas(cnnBanco, tabelas);
    const QString usuario = strUsuario;
    ExecutaBotaoCadastro("atuCadProd");
    QPointer<frmAtualiza> w = qobject_cast<frmAtualiza*>(objFormAtivo.data());
    ASSERT_NE(w, nullptr);
    msgs().reset();
    msgs().answer(ui::OK);
    w->cmdVerArqPr->click();
    ASSERT_TRUE(w->cmdAtuTabPre->isEnabled());
    msgs().answer(ui::Yes);   // "Iniciar processo de atualização?"
    msgs().answer(resposta);  // the transfer's question
    msgs().answer(ui::OK);    // how it ended
    // The login, when it comes, is cancelled (the program ends): what it saw is kept.
    int logins = 0;
    bool janelaNoLogin = false;
    QStringList linhasNoLogin;
    testkit::modals().script("frmLogin", [&](QWidget& l) {
      ++logins;
      janelaNoLogin = !w.isNull();
      linhasNoLogin = testkit::RetratoTabelas(cnnBanco, tabelas);
      l.findChild<QPushButton*>("cmdCanc_login")->click();
    });
    encerrou = 0;
    Shell::setEncerramento([&] { ++encerrou; });
    QObject contexto;
    bool pediu = false;
    QObject::connect(&ui::screen(), &ui::Screen::panelChanged, &contexto, [&](int, const QString&) {
      if (!pediu && ui::screen().panelText(5).startsWith("Transferindo o arquivo produtos_detalhe.csv")) {
        pediu = true;
        QTimer::singleShot(150, &contexto, [] { ExecutaBotaoCadastro("btnGeralLogoff"); });
      }
    });
    w->cmdAtuTabPre->click();
    ASSERT_TRUE(pediu);
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    EXPECT_TRUE(textos.contains("Há uma transferência do servidor em andamento. Deseja cancelá-la e fechar a janela?"))
        << textos.join(" | ").toStdString();
    if (resposta == ui::No) {
      EXPECT_EQ(textos.last(), "Atualização concluída!") << textos.join(" | ").toStdString();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_FALSE(w.isNull());
      EXPECT_EQ(logins, 0);
      EXPECT_EQ(encerrou, 0);
      EXPECT_EQ(strUsuario, usuario);
      EXPECT_EQ(conta("produtos_detalhe"), 1);
      if (w) Formularios::Descarrega(w);
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
      EXPECT_TRUE(QTest::qWaitFor([&] { return logins > 0; }, 10000)) << "no login after the window closed";
      EXPECT_EQ(logins, 1);
      EXPECT_FALSE(janelaNoLogin);
      EXPECT_EQ(linhasNoLogin, antes);
      EXPECT_EQ(encerrou, 1);
      EXPECT_TRUE(w.isNull());
      if (!cnnBanco.isOpen()) cnnBanco.Open(strConexao);
      EXPECT_EQ(testkit::RetratoTabelas(cnnBanco, tabelas), antes);
    }
    EXPECT_FALSE(Geral::LogoffEmCurso());
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    testkit::modals().reset();
  }
}

// The master-data program run as its own process on the test's X display, driven as its user
// drives it: keys and window titles through xdotool. Stopped at the end of the test if it still
// runs.
class ProgramaNaTela {
 public:
  ~ProgramaNaTela() {
    if (p.state() == QProcess::NotRunning) return;
    p.kill();
    p.waitForFinished(5000);
  }
  // xdotool's output; empty when it fails or does not end in 10 s.
  static QString xdotool(const QStringList& args) {
    QProcess x;
    x.start(QStringLiteral("xdotool"), args);
    if (!x.waitForFinished(10000)) {
      x.kill();
      x.waitForFinished(2000);
      return {};
    }
    return QString::fromUtf8(x.readAllStandardOutput()).trimmed();
  }
  // A shown window of the program whose title matches, waited for.
  QString janela(const QString& titulo, int prazoMs = 30000) const {
    QElapsedTimer t;
    t.start();
    do {
      const QStringList ids =
          xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(p.processId()), "--name", titulo}).split('\n');
      for (const QString& id : ids)
        if (!id.isEmpty()) return id;
      if (p.state() == QProcess::NotRunning) return {};
      QThread::msleep(50);
    } while (t.elapsed() < prazoMs);
    return {};
  }
  // True once the window is no longer shown.
  bool some(const QString& id, int prazoMs = 30000) const {
    QElapsedTimer t;
    t.start();
    do {
      if (!xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(p.processId()), "--name", "."}).split('\n').contains(id))
        return true;
      QThread::msleep(50);
    } while (t.elapsed() < prazoMs);
    return false;
  }
  // Keys typed into the window, made active first.
  static bool teclas(const QString& janela, const QStringList& teclas) {
    return testkit::TeclasX11(QStringList{"windowactivate", "--sync", janela, "key", "--clearmodifiers", "--delay", "80"} +
                              teclas);
  }
  // A window's frame as the window manager drew it (or its client area alone), on the screen.
  static QRect moldura(const QString& janela, bool comMoldura = true) {
    const auto le = [&](const char* programa, const QStringList& args) {
      QProcess x;
      x.start(QString::fromLatin1(programa), args);
      x.waitForFinished(10000);
      return QString::fromLatin1(x.readAllStandardOutput());
    };
    QHash<QString, int> g;
    for (const QString& l : le("xwininfo", {"-id", janela}).split('\n'))
      g[l.section(':', 0, 0).trimmed()] = l.section(':', 1).trimmed().toInt();
    QRect r(g["Absolute upper-left X"], g["Absolute upper-left Y"], g["Width"], g["Height"]);
    if (!comMoldura) return r;
    const QStringList e = le("xprop", {"-id", janela, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
    if (e.size() == 4) r.adjust(-e[0].trimmed().toInt(), -e[2].trimmed().toInt(), e[1].trimmed().toInt(), e[3].trimmed().toInt());
    return r;
  }
  // A picture of the screen, for a step that went wrong.
  static QString retrato(const QString& nome) {
    const QString arquivo = QDir::temp().filePath(nome + ".png");
    QProcess::execute(QStringLiteral("import"), {"-window", "root", arquivo});
    return arquivo;
  }
  QProcess p;
};

// Ending the master-data program, run as its own process, during a slow server's transfer: its
// main window closed through the window manager and "Sim" to its question, the update window's
// guard asks; "Sim" there cancels the transfer and the process ends at once with nothing changed,
// long before the server would have sent the file.
TEST_P(JanelaAtualiza_, TheProgramEndedDuringASlowTransferAsksThroughTheWindowsGuardAndExitsAtOnce) {
  if (!testkit::NaTelaX11(QSize(1366, 768))) return;
  if (QStandardPaths::findExecutable("xdotool").isEmpty()) {
    if (testkit::underCI()) FAIL() << "xdotool not found: the test drives the program on the X display with it";
    GTEST_SKIP() << "xdotool not found: test skipped";
  }
  // The program of this build, in the install root; the session it takes over; one
  // establishment, chosen at start.
  QFile::remove(root->programFolder() + "/VeskCadastros");
  ASSERT_TRUE(QFile::copy(testkit::naCompilacao(QStringLiteral(VESK_CADASTROS)), root->programFolder() + "/VeskCadastros"));
  strEstacao = Conexao::TiraNulo(Conexao::NomeComputador());
  cnnBanco.Execute("delete from usuario_system where login_id = 'supervisor'");
  cnnBanco.Execute("insert into usuario_system (login_id, senha, supervisor) values ('supervisor', ?, 1)",
                   {crypto::HashPassword("x")});
  if (!valor("select count(*) from empresa where emp_codigo = 1").toInt())
    cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (1, 'Drogaria São João Ltda.', 'São João')");
  cnnBanco.Execute("delete from estabelecimentos");
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_desabilitado) values (1, 1, 'Loja Centro', 'N')");
  SessaoLogada::Grava("supervisor", "x", "servidor", true);
  versao("32", "20240115");
  publicaProdutos("20240131");
  // The detail file is some 180 KB, sent a kilobyte every 0,4 s: more than a minute.
  QStringList detalhes;
  for (int i = 1; i <= 1300; ++i) detalhes << linhaDetalhe(1, 1, QStringLiteral("P%1").arg(i));
  const QByteArray detalhe = arquivo(detalhes);
  area->publica("produtos_detalhe.csv", detalhe);
  area->publica("produtos_detalhe.csv.lento", "400");
  const QStringList tabelas = {"produtos", "produtos_detalhe", "precos", "parametros"};
  const QStringList antes = testkit::RetratoTabelas(cnnBanco, tabelas);

  ProgramaNaTela programa;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert("VESK_SETTINGS_DIR", settings::settingsFolder());
  programa.p.setProcessEnvironment(ambiente);
  programa.p.setWorkingDirectory(root->programFolder());
  programa.p.setProcessChannelMode(QProcess::ForwardedChannels);
  programa.p.start(root->programFolder() + "/VeskCadastros", QStringList());
  ASSERT_TRUE(programa.p.waitForStarted(10000));
  const QString principal = programa.janela(" - Tarnel - Kvo ");
  ASSERT_FALSE(principal.isEmpty()) << "no main window; screen: " << ProgramaNaTela::retrato("inicio").toStdString();

  // Utilitários (after Produtos, Faturamento and Relatórios), its second tool.
  ASSERT_TRUE(ProgramaNaTela::teclas(principal, {"alt+p", "Right", "Right", "Right", "Down", "Return"}));
  const QString janela = programa.janela(" Produtos$");
  ASSERT_FALSE(janela.isEmpty()) << "no update window; screen: " << ProgramaNaTela::retrato("menu").toStdString();
  // Placed by its frame inside the screen, centred, below the main window's title bar.
  const QRect moldura = ProgramaNaTela::moldura(janela), principalCliente = ProgramaNaTela::moldura(principal, false);
  EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(moldura)) << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x" << moldura.height();
  EXPECT_GT(moldura.top(), principalCliente.top()) << "over the main window's title bar";
  EXPECT_NEAR(moldura.center().x(), 683, 2) << "not centred at its size";
  ASSERT_TRUE(ProgramaNaTela::teclas(janela, {"space"}));  // Verificar Nova Atualização
  const QString nova = programa.janela("ABCFArma");
  ASSERT_FALSE(nova.isEmpty()) << "no new version told; screen: " << ProgramaNaTela::retrato("versao").toStdString();
  ASSERT_TRUE(ProgramaNaTela::teclas(nova, {"Return"}));
  ASSERT_TRUE(programa.some(nova)) << "screen: " << ProgramaNaTela::retrato("nova").toStdString();
  ASSERT_TRUE(ProgramaNaTela::teclas(janela, {"space"}));  // Atualizar
  const QString iniciar = programa.janela("^Conveniadas$");
  ASSERT_FALSE(iniciar.isEmpty()) << "no start question; screen: " << ProgramaNaTela::retrato("iniciar").toStdString();
  ASSERT_TRUE(ProgramaNaTela::teclas(iniciar, {"s"}));
  ASSERT_TRUE(programa.some(iniciar)) << "screen: " << ProgramaNaTela::retrato("iniciar").toStdString();

  // The products' file has come: the detail file, asked for next, is on its way.
  const QDir temp(root->programFolder() + "/TEMP");
  const auto vindo = [&] { return temp.exists("produtos.csv"); };
  QElapsedTimer prazo;
  prazo.start();
  while (!vindo() && prazo.elapsed() < 30000 && programa.p.state() == QProcess::Running) QThread::msleep(20);
  ASSERT_TRUE(vindo()) << "no transfer; screen: " << ProgramaNaTela::retrato("transferencia").toStdString();

  ASSERT_TRUE(ProgramaNaTela::teclas(principal, {"alt+F4"}));  // the window manager's close
  const QString encerrar = programa.janela("^Encerrando");
  ASSERT_FALSE(encerrar.isEmpty()) << "no exit question; screen: " << ProgramaNaTela::retrato("encerrar").toStdString();
  ASSERT_TRUE(ProgramaNaTela::teclas(encerrar, {"s"}));
  ASSERT_TRUE(programa.some(encerrar)) << "screen: " << ProgramaNaTela::retrato("encerrar").toStdString();
  const QString guarda = programa.janela("ABCFArma");
  ASSERT_FALSE(guarda.isEmpty()) << "the update window did not ask; screen: " << ProgramaNaTela::retrato("guarda").toStdString();
  EXPECT_EQ(programa.p.state(), QProcess::Running);
  ASSERT_TRUE(ProgramaNaTela::teclas(guarda, {"s"}));
  QElapsedTimer desdeResposta;
  desdeResposta.start();
  ASSERT_TRUE(programa.p.waitForFinished(60000)) << "the program did not end; screen: "
                                                 << ProgramaNaTela::retrato("fim").toStdString();
  const qint64 ateOFim = desdeResposta.elapsed();
  EXPECT_EQ(programa.p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(programa.p.exitCode(), 0);
  testkit::PropriedadeX11("ms_da_resposta_ao_fim_do_processo", ateOFim);
  // A second is the goal; three hold on a machine twice as slow, and the server still had most
  // of a minute to send.
  EXPECT_LT(ateOFim, 3000);
  EXPECT_FALSE(temp.exists("produtos_detalhe.csv")) << "the transfer was not cancelled";
  EXPECT_EQ(testkit::RetratoTabelas(cnnBanco, tabelas), antes);
  EXPECT_TRUE(QDir(root->parent()).entryList({"erros*"}).isEmpty()) << root->parent().toStdString();
}

// The product window against Debian's vsftpd: a server with its own self-signed certificate is
// refused with a message that names the problem and the setting; trusted by the installation's
// setting (the certificate's file or its fingerprint) it updates; plain FTP when so set.
TEST_P(JanelaAtualiza_, ASelfSignedServerIsRefusedNamingTheSettingAndTrustedThroughIt) {
  VESK_REQUIRE_FTP_DE(testkit::kVsftpd);
  VESK_REQUIRE_FTP_DE(testkit::kVsftpdTls);
  const testkit::ServidorFtp tls = testkit::servidorFtp(testkit::kVsftpdTls);
  const QString ini = Conexao::ArquivoInstalacao();
  struct Caso {
    const char* nome;
    const char* servidor;
    QString tls, certificado, impressao;  // the [Atualizacao] settings
    QString erro;                         // empty: the update goes through
  };
  const QString onde = " Para confiar no certificado deste servidor, informe em instalacao.ini, seção [Atualizacao], "
                       "o arquivo do certificado (Certificado=) ou a sua impressão digital SHA-256 (ImpressaoDigital=); "
                       "TLS=nao transfere sem criptografia.";
  const QString recusa = "Erro ao conectar-se ao host informado. O certificado do servidor FTP não é reconhecido como "
                         "confiável. (certificado autoassinado) Impressão digital SHA-256 do "
                         "certificado do servidor: " + tls.impressao + "." + onde;
  const std::vector<Caso> casos = {
      {"sem configuração", testkit::kVsftpdTls, "", "", "", recusa},
      {"impressão digital", testkit::kVsftpdTls, "", "", tls.impressao, ""},
      {"certificado", testkit::kVsftpdTls, "exigido", tls.certificado, "", ""},
      {"FTP claro", testkit::kVsftpd, "nao", "", "", ""},
      // A server that demands TLS, set to plain FTP: no wrong password, and the server's words.
      {"FTP claro num servidor que exige TLS", testkit::kVsftpdTls, "nao", "", "",
       "Erro ao conectar-se ao host informado. O servidor FTP exige conexão segura (TLS), que a configuração não pede. "
       "(resposta do servidor: 530 Anonymous sessions must use encryption.)"},
      {"valor inválido", testkit::kVsftpd, "talvez", "", "",
       "Erro ao conectar-se ao host informado. O valor \"talvez\" de TLS na seção [Atualizacao] de instalacao.ini não é "
       "válido (use quando-oferecido, exigido ou nao)."},
  };
  int dia = 1;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("delete from parametros where par_tabela = 9");
    versao("32", "20240115");
    const QString nova = QStringLiteral("202402%1").arg(dia++, 2, 10, QLatin1Char('0'));
    testkit::AreaFtp servidor(c.servidor);
    servidor.publica("produtos.version", (nova + "\r\n").toUtf8());
    servidor.publica("produtos.csv", arquivo({linhaProduto("P1", "Ação d'Óleo")}));
    servidor.publica("produtos_detalhe.csv", arquivo({linhaDetalhe(1, 1, "P1")}));
    servidor.publica("precos.csv", arquivo({linhaPreco(1, 1, "P1", 1, "1.234,50")}));
    conexao(servidor.endereco(), servidor.servidor().usuario, servidor.servidor().senha);
    settings::IniFile::write(ini, "Atualizacao", "TLS", c.tls);
    settings::IniFile::write(ini, "Atualizacao", "Certificado", c.certificado);
    settings::IniFile::write(ini, "Atualizacao", "ImpressaoDigital", c.impressao);
    auto w = abre(Atualizacao::Produtos());
    if (c.erro.isEmpty()) {
      atualiza(*w);
      ASSERT_EQ(msgs().shown.size(), 3);
      EXPECT_TRUE(msgs().shown[0].text.startsWith("Existe uma nova versão disponível!"));
      EXPECT_EQ(msgs().shown[2].text, "Atualização concluída!");
      EXPECT_EQ(versaoGravada(), nova);
      EXPECT_EQ(valor("select prod_descr from produtos").toString(), "Ação d'Óleo");
    } else {
      msgs().reset();
      msgs().answer(ui::OK);
      w->cmdVerArqPr->click();
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, c.erro);
      EXPECT_EQ(msgs().shown[0].style, ui::Exclamation);
      EXPECT_FALSE(w->cmdAtuTabPre->isEnabled());
    }
  }
}

// The engine ends the update's transaction by itself: SQLite on a full disk, PostgreSQL when the
// server drops the connection in the middle of the load. The window tells that failure, changes
// nothing, and the program goes on (the rollback after it is no error of its own); with room
// again, or the connection taken up again, the next update records.
TEST_P(JanelaAtualiza_, ADiskThatFillsOrAConnectionDroppedInTheLoadIsToldAndTheNextUpdateRecords) {
  versao("31", "20240115");
  QStringList linhas;
  for (int i = 1; i <= 3000; ++i) linhas << linhaConveniada(i, 11, QStringLiteral("DROGARIA SÃO JOÃO %1 LTDA").arg(i));
  area->publica("conveniadas.version", "20240131\r\n");
  area->publica("conveniadas.csv", arquivo(linhas));
  auto w = abre(Atualizacao::Conveniadas());
  std::unique_ptr<testkit::DiscoPequeno> disco;
  std::thread derruba;
  std::atomic<bool> derrubou{false};
  if (cnnBanco.engine() == db::Engine::SQLite) {
    // The session's database on a small disk of its own with little room left.
    const QString origem = cnnBanco.database().databaseName();
    const qint64 tamanho = QFileInfo(origem).size();
    disco = std::make_unique<testkit::DiscoPequeno>(tamanho + 160 * 1024);
    VESK_REQUIRE_DISCO(*disco);
    const QString copia = disco->arquivo(QStringLiteral("vesk.db"));
    cnnBanco.Close();
    ASSERT_TRUE(QFile::copy(origem, copia));
    cnnBanco.Open(QStringLiteral("Provider=SQLite;Data Source=") + copia);
    cnnBanco.Execute("pragma cache_size = 8");
  } else {
    // Another connection holds the register the load replaces; once the load waits for it, the
    // server ends the window's connection.
    const qint64 pid = valor("select pg_backend_pid()").toLongLong();
    const QString texto = fresh->connectionText();
    std::atomic<bool> pronto{false};
    derruba = std::thread([&, texto, pid] {
      db::Connection outra;
      outra.Open(texto);
      outra.BeginTrans();
      outra.Execute("lock table conveniadas in access exclusive mode");
      pronto = true;
      for (int i = 0; i < 12000 && !derrubou; ++i) {
        QSqlQuery q = outra.Run("select pg_terminate_backend(pid) from pg_stat_activity where pid = ? and "
                                "wait_event_type = 'Lock'",
                                {pid});
        if (q.next()) derrubou = true;
        QThread::msleep(5);
      }
      outra.RollbackTrans();
    });
    while (!pronto) QThread::msleep(5);
  }
  msgs().reset();
  msgs().answer(ui::OK);
  w->cmdVerArqPr_Click();
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  EXPECT_NO_THROW(w->cmdAtuTabPre_Click());
  if (derruba.joinable()) derruba.join();
  ASSERT_EQ(msgs().shown.size(), 3);
  const QString falha = msgs().shown[2].text;
  EXPECT_TRUE(falha.startsWith(QStringLiteral("Erro ao tentar atualizar a tabela de preços.  0->"))) << falha.toStdString();
  // In the system's words, with what to do; never the engine's English.
  if (disco)
    EXPECT_TRUE(falha.contains(QStringLiteral("não há espaço no disco do banco de dados; libere espaço e atualize de novo."),
                               Qt::CaseInsensitive))
        << falha.toStdString();
  else
    EXPECT_TRUE(falha.contains(QStringLiteral("a conexão com o banco de dados foi perdida; confira a rede e o servidor"),
                               Qt::CaseInsensitive))
        << falha.toStdString();
  EXPECT_FALSE(falha.contains(QRegularExpression(QStringLiteral("\\b(full|server|connection|terminating)\\b"))))
      << falha.toStdString();
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  // Nothing of it stored (the next action takes a dropped connection up again).
  EXPECT_EQ(conta("conveniadas"), 0);
  EXPECT_EQ(valor("select par_descricao from parametros where par_tabela = 9 and par_posicao = '31' and par_estacao = 'GERAL'")
                .toString(), "20240115");

  if (disco) disco->Esvazia();
  area->publica("conveniadas.csv", arquivo(linhas.mid(0, 50)));
  atualiza(*w);
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_EQ(msgs().shown[2].text, "Atualização concluída!");
  EXPECT_EQ(conta("conveniadas"), 50);
}

// The window's Cancelar half-way through the load (rows of the file already inserted): the
// window keeps painting meanwhile, the load stops, the transaction is undone whole (the register,
// the version and the day's log as before), no message but the status text, and the same window
// updates at once afterwards.
TEST_P(JanelaAtualiza_, CancelarHalfWayThroughTheLoadLeavesTheDatabaseAsItWas) {
  // The agreement companies, and the rules (on PostgreSQL a new table streamed in, to be
  // swapped in at the commit: the cancel undoes it whole too).
  struct Caso {
    const char* arquivo;
    const char* codigo;
    std::function<Atualizacao::DefinicaoAtualizacao()> definicao;
  };
  const Caso casos[] = {{"conveniadas", "31", [] { return Atualizacao::Conveniadas(); }},
                        {"regras", "32", [] { return Atualizacao::Regras(); }}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo);
    const bool regras = QLatin1String(c.arquivo) == QLatin1String("regras");
    versao(c.codigo, "20240115");
    QStringList linhas;
    if (regras) {
      cnnBanco.Execute("insert into produtos_regras_convenio (con_codigo, prod_codigo) values (9, 'VELHA')");
      for (int i = 1; i <= 500000; ++i) linhas << QStringLiteral("%1;%2").arg(i % 60 + 1).arg(7891000000000LL + i);
    } else {
      cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv) values (9, 'DROGARIA VELHA', 0)");
      for (int i = 1; i <= 100000; ++i) linhas << linhaConveniada(i, 11, QStringLiteral("DROGARIA SÃO JOÃO %1 LTDA").arg(i));
    }
    area->publica(QStringLiteral("%1.version").arg(c.arquivo), "20240131\r\n");
    area->publica(QStringLiteral("%1.csv").arg(c.arquivo), arquivo(linhas));
    const QStringList tabelas{regras ? "produtos_regras_convenio" : "conveniadas", "parametros", "log_atualizacao"};
    const QStringList antes = testkit::RetratoTabelas(cnnBanco, tabelas);
    auto w = abre(c.definicao());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTimer relogio;
    FuncoesDiv::TrabalhoLongo::PermiteNaEspera(&relogio);
    relogio.setInterval(20);
    int noMeio = 0;  // the timer's ticks while the rows go in
    QString noCancelar;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
      auto* b = w->findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho"));
      const QString status = ui::screen().panelText(5);
      // Half-way: the file's rows are going in. Its Cancelar shows once the work has run a quarter
      // of a second; a machine that gets that far before is cancelled by Esc, the same cancel.
      if (status.startsWith(QStringLiteral("Carregando o arquivo")) && !status.endsWith(QStringLiteral(": 0 linhas")) &&
          !status.contains(QStringLiteral(": lendo (")))
        ++noMeio;
      if (noCancelar.isEmpty() && noMeio >= 3) {
        noCancelar = status;
        if (b && !b->isHidden()) QTest::mouseClick(b, Qt::LeftButton);
        else QTest::keyClick(w.get(), Qt::Key_Escape);
      }
    });
    msgs().reset();
    msgs().answer(ui::OK);
    w->cmdVerArqPr_Click();
    msgs().answer(ui::Yes);
    relogio.start();
    w->cmdAtuTabPre_Click();
    relogio.stop();
    ASSERT_FALSE(noCancelar.isEmpty()) << "the windows' thread stood still while the rows went in";
    ASSERT_EQ(msgs().shown.size(), 2);  // the version and the question: no failure, no end message
    EXPECT_EQ(ui::screen().panelText(5), QStringLiteral("Operação cancelada."));
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho")), nullptr);
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    EXPECT_EQ(testkit::RetratoTabelas(cnnBanco, tabelas), antes);

    area->publica(QStringLiteral("%1.csv").arg(c.arquivo), arquivo(linhas.mid(0, 50)));
    atualiza(*w);
    ASSERT_EQ(msgs().shown.size(), 3);
    EXPECT_EQ(msgs().shown[2].text, "Atualização concluída!");
    EXPECT_EQ(conta(tabelas[0]), 50);
    if (regras && cnnBanco.engine() == db::Engine::PostgreSQL) {
      EXPECT_EQ(conta("pg_class where relname like 'produtos_regras_convenio%'"), 4);
    }
  }
}

// A rule file of some megabytes: the window takes its turns while the file is read, checked and
// decoded, before its first line goes in (the status tells the reading and the bar moves), and the
// whole file loads.
TEST_P(JanelaAtualiza_, TheWindowTakesItsTurnsWhileALargeFileIsReadAndDecoded) {
  versao("32", "20240115");
  QStringList linhas;
  for (int i = 1; i <= 300000; ++i) linhas << QStringLiteral("%1;%2").arg(i % 60 + 1).arg(7891000000000LL + i);
  area->publica("regras.version", "20240131\r\n");
  area->publica("regras.csv", arquivo(linhas));
  auto w = abre(Atualizacao::Regras());
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  // Fires at every turn the work gives the windows' events.
  QTimer vez;
  FuncoesDiv::TrabalhoLongo::PermiteNaEspera(&vez);
  vez.setInterval(0);
  QStringList lendo;  // the status of each turn taken while the file was read
  bool linhasComecaram = false;
  QObject::connect(&vez, &QTimer::timeout, [&] {
    if (!FuncoesDiv::TrabalhoLongo::Ativo()) return;
    const QString status = ui::screen().panelText(5);
    if (status.startsWith(QStringLiteral("Carregando o arquivo regras.csv: lendo (")) && !linhasComecaram)
      lendo << status + " " + ui::screen().panelText(6);
    else if (status.endsWith(QStringLiteral(" linhas")))
      linhasComecaram = true;
  });
  msgs().reset();
  msgs().answer(ui::OK);
  w->cmdVerArqPr_Click();
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  vez.start();
  w->cmdAtuTabPre_Click();
  vez.stop();
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_EQ(msgs().shown[2].text, "Atualização concluída!");
  EXPECT_EQ(conta("produtos_regras_convenio"), 300000);
  // Turns at several points of the reading, the bar growing between them.
  lendo.removeDuplicates();
  EXPECT_GE(lendo.size(), 3) << lendo.join('\n').toStdString();
}

VESK_DB_SUITE(JanelaAtualiza_);

}  // namespace
