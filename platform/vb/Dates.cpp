#include "platform/vb/Dates.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Dates_p.h"
#include "platform/vb/Raise.h"

#include <QRegularExpression>
#include <cmath>

namespace vb {

namespace detail {

namespace {
qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr const char16_t* kMonths[] = {u"janeiro", u"fevereiro", u"março", u"abril", u"maio", u"junho",
                                       u"julho", u"agosto", u"setembro", u"outubro", u"novembro", u"dezembro"};
constexpr const char16_t* kMonthsEnglish[] = {u"january", u"february", u"march", u"april", u"may", u"june",
                                              u"july", u"august", u"september", u"october", u"november",
                                              u"december"};
constexpr const char16_t* kWeekdays[] = {u"domingo", u"segunda-feira", u"terça-feira", u"quarta-feira",
                                         u"quinta-feira", u"sexta-feira", u"sábado"};
}  // namespace

qint64 wallMs(const QDateTime& dt) {
  return serialEpoch().daysTo(dt.date()) * kMsPerDay + dt.time().msecsSinceStartOfDay();
}

QDateTime fromWallMs(qint64 ms) {
  const qint64 days = floorDiv(ms, kMsPerDay);
  return QDateTime(serialEpoch().addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms - days * kMsPerDay)));
}

DateParts partsOf(const QDateTime& dt) {
  const qint64 ms = wallMs(dt);
  const qint64 seconds = floorDiv(ms + 500, 1000);
  const qint64 days = floorDiv(seconds, 86400);
  return {serialEpoch().addDays(days), QTime(0, 0).addSecs(int(seconds - days * 86400))};
}

int expandYear(int year) {
  if (year >= 0 && year <= 29) return year + 2000;
  if (year >= 30 && year <= 99) return year + 1900;
  return year;
}

bool inDateRange(const QDate& d) {
  if (!d.isValid()) return false;
  const int year = d.year();
  return year >= 100 && year <= 9999;
}

int weekdayOf(const QDate& d, int firstDayOfWeek) {
  if (firstDayOfWeek < 0 || firstDayOfWeek > 7) Raise(ErrInvalidCall);
  const int first = firstDayOfWeek == vbUseSystemDayOfWeek ? vbSunday : firstDayOfWeek;
  const int sundayBased = d.dayOfWeek() % 7 + 1;  // Qt: Monday 1 .. Sunday 7
  return (sundayBased - first + 7) % 7 + 1;
}

int weekOfYear(const QDate& d, int firstDayOfWeek, int firstWeekOfYear) {
  if (firstWeekOfYear < 0 || firstWeekOfYear > 3) Raise(ErrInvalidCall);
  auto weekStart = [&](const QDate& x) { return x.addDays(1 - weekdayOf(x, firstDayOfWeek)); };
  auto firstWeek = [&](int year) {
    const QDate jan1(year, 1, 1), start = weekStart(jan1);
    switch (firstWeekOfYear) {
      case vbFirstFourDays: return 7 - start.daysTo(jan1) >= 4 ? start : start.addDays(7);
      case vbFirstFullWeek: return start == jan1 ? start : start.addDays(7);
      default: return start;
    }
  };
  QDate week1 = firstWeek(d.year());
  if (d < week1) week1 = firstWeek(d.year() - 1);
  return int(week1.daysTo(weekStart(d)) / 7 + 1);
}

int monthFromName(QStringView name) {
  const QString lower = name.toString().toLower();
  if (lower.size() < 3) return 0;
  for (int m = 0; m < 12; ++m) {
    for (QStringView full : {QStringView(kMonths[m]), QStringView(kMonthsEnglish[m])})
      if (lower == full || lower == full.left(3)) return m + 1;
  }
  return lower == u"marco" ? 3 : 0;
}

}  // namespace detail

using namespace detail;

namespace {

QDateTime checked(const QDateTime& dt) {
  if (!inDateRange(dt.date())) Raise(ErrInvalidCall);
  return dt;
}

enum class Interval { Year, Quarter, Month, Day, Week, Hour, Minute, Second, Weekday, DayOfYear };

Interval intervalOf(const QString& text) {
  struct Entry {
    const char16_t* name;
    Interval interval;
  };
  static constexpr Entry kIntervals[] = {
      {u"yyyy", Interval::Year}, {u"q", Interval::Quarter},  {u"m", Interval::Month},
      {u"y", Interval::DayOfYear}, {u"d", Interval::Day},    {u"w", Interval::Weekday},
      {u"ww", Interval::Week},   {u"h", Interval::Hour},     {u"n", Interval::Minute},
      {u"s", Interval::Second},
  };
  for (const Entry& e : kIntervals)
    if (text.compare(QStringView(e.name), Qt::CaseInsensitive) == 0) return e.interval;
  Raise(ErrInvalidCall);
}

std::optional<int> timeField(const QRegularExpressionMatch& m, int group, int max) {
  if (!m.hasCaptured(group)) return 0;
  const int v = m.captured(group).toInt();
  if (v > max) return std::nullopt;
  return v;
}

}  // namespace

