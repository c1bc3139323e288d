#include "authorisers/comunix/Comunix.h"

#include "authorisers/comunix/tests/RespostasComunix.h"
#include "authorisers/troca/Troca.h"
#include "common/Sessao.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/Session.h"
#include "tests/support/kit/SimuladorAutorizador.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using vb::Currency;

using comunixtest::registroComunix;
using comunixtest::respostaVenda;

QString respostaValidacao(const QString& tipo2 = "002", const QString& tipo3 = "000", const QString& convenio = "408") {
  return registroComunix(600, {{1, "0108"}, {5, "0000000000123456"}, {63, "APRESENTAR RECEITA"},
                               {144, "JOSE DA SILVA"}, {185, "001"}, {188, "COM RECEITA"}, {309, tipo2},
                               {312, "SEM RECEITA"}, {433, tipo3}, {436, "OUTRA"}, {559, convenio}});
}

class ComunixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    relogio = std::make_shared<testkit::RelogioPasso>();
    antigo = ui::setClock(relogio);
    strEstacao = "ESTACAO1";
    intConvenioComunix = 0;
    comunix::estado() = {};
    comunix::estado().cfg = {"", "LJ01", "CX2", "", 0};
    testkit::messages().reset();
  }
  void TearDown() override {
    ui::setClock(antigo);
    comunix::estado() = {};
    intConvenioComunix = 0;
  }
  // Points the settings at the simulator's folders.
  void usa(testkit::SimuladorAutorizador& sim) {
    ASSERT_TRUE(sim.iniciado()) << "authsim não iniciou";
    comunix::estado().cfg.pastaPedido = sim.pedidos();
    comunix::estado().cfg.pastaRetorno = sim.respostas();
    sim.config(QJsonObject{{"loja", "LJ01"}, {"caixa", "CX2"}});
  }
  QStringList arquivos(const QString& pasta) const { return QDir(pasta).entryList(QDir::Files); }
  QString sequencia(const QString& op) const {
    QFile f(troca::ArquivoSequencia(op));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
  }

  testkit::InstallRoot root;
  std::shared_ptr<testkit::RelogioPasso> relogio;
  std::shared_ptr<ui::Clock> antigo;
};

TEST_F(ComunixTest, LinhaDeVenda) {
  comunix::estado().varCartaoComunix = "0000000000123456";
  comunix::estado().intTipoVendaComunix = 2;
  EXPECT_EQ(comunix::MontaVenda(Currency::parse("12,34"), 2, 57, 3),
            "0305LJ01CX20000000000123456002" "000000001234" "02" "000057" "000000000000" "0" "03" "000000");
  // 3,45 travels as nine zeros and 345; cents round half to even
  EXPECT_EQ(comunix::MontaVenda(Currency::parse("3,45"), 1, 1, 1).mid(30, 12), "000000000345");
  EXPECT_EQ(comunix::MontaVenda(Currency::parse("0,125"), 1, 1, 1).mid(30, 12), "000000000012");
  // a wider total is not cut
  EXPECT_EQ(comunix::MontaVenda(Currency::parse("12345678901,00"), 1, 1, 1).mid(30, 13), "1234567890100");
}

