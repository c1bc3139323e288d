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
      [&](int n) { EXPECT_EQ(VendaDeLinhas::grava(vendas.venda(n, ++numero)), ""); }, 9);
  testkit::ConfereEscala(
      "venda alterada", cnnBanco, [&](int n) { EXPECT_EQ(VendaDeLinhas::grava(vendas.venda(n, ++numero)), ""); },
      [&](int n) { EXPECT_EQ(VendaDeLinhas::grava(vendas.venda(n, numero), VendaDeLinhas::alteracao()), ""); }, 17);
  testkit::ConfereEscala(
      "venda cancelada", cnnBanco, [&](int n) { EXPECT_EQ(VendaDeLinhas::grava(vendas.venda(n, ++numero)), ""); },
      [&](int) { EXPECT_TRUE(vendas.cancela(numero)); }, 12);
}

// A sale of kits, each line with its stock document, in as many round trips whatever its lines:
// recorded, altered (its documents undone and made again) and cancelled (undone).
TEST_P(IdasGravacaoTest, ASaleOfKitsTakesTheSameRoundTripsWhateverItsLines) {
  using postingtest::VendaDeLinhas;
  VendaDeLinhas kits{kDiaIdas, true};
  auto documentos = [&] {
    QSqlQuery q = cnnBanco.Run("select count(*) from estoque where est_historico = ?",
                               {QStringLiteral("referente ao pedido : %1/A").arg(numero, 6, 10, QLatin1Char('0'))});
    return q.next() ? q.value(0).toInt() : -1;
  };
  testkit::ConfereEscala(
      "venda de kits gravada no balcão", cnnBanco, [&](int n) { kits.venda(n, 0); },
      [&](int n) {
        EXPECT_EQ(VendaDeLinhas::grava(kits.venda(n, ++numero)), "");
        EXPECT_EQ(documentos(), n);
      });
  testkit::ConfereEscala(
      "venda de kits alterada", cnnBanco, [&](int n) { EXPECT_EQ(VendaDeLinhas::grava(kits.venda(n, ++numero)), ""); },
      [&](int n) {
        EXPECT_EQ(VendaDeLinhas::grava(kits.venda(n, numero), VendaDeLinhas::alteracao()), "");
        EXPECT_EQ(documentos(), n);
      });
  testkit::ConfereEscala(
      "venda de kits cancelada", cnnBanco, [&](int n) { EXPECT_EQ(VendaDeLinhas::grava(kits.venda(n, ++numero)), ""); },
      [&](int) {
        EXPECT_TRUE(kits.cancela(numero));
        EXPECT_EQ(documentos(), 0);
      });
}

// The cheques of a sale, each read back for its number, in as many round trips whatever their
// count.
TEST_P(IdasGravacaoTest, ASalePaidInChequesTakesTheSameRoundTripsWhateverTheCheques) {
  using postingtest::VendaDeLinhas;
  auto emCheques = [&](int n) {
    vendas::VendaDocumento d = vendas.venda(20, ++numero);
    d.pagamento.especies = {vendas::Especie{2, QStringLiteral("CHEQUE"), d.total}};
    for (int i = 1; i <= n; ++i) {
      vendas::Cheque c;
      c.chq_ban = 341;
      c.chq_agencia = QStringLiteral("0123");
      c.chq_cc = QStringLiteral("45678-9");
      c.chq_num = 100000 + i;
      c.chq_valor = d.total / n;
      c.chq_titular = QStringLiteral("JOSÉ DA CONCEIÇÃO");
      d.pagamento.cheques << c;
    }
    return d;
  };
  testkit::ConfereEscala(
      "venda paga em cheques", cnnBanco, [&](int) { vendas.venda(20, 0); },
      [&](int n) {
        EXPECT_EQ(VendaDeLinhas::grava(emCheques(n)), "");
        QSqlQuery q = cnnBanco.Run("select count(*), count(distinct id) from cheques where rec_docto like ?",
                                   {QStringLiteral("%") + QString::number(numero).rightJustified(6, '0') + "%"});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), n);
        EXPECT_EQ(q.value(1).toInt(), n);
      });
}

VESK_DB_SUITE(IdasGravacaoTest);

}  // namespace
