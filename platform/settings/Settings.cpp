#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <openssl/evp.h>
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

std::unique_ptr<QSettings> store(const QString& app) {
  QDir().mkpath(settingsFolder());
  auto s = std::make_unique<QSettings>(settingsFolder() + "/" + safeName(app) + ".ini", QSettings::IniFormat);
  return s;
}

QString keyPath(const QString& section, const QString& key) {
  // QSettings reserves "/" and "\"; keep the names readable but safe.
  return safeName(section) + "/" + safeName(key);
}

constexpr int kKeyLen = 32, kIvLen = 12, kTagLen = 16;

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
  QDir().mkpath(settingsFolder());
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

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
  auto s = store(app);
  s->setValue(keyPath(section, key), value);
  s->sync();
}

void DeleteSetting(const QString& app, const QString& section, const QString& key) {
  auto s = store(app);
  s->remove(key.isEmpty() ? safeName(section) : keyPath(section, key));
  s->sync();
}

bool GetBoolSetting(const QString& app, const QString& section, const QString& key) {
  const QString v = GetSetting(app, section, key).trimmed();
  return v.compare("true", Qt::CaseInsensitive) == 0 || v.compare("verdadeiro", Qt::CaseInsensitive) == 0 ||
         v == "-1" || v == "1";
}

void SaveBoolSetting(const QString& app, const QString& section, const QString& key, bool value) {
  SaveSetting(app, section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

QString Protect(const QString& plain) {
  if (plain.isEmpty()) return {};
  const QByteArray key = userKey();
  if (key.isEmpty()) return {};
  QByteArray iv(kIvLen, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), kIvLen);
  const QByteArray in = plain.toUtf8();
  QByteArray out(in.size(), '\0'), tag(kTagLen, '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int len = 0, ok = 1;
  ok &= EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()),
                           reinterpret_cast<const unsigned char*>(iv.constData()));
  ok &= EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                          reinterpret_cast<const unsigned char*>(in.constData()), in.size());
  int fin = 0;
  ok &= EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len, &fin);
  ok &= EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagLen, tag.data());
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return {};
  return QStringLiteral("v1:") + QString::fromLatin1((iv + tag + out).toBase64());
}

QString Unprotect(const QString& stored) {
  if (!stored.startsWith("v1:")) return {};
  const QByteArray raw = QByteArray::fromBase64(stored.mid(3).toLatin1());
  if (raw.size() < kIvLen + kTagLen) return {};
  const QByteArray key = userKey();
  if (key.isEmpty()) return {};
  const QByteArray iv = raw.left(kIvLen), tag = raw.mid(kIvLen, kTagLen), ct = raw.mid(kIvLen + kTagLen);
  QByteArray out(ct.size(), '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int len = 0, ok = 1;
  ok &= EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()),
                           reinterpret_cast<const unsigned char*>(iv.constData()));
  ok &= EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                          reinterpret_cast<const unsigned char*>(ct.constData()), ct.size());
  ok &= EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagLen, const_cast<char*>(tag.constData()));
  int fin = 0;
  ok &= EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len, &fin) > 0;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return {};
  return QString::fromUtf8(out.left(len + fin));
}

}  // namespace settings
