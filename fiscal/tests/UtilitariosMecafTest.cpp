// The MECAF branches of the utilities window: the mirror rows each action writes, the
// fiscal-file question, and what stays in the database when the printer or an insert fails.

#include "common/shell/Formularios.h"
#include "fiscal/AcertoCupom.h"
#include "fiscal/ArquivoCatDestino.h"
#include "fiscal/EspelhoFiscal.h"
#include "fiscal/frmvenUtilitarios.h"
#include "fiscal/tests/NfpFixture.h"
#include "platform/ecf/Faults.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace nfptest {
namespace {

// Stands for the fiscal-file window: keeps what the reduction hands it.
class ArquivoCatFalso : public QWidget, public ArquivoCatDestino {
 public:
  ArquivoCatFalso() { setObjectName("frmGeracaoArquivoCAT"); }
  void setNumEcf(const QString& n) override { numEcf = n; }
  void setNumReducao(qint64 n) override { numReducao = n; }
  QString numEcf;
  qint64 numReducao = -1;
};

class UtilitariosMecafTest : public NfpTest {
 protected:
  void SetUp() override {
    NfpTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ecf::FiscalState s = ecf::FiscalState::initial();
    for (int i = 0; i < 16; ++i) s.rates[i].hundredths = 100 + i;
    s.crz = 41;
    iniciaEmulador(s);
  }
  void TearDown() override {
    Formularios::LimpaRegistro();
    NfpTest::TearDown();
  }
  // The reduction's E13 rows: the 16 rates set up above, F0, I0, N0, Can-T, DT and AT.
  static constexpr qint64 kTotalizadoresReducao = 16 + 6;
  void clica(frmvenUtilitarios& w, const char* botao) {
    QTest::mouseClick(w.findChild<QPushButton*>(QString::fromLatin1(botao)), Qt::LeftButton);
  }
  qint64 linhasEspelho() {
    qint64 n = 0;
    for (const char* t : {"nfp_e12", "nfp_e01", "nfp_e02", "nfp_e13", "nfp_e16"})
      n += conta(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(t)));
    return n;
  }
  // Every insert into the table fails from now on.
  void falhaInsercao(const char* tabela) {
    const QString t = QString::fromLatin1(tabela);
    if (fresh->dialect() == "PostgreSQL") {
      cnnBanco.Execute("create function nfp_falha() returns trigger as $$ begin raise exception 'falha simulada'; end $$ "
                       "language plpgsql");
      cnnBanco.Execute("create trigger nfp_falha before insert on " + t + " for each row execute function nfp_falha()");
    } else {
      cnnBanco.Execute("create trigger nfp_falha before insert on " + t + " begin select raise(abort, 'falha simulada'); end");
    }
  }
  // A coupon of the day (1,5 of a 12,34 item on the substitution totaliser, paid 50,00): once
  // reduced, the printer's day totals are zero, so rows written later must be those read before.
  void vendeCupom() {
    ASSERT_TRUE(emu->openCoupon({}, {}, {}).ok());
    ecf::ItemSale item;
    item.code = "7891234567895", item.description = "DIPIRONA SÓDICA 500MG", item.unit = "UN", item.taxCode = "FF";
    item.quantity = 1500, item.unitPrice = 1234;
    ASSERT_TRUE(emu->sellItem(item).ok());
    ASSERT_TRUE(emu->beginClosing().ok());
    ASSERT_TRUE(emu->pay(3, 5000).ok());
    ASSERT_TRUE(emu->closeCoupon({}).ok());
  }
  QString logErros() const {
    const QStringList f = QDir(root->parent()).entryList({"erros*.log"});
    return f.isEmpty() ? QString() : root->readFile(f.first());
  }
};

