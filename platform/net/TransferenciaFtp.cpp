#include "platform/net/TransferenciaFtp.h"

#include "platform/settings/Settings.h"

#include <QMetaObject>
#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <atomic>
#include <curl/curl.h>
#include <mutex>
#include <thread>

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
    case CURLE_SSL_CONNECT_ERROR: return QStringLiteral("Falha na conexão segura com o servidor FTP.");
    default: return QStringLiteral("Falha na comunicação com o servidor FTP.");
  }
}

}  // namespace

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

  ~Estado() {
    if (curl) curl_easy_cleanup(curl);
  }

  // Runs in the worker thread; answers the error text (empty on success).
  QString roda(const QString& comando, const QString& url, const QString& usuario, const QString& senha);
  // Fetches into destino, sends origem, or (neither) changes into the folder.
  QString transfere(const QString& urlBase, const QString& caminho, const QString& usuario, const QString& senha,
                    QSaveFile* destino, QFile* origem = nullptr);
};

namespace {

size_t leFtpDoArquivo(char* dados, size_t tamanho, size_t n, void* alvo) {
  const qint64 lidos = static_cast<QFile*>(alvo)->read(dados, qint64(tamanho * n));
  return lidos < 0 ? size_t(CURL_READFUNC_ABORT) : size_t(lidos);
}

int progressoFtp(void* alvo, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(alvo)->load() ? 1 : 0;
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
  curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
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
  const CURLcode c = curl_easy_perform(curl);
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
  QString texto = textoErroCurl(c);
  QString d = QString::fromUtf8(detalhe).trimmed();
  if (d.isEmpty()) d = QString::fromUtf8(curl_easy_strerror(c));
  if (!senha.isEmpty()) d.replace(senha, QStringLiteral("***"));
  if (!d.isEmpty()) texto += QStringLiteral(" (") + d + QLatin1Char(')');
  return texto;
}

QString TransferenciaFtp::Estado::roda(const QString& comando, const QString& url, const QString& usuario,
                                       const QString& senha) {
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
  e->trabalho = std::thread([this, e, numero, comando, url = url_, usuario = usuario_, senha = senha_] {
    const QString erro = e->roda(comando, url, usuario, senha);
    {
      std::lock_guard<std::mutex> l(e->m);
      e->erro = erro;
    }
    e->executando = false;
    // Delivered in the object's own thread; dropped if the object is gone by then, or if a
    // later command started meanwhile (its own end is the one a waiter is after).
    QMetaObject::invokeMethod(
        this, [this, e, numero] { if (numero == e->comandos) emit terminou(); }, Qt::QueuedConnection);
  });
}

}  // namespace net
