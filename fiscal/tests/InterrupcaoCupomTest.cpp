// A card sale's coupon interrupted on every printer family (paper out at its second item, at
// its subtotal, in its linked receipt), each way the printer's prompt can be answered, against
// the emulated printer: the undo of the sale cancels the coupon in the family's order (the
// receipt closed, reversed where the family can, then the coupon) with one message that says
// what was done; where the printer cannot cancel yet, the next start settles it; either way the
// next sale prints at once. On MECAF the mirror holds the coupon as the printer cancelled it.

#include "fiscal/AcertoCupom.h"
#include "fiscal/DesfazCupom.h"
#include "fiscal/frmvenUtilitarios.h"
#include "fiscal/tests/ArquivoDoDia.h"
#include "fiscal/tests/CupomFixture.h"
#include "platform/ecf/Faults.h"

#include <QFile>
#include <QTemporaryDir>

namespace cupomtest {
namespace {

struct FamiliaInterrompida {
  const char* modelo;
  const char* item;
  const char* subtotal;  // none: the family has no such step in this sale
  const char* vinculado;
  bool repete;  // the family's prompt sends the command again
};

const FamiliaInterrompida kFamiliasInterrompidas[] = {
    {"MECAF", "VendaItemStr", "TotCupomSemDescAcres", "ImprimeLinhaNaoFiscal", true},
    {"BEMATECH", "Bematech_FI_VendeItemDepartamento", "Bematech_FI_IniciaFechamentoCupom",
     "Bematech_FI_UsaComprovanteNaoFiscalVinculado", true},
    {"BEMATECHMFD", "Bematech_FI_VendeItemDepartamento", "Bematech_FI_IniciaFechamentoCupomMFD",
     "Bematech_FI_UsaComprovanteNaoFiscalVinculado", true},
    {"DARUMA", "Daruma_FI_VendeItem", "Daruma_FI_IniciaFechamentoCupom", "Daruma_FI_UsaComprovanteNaoFiscalVinculado", true},
    {"ELGINFIT", "Elgin_VendeItem", "Elgin_IniciaFechamentoCupom", "Elgin_UsaComprovanteNaoFiscalVinculado", false},
    // AFRAC sends no subtotal for a coupon without adjustment.
    {"AFRAC", "AFRAC_VenderItem", nullptr, "AFRAC_ImprimirVinculado", true},
};

enum class PontoInterrupcao { Item, Subtotal, Vinculado };
enum class RespostaInterrupcao { CancelaComPapel, CancelaSemPapel, Retransmite };

const char* nomeInterrupcao(PontoInterrupcao p) { return p == PontoInterrupcao::Item ? "item 2" : p == PontoInterrupcao::Subtotal ? "subtotal" : "linked receipt"; }
const char* nomeInterrupcao(RespostaInterrupcao r) {
  return r == RespostaInterrupcao::CancelaComPapel ? "Cancelar, paper put back"
         : r == RespostaInterrupcao::CancelaSemPapel ? "Cancelar, paper still out"
                                          : "Retransmitir, paper put back";
}

class InterrupcaoCupomTest : public CupomTest {
 protected:
  void SetUp() override {
    CupomTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    parametro(6, "130", "GERAL", "N");
    pedido("10,6");
    item(1, "P1", "1", "5,9", "0");
    item(2, "P2", "1", "4,7", "0");
  }

  bool emite(const FamiliaInterrompida& f) {
    msgs().answer(ui::No);
    cnnBanco.BeginTrans();
    return CupomFiscal::Emite(QString::fromLatin1(f.modelo), CupomFiscal::ModelosComanda(), 100, "A", vb::Currency(),
                              pagamentos({{3, "CARTAO", 10.6}}), vb::Currency::parse("10,6"));
  }
  // The undo as the posting runs it: the rows kept, the rollback, the cancellation.
  QString desfaz() {
    CupomFiscal::DesfazCupom d;
    d.guarda();
    cnnBanco.RollbackTrans();
    return d.desfaz();
  }
  bool marcado() const { return QFile::exists(CupomFiscal::ArquivoMarcaCupom()); }

