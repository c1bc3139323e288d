#pragma once
// An FTP client that runs one command at a time in a worker thread, so the window that waits
// for it keeps processing its events: "cd <folder>", "get <remote> <local path>",
// "put <local path> <remote>" and "quit".
// The connection opens with the first command and is kept until "quit". TLS is asked for when
// the server offers it (the certificate is then verified); a server without it is spoken to
// in plain FTP.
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

 signals:
  void terminou();

 private:
  struct Estado;
  std::unique_ptr<Estado> e_;
  QString url_, usuario_, senha_;
};

}  // namespace net
