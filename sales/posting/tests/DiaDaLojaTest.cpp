// The store's day at once (DiaDaLoja.h) on both engines: the day's ledgers all agree to the
// cent, each disagreement naming both ledgers and both figures. The worker is a disabled test
// the day runs in the child processes.

#include "sales/posting/tests/DiaDaLoja.h"
#include "sales/posting/tests/PostingFixture.h"

#include "tests/support/main/ScriptedMessages.h"

namespace {

class DiaDaLojaTest : public postingtest::PostingFixture {
 protected:
  std::vector<diadaloja::EstacaoDia> estacoes;
  static constexpr int kVendas = 6;

  void SetUp() override {
    PostingFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    estacoes = diadaloja::EstacoesDoDia(cnnBanco.engine() == db::Engine::PostgreSQL);
    diadaloja::PreparaLoja(estacoes, arquivo());
  }
  diadaloja::ArquivoDia arquivo() {
    return [this](const QString& nome) { return root->file(nome); };
  }
};

TEST_P(DiaDaLojaTest, StationsSellAtOnceAndEveryLedgerAgreesToTheCent) {
  const QStringList estacoesFalhas =
      diadaloja::CorreDia(estacoes, fresh->connectionText(), kVendas, arquivo(), postingtest::AmbienteEstacao(),
                          [](QProcess& p) { postingtest::IniciaEstacao(p, "DiaDaLojaTrabalhador.DISABLED_VendeComCupom"); });
  ASSERT_EQ(estacoesFalhas, QStringList()) << estacoesFalhas.join("\n").toStdString();
  EXPECT_EQ(diadaloja::CancelaUltimaVenda(estacoes.front(), arquivo()), QString());
  EXPECT_EQ(diadaloja::TentaAlterarVendaImpressa(estacoes[1]), QString());
  const QStringList desacordos = diadaloja::ConfereDia(estacoes, arquivo(), [](bool mecaf) {
    testkit::messages().reset();
    testkit::messages().answer(ui::Yes);
    if (mecaf) testkit::messages().answer(ui::No);
  });
  EXPECT_EQ(desacordos, QStringList()) << desacordos.join("\n").toStdString();
  EXPECT_TRUE(testkit::messages().shown.size() <= 2) << "no message but the Z's questions";
}

INSTANTIATE_TEST_SUITE_P(Bancos, DiaDaLojaTest, ::testing::Values(std::string("PostgreSQL"), std::string("SQLite")),
                         ::testkit::backendName);

}  // namespace

TEST(DiaDaLojaTrabalhador, DISABLED_VendeComCupom) {
  const QString complemento = qEnvironmentVariable("VESK_ESTACAO_COMPL");
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_ESTACAO_CONEXAO"), complemento,
                                             QStringLiteral("caixa") + complemento);
  const QString erro = diadaloja::VendeDia([] {
    testkit::messages().reset();
    testkit::messages().answer(7);  // no CPF on the coupon
    testkit::messages().answerAll();
  });
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
}
