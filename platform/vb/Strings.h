#pragma once
// The runtime's text functions. Positions are 1-based and count UTF-16 units, as the runtime
// counts characters; invalid arguments raise 5 (Invalid procedure call or argument).

#include <QString>
#include <QStringList>

namespace vb {

enum VbCompareMethod {
  vbBinaryCompare = 0,  // by character code, case-sensitive
  vbTextCompare = 1,    // case-insensitive (StrComp: pt_BR collation)
};

inline const QString vbCr = QStringLiteral("\r");
inline const QString vbLf = QStringLiteral("\n");
inline const QString vbCrLf = QStringLiteral("\r\n");
inline const QString vbTab = QStringLiteral("\t");
inline const QString vbNullChar = QString(QChar(0));

inline qsizetype Len(const QString& s) { return s.size(); }

// Length below 0 raises 5; more than the text gives the whole text.
QString Left(const QString& s, qsizetype length);
QString Right(const QString& s, qsizetype length);
// From `start` (>= 1, else 5); `length` below 0 means the rest. A start past the end gives "".
QString Mid(const QString& s, qsizetype start, qsizetype length = -1);

// Position of `find` from `start` (>= 1, else 5), 0 when absent or when the text is empty; an
// empty `find` gives start while start <= Len(s) + 1.
qsizetype InStr(qsizetype start, const QString& s, const QString& find, int compare = vbBinaryCompare);
qsizetype InStr(const QString& s, const QString& find, int compare = vbBinaryCompare);
// Searching backwards from `start` (-1 = from the end; 0 or below -1 raises 5).
qsizetype InStrRev(const QString& s, const QString& find, qsizetype start = -1, int compare = vbBinaryCompare);

// Only blanks (spaces) are trimmed, as in the runtime; tabs and line breaks stay.
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Trim(const QString& s);
inline QString UCase(const QString& s) { return s.toUpper(); }
inline QString LCase(const QString& s) { return s.toLower(); }

QString Space(qsizetype n);
QString String(qsizetype n, QChar ch);
QString String(qsizetype n, const QString& ch);  // its first character; empty raises 5
QString String(qsizetype n, int charCode);       // Windows-1252 code, taken modulo 256
inline QString String(qsizetype n, char16_t ch) { return String(n, QChar(ch)); }

// Replace in `expr` from `start` on (the result starts there, like the runtime), at most
// `count` times (-1 = all).
QString Replace(const QString& expr, const QString& find, const QString& replaceWith, qsizetype start = 1,
                qsizetype count = -1, int compare = vbBinaryCompare);
// Split(""): no element. An empty delimiter gives the whole text as one element. `limit`
// caps the number of elements, the last one keeping the rest.
QStringList Split(const QString& expr, const QString& delimiter = QStringLiteral(" "), qsizetype limit = -1,
                  int compare = vbBinaryCompare);
QString Join(const QStringList& list, const QString& delimiter = QStringLiteral(" "));
QString StrReverse(const QString& s);

// -1, 0 or 1.
int StrComp(const QString& a, const QString& b, int compare = vbBinaryCompare);

// VB's Like: ? one character, * any run, # one digit, [abc] [a-z] one of, [!a-z] none of;
// [*], [?], [#], [[] match those characters. A "[" without "]" raises 93.
bool Like(const QString& s, const QString& pattern, int compare = vbBinaryCompare);

// Character codes: Asc/Chr in Windows-1252 (Chr(128) = "€", Asc("€") = 128; characters outside
// the code page give 63, "?"), AscW/ChrW in UTF-16. Asc("") raises 5, as do codes out of range.
int Asc(const QString& s);
int AscW(const QString& s);  // 0..65535
QString Chr(int code);       // 0..255
QString ChrW(int code);      // 0..65535 (-32768..-1 as the runtime's signed form)

}  // namespace vb
