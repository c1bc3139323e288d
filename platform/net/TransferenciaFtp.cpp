#include "platform/net/TransferenciaFtp.h"

#include "platform/settings/Settings.h"
#include "platform/vb/Cp1252.h"

#include <QMetaObject>
#include <QScopeGuard>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {

int tempoFtpMs(const char* chave, int padrao) {
  bool ok = false;
  const int v = settings::GetSetting(QStringLiteral("Vesk"), QStringLiteral("FTP"), QString::fromLatin1(chave))
                    .trimmed()
                    .toInt(&ok);
  return ok && v > 0 ? v : padrao;
}

long segundosFtp(int ms) { return long((ms + 999) / 1000); }

void iniciaCurlUmaVez() {
  static std::once_flag feito;
  std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t gravaFtpNoArquivo(char* dados, size_t tamanho, size_t n, void* alvo) {
  auto* f = static_cast<QSaveFile*>(alvo);
  const qint64 bytes = qint64(tamanho * n);
  return f->write(dados, bytes) == bytes ? size_t(bytes) : 0;
}

size_t descartaFtp(char*, size_t tamanho, size_t n, void*) { return tamanho * n; }

// The server's last reply, each of its lines as it came: a multi-line reply ("530-..." up to
// "530 ...") whole.
struct RespostaFtp {
  QList<QByteArray> linhas;
  QByteArray aberta;  // the code of a multi-line reply not yet ended

  void recebe(const QByteArray& bytes) {
    for (QByteArray linha : bytes.split('\n')) {
      while (linha.endsWith('\r')) linha.chop(1);
      if (linha.trimmed().isEmpty()) continue;
      if (!aberta.isEmpty()) {
        linhas.append(linha);
        if (linha.startsWith(aberta + ' ')) aberta.clear();
        continue;
      }
      linhas = {linha};
      const bool codigo = linha.size() >= 4 && std::all_of(linha.begin(), linha.begin() + 3, [](char c) {
        return c >= '0' && c <= '9';
      });
      if (codigo && linha[3] == '-') aberta = linha.left(3);
    }
  }
  bool vazia() const { return linhas.isEmpty(); }
  bool comeca(const char* codigo) const { return !linhas.isEmpty() && linhas.first().startsWith(codigo); }
  void limpa() {
    linhas.clear();
    aberta.clear();
  }
};

int respostaFtp(CURL*, curl_infotype tipo, char* dados, size_t n, void* alvo) {
  if (tipo == CURLINFO_HEADER_IN) static_cast<RespostaFtp*>(alvo)->recebe(QByteArray(dados, qsizetype(n)));
  return 0;
}

// A refusal whose reply asks for an encrypted session: the login was never judged.
bool pedeTls(const QString& resposta) {
  static const QRegularExpression tls(QStringLiteral("\\b(TLS|SSL|encrypt\\w*|AUTH)\\b"),
                                      QRegularExpression::CaseInsensitiveOption);
  return (resposta.startsWith(QLatin1String("530")) || resposta.startsWith(QLatin1String("534")) ||
          resposta.startsWith(QLatin1String("550")) || resposta.startsWith(QLatin1String("521"))) &&
         tls.match(resposta).hasMatch();
}

// A reply as the server wrote it, its lines one under the other: UTF-8 when it is valid UTF-8,
// else Windows-1252 (the older servers' own code page, whose dashes and quotes Latin-1 lacks);
// control characters dropped.
QString textoDoServidor(const RespostaFtp& resposta) {
  const QByteArray bytes = resposta.linhas.join('\n');
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString t = utf8.decode(bytes);
  if (utf8.hasError()) t = vb::fromCp1252(bytes);
  QStringList linhas = t.split(QLatin1Char('\n'));
  for (QString& l : linhas) {
    l.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    l = l.trimmed();
  }
  return linhas.join(QLatin1Char('\n'));
}

// Why OpenSSL did not trust a certificate, in the administrator's words; empty when unknown.
QString motivoCertificado(long erro) {
  switch (erro) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT: return QStringLiteral("certificado autoassinado");
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN: return QStringLiteral("cadeia assinada por uma autoridade desconhecida");
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE: return QStringLiteral("assinado por uma autoridade desconhecida");
    case X509_V_ERR_CERT_HAS_EXPIRED: return QStringLiteral("certificado vencido");
    case X509_V_ERR_CERT_NOT_YET_VALID: return QStringLiteral("certificado ainda não válido");
    case X509_V_ERR_CERT_REVOKED: return QStringLiteral("certificado revogado");
    case X509_V_ERR_HOSTNAME_MISMATCH: return QStringLiteral("o certificado não é do nome do servidor");
    default: return {};
  }
}

