#include "platform/crypto/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace crypto {

namespace {

constexpr int kSaltLen = 16;
constexpr int kHashLen = 32;
const QString kPrefix = QStringLiteral("pbkdf2-sha256");

int& iteracoesAtuais() {
  static int n = kDefaultIterations;
  return n;
}

void bytesAleatorios(unsigned char* destino, int n) {
  if (RAND_bytes(destino, n) != 1)
    throw std::runtime_error("A fonte de números aleatórios do sistema falhou.");
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
  const QByteArray pw = password.toUtf8();
  QByteArray out(kHashLen, '\0');
  if (PKCS5_PBKDF2_HMAC(pw.constData(), pw.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
                        salt.size(), iterations, EVP_sha256(), kHashLen,
                        reinterpret_cast<unsigned char*>(out.data())) != 1)
    return {};
  return out;
}

// The iteration count of a stored hash; 0 when it is not one of ours or out of bounds.
int iteracoesDe(const QString& stored) {
  const QStringList p = stored.split('$');
  if (p.size() != 4 || p[0] != kPrefix) return 0;
  bool ok = false;
  const int n = p[1].toInt(&ok);
  return ok && n >= kMinIterations && n <= kMaxIterations ? n : 0;
}

}  // namespace

int Iterations() { return iteracoesAtuais(); }

void setIterations(int iterations) { iteracoesAtuais() = qBound(kMinIterations, iterations, kMaxIterations); }

QString HashPassword(const QString& password) {
  QByteArray salt(kSaltLen, '\0');
  bytesAleatorios(reinterpret_cast<unsigned char*>(salt.data()), kSaltLen);
  const int n = Iterations();
  const QByteArray h = derive(password, salt, n);
  if (h.isEmpty()) throw std::runtime_error("Não foi possível proteger a senha.");
  return QStringList{kPrefix, QString::number(n), QString::fromLatin1(salt.toBase64()),
                     QString::fromLatin1(h.toBase64())}.join('$');
}

bool IsPasswordHash(const QString& stored) { return iteracoesDe(stored) > 0; }

bool NeedsRehash(const QString& stored) {
  const int n = iteracoesDe(stored);
  return n > 0 && n < Iterations();
}

bool VerifyPassword(const QString& password, const QString& stored) {
  const int n = iteracoesDe(stored);
  if (n == 0) return false;
  const QStringList p = stored.split('$');
  const QByteArray salt = QByteArray::fromBase64(p[2].toLatin1());
  const QByteArray want = QByteArray::fromBase64(p[3].toLatin1());
  if (salt.isEmpty() || want.size() != kHashLen) return false;
  const QByteArray got = derive(password, salt, n);
  return got.size() == want.size() && CRYPTO_memcmp(got.constData(), want.constData(), got.size()) == 0;
}

QString RandomPassword(int length) {
  static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  const int n = sizeof(alphabet) - 1;
  QString out;
  while (out.size() < length) {
    unsigned char b = 0;
    bytesAleatorios(&b, 1);
    if (b < 256 - (256 % n)) out += QChar(alphabet[b % n]);
  }
  return out;
}

}  // namespace crypto
