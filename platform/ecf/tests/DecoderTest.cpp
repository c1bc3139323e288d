// The answer decoders: each code and status bit of each family's table, reached through
// a fault of the emulated printer, gives its text and its decision.

#include "platform/ecf/AfracDecoder.h"
#include "platform/ecf/BematechDecoder.h"
#include "platform/ecf/DarumaDecoder.h"
#include "platform/ecf/ElginDecoder.h"
#include "platform/ecf/MecafDecoder.h"
#include "platform/ecf/tests/EcfFixture.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "tests/support/main/ScriptedMessages.h"

using namespace ecf;

namespace ecftest {
namespace {

struct CodeCase {
  int code;
  const char* text;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.code; }

// ---- Bematech ----

const CodeCase kBematechCodes[] = {
    {0, "Erro de comunicação com a impressora."},
    {-1, "Erro de execução da função."},
    {-2, "Parâmetro inválido na função."},
    {-3, "Alíquota não programada."},
    {-4, "O arquivo de inicialização BemaFI32.ini não foi encontrado no diretório default. \r"
         "Por favor, copie esse arquivo para o diretório de sistema do Windows.\r"
         "Se for o Windows 95 ou 98 é o diretório 'System' se for o Windows NT é o diretório 'System32'."},
    {-5, "Erro ao abrir a porta de comunicação."},
    {-6, "Impressora desligada ou cabo de comunicação desconectado."},
    {-7, "Banco não encontrado no arquivo BemaFI32.ini."},
    {-8, "Erro ao criar ou gravar no arquivo status.txt ou retorno.txt."},
    {-18, "Não foi possível abrir arquivo INTPOS.001 !"},
    {-19, "Parâmetro diferentes !"},
    {-20, "Transação cancelada pelo Operador !"},
    {-21, "A Transação não foi aprovada !"},
    {-22, "Não foi possível terminal a Impressão !"},
    {-23, "Não foi possível terminal a Operação !"},
    {-24, "Forma de pagamento não programada."},
    {-25, "Totalizador não fiscal não programado."},
    {-26, "Transação já realizada."},
    {-28, "Não há dados para serem impressos."},
};

class BematechCodes : public EcfFixture, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(BematechCodes, ReachTheirTextAndTheOperatorDecides) {
  emu->faults().add({"Bematech_FI_LeituraX", 1, 1, GetParam().code});
  BematechDecoder decoder(bematech(), prompt);
  const qint16 rc = bematech().Bematech_FI_LeituraX();
  prompt.answers = {Cancelar};
  EXPECT_EQ(decoder.VerificaRetornoImpressora(rc, "", "", "Emissão de Cupom Fiscal", true), Abandon);
  ASSERT_EQ(prompt.shown.size(), 1);
  EXPECT_EQ(prompt.shown[0], QString::fromUtf8(GetParam().text));
  EXPECT_TRUE(prompt.blocked[0]);
}

INSTANTIATE_TEST_SUITE_P(Table, BematechCodes, ::testing::ValuesIn(kBematechCodes));

struct BitCase {
  int st1, st2;
  const char* line;
};

const BitCase kBits[] = {
    {128, 0, "Fim de Papel"},
    {64, 0, "Pouco Papel"},
    {32, 0, "Erro no relógio"},
    {16, 0, "Impressora em erro"},
    {8, 0, "Primeiro dado do comando não foi Esc"},
    {4, 0, "Comando inexistente"},
    {2, 0, "Cupom fiscal aberto"},
    {1, 0, "Número de parâmetros inválido no comando"},
    {0, 128, "Tipo de Parâmetro de comando inválido"},
    {0, 64, "Memória fiscal lotada"},
    {0, 32, "Erro na CMOS"},
    {0, 16, "Alíquota não programada"},
    {0, 8, "Capacidade de alíquota programáveis lotada"},
    {0, 4, "Cancelamento não permitido"},
    {0, 2, "CGC/IE do proprietário não programados"},
    {0, 1, "Comando não executado"},
};

void PrintTo(const BitCase& c, std::ostream* os) { *os << c.st1 << "/" << c.st2; }

class BematechBits : public EcfFixture, public ::testing::WithParamInterface<BitCase> {};

TEST_P(BematechBits, AfterACommandDoneStillRaiseTheDialog) {
  Fault f{"Bematech_FI_LeituraX"};
  f.st1 = GetParam().st1;
  f.st2 = GetParam().st2;
  emu->faults().add(f);
  BematechDecoder decoder(bematech(), prompt);
  const qint16 rc = bematech().Bematech_FI_LeituraX();
  EXPECT_EQ(rc, 1);
  prompt.answers = {Retransmitir};
  EXPECT_EQ(decoder.VerificaRetornoImpressora(rc, "", "", "", true), Repeat);
  ASSERT_EQ(prompt.shown.size(), 1);
  EXPECT_EQ(prompt.shown[0], QString("Status da Impressora:  6, %1, %2\r\n%3\r")
                                 .arg(GetParam().st1)
                                 .arg(GetParam().st2)
                                 .arg(QString::fromUtf8(GetParam().line)));
}

INSTANTIATE_TEST_SUITE_P(Table, BematechBits, ::testing::ValuesIn(kBits));

TEST_F(EcfFixture, BematechStatusEdges) {
  BematechDecoder decoder(bematech(), prompt);
  // A command done with a clean status goes on without a dialog; so does a code with no text.
  EXPECT_EQ(decoder.VerificaRetornoImpressora(bematech().Bematech_FI_LeituraX(), "", "", "", true), GoOn);
  emu->faults().add({"Bematech_FI_LeituraX", 1, 1, -9});
  EXPECT_EQ(decoder.VerificaRetornoImpressora(bematech().Bematech_FI_LeituraX(), "", "", "", true), GoOn);
  EXPECT_TRUE(prompt.shown.isEmpty());
  // Bits are listed ST1 from the highest, then ST2.
  EXPECT_EQ(BematechDecoder::statusText(6, 129, 128, "", ""),
            QString::fromUtf8("Status da Impressora:  6, 129, 128\r\nFim de Papel\rNúmero de parâmetros "
                              "inválido no comando\rTipo de Parâmetro de comando inválido\r"));
  EXPECT_EQ(BematechDecoder::statusText(6, 0, 64, "", "").left(34),
            QString::fromUtf8("Status da Impressora:  6, 0, 64\r\nM"));
  EXPECT_EQ(BematechDecoder::statusText(21, 64, 0, "", ""),
            QString::fromUtf8("Status da Impressora: 21\r\nComando não executado"));
  EXPECT_EQ(BematechDecoder::statusText(6, 0, 0, "Número: ", "123"), "Número: 123");
  EXPECT_EQ(BematechDecoder::statusText(6, 2, 0, "Número: ", "123"),
            "Status da Impressora:  6, 2, 0\r\nCupom fiscal aberto\r\r\nNúmero: 123");
  // A refusal of the printer: -27 with its status.
  emu->faults().add({"Bematech_FI_LeituraX", 1, 1, std::nullopt, std::nullopt, 21});
  EXPECT_EQ(decoder.VerificaRetornoImpressora(bematech().Bematech_FI_LeituraX(), "", "", "", true), Repeat);
  EXPECT_EQ(prompt.shown.last(), QString::fromUtf8("Status da Impressora: 21\r\nComando não executado"));
}

// ---- MECAF ----

const CodeCase kMecafCodes[] = {
    {2, "CIF_CANCCUP"},       {-83, "CIF_ERR_FIMPAPEL"}, {-84, "CIF_ERR"},          {-85, "CIF_EMEXECUCAO"},
    {-86, "CIF_ERR_CONFIG"},  {-88, "CIF_ERR_SYS"},      {-89, "CIF_ERR_ANSWER"},   {-90, "CIF_ERR_READSER"},
    {-91, "CIF_ERR_TEMP"},    {-92, "CIF_ERR_PPAPEL"},   {-94, "CIF_IRRECUPERAVEL"}, {-95, "CIF_ERR_MECANICO"},
    {-96, "CIF_ERR_TABERTA"}, {-98, "CIF_OVERFLOW"},     {-99, "CIF_TIMEOUT"},      {-3, "CIF_ERR_SERIAL"},
    {-4, "CIF_ERR_SERIAL"},   {-6, "CIF_ERR_SERIAL"},    {-10, "CIF_ERR_SERIAL"},   {-15, "CIF_ERR_SERIAL"},
    {-18, "CIF_ERR_SERIAL"},  {-22, "CIF_ERR_SERIAL"},   {-29, "CIF_ERR_SERIAL"},   {-32, "CIF_ERR_SERIAL"},
    {-51, "CIF_ERR_SERIAL"},  {-61, "CIF_ERR_SERIAL"},   {-62, "CIF_ERR_SERIAL"},   {-87, "CIF_ERR_SERIAL"},
};

class MecafCodes : public EcfFixture, public ::testing::WithParamInterface<CodeCase> {};

// Every failure ends the action whatever the answer, but the end of the paper: new paper in,
// "Retransmitir" sends the command again.
TEST_P(MecafCodes, ShowTheirNameAndTheReplyAndAbandonButRetransmitAfterNewPaper) {
  mecaf().OpenCif();
  ASSERT_EQ(reply(), 0);
  Fault f{"LeituraX"};
  f.reply = GetParam().code;
  f.text = "FALHA";
  emu->faults().add(f);
  mecaf().LeituraX(0);
  MecafDecoder decoder(mecaf(), MecafTable::Utilities, prompt);
  qint16 intRetorno = 0;
  prompt.answers = {Retransmitir};
  EXPECT_EQ(decoder.TrataRetornoMecaf(intRetorno, true), GetParam().code == -83 ? Repeat : Abandon);
  EXPECT_EQ(intRetorno, GetParam().code);
  ASSERT_EQ(prompt.shown.size(), 1);
  const QString replyText = QString("R30%1FALHA").arg(qAbs(GetParam().code) % 100, 2, 10, QChar('0'));
  EXPECT_EQ(prompt.shown[0], QString("Código do erro => %1. Mensagem => ").arg(GetParam().text) +
                                 replyText.leftJustified(2000, ' '));
  EXPECT_EQ(decoder.strRetornoMecaf().size(), 2000);
  EXPECT_EQ(state().coo, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, MecafCodes, ::testing::ValuesIn(kMecafCodes));

TEST_F(EcfFixture, MecafEndOfPaperCancelledEndsTheAction) {
  mecaf().OpenCif();
  ASSERT_EQ(reply(), 0);
  Fault f{"LeituraX"};
  f.reply = -83;
  emu->faults().add(f);
  mecaf().LeituraX(0);
  MecafDecoder decoder(mecaf(), MecafTable::Utilities, prompt);
  qint16 intRetorno = 0;
  prompt.answers = {Cancelar};
  EXPECT_EQ(decoder.TrataRetornoMecaf(intRetorno, true), Abandon);
}

TEST(MecafDecoderTables, DifferInTheirSerialCodes) {
  struct Row {
    int code;
    bool utilities, coupon, fiscalRecord;
  } rows[] = {{-29, true, false, false}, {-32, true, false, false}, {-28, false, true, false},
              {-23, false, true, false}, {-87, true, true, true},   {1, false, false, false}};
  for (const Row& r : rows) {
    EXPECT_EQ(!MecafDecoder::errorText(r.code, MecafTable::Utilities).isEmpty(), r.utilities) << r.code;
    EXPECT_EQ(!MecafDecoder::errorText(r.code, MecafTable::Coupon).isEmpty(), r.coupon) << r.code;
    EXPECT_EQ(!MecafDecoder::errorText(r.code, MecafTable::FiscalRecord).isEmpty(), r.fiscalRecord) << r.code;
  }
}

TEST_F(EcfFixture, MecafSuccessGoesOnAndAnUnknownCodeRepeatsSilently) {
  mecaf().OpenCif();
  MecafDecoder decoder(mecaf(), MecafTable::Utilities, prompt);
  qint16 rc = 0;
  EXPECT_EQ(decoder.TrataRetornoMecaf(rc, true), GoOn);
  EXPECT_TRUE(decoder.strRetornoMecaf().startsWith("R0100CANAL ABERTO"));
  emu->faults().load("EcfPar reply=1");
  mecaf().EcfPar("41");
  EXPECT_EQ(decoder.TrataRetornoMecaf(rc, true), Neither);
  mecaf().EcfPar("41");
  EXPECT_EQ(decoder.TrataRetornoMecaf(rc, true), GoOn);
  EXPECT_EQ(decoder.strRetornoMecaf().mid(5, 6), "000000");
  EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(EcfFixture, AMecafCodeThatKeepsComingBackEndsInTheDialog) {
  mecaf().OpenCif();
  reply();
  emu->faults().load("EcfPar x* reply=1 text=\"AGUARDE\"");
  MecafDecoder decoder(mecaf(), MecafTable::Utilities, prompt);
  qint16 rc = 0;
  auto send = [&] {
    mecaf().EcfPar("41");
    return decoder.TrataRetornoMecaf(rc, true);
  };
  for (int i = 0; i < MecafDecoder::kMaxSilentRepeats; ++i) ASSERT_EQ(send(), Neither) << i;
  EXPECT_TRUE(prompt.shown.isEmpty());
  prompt.answers = {Retransmitir, Cancelar};
  EXPECT_EQ(send(), Repeat);  // the operator is asked, and may try again
  ASSERT_EQ(prompt.shown.size(), 1);
  EXPECT_TRUE(prompt.shown[0].startsWith("Código do erro => 1. Mensagem => R0301AGUARDE"));
  for (int i = 0; i < MecafDecoder::kMaxSilentRepeats; ++i) ASSERT_EQ(send(), Neither) << i;
  EXPECT_EQ(send(), Abandon);
  EXPECT_EQ(prompt.shown.size(), 2);
}

// ---- Daruma, AFRAC ----

TEST_F(EcfFixture, DarumaShowsStatusAndExtendedCodeWithTheNormalPointer) {
  struct PointerPrompt : RecordingPrompt {
    int MostraErroEcf(const QString& m, bool b) override {
      pointers.append(ui::screen().MousePointer());
      return RecordingPrompt::MostraErroEcf(m, b);
    }
    QList<int> pointers;
  } p;
  DarumaDecoder decoder(daruma(), p);
  ui::screen().setMousePointer(ui::vbHourglass);
  ASSERT_EQ(daruma().Daruma_FI_VendeItem("1", "A", "01", "I", "01", 2, "00001.00", "$", "0"), -27);
  p.answers = {Cancelar};
  EXPECT_EQ(decoder.TrataRetornoDaruma(true), Abandon);
  EXPECT_EQ(p.shown.value(0), "Ack => 6 / St1 => 0 / St2 => 1 / Mensagem => 003");
  EXPECT_EQ(p.pointers.value(0), ui::vbDefault);
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbHourglass);

  emu->faults().load("Daruma_FI_LeituraX result=0 ack=21 st1=128 code=099");
  ASSERT_EQ(daruma().Daruma_FI_LeituraX(), 0);
  p.answers = {Retransmitir};
  EXPECT_EQ(decoder.TrataRetornoDaruma(true), Repeat);
  EXPECT_EQ(p.shown.value(1), "Ack => 21 / St1 => 128 / St2 => 0 / Mensagem => 099");
  EXPECT_EQ(DarumaDecoder::message(-1, 0, 0, " 12 "), "Ack => -1 / St1 => 0 / St2 => 0 / Mensagem => 12");
}

TEST_F(EcfFixture, AfracShowsTheErrorCodeAndMessage) {
  AfracDecoder decoder(afrac(), prompt);
  qint16 rc = afrac().AFRAC_LeituraX();  // the port is closed
  EXPECT_EQ(rc, static_cast<int>(Refusal::PortClosed));
  prompt.answers = {Cancelar};
  EXPECT_EQ(decoder.TrataRetornoAfrac(rc, true), Abandon);
  EXPECT_EQ(rc, 0);  // the result of the error read
  EXPECT_EQ(prompt.shown.value(0), QString("Código do erro => %1\r\nMensagem => PORTA DE COMUNICACAO FECHADA")
                                       .arg(int(Refusal::PortClosed), 4, 10, QChar('0')));
  EXPECT_EQ(decoder.strEcfMsgErro().size(), 80);

  emu->faults().load(R"(AFRAC_AbrirPorta result=7 code=" 7" text="  PORTA OCUPADA  ")");
  rc = afrac().AFRAC_AbrirPorta("");
  EXPECT_EQ(rc, 7);
  prompt.answers = {Prosseguir};
  EXPECT_EQ(decoder.TrataRetornoAfrac(rc, false), GoOn);
  EXPECT_EQ(prompt.shown.value(1), "Código do erro =>  7  \r\nMensagem => PORTA OCUPADA");
  EXPECT_FALSE(prompt.blocked.value(1));
}

// ---- Elgin ----

struct ElginCase {
  int code;
  const char* text;
  const char* title;
};

void PrintTo(const ElginCase& c, std::ostream* os) { *os << c.code; }

const ElginCase kElginCodes[] = {
    {-2, "Parâmetro inválido na função.", "Vesk-R2"},
    {-4, "O arquivo de inicialização Elgin.ini não foi encontrado no diretório de sistema do Windows.",
     "Vesk-R2"},
    {-5, "Erro ao abrir a porta de comunicação.", "Vesk-R2"},
    {-27, "Status da impressora diferente de 6,0,0 (ACK, ByVal ST1 e ST2).", "Vesk-R2"},
    {-8, "Ocorreu um erro desconhecido. Erro nº -8", "Vesk-R2"},
    {3, "Ocorreu um erro desconhecido. Erro nº 3", "Vesk-R2"},
};

class ElginCodes : public EcfFixture, public ::testing::WithParamInterface<ElginCase> {};

TEST_P(ElginCodes, ShowTheirTextInACriticalBox) {
  emu->faults().add({"Elgin_LeituraX", 1, 1, GetParam().code});
  ElginDecoder decoder(elgin());
  testkit::messages().answer(ui::OK);
  EXPECT_FALSE(decoder.TrataRetornoElgin(elgin().Elgin_LeituraX()));
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].text, QString::fromUtf8(GetParam().text));
  EXPECT_EQ(testkit::messages().shown[0].title, QString::fromUtf8(GetParam().title));
  EXPECT_EQ(testkit::messages().shown[0].style, ui::OKOnly | ui::Critical);
}

INSTANTIATE_TEST_SUITE_P(Table, ElginCodes, ::testing::ValuesIn(kElginCodes));

TEST_F(EcfFixture, ElginReadsThePrinterErrorAfterZero) {
  ElginDecoder decoder(elgin());
  EXPECT_TRUE(decoder.TrataRetornoElgin(elgin().Elgin_LeituraX()));
  EXPECT_TRUE(testkit::messages().shown.isEmpty());
  testkit::messages().answer(ui::OK);
  EXPECT_FALSE(decoder.TrataRetornoElgin(elgin().Elgin_TerminaFechamentoCupom("x")));
  const QString text = QString("Erro nº: %1 - ").arg(int(Refusal::NoCoupon)) +
                       refusalText(Refusal::NoCoupon).leftJustified(100, ' ');
  EXPECT_EQ(testkit::messages().shown.value(0).text, text);
  EXPECT_EQ(testkit::messages().shown.value(0).title, "Vesk-R2 - Erro na comunicação.");
  emu->faults().load("Elgin_LeituraX result=0\nElgin_RetornoImpressora result=0");
  testkit::messages().answer(ui::OK);
  EXPECT_FALSE(decoder.TrataRetornoElgin(elgin().Elgin_LeituraX()));
  EXPECT_EQ(testkit::messages().shown.value(1).text, "Erro na comunicação.");
  EXPECT_EQ(testkit::messages().shown.value(1).title, "Vesk-R2");
}

// ---- the dialog's default stand-in and the answer map ----

TEST(ErrorPromptDefault, AsksThroughTheMessageServiceAndMapsTheButtons) {
  MessageErrorPrompt p;
  struct Row {
    bool block;
    int button, answer;
  } rows[] = {{true, ui::Retry, Retransmitir}, {true, ui::Cancel, Cancelar}, {false, ui::Retry, Retransmitir},
              {false, ui::Abort, Cancelar},   {false, ui::Ignore, Prosseguir}, {false, ui::OK, Retransmitir}};
  for (const Row& r : rows) {
    testkit::messages().reset();
    testkit::messages().answer(r.button);
    EXPECT_EQ(p.MostraErroEcf("falhou", r.block), r.answer);
    ASSERT_EQ(testkit::messages().shown.size(), 1);
    EXPECT_EQ(testkit::messages().shown[0].title, "Erro da Impressora Fiscal");
    EXPECT_EQ(testkit::messages().shown[0].style,
              (r.block ? ui::RetryCancel : ui::AbortRetryIgnore) | ui::Critical);
    EXPECT_EQ(testkit::messages().beeps, 1);
  }
  EXPECT_EQ(&errorPrompt(), &errorPrompt());
  for (auto [answer, decision] : {std::pair{1, 2}, {2, 1}, {3, 3}, {0, 0}, {7, 0}})
    EXPECT_EQ(decisionOf(answer), decision);
}

}  // namespace
}  // namespace ecftest