QString textoErroCurl(CURLcode c) {
  switch (c) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return QStringLiteral("Endereço do servidor FTP inválido.");
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("Servidor FTP não encontrado.");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("Não foi possível conectar-se ao servidor FTP.");
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("O servidor FTP não respondeu a tempo.");
    case CURLE_LOGIN_DENIED: return QStringLiteral("O servidor FTP recusou o usuário ou a senha.");
    case CURLE_REMOTE_ACCESS_DENIED: return QStringLiteral("O servidor FTP recusou o acesso à pasta ou ao arquivo.");
    case CURLE_REMOTE_FILE_NOT_FOUND: return QStringLiteral("Arquivo não encontrado no servidor FTP.");
    case CURLE_ABORTED_BY_CALLBACK: return QStringLiteral("Comando FTP cancelado.");
    case CURLE_WRITE_ERROR: return QStringLiteral("Não foi possível gravar o arquivo recebido.");
    case CURLE_PEER_FAILED_VERIFICATION:
      return QStringLiteral("O certificado do servidor FTP não é reconhecido como confiável.");
    case CURLE_SSL_CACERT_BADFILE:
      return QStringLiteral("O arquivo do certificado confiável do servidor FTP não pôde ser lido.");
    case CURLE_USE_SSL_FAILED:
      return QStringLiteral("O servidor FTP não oferece conexão segura (TLS), que a configuração exige.");
    case CURLE_SSL_CONNECT_ERROR: return QStringLiteral("Falha na conexão segura com o servidor FTP.");
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return QStringLiteral("O servidor FTP encerrou a conexão sem responder.");
    case CURLE_SEND_ERROR: return QStringLiteral("A conexão com o servidor FTP caiu durante o envio.");
    case CURLE_PARTIAL_FILE: return QStringLiteral("A transferência do arquivo foi interrompida antes do fim.");
    case CURLE_UPLOAD_FAILED: return QStringLiteral("O servidor FTP recusou o arquivo enviado.");
    case CURLE_REMOTE_DISK_FULL: return QStringLiteral("O servidor FTP não tem espaço para o arquivo.");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT: return QStringLiteral("O servidor FTP deu uma resposta que não se esperava.");
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_PORT_FAILED:
      return QStringLiteral("Não foi possível abrir a conexão de dados com o servidor FTP.");
    case CURLE_FTP_COULDNT_RETR_FILE: return QStringLiteral("O servidor FTP não entregou o arquivo.");
    case CURLE_OUT_OF_MEMORY: return QStringLiteral("Memória insuficiente para a transferência FTP.");
    default: return QStringLiteral("Falha na comunicação com o servidor FTP.");
  }
}

QString impressaoDe(X509* certificado) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (!certificado || X509_digest(certificado, EVP_sha256(), md, &n) != 1) return {};
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(md), int(n)).toHex(':').toUpper());
}

}  // namespace

QString NormalizaImpressaoDigital(const QString& texto) {
  QString hex;
  for (QChar c : texto)
    if (c != QLatin1Char(':') && !c.isSpace()) hex += c.toUpper();
  static const QRegularExpression sha256(QStringLiteral("^[0-9A-F]{64}$"));
  if (!sha256.match(hex).hasMatch()) return {};
  return QString::fromLatin1(QByteArray::fromHex(hex.toLatin1()).toHex(':').toUpper());
}

struct TransferenciaFtp::Estado {
  CURL* curl = nullptr;
  std::thread trabalho;
  std::atomic<bool> executando{false};
  std::atomic<bool> cancelar{false};
  unsigned comandos = 0;  // commands started, in the object's thread
  mutable std::mutex m;
  QString erro;
  qint64 tamanhoInformado = -1;  // of the last "get" (worker thread; read once it ended)
  QString pastaRemota;  // the folder of the last "cd", relative to the address's own folder
  SegurancaFtp seguranca;   // of the running command
  QString impressaoEsperada;  // normalised; empty: none configured
  QString impressaoVista;     // of the server's certificate in the last handshake
  bool impressaoRecusada = false;
  long erroCertificado = X509_V_OK;  // OpenSSL's first refusal of the last handshake
  bool falhaCertificado = false;  // of the running command (worker thread)
  bool falhaCertificadoFinal = false;  // of the last command that ended, under m
  // The control connection's socket (the one to the address's port) and the port; the reply
  // of the running command, which a closing control connection still adds its last words to.
  curl_socket_t controle = CURL_SOCKET_BAD;
  int portaControle = 21;
  RespostaFtp* resposta = nullptr;

