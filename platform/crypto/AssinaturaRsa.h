#pragma once
// The RSA key pair and the MD5-with-RSA signature of a file, made in-process: the same keys
// and the same bytes that the openssl command line makes with "genrsa", "rsa -pubout" and
// "dgst -md5 -sign ... -hex". Keys are PEM files; an existing pair is read as it is.

#include <QByteArray>
#include <QString>

namespace crypto {

// Makes the private key (RSA, the given bits, PEM, readable by its owner only) when its file
// is missing; false with the reason when it cannot be made or an existing one cannot be read.
bool CriaChavePrivadaRsa(const QString& caminhoPrivada, int bits, QString* erro);
// Writes the public key of the private one (PEM "PUBLIC KEY").
bool CriaChavePublicaRsa(const QString& caminhoPrivada, const QString& caminhoPublica, QString* erro);

// RSA PKCS #1 v1.5 over the MD5 digest of the bytes, in lower-case hexadecimal; empty with
// the reason when the key cannot be read or the signature fails.
QString AssinaMd5Rsa(const QString& caminhoPrivada, const QByteArray& dados, QString* erro);
// Whether the signature (hexadecimal) verifies over the bytes with the public key.
bool VerificaMd5Rsa(const QString& caminhoPublica, const QByteArray& dados, const QString& assinaturaHex);

// The public part of an RSA private key as a verifier takes it: the modulus and the public
// exponent in upper-case hexadecimal, and the modulus's size in bits.
struct ChavePublicaRsa {
  QByteArray modulo;
  QByteArray expoente;
  int bits = 0;
};
// False with the reason when the key cannot be read or is not RSA.
bool ExportaChavePublicaRsa(const QString& caminhoPrivada, ChavePublicaRsa* chave, QString* erro);

}  // namespace crypto
