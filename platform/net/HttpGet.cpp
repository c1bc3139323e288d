#include "platform/net/HttpGet.h"

#include "platform/net/Espera.h"
#include "platform/vb/Cp1252.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>

namespace net {

namespace {

// The charset parameter of a Content-Type, lower-cased; empty when it has none.
QString charsetDoTipo(const QString& tipo) {
  const QStringList partes = tipo.split(QLatin1Char(';'));
  for (qsizetype i = 1; i < partes.size(); ++i) {
    const QString p = partes[i].trimmed();
    const qsizetype igual = p.indexOf(QLatin1Char('='));
    if (igual < 0 || p.left(igual).trimmed().compare(QLatin1String("charset"), Qt::CaseInsensitive) != 0) continue;
    QString v = p.mid(igual + 1).trimmed();
    if (v.size() >= 2 && (v.startsWith(QLatin1Char('"')) || v.startsWith(QLatin1Char('\''))) && v.endsWith(v[0]))
      v = v.mid(1, v.size() - 2);
    return v.trimmed().toLower();
  }
  return {};
}

// The encoding an XML declaration at the start of the body names, lower-cased.
QString codificacaoDeclarada(const QByteArray& corpo) {
  static const QRegularExpression declaracao(
      QStringLiteral("^\\s*<\\?xml\\b[^>]*?\\bencoding\\s*=\\s*([\"'])\\s*([A-Za-z0-9._:-]+)\\s*\\1"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = declaracao.match(QString::fromLatin1(corpo.left(512)));
  return m.hasMatch() ? m.captured(2).toLower() : QString();
}

bool ehWindows1252(const QString& nome) {
  static const QStringList nomes = {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1", "l1",
                                    "windows-1252", "cp1252", "x-cp1252", "us-ascii", "ascii", "cp819", "ibm819"};
  return nomes.contains(nome);
}

// Decodes by a name; nullopt when the name is none this side knows.
std::optional<QString> decodificaComo(const QString& nome, const QByteArray& corpo) {
  if (nome == QLatin1String("utf-8") || nome == QLatin1String("utf8")) {
    // A service that labels its Latin-1 as UTF-8: accented Windows-1252 text all but never
    // reads as valid UTF-8, so bytes that do not are taken in that code page.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8.decode(corpo);
    return utf8.hasError() ? vb::fromCp1252(corpo) : t;
  }
  if (ehWindows1252(nome)) return vb::fromCp1252(corpo);
  QStringDecoder d(nome.toLatin1().constData());
  if (!d.isValid()) return std::nullopt;
  return d.decode(corpo);
}

}  // namespace

QString TextoResposta(const QByteArray& corpo, const QString& tipoConteudo, SemCodificacao semCodificacao) {
  const QString doTipo = charsetDoTipo(tipoConteudo);
  if (!doTipo.isEmpty())
    if (auto t = decodificaComo(doTipo, corpo)) return *t;
  if (corpo.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(corpo.mid(3));
  if (corpo.startsWith("\xFF\xFE") || corpo.startsWith("\xFE\xFF")) {
    QStringDecoder d(QStringDecoder::Utf16);
    return d.decode(corpo);
  }
  const QString declarada = codificacaoDeclarada(corpo);
  if (!declarada.isEmpty())
    if (auto t = decodificaComo(declarada, corpo)) return *t;
  if (semCodificacao == SemCodificacao::Utf8) return QString::fromUtf8(corpo);
  // Accented text in Windows-1252 all but never reads as valid UTF-8.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString comoUtf8 = utf8.decode(corpo);
  if (!utf8.hasError()) return comoUtf8;
  return vb::fromCp1252(corpo);
}

std::optional<RespostaHttp> HttpGet(const QUrl& endereco, int limiteMs, SemCodificacao semCodificacao) {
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
    ok.corpo = TextoResposta(resposta->readAll(), resposta->header(QNetworkRequest::ContentTypeHeader).toString(),
                             semCodificacao);
    r = ok;
  }
  delete resposta;
  return r;
}

}  // namespace net
