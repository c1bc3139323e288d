#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include "Support.h"

#include <QLocale>

using namespace vb;

namespace {
struct Case {
  QVariant value;
  const char* pattern;
  const char* expected;
};

void expectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases)
    EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
        << CStr(IsNull(c.value) ? QVariant("Null") : c.value).toStdString() << " with " << c.pattern;
}
}  // namespace

TEST(FormatNumbers, RoundHalfAwayFromZeroOnTheWrittenDecimal) {
  expectAll({
      {2.5, "0", "3"},           {3.5, "0", "4"},          {-2.5, "0", "-3"},      {0.125, "0.00", "0,13"},
      {2.675, "0.00", "2,68"},   {1.005, "0.00", "1,01"},  {-0.125, "0.00", "-0,13"}, {0.5, "0", "1"},
      {0.4999, "0", "0"},        {99.995, "0.00", "100,00"}, {1.0 / 3, "0.0000", "0,3333"},
      {Currency::parse("0,125"), "0.00", "0,13"},
  });
}

TEST(FormatNumbers, PlaceDigitsGroupsAndLiterals) {
  expectAll({
      {1234567.891, "#,##0.00", "1.234.567,89"},
      {1234567.891, "###,###,##0.00", "1.234.567,89"},
      {-1234.5, "#,##0.00", "-1.234,50"},
      {0, "###,###,##0.00", "0,00"},
      {0.5, "###,###,##0.00", "0,50"},
      {123456789012.0, "#,##0", "123.456.789.012"},
      {123, "#,##0", "123"},
      {1234.5, "0.00", "1234,50"},
      {1234.5, "########0.00", "1234,50"},
      {1234.5, "###########0.00", "1234,50"},
      {42, "00000", "00042"},
      {123456, "00000", "123456"},
      {5, "000", "005"},
      {0, "#", ""},
      {0, "#0", "0"},
      {0.5, "#.##", ",5"},
      {5, "#.##", "5,"},
      {1.5, "0.0#", "1,5"},
      {1.55, "0.0#", "1,55"},
      {1.555, "0.0#", "1,56"},
      {2, "0.###", "2,"},
      {0.256, "0%", "26%"},
      {0.256, "0.00%", "25,60%"},
      {1234567, "0,", "1235"},
      {1234567, "#,##0,,", "1"},
      {12345, "0.00E+00", "1,23E+04"},
      {0.00012345, "0.00E+00", "1,23E-04"},
      {12345, "0.00e-00", "1,23e04"},
      {0, "0.00E+00", "0,00E+00"},
      {99999, "0.0E+0", "1,0E+5"},
      {1234567, "0####-###", "01234-567"},
      {12345678, "0####-###", "12345-678"},
      {12345678, "#####-###", "12345-678"},
      {123, "#####-###", "-123"},
      {123456, "00:00:00", "12:34:56"},
      {93000, "00:00:00", "09:30:00"},
      {5, "R$ 0.00", "R$ 5,00"},
      {-5, "R$ 0.00", "-R$ 5,00"},
      {5, "0 \"dias\"", "5 dias"},
      {5, "\\#0", "#5"},
      {5, "(0)", "(5)"},
  });
}

TEST(FormatNumbers, ChooseTheSectionBySign) {
  expectAll({
      {-5, "0.00;(0.00)", "(5,00)"},
      {5, "0.00;(0.00)", "5,00"},
      {0, "0.00;(0.00);\"zero\"", "zero"},
      {-5, "0.00;;\"zero\"", "-5,00"},
      {0, "0.00;(0.00);", "0,00"},
      {Null(), "0;0;0;\"nulo\"", "nulo"},
      {Null(), "0.00", ""},
      {QVariant(), "0.00", ""},
      {-3, "####;", "-3"},
      {0, "#0;;Null", "Null"},
      {-0.001, "0.00", "0,00"},
      {-0.001, "0.00;(0.00);\"zero\"", "zero"},
      {-0.001, "0.00;(0.00)", "0,00"},
      {-0.5, "0;(0)", "(1)"},
  });
}

