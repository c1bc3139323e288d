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

}  // namespace script::bridge
