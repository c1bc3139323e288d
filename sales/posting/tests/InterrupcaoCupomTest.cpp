// A station killed (SIGKILL) while its sale's coupon is open on the printer, on each family:
// the station is a child process of this executable that records a counter sale through the
// posting's coupon step and is killed at the paper-out prompt of its second item or of its
// linked receipt; its transaction dies with it, the printer's state stays as it left it. The
// station started again settles the printer at once (the coupon and its receipt cancelled in
// the family's order, one message naming the sale), sells its next sale through the same step,
// and the books hold neither the killed sale nor a coupon the printer did not cancel.

#include "sales/posting/PassoCupom.h"
#include "sales/posting/tests/Estacoes.h"
#include "sales/posting/tests/VendaComTroca.h"

#include "fiscal/AcertoCupom.h"
#include "fiscal/CupomFiscal.h"
#include "platform/ecf/DriverFactory.h"
#include "platform/ecf/Emulator.h"
#include "platform/ecf/ErrorPrompt.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

namespace {

using namespace vendas;
using postingtest::Dinheiro;

const QDate kDiaInterrupcao(2026, 3, 10);

// A cash sale of two lines (5,90 and 4,70) of order `numero`.
VendaDocumento vendaInterrompida(qint64 numero) {
  VendaDocumento d = postingtest::VendaComTroca(kDiaInterrupcao);
  d.chave.ped_numero = numero;
  d.devolucao = {};
  d.taxas.clear();
  d.pagamento.cheques.clear();
  d.produtos.clear();
  for (const char* unitario : {"5.90", "4.70"}) {
    LinhaProduto p;
    p.prod_codigo = "P1";
    p.item_descr = "DIPIRONA";
    p.item_unidade = "cx";
    p.imp_ecf = "FF";
    p.item_vlunit = Dinheiro(unitario);
    p.item_qtde = Dinheiro("1");
    p.item_subtotal = p.item_total = p.item_vlunit;
    d.produtos << p;
  }
  d.total = Dinheiro("10.60");
  d.pagamento.valorRecebido = d.total;
  d.pagamento.parcelas = {Parcela{1, kDiaInterrupcao, d.total, kParcelaCaixa}};
  d.pagamento.especies = {Especie{1, "DINHEIRO", d.total}};
  return d;
}

// The coupon's payment: cash, or the card that brings a linked receipt.
xarray::XArray especiesInterrupcao(bool cartao) {
  xarray::XArray xa(0, 1, 0, 2);
  xa.setValue(1, 0, cartao ? 3 : 1);
  xa.setValue(1, 1, cartao ? QStringLiteral("CARTAO") : QStringLiteral("DINHEIRO"));
  xa.setValue(1, 2, 10.6);
  return xa;
}

ResultadoGravacao gravaInterrupcao(const QString& modelo, qint64 numero, bool cartao) {
  VendaDocumento d = vendaInterrompida(numero);
  TransacaoVenda t(cnnBanco, PerfilVenda::Balcao());
  t.mostraMensagem(false);
  PassoCupom::Instala(t, {modelo, CupomFiscal::ModelosComanda(), vb::Currency(), especiesInterrupcao(cartao)});
  return t.executa(d);
}

struct FamiliaMorta {
  const char* modelo;
  const char* item;
  const char* vinculado;
};
const FamiliaMorta kFamiliasMortas[] = {
    {"MECAF", "VendaItemStr", "ImprimeLinhaNaoFiscal"},
    {"BEMATECH", "Bematech_FI_VendeItemDepartamento", "Bematech_FI_UsaComprovanteNaoFiscalVinculado"},
    {"BEMATECHMFD", "Bematech_FI_VendeItemDepartamento", "Bematech_FI_UsaComprovanteNaoFiscalVinculado"},
    {"DARUMA", "Daruma_FI_VendeItem", "Daruma_FI_UsaComprovanteNaoFiscalVinculado"},
    {"AFRAC", "AFRAC_VenderItem", "AFRAC_ImprimirVinculado"},
};

class InterrupcaoCupomTest : public postingtest::TrocaTest {
 protected:
  void SetUp() override {
    TrocaTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    ASSERT_TRUE(ecfDir.isValid());
    static_cast<ui::FakeClock&>(ui::clock()).set(QDateTime(kDiaInterrupcao, QTime(10, 0)));
    cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values "
                     "(1, 'supervisor', ?, 'A', 0)",
                     {kDiaInterrupcao});
    for (auto [p, v] : {std::pair{"123", "N"}, {"79", "S"}, {"130", "N"}, {"101", "N"}, {"128", "N"}})
      cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, ?, 'GERAL', ?)",
                       {QString::fromLatin1(p), QString::fromLatin1(v)});
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '08', 'GERAL', '')");
    anterior = ecf::setErrorPrompt(nullptr);
  }
  void TearDown() override {
    ecf::setDriverFactory(nullptr);
    ecf::setErrorPrompt(anterior);
    strEstacao = estacaoAntes;
    TrocaTest::TearDown();
  }
  // A printer of the station as a process finds it when it starts: its state read from its folder.
  std::shared_ptr<ecf::Emulator> abreImpressora() {
    auto emu = std::make_shared<ecf::Emulator>(ecfDir.path());
    ecf::setDriverFactory(std::make_shared<ecf::EmulatedDrivers>(emu));
    return emu;
  }

  QString um(const QString& sql, const QVariantList& valores) {
    QSqlQuery q = cnnBanco.Run(sql, valores);
    return q.next() ? q.value(0).toString() : QString();
  }

  QTemporaryDir ecfDir;
  std::shared_ptr<ecf::ErrorPrompt> anterior;
  const QString estacaoAntes = strEstacao;
};

