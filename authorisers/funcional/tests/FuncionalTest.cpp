#include "authorisers/funcional/Funcional.h"

#include "authorisers/AlvoFuncional.h"
#include "authorisers/troca/Troca.h"
#include "common/Conexao.h"
#include "common/Sessao.h"
#include "db/lib/Schema.h"
#include "platform/crypto/Cifra.h"
#include "platform/db/FalhaBanco.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/Clock.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/Session.h"
#include "tests/support/kit/SimuladorAutorizador.h"
#include "tests/support/main/Backends.h"
#include "tests/support/main/Copia.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <functional>

namespace {

using vb::Currency;

// The sale the Funcional windows serve: its lines (column 8 the line totals) and card.
class VendaFuncional : public AlvoFuncional {
 public:
  void RecebeCartao(const RetornoCartao&) override {}
  void RecebeReceita(const ReceitaFuncional&) override {}
  void PreAutorizada(bool, bool) override {}
  void RecebeAutorizacao(double, const QString&) override {}
  const xarray::XArray& ItensFuncional() const override { return itens; }
  QString CartaoFuncional() const override { return cartao; }
  xarray::XArray itens;
  QString cartao = "6370001234567890";
};

// The MariaDB that test.sh starts (VESK_TEST_MARIADB), one database per test.
struct MariaDbTeste {
  QString host, socket, usuario, senha;
  int porta = 0;
  static MariaDbTeste doAmbiente() {
    MariaDbTeste m;
    for (const QString& parte : qEnvironmentVariable("VESK_TEST_MARIADB").split(';', Qt::SkipEmptyParts)) {
      const QString chave = parte.section('=', 0, 0).trimmed().toLower(), valor = parte.section('=', 1);
      if (chave == "host") m.host = valor;
      else if (chave == "port") m.porta = valor.toInt();
      else if (chave == "socket") m.socket = valor;
      else if (chave == "user id") m.usuario = valor;
      else if (chave == "password") m.senha = valor;
    }
    return m;
  }
  bool disponivel() const { return porta > 0; }
};

#define VESK_REQUIRE_MARIADB()                                                                    \
  do {                                                                                            \
    if (!MariaDbTeste::doAmbiente().disponivel()) {                                              \
      if (::testkit::underCI()) FAIL() << "MariaDB de teste não iniciado (VESK_TEST_MARIADB).";  \
      GTEST_SKIP() << "MariaDB de teste não iniciado (rode ./test.sh): teste pulado.";            \
    }                                                                                             \
  } while (0)

class DataCenterTeste {
 public:
  explicit DataCenterTeste(const MariaDbTeste& m) : m_(m) {
    banco_ = QStringLiteral("dc_%1_%2").arg(QCoreApplication::applicationPid()).arg(++contador_);
    QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", conexao_);
    db.setHostName(m.host);
    db.setPort(m.porta);
    db.setUserName(m.usuario);
    db.setPassword(m.senha);
    if (!db.open()) {
      ADD_FAILURE() << db.lastError().text().toStdString();
      return;
    }
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec("CREATE DATABASE " + banco_)) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.exec("USE " + banco_));
    QFile ddl(testkit::noFonte(QStringLiteral("authorisers/tests/datacenter_mariadb.sql")));
    EXPECT_TRUE(ddl.open(QIODevice::ReadOnly)) << ddl.fileName().toStdString();
    QString texto = QString::fromUtf8(ddl.readAll());
    texto.remove(QRegularExpression("--[^\n]*"));
    for (const QString& comando : texto.split(';', Qt::SkipEmptyParts))
      if (!comando.trimmed().isEmpty()) { EXPECT_TRUE(q.exec(comando)) << q.lastError().text().toStdString(); }
  }
  ~DataCenterTeste() {
    {
      QSqlDatabase db = QSqlDatabase::database(conexao_, false);
      if (db.isOpen()) QSqlQuery(db).exec("DROP DATABASE " + banco_);
    }
    QSqlDatabase::removeDatabase(conexao_);
  }
  // Points the installation at this database.
  void configura(const QString& ini, const QString& senha) const {
    settings::IniFile::write(ini, "DataCenter", "Servidor", m_.host);
    settings::IniFile::write(ini, "DataCenter", "Porta", QString::number(m_.porta));
    settings::IniFile::write(ini, "DataCenter", "Usuario", m_.usuario);
    settings::IniFile::write(ini, "DataCenter", "Banco", banco_);
    settings::IniFile::write(ini, "DataCenter", "Senha",
                             crypto::Cifra(senha, crypto::ChaveDeTexto(Conexao::ChaveCriptoInstalacao())));
  }
  QList<QStringList> linhas(const QString& tabela, const QString& ordem = "1") const {
    QList<QStringList> r;
    QSqlQuery q(QSqlDatabase::database(conexao_));
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);  // decimals as the server keeps them
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1.%2 ORDER BY %3").arg(banco_, tabela, ordem)));
    while (q.next()) {
      QStringList l;
      for (int i = 0; i < q.record().count(); ++i) l << q.value(i).toString();
      r << l;
    }
    return r;
  }
  const MariaDbTeste& servidor() const { return m_; }

 private:
  MariaDbTeste m_;
  QString banco_;
  QString conexao_ = QStringLiteral("teste_datacenter");
  static inline int contador_ = 0;
};

