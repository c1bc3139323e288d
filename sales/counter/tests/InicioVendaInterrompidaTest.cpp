// The sales program started again after its station was killed (SIGKILL) with a counter sale's
// coupon open on the printer: the station is a child process of this executable that types a
// sale into the real counter window and is killed at the printer's paper-out prompt of the
// coupon's second item; its transaction dies with it, the printer keeps the coupon open. Then
// VeskVendas starts as a shop starts it (its own program, the login answered, the connection):
// before the first sale the printer is idle, the coupon cancelled (on MECAF mirrored as the
// printer counted it) and a Z reduction whose rows this station kept is written, all told in one
// message; the next sale typed into the counter prints at once, without the utilities window.

#include "sales/counter/tests/VendaGravacaoFixture.h"
#include "sales/posting/tests/Estacoes.h"
#include "sales/ProgramaVendas.h"

#include "common/Conexao.h"
#include "fiscal/AcertoCupom.h"
#include "fiscal/EspelhoFiscal.h"
#include "fiscal/frmvenUtilitarios.h"
#include "fiscal/tests/NfpFixture.h"
#include "platform/ecf/DriverFactory.h"
#include "platform/ecf/Emulator.h"
#include "platform/ecf/ErrorPrompt.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "tests/support/main/ScriptedMessages.h"
#include "tests/support/main/ScriptedModals.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