TEST_F(ComunixTest, LinhasDeItem) {
  const comunix::ReceitaComunix receita{"1052026", "RX123", "CRM", "4455", "DR HOUSE"};
  comunix::ItemComunix item{"789", 2, Currency::parse("10,00"), Currency::parse("-1,00"), Currency::parse("5,00"),
                            QString(45, QLatin1Char('D')), false};
  const QString blocoItem = "1802" "0000000000000789" "00002" "00000450" "00000500" + QString(40, QLatin1Char('D'));
  struct Caso {
    const char* nome;
    bool comReceita;
    qint16 convenio;
    bool semReceita;
    QString receitaEsperada;
  };
  const Caso casos[] = {
      {"com receita", true, 0, false,
       "01052026" "RX123     " "CRM     " "00004455" + QString("DR HOUSE").leftJustified(40)},
      {"tipo 2 sem marca: só o conselho", false, 0, false,
       QString(8, ' ') + QString(10, ' ') + "CRM     " + QString(8, ' ') + QString(40, ' ')},
      {"convênio 390, item sem receita", true, 390, true, QString(74, ' ')},
      {"convênio 408, item sem receita", true, 408, true, QString(74, ' ')},
      {"outro convênio ignora a marca", true, 100, true,
       "01052026" "RX123     " "CRM     " "00004455" + QString("DR HOUSE").leftJustified(40)},
  };
  for (const Caso& c : casos) {
    item.semReceita = c.semReceita;
    const QString linha = comunix::MontaItemVenda(item, receita, c.comReceita, c.convenio);
    EXPECT_EQ(linha, blocoItem + c.receitaEsperada) << c.nome;
    EXPECT_EQ(linha.size(), 155) << c.nome;
  }
}

TEST_F(ComunixTest, LinhaDeCancelamento) {
  EXPECT_EQ(comunix::MontaCancelamento(" 123456", "4711", Currency::parse("3,45")),
            "0602LJ01CX2" "0000000000123456" "0000004711" "000000000345");
}

TEST_F(ComunixTest, VerificaAtivo) {
  testkit::SimuladorAutorizador sim("comunix");
  usa(sim);
  struct Caso {
    QStringList linhas;
    QString modo;
    bool ativo;
    QString escrita = "crlf";
  };
  const Caso casos[] = {
      {{"910201ATIVO"}, "imediato", true},
      {{"9102", "01ATIVO  "}, "imediato", true},  // split over two lines, blanks around
      {{"9102", "01ATIVO"}, "imediato", true, "apos"},  // and a pause after the first
      {{"910201INATIVO"}, "imediato", false},
      {{}, "nunca", false},
      {{"910201ATIVO"}, "parcial", false},
      {{"910201ATIVO"}, "outra_sequencia", false},
  };
  int n = 0;
  for (const Caso& c : casos) {
    sim.responde("9002", c.linhas, c.modo);
    sim.escreve("9002", c.escrita, 0.3);
    EXPECT_EQ(comunix::ComunixVerificaAtivo(), c.ativo) << c.linhas.join('|').toStdString() << c.modo.toStdString();
    ++n;
    const QString resposta = "ATIVIDADEESTACAO1" + troca::strSequenciaComunix + ".RET";
    EXPECT_FALSE(QFile::exists(QDir(sim.respostas()).filePath(resposta)));
    EXPECT_TRUE(arquivos(sim.pedidos()).isEmpty());
    EXPECT_EQ(troca::strSequenciaComunix, QString::number(n));
    // leftovers of the other sequence go away with the folder
    for (const QString& f : arquivos(sim.respostas())) QFile::remove(QDir(sim.respostas()).filePath(f));
  }
  ASSERT_TRUE(sim.aguardaPedidos(n));
  EXPECT_EQ(sim.pedidosRecebidos().first().arquivo, "ATIVIDADEESTACAO11.PED");
  EXPECT_EQ(sim.pedidosRecebidos().first().linhas, QStringList{"9002"});
  EXPECT_TRUE(testkit::messages().shown.isEmpty());
}

