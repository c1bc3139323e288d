// A line typed on the order slip and the slip's sale recorded take as many round trips to
// PostgreSQL whatever the lines of the sale: counted by the delaying proxy with 20 and with 200
// lines (tests/support/rede/IdasEscala.h).

#include "sales/slip/tests/ComandaFixture.h"

#include "tests/support/rede/IdasEscala.h"

namespace comandatest {
namespace {

class IdasComanda : public ComandaTela {
 protected:
  void SetUp() override {
    ComandaTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "as idas contam-se no PostgreSQL";
    parametro(6, "82", "S");
    parametro(6, "83", "S");
    parametro(6, "88", "N");
    for (int i = 1; i <= 201; ++i) {
      produto(codigo(i), QStringLiteral("dipirona sódica nº %1").arg(i), 2, "N", 1000);
      preco(codigo(i), "2,50", "10");
    }
  }
  static QString codigo(int i) { return QStringLiteral("789100%1").arg(i, 7, 10, QLatin1Char('0')); }
  // The slip's lines typed up to n.
  void linhas(frmvenVendasComanda* w, int n) {
    for (int i = w->venda.Linhas(); i < n; ++i) {
      digita(w, codigo(i + 1));
      ASSERT_EQ(w->venda.Linhas(), i + 1);
    }
  }
};

TEST_P(IdasComanda, ALineTypedAndTheSaleRecordedTakeTheSameRoundTripsWhateverItsLines) {
  frmvenVendasComanda* w = nullptr;
  testkit::ConfereEscala(
      "linha digitada na comanda", cnnBanco,
      [&](int n) {
        if (!w) {
          w = abre();
          w->show();
        }
        linhas(w, n);
      },
      [&](int n) {
        digita(w, codigo(201));
        EXPECT_EQ(w->venda.Linhas(), n + 1);
        w->venda.XAItens.Delete(1, w->venda.XAItens.UpperBound(1));
      },
      2);  // the line's parameters, then all the rest
  int pedido = 900;
  testkit::ConfereEscala(
      "venda da comanda gravada", cnnBanco,
      [&](int n) {
        if (w) w->hide();
        w = abre();
        w->show();
        linhas(w, n);
        w->venda.wPedido = ++pedido;
        w->venda.wPedCompl = "A";
        w->venda.blnGravacaoPendente = true;
      },
      [&](int) {
        cnnBanco.BeginTrans();
        w->Setrecord(false, false, false);
        EXPECT_FALSE(w->venda.blnGravacaoPendente) << vb::Err().Description.toStdString();
        cnnBanco.CommitTrans();
      });
}

// With continuous use on, the lines go together and the customer's list after them.
TEST_P(IdasComanda, TheSaleWithContinuousUseRecordedCountsItsRoundTrips) {
  parametro(6, "88", "T");
  cnnBanco.Execute("update produtos set prod_uso_continuo = 'S', prod_qtde_emb = 30");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_desabilitado, cf_uf, cf_limite) "
                   "values ('111.444.777-35', '00012', ?, 2, 'N', 'SP', 99999999.99)",
                   {QStringLiteral("MARIA APARECIDA CONCEIÇÃO")});
  frmvenVendasComanda* w = nullptr;
  int pedido = 950;
  testkit::ConfereEscala(
      "venda da comanda com uso contínuo gravada", cnnBanco,
      [&](int n) {
        if (w) w->hide();
        cnnBanco.Execute("delete from clientes_continuo");
        w = abre();
        w->show();
        w->tdbDoctoClien->setText("111.444.777-35");
        w->PreencheCliente("111.444.777-35");
        linhas(w, n);
        w->venda.wPedido = ++pedido;
        w->venda.wPedCompl = "A";
        w->venda.blnGravacaoPendente = true;
      },
      [&](int n) {
        cnnBanco.BeginTrans();
        w->Setrecord(false, false, false);
        EXPECT_FALSE(w->venda.blnGravacaoPendente) << vb::Err().Description.toStdString();
        cnnBanco.CommitTrans();
        QSqlQuery q = cnnBanco.Run("select count(*) from clientes_continuo where cf_docto = '111.444.777-35'");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), n);
      });
}

VESK_DB_SUITE(IdasComanda);

}  // namespace
}  // namespace comandatest
