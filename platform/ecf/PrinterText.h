#pragma once
// Texts and numbers at the border to the printer: the single-byte code page of the
// driver libraries, reply buffers the driver fills, and the number texts each family sends.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace ecf {

// Windows-1252 bytes of a text; characters outside the code page become "?".
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);
// The text as it reaches a single-byte driver buffer and comes back.
QString printerText(const QString& text);

// Writes an answer into a reply buffer the caller filled beforehand: the buffer keeps
// its length, the answer left-aligned in it and cut to it (an empty buffer takes the
// whole answer).
void fillBuffer(QString& buffer, const QString& answer);

// Reads a decimal text into an integer scaled by 10^scale.
// impliedDecimals >= 0: digits only, the last impliedDecimals of them are decimals.
// impliedDecimals < 0: an optional integer part and decimals after "," (points are then
// grouping) or, when there is no comma, after ".". Blanks around are ignored; a sign,
// an empty text or any other character gives nothing. More decimals than scale are cut.
std::optional<qint64> parseDecimal(const QString& text, int scale, int impliedDecimals = -1);
std::optional<qint64> parseInteger(const QString& text);
// A date as the drivers take it: ddmmyy, ddmmyyyy, dd/mm/yy or dd/mm/yyyy (two-digit
// years are of this century).
std::optional<QDate> parsePrinterDate(const QString& text);

// The printer's state when its day's movement (ddmmyy, "000000" for none) is older than its
// date (ddmmyy): "Redução Z do dia 09/03/2026 pendente"; empty otherwise.
QString reductionPendingText(const QString& movement, const QString& today);

// 1234567 cents -> "12.345,67" (grouping point, decimal comma).
QString formatCents(qint64 cents, bool grouping = true);
// 2500 thousandths -> "2,500".
QString formatMilli(qint64 milli);
// Digits of a non-negative value, zero-filled to the width (never cut).
QString zeroFilled(qint64 value, int width);
// The text cut or filled with blanks to the width.
QString fitted(const QString& text, int width);
// Upper case without accents, for comparing names the printer keeps.
QString plainUpper(const QString& text);

}  // namespace ecf
