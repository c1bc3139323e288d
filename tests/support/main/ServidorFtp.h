#pragma once
// The throw-away FTP server that test.sh starts (VESK_TEST_FTP: "Host=..;Port=..;User ID=..;
// Password=..;Folder=.."). Folder is the server's root on this machine. Tests run in parallel,
// so each works in an area of its own: a folder of the root, named in the area's address,
// holding the folder "atualiza" whose files the server offers. Run by hand without the
// server, the tests that need it skip; under CI they fail.
//
// Beside the pyftpdlib peer, Debian's vsftpd runs twice on the same folder: plainly
// (kVsftpd) and demanding TLS with a self-signed certificate (kVsftpdTls), whose file and
// SHA-256 fingerprint the variable gives.

#include "tests/support/main/VariavelServidor.h"

#include <QString>
#include <gtest/gtest.h>

namespace testkit {

inline constexpr const char* kFtp = "VESK_TEST_FTP";
inline constexpr const char* kVsftpd = "VESK_TEST_VSFTPD";
inline constexpr const char* kVsftpdTls = "VESK_TEST_VSFTPD_TLS";

struct ServidorFtp : EnderecoServidor {
  QString usuario;
  QString senha;
  QString certificado;  // the TLS server's certificate file
  QString impressao;    // its SHA-256 fingerprint, "AB:12:..."
};

// The server of this run named by the variable; not disponivel() when test.sh started none.
ServidorFtp servidorFtp(const char* variavel = kFtp);

// A test's own area on the server, removed when it goes.
class AreaFtp {
 public:
  explicit AreaFtp(const char* variavel = kFtp);
  ~AreaFtp();
  AreaFtp(const AreaFtp&) = delete;
  AreaFtp& operator=(const AreaFtp&) = delete;
  const ServidorFtp& servidor() const { return s_; }
  // "ftp://host:port/<area>", the address as CONNECT.DAT holds it.
  QString endereco() const;
  // A file of the area's folder "atualiza", written as the bytes given.
  void publica(const QString& nome, const QByteArray& conteudo) const;
  void retira(const QString& nome) const;

 private:
  ServidorFtp s_;
  QString nome_;
};

}  // namespace testkit

#define VESK_REQUIRE_FTP() VESK_REQUIRE_FTP_DE(::testkit::kFtp)

#define VESK_REQUIRE_FTP_DE(variavel)                                                                   \
  do {                                                                                                  \
    if (!::testkit::servidorFtp(variavel).disponivel()) {                                               \
      if (::testkit::underCI()) FAIL() << "Servidor FTP de teste não iniciado (" << (variavel) << ")."; \
      GTEST_SKIP() << "Servidor FTP de teste não iniciado (rode ./test.sh): teste pulado.";              \
    }                                                                                                   \
  } while (0)
