// The counter sale's rules without the window: line arithmetic, totals and footers, the entry
// ripples, prices, labels, totaliser, ceiling, weights, general discount, calculator,
// composition and the plan filter.

#include "sales/posting/RegrasVenda.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QMap>
#include <gtest/gtest.h>

using RegrasVenda::Num;
using vb::Currency;

namespace regrasvendatest {

Currency C(const char* t) { return Currency::parse(QString::fromUtf8(t)); }

xarray::XArray itens(int linhas) {
  xarray::XArray a(1, linhas, 0, 23);
  return a;
}

TEST(RegrasVenda, CalculaItemFollowsTheLineFormulasWithoutRounding) {
  auto a = itens(1);
  a(1, 3) = C("2,50");
  a(1, 4) = C("3");
  a(1, 5) = C("0,2");
  a(1, 7) = C("-0,5");
  a(1, 10) = C("18");
  a(1, 19) = C("10");
  a(1, 12) = C("5");
  a(1, 14) = C("2");
  RegrasVenda::CalculaItem(a, 1, false);
  EXPECT_EQ(Num(a(1, 6)), C("7,5"));
  EXPECT_EQ(Num(a(1, 8)), C("7"));
  EXPECT_EQ(Num(a(1, 9)), C("6,3"));
  EXPECT_EQ(Num(a(1, 11)), C("1,134"));
  EXPECT_EQ(Num(a(1, 13)), C("0,315"));
  EXPECT_EQ(Num(a(1, 15)), C("0,126"));
  // By weight, and without ICMS rate: no base, no ISS; the IPI value stays while its rate is 0.
  a(1, 10) = C("0");
  a(1, 12) = C("0");
  a(1, 13) = C("9,99");
  RegrasVenda::CalculaItem(a, 1, true);
  EXPECT_EQ(Num(a(1, 6)), C("0,5"));
  EXPECT_EQ(Num(a(1, 9)), Currency());
  EXPECT_EQ(Num(a(1, 13)), C("9,99"));
  EXPECT_EQ(Num(a(1, 15)), Currency());
}

// A line sells its net weight only when its own rule says so and it has a weight (the fiscal
// printer sells a weighed product's line of no weight by its quantity); a grid of another shape,
// without the rule's column, sells by quantity.
TEST(RegrasVenda, ALineSellsItsWeightByItsOwnRule) {
  const struct {
    QVariant regra;
    const char* peso;
    bool porPeso;
  } casos[] = {{1, "1,51", true}, {0, "1,51", false}, {1, "0", false}, {QVariant(), "1,51", false}, {QString("1"), "0,2", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.peso);
    xarray::XArray a(1, 1, 0, RegrasVenda::kColunaPesoItem);
    a(1, 5) = C(c.peso);
    a(1, RegrasVenda::kColunaPesoItem) = c.regra;
    EXPECT_EQ(RegrasVenda::PesoDaLinha(a, 1, RegrasVenda::kColunaPesoItem), c.porPeso);
  }
  auto curta = itens(1);
  curta(1, 5) = C("1,51");
  EXPECT_FALSE(RegrasVenda::PesoDaLinha(curta, 1, RegrasVenda::kColunaPesoItem));
}

// A line's value is its exact quantity times its unit cut to the cent, as the fiscal printer
// values the item: never rounded up, and never through a product first rounded to four places
// (0,005 x 1,999 = 0,009995 is nothing, not a cent).
TEST(RegrasVenda, TheLineValueIsTheExactProductCutToTheCent) {
  const struct {
    const char *unitario, *qtde, *valor;
  } casos[] = {{"2,35", "1,5", "3,52"},   {"2,35", "0,333", "0,78"}, {"2,35", "2,5", "5,87"},  {"2,345", "2,5", "5,86"},
               {"2,35", "3", "7,05"},     {"1,999", "0,005", "0"},   {"2,35", "-1,5", "-3,52"}, {"0", "1,5", "0"},
               {"12,9", "0,25", "3,22"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.unitario) + " x " + c.qtde);
    EXPECT_EQ(RegrasVenda::ValorItem(C(c.unitario), C(c.qtde)), C(c.valor));
    auto a = itens(1);
    a(1, 3) = C(c.unitario);
    a(1, 4) = C(c.qtde);
    RegrasVenda::CalculaItem(a, 1, false);
    EXPECT_EQ(Num(a(1, 6)), C(c.valor));
    EXPECT_EQ(Num(a(1, 8)), C(c.valor));
  }
  EXPECT_THROW(RegrasVenda::ValorItem(Currency::max(), C("2")), vb::Error);
}

