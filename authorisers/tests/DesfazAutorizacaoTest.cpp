// The undo of a sale's agreement-card authorisation: which terminal asks whom with what, and
// how each answer (done, refused, none) comes back; what cannot be asked for is no answer.

#include "authorisers/DesfazAutorizacao.h"

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "tests/support/kit/AutorizadorRoteirizado.h"
#include "tests/support/kit/Session.h"

namespace {

using convenio::AutorizacaoVenda;
using convenio::Desfazimento;
using convenio::ResultadoDesfaz;
using vb::Currency;

class DesfazAutorizacaoTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, pos_conexao) values "
                     "(1, 1, 1, ' http://cartao/servico?wsdl ')");
  }
  ResultadoDesfaz desfaz(const QVariant& terminal, const QString& autorizacao = "1234567890",
                         const char* total = "50,00", const QString& cartao = "6012345678") {
    return convenio::DesfazAutorizacao(aut, cnnBanco, 1, 1,
                                       AutorizacaoVenda{terminal, cartao, autorizacao, Currency::parse(total)});
  }
  testkit::AutorizadorRoteirizado aut;
};

TEST_P(DesfazAutorizacaoTest, TheWebServiceGetsTheAuthorisationWithoutItsLastDigitsAndTheCents) {
  struct Caso {
    const char* nome;
    std::optional<QString> resposta;
    Desfazimento estado;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"an empty answer: undone", QString(), Desfazimento::Feito, ""},
      {"a message: refused with its text", QString("erro=1;mensagem=Autorização já faturada"), Desfazimento::Recusado,
       "Autorização já faturada"},
      {"no marker: from the 9th character", QString("ERRO 17:PRAZO VENCIDO"), Desfazimento::Recusado, "PRAZO VENCIDO"},
      {"the call failed or timed out", std::nullopt, Desfazimento::SemResposta, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    aut.chamadas.clear();
    aut.responde("cancelaautor", c.resposta);
    const ResultadoDesfaz r = desfaz(1);
    EXPECT_EQ(r.estado, c.estado);
    EXPECT_EQ(r.mensagem, c.mensagem);
    if (c.estado == Desfazimento::SemResposta) { EXPECT_EQ(r.erro, "sem resposta roteirizada"); }
    ASSERT_EQ(aut.chamadas.size(), 1);
    EXPECT_EQ(aut.chamadas[0].metodo, "cancelaautor");
    EXPECT_EQ(aut.chamadas[0].argumentos, QStringList({"http://cartao/servico?wsdl", "12345678", "5000"}));
  }
  EXPECT_EQ(convenio::AutorizacaoWeb(" 0012345 "), "123");
  EXPECT_EQ(convenio::AutorizacaoWeb("12"), "");
  EXPECT_EQ(convenio::CentavosWeb(Currency::parse("12,345")), "1234");  // half to even
  EXPECT_EQ(convenio::CentavosWeb(Currency::parse("12,355")), "1236");
}

TEST_P(DesfazAutorizacaoTest, ComunixAnswersComeBackAsTheyAreAndOtherTerminalsAskNobody) {
  comunix::ResultadoCancela feito;
  feito.estado = comunix::Cancelamento::Feito;
  feito.autorizacao = "0000004711";
  comunix::ResultadoCancela recusado;
  recusado.estado = comunix::Cancelamento::Recusado;
  aut.respondeCancela(feito);
  aut.respondeCancela(recusado);
  aut.respondeCancela({});

  ResultadoDesfaz r = desfaz(99, " 4321 ", "12,34", " 6012345678 ");
  EXPECT_EQ(r.estado, Desfazimento::Feito);
  EXPECT_EQ(r.autorizacao, "0000004711");
  EXPECT_EQ(desfaz(99).estado, Desfazimento::Recusado);
  r = desfaz(99);
  EXPECT_EQ(r.estado, Desfazimento::SemResposta);
  EXPECT_FALSE(r.erro.isEmpty());
  ASSERT_EQ(aut.metodo("Cancela").size(), 3);
  EXPECT_EQ(aut.metodo("Cancela")[0].argumentos, QStringList({"6012345678", "4321", "12,34"}));

  aut.chamadas.clear();
  for (const QVariant& t : {QVariant(2), QVariant(), QVariant(""), QVariant(0)}) EXPECT_EQ(desfaz(t).estado, Desfazimento::NadaAFazer);
  EXPECT_TRUE(aut.chamadas.isEmpty());
}

TEST_P(DesfazAutorizacaoTest, WhatCannotBeAskedForIsNoAnswerAndAsksNobody) {
  struct Caso {
    const char* nome;
    int terminal;
    QString autorizacao, cartao;
  };
  const Caso casos[] = {
      {"no authorisation", 1, " ", "6012345678"},
      {"an authorisation that is not a number", 1, "12A45", "6012345678"},
      {"a COMUNIX sale without its card", 99, "4321", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const ResultadoDesfaz r = desfaz(c.terminal, c.autorizacao, "10,00", c.cartao);
    EXPECT_EQ(r.estado, Desfazimento::SemResposta);
    EXPECT_FALSE(r.erro.isEmpty());
  }
  cnnBanco.Execute("update pos set pos_conexao = null");
  const ResultadoDesfaz r = desfaz(1);
  EXPECT_EQ(r.estado, Desfazimento::SemResposta);
  EXPECT_TRUE(r.erro.contains("endereço")) << r.erro.toStdString();
  EXPECT_TRUE(aut.chamadas.isEmpty());
}

VESK_DB_SUITE(DesfazAutorizacaoTest);

}  // namespace
