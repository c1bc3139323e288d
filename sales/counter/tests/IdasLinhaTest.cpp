// A line typed at the counter takes two round trips to PostgreSQL whatever the lines the sale
// already holds: counted by the delaying proxy with 20 and with 200 lines in the sale
// (tests/support/rede/IdasEscala.h).

#include "sales/counter/tests/VendaTelaFixture.h"

#include "tests/support/rede/IdasEscala.h"

namespace vendastelatest {

TEST_P(VendaTela, ALineTypedTakesTheSameRoundTripsWhateverTheLinesOfTheSale) {
  using namespace telavendatest;
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "as idas contam-se no PostgreSQL";
  for (int i = 1; i <= 201; ++i) {
    const QString codigo = QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0'));
    produto(codigo, QStringLiteral("PRODUTO Nº %1 AÇÚCAR").arg(i), "P", "cx", 0, "0,2", "0,25", 1000);
    preco(codigo, "2,50", "10");
  }
  frmvenVendas* w = nullptr;
  int linhas = 0;
  testkit::ConfereEscala(
      "linha digitada no balcão", cnnBanco,
      [&](int n) {
        if (!w) {
          w = abre();
          EscolheVendedorENatureza(w);
        }
        for (; linhas < n; ++linhas)
          ASSERT_TRUE(DigitaItem(w, QStringLiteral("Q%1").arg(linhas + 1, 3, 10, QLatin1Char('0')), C("1")));
      },
      [&](int) {
        ASSERT_TRUE(DigitaItem(w, QStringLiteral("Q201"), C("1")));
        ++linhas;
      },
      2);  // the line's parameters, then all the rest
}

}  // namespace vendastelatest