TEST(RegrasVenda, TotalsAddFreightItemsAndServicesLessDeductedFeesAndRewriteTheFeeGross) {
  auto a = itens(2);
  a(1, 8) = C("150");
  a(2, 8) = C("50");
  xarray::XArray s(1, 1, 0, 12), d(1, 1, 0, 9), t(1, 2, 0, 6);
  s(1, 7) = C("50");
  d(1, 6) = C("30");
  t(1, 2) = QStringLiteral("5,00");
  t(1, 4) = C("5");
  t(1, 5) = QStringLiteral("S");
  t(2, 2) = QStringLiteral("10,00");
  t(2, 4) = C("99");
  t(2, 5) = QStringLiteral("N");
  const auto r = RegrasVenda::CalculaTotais(a, s, d, t, C("15"));
  EXPECT_EQ(r.subtotal, C("260"));
  EXPECT_EQ(r.devolvidos, C("30"));
  EXPECT_EQ(r.totalServicos, C("50"));
  EXPECT_EQ(Num(t(1, 3)), C("52,5"));
  EXPECT_EQ(Num(t(2, 3)), C("55"));
  EXPECT_EQ(Num(t(1, 4)), C("5"));
}

TEST(RegrasVenda, FootersSumTheirColumnsWithTheirDecimals) {
  auto a = itens(2);
  a(1, 4) = C("1,5");
  a(2, 4) = QStringLiteral("2");
  a(1, 8) = C("1234,5");
  auto r = RegrasVenda::RodapeItens(a);
  EXPECT_EQ(r.value(1), "Totais: ");
  EXPECT_EQ(r.value(4), "3,500");
  EXPECT_EQ(r.value(8), "1.234,50");
  EXPECT_EQ(r.value(16), "0,000");
  EXPECT_FALSE(r.contains(10));
  xarray::XArray vazio(1, 0, 0, 9);
  auto d = RegrasVenda::RodapeDevolvidos(vazio);
  EXPECT_EQ(d.value(6), "0,00");
  EXPECT_EQ(d.value(7), "0,000");
  // A sum beyond the amounts' range is the overflow error, not a wrapped total.
  a(1, 5) = QVariant::fromValue(Currency::max());
  a(2, 5) = QVariant::fromValue(Currency::fromRaw(1));
  EXPECT_THROW(RegrasVenda::RodapeItens(a), vb::Error);
  a(2, 5) = QVariant::fromValue(Currency::fromRaw(-1));
  EXPECT_EQ(RegrasVenda::RodapeItens(a).value(5), vb::Format(QVariant::fromValue(Currency::max() - Currency::fromRaw(1)),
                                                              QStringLiteral("###,###,##0.000")));
}

// Number fields in a map; a changed value runs its rule, as the window's boxes do.
class CamposTeste : public RegrasVenda::Campos {
 public:
  Currency valor(const QString& c) const override { return v.value(c); }
  void define(const QString& c, Currency x) override {
    if (v.contains(c) && v.value(c) == x) return;
    v[c] = x;
    RegrasVenda::Mudou(*this, c);
  }
  bool marcado(const QString& c) const override { return c == "chkPeso" ? peso : false; }
  Currency unitario(const QString& c) const override { return unit.value(c); }
  Currency percentualCondicao() const override { return condicao; }
  QString moeda() const override { return "R$"; }
  void rotulos(const QString& g, const QString& t) override { labels[g] = t; }
  void calculaTotais() override { ++totais; }
  QMap<QString, Currency> v, unit;
  QMap<QString, QString> labels;
  bool peso = false;
  Currency condicao;
  int totais = 0;
};

