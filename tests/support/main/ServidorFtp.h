#pragma once
// The throw-away FTP server that test.sh starts (VESK_TEST_FTP: "Host=..;Port=..;User ID=..;
// Password=..;Folder=.."). Folder is the server's root on this machine. Tests run in parallel,
// so each works in an area of its own: a folder of the root, named in the area's address,
// holding the folder "atualiza" whose files the server offers. Run by hand without the
// server, the tests that need it skip; under CI they fail.

#include "tests/support/main/VariavelServidor.h"

#include <QString>
#include <gtest/gtest.h>

namespace testkit {

struct ServidorFtp : EnderecoServidor {
  QString usuario;
  QString senha;
};

// The server of this run; not disponivel() when test.sh started none.
ServidorFtp servidorFtp();

// A test's own area on the server, removed when it goes.
class AreaFtp {
 public:
  AreaFtp();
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

#define VESK_REQUIRE_FTP()                                                                              \
  do {                                                                                                  \
    if (!::testkit::servidorFtp().disponivel()) {                                                       \
      if (::testkit::underCI()) FAIL() << "Servidor FTP de teste não iniciado (VESK_TEST_FTP).";        \
      GTEST_SKIP() << "Servidor FTP de teste não iniciado (rode ./test.sh): teste pulado.";              \
    }                                                                                                   \
  } while (0)
