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
  // The slip's lines typed up to n, the one a count typed past them taken out first (the
  // totals with it).
  void linhas(frmvenVendasComanda* w, int n) {
    const int ultima = w->venda.XAItens.UpperBound(1);
    if (w->venda.Linhas() > 0 && w->venda.XAItens(ultima, Comanda::ItCodigo).toString() == codigo(201)) {
      w->venda.XAItens.Delete(1, ultima);
      w->CalculaTotais();
    }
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
      },
      17);
}

// The same line typed once the condition is chosen (the plan follows each line's total), and
// the first line of a sale on a connection just opened.
TEST_P(IdasComanda, ALineTypedWithTheConditionChosenAndTheFirstOnANewConnection) {
  frmvenVendasComanda* w = nullptr;
  testkit::ConfereEscala(
      "linha digitada na comanda com a condição escolhida", cnnBanco,
      [&](int n) {
        if (!w) {
          w = abre();
          w->show();
          w->tdbCP->setText("1");
          w->tdbCP_Validate();
        }
        linhas(w, n);
        ASSERT_EQ(w->venda.xaParcelasVenda.UpperBound(1), 1);
      },
      [&](int n) {
        digita(w, codigo(201));
        EXPECT_EQ(w->venda.Linhas(), n + 1);
        EXPECT_EQ(RegrasVenda::Num(w->venda.xaParcelasVenda(1, 2)), Cc("2,5") * (n + 1));
      },
      2);  // the plan follows the total from the rows read when the condition was chosen
  w->hide();
  testkit::IdasDoBanco rede(cnnBanco);  // opens the connection again, through the proxy
  ASSERT_TRUE(rede.ok());
  w = abre();
  w->show();
  const long idas = rede.idas([&] { digita(w, codigo(1)); });
  ASSERT_EQ(w->venda.Linhas(), 1);
  std::printf("[idas] primeira linha da comanda numa conexão nova: %s\n", rede.ultima().texto().c_str());
  EXPECT_LE(idas, 2) << rede.ultima().texto();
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
      },
      19);
}

VESK_DB_SUITE(IdasComanda);

}  // namespace
}  // namespace comandatest
