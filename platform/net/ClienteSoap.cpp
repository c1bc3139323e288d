#include "platform/net/ClienteSoap.h"

#include "platform/net/Espera.h"
#include "platform/net/HttpGet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace net {

namespace {

const QString kWsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
const QString kSoapWsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// "tns:Name" -> "Name".
QString semPrefixoSoap(const QString& qname) { return qname.mid(qname.indexOf(QLatin1Char(':')) + 1); }

struct DescricaoSoap {
  QString alvo;
  QHash<QString, QStringList> mensagens;          // message -> its parts
  QHash<QString, QHash<QString, QString>> tipos;  // portType -> operation -> input message
  struct Ligacao {
    QString tipo;
    bool rpc = false;
    QHash<QString, ClienteSoap::Operacao> operacoes;
  };
  QHash<QString, Ligacao> ligacoes;
  QString ligacaoDaPorta, endereco;  // the first service's first SOAP port
};

// Reads a WSDL 1.1 description; the error text on a malformed one.
QString leDescricaoSoap(const QString& texto, DescricaoSoap& d) {
  QXmlStreamReader x(texto);
  QString mensagem, tipo, operacaoTipo, ligacao, operacaoLig, porta;
  bool emServico = false, servicoVisto = false, emEntrada = false;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isEndElement()) {
      const auto n = x.name();
      if (x.namespaceUri() == kWsdlNs) {
        if (n == u"message") mensagem.clear();
        else if (n == u"portType") tipo.clear();
        else if (n == u"binding") ligacao.clear();
        else if (n == u"operation") operacaoTipo.clear(), operacaoLig.clear();
        else if (n == u"input") emEntrada = false;
        else if (n == u"port") porta.clear();
        else if (n == u"service") emServico = false, servicoVisto = true;
      }
      continue;
    }
    if (!x.isStartElement()) continue;
    const auto ns = x.namespaceUri();
    const auto n = x.name();
    const auto a = x.attributes();
    if (ns == kWsdlNs) {
      if (n == u"definitions") d.alvo = a.value("targetNamespace").toString();
      else if (n == u"message") mensagem = a.value("name").toString(), d.mensagens[mensagem];
      else if (n == u"part" && !mensagem.isEmpty()) d.mensagens[mensagem].append(a.value("name").toString());
      else if (n == u"portType") tipo = a.value("name").toString();
      else if (n == u"binding") {
        ligacao = a.value("name").toString();
        d.ligacoes[ligacao].tipo = semPrefixoSoap(a.value("type").toString());
      } else if (n == u"operation" && !tipo.isEmpty()) operacaoTipo = a.value("name").toString();
      else if (n == u"operation" && !ligacao.isEmpty()) {
        operacaoLig = a.value("name").toString();
        auto& l = d.ligacoes[ligacao];
        l.operacoes[operacaoLig].rpc = l.rpc;
      } else if (n == u"input") {
        emEntrada = true;
        if (!operacaoTipo.isEmpty()) d.tipos[tipo][operacaoTipo] = semPrefixoSoap(a.value("message").toString());
      } else if (n == u"service") emServico = !servicoVisto;
      else if (n == u"port" && emServico && d.ligacaoDaPorta.isEmpty()) porta = semPrefixoSoap(a.value("binding").toString());
    } else if (ns == kSoapWsdlNs) {
      if (n == u"binding" && !ligacao.isEmpty()) d.ligacoes[ligacao].rpc = a.value("style") == u"rpc";
      else if (n == u"operation" && !operacaoLig.isEmpty()) {
        auto& op = d.ligacoes[ligacao].operacoes[operacaoLig];
        op.soapAction = a.value("soapAction").toString();
        if (a.hasAttribute("style")) op.rpc = a.value("style") == u"rpc";
      } else if (n == u"body" && emEntrada && !operacaoLig.isEmpty()) {
        d.ligacoes[ligacao].operacoes[operacaoLig].namespaceCorpo = a.value("namespace").toString();
      } else if (n == u"address" && !porta.isEmpty() && d.endereco.isEmpty()) {
        d.endereco = a.value("location").toString();
        d.ligacaoDaPorta = porta;
      }
    }
  }
  if (x.hasError()) return QStringLiteral("Descrição do serviço ilegível: %1 (linha %2)").arg(x.errorString()).arg(x.lineNumber());
  if (d.endereco.isEmpty() || !d.ligacoes.contains(d.ligacaoDaPorta))
    return QStringLiteral("A descrição do serviço não tem porta SOAP.");
  return {};
}

// The envelope of one call.
QByteArray envelopeSoap(const QString& metodo, const ClienteSoap::Operacao& op, const QStringList& args) {
  QByteArray saida;
  QXmlStreamWriter w(&saida);
  w.writeStartDocument();
  w.writeNamespace(kEnvelopeNs, QStringLiteral("soap"));
  w.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
  w.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
  w.writeNamespace(op.namespaceCorpo, QStringLiteral("m"));
  w.writeStartElement(op.namespaceCorpo, metodo);
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString parte = i < op.partes.size() ? op.partes[i] : QStringLiteral("arg%1").arg(i);
    // rpc parts are unqualified; document-style elements sit in the target namespace
    if (op.rpc) w.writeTextElement(parte, args[i]);
    else w.writeTextElement(op.namespaceCorpo, parte, args[i]);
  }
  w.writeEndDocument();
  return saida;
}

struct LeituraSoap {
  bool falha = false;
  QString texto;  // the result, or the fault's text
  QString erro;   // the envelope could not be read
};

