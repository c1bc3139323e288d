#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"

#include "Support.h"

#include <cmath>

using namespace vb;

TEST(CInt, RoundsHalfToEven) {
  struct Case {
    QVariant in;
    int out;
  } cases[] = {
      {2.5, 2},   {3.5, 4},     {-2.5, -2},    {-3.5, -4},     {0.5, 0},      {1.5, 2},
      {2.4999, 2}, {2.5001, 3}, {"2,5", 2},    {" 3,5 ", 4},   {"1.000", 1000}, {true, -1},
      {QVariant(), 0}, {Currency::parse("2,5"), 2}, {Currency::parse("3,5"), 4}, {32767.4, 32767},
  };
  for (const Case& c : cases) EXPECT_EQ(CInt(c.in), c.out) << c.in.toString().toStdString();
}

TEST(CInt, RaisesOverflowTypeMismatchAndNull) {
  EXPECT_VB_ERROR(ErrOverflow, CInt(32767.5));
  EXPECT_VB_ERROR(ErrOverflow, CInt(-32768.6));
  EXPECT_VB_ERROR(ErrOverflow, CInt(40000));
  EXPECT_VB_ERROR(ErrOverflow, CLng(2147483647.5));
  EXPECT_VB_ERROR(ErrOverflow, CLng(qint64(1) << 40));
  EXPECT_VB_ERROR(ErrOverflow, CByte(-1));
  EXPECT_VB_ERROR(ErrOverflow, CByte(255.5));
  EXPECT_VB_ERROR(ErrOverflow, CInt("1e400"));
  for (const char* bad : {"abc", "", "12a", "1,2,3", "-"}) EXPECT_VB_ERROR(ErrTypeMismatch, CInt(bad));
  EXPECT_VB_ERROR(ErrInvalidUseOfNull, CInt(Null()));
  EXPECT_VB_ERROR(ErrInvalidUseOfNull, CLng(QVariant(QMetaType(QMetaType::Int))));  // a NULL column
  EXPECT_EQ(CLng(-2147483648.0), std::numeric_limits<qint32>::min());
  EXPECT_EQ(CByte(254.5), 254);
}

TEST(CDbl, ReadsBrazilianNumberText) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"1.234,56", 1234.56}, {"1234,56", 1234.56}, {"1.5", 15},       {" -7 ", -7},       {"7-", -7},
      {"(7)", -7},           {"R$ 10,50", 10.5},   {"-R$ 10,50", -10.5}, {"1,5E3", 1500}, {"1e-2", 0.01},
      {"&HFF", 255},         {"&H7FFF", 32767},    {"&HFFFF", -1},    {"&O17", 15},       {",5", 0.5},
      {"+3", 3},             {"1.234.567", 1234567},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(CDbl(c.text), c.value) << c.text;
  for (const char* bad : {"", " ", "1,2,3", "1e", "e5", "R$", "(7", "7 7", "&H", "&HFG", ".5", "1.5,3,"})
    EXPECT_FALSE(parseNumber(QString::fromUtf8(bad)).has_value()) << bad;
  EXPECT_VB_ERROR(ErrOverflow, CDbl("1e400"));
}

TEST(CDbl, ConvertsOtherTypes) {
  EXPECT_EQ(CDbl(QVariant()), 0);
  EXPECT_EQ(CDbl(true), -1);
  EXPECT_EQ(CDbl(Currency::parse("1,25")), 1.25);
  EXPECT_EQ(CDbl(QDate(2000, 1, 1)), 36526);
  EXPECT_EQ(CDbl(dt(1899, 12, 30, 18)), 0.75);
  EXPECT_FLOAT_EQ(CSng("0,1"), 0.1f);
  EXPECT_VB_ERROR(ErrOverflow, CSng(1e39));
  EXPECT_VB_ERROR(ErrInvalidUseOfNull, CDbl(Null()));
  EXPECT_VB_ERROR(ErrTypeMismatch, CDbl(QVariant(QStringList{"1"})));
}

TEST(CCur, ReadsTextExactly) {
  EXPECT_EQ(CCur("0,1").raw(), 1000);
  EXPECT_EQ(CCur("1.234,5678").raw(), 12345678);
  EXPECT_EQ(CCur("1,23455").raw(), 12346);
  EXPECT_EQ(CCur("1,23445").raw(), 12344);
  EXPECT_EQ(CCur(0.1).raw(), 1000);
  EXPECT_EQ(CCur(qint64(5)).raw(), 50000);
  EXPECT_EQ(CCur(Currency(3)), Currency(3));
  EXPECT_VB_ERROR(ErrOverflow, CCur("1e20"));
  EXPECT_VB_ERROR(ErrTypeMismatch, CCur("1x"));
}

TEST(CStr, WritesNumbersTheBrazilianWay) {
  struct Case {
    QVariant in;
    const char* out;
  } cases[] = {
      {0.1, "0,1"},
      {1234.5, "1234,5"},
      {-0.5, "-0,5"},
      {1.0 / 3, "0,333333333333333"},
      {0.1 + 0.2, "0,3"},
      {100.0, "100"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1234567890123456.0, "1,23456789012346E+15"},
      {0.0001, "0,0001"},
      {0.00001, "1E-05"},
      {-1.5e-20, "-1,5E-20"},
      {QVariant(0.1f), "0,1"},
      {42, "42"},
      {qint64(-9000000000), "-9000000000"},
      {Currency::parse("1234,50"), "1234,5"},
      {true, "True"},
      {false, "False"},
      {QVariant(), ""},
      {"texto", "texto"},
  };
  for (const Case& c : cases) EXPECT_EQ(CStr(c.in), QString::fromUtf8(c.out));
  EXPECT_VB_ERROR(ErrInvalidUseOfNull, CStr(Null()));
}

