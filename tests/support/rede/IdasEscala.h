#pragma once
// The round trips of an action a person waits for at two sizes of its work (20 and 200 lines,
// rows or groups), on a connection led through the delaying proxy: an action whose round trips
// grow with its work fails its test. The actions in AcoesQueAindaCrescem are known to grow
// still: their tests check that they do, so that the change that makes one constant fails
// there, and removing it from the list switches its test on.

#include "platform/db/Connection.h"
#include "tests/support/rede/ProxyAtraso.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace testkit {

inline const std::set<std::string>& AcoesQueAindaCrescem() {
  static const std::set<std::string> s;
  return s;
}

// Leads `cn`, open on PostgreSQL, through a proxy for its life, and back to its own text at its
// end.
class IdasDoBanco {
 public:
  explicit IdasDoBanco(db::Connection& cn) : cn_(cn), texto_(cn.ConnectionString()), proxy_(texto_) {
    if (proxy_.ok()) cn_.Open(proxy_.textoConexao());
  }
  ~IdasDoBanco() {
    if (proxy_.ok()) cn_.Open(texto_);
  }
  IdasDoBanco(const IdasDoBanco&) = delete;
  IdasDoBanco& operator=(const IdasDoBanco&) = delete;
  bool ok() const { return proxy_.ok(); }
  long idas(const std::function<void()>& acao) {
    proxy_.zera();
    acao();
    ultima_ = proxy_.contagem();
    return ultima_.idas;
  }
  const ProxyAtraso::Contagem& ultima() const { return ultima_; }
  ProxyAtraso& proxy() { return proxy_; }

 private:
  db::Connection& cn_;
  QString texto_;
  ProxyAtraso proxy_;
  ProxyAtraso::Contagem ultima_;
};

// `prepara(n)` lays out a work of size n (not counted), `acao(n)` is the action on it: run once
// at 20 to warm the connection, then counted at 20 and at 200. `maximo`, when given, is the most
// round trips the action may take.
inline void ConfereEscala(const std::string& nome, db::Connection& cn, const std::function<void(int)>& prepara,
                          const std::function<void(int)>& acao, long maximo = 0) {
  IdasDoBanco rede(cn);
  ASSERT_TRUE(rede.ok());
  prepara(20);
  acao(20);
  if (::testing::Test::HasFailure()) return;
  long idas[2] = {0, 0};
  std::string detalhe[2];
  for (int i = 0; i < 2; ++i) {
    const int n = i == 0 ? 20 : 200;
    prepara(n);
    idas[i] = rede.idas([&] { acao(n); });
    detalhe[i] = rede.ultima().texto();
    if (::testing::Test::HasFailure()) return;
  }
  std::printf("[idas] %s: 20 -> %s; 200 -> %s\n", nome.c_str(), detalhe[0].c_str(), detalhe[1].c_str());
  if (maximo > 0) {
    EXPECT_LE(std::max(idas[0], idas[1]), maximo) << nome << ": " << detalhe[1];
  }
  if (AcoesQueAindaCrescem().count(nome)) {
    EXPECT_GT(idas[1], idas[0]) << nome << " no longer grows with its work: remove it from AcoesQueAindaCrescem "
                                << "(tests/support/rede/IdasEscala.h)";
  } else {
    EXPECT_EQ(idas[1], idas[0]) << nome << ": its round trips grow with its work (20: " << detalhe[0]
                                << "; 200: " << detalhe[1] << ")";
  }
}

// The same work on either engine: on PostgreSQL counted by ConfereEscala, on SQLite (where a
// statement costs no round trip) laid out and run at 20 and at 200 uncounted, so that what
// `acao` checks of its results holds on both.
inline void ConfereEscalaNosMotores(const std::string& nome, db::Connection& cn, const std::function<void(int)>& prepara,
                                    const std::function<void(int)>& acao, long maximo = 0) {
  if (cn.engine() == db::Engine::PostgreSQL) {
    ConfereEscala(nome, cn, prepara, acao, maximo);
    return;
  }
  for (const int n : {20, 200}) {
    prepara(n);
    acao(n);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace testkit