  void roda(const FamiliaInterrompida& f, PontoInterrupcao ponto, RespostaInterrupcao resposta) {
    SCOPED_TRACE(std::string(f.modelo) + ", " + nomeInterrupcao(ponto) + ", " + nomeInterrupcao(resposta));
    iniciaEmulador(ecf::FiscalState::initial());
    defineModelo(QString::fromLatin1(f.modelo));
    CupomFiscal::LimpaMarcaCupom();
    cnnBanco.Execute("update pedidos set ped_numcf = null");
    for (const char* t : {"nfp_e14", "nfp_e15", "nfp_e16", "nfp_e21"}) cnnBanco.Execute(QStringLiteral("delete from %1").arg(t));
    msgs().reset();
    msgs().answerAll();
    prompt->shown.clear();
    const QString funcao = QString::fromLatin1(ponto == PontoInterrupcao::Item       ? f.item
                                               : ponto == PontoInterrupcao::Subtotal ? f.subtotal
                                                                          : f.vinculado);
    emu->faults().load(QStringLiteral("%1 #%2 paper=out").arg(funcao).arg(ponto == PontoInterrupcao::Subtotal ? 1 : 2));
    const bool repoe = resposta != RespostaInterrupcao::CancelaSemPapel;
    prompt->aoMostrar = [this, repoe](const QString&) {
      if (repoe) emu->setPaper(ecf::Paper::Ok);
    };
    prompt->answers = {resposta == RespostaInterrupcao::Retransmite ? ecf::Retransmitir : ecf::Cancelar};
    const qint64 canceladoAntes = emu->state().day.cancelled;
    const int coo = emu->state().coo + 1;

    if (emite(f)) {
      cnnBanco.CommitTrans();
      EXPECT_TRUE(resposta == RespostaInterrupcao::Retransmite && f.repete) << "the coupon went on";
      EXPECT_EQ(emu->state().phase, ecf::Phase::Idle);
      ASSERT_TRUE(emu->state().last.has_value());
      EXPECT_FALSE(emu->state().last->cancelled);
      // The sale is stored: the next start finds nothing to settle.
      const CupomFiscal::AcertoCupom a = CupomFiscal::AcertaInterrupcao();
      EXPECT_FALSE(a.houve) << a.mensagem.toStdString();
      EXPECT_FALSE(marcado());
    } else {
      ASSERT_FALSE(resposta == RespostaInterrupcao::Retransmite && f.repete) << "a retransmission after new paper completes it";
      // A family whose message only tells: the paper is put back once it has been read.
      if (!f.repete && repoe) emu->setPaper(ecf::Paper::Ok);
      const QString texto = desfaz();
      if (repoe) {
        EXPECT_TRUE(texto.startsWith("A venda não foi gravada e a impressora cancelou o cupom fiscal " + QString::number(coo)))
            << texto.toStdString();
        EXPECT_EQ(texto.contains("comprovante vinculado"), ponto == PontoInterrupcao::Vinculado) << texto.toStdString();
        // The undo shows no prompt of its own: the reversal or closing refused is no error.
        EXPECT_EQ(prompt->shown.size(), f.repete ? 1 : 0) << prompt->shown.join(" | ").toStdString();
        EXPECT_FALSE(marcado());
      } else {
        EXPECT_EQ(texto, CupomFiscal::DesfazCupom::TextoNaoCancelado(coo));
        EXPECT_TRUE(marcado());
        // New paper, and the next start (or sale) settles what the undo could not.
        emu->setPaper(ecf::Paper::Ok);
        const CupomFiscal::AcertoCupom a = CupomFiscal::AcertaInterrupcao();
        EXPECT_TRUE(a.houve);
        EXPECT_TRUE(a.mensagem.contains("a impressora cancelou o cupom fiscal " + QString::number(coo)))
            << a.mensagem.toStdString();
        EXPECT_FALSE(marcado());
      }
      EXPECT_EQ(emu->state().phase, ecf::Phase::Idle);
      ASSERT_TRUE(emu->state().last.has_value());
      EXPECT_EQ(emu->state().last->coo, coo);
      EXPECT_TRUE(emu->state().last->cancelled);
      // What the printer cancelled: the first item alone when it stopped at the second.
      const qint64 cancelado = emu->state().day.cancelled - canceladoAntes;
      EXPECT_EQ(cancelado, ponto == PontoInterrupcao::Item ? 590 : 1060);
      if (QString::fromLatin1(f.modelo) == "MECAF") {
        EXPECT_EQ(conta("select count(*) from nfp_e14 where st_contador_doc = ? and st_cancelado = 'S' and st_subtotal = ? "
                        "and st_vl_liq_cupom = ?",
                        {coo, cancelado, cancelado}),
                  1);
        EXPECT_EQ(conta("select count(*) from nfp_e14"), 1);
        EXPECT_EQ(conta("select coalesce(sum(it_valor_cancelado), 0) from nfp_e15 where it_contador_doc = ? and "
                        "it_cancelado = 'S'",
                        {coo}),
                  cancelado);
        EXPECT_EQ(conta("select count(*) from nfp_e16 where de_denominacao = 'NC'"), 1);
      }
    }
    // The station sells again at once.
    emu->faults().clear();
    prompt->shown.clear();
    prompt->aoMostrar = nullptr;
    ASSERT_TRUE(emite(f)) << prompt->shown.join(" | ").toStdString();
    cnnBanco.CommitTrans();
    EXPECT_TRUE(prompt->shown.isEmpty()) << prompt->shown.join(" | ").toStdString();
    EXPECT_FALSE(emu->state().last->cancelled);
    EXPECT_EQ(pedidoCampo("ped_numcf").toInt(), emu->state().last->coo);
  }
};

TEST_P(InterrupcaoCupomTest, EveryFamilyPointAndAnswer) {
  for (const FamiliaInterrompida& f : kFamiliasInterrompidas)
    for (PontoInterrupcao p : {PontoInterrupcao::Item, PontoInterrupcao::Subtotal, PontoInterrupcao::Vinculado})
      if (p != PontoInterrupcao::Subtotal || f.subtotal)
        for (RespostaInterrupcao r : {RespostaInterrupcao::CancelaComPapel, RespostaInterrupcao::CancelaSemPapel, RespostaInterrupcao::Retransmite}) roda(f, p, r);
}

// A coupon another document followed cannot be cancelled on any family: the undo sends the
// cancellation once, shows no prompt, and its message says what can be done, not the
// utilities button; nothing is left for the next start, and the station sells again.
TEST_P(InterrupcaoCupomTest, ACouponThePrinterCannotCancelAnyMoreIsNamedWithWhatCanBeDone) {
  for (const FamiliaInterrompida& f : kFamiliasInterrompidas) {
    SCOPED_TRACE(f.modelo);
    iniciaEmulador(ecf::FiscalState::initial());
    defineModelo(QString::fromLatin1(f.modelo));
    CupomFiscal::LimpaMarcaCupom();
    msgs().reset();
    msgs().answerAll();
    prompt->shown.clear();
    ASSERT_TRUE(emite(f));
    const int coo = emu->state().last->coo;
    ASSERT_TRUE(emu->readingX().ok());  // another document after the coupon
    const QString texto = desfaz();
    EXPECT_EQ(texto, CupomFiscal::DesfazCupom::TextoNaoPermitido(coo));
    EXPECT_FALSE(texto.contains("Utilitários")) << texto.toStdString();
    EXPECT_TRUE(prompt->shown.isEmpty()) << prompt->shown.join(" | ").toStdString();
    EXPECT_FALSE(emu->state().last->cancelled);
    EXPECT_FALSE(marcado());
    EXPECT_FALSE(CupomFiscal::AcertaInterrupcao().houve);
    ASSERT_TRUE(emite(f));
    cnnBanco.CommitTrans();
    EXPECT_GT(emu->state().last->coo, coo + 1);
  }
}

// A MECAF day with every kind of given-up coupon, closed by its Z and written to its fiscal
// file: a sale that stands; one given up at its second item (5,90 cancelled, not the order's
// 10,60); a card sale given up in its linked receipt; one undone after its coupon closed (the
// mirror rows kept while its transaction was open); and one left open by a process that died
// (its transaction gone with it, the printer's state as it left it), settled at the next start.
// The file reconciles with the Z to the cent, each coupon as the printer counted it.
TEST_P(InterrupcaoCupomTest, AMecafDayOfGivenUpCouponsReconcilesWithItsZ) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString ecf = QStringLiteral("EMU0000001");
  parametrosArquivoDoDia(ecf, pasta.path());
  const QDate dia(2010, 3, 1);
  static_cast<ui::FakeClock&>(ui::clock()).set(QDateTime(dia, QTime(9, 0)));
  CupomFiscal::LimpaMarcaCupom();
  msgs().answerAll();
  auto venda = [&](int ped, const QList<std::pair<const char*, const char*>>& itens) {
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_cliente, ped_total) "
                     "values (1, 1, ?, 'A', '999.999.999-99', 'CONSUMIDOR', 10.6)",
                     {ped});
    int n = 0;
    for (auto [prod, unit] : itens)
      cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                       "item_descr, item_qtde, item_vlunit, item_difer, item_total, item_unidade, imp_ecf) "
                       "values (1, 1, ?, 'A', ?, ?, 'ITEM', 1, ?, 0, ?, 'UN', '01')",
                       {ped, ++n, prod, numero(unit), numero(unit)});
  };
  auto emiteVenda = [&](int ped, const char* forma) {
    msgs().answer(ui::No);
    cnnBanco.BeginTrans();
    return CupomFiscal::Emite("MECAF", CupomFiscal::ModelosBalcao(), ped, "A", vb::Currency(),
                              pagamentos({{forma == QLatin1String("CARTAO") ? 3 : 1, forma, 10.6}}),
                              vb::Currency::parse("10,6"));
  };
  auto poePapel = [this](const QString&) { emu->setPaper(ecf::Paper::Ok); };
  QList<qint64> trocos;
  QList<qint64> cancelados;
  auto cancelou = [&](qint64 antes) { cancelados << emu->state().day.cancelled - antes; };

  // It stands.
  venda(201, {{"P1", "5,9"}, {"P2", "4,7"}});
  ASSERT_TRUE(emiteVenda(201, "DINHEIRO"));
  cnnBanco.CommitTrans();
  trocos << emu->state().last->change;
  // Paper out at its second item, new paper, "Cancelar".
  venda(202, {{"P1", "5,9"}, {"P2", "4,7"}});
  emu->faults().load("VendaItemStr #2 paper=out");
  prompt->aoMostrar = poePapel;
  prompt->answers = {ecf::Cancelar};
  qint64 antes = emu->state().day.cancelled;
  ASSERT_FALSE(emiteVenda(202, "CARTAO"));
  EXPECT_TRUE(desfaz().contains("cancelou o cupom fiscal"));
  cancelou(antes);
  // Paper out in its linked receipt.
  venda(203, {{"P1", "5,9"}, {"P2", "4,7"}});
  emu->faults().load("ImprimeLinhaNaoFiscal #2 paper=out");
  prompt->answers = {ecf::Cancelar};
  antes = emu->state().day.cancelled;
  ASSERT_FALSE(emiteVenda(203, "CARTAO"));
  EXPECT_TRUE(desfaz().contains("depois de encerrar o comprovante vinculado"));
  cancelou(antes);
  // The coupon printed whole, the sale failed after it.
  venda(204, {{"P1", "5,9"}, {"P2", "4,7"}});
  antes = emu->state().day.cancelled;
  ASSERT_TRUE(emiteVenda(204, "DINHEIRO"));
  EXPECT_TRUE(desfaz().contains("cancelou o cupom fiscal"));
  cancelou(antes);
  // Left open by a process that died: its transaction went, its printer stays as it was.
  venda(205, {{"P1", "5,9"}, {"P2", "4,7"}});
  emu->faults().load("VendaItemStr #2 paper=out");
  prompt->aoMostrar = nullptr;
  prompt->answers = {ecf::Cancelar};
  ASSERT_FALSE(emiteVenda(205, "DINHEIRO"));
  cnnBanco.RollbackTrans();
  CupomFiscal::CupomAtual() = {};
  emu = std::make_shared<ecf::Emulator>(dir.path());
  drivers = std::make_shared<ecf::EmulatedDrivers>(emu);
  ecf::setDriverFactory(drivers);
  ASSERT_NE(emu->state().phase, ecf::Phase::Idle);
  emu->setPaper(ecf::Paper::Ok);
  antes = emu->state().day.cancelled;
  const CupomFiscal::AcertoCupom a = CupomFiscal::AcertaInterrupcao();
  EXPECT_TRUE(a.mensagem.contains("pedido 205")) << a.mensagem.toStdString();
  EXPECT_TRUE(a.mensagem.contains("cancelou o cupom fiscal")) << a.mensagem.toStdString();
  cancelou(antes);
  EXPECT_EQ(cancelados, (QList<qint64>{590, 1060, 1060, 590}));

  static_cast<ui::FakeClock&>(ui::clock()).set(QDateTime(dia, QTime(22, 0)));
  prompt->shown.clear();
  const QByteArray bytes = nfptest::ReduzEGeraArquivo(msgs(), dia, ecf, pasta.path());
  EXPECT_TRUE(prompt->shown.isEmpty()) << qPrintable(prompt->shown.join("|"));
  EXPECT_EQ(nfptest::ConfereArquivoDoDia(bytes, ecf, 5, trocos), 590 + 1060 + 1060 + 590);
  Formularios::LimpaRegistro();
}

VESK_DB_SUITE(InterrupcaoCupomTest);

}  // namespace
}  // namespace cupomtest