TEST(CStr, WritesDatesWithTheTimeOnlyWhenThereIsOne) {
  EXPECT_EQ(CStr(dt(2010, 3, 5)), "05/03/2010");
  EXPECT_EQ(CStr(dt(2010, 3, 5, 14, 5, 9)), "05/03/2010 14:05:09");
  EXPECT_EQ(CStr(dt(1899, 12, 30, 8, 30)), "08:30:00");
  EXPECT_EQ(CStr(QDate(2010, 3, 5)), "05/03/2010");
  EXPECT_EQ(CStr(QTime(7, 0)), "07:00:00");
  EXPECT_EQ(CStr(QDateTime(QDate(2010, 3, 5), QTime(23, 59, 59, 600))), "06/03/2010");  // to the second
}

TEST(CBool, ReadsNumbersAndTruthWords) {
  struct Case {
    QVariant in;
    bool out;
  } cases[] = {
      {"True", true}, {"false", false}, {" TRUE ", true}, {"Verdadeiro", true}, {"Falso", false},
      {"0", false},   {"1", true},      {"-1", true},     {"0,5", true},        {0, false},
      {2.5, true},    {QVariant(), false}, {Currency(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(CBool(c.in), c.out) << c.in.toString().toStdString();
  EXPECT_VB_ERROR(ErrTypeMismatch, CBool("sim"));
  EXPECT_VB_ERROR(ErrInvalidUseOfNull, CBool(Null()));
}

TEST(CDate, ConvertsSerialsTextAndDates) {
  EXPECT_EQ(CDate(0), dt(1899, 12, 30));
  EXPECT_EQ(CDate(36526.5), dt(2000, 1, 1, 12));
  EXPECT_EQ(CDate("05/03/2010 10:20"), dt(2010, 3, 5, 10, 20));
  EXPECT_EQ(CDate(QDate(2010, 3, 5)), dt(2010, 3, 5));
  EXPECT_EQ(CDate(QVariant()), dt(1899, 12, 30));
  EXPECT_VB_ERROR(ErrTypeMismatch, CDate("31/02/2010"));
  EXPECT_VB_ERROR(ErrTypeMismatch, CDate("38416"));
  EXPECT_VB_ERROR(ErrInvalidUseOfNull, CDate(Null()));
}

TEST(Val, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"  12 34.5x", 1234.5}, {"&HFF", 255},  {"&HFFFF", -1},  {"&H10000", 65536}, {"&HFFFFFFFF", -1},
      {"&O777", 511},         {"&17", 15},    {"&Hzz", 0},     {"1,5", 1},         {"", 0},
      {"abc", 0},             {"-  5", -5},   {"+.5", 0.5},    {"1e3", 1000},      {"1D2", 100},
      {"1e", 1},              {"1.2.3", 1.2}, {"\t7\n8", 78},  {"0012", 12},       {"- 1 2 . 5 e 1", -125},
      {"1234,50", 1234},      {"12-3", 12},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
  EXPECT_VB_ERROR(ErrOverflow, Val("1e999"));
  EXPECT_VB_ERROR(ErrOverflow, Val("&H123456789"));
  EXPECT_VB_ERROR(ErrInvalidUseOfNull, Val(Null()));
  EXPECT_EQ(Val(QVariant(42)), 42);
}

TEST(IsNumeric, FollowsTheConversions) {
  for (const QVariant& yes : {QVariant("1.234,56"), QVariant(" 12 "), QVariant("R$ 1,00"), QVariant("&H1F"),
                              QVariant("1e5"), QVariant(3), QVariant(true), QVariant(), QVariant::fromValue(Currency(1))})
    EXPECT_TRUE(IsNumeric(yes)) << yes.toString().toStdString();
  for (const QVariant& no : {QVariant(""), QVariant("12a"), QVariant("-"), QVariant(","), Null(),
                             QVariant(QDate(2010, 1, 1)), QVariant("05/03/2010")})
    EXPECT_FALSE(IsNumeric(no)) << no.toString().toStdString();
}

TEST(IsDate, AcceptsDatesAndDateText) {
  for (const QVariant& yes : {QVariant("05/03/2010"), QVariant("5/3/10"), QVariant("10:30"), QVariant(QDate(2010, 1, 1)),
                              QVariant("2010-03-05 10:20:30")})
    EXPECT_TRUE(IsDate(yes)) << yes.toString().toStdString();
  for (const QVariant& no : {QVariant("31/02/2010"), QVariant("38416"), QVariant(38416), QVariant("abc"), Null(), QVariant(),
                             QVariant("25:00")})
    EXPECT_FALSE(IsDate(no)) << no.toString().toStdString();
}

TEST(Str, UsesThePointAndALeadingBlank) {
  EXPECT_EQ(Str(12.5), " 12.5");
  EXPECT_EQ(Str(-3), "-3");
  EXPECT_EQ(Str(Currency::parse("1,25")), " 1.25");
  EXPECT_EQ(Str(0), " 0");
}

TEST(Hex, UsesTwosComplementOfTheType) {
  EXPECT_EQ(Hex(255), "FF");
  EXPECT_EQ(Hex(-1), "FFFFFFFF");
  EXPECT_EQ(Hex(QVariant::fromValue(qint16(-1))), "FFFF");
  EXPECT_EQ(Hex(10.5), "A");  // rounds half to even first
  EXPECT_EQ(Oct(8), "10");
  EXPECT_VB_ERROR(ErrOverflow, Hex(qint64(1) << 40));
}
