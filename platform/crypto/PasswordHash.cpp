#include "platform/crypto/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace crypto {

namespace {

constexpr int kIterations = 60000;
constexpr int kSaltLen = 16;
constexpr int kHashLen = 32;
const QString kPrefix = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
  const QByteArray pw = password.toUtf8();
  QByteArray out(kHashLen, '\0');
  if (PKCS5_PBKDF2_HMAC(pw.constData(), pw.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
                        salt.size(), iterations, EVP_sha256(), kHashLen,
                        reinterpret_cast<unsigned char*>(out.data())) != 1)
    return {};
  return out;
}

}  // namespace

QString HashPassword(const QString& password) {
  QByteArray salt(kSaltLen, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltLen);
  const QByteArray h = derive(password, salt, kIterations);
  return QStringList{kPrefix, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                     QString::fromLatin1(h.toBase64())}.join('$');
}

bool IsPasswordHash(const QString& stored) {
  const QStringList p = stored.split('$');
  return p.size() == 4 && p[0] == kPrefix && p[1].toInt() > 0;
}

bool VerifyPassword(const QString& password, const QString& stored) {
  if (!IsPasswordHash(stored)) return false;
  const QStringList p = stored.split('$');
  const QByteArray salt = QByteArray::fromBase64(p[2].toLatin1());
  const QByteArray want = QByteArray::fromBase64(p[3].toLatin1());
  const QByteArray got = derive(password, salt, p[1].toInt());
  return got.size() == want.size() && !got.isEmpty() && CRYPTO_memcmp(got.constData(), want.constData(), got.size()) == 0;
}

QString RandomPassword(int length) {
  static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  const int n = sizeof(alphabet) - 1;
  QString out;
  while (out.size() < length) {
    unsigned char b = 0;
    RAND_bytes(&b, 1);
    if (b < 256 - (256 % n)) out += QChar(alphabet[b % n]);
  }
  return out;
}

}  // namespace crypto
