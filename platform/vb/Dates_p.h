#pragma once
// Internal: wall-clock arithmetic and calendar helpers shared by dates, conversions and Format.

#include <QDate>
#include <QDateTime>
#include <QStringView>
#include <QTime>

namespace vb::detail {

constexpr qint64 kMsPerDay = 86400000;
inline QDate serialEpoch() { return QDate(1899, 12, 30); }

// A wall-clock value: its date and time are valid. Qt calls a local QDateTime whose wall time
// falls in a daylight-saving gap invalid, although date() and time() still hold it.
inline bool hasWallClock(const QDateTime& dt) { return dt.date().isValid() && dt.time().isValid(); }

// Wall-clock milliseconds since 30/12/1899 00:00, and back to a local QDateTime.
qint64 wallMs(const QDateTime& dt);
QDateTime fromWallMs(qint64 ms);

// The date and the time of day, rounded to the second, as the runtime reads them.
struct DateParts {
  QDate date;
  QTime time;
};
DateParts partsOf(const QDateTime& dt);

// Years 0..29 -> 2000..2029, 30..99 -> 1930..1999, others unchanged.
int expandYear(int year);
bool inDateRange(const QDate& d);

// 1..7 counted from firstDayOfWeek (0 meaning Sunday); raises 5 for a day outside 0..7.
int weekdayOf(const QDate& d, int firstDayOfWeek);
int weekOfYear(const QDate& d, int firstDayOfWeek, int firstWeekOfYear);

// Month number 1..12 for a Portuguese or English month name or its first three letters, else 0.
int monthFromName(QStringView name);

}  // namespace vb::detail
