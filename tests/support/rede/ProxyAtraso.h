#pragma once
// A stand-in for the network between a station and its PostgreSQL server: listens on a free
// loopback port and forwards each connection to the server, holding what the client sends for
// a set delay (a round trip's cost on a LAN or a VPN), and counts what the client sends.
//
// A round trip is a burst of the client's bytes that follows an answer of the server (or
// opens the connection): a statement sent alone is one, a statement and its savepoints sent
// one after another are three, many messages sent together before reading any answer
// (pipelined) are one. Messages are counted by their type letter of the frontend protocol
// ('Q' simple query, 'P' parse, 'B' bind, 'E' execute, 'S' sync, 'd' copy data...); the start
// of a connection (start-up, authentication) is counted apart, so that the figures of an
// action do not depend on whether its connection was opened inside or outside them. With
// VESK_IDAS_MOSTRA set, each statement goes to the standard error with its round trip's number.

#include <QString>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testkit {

class ProxyAtraso {
 public:
  // Forwards to host:port (a numeric address); `atrasoMs` may change at any time.
  ProxyAtraso(const std::string& host, int port, double atrasoMs = 0);
  // For the server of a connection text (its Host and Port): the same text with the proxy's
  // port in its place comes from textoConexao().
  explicit ProxyAtraso(const QString& textoConexao, double atrasoMs = 0);
  ~ProxyAtraso();
  ProxyAtraso(const ProxyAtraso&) = delete;
  ProxyAtraso& operator=(const ProxyAtraso&) = delete;

  bool ok() const { return escuta_ >= 0; }
  int porta() const { return porta_; }
  // The connection text given, led to the proxy.
  QString textoConexao() const { return texto_; }
  void setAtrasoMs(double ms) { atrasoUs_ = qint64(ms * 1000); }

  struct Contagem {
    long idas = 0;  // round trips after the connections' start
    long mensagens = 0;
    long partidas = 0;  // connections opened
    std::map<char, long> porTipo;
    // "41 idas (Q 30, P 5, ...)"
    std::string texto() const;
  };
  Contagem contagem() const;
  void zera();
  // While on, the whole text of each statement the clients send (a simple query's, 'Q', a
  // parse's, 'P') is kept with its type, in the order sent, until textos() hands them over.
  void guardaTextos(bool sim) { guarda_ = sim; }
  std::vector<std::pair<char, std::string>> textos();

 private:
  struct Par;
  void aceita();
  void serve(int cliente);
  void conta(Par& par, const char* dados, long n);

  std::string host_;
  int porta_ = 0, portaServidor_ = 0;
  int escuta_ = -1;
  int acorda_[2] = {-1, -1};
  QString texto_;
  std::atomic<qint64> atrasoUs_{0};
  std::atomic<bool> parando_{false};
  std::atomic<bool> guarda_{false};
  std::vector<std::pair<char, std::string>> textos_;
  mutable std::mutex mutex_;
  Contagem contagem_;
  std::thread aceitador_;
  std::vector<std::thread> pares_;
};

}  // namespace testkit
