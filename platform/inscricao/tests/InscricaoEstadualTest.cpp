// The state registration check: each state's published numbers and numbers worked by hand
// for the branches of its rule, then the inputs that are no registration at all.

#include "platform/inscricao/InscricaoEstadual.h"

#include <gtest/gtest.h>

#include <vector>

using inscricao::ConsisteInscricaoEstadual;
using inscricao::DigitosInscricao;

namespace {

struct CasoIe {
  const char* numero;
  bool valido;
  const char* porque;
};

struct EstadoIe {
  const char* uf;
  std::vector<CasoIe> casos;
};

const std::vector<EstadoIe> kEstadosIe = {
    {"AC",
     {{"01.004.823/001-12", true, "published"},
      {"0123456789001", true, "remainder 0 gives the first digit 0, remainder 10 the second 1"},
      {"01.004.823/001-13", false, "second digit wrong"},
      {"01.004.823/001-02", false, "first digit wrong"},
      {"0200482300194", false, "digits right, prefix not 01"},
      {"010048230011", false, "12 digits"}}},
    {"AL",
     {{"24000004-8", true, "published"},
      {"243000065", true, "rural producer"},
      {"248000152", true, "micro-enterprise"},
      {"246000120", true, "small enterprise, on one of the two published lists"},
      {"24000004-9", false, "digit wrong"},
      {"242000045", false, "digit right, company type 2"},
      {"244000042", false, "digit right, company type 4"},
      {"250000040", false, "digit right, prefix not 24"},
      {"2400004-8", false, "8 digits"}}},
    {"AM",
     {{"04.117.161-6", true, "published"},
      {"11.111.111-0", true, "published, remainder 0"},
      {"040000001", true, "remainder 10 gives 1"},
      {"04.117.161-7", false, "digit wrong"},
      {"0411716160", false, "10 digits"}}},
    {"AP",
     {{"03.012.345-9", true, "published, first range"},
      {"030170071", true, "second range, remainder 0 gives 1"},
      {"030000020", true, "first range, remainder 0 gives 0 (with the constant 5)"},
      {"030000025", false, "first range summed without its constant"},
      {"030170011", true, "second range, constant 9"},
      {"030190231", true, "third range"},
      {"030190290", true, "third range, remainder 0 gives 0"},
      {"030170070", false, "second range, remainder 0 with digit 0"},
      {"03.012.345-8", false, "digit wrong"},
      {"040123456", false, "digit right by the third range's rule, prefix not 03"}}},
    {"BA",
     {{"123456-63", true, "published, 8 digits, modulus 10"},
      {"612345-57", true, "8 digits, first digit 6, modulus 11"},
      {"91234518", true, "8 digits, first digit 9, modulus 11"},
      {"81234534", true, "8 digits, first digit 8, modulus 10"},
      {"1234567-48", true, "published, 9 digits, modulus 10"},
      {"1623456-51", true, "published, 9 digits, second digit 6, modulus 11"},
      {"072345642", true, "9 digits, second digit 7, modulus 11"},
      {"092345630", true, "9 digits, second digit 9, modulus 11"},
      {"1234567-84", false, "the two digits swapped"},
      {"1234567-49", false, "last digit wrong"},
      {"1234567-38", false, "first digit wrong"},
      {"162345630", false, "second digit 6 worked with modulus 10"},
      {"61234518", false, "first digit 6 worked with modulus 10"},
      {"123456779", false, "second digit 2 worked with modulus 11"},
      {"1234563", false, "7 digits"}}},
    {"CE",
     {{"06000001-5", true, "published"},
      {"061234567", true, "worked"},
      {"06000001-6", false, "digit wrong"},
      {"0600000015", false, "10 digits"}}},
    {"DF",
     {{"07.300001.001-09", true, "published"},
      {"0712345600108", true, "worked"},
      {"07.300001.001-19", false, "first digit wrong"},
      {"07.300001.001-08", false, "second digit wrong"},
      {"0830000100172", false, "digits right, prefix not 07"}}},
    {"ES",
     {{"08123456-2", true, "worked"},
      {"087777770", true, "remainder 0"},
      {"080000002", true, "worked"},
      {"08123456-3", false, "digit wrong"},
      {"0812345620", false, "10 digits"}}},
    {"GO",
     {{"10.987.654-7", true, "published"},
      {"201234564", true, "prefix 20"},
      {"290000009", true, "prefix 29"},
      {"110000005", true, "prefix 11"},
      {"101100000", true, "remainder 0"},
      {"200000420", true, "remainder 1 outside the old range gives 0"},
      {"200000421", false, "remainder 1 outside the old range with 1"},
      {"101031051", true, "remainder 1 inside the old range gives 1"},
      {"101031050", false, "remainder 1 inside the old range with 0"},
      {"110944020", true, "the one base taken with 0"},
      {"110944021", true, "the one base taken with 1"},
      {"10.987.654-8", false, "digit wrong"},
      {"129876542", false, "digit right, prefix 12"},
      {"199876541", false, "digit right, prefix 19"},
      {"309876540", false, "digit right, prefix 30"}}},
    {"MA",
     {{"12.000.038-5", true, "published"},
      {"123456789", true, "worked"},
      {"12.000.038-6", false, "digit wrong"},
      {"130000388", false, "digit right, prefix not 12"}}},
    {"MG",
     {{"062.307.904/0081", true, "published"},
      {"7001234560179", true, "a product of 12 counts as 1 + 2"},
      {"3130000000027", true, "worked"},
      {"062.307.904/0014", false, "first digit worked without the inserted zero"},
      {"062.307.904/0006", false, "first digit from the products, not their digits"},
      {"062.307.904/0080", false, "second digit wrong"},
      {"7001234560187", false, "first digit from the products, not their digits"},
      {"62307904008", false, "11 digits"}}},
    {"MS",
     {{"28.312.212-9", true, "worked"},
      {"280000006", true, "worked"},
      {"28.312.212-8", false, "digit wrong"},
      {"293122121", false, "digit right, prefix not 28"}}},
    {"MT",
     {{"0013000001-9", true, "published, 11 digits"},
      {"130000019", true, "published, the same in 9 digits"},
      {"140000011", true, "the 14 series, remainder 10"},
      {"14000001007", true, "11 digits, leading weights 3 and 2"},
      {"12345678900", true, "11 digits, remainder 0"},
      {"0013000001-8", false, "digit wrong"},
      {"140000012", false, "digit wrong"},
      {"0130000019", false, "10 digits"}}},
    {"PA",
     {{"15-999999-5", true, "published"},
      {"151234566", true, "worked"},
      {"750000015", true, "the 75 series"},
      {"15-999999-4", false, "digit wrong"},
      {"169999998", false, "digit right, prefix 16"}}},
    {"PB",
     {{"16.123.456-9", true, "worked"},
      {"160000084", true, "worked"},
      {"16.123.456-0", false, "digit wrong"},
      {"1612345690", false, "10 digits"}}},
    {"PE",
     {{"0321418-40", true, "published, 9 digits"},
      {"123456797", true, "9 digits, worked"},
      {"000000191", true, "9 digits, worked"},
      {"0321418-50", false, "9 digits, first digit wrong"},
      {"0321418-41", false, "9 digits, second digit wrong"},
      {"18.1.001.0000004-9", true, "published, 14 digits"},
      {"18100100000031", true, "14 digits, remainder 0 gives 1"},
      {"18100100000030", false, "14 digits, remainder 0 with 0"},
      {"18.1.001.0000004-8", false, "14 digits, digit wrong"},
      {"1810010000004", false, "13 digits"}}},
    {"PI",
     {{"19.301.656-7", true, "published"},
      {"190000007", true, "worked"},
      {"19.301.656-6", false, "digit wrong"},
      {"183016564", false, "digit right, prefix not 19"}}},
    {"PR",
     {{"123.45678-50", true, "published"},
      {"4100000089", true, "worked"},
      {"1012345689", true, "worked"},
      {"123.45678-60", false, "first digit wrong"},
      {"123.45678-51", false, "second digit wrong"},
      {"12345678500", false, "11 digits"}}},
    {"RJ",
     {{"99.999.99-3", true, "worked"},
      {"12345674", true, "worked"},
      {"86000008", true, "worked"},
      {"99.999.99-4", false, "digit wrong"},
      {"999999993", false, "9 digits"}}},
    {"RN",
     {{"20.040.040-1", true, "published, 9 digits"},
      {"20.0.040.040-0", true, "published, 10 digits, remainder 10 gives 0"},
      {"201234564", true, "9 digits, worked"},
      {"2012345670", true, "10 digits, worked"},
      {"20.040.040-2", false, "9 digits, digit wrong"},
      {"20.0.040.040-1", false, "10 digits, digit wrong"},
      {"210400404", false, "digit right, prefix not 20"},
      {"2100400401", false, "10 digits, digit right, prefix not 20"},
      {"20040040", false, "8 digits"}}},
    {"RO",
     {{"101.62521-3", true, "published, 9 digits"},
      {"0000000062521-3", true, "published, the same in 14 digits"},
      {"101100081", true, "9 digits, remainder 0 gives 1"},
      {"101100080", false, "9 digits, remainder 0 with 0"},
      {"999.62521-3", true, "9 digits, the municipality is not summed"},
      {"12345678901231", true, "14 digits, remainder 0 gives 1"},
      {"00000000100005", true, "14 digits, worked"},
      {"101.62521-4", false, "9 digits, digit wrong"},
      {"0000000062521-4", false, "14 digits, digit wrong"},
      {"000000062521-3", false, "13 digits"}}},
    {"RR",
     {{"24006628-1", true, "published"},
      {"241234568", true, "worked"},
      {"240000001", true, "worked"},
      {"24006628-2", false, "digit wrong"},
      {"250066283", false, "digit right, prefix not 24"}}},
    {"RS",
     {{"224/3658792", true, "published"},
      {"4671234563", true, "worked"},
      {"0010000003", true, "worked"},
      {"224/3658793", false, "digit wrong"},
      {"22436587920", false, "11 digits"}}},
    {"SC",
     {{"251.040.852", true, "published"},
      {"251234568", true, "worked"},
      {"251.040.853", false, "digit wrong"},
      {"25104085", false, "8 digits"}}},
    {"SE",
     {{"27.123.456-3", true, "worked"},
      {"270000011", true, "remainder 10 gives 1"},
      {"27.123.456-4", false, "digit wrong"},
      {"2712345630", false, "10 digits"}}},
    {"SP",
     {{"110.042.490.114", true, "published, industry and commerce"},
      {"123456785120", true, "worked, second digit from remainder 0"},
      {"110.042.491.114", false, "first digit wrong"},
      {"110.042.490.115", false, "second digit wrong"},
      {"11004249011", false, "11 digits"},
      {"P-01100424.3/002", true, "published, rural producer"},
      {"P012345675001", true, "rural producer, worked"},
      {"p-01100424.3/002", true, "rural producer, small letter"},
      {"P-01100424.3/999", true, "rural producer, the property digits are not checked"},
      {"P-01100424.4/002", false, "rural producer, digit wrong"},
      {"P-0110042.3/002", false, "rural producer, 11 digits"},
      {"011004243002", false, "rural producer without its P"}}},
    {"TO",
     {{"29 01 022783 6", true, "published, 11 digits"},
      {"29.022.783-6", true, "published, the same in 9 digits"},
      {"29021234569", true, "11 digits, type 02"},
      {"29030000017", true, "11 digits, type 03"},
      {"29990000017", true, "11 digits, type 99"},
      {"291234569", true, "9 digits, worked"},
      {"29 01 022783 7", false, "11 digits, digit wrong"},
      {"29040227836", false, "11 digits, digit right, type 04"},
      {"29000227836", false, "11 digits, digit right, type 00"},
      {"29.022.783-7", false, "9 digits, digit wrong"},
      {"2902278360", false, "10 digits"}}},
};

void PrintTo(const EstadoIe& e, std::ostream* os) { *os << e.uf; }

class InscricaoPorEstado : public ::testing::TestWithParam<EstadoIe> {};

TEST_P(InscricaoPorEstado, PublishedAndWorkedNumbers) {
  const EstadoIe& e = GetParam();
  for (const CasoIe& c : e.casos) {
    SCOPED_TRACE(std::string(e.uf) + " " + c.numero + " (" + c.porque + ")");
    EXPECT_EQ(ConsisteInscricaoEstadual(QString::fromLatin1(c.numero), QString::fromLatin1(e.uf)), c.valido ? 0 : 1);
  }
}

INSTANTIATE_TEST_SUITE_P(InscricaoEstadual, InscricaoPorEstado, ::testing::ValuesIn(kEstadosIe),
                         [](const ::testing::TestParamInfo<EstadoIe>& i) { return std::string(i.param.uf); });

TEST(InscricaoEstadual, TheStateDecidesTheRule) {
  // A valid number of one state is checked by the state given, blanks and case aside.
  EXPECT_EQ(ConsisteInscricaoEstadual("032141840", "PE"), 0);
  EXPECT_EQ(ConsisteInscricaoEstadual("032141840", " pe "), 0);
  EXPECT_EQ(ConsisteInscricaoEstadual("032141840", "BA"), 1);
  EXPECT_EQ(ConsisteInscricaoEstadual("032141840", ""), 1);
  EXPECT_EQ(ConsisteInscricaoEstadual("032141840", "XX"), 1);
  EXPECT_EQ(ConsisteInscricaoEstadual("032141840", "BA-AR"), 1);
  // Only São Paulo has the form with a P.
  EXPECT_EQ(ConsisteInscricaoEstadual("P011004243002", "MG"), 1);
}

TEST(InscricaoEstadual, WhatIsNoRegistrationIsInvalid) {
  struct {
    const char* numero;
    const char* uf;
  } casos[] = {
      {"", "PE"},          {"   ", "SP"},        {"./-", "RJ"},
      {"ISENTO", "PE"},    {"P", "SP"},          {"P-", "SP"},
      {"000000000", "CE"}, {"00000000", "RJ"},   {"000000000000", "SP"},  // zeros pass the sums of these states
      {"032141840X", "PE"}, {"0321418,40", "PE"}, {"03214\u00b918-40", "PE"},
      {"P P011004243002", "SP"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ConsisteInscricaoEstadual(QString::fromUtf8(c.numero), QString::fromLatin1(c.uf)), 1) << c.numero;
}

TEST(InscricaoEstadual, TypedTextKeepsItsDigitsAndTheRuralP) {
  EXPECT_EQ(DigitosInscricao("0321418-40"), "032141840");
  EXPECT_EQ(DigitosInscricao("  P-01100424.3/002 "), "P011004243002");
  EXPECT_EQ(DigitosInscricao("p-01100424.3/002"), "P011004243002");
  EXPECT_EQ(DigitosInscricao("IE 123.45"), "12345");
  EXPECT_EQ(DigitosInscricao("ISENTO"), "");
  EXPECT_EQ(DigitosInscricao(""), "");
}

}  // namespace
