#pragma once
// Dates as the runtime sees them. A date is a QDateTime read as a wall-clock time (its date()
// and time(), whatever its Qt::TimeSpec; results are local QDateTimes, computed without time-zone
// or daylight-saving shifts). Its serial number counts days from 30/12/1899 with the time as
// the fraction of a day; a negative serial counts the days backwards while its fraction still
// runs forwards through that day (-1,25 is 29/12/1899 06:00). Valid years are 100 to 9999.
//
// Where the machine's time zone skips the wall time of a result (a daylight-saving gap, as at
// midnight on Brazil's DST start days up to 2018), Qt reports that QDateTime as not valid;
// its date() and time() still hold the value, and every routine here accepts it.
//
// Date arguments are QVariants converted by CDate: QDateTime, QDate, QTime, serial numbers
// and pt_BR texts are all accepted; Null raises 94 (Invalid use of Null), other text 13.
// The current date and time are not here: ask the clock service (ui::clock()).

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace vb {

enum VbDayOfWeek {
  vbUseSystemDayOfWeek = 0,  // pt_BR: Sunday
  vbSunday = 1,
  vbMonday = 2,
  vbTuesday = 3,
  vbWednesday = 4,
  vbThursday = 5,
  vbFriday = 6,
  vbSaturday = 7,
};

enum VbFirstWeekOfYear {
  vbUseSystem = 0,       // pt_BR: the week of 1 January
  vbFirstJan1 = 1,       // week 1 holds 1 January
  vbFirstFourDays = 2,   // week 1 is the first with at least four days in the year
  vbFirstFullWeek = 3,   // week 1 is the first whole week of the year
};

// Serial numbers. SerialToDate raises 6 (Overflow) outside 01/01/100 .. 31/12/9999 and rounds
// the time to the millisecond; DateToSerial raises 13 for an invalid QDateTime.
double DateToSerial(const QDateTime& date);
QDateTime SerialToDate(double serial);

// DateSerial normalises like the runtime: month 13 is January of the next year, day 0 the
// last day of the previous month, negative values count backwards; years 0..29 mean
// 2000..2029 and 30..99 mean 1930..1999. Raises 5 when the result leaves the valid years.
QDateTime DateSerial(int year, int month, int day);
// TimeSerial on 30/12/1899 (serial 0); hours, minutes and seconds beyond their range carry
// (TimeSerial(25, 0, 0) is 31/12/1899 01:00).
QDateTime TimeSerial(int hour, int minute, int second);

// Date and time text in the pt_BR order: "d/m/yyyy", "dd/mm/yy", "dd-mm-yyyy", "dd.mm.yyyy",
// month names ("05/mar/2010", "5 de março de 2010"), ISO "yyyy-mm-dd"; optionally followed by
// (or only) a time "h:mm", "hh:mm:ss", with AM/PM or ISO "T" and fractions of a second. Two-digit
// years follow DateSerial's window. Nothing for anything else, or for impossible dates
// ("31/02/2010"). A day and month without a year are not accepted (that needs today's date).
std::optional<QDateTime> parseDate(QStringView text);

// The date part (time 00:00) and the time part (on 30/12/1899) of a date or text.
QDateTime DateValue(const QVariant& date);
QDateTime TimeValue(const QVariant& date);

// Intervals (case-insensitive): "yyyy" years, "q" quarters, "m" months, "y"/"d"/"w" days,
// "ww" weeks, "h" hours, "n" minutes, "s" seconds; any other raises 5.
// DateAdd rounds the number half to even; adding months or years clamps to the month's end
// (31/01/2010 + 1 month = 28/02/2010). Raises 5 when the result leaves the valid years.
QDateTime DateAdd(const QString& interval, double number, const QVariant& date);
// DateDiff counts the boundaries crossed from date1 to date2 (negative when date2 is earlier):
// years, quarters, months, midnights ("d", "y"), hours, minutes, seconds; "w" counts whole
// 7-day periods; "ww" counts the first days of week (Sundays by default) after date1 up to
// and including date2.
qint64 DateDiff(const QString& interval, const QVariant& date1, const QVariant& date2,
                int firstDayOfWeek = vbSunday, int firstWeekOfYear = vbFirstJan1);
// "yyyy" year, "q" quarter, "m" month, "y" day of year, "d" day, "w" weekday, "ww" week of
// year, "h", "n", "s".
int DatePart(const QString& interval, const QVariant& date, int firstDayOfWeek = vbSunday,
             int firstWeekOfYear = vbFirstJan1);

// 1..7 counted from firstDayOfWeek (vbSunday = 1 by default). Raises 5 for a day outside 0..7.
int Weekday(const QVariant& date, int firstDayOfWeek = vbSunday);
int Year(const QVariant& date);
int Month(const QVariant& date);
int Day(const QVariant& date);
int Hour(const QVariant& date);    // times are read rounded to the second, like the runtime
int Minute(const QVariant& date);
int Second(const QVariant& date);

// Portuguese names, in small letters: "janeiro".."dezembro" ("jan".."dez");
// "domingo".."sábado" ("dom".."sáb"), weekday counted from firstDayOfWeek. Raise 5 out of range.
QString MonthName(int month, bool abbreviate = false);
QString WeekdayName(int weekday, bool abbreviate = false, int firstDayOfWeek = vbSunday);

}  // namespace vb