// The first element inside the body's first element (the result), or the fault's text.
LeituraSoap leRespostaSoap(const QByteArray& corpo) {
  LeituraSoap r;
  QXmlStreamReader x(corpo);
  int nivelCorpo = -1, nivel = 0;
  bool corpoVisto = false, achou = false, emFalha = false;
  QString codigo, textoFalha;
  while (!x.atEnd() && !achou) {
    x.readNext();
    if (x.isStartElement()) {
      ++nivel;
      if (x.namespaceUri() == kEnvelopeNs && x.name() == u"Body") nivelCorpo = nivel, corpoVisto = true;
      else if (nivelCorpo > 0 && nivel == nivelCorpo + 1 && x.name() == u"Fault") emFalha = true;
      else if (emFalha && (x.name() == u"faultstring" || x.name() == u"faultcode")) {
        const bool eTexto = x.name() == u"faultstring";
        const QString v = x.readElementText(QXmlStreamReader::IncludeChildElements);
        --nivel;
        (eTexto ? textoFalha : codigo) = v;
      } else if (!emFalha && nivelCorpo > 0 && nivel == nivelCorpo + 2) {
        r.texto = x.readElementText(QXmlStreamReader::IncludeChildElements);
        achou = true;
      }
    } else if (x.isEndElement()) {
      if (nivel == nivelCorpo) nivelCorpo = -1;
      --nivel;
    }
  }
  if (x.hasError() && !achou) {
    r.erro = QStringLiteral("Resposta do serviço ilegível: %1").arg(x.errorString());
  } else if (emFalha) {
    r.falha = true;
    r.texto = textoFalha.isEmpty() ? codigo : textoFalha;
  } else if (!corpoVisto || !achou) {
    // a response element without a result part is an empty result
    if (!corpoVisto) r.erro = QStringLiteral("Resposta do serviço sem envelope SOAP.");
  }
  return r;
}

}  // namespace

bool ClienteSoap::falha(const QString& texto) {
  erro_ = texto;
  return false;
}

bool ClienteSoap::MSSoapInit(const QString& enderecoDescricao) {
  erro_.clear();
  operacoes_.clear();
  const QUrl url(enderecoDescricao.trimmed());
  if (!url.isValid() || url.scheme().isEmpty()) return falha(QStringLiteral("Endereço da descrição do serviço inválido: ") + enderecoDescricao);
  const auto resposta = HttpGet(url, timeoutMs_);
  if (!resposta) return falha(QStringLiteral("A descrição do serviço não pôde ser lida em ") + url.toDisplayString(QUrl::RemoveUserInfo));
  if (resposta->status >= 400)
    return falha(QStringLiteral("A descrição do serviço não pôde ser lida (HTTP %1).").arg(resposta->status));
  DescricaoSoap d;
  const QString e = leDescricaoSoap(resposta->corpo, d);
  if (!e.isEmpty()) return falha(e);
  endpoint_ = QUrl(url).resolved(QUrl(d.endereco)).toString();
  alvo_ = d.alvo;
  const auto& ligacao = d.ligacoes[d.ligacaoDaPorta];
  const auto& tipo = d.tipos.value(ligacao.tipo);
  for (auto it = ligacao.operacoes.cbegin(); it != ligacao.operacoes.cend(); ++it) {
    Operacao op = it.value();
    if (op.namespaceCorpo.isEmpty()) op.namespaceCorpo = alvo_;
    op.partes = d.mensagens.value(tipo.value(it.key()));
    operacoes_.insert(it.key(), op);
  }
  return true;
}

void ClienteSoap::ConnectorProperty(const QString& nome, const QString& valor) {
  if (nome.compare(QLatin1String("Timeout"), Qt::CaseInsensitive) != 0) return;
  bool ok = false;
  const int ms = valor.trimmed().toInt(&ok);
  if (ok && ms > 0) timeoutMs_ = ms;
}

std::optional<QString> ClienteSoap::Chama(const QString& metodo, const QStringList& argumentos) {
  erro_.clear();
  if (endpoint_.isEmpty()) {
    falha(QStringLiteral("O cliente SOAP não foi iniciado."));
    return std::nullopt;
  }
  const auto op = operacoes_.constFind(metodo);
  if (op == operacoes_.cend()) {
    falha(QStringLiteral("O serviço não tem o método ") + metodo + QLatin1Char('.'));
    return std::nullopt;
  }
  QNetworkAccessManager gerente;
  QNetworkRequest pedido{QUrl(endpoint_)};
  pedido.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
  pedido.setRawHeader("SOAPAction", '"' + op->soapAction.toUtf8() + '"');
  QNetworkReply* resposta = gerente.post(pedido, envelopeSoap(metodo, *op, argumentos));
  const bool aTempo = AguardaResposta(resposta, timeoutMs_);
  std::optional<QString> resultado;
  const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (!aTempo) {
    falha(QStringLiteral("Tempo de espera esgotado (%1 ms) aguardando o serviço.").arg(timeoutMs_));
  } else if (status == 0) {
    falha(QStringLiteral("Falha de conexão com o serviço: ") + resposta->errorString());
  } else {
    const LeituraSoap r = leRespostaSoap(resposta->readAll());
    if (r.falha) falha(QStringLiteral("Falha SOAP: ") + r.texto);
    else if (status >= 400) falha(QStringLiteral("Erro HTTP %1 do serviço.").arg(status));
    else if (!r.erro.isEmpty()) falha(r.erro);
    else resultado = r.texto;
  }
  delete resposta;
  return resultado;
}

}  // namespace net
