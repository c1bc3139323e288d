#include "platform/settings/IniFile.h"

#include "platform/vb/Cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace settings::IniFile {

namespace {

// UTF-8 when the bytes are valid UTF-8, else Windows-1252: a Windows-1252 text with accents
// is in practice never valid UTF-8, and a pure ASCII one reads the same either way.
QString decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  return vb::fromCp1252(bytes);
}

QStringList readLines(const QString& path, bool* ok = nullptr) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (ok) *ok = !f.exists();
    return {};
  }
  if (ok) *ok = true;
  QString text = decode(f.readAll());
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  QStringList lines = text.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QString sectionOf(const QString& line) {
  const QString t = line.trimmed();
  if (t.startsWith('[') && t.contains(']')) return t.mid(1, t.indexOf(']') - 1).trimmed();
  return {};
}

bool isSection(const QString& line) { return line.trimmed().startsWith('['); }

// Key of a "key=value" line, or empty.
QString keyOf(const QString& line, QString* value = nullptr) {
  const int eq = line.indexOf('=');
  if (eq <= 0) return {};
  const QString t = line.trimmed();
  if (t.startsWith(';')) return {};
  if (value) *value = line.mid(eq + 1);
  return line.left(eq).trimmed();
}

}  // namespace

QString read(const QString& path, const QString& section, const QString& key, const QString& defaultValue) {
  bool inSection = false;
  for (const QString& line : readLines(path)) {
    if (isSection(line)) {
      inSection = sectionOf(line).compare(section.trimmed(), Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!inSection) continue;
    QString value;
    if (keyOf(line, &value).compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
      value = value.trimmed();
      if (value.size() >= 2 && (value.startsWith('"') && value.endsWith('"'))) value = value.mid(1, value.size() - 2);
      return value;
    }
  }
  return defaultValue;
}

bool write(const QString& path, const QString& section, const QString& key, const QString& value,
           Encoding encoding) {
  bool ok = true;
  QStringList lines = readLines(path, &ok);
  if (!ok) return false;
  QString v = value;
  v.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
  const QString entry = key.trimmed() + "=" + v;

  int sectionLine = -1, insertAt = -1, keyLine = -1;
  for (int i = 0; i < lines.size(); ++i) {
    if (isSection(lines[i])) {
      if (sectionLine >= 0) break;
      if (sectionOf(lines[i]).compare(section.trimmed(), Qt::CaseInsensitive) == 0) {
        sectionLine = i;
        insertAt = i + 1;
      }
      continue;
    }
    if (sectionLine < 0) continue;
    if (!lines[i].trimmed().isEmpty()) insertAt = i + 1;
    if (keyOf(lines[i]).compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
      keyLine = i;
      break;
    }
  }
  if (keyLine >= 0) lines[keyLine] = entry;
  else if (sectionLine >= 0) lines.insert(insertAt, entry);
  else lines << "[" + section.trimmed() + "]" << entry;

  // Settings hold connection texts and keys, logs hold SQL: the owner's alone on every write,
  // whatever mode a copy or a restore left (the new file takes the old one's mode).
  constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  if (QFile::exists(path)) QFile::setPermissions(path, kSoDono);
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  const QString text = lines.join("\r\n") + "\r\n";
  out.write(encoding == Encoding::Utf8 ? text.toUtf8() : vb::toCp1252(text));
  if (!out.commit()) return false;
  QFile::setPermissions(path, kSoDono);
  return true;
}

}  // namespace settings::IniFile