TEST(FormatNumbers, TakeEveryKindOfValue) {
  expectAll({
      {Currency::max(), "#,##0.0000", "922.337.203.685.477,5807"},
      {qint64(9007199254740993), "0", "9007199254740993"},
      {true, "0", "-1"},
      {QDate(2000, 1, 1), "0", "36526"},
      {dt(2000, 1, 1, 12), "0.00", "36526,50"},
      {"1234,5", "#,##0.00", "1.234,50"},
      {"01234567", "0####-###", "01234-567"},
      {"abc", "0.00", "abc"},
      {QVariant(0.1f), "0.000000000", "0,100000000"},
  });
}

TEST(FormatNumbers, DoNotDependOnTheDefaultLocale) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(Format(1234.5, "#,##0.00"), "1.234,50");
  EXPECT_EQ(Format(dt(2010, 3, 5), "mmmm"), QString::fromUtf8("março"));
  EXPECT_EQ(CStr(0.5), "0,5");
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

TEST(FormatDates, FollowTheBrazilianPatterns) {
  const QDateTime t = dt(2010, 3, 5, 14, 5, 9);  // a Friday
  expectAll({
      {t, "dd/mm/yyyy", "05/03/2010"},       {t, "dd/mm/yy", "05/03/10"},        {t, "yyyymmdd", "20100305"},
      {t, "ddmmyyyy", "05032010"},           {t, "hh:mm:ss", "14:05:09"},        {t, "HH:MM:SS", "14:05:09"},
      {t, "hh:mm", "14:05"},                 {t, "h:mm:ss", "14:05:09"},         {t, "mmmm", "março"},
      {t, "mmm", "mar"},                     {t, "MMMM", "março"},               {t, "dddd", "sexta-feira"},
      {t, "ddd", "sex"},                     {t, "d", "5"},                      {t, "m", "3"},
      {t, "yyyy", "2010"},                   {t, "mm/yyyy", "03/2010"},          {t, "mm/dd/yyyy", "03/05/2010"},
      {t, "hh:mm AM/PM", "02:05 PM"},        {t, "h:mm am/pm", "2:05 pm"},       {t, "h a/p", "2 p"},
      {t, "hh:mm AMPM", "02:05 PM"},         {t, "dd \"de\" mmmm", "05 de março"}, {t, "mm:ss", "05:09"},
      {t, "q", "1"},                         {t, "y", "64"},                     {t, "w", "6"},
      {t, "ww", "10"},                       {t, "c", "05/03/2010 14:05:09"},    {t, "ttttt", "14:05:09"},
      {t, "ddddd", "05/03/2010"},            {t, "dddddd", "sexta-feira, 5 de março de 2010"},
      {t, "dd/mm/yyyy hh:mm", "05/03/2010 14:05"},
      {dt(2010, 3, 5, 0, 30), "hh:mm AM/PM", "12:30 AM"},
      {dt(2010, 3, 5, 12, 30), "h:mm AM/PM", "12:30 PM"},
      {dt(2010, 3, 5, 23, 59, 59).addMSecs(600), "dd/mm/yyyy hh:mm:ss", "06/03/2010 00:00:00"},
  });
}

TEST(FormatDates, ReadNumbersAsSerialsAndTextAsDates) {
  expectAll({
      {0, "dd/mm/yyyy", "30/12/1899"},
      {1, "dd/mm/yyyy", "31/12/1899"},
      {36526, "dd/mm/yyyy", "01/01/2000"},
      {-1.25, "dd/mm/yyyy hh:mm", "29/12/1899 06:00"},
      {"05/03/2010", "yyyymmdd", "20100305"},
      {"38416", "dd/mm/yyyy", "05/03/2005"},
      {"abc", "dd/mm/yyyy", "abc"},
      {QDate(2010, 3, 5), "dd/mm/yyyy hh:mm", "05/03/2010 00:00"},
      {QTime(8, 5), "hh:mm", "08:05"},
      {Null(), "dd/mm/yyyy", ""},
  });
}

