// The readers of the printer's identity and counters, against the emulated printer.

#include "fiscal/LeitoresEcf.h"
#include "fiscal/tests/NfpFixture.h"
#include "platform/ecf/Faults.h"

using namespace FuncoesNfp;

namespace nfptest {
namespace {

class LeitoresEcfTest : public NfpTest {};

TEST_P(LeitoresEcfTest, MecafRepliesGiveTheValuesAtTheirPositions) {
  ecf::FiscalState s = ecf::FiscalState::initial();
  s.coo = 4711;
  s.crz = 41;
  s.cro = 3;
  s.grandTotal = 123456789012345678LL;
  s.day.gross = 98765;
  s.fabrication = QStringLiteral("MC01234567");
  s.orderNumber = 12;
  iniciaEmulador(s);
  mecaf().OpenCif();
  EXPECT_EQ(LeContadorOrdemOperacao(), 4711);
  EXPECT_EQ(LeContadorReducaoZ(), 41);
  EXPECT_EQ(LeContadorReinicioOperacao(), 3);
  EXPECT_EQ(LeVendaBrutaDiaria(), 98765);
  EXPECT_EQ(LeGrandeTotal(), "0123456789012345678");
  EXPECT_EQ(LeDataImpressora(), "18/12/2009");
  EXPECT_EQ(LeNumeroFabricacaoECF(), "MC01234567");
  EXPECT_EQ(LeNumeroOrdemECF(), "000012");
  EXPECT_EQ(LeIndicadorArredondamento(), "T");
  const QString tabela = LeTabelaAliquotas();
  EXPECT_TRUE(tabela.startsWith("00T180001T120002T070003T250004T040005T0500")) << qPrintable(tabela);
  EXPECT_EQ(tabela, tabela.trimmed());
  EXPECT_EQ(IndiceFormaPagamentoMecaf("CARTAO"), 3);
  EXPECT_EQ(IndiceFormaPagamentoMecaf("INEXISTENTE"), -1);
  EXPECT_TRUE(prompt->shown.isEmpty());
}

TEST_P(LeitoresEcfTest, AnAbandonedMecafReadingGivesItsEmptyValue) {
  mecaf().OpenCif();
  emu->faults().load("EcfPar x* reply=-99");
  EXPECT_EQ(LeContadorOrdemOperacao(), 0);
  EXPECT_EQ(LeGrandeTotal(), "");
  EXPECT_EQ(IndiceFormaPagamentoMecaf("DINHEIRO"), -1);
  ASSERT_FALSE(prompt->shown.isEmpty());
  EXPECT_TRUE(prompt->shown.first().startsWith("Código do erro => CIF_TIMEOUT. Mensagem => "));
  EXPECT_TRUE(prompt->blocked.first());
}

TEST_P(LeitoresEcfTest, AGarbledReplyFieldRaises) {
  mecaf().OpenCif();
  emu->faults().load("EsperaResposta result=0 text=\"ABCDEFGHIJKL\"");
  EXPECT_THROW(LeContadorOrdemOperacao(), vb::Error);
}

TEST_P(LeitoresEcfTest, TheModelFollowsTheStationRule) {
  parametro(6, "08", "ESTACAO1", "BEMATECH");
  EXPECT_EQ(ModeloLeitores(), ModeloNfp::Mecaf);  // 6/"123" "N": the station row is ignored
  parametro(6, "123", "GERAL", "S");
  EXPECT_EQ(ModeloLeitores(), ModeloNfp::Bematech);
  parametro(6, "08", "ESTACAO1", "bematechmfd");
  EXPECT_EQ(ModeloLeitores(), ModeloNfp::Afrac);
}

TEST_P(LeitoresEcfTest, IdentityOnEveryLibraryAndThePortClosedAfterAnAbandon) {
  ecf::FiscalState s = ecf::FiscalState::initial();
  s.fabrication = QStringLiteral("BE99");
  s.orderNumber = 7;
  iniciaEmulador(s);
  for (const char* modelo : {"BEMATECH", "Afrac", "DARUMA"}) {
    defineModelo(modelo);
    emu->clearCalls();
    EXPECT_EQ(LeNumeroFabricacaoECF(), "BE99") << modelo;
    EXPECT_EQ(chamadas().first(), "AFRAC_AbrirPorta") << modelo;
    EXPECT_EQ(chamadas().last(), "AFRAC_FecharPorta") << modelo;
  }
  EXPECT_EQ(LeNumeroOrdemECF().toInt(), 7);

  // The reading abandoned at the printer: empty, and the port opened is closed again.
  emu->clearCalls();
  emu->faults().load("AFRAC_LerInformacaoImpressora result=5 code=0005 text=\"ERRO\"");
  EXPECT_EQ(LeNumeroFabricacaoECF(), "");
  EXPECT_EQ(chamadas().last(), "AFRAC_FecharPorta");
  // An abandoned port opening reads nothing and closes nothing.
  emu->clearCalls();
  emu->faults().load("AFRAC_AbrirPorta result=5 code=0005 text=\"ERRO\"");
  EXPECT_EQ(LeNumeroFabricacaoECF(), "");
  EXPECT_FALSE(chamadas().contains("AFRAC_LerInformacaoImpressora"));
}

VESK_DB_SUITE(LeitoresEcfTest);

}  // namespace
}  // namespace nfptest
