#pragma once
// The few places where the engine's own operators need the runtime's conversions: texts of
// numbers, dates and booleans, and reading numbers and dates from texts, all in the
// program's locale (pt_BR). Built-in functions call platform/vb directly.

#include "platform/script/Value.h"

#include <optional>

namespace script::bridge {

QString doubleText(double d);
QString currencyText(qint64 scaled);
QString dateText(double ole);
QString boolText(bool b);
// A number in a text as CDbl reads it; nothing when the text is not numeric.
std::optional<double> readNumber(const QString& s);
// A date in a text as CDate reads it; nothing when it is not a date.
std::optional<double> readDate(const QString& s);
// Boolean texts ("True", "False" and the locale's words).
std::optional<bool> readBool(const QString& s);

// Between the engine's values and QVariant, the boundary of hosts and of platform/vb.
QVariant toVariant(const Value& v);
Value fromVariant(const QVariant& v);

// The date a formatting function may read in place of the serial's own: the last local-time date
// read by fromVariant, when v is its serial. Its date and clock time are the serial's, and on a
// local clock they are not in a gap, so a text made of them is the serial's text. Only for texts:
// the instant of an hour the clock goes through twice may not be the serial's.
const QVariant* lastDateRead(const Value& v);

}  // namespace script::bridge
