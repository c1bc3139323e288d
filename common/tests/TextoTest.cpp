// Text, number and date conversions, the amount in words and the taxpayer check digits.

#include "common/Extenso.h"
#include "common/FuncoesDiv.h"
#include "common/Ver_cgccpf.h"
#include "platform/vb/Error.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/Clock.h"
#include "tests/support/kit/Session.h"

#include <QDate>
#include <QFile>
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

// The check digits, with an install root so that the error-log entries of a conversion failure can be read.
class Documentos : public ::testing::Test {
 protected:
  void SetUp() override { root = std::make_unique<testkit::InstallRoot>(); }
  QString log() const { return root->file("erros" + ui::clock().now().toString("yyyyMMdd") + ".log"); }
  // The "Erros" entry of this second, removed once read so that every case starts without one.
  QString entradaDoLog() {
    const QString chave = ui::clock().now().toString("dd/MM/yyyy HH:mm:ss");
    const QString e = settings::IniFile::read(log(), "Erros", chave);
    QFile::remove(log());
    return e;
  }
  std::unique_ptr<testkit::InstallRoot> root;
};

TEST_F(Documentos, CnpjCheckDigits) {
  struct { const char* cnpj; bool ok; } casos[] = {
      {"11222333000181", true}, {"11444777000161", true}, {"60601930000122", true},
      {"33843556000107", true},  // a remainder below 2 gives the digit 0
      {"47508411000156", true}, {"12345678000195", true}, {"00000000000191", true},
      {"00000000000000", true},  // fourteen zeros fit the rule
      {"11222333000182", false}, {"11222333000191", false},  // second, first digit wrong
      {"11222333000118", false},                           // digits swapped
      {"11222334000181", false},                           // a base digit changed
      {"60601930000123", false}, {"33843556000170", false}, {"12345678000159", false},
      {"1122233300018", false},  // one digit short: the last two characters are not the check digits
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Ver_cgccpf::dvcgc(c.cnpj, false), c.ok) << c.cnpj;
    EXPECT_EQ(entradaDoLog(), "") << c.cnpj;  // a wrong digit is no error
  }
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
      {"52998224725", true}, {"11144477735", true}, {"12345678909", true}, {"98765432100", true},
      {"52998224724", false}, {"52998224735", false}, {"12345678990", false},
      {"11111111111", true}, {"99999999999", true},
      {"00000012345", true},  // six zeros: accepted as they are
      {"529982247-25", true},  // a dash before the check digits is not read
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Ver_cgccpf::dvcpf(c.cpf, false), c.ok) << c.cpf;
    EXPECT_EQ(entradaDoLog(), "") << c.cpf;
  }
  EXPECT_TRUE(testkit::messages().shown.isEmpty());
}

// A number that is no such document (letters or punctuation among its digits, too short,
// empty) is told as incorrect, with no conversion error of the runtime and no log entry.
TEST_F(Documentos, ANonDigitOrAnEmptyNumberIsRefusedAsIncorrect) {
  struct {
    bool cnpj;
    const char* numero;
  } casos[] = {
      {true, "11.222.333/0001-81"}, {true, "1122233300A181"}, {true, ""}, {true, "112223330001"},
      {false, "529.982.247-25"}, {false, "5299822 4725"}, {false, ""}, {false, "5299822"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    const QString aviso = c.cnpj ? "CNPJ incorreto! Corrija." : "CPF incorreto! Corrija.";
    auto testa = [&](bool avisa) { return c.cnpj ? Ver_cgccpf::dvcgc(c.numero, avisa) : Ver_cgccpf::dvcpf(c.numero, avisa); };

    EXPECT_FALSE(testa(false));
    EXPECT_TRUE(testkit::messages().shown.isEmpty());
    testkit::messages().answer(1);
    EXPECT_FALSE(testa(true));
    ASSERT_EQ(testkit::messages().shown.size(), 1);
    EXPECT_EQ(testkit::messages().shown[0].text, aviso);
    EXPECT_EQ(testkit::messages().shown[0].style, 48);
    EXPECT_EQ(testkit::messages().shown[0].title, "Erro!");
    EXPECT_EQ(entradaDoLog(), "");
    testkit::messages().reset();
  }
}

}  // namespace
