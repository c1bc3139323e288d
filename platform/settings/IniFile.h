#pragma once
// Private-profile (ini) files as the system's peers read them: Windows-1252, CRLF lines,
// sections in brackets and key=value lines, names matched without regard to case. Files that
// only people read (the error log) are written in UTF-8 instead. Reading takes either: a file
// whose bytes are valid UTF-8 is read as UTF-8, any other as Windows-1252.

#include <QString>

namespace settings::IniFile {

// The text encoding a file is written in; a write rewrites the whole file in it (an error log
// begun in Windows-1252 becomes UTF-8).
enum class Encoding { Cp1252, Utf8 };

// The value of the key, or the default when the file, section or key is missing.
QString read(const QString& path, const QString& section, const QString& key, const QString& defaultValue = {});
// Writes (or replaces) one key, creating the file and the section when missing; the file is
// left readable and writable by its owner only.
// Line breaks inside the value become blanks so that the file stays readable.
// Returns false when the file cannot be written.
bool write(const QString& path, const QString& section, const QString& key, const QString& value,
           Encoding encoding = Encoding::Cp1252);

}  // namespace settings::IniFile
