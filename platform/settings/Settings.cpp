#include "platform/settings/Settings.h"

#include "platform/crypto/Cifra.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <openssl/rand.h>

namespace settings {

namespace {

QString& folderOverride() {
  static QString f;
  return f;
}

QString safeName(QString s) {
  for (QChar& c : s)
    if (!c.isLetterOrNumber() && c != '_' && c != '-') c = '_';
  return s.isEmpty() ? QStringLiteral("_") : s;
}

constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The settings folder, created when missing; it and its files are this user's alone.
void preparaPasta() {
  const QString pasta = settingsFolder();
  QDir().mkpath(pasta);
  QFile::setPermissions(pasta, kSoDono | QFileDevice::ExeOwner);
}

std::unique_ptr<QSettings> store(const QString& app) {
  preparaPasta();
  auto s = std::make_unique<QSettings>(settingsFolder() + "/" + safeName(app) + ".ini", QSettings::IniFormat);
  return s;
}

void gravaSoDono(QSettings& s) {
  s.sync();
  if (QFile::exists(s.fileName())) QFile::setPermissions(s.fileName(), kSoDono);
}

QString keyPath(const QString& section, const QString& key) {
  // QSettings reserves "/" and "\"; keep the names readable but safe.
  return safeName(section) + "/" + safeName(key);
}

constexpr int kKeyLen = 32;

QByteArray userKey() {
  const QString path = settingsFolder() + "/.chave";
  QFile f(path);
  if (f.exists() && f.open(QIODevice::ReadOnly)) {
    QByteArray k = f.readAll();
    if (k.size() == kKeyLen) return k;
    f.close();
  }
  QByteArray k(kKeyLen, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(k.data()), kKeyLen) != 1) return {};
  preparaPasta();
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  out.write(k);
  return k;
}

}  // namespace

QString settingsFolder() {
  if (!folderOverride().isEmpty()) return folderOverride();
  const QByteArray env = qgetenv("VESK_SETTINGS_DIR");
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/vesk";
}

void setSettingsFolder(const QString& folder) { folderOverride() = folder; }

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue) {
  return store(app)->value(keyPath(section, key), defaultValue).toString();
}

QList<std::pair<QString, QString>> GetAllSettings(const QString& app, const QString& section) {
  auto s = store(app);
  s->beginGroup(safeName(section));
  QList<std::pair<QString, QString>> r;
  for (const QString& k : s->childKeys()) r.append({k, s->value(k).toString()});
  s->endGroup();
  return r;
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
  auto s = store(app);
  s->setValue(keyPath(section, key), value);
  gravaSoDono(*s);
}

void DeleteSetting(const QString& app, const QString& section, const QString& key) {
  auto s = store(app);
  s->remove(key.isEmpty() ? safeName(section) : keyPath(section, key));
  gravaSoDono(*s);
}

bool GetBoolSetting(const QString& app, const QString& section, const QString& key) {
  const QString v = GetSetting(app, section, key).trimmed();
  return v.compare("true", Qt::CaseInsensitive) == 0 || v.compare("verdadeiro", Qt::CaseInsensitive) == 0 ||
         v == "-1" || v == "1";
}

void SaveBoolSetting(const QString& app, const QString& section, const QString& key, bool value) {
  SaveSetting(app, section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

QString Protect(const QString& plain) { return crypto::Cifra(plain, userKey()); }

QString Unprotect(const QString& stored) { return crypto::Decifra(stored, userKey()); }

}  // namespace settings