TEST_F(ComunixTest, ValidaCartaoESaldo) {
  testkit::SimuladorAutorizador sim("comunix");
  usa(sim);
  sim.responde("0107", {respostaValidacao().left(300), respostaValidacao().mid(300)});  // joined
  sim.responde("0903", {registroComunix(40, {{1, "0904"}, {28, "0000001234"}, {38, "56"}})});
  ASSERT_TRUE(comunix::ComunixValidaCartao(" 123456"));
  const comunix::Estado& e = comunix::estado();
  EXPECT_EQ(e.varCartaoComunix, "0000000000123456");
  EXPECT_EQ(e.nome, "JOSE DA SILVA");
  EXPECT_EQ(e.instrucoes, "APRESENTAR RECEITA");
  ASSERT_EQ(e.tipos.size(), 2);  // the third kind "000" is absent
  EXPECT_EQ(e.tipos[0].codigo, 1);
  EXPECT_EQ(e.tipos[0].descricao, "COM RECEITA");
  EXPECT_EQ(e.tipos[1].codigo, 2);
  EXPECT_EQ(e.intTipoVendaComunix, 1);
  EXPECT_EQ(intConvenioComunix, 408);
  ASSERT_TRUE(e.saldo.has_value());
  EXPECT_EQ(*e.saldo, Currency::parse("1234,56"));
  ASSERT_TRUE(sim.aguardaPedidos(2));
  const auto pedidos = sim.pedidosRecebidos();
  EXPECT_EQ(pedidos[0].arquivo, "VALIDAESTACAO11.PED");
  EXPECT_EQ(pedidos[0].linhas, QStringList{"01070000000000123456"});
  EXPECT_EQ(pedidos[1].linhas, QStringList{"0903LJ010000000000123456"});
  EXPECT_EQ(sequencia("VALIDACARTAO"), "2");
  EXPECT_EQ(sequencia("SALDO"), "2");
  EXPECT_TRUE(arquivos(sim.respostas()).isEmpty());

  // a malformed validation reply records nothing and empties the card
  sim.responde("0107", {"0108 CURTA"});
  EXPECT_FALSE(comunix::ComunixValidaCartao("123456"));
  EXPECT_TRUE(e.varCartaoComunix.isEmpty());
  EXPECT_EQ(intConvenioComunix, 408);
  // a balance that never comes fails the validation and withdraws its request
  sim.responde("0107", {respostaValidacao("002", "003", "390")});
  sim.responde("0903", {}, "nunca");
  EXPECT_FALSE(comunix::ComunixValidaCartao("123456"));
  EXPECT_TRUE(arquivos(sim.pedidos()).isEmpty());
  EXPECT_TRUE(arquivos(sim.respostas()).isEmpty());
  EXPECT_TRUE(testkit::messages().shown.isEmpty());
}

TEST_F(ComunixTest, FalhaDaSequenciaNomeiaOArquivo) {
  QFile f(troca::ArquivoSequencia("ATIVIDADE"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x\r\n");
  f.close();
  testkit::messages().answer(ui::OK);
  EXPECT_FALSE(comunix::ComunixVerificaAtivo());
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].text, "Erro ao gerar o arquivo " + ui::App::Path() + "/ATIVIDADE.ini");
  EXPECT_EQ(testkit::messages().shown[0].title, "VESKVENDAS");
}

comunix::Venda vendaComunix() {
  comunix::Venda v;
  v.total = Currency::parse("12,34");
  v.parcelas = 2;
  v.comanda = 57;
  v.itens = {{"789", 1, Currency::parse("6,17"), Currency(), Currency::parse("6,17"), "DIPIRONA 500MG", false},
             {"1234567", 1, Currency::parse("6,17"), Currency(), Currency::parse("6,17"), "PARACETAMOL", true}};
  v.receita = {"01052026", "RX1", "CRM", "4455", "DR HOUSE"};
  return v;
}

