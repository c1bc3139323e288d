#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Variant.h"

#include "Support.h"

#include <ctime>

using namespace vb;

TEST(Serial, CountsDaysFrom30December1899) {
  struct Case {
    double serial;
    QDateTime date;
  } cases[] = {
      {0, dt(1899, 12, 30)},         {1, dt(1899, 12, 31)},          {36526, dt(2000, 1, 1)},
      {2.5, dt(1900, 1, 1, 12)},     {-1, dt(1899, 12, 29)},         {-1.25, dt(1899, 12, 29, 6)},
      {-0.5, dt(1899, 12, 30, 12)},  {40242.75, dt(2010, 3, 5, 18)}, {2958465, dt(9999, 12, 31)},
      {-657434, dt(100, 1, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SerialToDate(c.serial), c.date) << c.serial;
    if (c.serial != -0.5) { EXPECT_DOUBLE_EQ(DateToSerial(c.date), c.serial) << c.serial; }
  }
  EXPECT_EQ(SerialToDate(40242.999999999), dt(2010, 3, 6));  // rounds to the millisecond
  EXPECT_VB_ERROR(ErrOverflow, SerialToDate(2958466));
  EXPECT_VB_ERROR(ErrOverflow, SerialToDate(-657435));
  EXPECT_VB_ERROR(ErrTypeMismatch, DateToSerial(QDateTime()));
}

TEST(DateSerial, NormalisesLikeTheRuntime) {
  struct Case {
    int y, m, d;
    QDate date;
  } cases[] = {
      {2010, 14, 0, {2011, 1, 31}}, {2010, 13, 1, {2011, 1, 1}},  {2010, 3, 0, {2010, 2, 28}},
      {2012, 3, 0, {2012, 2, 29}},  {2010, 1, -1, {2009, 12, 30}}, {2010, 0, 1, {2009, 12, 1}},
      {2010, -1, 1, {2009, 11, 1}}, {2010, -13, 1, {2008, 11, 1}}, {2010, 1, 32, {2010, 2, 1}},
      {2010, 2, 29, {2010, 3, 1}},  {2010, 1, 366, {2011, 1, 1}},  {10, 1, 1, {2010, 1, 1}},
      {29, 1, 1, {2029, 1, 1}},     {30, 1, 1, {1930, 1, 1}},      {99, 13, 1, {2000, 1, 1}},
      {100, 1, 1, {100, 1, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateSerial(c.y, c.m, c.d), QDateTime(c.date, QTime(0, 0))) << c.y << "-" << c.m << "-" << c.d;
  EXPECT_VB_ERROR(ErrInvalidCall, DateSerial(10000, 1, 1));
  EXPECT_VB_ERROR(ErrInvalidCall, DateSerial(9999, 12, 32));
  EXPECT_VB_ERROR(ErrInvalidCall, DateSerial(100, 1, 0));
}

TEST(TimeSerial, CarriesIntoTheNextUnit) {
  EXPECT_EQ(TimeSerial(10, 20, 30), dt(1899, 12, 30, 10, 20, 30));
  EXPECT_EQ(TimeSerial(10, 75, 0), dt(1899, 12, 30, 11, 15));
  EXPECT_EQ(TimeSerial(0, 0, 90), dt(1899, 12, 30, 0, 1, 30));
  EXPECT_EQ(TimeSerial(25, 0, 0), dt(1899, 12, 31, 1));
  EXPECT_EQ(TimeSerial(12 - 6, -15, 0), dt(1899, 12, 30, 5, 45));
}

TEST(ParseDate, ReadsBrazilianDateAndTimeText) {
  struct Case {
    const char* text;
    QDateTime date;
  } cases[] = {
      {"05/03/2010", dt(2010, 3, 5)},
      {"5/3/2010", dt(2010, 3, 5)},
      {" 05-03-2010 ", dt(2010, 3, 5)},
      {"05.03.2010", dt(2010, 3, 5)},
      {"05/03/10", dt(2010, 3, 5)},
      {"05/03/45", dt(1945, 3, 5)},
      {"2010-03-05", dt(2010, 3, 5)},
      {"2010-03-05T10:20:30", dt(2010, 3, 5, 10, 20, 30)},
      {"05/03/2010 10:20", dt(2010, 3, 5, 10, 20)},
      {"05/03/2010 10:20:30", dt(2010, 3, 5, 10, 20, 30)},
      {"10:20", dt(1899, 12, 30, 10, 20)},
      {"10:20 PM", dt(1899, 12, 30, 22, 20)},
      {"12:05 am", dt(1899, 12, 30, 0, 5)},
      {"05/mar/2010", dt(2010, 3, 5)},
      {"5 de março de 2010", dt(2010, 3, 5)},
      {"5 DE MARÇO DE 2010", dt(2010, 3, 5)},
      {"05-Feb-2010", dt(2010, 2, 5)},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDate(QString::fromUtf8(c.text)), c.date) << c.text;
  EXPECT_EQ(parseDate(u"2010-03-05 10:20:30.123")->time(), QTime(10, 20, 30, 123));
  for (const char* bad : {"31/02/2010", "32/01/2010", "05/13/2010", "abc", "", "05/03", "05/03/2010 25:00",
                          "05/03/2010x", "10:60", "13:00 PM", "0099-01-01", "05/03-2010", "38416", "5 de foo de 2010"})
    EXPECT_FALSE(parseDate(QString::fromUtf8(bad)).has_value()) << bad;
  EXPECT_EQ(DateValue("05/03/2010 10:20"), dt(2010, 3, 5));
  EXPECT_EQ(TimeValue("05/03/2010 10:20"), dt(1899, 12, 30, 10, 20));
}

TEST(DateAdd, AddsIntervalsAndClampsMonthEnds) {
  struct Case {
    const char* interval;
    double n;
    QDateTime from, to;
  } cases[] = {
      {"m", 1, dt(2010, 1, 31), dt(2010, 2, 28)},
      {"m", 1, dt(2012, 1, 31), dt(2012, 2, 29)},
      {"m", -1, dt(2010, 3, 31, 8), dt(2010, 2, 28, 8)},
      {"M", 12, dt(2010, 5, 15), dt(2011, 5, 15)},
      {"yyyy", 1, dt(2012, 2, 29), dt(2013, 2, 28)},
      {"q", 1, dt(2010, 11, 30), dt(2011, 2, 28)},
      {"d", -1, dt(2010, 3, 1, 10, 30), dt(2010, 2, 28, 10, 30)},
      {"y", 365, dt(2010, 1, 1), dt(2011, 1, 1)},
      {"w", 1, dt(2010, 3, 5), dt(2010, 3, 6)},
      {"ww", 2, dt(2010, 3, 5), dt(2010, 3, 19)},
      {"h", 25, dt(2010, 3, 5, 10), dt(2010, 3, 6, 11)},
      {"n", -30, dt(2010, 1, 1, 0, 15), dt(2009, 12, 31, 23, 45)},
      {"s", 3600, dt(2010, 1, 1), dt(2010, 1, 1, 1)},
      {"d", 1.5, dt(2010, 1, 1), dt(2010, 1, 3)},  // numbers round half to even
      {"d", 2.5, dt(2010, 1, 1), dt(2010, 1, 3)},
      {"d", 1, dt(1899, 12, 29, 6), dt(1899, 12, 30, 6)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateAdd(c.interval, c.n, c.from), c.to) << c.interval << " " << c.n;
  EXPECT_EQ(DateAdd("d", 1, "31/12/2010"), dt(2011, 1, 1));
  EXPECT_VB_ERROR(ErrInvalidCall, DateAdd("x", 1, dt(2010, 1, 1)));
  EXPECT_VB_ERROR(ErrInvalidCall, DateAdd("yyyy", 1, dt(9999, 6, 1)));
  EXPECT_VB_ERROR(ErrInvalidUseOfNull, DateAdd("d", 1, Null()));
}

TEST(DateDiff, CountsBoundariesCrossed) {
  struct Case {
    const char* interval;
    QDateTime a, b;
    qint64 n;
  } cases[] = {
      {"m", dt(2010, 1, 31), dt(2010, 2, 1), 1},
      {"m", dt(2010, 2, 1), dt(2010, 1, 31), -1},
      {"m", dt(2010, 1, 1), dt(2010, 1, 31), 0},
      {"yyyy", dt(2010, 12, 31), dt(2011, 1, 1), 1},
      {"q", dt(2010, 3, 31), dt(2010, 4, 1), 1},
      {"q", dt(2010, 1, 1), dt(2011, 12, 31), 7},
      {"d", dt(2010, 3, 5, 23), dt(2010, 3, 6, 1), 1},
      {"d", dt(2010, 3, 6, 1), dt(2010, 3, 5, 23), -1},
      {"y", dt(2010, 1, 1), dt(2011, 1, 1), 365},
      {"h", dt(2010, 1, 1, 10, 59), dt(2010, 1, 1, 11, 0), 1},
      {"h", dt(2010, 1, 1, 10, 0), dt(2010, 1, 1, 10, 59), 0},
      {"n", dt(2010, 1, 1, 10, 0, 59), dt(2010, 1, 1, 10, 1, 0), 1},
      {"s", dt(2010, 1, 1), dt(2010, 1, 2), 86400},
      {"w", dt(2010, 3, 1), dt(2010, 3, 14), 1},
      {"w", dt(2010, 3, 1), dt(2010, 3, 15), 2},
      {"w", dt(2010, 3, 15), dt(2010, 3, 1), -2},
      {"ww", dt(2010, 3, 6), dt(2010, 3, 7), 1},   // Saturday to Sunday
      {"ww", dt(2010, 3, 7), dt(2010, 3, 13), 0},  // a Sunday date1 is not counted
      {"ww", dt(2010, 3, 7), dt(2010, 3, 14), 1},
      {"ww", dt(2010, 3, 1), dt(2010, 3, 31), 4},
      {"ww", dt(2010, 3, 14), dt(2010, 3, 6), -2},
      {"h", dt(1899, 12, 29, 23), dt(1899, 12, 30, 1), 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateDiff(c.interval, c.a, c.b), c.n) << c.interval << " " << c.a.toString().toStdString();
  EXPECT_EQ(DateDiff("ww", dt(2010, 3, 7), dt(2010, 3, 8), vbMonday), 1);
  EXPECT_EQ(DateDiff("d", "01/03/2010", "05/03/2010"), 4);
  EXPECT_VB_ERROR(ErrInvalidCall, DateDiff("mm", dt(2010, 1, 1), dt(2010, 1, 2)));
}

TEST(DatePart, ReadsPartsAndWeeks) {
  const QDateTime friday = dt(2010, 3, 5, 14, 5, 9);
  EXPECT_EQ(Weekday(friday), 6);
  EXPECT_EQ(Weekday(friday, vbMonday), 5);
  EXPECT_EQ(Weekday(friday, vbUseSystemDayOfWeek), 6);
  EXPECT_EQ(Weekday(dt(2010, 3, 7)), 1);
  EXPECT_VB_ERROR(ErrInvalidCall, Weekday(friday, 8));
  struct Case {
    const char* interval;
    QDateTime date;
    int fdw, fwy, value;
  } cases[] = {
      {"yyyy", friday, vbSunday, vbFirstJan1, 2010},
      {"q", dt(2010, 8, 5), vbSunday, vbFirstJan1, 3},
      {"m", friday, vbSunday, vbFirstJan1, 3},
      {"y", dt(2010, 3, 1), vbSunday, vbFirstJan1, 60},
      {"d", friday, vbSunday, vbFirstJan1, 5},
      {"w", friday, vbMonday, vbFirstJan1, 5},
      {"h", friday, vbSunday, vbFirstJan1, 14},
      {"n", friday, vbSunday, vbFirstJan1, 5},
      {"s", friday, vbSunday, vbFirstJan1, 9},
      {"ww", dt(2010, 1, 1), vbSunday, vbFirstJan1, 1},
      {"ww", dt(2010, 1, 3), vbSunday, vbFirstJan1, 2},
      {"ww", dt(2010, 12, 31), vbSunday, vbFirstJan1, 53},
      {"ww", dt(2010, 1, 4), vbMonday, vbFirstFourDays, 1},
      {"ww", dt(2010, 1, 3), vbMonday, vbFirstFourDays, 53},
      {"ww", dt(2010, 1, 3), vbSunday, vbFirstFullWeek, 1},
      {"ww", dt(2010, 1, 2), vbSunday, vbFirstFullWeek, 52},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DatePart(c.interval, c.date, c.fdw, c.fwy), c.value) << c.interval << " " << c.date.toString().toStdString();
}

TEST(DateParts, ReadTheTimeRoundedToTheSecond) {
  const QDateTime t(QDate(2010, 12, 31), QTime(23, 59, 59, 600));
  EXPECT_EQ(Second(QDateTime(QDate(2010, 3, 5), QTime(10, 20, 30, 600))), 31);
  EXPECT_EQ(Year(t), 2011);
  EXPECT_EQ(Month(t), 1);
  EXPECT_EQ(Day(t), 1);
  EXPECT_EQ(Hour(t), 0);
  EXPECT_EQ(Minute(dt(2010, 1, 1, 10, 42)), 42);
  EXPECT_EQ(Day(40242), 5);
  EXPECT_EQ(Month("05/03/2010"), 3);
  EXPECT_VB_ERROR(ErrInvalidUseOfNull, Day(Null()));
  EXPECT_VB_ERROR(ErrTypeMismatch, Day("abc"));
}

TEST(Names, ArePortuguese) {
  EXPECT_EQ(MonthName(3), QString::fromUtf8("março"));
  EXPECT_EQ(MonthName(12, true), "dez");
  EXPECT_EQ(WeekdayName(1), "domingo");
  EXPECT_EQ(WeekdayName(7, true), QString::fromUtf8("sáb"));
  EXPECT_EQ(WeekdayName(1, false, vbMonday), "segunda-feira");
  EXPECT_VB_ERROR(ErrInvalidCall, MonthName(13));
  EXPECT_VB_ERROR(ErrInvalidCall, WeekdayName(0));
}

// Up to 2018 Brazil's daylight-saving time began at midnight, so local midnight did not exist
// on those days; such dates still work as wall-clock values.
TEST(Dates, WorkOnDaysWhoseMidnightTheTimeZoneSkips) {
  const QByteArray savedTz = qgetenv("TZ");
  qputenv("TZ", "America/Sao_Paulo");
  tzset();
  const QDateTime gapDay = DateSerial(2018, 11, 4);
  const bool zoneHasGap = !gapDay.isValid();
  EXPECT_EQ(gapDay.date(), QDate(2018, 11, 4));
  EXPECT_EQ(DateToSerial(gapDay), 43408);
  EXPECT_EQ(Day(gapDay), 4);
  EXPECT_EQ(DateAdd("d", 1, gapDay), dt(2018, 11, 5));
  EXPECT_EQ(DateDiff("d", dt(2018, 11, 3), gapDay), 1);
  EXPECT_EQ(CStr(gapDay), "04/11/2018");
  EXPECT_TRUE(IsDate(gapDay));
  if (savedTz.isNull()) qunsetenv("TZ"); else qputenv("TZ", savedTz);
  tzset();
  if (!zoneHasGap) GTEST_SKIP() << "no America/Sao_Paulo zone data: the gap was not exercised";
}
