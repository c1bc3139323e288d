#pragma once
// The runtime's conversions, with a pt_BR regional setting whatever the machine's locale.
//
// Every conversion takes a QVariant (Currency converts to one implicitly):
//   Empty is 0, "" or 30/12/1899; Null raises 94 (Invalid use of Null);
//   Boolean True is -1; dates convert through their serial number;
//   text is read as a pt_BR number: decimal comma, grouping points anywhere in the integer
//   digits ("1.234,56", and so "1.5" reads 15), blanks around, a sign before or after, or
//   parentheses, "R$", an exponent, &H/&O literals; anything else raises 13 (Type mismatch).
// Values beyond the target's range raise 6 (Overflow).

#include "platform/vb/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace vb {

// Text as CStr gives it in pt_BR:
//   Double: up to 15 significant digits, decimal comma, no grouping, the exponent form below
//     1E-04 and from 1E+15 on ("0,1", "1234,5", "1E-05", "1,5E+20"); Single: 7 digits;
//   Currency: up to 4 decimals ("1234,5"); integers: plain digits;
//   Boolean: "True" / "False" (what the system writes and reads back in its settings);
//   Date: "dd/mm/yyyy", "dd/mm/yyyy hh:mm:ss" when the time is not midnight, and "hh:mm:ss"
//     alone for a time on 30/12/1899 (serial below 1); QDate and QTime give their part only.
QString CStr(const QVariant& v);

// Integer conversions round half to even (CInt(2.5) = 2, CInt(3.5) = 4, CInt(-2.5) = -2) on
// the binary value, like the runtime.
qint16 CInt(const QVariant& v);   // -32768..32767
qint32 CLng(const QVariant& v);   // 32-bit
quint8 CByte(const QVariant& v);  // 0..255
float CSng(const QVariant& v);
double CDbl(const QVariant& v);
// Currency: numbers through Currency(double) (15 digits, 4 places half to even); text is
// read exactly with the pt_BR rule above (use Currency::parse for texts that may be plain).
Currency CCur(const QVariant& v);
// Numbers are serials; text through parseDate (a number written as text is not a date).
QDateTime CDate(const QVariant& v);
// Numbers: non-zero is true. Text: "True"/"False" (also "Verdadeiro"/"Falso"), any case, or
// a number. Empty is false.
bool CBool(const QVariant& v);

// The leading number of a text, VB's Val: blanks, tabs and line feeds are skipped anywhere,
// the point is the decimal mark, an exponent may follow (E or D), "&H"/"&O"/"&" start hex and
// octal literals (up to 4 hex digits read as a 16-bit signed value: Val("&HFFFF") = -1);
// reading stops at the first character that cannot continue the number; 0 when there is none.
// Val("  12 34.5x") = 1234.5, Val("1,5") = 1. Raises 6 beyond the double range.
double Val(const QString& text);
double Val(const QVariant& v);  // the value as text; Null raises 94
inline double Val(const char* text) { return Val(QString::fromUtf8(text)); }

// The pt_BR number reading of CDbl without raising: nothing when the text is not a number.
std::optional<double> parseNumber(QStringView text);

// True for numbers, Booleans, Empty and texts that CDbl reads; false for Null and dates.
bool IsNumeric(const QVariant& v);
// True for dates and for texts that parseDate reads.
bool IsDate(const QVariant& v);

// Str: the number with a point as decimal mark and a leading blank when not negative
// (" 12.5", "-3").
QString Str(const QVariant& v);
// Hex and Oct of the whole number (rounded like CLng) in two's complement: 16 bits for a
// 16-bit integer (Hex(qint16(-1)) = "FFFF"), 32 bits otherwise ("FFFFFFFF").
QString Hex(const QVariant& v);
QString Oct(const QVariant& v);

}  // namespace vb
