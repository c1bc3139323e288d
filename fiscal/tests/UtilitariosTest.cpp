// The ECF utilities window on each printer family against the emulated printer: the driver
// calls each button sends, its confirmations and input boxes, and on MECAF the mirror rows.

#include "fiscal/frmvenUtilitarios.h"
#include "fiscal/tests/NfpFixture.h"
#include "fiscal/EspelhoFiscal.h"
#include "fiscal/GeracaoNfp.h"
#include "tests/support/rede/IdasEscala.h"
#include "platform/ecf/Faults.h"
#include "platform/ui/Screen.h"

#include <QTest>

namespace nfptest {
namespace {

// What the printer must hold before the button.
enum Preparo { Nada, CupomPago, VinculadoFechado, VinculadoAberto };

struct CasoUtil {
  const char* modelo;
  const char* botao;
  Preparo preparo;
  QStringList chamadas;
};

// Calls that read status, errors, replies or counters: not the commands under test.
bool leitura(const QString& f) {
  static const QStringList r = {"Bematech_FI_RetornoImpressora", "Daruma_FI_RetornoImpressora",
                                "Daruma_FI_RetornaErroExtendido", "AFRAC_PegarCodigoErro", "Elgin_RetornoImpressora",
                                "EsperaResposta", "EcfPar", "EcfID", "TransTabAliquotas"};
  return r.contains(f);
}

class UtilitariosTest : public NfpTest {
 protected:
  void SetUp() override {
    NfpTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    parametro(6, "79", "GERAL", "S");
  }

  void prepara(Preparo p) {
    if (p == Nada) return;
    ASSERT_TRUE(emu->openCoupon({}, {}, {}).ok());
    ecf::ItemSale item;
    item.code = "1";
    item.description = "DIPIRONA";
    item.unit = "UN";
    item.taxCode = "FF";
    item.quantity = 1000;
    item.unitPrice = 10000;
    ASSERT_TRUE(emu->sellItem(item).ok());
    ASSERT_TRUE(emu->beginClosing().ok());
    ASSERT_TRUE(emu->pay(3, 1000).ok());
    ASSERT_TRUE(emu->closeCoupon({}).ok());
    if (p == CupomPago) return;
    ASSERT_TRUE(emu->openLinked({}, std::nullopt, std::nullopt).ok());
    if (p == VinculadoAberto) return;
    ASSERT_TRUE(emu->closeLinked().ok());
  }

  QStringList comandos() const {
    QStringList r;
    for (const auto& c : emu->calls())
      if (!leitura(c.function)) r << c.function;
    return r;
  }
  QStringList argumentos(const QString& funcao) const {
    for (const auto& c : emu->calls())
      if (c.function == funcao) return c.args;
    return {};
  }

