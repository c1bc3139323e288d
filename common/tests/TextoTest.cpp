// Text, number and date conversions, the amount in words and the taxpayer check digits.

#include "common/Extenso.h"
#include "common/FuncoesDiv.h"
#include "common/Ver_cgccpf.h"
#include "platform/vb/Error.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace FuncoesDiv;

namespace {

TEST(Texto, ZerosAndBlanks) {
  EXPECT_EQ(ZerosEsquerda(7, 3), "007");
  EXPECT_EQ(ZerosEsquerda(1234, 3), "1234");  // never cut
  EXPECT_EQ(ZerosEsquerda(12.5, 6), "0012.5");  // a point whatever the regional settings
  EXPECT_EQ(ZerosEsquerda(QStringLiteral("12,5"), 6), "0012.5");
  EXPECT_EQ(ZerosEsquerda(QStringLiteral("  42 "), 5), "00042");
  EXPECT_THROW(ZerosEsquerda(QStringLiteral("abc"), 3), vb::Error);
  EXPECT_EQ(ZerosEsquerdaTexto(QStringLiteral(" 12,50 "), 8), "00012,50");
  EXPECT_EQ(CompletaEspacos(QStringLiteral("  abcdef "), 4), "abcd");
  EXPECT_EQ(CompletaEspacos(QStringLiteral("ab"), 4), "ab  ");
  EXPECT_EQ(CompletaEspacos(QString(), 3), "   ");
  EXPECT_EQ(CompletaEspacos(QVariant::fromValue(nullptr), 2), "  ");
}

TEST(Texto, Cleaning) {
  EXPECT_EQ(RetiraAcentos(QStringLiteral("Março")), "MARCO");
  EXPECT_EQ(RetiraAcentos(QStringLiteral("àñü")), QStringLiteral("ÀÑU"));
  EXPECT_EQ(SoNumeros(QStringLiteral("123.456.789-09")), "12345678909");
  struct { const char* in; const char* out; } espacos[] = {
      {"Farmacia Modelo", "FarmaciaModelo"}, {"a  b", "a b"}, {"a   b", "a b"}, {"a    b", "a  b"}, {"fim ", "fim"},
      {"", ""},
  };
  for (const auto& c : espacos) EXPECT_EQ(RetiraEspacos(c.in), c.out) << c.in;
}

TEST(Texto, CodeTables) {
  EXPECT_EQ(IndiceUF("AC"), 0);
  EXPECT_EQ(IndiceUF("SP"), 25);
  EXPECT_EQ(IndiceUF("TO"), 26);
  EXPECT_EQ(IndiceUF("sp"), -1);
  EXPECT_EQ(IndiceUF("XX"), -1);
  EXPECT_EQ(NomeMes(QDate(2010, 3, 1)), QStringLiteral("Março"));
  EXPECT_EQ(NomeMes(QDate(2010, 12, 31)), "Dezembro");
  EXPECT_EQ(DescStatusCliFor(0), "Fornecedor Ativo");
  EXPECT_EQ(DescStatusCliFor(5), "Cliente Bloqueado");
  EXPECT_EQ(DescStatusCliFor(9), "sem status");
  EXPECT_EQ(InverteDiaMes("05/03/2010"), "03/05/2010");
}

TEST(Texto, MinutesAndAccountLevels) {
  EXPECT_EQ(MinutosHHMMSS(135), 21500);
  EXPECT_EQ(MinutosHHMMSS(59), 5900);
  EXPECT_EQ(MinutosHHMMSS(60), 10000);
  struct { const char* conta; short nivel; } niveis[] = {
      {"1", 1}, {"1.", 1}, {"1.2", 2}, {"1.2.03", 3}, {"1.1.01_x", 2}, {" 1.2", 0}, {"_1", 0},
  };
  for (const auto& c : niveis) EXPECT_EQ(ContaNivel(c.conta), c.nivel) << c.conta;
}

TEST(Extenso, Numbers) {
  struct { qint64 n; bool acento; const char* texto; } casos[] = {
      {1, true, "Um "},
      {21, true, "Vinte e Um "},
      {100, true, "Cem "},
      {101, true, "Cento e Um "},
      {115, true, "Cento e Quinze "},
      {3, false, "Tres "},
      {3, true, "Três "},
      {1000, true, "Um Mil"},
      {1001, true, "Um Mil e Um "},
      {1100, true, "Um Mil e Cem "},
      {1000000, true, "Um Milhão"},
      {2000000, true, "Dois Milhões"},
      {2000000, false, "Dois Milhoes"},
      {1100000, true, "Um Milhão e Cem Mil"},
      {1234000, true, "Um Milhão e Duzentos e Trinta e Quatro Mil"},
      {0, true, " "},
      {-5, true, " "},
  };
  for (const auto& c : casos) EXPECT_EQ(Extenso::NumeroExtenso(c.n, c.acento), QString::fromUtf8(c.texto)) << c.n;
}

TEST(Extenso, Amounts) {
  auto reais = [](const char* texto, double valor) {
    return Extenso::ValorExtenso(texto, true, "Real", "Reais", "centavo", "centavos", valor);
  };
  EXPECT_EQ(reais("1234,56", 1234.56), "Um Mil e Duzentos e Trinta e Quatro  Reais e Cinquenta e Seis centavos");
  EXPECT_EQ(reais("1000,00", 1000), "Um Mil Reais");
  EXPECT_EQ(reais("0,50", 0.5), "Cinquenta centavos");
  EXPECT_EQ(reais("1,01", 1.01), "Um  Real e Um centavo");
  EXPECT_EQ(reais("0,00", 0), " ");
  EXPECT_EQ(reais("-5,00", -5), " ");
  EXPECT_THROW(reais("3000000000,00", 3e9), vb::Error);  // beyond 32 bits: refused, not misspelt
}

class Documentos : public ::testing::Test {};

TEST_F(Documentos, CnpjCheckDigits) {
  EXPECT_TRUE(Ver_cgccpf::dvcgc("11222333000181", true));
  EXPECT_TRUE(Ver_cgccpf::dvcgc("00000000000000", true));
  EXPECT_FALSE(Ver_cgccpf::dvcgc("11222333000182", false));
  EXPECT_TRUE(testkit::messages().shown.isEmpty());
  testkit::messages().answer(1);
  EXPECT_FALSE(Ver_cgccpf::dvcgc("11222333000182", true));
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].text, "CNPJ incorreto! Corrija.");
  EXPECT_EQ(testkit::messages().shown[0].title, "Erro!");
  EXPECT_EQ(testkit::messages().shown[0].style, 48);
}

TEST_F(Documentos, CpfCheckDigits) {
  struct { const char* cpf; bool ok; } casos[] = {
      {"52998224725", true}, {"52998224724", false}, {"11111111111", true}, {"99999999999", true},
      {"00000012345", true},  // six zeros: accepted as they are
      {"529982247-25", true},  // a dash before the check digits is not read
      {"", false},
  };
  testkit::messages().answerAll();
  for (const auto& c : casos) EXPECT_EQ(Ver_cgccpf::dvcpf(c.cpf, false), c.ok) << c.cpf;
  EXPECT_TRUE(testkit::messages().shown.isEmpty());
}

}  // namespace