// A reply of the pre-authorisation: `itens` as (code, result, unit price, quantity).
QStringList respostaPreAutorizacao(const QString& resultado, const QList<std::tuple<QString, QString, int, int>>& itens) {
  QStringList l{"001-000 = {seq}", "002-000 = TX002", "003-000 = 1234", "009-000 = " + resultado,
                "012-000 = 4711", "013-000 = 815", "022-000 = T22", "023-000 = T23", "032-000 = T32",
                "097-000 = 250", "100-000 = MARIA FUNCIONAL", "304-000 = 150", "370-000 = T370",
                "312-000 = " + QString::number(itens.size())};
  for (int i = 0; i < itens.size(); ++i) {
    const auto& [codigo, res, preco, qtd] = itens[i];
    const QString o = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
    l << "313-" + o + " = A" << "314-" + o + " = 7" << "315-" + o + " = XX0123456789YY" << "316-" + o + " = B"
      << "317-" + o + " = C" << "318-" + o + " = 0" + codigo + "9" << "319-" + o + " = PRODUTO " + QString::number(i + 1)
      << "320-" + o + " = 3" << "321-" + o + " = 999" << "322-" + o + " = 111"
      << "324-" + o + " = " + QString::number(preco) << "325-" + o + " = " + res << "326-" + o + " = 2"
      << "327-" + o + " = " + QString::number(qtd);
  }
  l << "999-999 = ";
  return l;
}

class FuncionalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The exchanges that can be approved mark themselves in the database before their request.
    banco = std::make_unique<testkit::FreshDatabase>("SQLite", QStringLiteral("esquema"),
                                                     [](db::Connection& cn) { Schema::Aplica(cn); });
    ASSERT_TRUE(banco->available()) << banco->skipReason().toStdString() << banco->failure().toStdString();
    strEstacao = "ESTACAO1";
    cnnBanco.Open(banco->connectionText());
    relogio = std::make_shared<testkit::RelogioPasso>(QDateTime(QDate(2026, 1, 15), QTime(10, 0, 0)), 2);
    antigo = ui::setClock(relogio);
    funcional::estado() = {};
    testkit::messages().reset();
    const QString ini = root.file("instalacao.ini");
    settings::IniFile::write(ini, "Funcional", "FarmaciaAmbulatorial", "FARMACIA CENTRAL");
    settings::IniFile::write(ini, "Funcional", "EmpresaRegras", "REGRAS LTDA");
    settings::IniFile::write(ini, "Funcional", "TelefoneSuporte", "0800 1");
    settings::IniFile::write(ini, "Funcional", "TelefoneSuporteForaSP", "11 2");
    funcional::FuncionalCarregaMensagens();
    funcional::estado().strArquivoSeqFuncional = QDir(root.programFolder()).filePath("AUTORIZADOR.SEQ");
    auto& e = funcional::estado();
    e.mostraRetorno = [this](const funcional::TelaRetorno& t) { telas.append(t); };
    e.mostraConfirmacao = [this](const QString& n, const QString& nsu) { confirmacoes.append({n, nsu}); };
    e.reativaPreAutorizacao = [this] { ++reativacoes; };
  }
  void TearDown() override {
    ui::setClock(antigo);
    funcional::estado() = {};
    cnnBanco.Close();
    banco.reset();
  }
  std::unique_ptr<testkit::FreshDatabase> banco;
  void usa(testkit::SimuladorAutorizador& sim) {
    ASSERT_TRUE(sim.iniciado()) << "authsim não iniciou";
    funcional::estado().strPastaEnvioFuncional = sim.pedidos();
    funcional::estado().strPastaRespostaFuncional = sim.respostas();
  }
  QString lerSeq() const {
    QFile f(funcional::estado().strArquivoSeqFuncional);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
  }
  void gravaSeq(const QByteArray& b) {
    QFile f(funcional::estado().strArquivoSeqFuncional);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
  }
  // Pre-authorises two items (price 6,17 qty 1; price 5,00 qty 2).
  bool preAutoriza() {
    return funcional::PreAutoriza({{"7891", 1, Currency::parse("6,17")}, {"7892", 2, Currency::parse("5,00")}},
                                  "6370001234567890", {"RX1", "01052026", "CRM", "4455", "SP"});
  }

  testkit::InstallRoot root;
  std::shared_ptr<testkit::RelogioPasso> relogio;
  std::shared_ptr<ui::Clock> antigo;
  QList<funcional::TelaRetorno> telas;
  QList<QPair<QString, QString>> confirmacoes;
  int reativacoes = 0;
};

