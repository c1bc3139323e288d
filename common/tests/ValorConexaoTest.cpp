// One value of a connection text: the whole key with its case, up to the next ";"; a missing key or
// an unclosed value raises.

#include <gtest/gtest.h>

#include "common/ValorConexao.h"
#include "platform/vb/Error.h"

namespace {

TEST(ValorConexao, ValoresEErros) {
  const QString texto = QStringLiteral(
      "Provider=OraOLEDB;OldPassword=velha;Password=s3nh@=x;"
      "Data Source=LOJA1;User ID=vesk");
  EXPECT_EQ(FuncoesDiv::ValorConexao(texto, "Provider"), "OraOLEDB");
  EXPECT_EQ(FuncoesDiv::ValorConexao(texto, "Password"), "s3nh@=x");
  EXPECT_EQ(FuncoesDiv::ValorConexao(texto, "Data Source"), "LOJA1");
  EXPECT_EQ(FuncoesDiv::ValorConexao("A=;B=2;", "A"), "");
  for (const char* chave : {"User ID", "password", "Senha", "Source", ""}) {
    SCOPED_TRACE(chave);
    EXPECT_THROW(FuncoesDiv::ValorConexao(texto, QString::fromLatin1(chave)), vb::Error);
  }
}

}  // namespace