double DateToSerial(const QDateTime& date) {
  if (!hasWallClock(date)) Raise(ErrTypeMismatch);
  const qint64 days = serialEpoch().daysTo(date.date());
  const double fraction = date.time().msecsSinceStartOfDay() / double(kMsPerDay);
  return days >= 0 ? days + fraction : days - fraction;
}

QDateTime SerialToDate(double serial) {
  // 01/01/100 .. 31/12/9999 23:59:59
  if (!(serial >= -657434.0 && serial < 2958466.0)) Raise(ErrOverflow);
  qint64 days = qint64(std::trunc(serial));
  qint64 ms = std::llround(std::fabs(serial - double(days)) * kMsPerDay);
  if (ms >= kMsPerDay) {
    days += serial < 0 ? -1 : 1;
    ms = 0;
  }
  const QDateTime dt(serialEpoch().addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
  // Days away from either end, a change of the clock (a day at most) keeps the date in range.
  if (days > -657434 + 2 && days < 2958465 - 2) return dt;
  if (!inDateRange(dt.date())) Raise(ErrOverflow);
  return dt;
}

QDateTime DateSerial(int year, int month, int day) {
  const qint64 months = qint64(expandYear(year)) * 12 + (month - 1);
  const qint64 y = months >= 0 ? months / 12 : -((-months + 11) / 12);
  if (y < 100 || y > 9999) Raise(ErrInvalidCall);
  const QDate first(int(y), int(months - y * 12) + 1, 1);
  return checked(QDateTime(first.addDays(qint64(day) - 1), QTime(0, 0)));
}

QDateTime TimeSerial(int hour, int minute, int second) {
  const qint64 seconds = qint64(hour) * 3600 + qint64(minute) * 60 + second;
  return SerialToDate(double(seconds) / 86400.0);
}

std::optional<QDateTime> parseDate(QStringView text) {
  static const QRegularExpression kDayMonthYear(
      QStringLiteral(R"(^(\d{1,2})([/.-])(\d{1,2}|\p{L}{3,})\2(\d{1,4}))"));
  static const QRegularExpression kWords(
      QStringLiteral(R"(^(\d{1,2})(?:\s+de\s+|\s+)(\p{L}{3,})(?:\s+de\s+|\s+)(\d{1,4}))"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression kIso(QStringLiteral(R"(^(\d{4})([/.-])(\d{1,2})\2(\d{1,2}))"));
  static const QRegularExpression kTime(
      QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:[.,](\d{1,3})\d*)?)?\s*(AM|PM|A|P)?$)"),
      QRegularExpression::CaseInsensitiveOption);

  const QString s = text.toString().trimmed();
  qsizetype rest = 0;
  QDate date = serialEpoch();
  bool haveDate = false;
  if (const auto iso = kIso.match(s); iso.hasMatch()) {
    date = QDate(iso.captured(1).toInt(), iso.captured(3).toInt(), iso.captured(4).toInt());
    rest = iso.capturedEnd();
    haveDate = true;
  } else {
    bool words = false;
    auto m = kDayMonthYear.match(s);
    if (!m.hasMatch()) {
      m = kWords.match(s);
      words = true;
    }
    if (m.hasMatch()) {
      const QString monthText = m.captured(words ? 2 : 3);
      const QString yearText = m.captured(words ? 3 : 4);
      const int month = monthText.front().isDigit() ? monthText.toInt() : monthFromName(monthText);
      const int year = yearText.size() <= 2 ? expandYear(yearText.toInt()) : yearText.toInt();
      date = QDate(year, month, m.captured(1).toInt());
      rest = m.capturedEnd();
      haveDate = true;
    }
  }
  if (haveDate && !inDateRange(date)) return std::nullopt;

  QStringView tail = QStringView(s).mid(rest);
  if (haveDate && !tail.isEmpty()) {
    if (!(tail.front().isSpace() || (tail.front() == u'T' && tail.size() > 1))) return std::nullopt;
    tail = tail.mid(1).trimmed();
  }
  QTime time(0, 0);
  if (!tail.isEmpty() || !haveDate) {
    const auto m = kTime.match(tail);
    if (!m.hasMatch()) return std::nullopt;
    const QString ampm = m.captured(5).toUpper();
    const auto h = timeField(m, 1, ampm.isEmpty() ? 23 : 12), mi = timeField(m, 2, 59), sec = timeField(m, 3, 59);
    if (!h || !mi || !sec) return std::nullopt;
    int hour = *h;
    if (!ampm.isEmpty()) hour = hour % 12 + (ampm.startsWith(u'P') ? 12 : 0);
    const int ms = m.hasCaptured(4) ? m.captured(4).leftJustified(3, u'0').toInt() : 0;
    time = QTime(hour, *mi, *sec, ms);
  }
  return QDateTime(date, time);
}

QDateTime DateValue(const QVariant& date) { return QDateTime(partsOf(CDate(date)).date, QTime(0, 0)); }

QDateTime TimeValue(const QVariant& date) { return QDateTime(serialEpoch(), partsOf(CDate(date)).time); }