TEST_P(UtilitariosMecafTest, TheZReductionRecordsTheDayAndOffersTheFiscalFile) {
  ArquivoCatFalso* cat = nullptr;
  Formularios::Registra("frmGeracaoArquivoCAT", [&]() -> QWidget* { return cat = new ArquivoCatFalso; });
  msgs().answer(ui::Yes);
  msgs().answer(ui::Yes);
  {
    frmvenUtilitarios w;
    clica(w, "ctbReducao");
  }
  EXPECT_EQ(emu->state().crz, 42);
  EXPECT_EQ(conta("select count(*) from nfp_e12 where rz_num_crz = 42"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e01 where ie_crz_final = 42"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e02 where ic_crz = 42"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e13 where drz_crz = 42"), kTotalizadoresReducao);
  EXPECT_EQ(conta("select de_num_crz from nfp_e16 where de_denominacao = 'RZ'"), 42);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].text, "Deseja gerar arquivo da Nota Fiscal Paulista agora?");
  EXPECT_EQ(msgs().shown[1].title, "Redução Z");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->numEcf, "EMU0000001");
  EXPECT_EQ(cat->numReducao, 42);
  EXPECT_EQ(objFormAtivo.data(), cat);
  EXPECT_EQ(emu->calls().last().function, "CloseCif");
  delete cat;
}