namespace {

using namespace vendastelatest;

const QDateTime kAbertura(QDate(2026, 3, 10), QTime(10, 0));
constexpr auto kSenha = "Caixa#2026";

// The station's name as the start of the program takes it: the mark of the open coupon and the
// pending reductions are this station's files.
QString NomeEstacao() { return Conexao::TiraNulo(Conexao::NomeComputador()); }

// The counter sale both processes type: the order's number, the walk-in customer, the seller and
// nature, two boxes of P1 and a box of the barcode's product by their codes, the cash condition
// and 15,00 handed over (or the card condition, whose coupon brings a linked receipt), shown and
// active on the payment page. False when a step failed.
bool DigitaVendaDeCaixa(frmvenVendas* w, qint64 numero, bool cartao = false) {
  w->Cupom_NF = "C";
  w->tdbNumPed->setTexto(QString::number(numero));
  w->ucsCliFor->setDocto(QStringLiteral("999.999.999-99"));
  telavendatest::EscolheVendedorENatureza(w);
  if (!telavendatest::DigitaItem(w, QStringLiteral("P1"), C("2")) ||
      !telavendatest::DigitaItem(w, QStringLiteral("7891234567895"), C("1")))
    return false;
  for (int i = 0; i < w->lstCondicoes->count(); ++i)
    if (w->lstCondicoes->item(i)->data(Qt::UserRole).toInt() == (cartao ? 7 : 6)) w->lstCondicoes->setCurrentRow(i);
  w->cmdCalcPar_Click();
  if (!cartao) {
    w->cmbEspecie->setCurrentIndex(w->cmbEspecie->findText(QStringLiteral("DINHEIRO")));
    w->tdbValEsp->setDinheiro(C("15"));
    w->tdbValEsp_KeyEnter();
    w->cmbOperDC->setCurrentIndex(0);
  }
  w->tabDados->setCurrentIndex(3);
  w->show();
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

struct FamiliaBalcao {
  const char* modelo;
  const char* item;       // the family's item call, where the paper runs out
  const char* vinculado;  // and its linked receipt's
  const char* antes;      // what the family does to an open linked receipt before the cancel
};
const FamiliaBalcao kFamiliasBalcao[] = {
    {"MECAF", "VendaItemStr", "ImprimeLinhaNaoFiscal", "encerrar"},
    {"BEMATECH", "Bematech_FI_VendeItemDepartamento", "Bematech_FI_UsaComprovanteNaoFiscalVinculado",
     "encerrar e estornar"},
    {"DARUMA", "Daruma_FI_VendeItem", "Daruma_FI_UsaComprovanteNaoFiscalVinculado", "encerrar"},
};

class InicioVendaInterrompida : public VendaGravacao {
 protected:
  void SetUp() override {
    VendaGravacao::SetUp();
    if (IsSkipped() || HasFailure()) return;
    ASSERT_TRUE(ecfDir.isValid());
    CupomFiscal::DefineSubstituto({});
    produto("7891234567895", "AMOXICILINA 500MG", "P", "cx", 0, "0,1", "0,1", 1000);
    preco("7891234567895", "5,00", "0");
    exec("update produtos_detalhe set prod_estatual = 1000 where prod_codigo = 'P1'");
    for (auto [p, v] :
         {std::pair{"101", "N"}, {"79", "S"}, {"84", "20"}, {"130", "N"}, {"131", "0"}, {"128", "N"}, {"08", ""}}) {
      cnnBanco.Execute("delete from parametros where par_tabela = 6 and par_posicao = ?", {QString::fromLatin1(p)});
      parametro(6, QString::fromLatin1(p), QString::fromLatin1(v));
    }
    cnnBanco.Execute("delete from usuario_system where login_id = 'supervisor'");
    usuario("supervisor", kSenha, 1);
    strEstacao = NomeEstacao();
    anterior = ecf::setErrorPrompt(prompt);
  }
  void TearDown() override {
    ecf::setDriverFactory(nullptr);
    ecf::setErrorPrompt(anterior);
    QFile::remove(CupomFiscal::ArquivoMarcaCupom());
    QFile::remove(Utilitarios::ArquivoReducoesPendentes());
    VendaGravacao::TearDown();
  }
  QString um(const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery q = cnnBanco.Run(sql, valores);
    return q.next() ? q.value(0).toString() : QString();
  }
  void recusaReducoes(bool recusa) {
    const bool pg = fresh->dialect() == QLatin1String("PostgreSQL");
    if (recusa && pg) {
      cnnBanco.Execute("create or replace function nfp_recusa() returns trigger as $$ begin raise exception "
                       "'servidor sem espaco'; end $$ language plpgsql");
      cnnBanco.Execute("create trigger nfp_recusa before insert on nfp_e12 for each row execute function nfp_recusa()");
    } else if (recusa) {
      cnnBanco.Execute("create trigger nfp_recusa before insert on nfp_e12 "
                       "begin select raise(abort, 'servidor sem espaco'); end");
    } else {
      cnnBanco.Execute(pg ? "drop trigger nfp_recusa on nfp_e12" : "drop trigger nfp_recusa");
    }
  }
  // A reduction of an earlier day whose rows the server refused: kept in this station's file.
  qint64 reducaoGuardada(const ecf::FiscalState& impressora, qint64 crz) {
    FuncoesNfp::ReducaoLida r;
    r.ecf = impressora.fabrication;
    r.crzLido = crz - 1;
    r.crz = crz;
    r.coo = 41;
    r.cro = 1;
    r.vendaBruta = 3250;
    r.hoje = QDateTime(QDate(2026, 3, 9), QTime(22, 5));
    r.hora = QStringLiteral("220500");
    r.grandeTotal = QStringLiteral("000000000003250");
    r.totalizadores = {{QStringLiteral("F0"), 3250}};
    recusaReducoes(true);
    EXPECT_ANY_THROW(Utilitarios::GravaReducaoFeita(r));
    recusaReducoes(false);
    EXPECT_TRUE(QFile::exists(Utilitarios::ArquivoReducoesPendentes()));
    return r.crz;
  }
  // The login the program shows, answered by the cashier.
  void respondeLogin() {
    testkit::modals().script("frmLogin", [](QWidget& w) {
      w.findChild<QLineEdit*>("TDBUserName")->setText(QStringLiteral("supervisor"));
      w.findChild<QLineEdit*>("TDBPassword")->setText(QString::fromLatin1(kSenha));
      w.findChild<QPushButton*>("cmdOk_login")->click();
    });
  }

  QTemporaryDir ecfDir;
  std::shared_ptr<nfptest::PromptGravado> prompt = std::make_shared<nfptest::PromptGravado>();
  std::shared_ptr<ecf::ErrorPrompt> anterior;
};

TEST_P(InicioVendaInterrompida, TheProgramStartedAgainSettlesTheOpenCouponAndTheKeptReductionAndSellsAtOnce) {
  qint64 numero = 300, crz = 6;
  bool primeira = true;
  for (const FamiliaBalcao& f : kFamiliasBalcao) {
    for (const bool vinculado : {false, true}) {
      SCOPED_TRACE(std::string(f.modelo) +
                   (vinculado ? ", killed in the linked receipt" : ", killed at the second item"));
      const QString modelo = QString::fromLatin1(f.modelo);
      const bool mecaf = modelo == QLatin1String("MECAF");
      cnnBanco.Execute("update parametros set par_descricao = ? where par_tabela = 6 and par_posicao = '08'", {modelo});
      for (const QString& arquivo : QDir(ecfDir.path()).entryList(QDir::Files)) QFile::remove(ecfDir.filePath(arquivo));

      // The station sells and dies at the paper-out prompt of its coupon's second item.
      const qint64 morta = ++numero;
      const QString sinal = root->file(QStringLiteral("morta-%1").arg(morta));
      QString relato;
      ASSERT_TRUE(postingtest::EstacaoMortaNoAviso(
          "VESK_INICIO", QStringLiteral("InicioVendaInterrompidaTrabalhador.DISABLED_MorreComOCupomAberto"),
          fresh->connectionText(), ecfDir.path(), morta, vinculado,
          QStringLiteral("%1 #2 paper=out").arg(QString::fromLatin1(vinculado ? f.vinculado : f.item)), sinal, relato))
          << relato.toStdString();

      // New paper put in, and the program started again.
      auto emu = std::make_shared<ecf::Emulator>(ecfDir.path());
      ASSERT_EQ(emu->state().phase, vinculado ? ecf::Phase::Linked : ecf::Phase::Items)
          << "the station died with its coupon or its linked receipt open";
      const ecf::Coupon& morto = vinculado ? *emu->state().last : emu->state().coupon;
      const int coo = morto.coo;
      const qint64 vendido = morto.subtotal();
      ASSERT_GT(vendido, 0);
      emu->setPaper(ecf::Paper::Ok);
      ecf::setDriverFactory(std::make_shared<ecf::EmulatedDrivers>(emu));
      ASSERT_TRUE(CupomFiscal::LeMarcaCupom().has_value());
      // On MECAF also a Z reduction of the day before whose rows the server refused, kept on the
      // station.
      const qint64 crzGuardada = mecaf ? reducaoGuardada(emu->state(), ++crz) : 0;
      menu.reset();
      cnnBanco.Close();
      intEmpresa = intEstab = Sessao::Nenhum;
      msgs().reset();
      prompt->shown.clear();
      // The first start asks for the login; the later ones take over the session the killed
      // program left, which the database confirms.
      if (primeira) respondeLogin();
      primeira = false;
      msgs().answer(ui::OK);
      menu = Inicio::Main(Vendas::Programa());
      ASSERT_NE(menu, nullptr);
      EXPECT_EQ(testkit::modals().pending(), 0);
      EXPECT_EQ(strUsuario, "supervisor");

      // One message, before the first sale, saying what was done.
      ASSERT_EQ(msgs().shown.size(), 1) << msgs().shown.value(1).text.toStdString();
      const QString texto = msgs().shown[0].text;
      EXPECT_EQ(msgs().shown[0].title, "Cupom Fiscal");
      // The coupon first, named once, then the reduction written.
      // A linked receipt is named as left on the printer (it may have been closed), a coupon as open.
      const QString cupom = QStringLiteral("Uma venda interrompida (pedido %1) deixou %2 na impressora. "
                                           "A venda não foi gravada e a impressora cancelou o cupom fiscal %3%4.")
                                .arg(morta)
                                .arg(vinculado ? "o comprovante vinculado do cupom fiscal" : "um cupom fiscal aberto")
                                .arg(coo)
                                .arg(vinculado ? QStringLiteral(", depois de %1 o comprovante vinculado").arg(f.antes)
                                             : QString());
      const QString reducao =
          QStringLiteral("Os registros da Redução Z %1 guardados nesta estação foram gravados no banco de dados.")
              .arg(crzGuardada);
      EXPECT_EQ(texto, mecaf ? cupom + QChar(10) + QChar(13) + reducao : cupom);
      EXPECT_TRUE(prompt->shown.isEmpty()) << prompt->shown.value(0).toStdString();
      EXPECT_EQ(emu->state().phase, ecf::Phase::Idle);
      ASSERT_TRUE(emu->state().last.has_value());
      EXPECT_EQ(emu->state().last->coo, coo);
      EXPECT_TRUE(emu->state().last->cancelled);
      EXPECT_EQ(emu->state().day.cancelled, vendido);
      EXPECT_FALSE(CupomFiscal::LeMarcaCupom().has_value());
      EXPECT_EQ(um("select count(*) from pedidos where ped_numero = ?", {morta}), "0");
      if (mecaf) {
        EXPECT_EQ(um("select st_vl_liq_cupom from nfp_e14 where st_contador_doc = ? and st_cancelado = 'S'", {coo})
                      .toLongLong(),
                  vendido);
        EXPECT_EQ(um("select count(*) from nfp_e12 where rz_num_crz = ?", {crzGuardada}), "1");
        EXPECT_FALSE(QFile::exists(Utilitarios::ArquivoReducoesPendentes()));
      }

      // The shop's one establishment is taken at the start; the cashier sells.
      ASSERT_EQ(intEmpresa, 1);
      ASSERT_EQ(intEstab, 1);
      msgs().reset();
      msgs().answer(7);  // no CPF on the coupon
      frmvenVendas* w = abre();
      ASSERT_TRUE(DigitaVendaDeCaixa(w, ++numero));
      w->Incluir();
      EXPECT_EQ(msgs().shown.size(), 1) << msgs().shown.last().text.toStdString();
      EXPECT_TRUE(prompt->shown.isEmpty()) << prompt->shown.value(0).toStdString();
      EXPECT_EQ(emu->state().phase, ecf::Phase::Idle);
      EXPECT_GT(emu->state().last->coo, coo);
      EXPECT_EQ(um("select ped_numcf from pedidos where ped_numero = ?", {numero}).toInt(), emu->state().last->coo);
      EXPECT_FALSE(emu->state().last->cancelled);
      if (mecaf) {
        EXPECT_EQ(um("select st_cancelado from nfp_e14 where st_contador_doc = ?", {emu->state().last->coo}), "N");
      }
      w->hide();

      // Started once more with nothing left to settle: not a word.
      menu.reset();
      msgs().reset();
      menu = Inicio::Main(Vendas::Programa());
      ASSERT_NE(menu, nullptr);
      EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
      ecf::setDriverFactory(nullptr);
    }
  }
}

// The station of the case above: types its sale and stays at the printer's prompt until killed.
class PromptAteMorrer : public ecf::ErrorPrompt {
 public:
  int MostraErroEcf(const QString&, bool) override {
    postingtest::DaSinal(qEnvironmentVariable("VESK_INICIO_SINAL"));
    for (;;) QThread::msleep(20);
  }
};

TEST(InicioVendaInterrompidaTrabalhador, DISABLED_MorreComOCupomAberto) {
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_INICIO_CONEXAO"), NomeEstacao(),
                                             QStringLiteral("supervisor"));
  ui::App::setPath(qEnvironmentVariable("VESK_INICIO_PASTA"));
  static_cast<ui::FakeClock&>(ui::clock()).set(kAbertura);
  auto emu = std::make_shared<ecf::Emulator>(qEnvironmentVariable("VESK_INICIO_ECF"));
  ecf::setDriverFactory(std::make_shared<ecf::EmulatedDrivers>(emu));
  emu->faults().load(qEnvironmentVariable("VESK_INICIO_FALHA"));
  ecf::setErrorPrompt(std::make_shared<PromptAteMorrer>());
  const shelltest::MenuDeTeste principal;
  testkit::messages().reset();
  testkit::messages().answer(7);  // no CPF on the coupon
  testkit::messages().answerAll();
  auto* w = new frmvenVendas;
  ASSERT_TRUE(DigitaVendaDeCaixa(w, qEnvironmentVariable("VESK_INICIO_PEDIDO").toLongLong(),
                                 qEnvironmentVariable("VESK_INICIO_CARTAO") == "S"));
  w->Incluir();
  QStringList vistas;
  for (const auto& m : testkit::messages().shown) vistas << m.text;
  ADD_FAILURE() << "the printer's prompt never came: " << vistas.join(" | ").toStdString();
}

VESK_DB_SUITE(InicioVendaInterrompida);

}  // namespace