TEST_P(InterrupcaoCupomTest, AStationKilledWithItsCouponOpenSellsAgainAtItsStart) {
  int numero = 700;
  for (const FamiliaMorta& f : kFamiliasMortas) {
    for (const bool vinculado : {false, true}) {
      SCOPED_TRACE(std::string(f.modelo) + (vinculado ? ", killed in the linked receipt" : ", killed at the second item"));
      const QString modelo = QString::fromLatin1(f.modelo);
      cnnBanco.Execute("update parametros set par_descricao = ? where par_tabela = 6 and par_posicao = '08'", {modelo});
      for (const QString& arquivo : QDir(ecfDir.path()).entryList(QDir::Files)) QFile::remove(ecfDir.filePath(arquivo));
      const qint64 morta = ++numero;
      const QString sinal = root->file(QStringLiteral("morta-%1").arg(morta));
      QString relato;
      ASSERT_TRUE(postingtest::EstacaoMortaNoAviso(
          "VESK_INTERRUPCAO", QStringLiteral("InterrupcaoCupomTrabalhador.DISABLED_MorreNoAvisoDaImpressora"),
          fresh->connectionText(), ecfDir.path(), morta, vinculado,
          QStringLiteral("%1 #2 paper=out").arg(QString::fromLatin1(vinculado ? f.vinculado : f.item)), sinal, relato,
          {{"MODELO", modelo}}))  // SIGKILL: the power goes at the printer's prompt
          << relato.toStdString();

      // Started again.
      auto emu = abreImpressora();
      ASSERT_NE(emu->state().phase, ecf::Phase::Idle);
      EXPECT_EQ(emu->state().phase == ecf::Phase::Linked, vinculado);
      const int coo = vinculado ? emu->state().last->coo : emu->state().coupon.coo;
      emu->setPaper(ecf::Paper::Ok);
      strEstacao = QStringLiteral("CX1");
      msgs().reset();
      // Its next sale through the frame, which settles what the printer holds before it, with
      // nothing of the station's own calling the settling.
      msgs().answer(ui::OK);
      msgs().answer(ui::No);
      const ResultadoGravacao r = gravaInterrupcao(modelo, ++numero, vinculado);
      ASSERT_FALSE(msgs().shown.isEmpty());
      const QString acerto = msgs().shown[0].text;
      EXPECT_EQ(msgs().shown[0].title, "Cupom Fiscal");
      EXPECT_TRUE(acerto.contains(QStringLiteral("pedido %1").arg(morta))) << acerto.toStdString();
      EXPECT_TRUE(acerto.contains(QStringLiteral("a impressora cancelou o cupom fiscal %1").arg(coo))) << acerto.toStdString();
      EXPECT_EQ(emu->state().day.cancelled, vinculado ? 1060 : 590);
      if (modelo == "MECAF") {
        EXPECT_EQ(um("select st_vl_liq_cupom from nfp_e14 where st_contador_doc = ? and st_cancelado = 'S'", {coo}),
                  vinculado ? "1060" : "590");
      }
      EXPECT_EQ(um("select count(*) from pedidos where ped_numero = ?", {morta}), "0");
      ASSERT_EQ(r.desfecho, Desfecho::Gravada) << r.mensagem.toStdString();
      // What the station marks now is the new sale's coupon, not the killed one's.
      const auto marca = CupomFiscal::LeMarcaCupom();
      EXPECT_TRUE(!marca || marca->ped_numero == numero);
      EXPECT_FALSE(emu->state().last->cancelled);
      EXPECT_EQ(um("select ped_numcf from pedidos where ped_numero = ?", {numero}).toInt(), emu->state().last->coo);
      EXPECT_FALSE(CupomFiscal::AcertaInterrupcao().houve);
      strEstacao = estacaoAntes;
    }
  }
}

// The station of the case above: records its sale and stays at the printer's prompt until killed.
class PromptAteMorrer : public ecf::ErrorPrompt {
 public:
  int MostraErroEcf(const QString&, bool) override {
    postingtest::DaSinal(qEnvironmentVariable("VESK_INTERRUPCAO_SINAL"));
    for (;;) QThread::msleep(20);
  }
};

TEST(InterrupcaoCupomTrabalhador, DISABLED_MorreNoAvisoDaImpressora) {
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_INTERRUPCAO_CONEXAO"), QStringLiteral("CX1"),
                                             QStringLiteral("supervisor"));
  ui::App::setPath(qEnvironmentVariable("VESK_INTERRUPCAO_PASTA"));
  static_cast<ui::FakeClock&>(ui::clock()).set(QDateTime(kDiaInterrupcao, QTime(10, 0)));
  auto emu = std::make_shared<ecf::Emulator>(qEnvironmentVariable("VESK_INTERRUPCAO_ECF"));
  ecf::setDriverFactory(std::make_shared<ecf::EmulatedDrivers>(emu));
  emu->faults().load(qEnvironmentVariable("VESK_INTERRUPCAO_FALHA"));
  ecf::setErrorPrompt(std::make_shared<PromptAteMorrer>());
  testkit::messages().reset();
  testkit::messages().answer(ui::No);  // no CPF on the coupon
  testkit::messages().answerAll();
  const ResultadoGravacao r = gravaInterrupcao(qEnvironmentVariable("VESK_INTERRUPCAO_MODELO"),
                                               qEnvironmentVariable("VESK_INTERRUPCAO_PEDIDO").toLongLong(),
                                               qEnvironmentVariable("VESK_INTERRUPCAO_CARTAO") == "S");
  ADD_FAILURE() << "the printer's prompt never came: " << r.mensagem.toStdString();
}

VESK_DB_SUITE(InterrupcaoCupomTest);

}  // namespace
