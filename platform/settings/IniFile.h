#pragma once
// Private-profile (ini) files as the system's peers read them: Windows-1252, CRLF lines,
// sections in brackets and key=value lines, names matched without regard to case.

#include <QString>

namespace settings::IniFile {

// The value of the key, or the default when the file, section or key is missing.
QString read(const QString& path, const QString& section, const QString& key, const QString& defaultValue = {});
// Writes (or replaces) one key, creating the file and the section when missing.
// Line breaks inside the value become blanks so that the file stays readable.
// Returns false when the file cannot be written.
bool write(const QString& path, const QString& section, const QString& key, const QString& value);

}  // namespace settings::IniFile
