// The encrypted link to PostgreSQL: the connection text's TLS keys reach the driver, a mode that
// requires TLS refuses the test server without it, and the TLS test server is reached verified.

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"
#include "tests/support/main/Backends.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

QString tlsEnv(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// Whether the open connection's own session runs over TLS, as the server sees it.
bool tlsSessionIsEncrypted(db::Connection& cn) {
  QSqlQuery q = cn.Run("select ssl from pg_stat_ssl where pid = pg_backend_pid()");
  return q.next() && q.value(0).toBool();
}

TEST(ConexaoTls, TheTlsKeysReachTheServerAndARequiredTlsIsNeverDroppedSilently) {
  const QString claro = tlsEnv("VESK_TEST_PG"), cifrado = tlsEnv("VESK_TEST_PG_TLS"),
                raiz = tlsEnv("VESK_TEST_PG_SSLROOTCERT");
  if (claro.isEmpty() || cifrado.isEmpty() || raiz.isEmpty()) {
    const char* why = "PostgreSQL de teste com e sem TLS não iniciados (rode ./test.sh): teste pulado.";
    if (testkit::underCI()) FAIL() << why;
    GTEST_SKIP() << why;
  }
  // The root under a relative name with a space and a quote: taken from the base folder and
  // quoted for libpq.
  QTemporaryDir base;
  ASSERT_TRUE(QDir(base.path()).mkpath("certificados do servidor"));
  const QString relativa = QStringLiteral("certificados do servidor/raiz d'ele.crt");
  ASSERT_TRUE(QFile::copy(raiz, base.filePath(relativa)));
  const QString semChave = base.filePath("sem-chave.key");

  struct Case {
    QString text;
    bool opens;
    bool encrypted;
    QString message;  // part of the refusal
  };
  const QString recusa = QStringLiteral("não aceita conexões cifradas (TLS), que a conexão exige");
  const QString falhou = QStringLiteral("A conexão cifrada (TLS) com o servidor 127.0.0.1:");
  const Case cases[] = {
      {claro + ";sslmode=require", false, false, recusa + " (sslmode=require): conexão recusada."},
      {claro + ";SSLMode=verify-full;sslrootcert=" + raiz, false, false, recusa + " (sslmode=verify-full)"},
      {claro + ";sslmode=prefer", true, false, {}},
      {claro, true, false, {}},
      {cifrado + ";sslmode=require", true, true, {}},
      {cifrado + ";sslmode=verify-full;sslrootcert=\"" + relativa + "\"", true, true, {}},
      {cifrado + ";sslmode=verify-ca;sslrootcert=" + base.filePath("nenhuma.crt"), false, false, falhou},
      // A client certificate without its key: refused, naming the key file it missed.
      {cifrado + ";sslmode=require;sslcert=" + raiz + ";sslkey=" + semChave, false, false, semChave},
      {cifrado + ";sslmode=obrigatorio", false, false, QStringLiteral("Valor de sslmode inválido: \"obrigatorio\"")},
      {cifrado + ";sslmode=require;sslrootcert=\"a;b.crt\"", false, false, QStringLiteral("não pode conter")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    db::Connection cn;
    try {
      cn.Open(c.text, base.path());
      ASSERT_TRUE(c.opens) << "opened";
      EXPECT_EQ(tlsSessionIsEncrypted(cn), c.encrypted);
    } catch (const vb::Error& e) {
      ASSERT_FALSE(c.opens) << e.description().toStdString();
      EXPECT_TRUE(e.description().contains(c.message)) << e.description().toStdString();
      EXPECT_FALSE(cn.isOpen());
    }
  }
}

}  // namespace