TEST(RegrasVenda, EntryLineChangesRippleThroughTheLine) {
  struct Caso {
    const char* nome;
    bool peso;
    QList<std::pair<const char*, const char*>> digita;
    QList<std::pair<const char*, const char*>> espera;
  } const casos[] = {
      {"quantity by units", false, {{"tdbVlUnit", "2,5"}, {"tdbQtde", "3"}},
       {{"tdbSubProd", "7,5"}, {"tdbPeso", "0,6"}, {"tdbBruto", "0,75"}, {"tdbTotalProd", "7,5"}}},
      {"quantity by weight", true, {{"tdbVlUnit", "2,5"}, {"tdbQtde", "3"}},
       {{"tdbPeso", "0,6"}, {"tdbSubProd", "1,5"}, {"tdbBruto", "0,75"}}},
      {"weight typed by hand", true, {{"tdbVlUnit", "2,5"}, {"tdbQtde", "3"}, {"tdbPeso", "1"}},
       {{"tdbSubProd", "2,5"}, {"tdbBruto", "1"}}},
      {"taxes on the total", false,
       {{"tdbPAICMS", "18"}, {"tdbPAIPI", "5"}, {"tdbRedIcms", "10"}, {"tdbVlUnit", "100"}, {"tdbQtde", "1"}},
       {{"tdbPBICMS", "90"}, {"tdbPVICMS", "16,2"}, {"tdbPVIPI", "4,5"}}},
      {"no ICMS rate", false, {{"tdbPAIPI", "10"}, {"tdbVlUnit", "100"}, {"tdbQtde", "1"}},
       {{"tdbPBICMS", "0"}, {"tdbPVICMS", "0"}, {"tdbPVIPI", "0"}}},
      {"adjustment percentage", false, {{"tdbVlUnit", "80"}, {"tdbQtde", "1"}, {"tdbPercetual", "10"}},
       {{"tdbAjusteProd", "8"}, {"tdbTotalProd", "88"}}},
      {"service ISS on the old total", false,
       {{"tdbSVlUnit", "10"}, {"tdbSQtde", "1"}, {"tdbSPAISS", "5"}, {"tdbSQtde", "2"}},
       {{"tdbSTotalProd", "20"}, {"tdbSPVISS", "0,5"}}},
      {"service discount", false, {{"tdbSVlUnit", "50"}, {"tdbSQtde", "2"}, {"tdbSPercentual", "-10"}},
       {{"tdbSAjusteProd", "-10"}, {"tdbSTotalProd", "90"}}},
      {"returned by quantity", false, {{"tdbDVlUnit", "4"}, {"tdbDQtde", "2"}},
       {{"tdbDSubProd", "8"}, {"tdbDPeso", "0,4"}, {"tdbDBruto", "0,5"}}},
      // Fractions valued once, to the cent, by the items' rule: 17,13 x 3,34 = 57,2142 and
      // 1,5 % of it 0,858..., 18,07 x 0,333 = 6,01731.
      {"service by a fraction", false, {{"tdbSVlUnit", "17,13"}, {"tdbSQtde", "3,34"}, {"tdbSPercentual", "1,5"}},
       {{"tdbSSubProd", "57,21"}, {"tdbSAjusteProd", "0,86"}, {"tdbSTotalProd", "58,07"}}},
      // 10 % off 7,05 is 0,705: the adjustment to the cent (0,71), the total its sum (6,34).
      {"item percentage to the cent", false, {{"tdbVlUnit", "2,35"}, {"tdbQtde", "3"}, {"tdbPercetual", "-10"}},
       {{"tdbAjusteProd", "-0,71"}, {"tdbTotalProd", "6,34"}}},
      {"returned by a fraction", false, {{"tdbDVlUnit", "18,07"}, {"tdbDQtde", "0,333"}}, {{"tdbDSubProd", "6,01"}}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    CamposTeste c;
    c.peso = k.peso;
    c.unit["tdbPeso"] = c.unit["tdbDPeso"] = C("0,2");
    c.unit["tdbBruto"] = c.unit["tdbDBruto"] = C("0,25");
    for (auto [campo, valor] : k.digita) c.define(campo, C(valor));
    for (auto [campo, valor] : k.espera) EXPECT_EQ(c.valor(campo), C(valor)) << campo;
  }
}

// The grids' service and returned lines are valued as the items: cut to the cent once, so the
// order's total, its instalments and the coupon add up the same amounts.
TEST(RegrasVenda, ServiceAndReturnedLinesOfTheGridsAreValuedToTheCent) {
  xarray::XArray s;
  s.ReDim(1, 1, 0, 9);
  s(1, 3) = QVariant::fromValue(C("17,13"));
  s(1, 4) = QVariant::fromValue(C("3,34"));
  s(1, 6) = QVariant::fromValue(C("0,005"));
  RegrasVenda::CalculaServico(s, 1);
  EXPECT_EQ(RegrasVenda::Num(s(1, 5)), C("57,21"));
  EXPECT_EQ(RegrasVenda::Num(s(1, 6)), C("0,01"));  // the adjustment's half cent away from zero
  EXPECT_EQ(RegrasVenda::Num(s(1, 7)), C("57,22"));
  xarray::XArray d;
  d.ReDim(1, 1, 0, 9);
  d(1, 3) = QVariant::fromValue(C("18,07"));
  d(1, 4) = QVariant::fromValue(C("0,333"));
  d(1, 5) = QVariant::fromValue(C("0,755"));
  RegrasVenda::CalculaDevolvido(d, 1, false);
  EXPECT_EQ(RegrasVenda::Num(d(1, 6)), C("6,01"));
  RegrasVenda::CalculaDevolvido(d, 1, true);
  EXPECT_EQ(RegrasVenda::Num(d(1, 6)), C("13,64"));
}

TEST(RegrasVenda, TheSubtotalTakesTheConditionsAdjustmentAndTheLabelsFollow) {
  CamposTeste c;
  c.condicao = C("-5");
  c.define("tdbSubtotal", C("200"));
  EXPECT_EQ(c.valor("tdbAjuste"), C("-10"));
  EXPECT_EQ(c.valor("tdbTotal"), C("190"));
  EXPECT_EQ(c.labels["lblSubtotal"], "Subtotal: R$ 200,00");
  EXPECT_EQ(c.labels["lblTotal"], "Total: R$ 190,00");
  // A hand-typed adjustment with returned goods; a new subtotal replaces it.
  c.condicao = Currency();
  c.v["tdbTotDev"] = C("20");
  c.define("tdbSubtotal", C("500"));
  c.define("tdbAjuste", C("-50"));
  EXPECT_EQ(c.valor("tdbTotal"), C("430"));
  c.define("tdbSubtotal", C("600"));
  EXPECT_EQ(c.valor("tdbAjuste"), Currency());
  EXPECT_EQ(c.valor("tdbTotal"), C("580"));
  c.define("tdbFrete", C("15"));
  EXPECT_EQ(c.totais, 1);
}

TEST(RegrasVenda, PromotionDatesAreInclusiveAndNeedBothEnds) {
  const QDate dia(2026, 3, 10);
  const QVariant nulo{QMetaType(QMetaType::QDate)};
  struct Caso {
    QVariant ini, fim;
    const char* preco;
  } const casos[] = {
      {QDate(2026, 3, 1), QDate(2026, 3, 10), "8"},
      {QDate(2026, 3, 10), QDate(2026, 3, 20), "8"},
      {QDate(2026, 3, 11), QDate(2026, 3, 20), "10"},
      {QDate(2026, 3, 1), nulo, "10"},
      {QStringLiteral("2026-03-01T00:00:00"), QStringLiteral("2026-03-31"), "8"},
  };
  for (const auto& k : casos)
    EXPECT_EQ(RegrasVenda::PrecoVigente(C("10"), C("8"), k.ini, k.fim, dia), C(k.preco)) << k.ini.toString().toStdString();
  EXPECT_EQ(RegrasVenda::PrecoVigente(QVariant(QMetaType(QMetaType::Double)), QVariant(), QVariant(), QVariant(), dia),
            Currency());
}

TEST(RegrasVenda, ScaleLabelsTotaliserAndCeilingText) {
  const auto e = RegrasVenda::LeEtiqueta("2123400012345");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->produto, "1234");
  EXPECT_EQ(e->preco, C("12,34"));
  EXPECT_FALSE(RegrasVenda::LeEtiqueta("3123401234506"));
  EXPECT_FALSE(RegrasVenda::LeEtiqueta("212340123450"));
  EXPECT_EQ(RegrasVenda::QtdeEtiqueta(C("12,34"), C("9,99")), C("1,235"));
  EXPECT_EQ(RegrasVenda::QtdeEtiqueta(C("12,345"), Currency()), Currency());
  EXPECT_EQ(RegrasVenda::TotalizadorEcf("T99", " F1 "), "F1");
  EXPECT_EQ(RegrasVenda::TotalizadorEcf("T03", "F1"), "T03");
  EXPECT_EQ(RegrasVenda::LeTeto("10,5"), C("10"));
  EXPECT_EQ(RegrasVenda::LeTeto("999.99"), RegrasVenda::TetoPorProduto);
  EXPECT_EQ(RegrasVenda::LeTeto(""), Currency());
}

