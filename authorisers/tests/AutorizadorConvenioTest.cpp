// The real agreement-card authoriser against the SOAP peer: each web method's arguments in
// order, EfetuaVenda enciphered both ways, and the failures (fault, unreachable description).

#include "authorisers/AutorizadorConvenio.h"
#include "authorisers/tests/CartaoWebFixture.h"

namespace {

class AutorizadorConvenioTest : public cartaowebtest::CartaoWebTest {};

TEST_P(AutorizadorConvenioTest, MetodosChegamComSeusArgumentos) {
  auto& aut = convenio::Autorizador();
  const QString e = cenario->endereco();
  cenario->responde("GeraAutorizacao", {"234567", "1", "1000", "77", "segredo", "12"}, "Autoriza: 0000000815");
  cenario->responde("InformarProdutos", {"8", "P1|P2"}, "");
  cenario->responde("InformaNF", {"815", "000123", "S"}, "ok");
  cenario->responde("cancelaautor", {"815", "1000"}, "");
  cenario->responde("EfetuaVenda", {}, Criptografa("Autorizacao = 0000000072\nsaldo"));
  EXPECT_EQ(aut.GeraAutorizacao(e, "234567", "1", "1000", "77", "segredo", 12), "Autoriza: 0000000815");
  EXPECT_EQ(aut.InformarProdutos(e, "8", "P1|P2"), "");
  EXPECT_EQ(aut.InformaNF(e, "815", "000123", "S"), "ok");
  EXPECT_EQ(aut.cancelaautor(e, "815", "1000"), "");
  const QStringList plano{"77", "segredo", "1234567", "1000,5", "1", "CHAVE"};
  EXPECT_EQ(aut.EfetuaVenda(e, plano), "Autorizacao = 0000000072\nsaldo");
  const auto pedidos = cenario->pedidos();
  ASSERT_EQ(pedidos.size(), 5);
  EXPECT_EQ(pedidos[4].metodo, "EfetuaVenda");
  QStringList decifrados;
  for (const QString& a : pedidos[4].argumentos) decifrados << Descriptografa(a);
  EXPECT_EQ(decifrados, plano);
  EXPECT_EQ(pedidos[0].soapAction, "\"urn:ServicoCartao#GeraAutorizacao\"");
}

TEST_P(AutorizadorConvenioTest, FalhasDevolvemNadaComOErro) {
  auto& aut = convenio::Autorizador();
  {
    testkit::CenarioSoap falha(QStringLiteral("falha"));
    QString erro;
    EXPECT_FALSE(aut.GeraAutorizacao(falha.endereco(), "1", "2", "3", "4", "5", 6, &erro));
    EXPECT_TRUE(erro.contains("Servidor indisponível")) << erro.toStdString();
  }
  QString erro;
  EXPECT_FALSE(aut.cancelaautor(QString(), "815", "1000", &erro));
  EXPECT_FALSE(erro.isEmpty());
  // An empty answer of EfetuaVenda is an empty plain answer (nothing to decipher).
  cenario->responde("EfetuaVenda", {}, "");
  EXPECT_EQ(aut.EfetuaVenda(cenario->endereco(), {"1", "2", "3", "4", "5", "6"}), "");
}

VESK_DB_SUITE(AutorizadorConvenioTest);

}  // namespace