  ~Estado() {
    if (curl) curl_easy_cleanup(curl);
  }

  // Runs in the worker thread; answers the error text (empty on success).
  QString roda(const QString& comando, const QString& url, const QString& usuario, const QString& senha);
  // Fetches into destino, sends origem, or (neither) changes into the folder.
  QString transfere(const QString& urlBase, const QString& caminho, const QString& usuario, const QString& senha,
                    QSaveFile* destino, QFile* origem = nullptr);
  // One certificate of the server's chain during the handshake (OpenSSL's callback).
  int verifica(int preverificado, X509_STORE_CTX* ctx) {
    if (!preverificado && erroCertificado == X509_V_OK) erroCertificado = X509_STORE_CTX_get_error(ctx);
    if (X509_STORE_CTX_get_error_depth(ctx) != 0) return impressaoEsperada.isEmpty() ? preverificado : 1;
    impressaoVista = impressaoDe(X509_STORE_CTX_get_current_cert(ctx));
    if (impressaoEsperada.isEmpty()) return preverificado;
    if (impressaoVista == impressaoEsperada) return 1;
    impressaoRecusada = true;
    return 0;
  }
};

namespace {

// The sockets libcurl opens: the one to the address's own port is the control connection.
curl_socket_t abreSoqueteFtp(void* alvo, curlsocktype, curl_sockaddr* endereco) {
  auto* e = static_cast<TransferenciaFtp::Estado*>(alvo);
  const curl_socket_t s = ::socket(endereco->family, endereco->socktype, endereco->protocol);
  int porta = -1;
  if (endereco->family == AF_INET) porta = ntohs(reinterpret_cast<const sockaddr_in*>(&endereco->addr)->sin_port);
  else if (endereco->family == AF_INET6) porta = ntohs(reinterpret_cast<const sockaddr_in6*>(&endereco->addr)->sin6_port);
  if (s != CURL_SOCKET_BAD && porta == e->portaControle) e->controle = s;
  return s;
}

// A control connection libcurl closes after a transfer broke off (it stops reading at the data's
// end) may still hold the server's last reply, a 421 that ended the session: it is read first.
// Only a reply in the clear is taken: on a session under TLS what waits there is the server's
// encrypted records (whose first byte, the record's type, is never a digit).
int fechaSoqueteFtp(void* alvo, curl_socket_t s) {
  auto* e = static_cast<TransferenciaFtp::Estado*>(alvo);
  if (s == e->controle) {
    if (e->resposta && !e->resposta->comeca("4") && !e->resposta->comeca("5")) {
      char bytes[4096];
      const ssize_t n = ::recv(s, bytes, sizeof bytes, MSG_DONTWAIT);
      const auto digito = [&bytes](int i) { return bytes[i] >= '0' && bytes[i] <= '9'; };
      if (n >= 4 && digito(0) && digito(1) && digito(2) && (bytes[3] == ' ' || bytes[3] == '-'))
        e->resposta->recebe(QByteArray(bytes, qsizetype(n)));
    }
    e->controle = CURL_SOCKET_BAD;
  }
  return ::close(s);
}

size_t leFtpDoArquivo(char* dados, size_t tamanho, size_t n, void* alvo) {
  const qint64 lidos = static_cast<QFile*>(alvo)->read(dados, qint64(tamanho * n));
  return lidos < 0 ? size_t(CURL_READFUNC_ABORT) : size_t(lidos);
}

int progressoFtp(void* alvo, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(alvo)->load() ? 1 : 0;
}

int indiceEstadoSsl() {
  static const int i = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return i;
}

// OpenSSL's check of each certificate of the server's chain: notes the server's own
// certificate's fingerprint and, with one configured, trusts that certificate alone.
int verificaCertificadoFtp(int preverificado, X509_STORE_CTX* ctx) {
  SSL* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(ctx, SSL_get_ex_data_X509_STORE_CTX_idx()));
  auto* e = ssl ? static_cast<TransferenciaFtp::Estado*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), indiceEstadoSsl()))
                : nullptr;
  if (!e) return preverificado;
  return e->verifica(preverificado, ctx);
}

