#pragma once
// Blowfish in electronic-codebook mode over OpenSSL's legacy provider, and the text form the
// card web service speaks: Windows-1252 bytes padded with n bytes of value n (1 to 8), each
// 8-byte block enciphered on its own, written as upper-case hexadecimal.

#include <QByteArray>
#include <QString>
#include <memory>

namespace crypto {

class Blowfish {
 public:
  Blowfish();
  ~Blowfish();
  Blowfish(const Blowfish&) = delete;
  Blowfish& operator=(const Blowfish&) = delete;

  // Runs the key schedule on the key bytes (1 to 56). The key length is set before the key,
  // so an 8-byte key stays 8 bytes (left at the cipher's default, 16, it would be padded).
  // False when OpenSSL refuses the key or has no Blowfish (legacy provider missing).
  bool defineChave(const QByteArray& chave);
  bool temChave() const { return pronto_; }

  // Each whole 8-byte block enciphered or deciphered on its own; a shorter rest is left out.
  QByteArray cifraBlocos(const QByteArray& claro) const;
  QByteArray decifraBlocos(const QByteArray& cifrado) const;

  // The service's text form (see above).
  QString criptografaHex(const QString& texto) const;
  // The pairs of digits as bytes (a pair that does not start with a hexadecimal digit gives 0;
  // an odd last digit is ignored), each whole block deciphered, a shorter rest as blanks, and
  // the padding dropped when the last byte is below 9.
  QString descriptografaHex(const QString& hex) const;

  // Key text of hexadecimal digits -> key bytes, first pair first ("0" in front of an odd count).
  static QByteArray chaveDeHex(const QString& hex);

 private:
  QByteArray aplica(const QByteArray& dados, bool cifra) const;
  struct Estado;
  std::unique_ptr<Estado> e_;
  bool pronto_ = false;
};

}  // namespace crypto
