#pragma once
// VB's Format with the Brazilian conventions, whatever the machine's locale: decimal comma,
// grouping point, dd/mm/yyyy, 24-hour times, Portuguese month and weekday names.
//
// The pattern is read as the runtime reads it (with "." and "," as placeholders for the
// decimal and grouping marks) and its kind decides how the value is taken:
//   text patterns (@ & < > !): the value as CStr gives it; "@" a character or a blank, "&" a
//     character or nothing, filled from the right ("!" fills from the left), "<" and ">"
//     lower and upper case; a second section serves empty texts and Null;
//   numeric patterns (with 0 or #): 0 a digit or a zero, # a digit or nothing, "." the decimal
//     mark, "," between digit placeholders groups thousands and right before the decimal mark
//     (or at the end) divides by a thousand, "%" multiplies by a hundred, E+ E- e+ e- the
//     exponent form; other characters, "quoted" runs and \x escapes are literal and keep their
//     place among the digits ("0####-###" gives "01234-567"). Up to four sections
//     "positive;negative;zero;null": the negative section shows the absolute value, without a
//     minus sign of its own; an empty or missing one shows the positive section with a leading
//     "-". Values round half away from zero on their decimal form (2.5 -> "3", 0.125 -> "0,13");
//     a negative value that rounds to zero shows no minus sign;
//   date patterns: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes after an hour or before a
//     second), yy yyyy, y (day of year), q, w, ww, h hh, n nn, s ss, AM/PM am/pm A/P a/p AMPM
//     (12-hour clock), ttttt, c, ":" and "/"; letters are case-insensitive ("HH:MM:SS").
// Named formats (case-insensitive): "General Number", "Currency" ("R$ 1.234,56", "-R$ 1,00"),
// "Fixed", "Standard", "Percent", "Scientific", "Yes/No" ("Sim"/"Não"), "True/False"
// ("Verdadeiro"/"Falso"), "On/Off" ("Ligado"/"Desligado"), "General Date", "Long Date"
// ("sexta-feira, 5 de março de 2010"), "Medium Date" ("05-mar-10"), "Short Date", "Long Time",
// "Medium Time" ("02:05 PM"), "Short Time".
//
// Values: numbers, Currency (exactly), Booleans (True is -1), dates (as serials for numeric
// patterns; numbers are serials for date patterns), and texts, converted as CDbl/CDate read
// them; a text that is not of the pattern's kind comes back unchanged. Null and Empty give ""
// (or the fourth numeric section). An empty pattern gives the value as CStr gives it.

#include "platform/vb/Dates.h"

#include <QString>
#include <QVariant>

namespace vb {

QString Format(const QVariant& value, const QString& pattern = {}, int firstDayOfWeek = vbSunday,
               int firstWeekOfYear = vbFirstJan1);

// The runtime's FormatNumber/FormatCurrency/FormatPercent: `decimals` places (-1 = 2, the
// regional default), "0," before the decimals when leadingDigit, negatives in parentheses when
// parensForNegative, thousands grouped when groupDigits. Non-numeric text raises 13; Null gives "".
QString FormatNumber(const QVariant& value, int decimals = -1, bool leadingDigit = true,
                     bool parensForNegative = false, bool groupDigits = true);
QString FormatCurrency(const QVariant& value, int decimals = -1, bool leadingDigit = true,
                       bool parensForNegative = false, bool groupDigits = true);
QString FormatPercent(const QVariant& value, int decimals = -1, bool leadingDigit = true,
                      bool parensForNegative = false, bool groupDigits = true);

enum VbDateTimeFormat {
  vbGeneralDate = 0,
  vbLongDate = 1,
  vbShortDate = 2,
  vbLongTime = 3,
  vbShortTime = 4,
};
QString FormatDateTime(const QVariant& value, int namedFormat = vbGeneralDate);

}  // namespace vb
