#include "platform/crypto/Cifra.h"

#include <QCryptographicHash>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace crypto {

namespace {
constexpr int kKeyLen = 32, kIvLen = 12, kTagLen = 16;
const QString kPrefixo = QStringLiteral("v1:");
}  // namespace

bool EhCifrado(const QString& stored) { return stored.startsWith(kPrefixo); }

QByteArray ChaveDeTexto(const QString& texto) {
  return QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256);
}

QString Cifra(const QString& plain, const QByteArray& key) {
  if (plain.isEmpty() || key.size() != kKeyLen) return {};
  QByteArray iv(kIvLen, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), kIvLen) != 1) return {};
  const QByteArray in = plain.toUtf8();
  QByteArray out(in.size(), '\0'), tag(kTagLen, '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int len = 0, ok = 1;
  ok &= EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                           reinterpret_cast<const unsigned char*>(iv.constData()));
  ok &= EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                          reinterpret_cast<const unsigned char*>(in.constData()), in.size());
  int fin = 0;
  ok &= EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len, &fin);
  ok &= EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagLen, tag.data());
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return {};
  return kPrefixo + QString::fromLatin1((iv + tag + out).toBase64());
}

QString Decifra(const QString& stored, const QByteArray& key) {
  if (!EhCifrado(stored) || key.size() != kKeyLen) return {};
  const QByteArray raw = QByteArray::fromBase64(stored.mid(kPrefixo.size()).toLatin1());
  if (raw.size() < kIvLen + kTagLen) return {};
  const QByteArray iv = raw.left(kIvLen), tag = raw.mid(kIvLen, kTagLen), ct = raw.mid(kIvLen + kTagLen);
  QByteArray out(ct.size(), '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int len = 0, ok = 1;
  ok &= EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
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

}  // namespace crypto