TEST_F(FuncionalTest, Sequencia) {
  struct Caso {
    QByteArray arquivo;  // empty: no file
    QString esperado;
  };
  const Caso casos[] = {{{}, "00000001"},           {"00000041\r\n", "00000042"}, {"41\r\n", "00000042"},
                        {"abc\r\n", "00000001"},    {"99999998\r\n", "99999999"}, {"99999999\r\n", "00000001"},
                        {"10000000\r\n", "10000001"}};
  for (const Caso& c : casos) {
    QFile::remove(funcional::estado().strArquivoSeqFuncional);
    if (!c.arquivo.isEmpty()) gravaSeq(c.arquivo);
    funcional::FuncionalProximaSequencia();
    EXPECT_EQ(funcional::strSequenciaAutorizador, c.esperado) << c.arquivo.constData();
    EXPECT_EQ(lerSeq(), c.esperado);
  }
}

TEST_F(FuncionalTest, MensagensELinhas) {
  const auto& m = funcional::estado().strMensagensFuncional;
  EXPECT_EQ(m[14], "Sem saldo");
  EXPECT_EQ(m[82], "Fórmulas da receita não foram cadastradas");
  for (int vazio : {0, 6, 83, 100}) EXPECT_TRUE(m[size_t(vazio)].isEmpty()) << vazio;
  int preenchidas = 0;
  for (const QString& t : m) preenchidas += !t.isEmpty();
  EXPECT_EQ(preenchidas, 81);
  EXPECT_EQ(m[56], "Cartão Ambulatórial - Venda somente na FARMACIA CENTRAL");
  EXPECT_EQ(m[61], "Consulta de preços - Regra nao encontrada no banco de dados da REGRAS LTDA");
  EXPECT_EQ(m[70], "Fabricante não permite venda para este estabelecimento - Entrar em contato com a Funcional Card. "
                   "0800 1 ou 11 2 para fora de SP");

  EXPECT_EQ(funcional::LinhaFuncional(9, 0, "00"), "009-000 = 00");
  EXPECT_EQ(funcional::LinhaFuncional(313, 2, "x"), "313-002 = x");
  const auto t = funcional::LeTabela({"009-000 = 00", "313-002 = abc", "999-999 = whatever", "999xyz"});
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ((*t)(9), "00");
  EXPECT_EQ((*t)(313, 2), "abc");
  EXPECT_TRUE((*t)(313, 1).isEmpty());
  for (const char* ruim : {"373-000 = x", "001-021 = x", "01-000 = x", "001-000=x"})
    EXPECT_FALSE(funcional::LeTabela({ruim}).has_value()) << ruim;
}