TEST_F(ComunixTest, VendaPorCodigoDeRetorno) {
  testkit::SimuladorAutorizador sim("comunix");
  usa(sim);
  comunix::estado().varCartaoComunix = "0000000000123456";
  comunix::estado().intTipoVendaComunix = 1;
  struct Caso {
    QString codigo;
    bool aprovado;
    QString mensagem;
    bool respostaFica;
  };
  const Caso casos[] = {
      {"01", true, {}, false},
      {"02", false, "Excedeu o Limite! ", false},
      {"05", false, "Cartão Suspenso! Entrar em contato com a administradora.", false},
      {"16", false, "Estabelecimente não autorizado para este convênio! Entrar em contato com o suporte da Kvo.", false},
      {"99", false, "Servidor em manutenção! Entrar em contato com a administradora.", false},
      {"42", false, {}, true},
  };
  int n = 0;
  for (const Caso& c : casos) {
    testkit::messages().reset();
    if (!c.mensagem.isEmpty()) testkit::messages().answer(ui::OK);
    sim.responde("0305", {respostaVenda(c.codigo)});
    const comunix::ResultadoVenda r = comunix::ComunixVenda(vendaComunix());
    ++n;
    EXPECT_TRUE(r.enviado) << c.codigo.toStdString();
    EXPECT_EQ(r.aprovado, c.aprovado) << c.codigo.toStdString();
    EXPECT_EQ(r.autorizacao, "0000004711");
    EXPECT_EQ(r.portador.trimmed(), "JOSE DA SILVA");
    if (c.mensagem.isEmpty()) {
      EXPECT_TRUE(testkit::messages().shown.isEmpty()) << c.codigo.toStdString();
    } else {
      ASSERT_EQ(testkit::messages().shown.size(), 1) << c.codigo.toStdString();
      EXPECT_EQ(testkit::messages().shown[0].text, c.mensagem);
      EXPECT_EQ(testkit::messages().shown[0].title, "VeskVendas");
    }
    // An approval's reply stays for the sale to remove once recorded or undone, and says so.
    const QString arquivo = QDir(sim.respostas()).filePath(QString("VendaESTACAO1%1.ret").arg(n));
    EXPECT_EQ(QFile::exists(arquivo), c.respostaFica || c.aprovado) << c.codigo.toStdString();
    EXPECT_EQ(r.arquivoRetorno, c.aprovado ? arquivo : QString()) << c.codigo.toStdString();
    QFile::remove(r.arquivoRetorno);
  }
  ASSERT_TRUE(sim.aguardaPedidos(n));
  const testkit::PedidoSimulado primeiro = sim.pedidosRecebidos().first();
  EXPECT_EQ(primeiro.arquivo, "VendaESTACAO11.ped");
  ASSERT_EQ(primeiro.linhas.size(), 3);
  EXPECT_EQ(primeiro.linhas[0],
            "0305LJ01CX20000000000123456001" "000000001234" "02" "000057" "000000000000" "0" "02" "000000");
  EXPECT_EQ(primeiro.linhas[1], "1802" "0000000000000789" "00001" "00000617" "00000617" +
                                    QString("DIPIRONA 500MG").leftJustified(40) + "01052026" "RX1       " "CRM     "
                                    "00004455" + QString("DR HOUSE").leftJustified(40));
  EXPECT_EQ(sequencia("VENDA"), QString::number(n + 1));
}

TEST_F(ComunixTest, VendaSemRespostaOuComRespostaRuim) {
  testkit::SimuladorAutorizador sim("comunix");
  usa(sim);
  comunix::estado().varCartaoComunix = "0000000000123456";
  comunix::estado().intTipoVendaComunix = 2;
  const QString naoConcluida = "Não concluída a operação! Entrar em contato com o suporte da Kvo.";

  // the client never takes the request: it is withdrawn, so nothing can be authorised later
  comunix::estado().cfg.pastaPedido = QDir(root.programFolder()).filePath("ninguem");
  QDir().mkpath(comunix::estado().cfg.pastaPedido);
  testkit::messages().answer(ui::OK);
  comunix::ResultadoVenda r = comunix::ComunixVenda(vendaComunix());
  EXPECT_FALSE(r.enviado);
  EXPECT_FALSE(r.aprovado);
  EXPECT_TRUE(arquivos(comunix::estado().cfg.pastaPedido).isEmpty());
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].text, naoConcluida);
  comunix::estado().cfg.pastaPedido = sim.pedidos();

  struct Caso {
    const char* modo;
    QStringList malformado;
  };
  const Caso casos[] = {{"nunca", {}}, {"malformado", {"0306 CURTA"}}, {"outra_sequencia", {}}};
  for (const Caso& c : casos) {
    testkit::messages().reset();
    testkit::messages().answer(ui::OK);
    testkit::messages().answer(ui::OK);
    sim.responde("0305", {respostaVenda("01")}, c.modo, 0, c.malformado);
    r = comunix::ComunixVenda(vendaComunix());
    EXPECT_TRUE(r.enviado) << c.modo;  // taken by the client: an approval may stand
    EXPECT_FALSE(r.aprovado) << c.modo;
    EXPECT_TRUE(r.autorizacao.isEmpty()) << c.modo;
    ASSERT_EQ(testkit::messages().shown.size(), 2) << c.modo;
    EXPECT_EQ(testkit::messages().shown[0].text, naoConcluida);
    const QString aviso = testkit::messages().shown[1].text;
    EXPECT_TRUE(aviso.startsWith("A aprovação do COMUNIX (") && aviso.contains("pode continuar valendo no COMUNIX (o pedido ") &&
                aviso.endsWith("Cancele-a com o COMUNIX antes de autorizar esta venda de novo."))
        << c.modo << ": " << aviso.toStdString();
  }
  // an approval whose authorisation is no number is no approval
  testkit::messages().reset();
  testkit::messages().answer(ui::OK);
  sim.responde("0305", {respostaVenda("01", "00000ABC12")});
  r = comunix::ComunixVenda(vendaComunix());
  EXPECT_FALSE(r.aprovado);
  EXPECT_EQ(testkit::messages().shown.value(0).text, "Número de autorização inválida!");
}

