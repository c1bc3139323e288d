#pragma once
// The HTTP postal-code peer of the tests: answers every GET on loopback with the body it is
// given and keeps the path of each request; `achado` is a found address in its XML.

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace clientestest {

// Answers every GET with the body it is given and keeps the query of each request.
class PeerCep : public QObject {
 public:
  PeerCep() {
    servidor.listen(QHostAddress::LocalHost, 0);
    connect(&servidor, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = servidor.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
          pedido += s->readAll();
          if (!pedido.contains("\r\n\r\n")) return;
          const QList<QByteArray> linha = pedido.left(pedido.indexOf("\r\n")).split(' ');
          caminhos << QString::fromLatin1(linha.value(1));
          pedido.clear();
          const QByteArray corpo = resposta.toUtf8();
          s->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
                   QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
          s->disconnectFromHost();
        });
      }
    });
  }
  QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(servidor.serverPort()); }

  QTcpServer servidor;
  QString resposta;
  QStringList caminhos;
  QByteArray pedido;
};

inline QString achado(const char* cidade, const char* bairro = "BOA VISTA") {
  return QStringLiteral("<?xml version=\"1.0\"?><webservicecep><resultado>1</resultado><resultado_txt>ok</resultado_txt>"
                        "<uf>PE</uf><cidade>%1</cidade><bairro>%2</bairro><tipo_logradouro>Rua</tipo_logradouro>"
                        "<logradouro>da Aurora &amp; Cia</logradouro></webservicecep>")
      .arg(QString::fromUtf8(cidade), QString::fromUtf8(bairro));
}

}  // namespace clientestest
