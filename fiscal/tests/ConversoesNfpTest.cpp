// The value conversions of the fiscal-record mirror.

#include "fiscal/ConversoesNfp.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

using namespace FuncoesNfp;

namespace {

struct CasoDecimais {
  const char* texto;
  int decimais;
  const char* esperado;
};

TEST(FormataDecimais, CutsAndFillsTheDecimals) {
  const CasoDecimais casos[] = {
      {"12,5", 2, "1250"}, {"3", 2, "300"},     {"0,129", 2, "012"}, {"1,5", 3, "1500"},
      {"-2,5", 2, "-250"}, {"12a", 2, ""},      {"", 2, ""},         {"10,00", 2, "1000"},
      {"7,99", 0, "7"},    {"123456789012345678", 0, "123456789012345678"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormataDecimais(QString::fromUtf8(c.texto), c.decimais), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST(FormataDecimais, ARejectedAmountRaisesInsteadOfStoringNothing) {
  EXPECT_EQ(InteiroDecimais("8,5", 2), 850);
  EXPECT_THROW(InteiroDecimais("abc", 2), vb::Error);
}

TEST(NumeroSemPontuacao, DropsThePunctuationOfDocuments) {
  EXPECT_EQ(NumeroSemPontuacao("012.345.678-90"), 1234567890LL);  // a CPF beginning with 0
  EXPECT_EQ(NumeroSemPontuacao("12.345.678/0001-95"), 12345678000195LL);
  EXPECT_EQ(NumeroSemPontuacao(""), 0);
  EXPECT_EQ(NumeroSemPontuacao("   "), 0);
  EXPECT_THROW(NumeroSemPontuacao("12a"), vb::Error);
  EXPECT_THROW(NumeroSemPontuacao("12 34"), vb::Error);
}

}  // namespace
