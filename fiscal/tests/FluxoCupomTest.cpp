// The shared pieces of the coupon flow: number and text forms, the seller and instalment
// lines, and the anonymous-customer columns in both dialect forms.

#include "common/ClienteAnonimoSql.h"
#include "common/Sessao.h"
#include "fiscal/FluxoCupom.h"
#include "fiscal/FormatosEcf.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using namespace ImpPedOrc;

TEST(FormatosEcf, ImpliedDecimalsAndFills) {
  struct Caso {
    const char* texto;
    int total, decimais;
    const char* esperado;
  } casos[] = {
      {"1,5", 14, 2, "00000000000150"}, {"12,345", 14, 2, "00000000001234"}, {"-3", 14, 2, "00000000000300"},
      {"abc", 14, 2, ""},               {"2", 6, 3, "002000"},                {"12,9", 11, 2, "00000001290"},
      {"1.234,5", 15, 2, "000000000123450"}, {"7", 2, 0, "07"},              {"123", 2, 0, "123"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormataValorEcf(QString::fromUtf8(c.texto), c.total, c.decimais), QString::fromLatin1(c.esperado)) << c.texto;
  EXPECT_EQ(FormataValorEcf(vb::Currency::parse("-2,5"), 15, 2), "000000000000250");
  EXPECT_EQ(FormataTextoEcf("DESCONTO", 14), "DESCONTO      ");
  EXPECT_EQ(FormataTextoEcf("UNIDADE", 2), "UN");
  EXPECT_EQ(FormataTextoEcf("", 3), "   ");
  EXPECT_EQ(ZerosEsquerdaRegional(vb::Currency::parse("12,5"), 16), "00000000000012,5");
  EXPECT_EQ(ZerosEsquerdaRegional(vb::Currency(1), 16), "0000000000000001");
  EXPECT_EQ(ZerosEsquerdaRegional(vb::Currency::parse("35,9"), 16), "00000000000035,9");
}

TEST(FluxoCupom, SellerAndInstalmentLines) {
  EXPECT_EQ(fiscal::FluxoCupom::LinhaVendedor("ANA", "operadora1234"), "Vendedor: ANA         Caixa: operadora1");
  EXPECT_EQ(fiscal::FluxoCupom::LinhaVendedor("MARIA APARECIDA", "op"), "Vendedor: MARIA APARE  Caixa: op");
  EXPECT_EQ(fiscal::FluxoCupom::LinhaParcela(3, QDate(2010, 1, 5).startOfDay(), "000000030", 1234.5, "18/12/2009"),
            " 03   05/01/2010  18/12/2009    1.234,50");
  EXPECT_EQ(fiscal::FluxoCupom::LinhaParcela(12, QDate(2010, 1, 5).startOfDay(), "000000001", 5, "18/12/2009").size(), 40);
  // Never a negative fill: a wide amount goes whole.
  EXPECT_EQ(fiscal::FluxoCupom::LinhaParcela(1, QDate(2010, 1, 5).startOfDay(), "000000001", 1000000, "x").right(13),
            " 1.000.000,00");
}

TEST(ClienteAnonimoSql, OracleAndOtherDialects) {
  const QString antes = strBanco;
  strBanco = "Oracle";
  EXPECT_TRUE(ClienteAnonimoSql::Colunas().startsWith(", decode(b.cf_docto, '999.999.999-99', a.ped_cliente, b.cf_nome) cf_nome"));
  EXPECT_EQ(ClienteAnonimoSql::Juncao(), " and a.cf_docto = b.cf_docto(+)");
  EXPECT_EQ(ClienteAnonimoSql::Colunas().count("decode("), 9);
  strBanco = "SQLite";
  EXPECT_TRUE(ClienteAnonimoSql::Colunas().contains(", iif(b.cf_docto <> '999.999.999-99', b.cf_codigo, null) as cf_codigo"));
  EXPECT_TRUE(ClienteAnonimoSql::Origem().contains("left join"));
  EXPECT_TRUE(ClienteAnonimoSql::Juncao().isEmpty());
  strBanco = antes;
}

}  // namespace