// The sale reply as clients write it: every readable form approves; a reply that cannot be
// read whole is kept, and either the authorisation legible in it is left for the undo or the
// cashier is told that one may stand.
TEST_F(ComunixTest, VendaComoOClienteEscreve) {
  testkit::SimuladorAutorizador sim("comunix");
  usa(sim);
  comunix::estado().varCartaoComunix = "0000000000123456";
  comunix::estado().intTipoVendaComunix = 2;
  const QString naoConcluida = "Não concluída a operação! Entrar em contato com o suporte da Kvo.";
  enum Fim { Aprova, DesfazAutorizacao, AvisaPendente };
  struct Caso {
    const char* escrita;
    const char* modo;
    Fim fim;
  };
  const Caso casos[] = {
      {"crlf", "imediato", Aprova},          {"lf", "imediato", Aprova},
      {"sem_fim", "imediato", Aprova},       {"duas_vezes", "imediato", Aprova},
      {"lixo", "imediato", Aprova},          {"vazio", "imediato", AvisaPendente},
      {"truncado", "imediato", DesfazAutorizacao}, {"crlf", "atraso", AvisaPendente},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    testkit::messages().reset();
    testkit::messages().answer(ui::OK);
    testkit::messages().answer(ui::OK);
    sim.responde("0305", {respostaVenda("01")}, c.modo, 120);
    sim.escreve("0305", c.escrita);
    const comunix::ResultadoVenda r = comunix::ComunixVenda(vendaComunix());
    const QString resposta = QDir(sim.respostas()).filePath(QString("VendaESTACAO1%1.ret").arg(++n));
    EXPECT_TRUE(r.enviado);
    EXPECT_EQ(r.aprovado, c.fim == Aprova);
    EXPECT_EQ(r.autorizacao, c.fim == AvisaPendente ? QString() : QString("0000004711"));
    EXPECT_EQ(comunix::estado().strAutorizacaoComunix, r.autorizacao);
    const auto& vistas = testkit::messages().shown;
    if (c.fim == Aprova) {
      EXPECT_TRUE(vistas.isEmpty());
      EXPECT_EQ(r.arquivoRetorno, resposta);  // kept until the sale is recorded or undone
      EXPECT_TRUE(QFile::exists(resposta));
    } else {
      ASSERT_EQ(vistas.size(), c.fim == AvisaPendente ? 2 : 1);
      EXPECT_EQ(vistas[0].text, naoConcluida);
      if (c.fim == AvisaPendente) { EXPECT_TRUE(vistas[1].text.contains("VendaESTACAO1" + QString::number(n) + ".ped")); }
      if (QString(c.modo) == "imediato") { EXPECT_TRUE(QFile::exists(resposta)); }  // kept for the support
    }
  }
}

