// Blowfish ECB over OpenSSL: published known answers with 8-byte keys, and the service's text
// form (padding, Windows-1252, hexadecimal) both ways.

#include "platform/crypto/Blowfish.h"

#include <gtest/gtest.h>

namespace {

QByteArray deHexBf(const char* h) { return QByteArray::fromHex(h); }

TEST(Blowfish, RespostasConhecidasComChaveDeOitoBytes) {
  struct Caso { const char *chave, *claro, *cifrado; };
  for (const Caso& c : {Caso{"0000000000000000", "0000000000000000", "4EF997456198DD78"},
                        Caso{"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
                        Caso{"3000000000000000", "1000000000000001", "7D856F9A613063F2"}}) {
    crypto::Blowfish bf;
    ASSERT_TRUE(bf.defineChave(deHexBf(c.chave)));
    EXPECT_EQ(bf.cifraBlocos(deHexBf(c.claro)).toHex().toUpper(), QByteArray(c.cifrado)) << c.chave;
    EXPECT_EQ(bf.decifraBlocos(deHexBf(c.cifrado)).toHex().toUpper(), QByteArray(c.claro)) << c.chave;
  }
}

TEST(Blowfish, ChaveDeHexadecimal) {
  EXPECT_EQ(crypto::Blowfish::chaveDeHex("7b0c9e8a6d4f2c31").toHex(), QByteArray("7b0c9e8a6d4f2c31"));
  EXPECT_EQ(crypto::Blowfish::chaveDeHex("abc").toHex(), QByteArray("0abc"));
}

class BlowfishTexto : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(bf.defineChave(crypto::Blowfish::chaveDeHex("7b0c9e8a6d4f2c31"))); }
  crypto::Blowfish bf;
};

TEST_F(BlowfishTexto, CriptografaComAChavePadrao) {
  EXPECT_EQ(bf.criptografaHex(""), "C80BCFD20774C53D");
  EXPECT_EQ(bf.criptografaHex("12345678"), "7A134B0DB5EC0E24C80BCFD20774C53D");
  EXPECT_EQ(bf.criptografaHex("1234"), "43768E081B7E784B");
}

TEST_F(BlowfishTexto, IdaEVolta) {
  for (const QString& t : {QString(), QStringLiteral("1234"), QStringLiteral("12345678"),
                           QStringLiteral("AÇÃO é você – “aspas” €"), QStringLiteral("termina em\x01"),
                           QStringLiteral("ID_ass_nome    = JOSÉ\nlinha\r\n")}) {
    const QString hex = bf.criptografaHex(t);
    EXPECT_EQ(hex, hex.toUpper());
    EXPECT_EQ(hex.size() % 16, 0);
    EXPECT_EQ(bf.descriptografaHex(hex), t);
    EXPECT_EQ(bf.descriptografaHex(hex.toLower()), t) << "minúsculas";
  }
  // A character the code page lacks goes as a question mark.
  EXPECT_EQ(bf.descriptografaHex(bf.criptografaHex(QStringLiteral("a\u4e2db"))), "a?b");
}

TEST_F(BlowfishTexto, ComprimentosErrados) {
  const QString hex = bf.criptografaHex("1234");
  EXPECT_EQ(bf.descriptografaHex(hex + "7"), "1234") << "dígito ímpar ignorado";
  // A partial block comes out as blanks; its last byte (a blank) is no padding.
  EXPECT_EQ(bf.descriptografaHex(bf.criptografaHex("12345678").left(16) + "4142"), "12345678  ");
  // A last byte of 9 or more keeps the text whole.
  QByteArray bloco("ABCDEFG\x09", 8);
  const QString cifrado = QString::fromLatin1(bf.cifraBlocos(bloco).toHex());
  EXPECT_EQ(bf.descriptografaHex(cifrado), QString::fromLatin1(bloco));
}

}  // namespace