TEST(FormatNamed, UseBrazilianSettings) {
  const QDateTime t = dt(2005, 3, 5, 14, 5, 9);  // a Saturday
  expectAll({
      {1234.56, "Currency", "R$ 1.234,56"},      {-1234.56, "Currency", "-R$ 1.234,56"},
      {0.005, "Currency", "R$ 0,01"},            {Currency(1000000), "Currency", "R$ 1.000.000,00"},
      {1234.561, "Fixed", "1234,56"},            {-0.5, "Fixed", "-0,50"},
      {1234.567, "Standard", "1.234,57"},        {0.125, "Percent", "12,50%"},
      {1234.5, "General Number", "1234,5"},      {"1.234,5", "General Number", "1234,5"},
      {12345, "Scientific", "1,23E+04"},         {0, "Yes/No", "Não"},
      {5, "Yes/No", "Sim"},                      {-1, "True/False", "Verdadeiro"},
      {0, "True/False", "Falso"},                {1, "On/Off", "Ligado"},
      {0, "On/Off", "Desligado"},                {38416, "Short Date", "05/03/2005"},
      {t, "short date", "05/03/2005"},           {t, "Long Date", "sábado, 5 de março de 2005"},
      {t, "Medium Date", "05-mar-05"},           {t, "General Date", "05/03/2005 14:05:09"},
      {38416, "General Date", "05/03/2005"},     {t, "Long Time", "14:05:09"},
      {t, "Short Time", "14:05"},                {t, "Medium Time", "02:05 PM"},
      {Null(), "Currency", ""},
  });
}

TEST(FormatText, FillsPlaceholders) {
  expectAll({
      {"abc", "@@@@@", "  abc"},
      {"abc", "!@@@@@", "abc  "},
      {"abc", "&&&&&", "abc"},
      {"abc", ">", "ABC"},
      {"ABC", "<", "abc"},
      {"abc", ">@@@@", " ABC"},
      {"abcdef", "@@@", "abcdef"},
      {"abcdef", "!@@@", "abcdef"},
      {"12345678", "@@@@@-@@@", "12345-678"},
      {"", "@;\"vazio\"", "vazio"},
      {Null(), "@@@", "   "},
      {123, "@@@@@", "  123"},
      {"ab", "(@@@)", "( ab)"},
  });
}

TEST(Format, EmptyPatternGivesTheTextOfCStr) {
  EXPECT_EQ(Format(1234.5), "1234,5");
  EXPECT_EQ(Format(Currency::parse("10,50")), "10,5");
  EXPECT_EQ(Format(dt(2010, 3, 5, 10, 0)), "05/03/2010 10:00:00");
  EXPECT_EQ(Format(true), "True");
  EXPECT_EQ(Format(Null()), "");
  EXPECT_EQ(Format("texto"), "texto");
}

TEST(FormatFunctions, FormatNumberCurrencyPercentAndDateTime) {
  EXPECT_EQ(FormatNumber(1234.567), "1.234,57");
  EXPECT_EQ(FormatNumber(-1234.567, 1), "-1.234,6");
  EXPECT_EQ(FormatNumber(0.5, 2, false), ",50");
  EXPECT_EQ(FormatNumber(-5, 2, true, true), "(5,00)");
  EXPECT_EQ(FormatNumber(1234.5, 0, true, false, false), "1235");
  EXPECT_EQ(FormatNumber(-0.001), "0,00");
  EXPECT_EQ(FormatNumber("1.234,5"), "1.234,50");
  EXPECT_EQ(FormatNumber(Null()), "");
  EXPECT_EQ(FormatCurrency(1234.5), "R$ 1.234,50");
  EXPECT_EQ(FormatCurrency(-1), "-R$ 1,00");
  EXPECT_EQ(FormatCurrency(-1, 2, true, true), "(R$ 1,00)");
  EXPECT_EQ(FormatPercent(0.1234), "12,34%");
  EXPECT_EQ(FormatPercent(0.5, 0), "50%");
  EXPECT_VB_ERROR(ErrTypeMismatch, FormatNumber("abc"));
  EXPECT_VB_ERROR(ErrInvalidCall, FormatNumber(1, -2));
  const QDateTime t = dt(2010, 3, 5, 14, 5, 9);
  EXPECT_EQ(FormatDateTime(t), "05/03/2010 14:05:09");
  EXPECT_EQ(FormatDateTime(t, vbLongDate), QString::fromUtf8("sexta-feira, 5 de março de 2010"));
  EXPECT_EQ(FormatDateTime(t, vbShortDate), "05/03/2010");
  EXPECT_EQ(FormatDateTime(t, vbLongTime), "14:05:09");
  EXPECT_EQ(FormatDateTime(t, vbShortTime), "14:05");
  EXPECT_VB_ERROR(ErrInvalidCall, FormatDateTime(t, 5));
}