QDateTime DateAdd(const QString& interval, double number, const QVariant& date) {
  const Interval kind = intervalOf(interval);
  const QDateTime dt = CDate(date);
  const double rounded = std::nearbyint(number);
  if (!(std::fabs(rounded) <= 1e9)) Raise(ErrInvalidCall);
  const qint64 n = qint64(rounded);
  auto addMonths = [&](qint64 months) {
    if (std::abs(months) > 120000) Raise(ErrInvalidCall);
    return checked(QDateTime(dt.date().addMonths(int(months)), dt.time()));
  };
  auto addMs = [&](qint64 unit) {
    return checked(fromWallMs(wallMs(dt) + n * unit));
  };
  switch (kind) {
    case Interval::Year: return addMonths(12 * n);
    case Interval::Quarter: return addMonths(3 * n);
    case Interval::Month: return addMonths(n);
    case Interval::Week: return addMs(7 * kMsPerDay);
    case Interval::Day:
    case Interval::DayOfYear:
    case Interval::Weekday: return addMs(kMsPerDay);
    case Interval::Hour: return addMs(3600000);
    case Interval::Minute: return addMs(60000);
    case Interval::Second: return addMs(1000);
  }
  Q_UNREACHABLE();
}

qint64 DateDiff(const QString& interval, const QVariant& date1, const QVariant& date2, int firstDayOfWeek,
                int /*firstWeekOfYear*/) {
  const Interval kind = intervalOf(interval);
  const DateParts a = partsOf(CDate(date1)), b = partsOf(CDate(date2));
  const QDate da = a.date, db = b.date;
  const qint64 secondsA = serialEpoch().daysTo(da) * 86400 + QTime(0, 0).secsTo(a.time);
  const qint64 secondsB = serialEpoch().daysTo(db) * 86400 + QTime(0, 0).secsTo(b.time);
  auto boundaries = [&](qint64 unit) { return floorDiv(secondsB, unit) - floorDiv(secondsA, unit); };
  switch (kind) {
    case Interval::Year: return db.year() - da.year();
    case Interval::Quarter: return (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
    case Interval::Month: return (db.year() * 12 + db.month()) - (da.year() * 12 + da.month());
    case Interval::Day:
    case Interval::DayOfYear: return da.daysTo(db);
    case Interval::Weekday: return da.daysTo(db) / 7;
    case Interval::Week: {
      auto weekStart = [&](const QDate& x) { return x.addDays(1 - weekdayOf(x, firstDayOfWeek)); };
      return weekStart(da).daysTo(weekStart(db)) / 7;
    }
    case Interval::Hour: return boundaries(3600);
    case Interval::Minute: return boundaries(60);
    case Interval::Second: return boundaries(1);
  }
  Q_UNREACHABLE();
}

int DatePart(const QString& interval, const QVariant& date, int firstDayOfWeek, int firstWeekOfYear) {
  const Interval kind = intervalOf(interval);
  const auto [d, t] = partsOf(CDate(date));
  switch (kind) {
    case Interval::Year: return d.year();
    case Interval::Quarter: return (d.month() - 1) / 3 + 1;
    case Interval::Month: return d.month();
    case Interval::DayOfYear: return d.dayOfYear();
    case Interval::Day: return d.day();
    case Interval::Weekday: return weekdayOf(d, firstDayOfWeek);
    case Interval::Week: return weekOfYear(d, firstDayOfWeek, firstWeekOfYear);
    case Interval::Hour: return t.hour();
    case Interval::Minute: return t.minute();
    case Interval::Second: return t.second();
  }
  Q_UNREACHABLE();
}

int Weekday(const QVariant& date, int firstDayOfWeek) {
  return weekdayOf(partsOf(CDate(date)).date, firstDayOfWeek);
}
int Year(const QVariant& date) { return partsOf(CDate(date)).date.year(); }
int Month(const QVariant& date) { return partsOf(CDate(date)).date.month(); }
int Day(const QVariant& date) { return partsOf(CDate(date)).date.day(); }
int Hour(const QVariant& date) { return partsOf(CDate(date)).time.hour(); }
int Minute(const QVariant& date) { return partsOf(CDate(date)).time.minute(); }
int Second(const QVariant& date) { return partsOf(CDate(date)).time.second(); }

QString MonthName(int month, bool abbreviate) {
  if (month < 1 || month > 12) Raise(ErrInvalidCall);
  const QString name = QString::fromUtf16(detail::kMonths[month - 1]);
  return abbreviate ? name.left(3) : name;
}

QString WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek) {
  if (weekday < 1 || weekday > 7 || firstDayOfWeek < 0 || firstDayOfWeek > 7) Raise(ErrInvalidCall);
  const int first = firstDayOfWeek == vbUseSystemDayOfWeek ? vbSunday : firstDayOfWeek;
  const QString name = QString::fromUtf16(detail::kWeekdays[(weekday - 1 + first - 1) % 7]);
  return abbreviate ? name.left(3) : name;
}

}  // namespace vb