  void clica(frmvenUtilitarios& w, const char* botao) {
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(botao));
    ASSERT_NE(b, nullptr) << botao;
    QTest::mouseClick(b, Qt::LeftButton);
  }
};

QStringList kAfrac(std::initializer_list<QString> meio) {
  QStringList l{"AFRAC_AbrirPorta"};
  l << QStringList(meio);
  l << "AFRAC_FecharPorta";
  return l;
}
QStringList kMecaf(std::initializer_list<QString> meio) {
  QStringList l{"OpenCif"};
  l << QStringList(meio);
  l << "CloseCif";
  return l;
}

const CasoUtil kCasos[] = {
    {"DARUMA", "ctbLeitura", Nada, {"Daruma_FI_LeituraX"}},
    {"ELGINFIT", "ctbLeitura", Nada, {"Elgin_LeituraX"}},
    {"BEMATECH", "ctbLeitura", Nada, {"Bematech_FI_LeituraX"}},
    {"BEMATECHMFD", "ctbLeitura", Nada, {"Bematech_FI_LeituraX"}},
    {"MECAF", "ctbLeitura", Nada, kMecaf({"LeituraX"})},
    {"Afrac", "ctbLeitura", Nada, kAfrac({"AFRAC_LeituraX"})},

    {"DARUMA", "ctbReducao", CupomPago, {"Daruma_FI_ReducaoZ"}},
    {"ELGINFIT", "ctbReducao", CupomPago, {"Elgin_DataHoraImpressora", "Elgin_ReducaoZ"}},
    {"BEMATECH", "ctbReducao", CupomPago, {"Bematech_FI_ReducaoZ"}},
    {"BEMATECHMFD", "ctbReducao", CupomPago, {"Bematech_FI_ReducaoZ"}},
    {"MECAF", "ctbReducao", CupomPago, kMecaf({"ReducaoZ"})},
    {"Afrac", "ctbReducao", CupomPago, kAfrac({"AFRAC_ReducaoZ"})},

    // The cancellation closes a receipt left open and reverses the coupon's receipts where the
    // family can (each refusal there means nothing was to be done), then cancels.
    {"DARUMA", "ctbCancela", CupomPago, {"Daruma_FI_FechaComprovanteNaoFiscalVinculado", "Daruma_FI_CancelaCupom"}},
    {"DARUMA", "ctbCancela", VinculadoAberto, {"Daruma_FI_FechaComprovanteNaoFiscalVinculado", "Daruma_FI_CancelaCupom"}},
    {"ELGINFIT", "ctbCancela", VinculadoFechado,
     {"Elgin_FechaComprovanteNaoFiscalVinculado", "Elgin_EstornoNaoFiscalVinculadoMFD", "Elgin_EstornoNaoFiscalVinculadoMFD",
      "Elgin_CancelaCupom"}},
    {"BEMATECH", "ctbCancela", VinculadoFechado,
     {"Bematech_FI_FechaComprovanteNaoFiscalVinculado", "Bematech_FI_EstornoNaoFiscalVinculadoMFD",
      "Bematech_FI_EstornoNaoFiscalVinculadoMFD", "Bematech_FI_CancelaCupom"}},
    {"BEMATECH", "ctbCancela", CupomPago,
     {"Bematech_FI_FechaComprovanteNaoFiscalVinculado", "Bematech_FI_EstornoNaoFiscalVinculadoMFD",
      "Bematech_FI_CancelaCupom"}},
    {"BEMATECHMFD", "ctbCancela", VinculadoAberto,
     {"Bematech_FI_FechaComprovanteNaoFiscalVinculado", "Bematech_FI_EstornoNaoFiscalVinculadoMFD",
      "Bematech_FI_EstornoNaoFiscalVinculadoMFD", "Bematech_FI_CancelaCupomMFD"}},
    {"MECAF", "ctbCancela", CupomPago, kMecaf({"TransStatus", "EncerraCupomNaoFiscal", "CancelaCupomFiscal"})},
    {"MECAF", "ctbCancela", VinculadoAberto, kMecaf({"TransStatus", "EncerraCupomNaoFiscal", "CancelaCupomFiscal"})},
    {"Afrac", "ctbCancela", VinculadoFechado,
     kAfrac({"AFRAC_LerInformacaoImpressora", "AFRAC_LerInformacaoImpressora", "AFRAC_FecharVinculado",
             "AFRAC_CancelarCupom"})},

    {"DARUMA", "Command1", VinculadoFechado, {}},
    {"ELGINFIT", "Command1", VinculadoFechado, {"Elgin_EstornoNaoFiscalVinculadoMFD"}},
    {"BEMATECH", "Command1", VinculadoFechado, {"Bematech_FI_EstornoNaoFiscalVinculadoMFD"}},
    {"BEMATECHMFD", "Command1", VinculadoFechado, {}},
    {"MECAF", "Command1", VinculadoFechado, {}},
    {"Afrac", "Command1", VinculadoFechado, {}},

    {"DARUMA", "cmdAbreVinculado", CupomPago, {"Daruma_FI_AbreComprovanteNaoFiscalVinculado"}},
    {"ELGINFIT", "cmdAbreVinculado", CupomPago, {"Elgin_AbreComprovanteNaoFiscalVinculado"}},
    {"BEMATECH", "cmdAbreVinculado", CupomPago, {"Bematech_FI_AbreComprovanteNaoFiscalVinculado"}},
    {"BEMATECHMFD", "cmdAbreVinculado", CupomPago, {"Bematech_FI_AbreComprovanteNaoFiscalVinculado"}},
    {"MECAF", "cmdAbreVinculado", CupomPago, kMecaf({"AbreCupomVinculado"})},
    {"Afrac", "cmdAbreVinculado", CupomPago, kAfrac({"AFRAC_AbrirVinculado"})},

    {"DARUMA", "cmdFechaVinculado", VinculadoAberto, {"Daruma_FI_FechaComprovanteNaoFiscalVinculado"}},
    {"ELGINFIT", "cmdFechaVinculado", VinculadoAberto, {"Elgin_FechaComprovanteNaoFiscalVinculado"}},
    {"BEMATECH", "cmdFechaVinculado", VinculadoAberto, {"Bematech_FI_FechaComprovanteNaoFiscalVinculado"}},
    {"BEMATECHMFD", "cmdFechaVinculado", VinculadoAberto, {"Bematech_FI_FechaComprovanteNaoFiscalVinculado"}},
    {"MECAF", "cmdFechaVinculado", VinculadoAberto, kMecaf({"EncerraCupomNaoFiscal"})},
    {"Afrac", "cmdFechaVinculado", VinculadoAberto, kAfrac({"AFRAC_FecharVinculado"})},

    {"DARUMA", "cmdLMF_Data", Nada, {"Daruma_FI_LeituraMemoriaFiscalData"}},
    {"ELGINFIT", "cmdLMF_Data", Nada, {"Elgin_LeituraMemoriaFiscalData"}},
    {"BEMATECH", "cmdLMF_Data", Nada, {"Bematech_FI_LeituraMemoriaFiscalData"}},
    {"BEMATECHMFD", "cmdLMF_Data", Nada, {"Bematech_FI_LeituraMemoriaFiscalDataMFD"}},
    {"MECAF", "cmdLMF_Data", Nada, kMecaf({"LeMemFiscalData"})},
    {"Afrac", "cmdLMF_Data", Nada, kAfrac({"AFRAC_EmitirLeituraMemoriaFiscal"})},

    {"DARUMA", "cmdLMF_Reducao", Nada, {"Daruma_FI_LeituraMemoriaFiscalReducao"}},
    {"ELGINFIT", "cmdLMF_Reducao", Nada, {"Elgin_LeituraMemoriaFiscalReducao"}},
    {"BEMATECH", "cmdLMF_Reducao", Nada, {"Bematech_FI_LeituraMemoriaFiscalReducao"}},
    {"BEMATECHMFD", "cmdLMF_Reducao", Nada, {"Bematech_FI_LeituraMemoriaFiscalReducaoMFD"}},
    {"MECAF", "cmdLMF_Reducao", Nada, kMecaf({"LeMemFiscalReducao"})},
    {"Afrac", "cmdLMF_Reducao", Nada, kAfrac({"AFRAC_EmitirLeituraMemoriaFiscal"})},

    // The sensor buttons talk to the Bematech library whatever the model.
    {"DARUMA", "Command2", Nada, {"Bematech_FI_VerificaSensorPoucoPapelMFD"}},
    {"MECAF", "Command2", Nada, {"Bematech_FI_VerificaSensorPoucoPapelMFD"}},
    {"BEMATECHMFD", "Command2", Nada, {"Bematech_FI_VerificaSensorPoucoPapelMFD"}},
    {"Afrac", "Command3", Nada, {"Bematech_FI_AtivaDesativaSensorPoucoPapelMFD"}},
    {"ELGINFIT", "Command4", Nada, {"Bematech_FI_AtivaDesativaSensorPoucoPapelMFD"}},
    {"BEMATECH", "Command4", Nada, {"Bematech_FI_AtivaDesativaSensorPoucoPapelMFD"}},
};

}  // namespace

