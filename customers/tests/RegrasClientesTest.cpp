// The customer side's small rules, without a database.

#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"

#include <gtest/gtest.h>

namespace {

TEST(PseudoDocumento, FollowsTheLargestStoredPlaceholder) {
  struct Caso {
    const char* maior;
    const char* proximo;
  } casos[] = {
      {"", "000.000.000-01"},
      {"000.000.012-34", "000.000.012-35"},
      {"000.000.012-99", "000.000.013-00"},
      {"000.000.999-98", "000.000.999-99"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.maior);
    EXPECT_EQ(Clientes::ProximoPseudoDocumento(QString::fromLatin1(c.maior)).value_or("nada"), QString::fromLatin1(c.proximo));
  }
  // The pattern holds five digits: after 99999 there is no next placeholder.
  EXPECT_FALSE(Clientes::ProximoPseudoDocumento("000.000.999-99").has_value());
}

TEST(CodigoCliente, IsTheLargestPlusOneFilledToTheParameterWidth) {
  EXPECT_EQ(Clientes::ProximoCodigoCliente("123", "5").value_or("nada"), "00124");
  EXPECT_EQ(Clientes::ProximoCodigoCliente("123", "").value_or("nada"), "124");
  EXPECT_EQ(Clientes::ProximoCodigoCliente("99999", "5").value_or("nada"), "100000");
  EXPECT_FALSE(Clientes::ProximoCodigoCliente(QVariant(), "5").has_value());
  EXPECT_FALSE(Clientes::ProximoCodigoCliente("ABC", "5").has_value());
}

TEST(PrevisaoCompra, WholeUnitsTimesPackageOverWholeDailyUse) {
  struct Caso {
    double embalagem, comprada, consumo;
    std::optional<int> dias;
  } casos[] = {
      {30, 3, 2, 45},      // 3 x 30 / 2
      {10, 1, 4, 2},       // 2,5 rounds to even
      {1, 7, 2, 4},        // 3,5 rounds to even
      {10, 2.9, 1.75, 20}, // decimals dropped: 2 x 10 / 1
      {10, 3, 0.5, std::nullopt},
      {40000, 1, 1, std::nullopt},  // beyond the 16-bit day count
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.embalagem << " " << c.comprada << " " << c.consumo);
    EXPECT_EQ(Clientes::DiasPrevisao(c.embalagem, c.comprada, c.consumo), c.dias);
  }
}

TEST(FormatosCliente, PostalCodeEstablishmentCodeAndBillingForm) {
  EXPECT_EQ(Clientes::FormataCep(5010000, true), "05010-000");
  EXPECT_EQ(Clientes::FormataCep(5010000, false), "5010000");
  EXPECT_EQ(Clientes::FormataCep(QVariant(), true), "");
  EXPECT_EQ(Clientes::CodigoEstab(1, 2), 102);
  EXPECT_EQ(Clientes::EmpresaDoCodigo(102), 1);
  EXPECT_EQ(Clientes::EstabDoCodigo(102), 2);
  EXPECT_EQ(Clientes::EmpresaDoCodigo(1203), 12);
  const std::pair<QVariant, const char*> formas[] = {
      {0, "Cart."}, {1, "Cheq."}, {2, "Boleto"}, {3, "Conv."}, {QVariant(QMetaType(QMetaType::Int)), "Conv."}};
  for (const auto& [v, t] : formas) EXPECT_EQ(Clientes::FormaAbreviada(v), QString::fromLatin1(t));
  EXPECT_TRUE(Clientes::EhBrasil("  Brasil "));
  EXPECT_FALSE(Clientes::EhBrasil("Brasília"));
}

TEST(CaixaMascara, ReadsDigitsAndFormattedTextAndKeepsDigitsAcrossMasks) {
  CaixaMascara c;
  c.setMascara(Clientes::MascaraCPF);
  EXPECT_EQ(c.texto(), "");
  EXPECT_EQ(c.valor(), "");
  c.setTexto("529.982.247-25");
  EXPECT_EQ(c.texto(), "529.982.247-25");
  EXPECT_EQ(c.valor(), "52998224725");
  c.setMascara(Clientes::MascaraCepBrasil);
  c.setTexto("50100000");
  EXPECT_EQ(c.texto(), "50100-000");
  c.setMascara(Clientes::MascaraCepExterior);
  EXPECT_EQ(c.texto(), "50100000");
}

}  // namespace
