#pragma once
// An FTP client that runs one command at a time in a worker thread, so the window that waits
// for it keeps processing its events: "cd <folder>", "get <remote> <local path>",
// "put <local path> <remote>" and "quit".
// The connection opens with the first command and is kept until "quit". How it is secured is
// the caller's choice (SegurancaFtp): by default TLS is asked for when the server offers it,
// its certificate verified against the machine's authorities, and a server without TLS is
// spoken to in plain FTP.
//
// Time-outs come from the settings (application "Vesk", section "FTP", in milliseconds):
// "TempoConexao" to open the connection (default 30000), "TempoResposta" for each answer of
// the server (default 60000) and "TempoParado", how long a transfer may go without receiving
// anything (default 60000).
//
// The password never appears in an error text, and an address is shown without its user part.

#include <QObject>
#include <QString>
#include <memory>

namespace net {

struct SegurancaFtp {
  enum class Tls {
    QuandoOferecido,  // TLS when the server offers it, plain FTP otherwise
    Exigido,          // a server without TLS is refused
    Nenhum,           // plain FTP: user, password and files travel in the clear
  };
  Tls tls = Tls::QuandoOferecido;
  // A PEM file with the server's certificate (or the authority that signed it), trusted in
  // place of the machine's authorities; the server's name is still checked against it.
  QString certificado;
  // The SHA-256 fingerprint of the server's own certificate ("AB:12:..." as openssl x509
  // -fingerprint prints it, or the bare hex): that certificate is trusted, whoever signed it.
  QString impressaoDigital;
  // Either of the two makes TLS required.
  bool exigeTls() const { return tls == Tls::Exigido || !certificado.isEmpty() || !impressaoDigital.isEmpty(); }
};

// The SHA-256 fingerprint of a certificate's DER bytes, as "AB:12:..."; of any form typed
// (colons, blanks, case) the same text; empty when it is not 32 bytes of hex.
QString NormalizaImpressaoDigital(const QString& texto);

class TransferenciaFtp : public QObject {
  Q_OBJECT
 public:
  explicit TransferenciaFtp(QObject* parent = nullptr);
  ~TransferenciaFtp() override;  // cancels a running command and waits for its end

  // The server's address, "ftp://host[:port][/folder]" or a bare host name.
  void setURL(const QString& url);
  const QString& URL() const { return url_; }
  void setUserName(const QString& usuario);
  const QString& UserName() const { return usuario_; }
  void setPassword(const QString& senha);
  // Taken by the next connection (the running one keeps its own).
  void setSeguranca(const SegurancaFtp& seguranca);

  // Starts the command and returns at once; terminou() is signalled when it ends.
  void Execute(const QString& comando);
  bool StillExecuting() const;
  // Stops the running command (if any) and waits until its thread has ended.
  void Cancel();
  // What went wrong in the last command that ended; empty when it succeeded.
  QString ErroAtual() const;
  // The size in bytes that the server gave for the file of the last "get" that succeeded;
  // -1 when it gave none. A "get" whose bytes differ from the size the server gave fails.
  qint64 TamanhoInformado() const;
  // True when the last command failed because the server's certificate was not trusted.
  bool FalhaCertificado() const;

 signals:
  void terminou();

 public:
  struct Estado;  // the worker's state (the TLS check reaches it from OpenSSL's callback)

 private:
  std::unique_ptr<Estado> e_;
  QString url_, usuario_, senha_;
  SegurancaFtp seguranca_;
};

}  // namespace net