// Each family and button: the commands sent, with the confirmations and boxes it asks.
class UtilitariosTabelaTest : public UtilitariosTest {
 protected:
  void roda(const CasoUtil& c) {
    SCOPED_TRACE(std::string(c.modelo) + "/" + c.botao);
    emu->faults().clear();
    iniciaEmulador(ecf::FiscalState::initial());
    defineModelo(c.modelo);
    prepara(c.preparo);
    emu->clearCalls();
    prompt->shown.clear();
    msgs().reset();
    const QString botao = QString::fromLatin1(c.botao);
    const bool mecaf = QString::fromLatin1(c.modelo) == "MECAF";
    if (botao == "ctbReducao" || botao.contains("Vinculado") || botao == "Command3" || botao == "Command4")
      msgs().answer(ui::Yes);
    if (botao == "ctbReducao" && mecaf) msgs().answer(ui::No);  // no fiscal file now
    if (botao.startsWith("Command2") || botao == "Command3" || botao == "Command4") msgs().answer(ui::OK);
    if (botao == "cmdAbreVinculado" && !mecaf) {
      msgs().type("");
      msgs().type("CARTAO");
      msgs().type("");
    }
    if (botao == "cmdLMF_Data") {
      msgs().type("01/12/09");
      msgs().type("18/12/09");
    }
    if (botao == "cmdLMF_Reducao") {
      msgs().type("1");
      msgs().type("1");
    }
    if (botao.startsWith("cmdLMF")) {  // a reduction to read
      ASSERT_TRUE(emu->reductionZ().ok());
      emu->clearCalls();
    }
    frmvenUtilitarios w;
    w.show();
    clica(w, c.botao);
    EXPECT_EQ(comandos(), c.chamadas);
    if (botao == "ctbCancela") {
      EXPECT_TRUE(emu->state().last && emu->state().last->cancelled);
    }
    EXPECT_TRUE(prompt->shown.isEmpty()) << qPrintable(prompt->shown.join(" | "));
    EXPECT_EQ(msgs().pending(), 0);
    for (const auto& i : msgs().inputs) EXPECT_EQ(i.title, "Vinculado");
    EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  }
};