TEST_F(FuncionalTest, EntregaEConfirmacaoDeRecebimento) {
  testkit::SimuladorAutorizador sim("funcional");
  usa(sim);
  sim.responde("107", {"001-000 = {seq}", "009-000 = 00", "100-000 = JOSE", "999-999 = "});
  funcional::FuncionalProximaSequencia();
  ASSERT_TRUE(funcional::FuncionalEnviaSolicitacao(
      funcional::MontaSolicitacao({funcional::LinhaFuncional(11, 0, "107"), funcional::LinhaFuncional(98, 0, "123")})));
  EXPECT_FALSE(QFile::exists(QDir(sim.respostas()).filePath("00000001.sta")));
  EXPECT_TRUE(funcional::FuncionalLeResposta("7.9"));
  EXPECT_EQ(funcional::estado().varRespostaFuncional(100), "JOSE");
  EXPECT_TRUE(QDir(sim.respostas()).entryList(QDir::Files).isEmpty());
  ASSERT_TRUE(sim.aguardaPedidos(1));
  EXPECT_EQ(sim.pedidosRecebidos()[0].arquivo, "00000001.ENV");
  EXPECT_EQ(sim.pedidosRecebidos()[0].linhas,
            (QStringList{"000-000 = CRT", "001-000 = 00000001", "011-000 = 107", "098-000 = 123", "999-999 = "}));

  // no acknowledgement: the message, and the request is withdrawn
  funcional::estado().strPastaEnvioFuncional = QDir(root.programFolder()).filePath("sem-cliente");
  QDir().mkpath(funcional::estado().strPastaEnvioFuncional);
  testkit::messages().answer(ui::OK);
  funcional::FuncionalProximaSequencia();
  EXPECT_FALSE(funcional::FuncionalEnviaSolicitacao(funcional::MontaSolicitacao({})));
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].text, "Não foi possível conectar ao servidor. Fale com suporte.");
  EXPECT_EQ(testkit::messages().shown[0].title, "Erro de conexão");
  EXPECT_EQ(testkit::messages().shown[0].style, ui::Critical);
  EXPECT_TRUE(QDir(funcional::estado().strPastaEnvioFuncional).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(FuncionalTest, RespostasPorLayout) {
  testkit::SimuladorAutorizador sim("funcional");
  usa(sim);
  const QString falha = QStringLiteral("Não foi possível realizar a operação.\n\r\n\r");
  struct Caso {
    const char* nome;
    QString layout;
    QStringList linhas;
    QString modo;
    bool esperado;
    QString mensagem, titulo;
  };
  const Caso casos[] = {
      {"consulta aprovada", "7.9", {"001-000 = {seq}", "009-000 = 00", "030-000 = OK"}, "imediato", true, {}, {}},
      {"consulta recusada", "7.9", {"001-000 = {seq}", "009-000 = 05", "030-000 = CARTAO BLOQUEADO"}, "imediato",
       false, falha + "Mensagem do Autorizador: CARTAO BLOQUEADO", "Inconsistência de Dados"},
      {"cancelamento recusado sem mensagem", "7.7", {"001-000 = {seq}", "009-000 = 05"}, "imediato", true, {}, {}},
      {"outra sequência no campo 001", "7.9", {"001-000 = 99999999", "009-000 = 00"}, "imediato", false,
       "Arquivo de retorno(%1) diferente do arquivo de solicitação(99999999)\n\r Cancelamento de operação !!!",
       "Inconsistência de Dados"},
      {"só a confirmação de recebimento", "7.9", {}, "ack", false,
       "Não houve nenhum arquivo de Resposta.  Operação cancelada.", "Sem retorno"},
      {"resposta de outra sequência", "7.9", {"001-000 = {seq}", "009-000 = 00"}, "outra_sequencia", false,
       "Não houve nenhum arquivo de Resposta.  Operação cancelada.", "Sem retorno"},
      {"malformada", "7.9", {"001-000 = {seq}", "009-000 = 00"}, "malformado", false,
       "O arquivo de resposta (%1) não pôde ser lido. Operação cancelada.", "Inconsistência de Dados"},
      // never closed by its end line within the wait: told incomplete, the file there
      {"escrita pela metade", "7.9", {"001-000 = {seq}", "009-000 = 00", "100-000 = NOME"}, "parcial", false,
       "O arquivo de resposta (%1) ficou incompleto.  Operação cancelada.", "Sem retorno"},
      {"confirmação sem o número da autorização", "7.8", {"001-000 = {seq}", "009-000 = 00", "013-000 = 77"},
       "imediato", false,
       "O arquivo de resposta (%1) não pôde ser lido. Operação cancelada.", "Inconsistência de Dados"},
  };
  for (const Caso& c : casos) {
    testkit::messages().reset();
    if (!c.mensagem.isEmpty()) testkit::messages().answer(ui::OK);
    QStringList linhas = c.linhas;
    linhas << "999-999 = ";
    sim.responde("107", linhas, c.modo, 0, {"009-000 = 00", "lixo", "999-999 = "});
    funcional::FuncionalProximaSequencia();
    ASSERT_TRUE(funcional::FuncionalEnviaSolicitacao(funcional::MontaSolicitacao(
        {funcional::LinhaFuncional(11, 0, "107"), funcional::LinhaFuncional(98, 0, "1")})))
        << c.nome;
    EXPECT_EQ(funcional::FuncionalLeResposta(c.layout), c.esperado) << c.nome;
    if (c.mensagem.isEmpty()) {
      EXPECT_TRUE(testkit::messages().shown.isEmpty()) << c.nome;
    } else {
      ASSERT_EQ(testkit::messages().shown.size(), 1) << c.nome;
      EXPECT_EQ(testkit::messages().shown[0].text, c.mensagem.contains("%1") ? c.mensagem.arg(funcional::strSequenciaAutorizador) : c.mensagem) << c.nome;
      EXPECT_EQ(testkit::messages().shown[0].title, c.titulo) << c.nome;
    }
    // nothing of a reply not read is kept
    if (!c.esperado && c.mensagem.contains("lido")) { EXPECT_TRUE(funcional::estado().varRespostaFuncional.vazia()) << c.nome; }
    // a reply that could not be read whole stays for the support; every other one is gone
    EXPECT_EQ(QFile::exists(QDir(sim.respostas()).filePath(funcional::strSequenciaAutorizador + ".rsp")),
              c.mensagem.contains("lido") || c.modo == "parcial")
        << c.nome;
    for (const QString& f : QDir(sim.respostas()).entryList(QDir::Files)) QFile::remove(QDir(sim.respostas()).filePath(f));
  }
  // each reply starts from an empty table: the message of the refused query is gone
  sim.responde("107", {"001-000 = {seq}", "009-000 = 00", "999-999 = "});
  funcional::FuncionalProximaSequencia();
  ASSERT_TRUE(funcional::FuncionalEnviaSolicitacao(funcional::MontaSolicitacao({funcional::LinhaFuncional(11, 0, "107"), funcional::LinhaFuncional(98, 0, "1")})));
  ASSERT_TRUE(funcional::FuncionalLeResposta("7.9"));
  EXPECT_TRUE(funcional::estado().varRespostaFuncional(30).isEmpty());
}

TEST_F(FuncionalTest, PreAutorizacaoRecusada) {
  testkit::SimuladorAutorizador sim("funcional");
  usa(sim);
  sim.responde("105", respostaPreAutorizacao("05", {{"7891", "00", 617, 1}, {"7892", "14", 500, 2}, {"7893", "06", 100, 1}}));
  EXPECT_FALSE(preAutoriza());
  ASSERT_EQ(telas.size(), 1);
  EXPECT_EQ(telas[0].titulo, "PRÉ-AUTORIZAÇÃO");
  EXPECT_EQ(telas[0].layout, "7.2");
  EXPECT_FALSE(telas[0].confirmaVisivel);
  const auto& itens = funcional::estado().varItensFuncional;
  ASSERT_EQ(itens.size(), 3);
  EXPECT_EQ(itens[0].status, "Pré-Aprov.");
  EXPECT_TRUE(itens[0].observacao.isEmpty());
  EXPECT_EQ(itens[1].status, "Negado");
  EXPECT_EQ(itens[1].observacao, "Sem saldo");
  EXPECT_EQ(itens[2].status, "Negado");
  EXPECT_TRUE(itens[2].observacao.isEmpty());
  EXPECT_EQ(itens[1].codigo, "078929");
  EXPECT_EQ(itens[1].valorDinheiro, "150");
  // the request the simulator checked, and the requested items kept
  ASSERT_TRUE(sim.aguardaPedidos(1));
  const QStringList pedido = sim.pedidosRecebidos()[0].linhas;
  EXPECT_TRUE(pedido.contains("011-000 = 105"));
  EXPECT_TRUE(pedido.contains("003-000 = 1617"));
  EXPECT_TRUE(pedido.contains("324-002 = 500"));
  EXPECT_TRUE(pedido.contains("327-002 = 2"));
  ASSERT_EQ(funcional::estado().varItensSolicitadosFuncional.size(), 2);
  EXPECT_EQ(funcional::estado().varItensSolicitadosFuncional[0].precoCentavos, 617);
  // a pre-authorisation reply stays in the reply folder
  EXPECT_TRUE(QFile::exists(QDir(sim.respostas()).filePath(funcional::strSequenciaAutorizador + ".rsp")));
}

TEST_F(FuncionalTest, PreAutorizacaoAprovadaAvisaPrecoEQuantidade) {
  testkit::SimuladorAutorizador sim("funcional");
  usa(sim);
  sim.responde("105", respostaPreAutorizacao("00", {{"7891", "00", 600, 1}, {"7892", "00", 500, 1}}));
  EXPECT_TRUE(preAutoriza());
  ASSERT_EQ(telas.size(), 1);
  EXPECT_EQ(telas[0].titulo, "VENDA PRÉ-AUTORIZADA");
  EXPECT_TRUE(telas[0].confirmaVisivel);
  const auto& itens = funcional::estado().varItensFuncional;
  ASSERT_EQ(itens.size(), 2);
  EXPECT_EQ(itens[0].observacao, "*** Atenção: Preço autorizado menor que o preço solicitado. ***");
  EXPECT_EQ(itens[1].observacao, "*** Atenção: Qtde autorizada menor que a qtde solicitada. ***");
  EXPECT_EQ(itens[0].status, "Autorizado");
  ASSERT_EQ(funcional::estado().varItensAutorizadosFuncional.size(), 2);
  EXPECT_EQ(funcional::estado().varItensAutorizadosFuncional[1][5], "078929");

  // refused as a whole: message B and the command enabled again
  telas.clear();
  testkit::messages().answer(ui::OK);
  sim.responde("105", respostaPreAutorizacao("05", {{"7891", "00", 600, 1}}));
  // a refusal read as "7.2" shows the rows; message B belongs to a "7.4" refusal
  EXPECT_FALSE(preAutoriza());
  EXPECT_EQ(telas.size(), 1);
  testkit::messages().reset();
}

TEST_F(FuncionalTest, CancelamentoUsaAPreAutorizacaoGuardada) {
  testkit::SimuladorAutorizador sim("funcional");
  usa(sim);
  sim.responde("105", respostaPreAutorizacao("00", {{"7891", "00", 617, 1}}));
  ASSERT_TRUE(preAutoriza());
  // a later exchange overwrites the reply table; the cancellation still takes the kept fields
  sim.responde("107", {"001-000 = {seq}", "003-000 = 1", "009-000 = 00", "012-000 = 1", "013-000 = 1", "999-999 = "});
  funcional::FuncionalProximaSequencia();
  ASSERT_TRUE(funcional::FuncionalEnviaSolicitacao(funcional::MontaSolicitacao({funcional::LinhaFuncional(11, 0, "107"), funcional::LinhaFuncional(98, 0, "1")})));
  ASSERT_TRUE(funcional::FuncionalLeResposta("7.9"));
  sim.responde("52", {"001-000 = {seq}", "009-000 = 00", "999-999 = "});
  VendaFuncional venda;
  funcional::FuncionalConfirmaVenda("80", venda);
  ASSERT_TRUE(sim.aguardaPedidos(3));
  const QStringList pedido = sim.pedidosRecebidos()[2].linhas;
  EXPECT_EQ(pedido, (QStringList{"000-000 = CRT", "001-000 = " + funcional::strSequenciaAutorizador, "003-000 = 1234",
                                 "011-000 = 52", "025-000 = 4711", "026-000 = 15012026", "027-000 = 815",
                                 "098-000 = 6370001234567890", "999-999 = "}));
  EXPECT_TRUE(confirmacoes.isEmpty());
}

class FuncionalDataCenterTest : public FuncionalTest {
 protected:
  QString logDoDia() { return root.readFile("erros" + ui::clock().today().toString("yyyyMMdd") + ".log"); }
  void confirma(testkit::SimuladorAutorizador& sim, const QList<std::tuple<QString, QString, int, int>>& itens,
                const QString& item325 = {}) {
    auto resposta = respostaPreAutorizacao("00", itens);
    if (!item325.isEmpty()) resposta.replaceInStrings(QRegularExpression("^325-002 = .*$"), "325-002 = " + item325);
    sim.responde("105", resposta);
    ASSERT_TRUE(funcional::PreAutoriza({{"7891", 1, Currency::parse("6,17")}}, "6370001234567890", {}));
    sim.responde("106", {"001-000 = {seq}", "009-000 = 00", "012-000 = 90001", "013-000 = 77", "999-999 = "});
    venda.itens.ReDim(1, 1, 1, 8);
    venda.itens.setValue(1, 8, QVariant::fromValue(Currency::parse("12,34")));
    funcional::FuncionalConfirmaVenda("00", venda);
  }
  void pestab(const QString& ultima) {
    const QString pasta = QDir(root.programFolder()).filePath("tvat");
    QDir().mkpath(pasta);
    QFile f(QDir(pasta).filePath("pestab.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("primeira linha\r\n" + ultima.toLatin1() + "\r\n");
    funcional::estado().strPastaTvatFuncional = pasta;
  }
  VendaFuncional venda;
};

TEST_F(FuncionalDataCenterTest, CopiaCabecalhoEItensNumaTransacao) {
  VESK_REQUIRE_MARIADB();
  DataCenterTeste dc(MariaDbTeste::doAmbiente());
  dc.configura(root.file("instalacao.ini"), dc.servidor().senha);
  testkit::SimuladorAutorizador sim("funcional");
  usa(sim);
  pestab(QString(70, 'x') + "LJ0042resto");
  confirma(sim, {{"7891", "00", 617, 1}, {"7892", "00", 500, 2}, {"7893", "00", 100, 1}});
  ASSERT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.value(0).text.toStdString();
  ASSERT_EQ(confirmacoes.size(), 1);
  EXPECT_EQ(confirmacoes[0].first, "000000090001");
  EXPECT_EQ(confirmacoes[0].second, "000000000077");
  const auto cab = dc.linhas("autorizador_corvane");
  ASSERT_EQ(cab.size(), 1);
  EXPECT_EQ(cab[0], (QStringList{"LJ0042", QString::number(funcional::estado().varPreAutorizacaoFuncional(1).toLongLong()),
                                 "TX002", "12.34", "90001", "77", "T22", "T23", "T32", "2.50", "6370001234567890",
                                 "MARIA FUNCIONAL", "150", "3", "T370", "N"}));
  const auto itens = dc.linhas("autorizador_itens_corvane", "4");
  ASSERT_EQ(itens.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(itens[i].mid(1, 3), (QStringList{"90001", "77", QString::number(i + 1)}));
  EXPECT_EQ(itens[1], (QStringList{"LJ0042", "90001", "77", "2", "A", "7", "0123456789", "B", "78929", "PRODUTO 2",
                                   "3", "9.99", "1.11", "5.00", "00", "2", "2"}));
  // the confirmation the simulator took
  ASSERT_TRUE(sim.aguardaPedidos(2));
  const QStringList pedido = sim.pedidosRecebidos()[1].linhas;
  EXPECT_EQ(pedido, (QStringList{"000-000 = CRT", "001-000 = " + funcional::strSequenciaAutorizador, "003-000 = 1234",
                                 "005-000 = 41", "009-000 = 00", "011-000 = 106", "025-000 = 4711", "027-000 = 815",
                                 "999-999 = "}));
}

TEST_F(FuncionalDataCenterTest, FalhaNumItemNaoDeixaLinha) {
  VESK_REQUIRE_MARIADB();
  DataCenterTeste dc(MariaDbTeste::doAmbiente());
  dc.configura(root.file("instalacao.ini"), dc.servidor().senha);
  testkit::SimuladorAutorizador sim("funcional");
  usa(sim);
  pestab(QString(70, 'x') + "LJ0042");
  testkit::messages().answer(ui::OK);
  // the second item's result is wider than its column: that insert fails
  confirma(sim, {{"7891", "00", 617, 1}, {"7892", "00", 500, 2}}, "100");
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  const QString texto = testkit::messages().shown[0].text;
  EXPECT_TRUE(texto.startsWith("Venda autorizada, porém não foi possível gravá-la no data center, favor avisar o "
                               "suporte.\r\nNúmero da Autorização: 90001\r\n\r\nMensagem para o Suporte: "))
      << texto.toStdString();
  EXPECT_EQ(testkit::messages().shown[0].title, "Mensagem");
  // MySQL's refusal told as its kind, in Portuguese; its own words only in the day's error log.
  EXPECT_TRUE(texto.endsWith("Banco do data center: " + db::TextoFalha(db::FalhaBanco::ValorRecusado))) << texto.toStdString();
  EXPECT_FALSE(db::TemTextoDoMotor(texto.section("Mensagem para o Suporte: ", 1))) << texto.toStdString();
  EXPECT_TRUE(logDoDia().contains("Data too long")) << logDoDia().toStdString();
  EXPECT_TRUE(dc.linhas("autorizador_corvane").isEmpty());
  EXPECT_TRUE(dc.linhas("autorizador_itens_corvane").isEmpty());
  // the authorisation stands: the confirmation window still shows
  EXPECT_EQ(confirmacoes.size(), 1);
}

TEST_F(FuncionalDataCenterTest, ServidorForaDoArOuSenhaErrada) {
  VESK_REQUIRE_MARIADB();
  DataCenterTeste dc(MariaDbTeste::doAmbiente());
  testkit::SimuladorAutorizador sim("funcional");
  usa(sim);
  pestab(QString(70, 'x') + "LJ0042");
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    QString inicio;
  };
  const Caso casos[] = {
      {"senha errada", [&] { dc.configura(root.file("instalacao.ini"), "senha-errada-123"); },
       "O banco do data center em "},
      {"banco inexistente",
       [&] {
         dc.configura(root.file("instalacao.ini"), dc.servidor().senha);
         settings::IniFile::write(root.file("instalacao.ini"), "DataCenter", "Banco", "nao_existe");
       },
       "Não foi possível conectar ao banco do data center em "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    testkit::messages().reset();
    confirmacoes.clear();
    testkit::messages().answer(ui::OK);
    confirma(sim, {{"7891", "00", 617, 1}});
    ASSERT_EQ(testkit::messages().shown.size(), 1);
    const QString texto = testkit::messages().shown[0].text;
    EXPECT_TRUE(texto.contains("Número da Autorização: 90001"));
    EXPECT_FALSE(texto.contains("senha-errada-123"));
    const QString suporte = texto.section("Mensagem para o Suporte: ", 1);
    EXPECT_TRUE(suporte.startsWith(c.inicio)) << texto.toStdString();
    EXPECT_FALSE(db::TemTextoDoMotor(suporte)) << texto.toStdString();
    EXPECT_FALSE(logDoDia().contains("senha-errada-123"));
    ASSERT_EQ(confirmacoes.size(), 1);
    EXPECT_EQ(confirmacoes[0].first, "000000090001");
  }
}

}  // namespace

namespace {

// The delivered installation settings: the data centre's password is kept enciphered and comes
// back readable only through the installation's key.
TEST(FuncionalInstalacaoTest, SenhaDoDataCenterCifradaNaInstalacao) {
  testkit::InstallRoot root;
  const QString amostra = testkit::noFonte(QStringLiteral("db/sample/instalacao.ini"));
  ASSERT_TRUE(QFile::exists(amostra));
  QFile::remove(root.file("instalacao.ini"));
  ASSERT_TRUE(QFile::copy(amostra, root.file("instalacao.ini")));
  const Conexao::DataCenterInstalacao d = Conexao::DataCenter();
  EXPECT_EQ(d.usuario, "corvane");
  EXPECT_EQ(d.banco, "duvovirero");
  EXPECT_EQ(d.porta, 3306);
  EXPECT_FALSE(d.senha.isEmpty());
  QFile f(amostra);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.readAll().contains(d.senha.toUtf8()));  // never in the clear
  // another key reads nothing
  settings::IniFile::write(root.file("instalacao.ini"), "Seguranca", "ChaveCripto", "outra");
  EXPECT_TRUE(Conexao::DataCenter().senha.isEmpty());
}

}  // namespace

namespace {

// A confirmed authorisation whose sale could not be recorded is undone with the confirmation's
// own numbers.
TEST_F(FuncionalTest, CancelaAutorizacaoConfirmada) {
  testkit::SimuladorAutorizador sim("funcional");
  usa(sim);
  sim.responde("105", respostaPreAutorizacao("00", {{"7891", "00", 617, 1}}));
  ASSERT_TRUE(preAutoriza());
  sim.responde("106", {"001-000 = {seq}", "009-000 = 00", "012-000 = 90001", "013-000 = 77", "999-999 = "});
  VendaFuncional venda;
  testkit::messages().answer(ui::OK);  // no data centre in this installation: the copy's message
  funcional::FuncionalConfirmaVenda("00", venda);
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_TRUE(testkit::messages().shown[0].text.contains("Número da Autorização: 90001"));
  ASSERT_EQ(confirmacoes.size(), 1);
  sim.responde("52", {"001-000 = {seq}", "009-000 = 00", "999-999 = "});
  EXPECT_TRUE(funcional::CancelaAutorizacao());
  ASSERT_TRUE(sim.aguardaPedidos(3));
  const QStringList pedido = sim.pedidosRecebidos()[2].linhas;
  EXPECT_TRUE(pedido.contains("011-000 = 52"));
  EXPECT_TRUE(pedido.contains("025-000 = 90001"));
  EXPECT_TRUE(pedido.contains("027-000 = 77"));
  EXPECT_TRUE(pedido.contains("003-000 = 1234"));
  // nothing is left to undo
  EXPECT_FALSE(funcional::CancelaAutorizacao());
}

}  // namespace
