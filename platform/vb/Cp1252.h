#pragma once
// Windows-1252, the encoding of the files and printer texts the peers read and write.
// Qt 6 has no codec for it. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, undefined in the code page,
// map to U+0081.. as Windows maps them, so every byte survives a round trip.

#include <QByteArray>
#include <QString>

namespace vb {

// Characters outside the code page (and each character beyond U+FFFF) become '?'.
QByteArray toCp1252(QStringView text);
QString fromCp1252(QByteArrayView bytes);

// The code of one character, or -1 when the code page lacks it.
int cp1252Code(char32_t codePoint);
// The character of one byte.
QChar cp1252Char(quint8 byte);

}  // namespace vb
