// A sale recorded, altered and cancelled takes as many round trips to PostgreSQL whatever its
// lines: counted by the delaying proxy at 20 and at 200 lines (tests/support/rede/IdasEscala.h).

#include "sales/posting/tests/VendaComTroca.h"
#include "sales/posting/tests/VendaDeLinhas.h"
#include "tests/support/rede/IdasEscala.h"

namespace {

const QDate kDiaIdas = postingtest::kDiaTroca;

class IdasGravacaoTest : public postingtest::TrocaTest {
 protected:
  void SetUp() override {
    TrocaTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "as idas contam-se no PostgreSQL";
    strUsuario = QStringLiteral("supervisor");
    cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values "
                     "(1, 'supervisor', ?, 'A', 0)",
                     {kDiaIdas});
  }
  postingtest::VendaDeLinhas vendas{kDiaIdas};
  qint64 numero = 700;
};

TEST_P(IdasGravacaoTest, ASaleRecordedAlteredOrCancelledTakesTheSameRoundTripsWhateverItsLines) {
  using postingtest::VendaDeLinhas;
  testkit::ConfereEscala(
      "venda gravada no balcão", cnnBanco, [&](int n) { vendas.venda(n, 0); },
      [&](int n) { EXPECT_EQ(VendaDeLinhas::grava(vendas.venda(n, ++numero)), ""); });
  testkit::ConfereEscala(
      "venda alterada", cnnBanco, [&](int n) { EXPECT_EQ(VendaDeLinhas::grava(vendas.venda(n, ++numero)), ""); },
      [&](int n) { EXPECT_EQ(VendaDeLinhas::grava(vendas.venda(n, numero), VendaDeLinhas::alteracao()), ""); });
  testkit::ConfereEscala(
      "venda cancelada", cnnBanco, [&](int n) { EXPECT_EQ(VendaDeLinhas::grava(vendas.venda(n, ++numero)), ""); },
      [&](int) { EXPECT_TRUE(vendas.cancela(numero)); });
}

VESK_DB_SUITE(IdasGravacaoTest);

}  // namespace