TEST(RegrasVenda, TheCeilingRefusesOnlyDiscountsAboveIt) {
  struct Caso {
    const char *ajuste, *subtotal, *teto;
    bool recusa;
  } const casos[] = {
      {"-11", "100", "10", true}, {"-10", "100", "10", false}, {"50", "100", "0", false},
      {"-1", "100", "0", true},   {"-5", "0", "0", false},     {"-3,34", "10", "33,33", true},
  };
  for (const auto& k : casos)
    EXPECT_EQ(RegrasVenda::DescontoAcimaDoTeto(C(k.ajuste), C(k.subtotal), C(k.teto)), k.recusa) << k.ajuste;
}

TEST(RegrasVenda, WeightsFollowTheQuantityUnlessThereWasNone) {
  xarray::XArray a(1, 1, 0, 23);
  a(1, 5) = C("0,6");
  a(1, 16) = C("0,75");
  RegrasVenda::ReescalaPesos(a, 1, 5, 16, C("6"), C("3"));
  EXPECT_EQ(Num(a(1, 5)), C("1,2"));
  EXPECT_EQ(Num(a(1, 16)), C("1,5"));
  RegrasVenda::ReescalaPesos(a, 1, 5, 16, C("2"), Currency());
  EXPECT_EQ(Num(a(1, 5)), C("1,2"));
}

