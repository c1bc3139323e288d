#include "platform/vb/Currency.h"

#include "Support.h"

using vb::Currency;
using vb::Rounding;

TEST(Currency, AddsExactly) {
  EXPECT_EQ(Currency(0.1) + Currency(0.2), Currency(0.3));
  Currency sum;
  for (int i = 0; i < 1000; ++i) sum += Currency(0.01);
  EXPECT_EQ(sum, Currency(10));
  EXPECT_EQ((Currency(5) - Currency(7.25)).raw(), -22500);
}

TEST(Currency, FromDoubleRoundsToFourPlacesHalfToEven) {
  struct Case {
    double in;
    qint64 raw;
  } cases[] = {
      {1.23455, 12346},    // 5 after an odd digit goes up
      {1.23445, 12344},    // 5 after an even digit stays
      {1.234451, 12345},   // above the half
      {-1.23455, -12346},
      {2.675, 26750},
      {0.30000000000000004, 3000},
      {1e-5, 0},
      {922337203685477.0, 9223372036854770000},
  };
  for (const Case& c : cases) EXPECT_EQ(Currency(c.in).raw(), c.raw) << c.in;
}

TEST(Currency, ParsesBrazilianAndPlainText) {
  struct Case {
    const char* text;
    qint64 raw;
  } cases[] = {
      {"1.234,56", 12345600}, {"1234.56", 12345600},   {"1234,56", 12345600},  {"R$ 1.234,56", 12345600},
      {"-1.234,56", -12345600}, {"(12,00)", -120000},  {"  7 ", 70000},        {"1.234.567", 12345670000},
      {"0,00005", 0},         {"0,00015", 2},          {"1.5", 15000},         {",5", 5000},
  };
  for (const Case& c : cases) EXPECT_EQ(Currency::parse(c.text).raw(), c.raw) << c.text;
  for (const char* bad : {"", "abc", "12a", "1,2,3", "R$", "--1"}) {
    EXPECT_FALSE(Currency::tryParse(bad).has_value()) << bad;
    EXPECT_VB_ERROR(vb::ErrTypeMismatch, Currency::parse(bad));
  }
}

TEST(Currency, MultipliesAndDividesWithHalfEvenRounding) {
  EXPECT_EQ(Currency(10) * 0.155, Currency::parse("1,55"));       // the rate as written, exactly
  EXPECT_EQ(Currency::parse("0,0001") * 0.5, Currency());          // 0,00005 -> even 0
  EXPECT_EQ(Currency::parse("0,0003") * 0.5, Currency::parse("0,0002"));
  EXPECT_EQ(Currency::parse("19,99") * 3, Currency::parse("59,97"));
  EXPECT_EQ(Currency::parse("1,5") * Currency::parse("1,5"), Currency::parse("2,25"));
  EXPECT_EQ(Currency::parse("123,4567") * Currency::parse("0,0001"), Currency::parse("0,0123"));
  EXPECT_EQ(Currency(100) / 3, Currency::parse("33,3333"));
  EXPECT_EQ(Currency(2) / 3, Currency::parse("0,6667"));
  EXPECT_EQ(Currency(1) / 0.3, Currency::parse("3,3333"));
  EXPECT_EQ(Currency::parse("0,0001") / 5e-19, Currency(200000000000000LL));
  EXPECT_DOUBLE_EQ(Currency(1) / Currency(4), 0.25);
  EXPECT_VB_ERROR(vb::ErrDivisionByZero, Currency(1) / 0);
  EXPECT_VB_ERROR(vb::ErrDivisionByZero, Currency(1) / 0.0);
  EXPECT_VB_ERROR(vb::ErrDivisionByZero, Currency(1) / Currency());
}

TEST(Currency, RoundsWithTheNamedRule) {
  struct Case {
    const char* in;
    int places;
    Rounding rule;
    const char* out;
  } cases[] = {
      {"2,345", 2, Rounding::HalfEven, "2,34"},         {"2,355", 2, Rounding::HalfEven, "2,36"},
      {"2,345", 2, Rounding::HalfAwayFromZero, "2,35"}, {"-2,345", 2, Rounding::HalfAwayFromZero, "-2,35"},
      {"-2,345", 2, Rounding::HalfEven, "-2,34"},       {"2,349", 2, Rounding::TowardZero, "2,34"},
      {"-2,349", 2, Rounding::TowardZero, "-2,34"},     {"2,5", 0, Rounding::HalfEven, "2"},
      {"3,5", 0, Rounding::HalfEven, "4"},              {"1,23456", 4, Rounding::HalfEven, "1,2346"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Currency::parse(c.in).round(c.places, c.rule), Currency::parse(c.out)) << c.in << " " << c.places;
  EXPECT_VB_ERROR(vb::ErrInvalidCall, Currency(1).round(-1));
}

TEST(Currency, RaisesOverflowOutsideItsRange) {
  EXPECT_VB_ERROR(vb::ErrOverflow, Currency::max() + Currency::fromRaw(1));
  EXPECT_VB_ERROR(vb::ErrOverflow, Currency::min() - Currency::fromRaw(1));
  EXPECT_VB_ERROR(vb::ErrOverflow, -Currency::min());
  EXPECT_VB_ERROR(vb::ErrOverflow, Currency(1e15));
  EXPECT_VB_ERROR(vb::ErrOverflow, Currency(qint64(1) << 60));
  EXPECT_VB_ERROR(vb::ErrOverflow, Currency(1000000000000LL) * 1000.0);
  EXPECT_VB_ERROR(vb::ErrOverflow, Currency(1000000000000LL) * Currency(1000));
  EXPECT_VB_ERROR(vb::ErrOverflow, Currency::parse("1e30"));
}

TEST(Currency, ComparesAndShowsAsText) {
  EXPECT_LT(Currency::parse("-0,01"), Currency());
  EXPECT_GT(Currency(1), Currency::parse("0,9999"));
  EXPECT_EQ(Currency(3), 3);
  EXPECT_EQ(Currency::parse("1234,5").toString(), "1234,5");
  EXPECT_EQ(Currency::parse("-0,0001").toString(), "-0,0001");
  EXPECT_EQ(Currency().toString(), "0");
  EXPECT_EQ(Currency::min().toString(), "-922337203685477,5808");
  EXPECT_DOUBLE_EQ(Currency::parse("12,34").toDouble(), 12.34);
  const QVariant v = Currency(7);
  EXPECT_EQ(v.value<Currency>(), Currency(7));
}