CURLcode preparaSslFtp(CURL*, void* sslctx, void* alvo) {
  auto* ctx = static_cast<SSL_CTX*>(sslctx);
  SSL_CTX_set_ex_data(ctx, indiceEstadoSsl(), alvo);
  // libcurl set the mode already (none when a fingerprint decides); the check is ours.
  const auto* e = static_cast<TransferenciaFtp::Estado*>(alvo);
  SSL_CTX_set_verify(ctx, e->impressaoEsperada.isEmpty() ? SSL_CTX_get_verify_mode(ctx) : SSL_VERIFY_PEER,
                     &verificaCertificadoFtp);
  return CURLE_OK;
}

// The address without its user part, with a scheme; an invalid one stays invalid.
QUrl enderecoFtp(const QString& texto) {
  QString t = texto.trimmed();
  if (!t.contains(QStringLiteral("://"))) t.prepend(QStringLiteral("ftp://"));
  QUrl u(t, QUrl::TolerantMode);
  u.setUserInfo({});
  return u;
}

}  // namespace

QString TransferenciaFtp::Estado::transfere(const QString& urlBase, const QString& caminho, const QString& usuario,
                                            const QString& senha, QSaveFile* destino, QFile* origem) {
  QUrl u = enderecoFtp(urlBase);
  if (!u.isValid() || u.host().isEmpty()) return QStringLiteral("Endereço do servidor FTP inválido.");
  QString base = u.path();
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  u.setPath(base + caminho);
  const QByteArray endereco = u.toString(QUrl::FullyEncoded).toUtf8();
  const QByteArray usr = usuario.toUtf8(), pwd = senha.toUtf8();
  if (!curl) curl = curl_easy_init();
  if (!curl) return QStringLiteral("Falha na comunicação com o servidor FTP.");
  // The handle keeps its connection between commands; its options are set anew each time.
  curl_easy_reset(curl);
  char detalhe[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detalhe);
  curl_easy_setopt(curl, CURLOPT_URL, endereco.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
  curl_easy_setopt(curl, CURLOPT_USERNAME, usr.constData());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, pwd.constData());
  const QByteArray certificado = QFile::encodeName(seguranca.certificado);
  curl_easy_setopt(curl, CURLOPT_USE_SSL,
                   long(seguranca.exigeTls()                              ? CURLUSESSL_ALL
                        : seguranca.tls == SegurancaFtp::Tls::Nenhum ? CURLUSESSL_NONE
                                                                          : CURLUSESSL_TRY));
  if (!certificado.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, certificado.constData());
  if (!impressaoEsperada.isEmpty()) {
    // The fingerprint names the certificate itself: neither its signer nor its names count.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
  }
  curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &preparaSslFtp);
  curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, this);
  impressaoRecusada = false;
  erroCertificado = X509_V_OK;
  RespostaFtp resposta;
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &respostaFtp);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &resposta);
  portaControle = u.port(u.scheme() == QLatin1String("ftps") ? 990 : 21);
  this->resposta = &resposta;
  const auto semResposta = qScopeGuard([this] { this->resposta = nullptr; });
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &abreSoqueteFtp);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &fechaSoqueteFtp);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(tempoFtpMs("TempoConexao", 30000)));
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, segundosFtp(tempoFtpMs("TempoResposta", 60000)));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, segundosFtp(tempoFtpMs("TempoParado", 60000)));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &progressoFtp);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelar);
  if (origem) {
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &leFtpDoArquivo);
    curl_easy_setopt(curl, CURLOPT_READDATA, origem);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(origem->size()));
  } else if (destino) {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &gravaFtpNoArquivo);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, destino);
  } else {
    // A folder: libcurl changes into it and transfers nothing.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &descartaFtp);
  }
  CURLcode c = curl_easy_perform(curl);
  // A session kept from the last command that the server or a router on the way has dropped
  // meanwhile (or that the server closes with a 421 when the command comes, as an idle session's
  // end) fails its first exchange with nothing moved: the command runs once more on a
  // connection of its own.
  long novas = 0;
  curl_off_t baixados = 0, enviados = 0;
  curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &novas);
  curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &baixados);
  curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &enviados);
  const bool caiu = c == CURLE_RECV_ERROR || c == CURLE_SEND_ERROR || c == CURLE_GOT_NOTHING ||
                   (c == CURLE_OPERATION_TIMEDOUT && resposta.comeca("421"));
  if (caiu && novas == 0 && baixados == 0 && enviados == 0 && !cancelar.load() && (!destino || destino->pos() == 0) &&
      (!origem || origem->seek(0))) {
    detalhe[0] = 0;
    resposta.limpa();
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    c = curl_easy_perform(curl);
  }
  if (c == CURLE_OK && destino) {
    // The size the server gave (SIZE or the transfer's reply) against the bytes that came.
    curl_off_t informado = -1, recebido = 0;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &informado);
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &recebido);
    tamanhoInformado = informado;
    if (informado >= 0 && informado != recebido)
      return QStringLiteral("O arquivo veio com %1 bytes; o servidor informou %2 bytes.").arg(recebido).arg(informado);
  }
  if (c == CURLE_OK) return {};
  curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &baixados);
  curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &enviados);
  QString texto = textoErroCurl(c);
  if (impressaoRecusada) {
    texto = QStringLiteral("O certificado do servidor FTP não é o configurado como confiável (impressão digital "
                           "SHA-256 do servidor: %1).")
                .arg(impressaoVista);
    falhaCertificado = true;
    return texto;
  }
  // The server's own words beside ours when it refused: a 530 may ask for TLS rather than
  // say the password is wrong. libcurl's own texts (English) are never shown.
  const QString doServidor = textoDoServidor(resposta);
  const bool recusa = doServidor.size() > 3 && (doServidor[0] == QLatin1Char('4') || doServidor[0] == QLatin1Char('5'));
  if (recusa && pedeTls(doServidor))
    texto = QStringLiteral("O servidor FTP exige conexão segura (TLS), que a configuração não pede.");
  // A 421 is the server closing the session, which libcurl reports as a time-out: before any
  // byte moved it refused the service (busy, out of service, too many users), half-way through
  // a file it broke the transfer off.
  else if (recusa && doServidor.startsWith(QLatin1String("421")))
    texto = baixados > 0 || enviados > 0 ? textoErroCurl(CURLE_PARTIAL_FILE)
                                         : QStringLiteral("O servidor FTP recusou o atendimento e encerrou a conexão.");
  QString d;
  if (recusa) d = QStringLiteral("resposta do servidor: ") + doServidor;
  else if (c == CURLE_PEER_FAILED_VERIFICATION) d = motivoCertificado(erroCertificado);
  if (!senha.isEmpty()) d.replace(senha, QStringLiteral("***"));
  if (!d.isEmpty()) texto += QStringLiteral(" (") + d + QLatin1Char(')');
  if (c == CURLE_PEER_FAILED_VERIFICATION || c == CURLE_SSL_CACERT_BADFILE) {
    falhaCertificado = true;
    // What the administrator compares with the server's own before trusting it.
    if (!impressaoVista.isEmpty() && c == CURLE_PEER_FAILED_VERIFICATION)
      texto += QStringLiteral(" Impressão digital SHA-256 do certificado do servidor: ") + impressaoVista + QLatin1Char('.');
  }
  return texto;
}