TEST(RegrasVenda, TheGeneralDiscountIsCappedPerLineAndRoundedHalfToEven) {
  struct Caso {
    const char *g, *teto, *subtotal, *ajuste;
  } const casos[] = {
      {"-15", "10", "200", "-20"}, {"-5", "10", "200", "-10"}, {"5", "10", "200", "10"},
      {"0", "10", "200", "0"},     {"-33,33", "50", "10", "-3,33"}, {"-5", "3", "100", "-3"},
      {"-0,5", "10", "1", "0"},  // 0,005 rounds to the even cent
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.g);
    auto a = itens(1);
    a(1, 3) = C(k.subtotal);
    a(1, 4) = C("1");
    a(1, 6) = C(k.subtotal);
    a(1, 7) = C("-1");
    const auto r = RegrasVenda::DescontoGeral(a, C(k.g), [&](int) { return std::optional(C(k.teto)); }, [](int) { return false; });
    EXPECT_EQ(r, RegrasVenda::ResultadoDesconto::Aplicado);
    EXPECT_EQ(Num(a(1, 7)), C(k.ajuste));
    EXPECT_EQ(Num(a(1, 8)), C(k.subtotal) + C(k.ajuste));
  }
  xarray::XArray vazio(1, 0, 0, 23);
  EXPECT_EQ(RegrasVenda::DescontoGeral(vazio, C("-5"), [](int) { return std::optional(Currency()); }, [](int) { return false; }),
            RegrasVenda::ResultadoDesconto::SemProdutos);
  auto dois = itens(2);
  dois(1, 6) = dois(2, 6) = C("100");
  int consultas = 0;
  EXPECT_EQ(RegrasVenda::DescontoGeral(dois, C("-5"), [&](int) -> std::optional<Currency> {
              return ++consultas == 1 ? std::optional(C("10")) : std::nullopt;
            }, [](int) { return false; }),
            RegrasVenda::ResultadoDesconto::Interrompido);
  EXPECT_EQ(Num(dois(1, 7)), C("-5"));
}

