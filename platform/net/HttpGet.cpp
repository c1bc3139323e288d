#include "platform/net/HttpGet.h"

#include "platform/net/Espera.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

namespace net {

std::optional<RespostaHttp> HttpGet(const QUrl& endereco, int limiteMs) {
  if (!endereco.isValid() || endereco.scheme().isEmpty()) return std::nullopt;
  QNetworkAccessManager gerente;
  QNetworkRequest pedido(endereco);
  pedido.setTransferTimeout(limiteMs);
  QNetworkReply* resposta = gerente.get(pedido);
  AguardaResposta(resposta, limiteMs);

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
