// The SOAP client against the test peer: the description read (endpoint, soapAction, parts in
// order, rpc and document style), the envelope as the peer got it, and every failure as an
// error with its description; the time-out counted on the clock service.

#include "platform/net/ClienteSoap.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/main/Backends.h"
#include "tests/support/main/ServidorSoap.h"

#include <QElapsedTimer>

namespace {

// The peer is a process of its own: its replies are waited for on the real clock (the test's
// stepping clock would run a 30 s limit out in a few hundred real milliseconds).
class ClienteSoapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VESK_REQUIRE_SOAP();
    antigo_ = ui::setClock(std::make_shared<testkit::RelogioReal>(ui::clock().now()));
  }
  void TearDown() override {
    if (antigo_) ui::setClock(antigo_);
  }
  std::shared_ptr<ui::Clock> antigo_;
};

TEST_F(ClienteSoapTest, ChamaPorNomeComAsPartesEmOrdem) {
  testkit::CenarioSoap c;
  c.responde("consultaNome", {"MARIA & CIA", "12", "S"}, "linha1\nlinha2 <b>\r\n");
  net::ClienteSoap soap;
  ASSERT_TRUE(soap.MSSoapInit(c.endereco())) << soap.erro().toStdString();
  soap.ConnectorProperty("Timeout", "120000");
  EXPECT_EQ(soap.timeoutMs(), 120000);
  const auto r = soap.Chama("consultaNome", {"MARIA & CIA", "12", "S"});
  ASSERT_TRUE(r) << soap.erro().toStdString();
  EXPECT_EQ(*r, "linha1\nlinha2 <b>\r\n");
  const auto pedidos = c.pedidos();
  ASSERT_EQ(pedidos.size(), 1);
  EXPECT_EQ(pedidos[0].metodo, "consultaNome");
  EXPECT_EQ(pedidos[0].argumentos, QStringList({"MARIA & CIA", "12", "S"}));
  EXPECT_EQ(pedidos[0].soapAction, "\"urn:ServicoCartao#consultaNome\"");
  EXPECT_TRUE(pedidos[0].envelope.contains("<nome>MARIA &amp; CIA</nome><empresa>12</empresa><tipo>S</tipo>"))
      << pedidos[0].envelope.toStdString();
  EXPECT_TRUE(pedidos[0].envelope.contains("xmlns:m=\"urn:ServicoCartao\""));
}

TEST_F(ClienteSoapTest, EstiloDocumentoEPrimeiroServico) {
  testkit::CenarioSoap c;
  c.modo("", "servico_doc.wsdl");
  c.responde("Eco", {}, "ok");
  net::ClienteSoap soap;
  ASSERT_TRUE(soap.MSSoapInit(c.endereco())) << soap.erro().toStdString();
  EXPECT_TRUE(soap.endpoint().endsWith("/soap")) << soap.endpoint().toStdString();
  EXPECT_EQ(soap.Chama("Eco", {"a", "2"}).value_or("nada"), "ok");
  const auto p = c.pedidos();
  ASSERT_EQ(p.size(), 1);
  EXPECT_EQ(p[0].soapAction, "\"urn:ServicoDoc/Eco\"");
  EXPECT_TRUE(p[0].envelope.contains("<m:texto>a</m:texto><m:vezes>2</m:vezes>")) << p[0].envelope.toStdString();
}

TEST_F(ClienteSoapTest, FalhasSaoErrosComDescricao) {
  struct Caso { const char *cenario, *erro; };
  for (const Caso& k : {Caso{"falha", "Falha SOAP: Servidor indisponível"}, Caso{"http500", "Erro HTTP 500"},
                        Caso{"malformado", "Resposta do serviço ilegível"}}) {
    testkit::CenarioSoap c(k.cenario);
    net::ClienteSoap soap;
    ASSERT_TRUE(soap.MSSoapInit(c.endereco())) << k.cenario << ": " << soap.erro().toStdString();
    EXPECT_FALSE(soap.Chama("consultacartao", {"1", "S"})) << k.cenario;
    EXPECT_TRUE(soap.erro().startsWith(QString::fromUtf8(k.erro))) << soap.erro().toStdString();
  }
  testkit::CenarioSoap ilegivel("descricao_ilegivel");
  net::ClienteSoap soap;
  EXPECT_FALSE(soap.MSSoapInit(ilegivel.endereco()));
  EXPECT_TRUE(soap.erro().startsWith(QString::fromUtf8("Descrição do serviço ilegível"))) << soap.erro().toStdString();
  EXPECT_FALSE(soap.Chama("consultacartao", {"1", "S"}));
  // A method the description lacks, and a reply the scenario has not got (a fault).
  testkit::CenarioSoap c;
  ASSERT_TRUE(soap.MSSoapInit(c.endereco()));
  EXPECT_FALSE(soap.Chama("naoexiste", {}));
  EXPECT_FALSE(soap.Chama("consultacartao", {"1", "S"}));
  EXPECT_TRUE(soap.erro().contains("Nenhuma resposta")) << soap.erro().toStdString();
}

TEST_F(ClienteSoapTest, TempoEsgotadoNoRelogioDoSistema) {
  testkit::CenarioSoap c("demora");
  auto relogio = std::make_shared<testkit::RelogioPasso>();
  auto antigo = ui::setClock(relogio);
  net::ClienteSoap soap;
  ASSERT_TRUE(soap.MSSoapInit(c.endereco()));
  soap.ConnectorProperty("Timeout", "120000");
  QElapsedTimer real;
  real.start();
  EXPECT_FALSE(soap.Chama("consultacartao", {"1", "S"}));
  // On the real clock the wait would last 120 s; half of it still tells the two apart on a
  // loaded machine, where the stepping clock's slices themselves take seconds.
  EXPECT_LT(real.elapsed(), 60000);
  EXPECT_GE(relogio->ticks(), 120000);
  EXPECT_TRUE(soap.erro().contains("Tempo de espera esgotado (120000 ms)")) << soap.erro().toStdString();
  ui::setClock(antigo);
}

}  // namespace
