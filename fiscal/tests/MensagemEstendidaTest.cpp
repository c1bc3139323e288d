// The closing message of the extended layout, line by line, in its Bematech and MFD forms
// and both cases, over a recorded order.

#include "fiscal/MensagemEstendida.h"
#include "fiscal/tests/CupomFixture.h"

namespace cupomtest {
namespace {

using fiscal::Leiaute;

QString l48Msg(const QString& t) { return t.leftJustified(48, ' '); }

class MensagemEstendidaTest : public CupomTest {};

TEST_P(MensagemEstendidaTest, LinesOfEachCaseAndForm) {
  parametro(6, "93", "GERAL", "S");
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_web) values (5, 'POR CODIGO', 9, 9)");
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv, con_web) values (6, 'TRES CHAVES', 0, 0)");
  cnnBanco.Execute("insert into medicos (med_codigo, med_nome, med_crm) values (1, 'DR PAULO', 'CRM1')");
  const QString vendedor = "Vendedor: ANA         Caixa: operadora1";
  const QString parc = l48Msg("Parc  Vencimento  -- Pago --  - Valor --") + l48Msg(" 01   18/01/2010  18/12/2009       20,00");
  const QString longa(50, 'X');
  struct Caso {
    const char* nome;
    Leiaute leiaute;
    bool casoM;
    QVariant cartao, autorizacao, chapa, conCodigo, crm;
    QString esperado;
  } casos[] = {
      {"Bematech M, card, Chapa, physician", Leiaute::Bematech, true, "123", "A1", "77", 6, "CRM1",
       parc + l48Msg("123-JOSE") + l48Msg("6-TRES CHAVES") + l48Msg("Aut.: A1  Chapa: 77") + l48Msg("CONSUMIDOR") +
           l48Msg("RUA DAS FLORES, 10") + l48Msg("CRM: CRM1 - DR PAULO") + vendedor + QString(96, ' ')},
      {"Bematech R, no card: the customer's card line, company by its code", Leiaute::Bematech, false, {}, "A1", {}, 5, {},
       l48Msg("   CONSUMIDOR") + l48Msg("5-POR CODIGO") + l48Msg("CRM: ") + vendedor + QString(96, ' ')},
      {"Bematech R, a long authorisation goes whole", Leiaute::Bematech, false, "123", longa, {}, {}, {},
       l48Msg("123-JOSE") + "Aut.: " + longa + l48Msg("CRM: ") + vendedor + QString(96, ' ')},
      {"MFD R with a card: company by its code, buyer lines", Leiaute::BematechMfd, false, "123", "A1", {}, 5, "CRM1",
       l48Msg("123-JOSE") + l48Msg("5-POR CODIGO") + l48Msg("Aut.: A1") + l48Msg("CONSUMIDOR") +
           l48Msg("RUA DAS FLORES, 10") + vendedor},
      {"MFD M without a card: company by the three keys (Null as 0)", Leiaute::BematechMfd, true, {}, "A1", {}, 6, {},
       parc + l48Msg("6-TRES CHAVES") + l48Msg("CONSUMIDOR") + l48Msg("RUA DAS FLORES, 10") + vendedor},
  };
  pedido("20");
  parcela(1, QDate(2010, 1, 18), "000000030", "20");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("update pedidos set ped_cartao = ?, ped_cartao_nome = 'JOSE', ped_autorizacao = ?, ped_chapa = ?,"
                     " con_codigo = ?, med_crm = ?",
                     {c.cartao, c.autorizacao, c.chapa, c.conCodigo, c.crm});
    fiscal::DadosCupom d;
    d.ped_numero = 100;
    d.ped_compl = "A";
    QString texto;
    ASSERT_TRUE(fiscal::MensagemEstendida::Mensagem(c.leiaute, d, c.casoM, texto));
    EXPECT_EQ(texto, c.esperado);
  }
}

TEST_P(MensagemEstendidaTest, ReceiptLinesNeverFillNegatively) {
  pedido("20");
  cnnBanco.Execute("update pedidos set ped_cartao = ?, ped_cartao_nome = ?, ped_autorizacao = ?",
                   {QString(30, 'C'), QString(30, 'N'), QString(45, 'A')});
  parcela(100, QDate(2010, 1, 18), "000000001", "1000000");
  fiscal::DadosCupom d;
  d.ped_numero = 100;
  d.ped_compl = "A";
  QStringList linhas;
  ASSERT_TRUE(fiscal::MensagemEstendida::Vinculado(Leiaute::BematechMfd, d, linhas));
  ASSERT_GE(linhas.size(), 8);
  EXPECT_EQ(linhas[2], " 100   18/01/2010              1.000.000,00        ");  // whole, wider than 48
  EXPECT_EQ(linhas[5], QString(30, 'C') + "-" + QString(17, 'N'));  // cut to its line
  EXPECT_EQ(linhas[6], "Aut.: " + QString(45, 'A'));  // whole
}

// The second port's payment form (6/"131") is read only where 6/"130" says there is one: with
// "N" a card sale's receipt asks nothing, with "S" it prints for that form alone.
TEST_P(MensagemEstendidaTest, TheSecondPortsFormIsReadOnlyWhereItIsUsed) {
  fiscal::DadosCupom d;
  d.strFormaVinculado = "CARTAO";
  parametro(6, "130", "GERAL", "N");
  cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = '131'");
  EXPECT_TRUE(fiscal::MensagemEstendida::SegundaPortaBematech(d));
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  parametro(6, "130", "GERAL", "S");
  parametro(6, "131", "GERAL", "CARTAO");
  EXPECT_TRUE(fiscal::MensagemEstendida::SegundaPortaBematech(d));
  parametro(6, "131", "GERAL", "CHEQUE");
  EXPECT_FALSE(fiscal::MensagemEstendida::SegundaPortaBematech(d));
  EXPECT_TRUE(msgs().shown.isEmpty());
}

VESK_DB_SUITE(MensagemEstendidaTest);

}  // namespace
}  // namespace cupomtest