TEST(RegrasVenda, TheCalculatorCompounds) {
  EXPECT_EQ(RegrasVenda::AjusteComposto(C("100"), {C("-10"), C("10")}), C("99"));
  EXPECT_EQ(RegrasVenda::AjusteComposto(C("200"), {C("-10"), Currency(), C("-5")}), C("171"));
  EXPECT_EQ(RegrasVenda::AjusteComposto(C("200"), {C("-100"), C("50")}), Currency());
  EXPECT_EQ(RegrasVenda::AjusteComposto(C("200"), {C("-150")}), C("-100"));
}

TEST(RegrasVenda, CompositionSharesTheLineTotalByTheSubtotals) {
  xarray::XArray a(1, 3, 0, 18);
  for (int l = 1; l <= 3; ++l) {
    a(l, 2) = QStringLiteral("10,00");
    a(l, 3) = QStringLiteral("1,000");
    a(l, 4) = QStringLiteral("0,500");
    a(l, 5) = QStringLiteral("10,00");
    a(l, 9) = QStringLiteral("18,00");
    a(l, 11) = a(l, 13) = QStringLiteral("0,00");
    a(l, 12) = QStringLiteral("7,00");
    a(l, 18) = 0;
  }
  RegrasVenda::FechaComposicao(a, C("10"));
  for (int l = 1; l <= 3; ++l) {
    EXPECT_EQ(a(l, 7).toString(), "3,33");
    EXPECT_EQ(a(l, 6).toString(), "-6,67");
    EXPECT_EQ(a(l, 8).toString(), "3,33");
    EXPECT_EQ(a(l, 10).toString(), "0,60");
    EXPECT_EQ(a(l, 12).toString(), "0,00");
  }
  // Cell changes: a weight-priced component follows its weight, not its quantity.
  a(2, 18) = 1;
  EXPECT_TRUE(RegrasVenda::AlteraComposicao(a, 2, 3, "4"));
  EXPECT_EQ(a(2, 5).toString(), "10,00");
  EXPECT_TRUE(RegrasVenda::AlteraComposicao(a, 2, 4, "2"));
  EXPECT_EQ(a(2, 5).toString(), "20,00");
  EXPECT_TRUE(RegrasVenda::AlteraComposicao(a, 1, 2, "12,5"));
  EXPECT_EQ(a(1, 2).toString(), "12,500");
  EXPECT_EQ(a(1, 5).toString(), "12,50");
  EXPECT_FALSE(RegrasVenda::AlteraComposicao(a, 1, 3, "abc"));
  EXPECT_EQ(a(1, 3).toString(), "1,000");
  xarray::XArray zeros(1, 2, 0, 18);
  RegrasVenda::FechaComposicao(zeros, C("10"));
  EXPECT_EQ(zeros(1, 7).toString(), "0,00");
  EXPECT_EQ(zeros(2, 14).toString(), "0,00");
}

TEST(RegrasVenda, ThePlanFilterStaysWellFormed) {
  const QString q = "select * from cond_pagto where emp_codigo = 1 and cpr_desabilitado = 'N'";
  EXPECT_EQ(RegrasVenda::FiltroPlanos(q, true, {3}), q);
  EXPECT_EQ(RegrasVenda::FiltroPlanos(q, false, {3, 7}), q + " and cpr_num in (3,7) ");
  EXPECT_EQ(RegrasVenda::FiltroPlanos(q, false, {}), q + " and 1 = 0 ");
}

}  // namespace regrasvendatest