QString TransferenciaFtp::Estado::roda(const QString& comando, const QString& url, const QString& usuario,
                                       const QString& senha) {
  falhaCertificado = false;
  impressaoEsperada = NormalizaImpressaoDigital(seguranca.impressaoDigital);
  if (!seguranca.impressaoDigital.trimmed().isEmpty() && impressaoEsperada.isEmpty())
    return QStringLiteral("A impressão digital configurada para o servidor FTP não é um SHA-256 (64 dígitos hexadecimais).");
  const QString c = comando.trimmed();
  const int espaco = c.indexOf(QLatin1Char(' '));
  const QString verbo = (espaco < 0 ? c : c.left(espaco)).toLower();
  const QString resto = espaco < 0 ? QString() : c.mid(espaco + 1).trimmed();
  if (verbo == QLatin1String("quit")) {
    if (curl) curl_easy_cleanup(curl);
    curl = nullptr;
    pastaRemota.clear();
    return {};
  }
  if (verbo == QLatin1String("cd")) {
    if (resto.isEmpty()) return QStringLiteral("Comando FTP sem a pasta: cd");
    QString pasta = resto.startsWith(QLatin1Char('/')) ? resto.mid(1)
                    : pastaRemota.isEmpty()           ? resto
                                                      : pastaRemota + QLatin1Char('/') + resto;
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    const QString erro = transfere(url, pasta, usuario, senha, nullptr);
    if (erro.isEmpty()) pastaRemota = pasta.chopped(1);
    return erro;
  }
  if (verbo == QLatin1String("get")) {
    // "get <remote> <local path>": the remote name holds no blank; the local path is the rest.
    const int sep = resto.indexOf(QLatin1Char(' '));
    if (sep < 0) return QStringLiteral("Comando FTP incompleto: get ") + resto;
    const QString remoto = resto.left(sep);
    const QString local = resto.mid(sep + 1).trimmed();
    QSaveFile destino(local);
    if (!destino.open(QIODevice::WriteOnly))
      return QStringLiteral("Não foi possível criar o arquivo ") + local + QStringLiteral(" (") + destino.errorString() +
             QLatin1Char(')');
    const QString caminho = pastaRemota.isEmpty() ? remoto : pastaRemota + QLatin1Char('/') + remoto;
    tamanhoInformado = -1;
    QString erro = transfere(url, caminho, usuario, senha, &destino);
    // The local file appears only when the whole file came.
    if (!erro.isEmpty()) {
      destino.cancelWriting();
      return erro;
    }
    if (!destino.commit())
      return QStringLiteral("Não foi possível gravar o arquivo ") + local + QStringLiteral(" (") + destino.errorString() +
             QLatin1Char(')');
    return {};
  }
  if (verbo == QLatin1String("put")) {
    // "put <local path> <remote name>": the remote name holds no blank; the local path is the rest.
    const int sep = resto.lastIndexOf(QLatin1Char(' '));
    if (sep < 0) return QStringLiteral("Comando FTP incompleto: put ") + resto;
    const QString local = resto.left(sep).trimmed();
    const QString remoto = resto.mid(sep + 1);
    QFile origem(local);
    if (!origem.open(QIODevice::ReadOnly))
      return QStringLiteral("Não foi possível ler o arquivo ") + local + QStringLiteral(" (") + origem.errorString() +
             QLatin1Char(')');
    const QString caminho = pastaRemota.isEmpty() ? remoto : pastaRemota + QLatin1Char('/') + remoto;
    return transfere(url, caminho, usuario, senha, nullptr, &origem);
  }
  return QStringLiteral("Comando FTP desconhecido: ") + verbo;
}