TEST_P(UtilitariosTabelaTest, EveryFamilyAndButton) {
  for (const auto& c : kCasos) roda(c);
}

TEST_P(UtilitariosTabelaTest, TheArgumentsThatDiffer) {
  // The AFRAC reduction carries the computer's date; Elgin's the printer's own.
  roda({"Afrac", "ctbReducao", CupomPago, kAfrac({"AFRAC_ReducaoZ"})});
  EXPECT_EQ(argumentos("AFRAC_ReducaoZ"), QStringList{"18122009"});
  roda({"ELGINFIT", "ctbReducao", CupomPago, {"Elgin_DataHoraImpressora", "Elgin_ReducaoZ"}});
  EXPECT_EQ(argumentos("Elgin_ReducaoZ"), (QStringList{"18/12/09", "10:30:15"}));
  // Bematech hands only the payment name to the linked receipt, after the three questions.
  roda({"BEMATECH", "cmdAbreVinculado", CupomPago, {"Bematech_FI_AbreComprovanteNaoFiscalVinculado"}});
  EXPECT_EQ(argumentos("Bematech_FI_AbreComprovanteNaoFiscalVinculado"), (QStringList{"CARTAO", "", ""}));
  EXPECT_EQ(msgs().inputs.size(), 3);
  // MECAF asks nothing for the linked receipt, and reads by dates as ddmmyy.
  roda({"MECAF", "cmdAbreVinculado", CupomPago, kMecaf({"AbreCupomVinculado"})});
  EXPECT_TRUE(msgs().inputs.isEmpty());
  roda({"MECAF", "cmdLMF_Data", Nada, kMecaf({"LeMemFiscalData"})});
  EXPECT_EQ(argumentos("LeMemFiscalData").mid(0, 2), (QStringList{"011209", "181209"}));
  // Bematech MFD cancels through its own command, 6/"79" whatever.
  parametro(6, "79", "GERAL", "N");
  roda({"BEMATECHMFD", "ctbCancela", CupomPago,
        {"Bematech_FI_FechaComprovanteNaoFiscalVinculado", "Bematech_FI_EstornoNaoFiscalVinculadoMFD",
         "Bematech_FI_CancelaCupomMFD"}});
}

TEST_P(UtilitariosTabelaTest, ACancellationThePrinterRefusesIsSaidOnEveryFamily) {
  // The last coupon already cancelled: the printer refuses, and the cashier is told so in one
  // message, with no printer dialog before it.
  for (const char* modelo : {"DARUMA", "ELGINFIT", "BEMATECH", "BEMATECHMFD", "MECAF", "Afrac"}) {
    SCOPED_TRACE(modelo);
    iniciaEmulador(ecf::FiscalState::initial());
    defineModelo(modelo);
    prepara(CupomPago);
    ASSERT_TRUE(emu->cancelCoupon(true).ok());
    prompt->shown.clear();
    msgs().reset();
    msgs().answer(ui::OK);
    frmvenUtilitarios w;
    clica(w, "ctbCancela");
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.startsWith("A impressora não permite cancelar o último cupom fiscal"))
        << msgs().shown[0].text.toStdString();
    EXPECT_EQ(msgs().shown[0].title, "Utilitários do ECF");
    EXPECT_TRUE(prompt->shown.isEmpty()) << qPrintable(prompt->shown.join(" | "));
  }
}

TEST_P(UtilitariosTabelaTest, ReductionAnsweredNoSendsNothing) {
  for (const char* modelo : {"DARUMA", "MECAF", "Afrac"}) {
    defineModelo(modelo);
    emu->clearCalls();
    msgs().reset();
    msgs().answer(ui::No);
    frmvenUtilitarios w;
    clica(w, "ctbReducao");
    EXPECT_TRUE(emu->calls().isEmpty()) << modelo;
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "Confirma impressão da redução Z");
    EXPECT_EQ(msgs().shown[0].title, "Redução Z");
    EXPECT_EQ(msgs().shown[0].style, ui::YesNo | ui::Question);
  }
  EXPECT_EQ(conta("select count(*) from nfp_e12"), 0);
}

