#include "platform/net/HttpGet.h"

#include "platform/ui/Clock.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

namespace net {

std::optional<RespostaHttp> HttpGet(const QUrl& endereco, int limiteMs) {
  if (!endereco.isValid() || endereco.scheme().isEmpty()) return std::nullopt;
  QNetworkAccessManager gerente;
  QNetworkRequest pedido(endereco);
  pedido.setTransferTimeout(limiteMs);
  QNetworkReply* resposta = gerente.get(pedido);
  // The limit runs on the clock service (a test's clock ends the wait for a peer that never
  // answers at once); the reply itself is awaited in short real slices between its steps.
  ui::Clock& relogio = ui::clock();
  const qint64 inicio = relogio.ticks();
  while (!resposta->isFinished()) {
    if (relogio.ticks() - inicio >= limiteMs) {
      resposta->abort();
      break;
    }
    QEventLoop espera;
    QTimer fatia;
    fatia.setSingleShot(true);
    QObject::connect(&fatia, &QTimer::timeout, &espera, &QEventLoop::quit);
    QObject::connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    fatia.start(10);
    espera.exec();
    if (!resposta->isFinished()) relogio.sleep(100);
  }

  std::optional<RespostaHttp> r;
  const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid()) {
    RespostaHttp ok;
    ok.status = status.toInt();
    const QByteArray bruto = resposta->readAll();
    const QString tipo = resposta->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    if (tipo.contains(QLatin1String("iso-8859-1")) || tipo.contains(QLatin1String("windows-1252")) ||
        (!tipo.contains(QLatin1String("utf-8")) && bruto.contains("encoding=\"ISO-8859-1\"")))
      ok.corpo = QString::fromLatin1(bruto);
    else
      ok.corpo = QString::fromUtf8(bruto);
    r = ok;
  }
  delete resposta;
  return r;
}

}  // namespace net