TransferenciaFtp::TransferenciaFtp(QObject* parent) : QObject(parent), e_(std::make_unique<Estado>()) {
  iniciaCurlUmaVez();
}

TransferenciaFtp::~TransferenciaFtp() { Cancel(); }

void TransferenciaFtp::setURL(const QString& url) { url_ = url; }
void TransferenciaFtp::setUserName(const QString& usuario) { usuario_ = usuario; }
void TransferenciaFtp::setPassword(const QString& senha) { senha_ = senha; }
void TransferenciaFtp::setSeguranca(const SegurancaFtp& seguranca) { seguranca_ = seguranca; }

bool TransferenciaFtp::FalhaCertificado() const {
  std::lock_guard<std::mutex> l(e_->m);
  return e_->falhaCertificadoFinal;
}

bool TransferenciaFtp::StillExecuting() const { return e_->executando.load(); }

QString TransferenciaFtp::ErroAtual() const {
  std::lock_guard<std::mutex> l(e_->m);
  return e_->erro;
}

qint64 TransferenciaFtp::TamanhoInformado() const {
  std::lock_guard<std::mutex> l(e_->m);
  return e_->tamanhoInformado;
}

void TransferenciaFtp::Cancel() {
  e_->cancelar = true;
  if (e_->trabalho.joinable()) e_->trabalho.join();
  e_->cancelar = false;
}

void TransferenciaFtp::Execute(const QString& comando) {
  Cancel();
  e_->executando = true;
  Estado* e = e_.get();
  const unsigned numero = ++e->comandos;
  e->seguranca = seguranca_;
  e->trabalho = std::thread([this, e, numero, comando, url = url_, usuario = usuario_, senha = senha_] {
    const QString erro = e->roda(comando, url, usuario, senha);
    {
      std::lock_guard<std::mutex> l(e->m);
      e->erro = erro;
      e->falhaCertificadoFinal = !erro.isEmpty() && e->falhaCertificado;
    }
    e->executando = false;
    // Delivered in the object's own thread; dropped if the object is gone by then, or if a
    // later command started meanwhile (its own end is the one a waiter is after).
    QMetaObject::invokeMethod(
        this, [this, e, numero] { if (numero == e->comandos) emit terminou(); }, Qt::QueuedConnection);
  });
}

}  // namespace net