TEST_P(UtilitariosTabelaTest, TheSensorMessages) {
  frmvenUtilitarios w;
  msgs().answer(ui::OK);
  clica(w, "Command2");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "O Sensor de Pouco Papel está HABILITADO.");
  EXPECT_EQ(msgs().shown[0].style, ui::Information);
  msgs().reset();
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  clica(w, "Command4");
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].title, "Bematech");
  EXPECT_EQ(msgs().shown[1].text, "Sensor de Pouco Papel Desativado");
  msgs().reset();
  msgs().answer(ui::OK);
  clica(w, "Command2");
  EXPECT_EQ(msgs().shown[0].text, "O Sensor de Pouco Papel está DESABILITADO.");
}

TEST_P(UtilitariosTabelaTest, TheFamilyFollowsTheStationRuleAtEveryClick) {
  frmvenUtilitarios w;
  parametro(6, "08", "ESTACAO1", "DARUMA");
  parametro(6, "08", "GERAL", "BEMATECH");
  clica(w, "ctbLeitura");  // 6/"123" "N": the row for all stations
  parametro(6, "123", "GERAL", "S");
  clica(w, "ctbLeitura");  // otherwise this station's row
  EXPECT_EQ(comandos(), (QStringList{"Bematech_FI_LeituraX", "Daruma_FI_LeituraX"}));
}

TEST(DataMecaf, ReducesTheTypedDateToDdmmyy) {
  EXPECT_EQ(Utilitarios::DataMecaf("01/12/09"), "011209");
  EXPECT_EQ(Utilitarios::DataMecaf("01/12/2009"), "011209");
  EXPECT_EQ(Utilitarios::DataMecaf("011209"), "011209");
  EXPECT_EQ(Utilitarios::DataMecaf(""), "");
}

// The day's closing on MECAF (the Z, then the day's fiscal file) takes as many round trips to
// PostgreSQL whatever the coupons of the day: counted by the delaying proxy after 20 and after
// 200 coupons, each with its mirror (tests/support/rede/IdasEscala.h).
TEST_P(UtilitariosTabelaTest, TheDaysClosingTakesTheSameRoundTripsWhateverTheCouponsOfTheDay) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "as idas contam-se no PostgreSQL";
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString ecf = ecf::FiscalState::initial().fabrication;
  parametrosArquivoDoDia(ecf, pasta.path());
  int cupons = 0;
  testkit::ConfereEscala(
      "fechamento do dia", cnnBanco,
      [&](int n) {
        // The printer as at a day's start, its counters where the last Z left them: each Z writes
        // rows of its own, as a real day's does.
        const ecf::FiscalState dia = emu ? ecf::FiscalState::nextDay(emu->state()) : ecf::FiscalState::initial();
        iniciaEmulador(dia);
        defineModelo("MECAF");
        mecaf().OpenCif();
        // One coupon on the printer's tape (the emulator's calls run on the real clock); the day's
        // coupons in the books and the mirror.
        prepara(CupomPago);
        for (int i = 0; i < n; ++i) {
          const int coo = 1000 + ++cupons;
          cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_numcf, ped_total) "
                           "values (1, 1, ?, 'A', ?, 2.5)",
                           {cupons, coo});
          cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, "
                           "prod_codigo, item_descr, item_qtde, item_vlunit, item_total, item_unidade, imp_ecf) values "
                           "(1, 1, ?, 'A', 1, '7891000100019', 'DIPIRONA SÓDICA', 1, 2.5, 2.5, 'UN', 'FF')",
                           {cupons});
          FuncoesNfp::GravaCupomE14(1, 1, cupons, "A", "", "");
          FuncoesNfp::GravaItemE15(1, 1, cupons, "A", coo, 1);
          FuncoesNfp::GravaPagamentoE21(coo, "DINHEIRO", "2,50");
        }
      },
      [&](int) {
        msgs().reset();
        msgs().answer(ui::Yes);
        msgs().answer(ui::No);  // the fiscal file apart
        {
          frmvenUtilitarios w;
          clica(w, "ctbReducao");
          EXPECT_EQ(msgs().pending(), 0);
        }
        QStringList log;
        const QString arquivo = ArquivoNfp::GeraArquivoNFP({ecf, ui::clock().today(), emu->state().crz},
                                                           [&](const QString& l) { log << l; });
        EXPECT_TRUE(QFile::exists(arquivo)) << qPrintable(log.join('\n'));
        EXPECT_TRUE(log.contains("Registro EAD Gerado")) << qPrintable(log.join('\n'));
      },
      28);
}

VESK_DB_SUITE(UtilitariosTabelaTest);

}  // namespace nfptest
