#pragma once
// A SOAP 1.1 client over HTTP, one per query: loaded from a WSDL 1.1 service description (its
// first service and SOAP port: endpoint, target namespace, each operation's soapAction, rpc
// or document style and input parts in order), then one method called by name with text
// arguments, its text result read from the reply envelope with an XML parser.
//
// Connector property "Timeout": milliseconds for a call, counted on the clock service (see
// Espera.h; the window keeps repainting and takes no input meanwhile). A SOAP fault, an HTTP
// error, an unreadable description or reply, and the time-out are errors with a description.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace net {

class ClienteSoap {
 public:
  // Reads the description at the address (no service, port or mapping file named: the first
  // service and its first SOAP port). False, with erro(), when it cannot be read or holds no
  // SOAP port.
  bool MSSoapInit(const QString& enderecoDescricao);
  // "Timeout" (milliseconds, as text); other names are kept and ignored.
  void ConnectorProperty(const QString& nome, const QString& valor);

  // Calls the operation with the arguments, in the order of its input parts. The result text,
  // or nullopt with erro() on any failure.
  std::optional<QString> Chama(const QString& metodo, const QStringList& argumentos);

  const QString& erro() const { return erro_; }
  const QString& endpoint() const { return endpoint_; }
  int timeoutMs() const { return timeoutMs_; }

  struct Operacao {
    QString soapAction;
    bool rpc = true;
    QString namespaceCorpo;   // rpc: the soap:body namespace, else the target namespace
    QStringList partes;       // input parts in order
  };

 private:
  bool falha(const QString& texto);
  QString endpoint_, alvo_;
  QHash<QString, Operacao> operacoes_;
  int timeoutMs_ = 30000;
  QString erro_;
};

}  // namespace net