TEST_P(UtilitariosMecafTest, DocumentsOfTheDayAndTheCancelledCoupon) {
  frmvenUtilitarios w;
  clica(w, "ctbLeitura");
  msgs().type("41");
  msgs().type("41");
  clica(w, "cmdLMF_Reducao");
  EXPECT_TRUE(prompt->shown.isEmpty());
  EXPECT_EQ(msgs().inputs.size(), 2);
  // A sale whose coupon is in the mirror, then its linked receipt and its cancellation.
  ASSERT_TRUE(emu->openCoupon({}, {}, {}).ok());
  const int coo = emu->state().coo;
  mecaf().OpenCif();
  cnnBanco.Execute("insert into nfp_e14 (st_codigo, st_contador_doc, st_ecf, st_cancelado, st_subtotal) values (1, ?, "
                   "'EMU0000001', 'N', 1000)",
                   {coo});
  mecaf().CloseCif();
  ecf::ItemSale item;
  item.code = "1", item.description = "X", item.unit = "UN", item.taxCode = "FF", item.quantity = 1000, item.unitPrice = 10000;
  ASSERT_TRUE(emu->sellItem(item).ok());
  ASSERT_TRUE(emu->beginClosing().ok());
  ASSERT_TRUE(emu->pay(3, 1000).ok());
  ASSERT_TRUE(emu->closeCoupon({}).ok());
  msgs().answer(ui::Yes);
  clica(w, "cmdAbreVinculado");
  msgs().answer(ui::Yes);
  clica(w, "cmdFechaVinculado");
  EXPECT_EQ(conta("select count(*) from nfp_e16 where de_denominacao = 'CN'"), 1);
  // The coupon has a closed linked receipt: the printer cancels the coupon with it, and the
  // mirror marks the coupon (not the receipt the printer's counter names) at what it cancelled.
  clica(w, "ctbCancela");
  EXPECT_TRUE(prompt->shown.isEmpty()) << qPrintable(prompt->shown.join("|"));
  EXPECT_TRUE(emu->state().last->cancelled);
  EXPECT_EQ(conta("select count(*) from nfp_e16 where de_denominacao = 'NC'"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e14 where st_cancelado = 'S' and st_contador_doc = ? and st_vl_liq_cupom = 1000",
                  {coo}),
            1);
  EXPECT_EQ(conta("select count(*) from nfp_e14"), 1);
  EXPECT_EQ(emu->calls().last().function, "CloseCif");
  EXPECT_EQ(conta("select count(*) from nfp_e16 where de_denominacao = 'LX' and de_num_crz = 42"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e16 where de_denominacao = 'MF' and de_num_crz = 42"), 1);
}

TEST_P(UtilitariosMecafTest, TheCancellationMarksTheCouponThePrinterReported) {
  ASSERT_TRUE(emu->openCoupon({}, {}, {}).ok());
  const int coo = emu->state().coo;
  cnnBanco.Execute("insert into nfp_e14 (st_codigo, st_contador_doc, st_ecf, st_cancelado, st_subtotal) values (1, ?, "
                   "'EMU0000001', 'N', 1000)",
                   {coo});
  ecf::ItemSale item;
  item.code = "1", item.description = "X", item.unit = "UN", item.taxCode = "FF", item.quantity = 1000, item.unitPrice = 10000;
  ASSERT_TRUE(emu->sellItem(item).ok());
  frmvenUtilitarios w;
  clica(w, "ctbCancela");  // the coupon still open: status "S", cancelled at what the printer sold
  EXPECT_TRUE(prompt->shown.isEmpty()) << qPrintable(prompt->shown.join("|"));
  EXPECT_EQ(conta("select count(*) from nfp_e14 where st_cancelado = 'S' and st_subtotal = 1000"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e16 where de_denominacao = 'NC'"), 1);
}

TEST_P(UtilitariosMecafTest, AnAbandonAtThePrinterLeavesNoRowAndClosesTheChannel) {
  emu->faults().load("ReducaoZ reply=-84 text=\"ERRO\"");
  msgs().answer(ui::Yes);
  frmvenUtilitarios w;
  clica(w, "ctbReducao");
  EXPECT_EQ(emu->state().crz, 41);
  EXPECT_EQ(linhasEspelho(), 0);
  ASSERT_EQ(prompt->shown.size(), 1);
  EXPECT_TRUE(prompt->shown[0].startsWith("Código do erro => CIF_ERR. Mensagem => "));
  EXPECT_TRUE(prompt->blocked[0]);
  EXPECT_EQ(emu->calls().last().function, "CloseCif");

  emu->faults().load("LeituraX reply=-99");
  emu->clearCalls();
  clica(w, "ctbLeitura");
  EXPECT_EQ(linhasEspelho(), 0);
  EXPECT_EQ(emu->calls().last().function, "CloseCif");
}

TEST_P(UtilitariosMecafTest, AFailingInsertIsRolledBackLoggedAndShown) {
  falhaInsercao("nfp_e13");
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  frmvenUtilitarios w;
  clica(w, "ctbReducao");
  EXPECT_EQ(emu->state().crz, 41);  // failed before the printer's reduction
  EXPECT_EQ(linhasEspelho(), 0);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_TRUE(msgs().shown[1].text.contains("falha simulada")) << qPrintable(msgs().shown[1].text);
  EXPECT_EQ(msgs().shown[1].style, ui::Critical);
  EXPECT_TRUE(logErros().contains("frmvenUtilitarios.ReducaoZ"));
  EXPECT_EQ(emu->calls().last().function, "CloseCif");
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

TEST_P(UtilitariosMecafTest, ARefusedReductionDocumentKeepsTheReductionsRows) {
  falhaInsercao("nfp_e16");
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  frmvenUtilitarios w;
  clica(w, "ctbReducao");
  EXPECT_EQ(emu->state().crz, 42);  // the printer has reduced
  EXPECT_EQ(conta("select count(*) from nfp_e12 where rz_num_crz = 42"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e13 where drz_crz = 42"), kTotalizadoresReducao);
  EXPECT_EQ(conta("select count(*) from nfp_e16"), 0);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_TRUE(msgs().shown[1].text.contains("falha simulada"));
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

// The server drops the connection as the reduction's rows are written, the printer having
// reduced: the connection is taken up again and the rows written once more, so the day's
// fiscal file can still be made.
TEST_P(UtilitariosMecafTest, AConnectionLostAfterTheReductionWritesItsRowsAgain) {
  if (fresh->dialect() != "PostgreSQL") GTEST_SKIP() << "the server ends the connection on PostgreSQL only";
  // The first insert is the rehearsal before the printer reduces; the second, after it, ends
  // the connection.
  cnnBanco.Execute("create sequence nfp_derruba_vez");
  cnnBanco.Execute("create function nfp_derruba() returns trigger as $$ begin if nextval('nfp_derruba_vez') = 2 then "
                   "perform pg_terminate_backend(pg_backend_pid()); end if; return new; end $$ language plpgsql");
  cnnBanco.Execute("create trigger nfp_derruba before insert on nfp_e12 for each row execute function nfp_derruba()");
  // A sale of the day: once reduced, the printer's day totals are zero, so the rows written
  // again must be those read before it reduced.
  ASSERT_NO_FATAL_FAILURE(vendeCupom());
  const qint64 vendido = emu->state().day.tax[ecf::kTaxF], bruto = emu->state().day.gross;
  ASSERT_GT(vendido, 0);
  msgs().answer(ui::Yes);
  msgs().answer(ui::No);
  {
    frmvenUtilitarios w;
    clica(w, "ctbReducao");
  }
  EXPECT_EQ(emu->state().crz, 42);
  EXPECT_EQ(emu->state().day.gross, 0);
  EXPECT_EQ(conta("select drz_valor_acumulado from nfp_e13 where drz_crz = 42 and drz_totalizador = 'F0'"), vendido);
  EXPECT_EQ(conta("select rz_venda_bruta_diaria from nfp_e12 where rz_num_crz = 42"), bruto);
  EXPECT_EQ(conta("select ic_gt from nfp_e02 where ic_crz = 42"), emu->state().grandTotal);
  EXPECT_EQ(conta("select nextval('nfp_derruba_vez')"), 4) << "the rehearsal, the dropped write and the one again";
  EXPECT_EQ(conta("select count(*) from nfp_e12 where rz_num_crz = 42"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e01 where ie_crz_final = 42"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e02 where ic_crz = 42"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e13 where drz_crz = 42"), kTotalizadoresReducao);
  EXPECT_EQ(conta("select de_num_crz from nfp_e16 where de_denominacao = 'RZ'"), 42);
  ASSERT_EQ(msgs().shown.size(), 2) << qPrintable(msgs().shown.last().text);
  EXPECT_EQ(msgs().shown[1].text, "Deseja gerar arquivo da Nota Fiscal Paulista agora?");
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

// The station's pending file not writable (a folder stands in its place): the reading cannot be
// kept on the station before the Z, so the Z is not sent and the operator is told why. With the
// file writable and the connection lost on both tries, the rows wait on the station and the
// next start's settling writes them, as the window would.
TEST_P(UtilitariosMecafTest, AReductionNeitherStoredNorKeptIsShownWithItsValuesAndAKeptOneIsWrittenAtTheStart) {
  if (fresh->dialect() != "PostgreSQL") GTEST_SKIP() << "the server ends the connection on PostgreSQL only";
  const QString pendente = Utilitarios::ArquivoReducoesPendentes();
  QFile::remove(pendente);
  cnnBanco.Execute("create sequence nfp_derruba_vez");
  cnnBanco.Execute("create function nfp_derruba() returns trigger as $$ begin if nextval('nfp_derruba_vez') in (2, 3, 5, 6) "
                   "then perform pg_terminate_backend(pg_backend_pid()); end if; return new; end $$ language plpgsql");
  cnnBanco.Execute("create trigger nfp_derruba before insert on nfp_e12 for each row execute function nfp_derruba()");
  ASSERT_NO_FATAL_FAILURE(vendeCupom());
  ASSERT_TRUE(QDir().mkpath(pendente));
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  {
    frmvenUtilitarios w;
    clica(w, "ctbReducao");
  }
  ASSERT_EQ(emu->state().crz, 41) << "no Z whose reading the station could not keep";
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].style, ui::Critical);
  EXPECT_TRUE(msgs().shown[1].text.startsWith("A Redução Z não foi feita")) << qPrintable(msgs().shown[1].text);
  EXPECT_TRUE(msgs().shown[1].text.contains(pendente)) << qPrintable(msgs().shown[1].text);
  ASSERT_TRUE(QDir().rmdir(pendente));
  msgs().reset();
  // The next Z's rehearsal passes; its write and the one again after the reconnection end the
  // connection.
  cnnBanco.Execute("select setval('nfp_derruba_vez', 3)");

  // A reduction kept on the station: the start's settling writes it and says so.
  ASSERT_NO_FATAL_FAILURE(vendeCupom());
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  {
    frmvenUtilitarios w;
    clica(w, "ctbReducao");
  }
  ASSERT_EQ(emu->state().crz, 42);
  ASSERT_TRUE(QFile::exists(pendente)) << qPrintable(msgs().shown.last().text);
  cnnBanco.Execute("drop trigger nfp_derruba on nfp_e12");
  const CupomFiscal::AcertoCupom a = CupomFiscal::AcertaInterrupcao();
  EXPECT_TRUE(a.houve);
  EXPECT_EQ(a.mensagem, "Os registros da Redução Z 42 guardados nesta estação foram gravados no banco de dados.");
  EXPECT_FALSE(QFile::exists(pendente));
  EXPECT_EQ(conta("select count(*) from nfp_e12 where rz_num_crz = 42"), 1);
}

TEST_P(UtilitariosMecafTest, AConnectionLostOnBothTriesKeepsTheRowsOnTheStationUntilTheWindowOpensAgain) {
  if (fresh->dialect() != "PostgreSQL") GTEST_SKIP() << "the server ends the connection on PostgreSQL only";
  const QString pendente = Utilitarios::ArquivoReducoesPendentes();
  QFile::remove(pendente);
  // The first insert is the rehearsal before the printer reduces; the second and the third,
  // the write after it and the one again after the reconnection, end the connection, and so
  // does the fourth, the next opening's.
  cnnBanco.Execute("create sequence nfp_derruba_vez");
  cnnBanco.Execute("create function nfp_derruba() returns trigger as $$ begin if nextval('nfp_derruba_vez') in (2, 3, 4) "
                   "then perform pg_terminate_backend(pg_backend_pid()); end if; return new; end $$ language plpgsql");
  cnnBanco.Execute("create trigger nfp_derruba before insert on nfp_e12 for each row execute function nfp_derruba()");
  ASSERT_NO_FATAL_FAILURE(vendeCupom());
  const qint64 vendido = emu->state().day.tax[ecf::kTaxF], bruto = emu->state().day.gross;
  const qint64 grandeTotal = emu->state().grandTotal;
  ASSERT_GT(vendido, 0);
  msgs().answer(ui::Yes);
  msgs().answer(ui::OK);
  {
    frmvenUtilitarios w;
    clica(w, "ctbReducao");
  }
  EXPECT_EQ(emu->state().crz, 42);
  EXPECT_EQ(emu->state().day.gross, 0);
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].style, ui::Critical);
  EXPECT_TRUE(msgs().shown[1].text.startsWith("Os registros da Redução Z 42 não foram gravados no banco de dados e "
                                              "ficaram guardados nesta estação"))
      << qPrintable(msgs().shown[1].text);
  EXPECT_EQ(conta("select count(*) from nfp_e12"), 0);
  EXPECT_EQ(conta("select count(*) from nfp_e13"), 0);
  ASSERT_TRUE(QFile::exists(pendente));
  const QFileDevice::Permissions modo = QFile::permissions(pendente);
  EXPECT_TRUE(modo.testFlag(QFileDevice::ReadOwner) && modo.testFlag(QFileDevice::WriteOwner));
  EXPECT_FALSE(modo & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));

  // The connection lost again at the next opening: the window opens, says the rows still wait
  // and what to do, and the file stays.
  msgs().answer(ui::OK);
  {
    frmvenUtilitarios w;
  }
  ASSERT_EQ(msgs().shown.size(), 3);
  EXPECT_TRUE(msgs().shown[2].text.startsWith("Os registros da Redução Z 42 guardados nesta estação ainda não foram "
                                              "gravados no banco de dados"))
      << qPrintable(msgs().shown[2].text);
  EXPECT_TRUE(QFile::exists(pendente));
  EXPECT_EQ(conta("select count(*) from nfp_e12"), 0);

  // The server answers again: the next opening writes the rows read before the printer reduced.
  cnnBanco.Execute("drop trigger nfp_derruba on nfp_e12");
  msgs().answer(ui::OK);
  {
    frmvenUtilitarios w;
  }
  ASSERT_EQ(msgs().shown.size(), 4);
  EXPECT_EQ(msgs().shown[3].text,
            "Os registros da Redução Z 42 guardados nesta estação foram gravados no banco de dados.");
  EXPECT_FALSE(QFile::exists(pendente));
  EXPECT_EQ(conta("select drz_valor_acumulado from nfp_e13 where drz_crz = 42 and drz_totalizador = 'F0'"), vendido);
  EXPECT_EQ(conta("select rz_venda_bruta_diaria from nfp_e12 where rz_num_crz = 42"), bruto);
  EXPECT_EQ(conta("select ic_gt from nfp_e02 where ic_crz = 42"), grandeTotal);
  EXPECT_EQ(conta("select count(*) from nfp_e12 where rz_num_crz = 42"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e01 where ie_crz_final = 42"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e13 where drz_crz = 42"), kTotalizadoresReducao);
  EXPECT_EQ(conta("select de_num_crz from nfp_e16 where de_denominacao = 'RZ'"), 42);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  // A window opened again writes nothing twice and tells nothing.
  {
    frmvenUtilitarios w;
  }
  EXPECT_EQ(msgs().shown.size(), 4);
  EXPECT_EQ(conta("select count(*) from nfp_e12 where rz_num_crz = 42"), 1);
}

VESK_DB_SUITE(UtilitariosMecafTest);

}  // namespace
}  // namespace nfptest
