#include "platform/crypto/Blowfish.h"

#include "platform/vb/Cp1252.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

namespace crypto {

namespace {

// The legacy provider carries Blowfish; the default one stays loaded beside it for the rest.
EVP_CIPHER* blowfishEcb() {
  static EVP_CIPHER* cifra = [] {
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    return EVP_CIPHER_fetch(nullptr, "BF-ECB", nullptr);
  }();
  return cifra;
}

int valorHexBf(QChar c) {
  const ushort u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

}  // namespace

struct Blowfish::Estado {
  EVP_CIPHER_CTX* cifra = EVP_CIPHER_CTX_new();
  EVP_CIPHER_CTX* decifra = EVP_CIPHER_CTX_new();
  ~Estado() {
    EVP_CIPHER_CTX_free(cifra);
    EVP_CIPHER_CTX_free(decifra);
  }
};

Blowfish::Blowfish() : e_(std::make_unique<Estado>()) {}
Blowfish::~Blowfish() = default;

bool Blowfish::defineChave(const QByteArray& chave) {
  pronto_ = false;
  EVP_CIPHER* bf = blowfishEcb();
  if (!bf || chave.isEmpty() || chave.size() > 56) return false;
  const auto* k = reinterpret_cast<const unsigned char*>(chave.constData());
  for (auto [ctx, enc] : {std::pair{e_->cifra, 1}, std::pair{e_->decifra, 0}}) {
    if (EVP_CipherInit_ex2(ctx, bf, nullptr, nullptr, enc, nullptr) != 1) return false;
    if (EVP_CIPHER_CTX_set_key_length(ctx, static_cast<int>(chave.size())) != 1) return false;
    if (EVP_CipherInit_ex2(ctx, nullptr, k, nullptr, enc, nullptr) != 1) return false;
    EVP_CIPHER_CTX_set_padding(ctx, 0);
  }
  pronto_ = true;
  return true;
}

QByteArray Blowfish::aplica(const QByteArray& dados, bool cifra) const {
  const qsizetype n = dados.size() / 8 * 8;
  QByteArray saida(n, '\0');
  if (!pronto_ || n == 0) return n == 0 ? QByteArray() : saida;
  int escritos = 0;
  EVP_CipherUpdate(cifra ? e_->cifra : e_->decifra, reinterpret_cast<unsigned char*>(saida.data()), &escritos,
                   reinterpret_cast<const unsigned char*>(dados.constData()), static_cast<int>(n));
  saida.resize(escritos);
  return saida;
}

QByteArray Blowfish::cifraBlocos(const QByteArray& claro) const { return aplica(claro, true); }
QByteArray Blowfish::decifraBlocos(const QByteArray& cifrado) const { return aplica(cifrado, false); }

QString Blowfish::criptografaHex(const QString& texto) const {
  QByteArray bytes = vb::toCp1252(texto);
  const int n = 8 - static_cast<int>(bytes.size() % 8);
  bytes.append(n, static_cast<char>(n));
  return QString::fromLatin1(cifraBlocos(bytes).toHex().toUpper());
}

QString Blowfish::descriptografaHex(const QString& hex) const {
  QByteArray bytes;
  for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
    // Like reading "&H" + pair: a leading digit counts, a second one only when it is a digit.
    const int alto = valorHexBf(hex[i]), baixo = valorHexBf(hex[i + 1]);
    bytes.append(static_cast<char>(alto < 0 ? 0 : baixo < 0 ? alto : alto * 16 + baixo));
  }
  const qsizetype inteiros = bytes.size() / 8 * 8;
  QByteArray claro = decifraBlocos(bytes.left(inteiros));
  claro.append(bytes.size() - inteiros, ' ');
  if (!claro.isEmpty()) {
    const auto ultimo = static_cast<quint8>(claro.back());
    if (ultimo < 9) claro.chop(qMin<qsizetype>(ultimo, claro.size()));
  }
  return vb::fromCp1252(claro);
}

QByteArray Blowfish::chaveDeHex(const QString& hex) {
  QString h = hex.trimmed();
  if (h.size() % 2) h.prepend(QLatin1Char('0'));
  QByteArray k;
  for (qsizetype i = 0; i < h.size(); i += 2) {
    const int alto = valorHexBf(h[i]), baixo = valorHexBf(h[i + 1]);
    k.append(static_cast<char>((alto < 0 ? 0 : alto) * 16 + (baixo < 0 ? 0 : baixo)));
  }
  return k;
}

}  // namespace crypto