// A sale reply left cut is waited for once, for the exchange's own ten seconds, and then judged
// as the wait left it; no second wait follows.
TEST_F(ComunixTest, VendaCortadaEsperaUmaVezOPrazoDaTroca) {
  testkit::SimuladorAutorizador sim("comunix");
  usa(sim);
  comunix::estado().varCartaoComunix = "0000000000123456";
  comunix::estado().intTipoVendaComunix = 2;
  sim.responde("0305", {respostaVenda("01")});
  sim.escreve("0305", "truncado");
  testkit::messages().answer(ui::OK);
  testkit::messages().answer(ui::OK);
  const qint64 inicio = relogio->ticks();
  const comunix::ResultadoVenda r = comunix::ComunixVenda(vendaComunix());
  const qint64 esperado = qint64(comunix::estado().cfg.espera) * 1000 + 10000;
  EXPECT_GE(relogio->ticks() - inicio, esperado);
  EXPECT_LE(relogio->ticks() - inicio, esperado + 5 * troca::kPassoEsperaMs);
  EXPECT_TRUE(r.enviado);
  EXPECT_FALSE(r.aprovado);
  EXPECT_EQ(testkit::messages().shown.value(0).text, "Não concluída a operação! Entrar em contato com o suporte da Kvo.");
}

TEST_F(ComunixTest, Cancelamento) {
  testkit::SimuladorAutorizador sim("comunix");
  usa(sim);
  sim.responde("9002", {"910201ATIVO"});
  struct Caso {
    QString status;
    QString modo;
    comunix::Cancelamento esperado;
    QString escrita = "crlf";
  };
  const Caso casos[] = {
      {"01", "imediato", comunix::Cancelamento::Feito},
      {"00", "imediato", comunix::Cancelamento::Recusado},
      {"01", "nunca", comunix::Cancelamento::SemResposta},
      {"01", "imediato", comunix::Cancelamento::Feito, "lf"},
      {"00", "imediato", comunix::Cancelamento::Recusado, "sem_fim"},
      {"01", "imediato", comunix::Cancelamento::Feito, "duas_vezes"},
      {"01", "imediato", comunix::Cancelamento::Feito, "lixo"},
      {"01", "imediato", comunix::Cancelamento::SemResposta, "truncado"},
      {"01", "imediato", comunix::Cancelamento::SemResposta, "vazio"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE((c.status + "/" + c.modo + "/" + c.escrita).toStdString());
    sim.responde("0602", {registroComunix(160, {{1, "0603"}, {38, "0000009999"}, {154, c.status}})}, c.modo);
    sim.escreve("0602", c.escrita);
    const comunix::ResultadoCancela r = comunix::ComunixCancela("123456", "4711", Currency::parse("12,34"));
    EXPECT_EQ(r.estado, c.esperado);
    if (c.esperado != comunix::Cancelamento::SemResposta) { EXPECT_EQ(r.autorizacao, "0000009999"); }
    EXPECT_TRUE(arquivos(sim.pedidos()).isEmpty());
    // a reply that could not be read whole stays
    EXPECT_EQ(arquivos(sim.respostas()).size(), c.modo == "imediato" && c.esperado == comunix::Cancelamento::SemResposta);
    for (const QString& f : arquivos(sim.respostas())) QFile::remove(QDir(sim.respostas()).filePath(f));
  }
  ASSERT_TRUE(sim.aguardaPedidos(18));
  EXPECT_EQ(sim.pedidosRecebidos()[1].linhas,
            QStringList{"0602LJ01CX2" "0000000000123456" "0000004711" "000000001234"});
  // an inactive client: the caller's message, nothing sent
  sim.responde("9002", {}, "nunca");
  testkit::messages().answer(ui::OK);
  EXPECT_EQ(comunix::ComunixCancela("123456", "4711", Currency::parse("1")).estado, comunix::Cancelamento::ClienteInativo);
  EXPECT_EQ(testkit::messages().shown.value(0).text,
            "Não foi possível fazer a comunicação com a Comunix, favor avisar ao suporte!");
}

}  // namespace
