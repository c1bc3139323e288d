#include "tests/support/rede/ProxyAtraso.h"

#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <utility>

namespace testkit {

namespace {

qint64 agoraUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool escreveTudo(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w <= 0) return false;
    p += w;
    n -= size_t(w);
  }
  return true;
}

int conecta(const std::string& host, int porta) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(porta));
  ::inet_pton(AF_INET, host.c_str(), &a.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  const int um = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
  return fd;
}

}  // namespace

// What the client of one connection has sent so far, read as the protocol's messages.
struct ProxyAtraso::Par {
  bool inicio = true;      // untyped start-up packets (SSL request, start-up message)
  bool novaIda = true;     // the server answered since the client last sent
  char cabecalho[5]{};
  int noCabecalho = 0;
  long restante = 0;  // bytes of the current message still to come
  char tipo = 0;      // of the current message
  std::string texto;  // its start, while the statements are shown
};

namespace {
// VESK_IDAS_MOSTRA set: each round trip's statements go to the standard error as they pass, so
// that a figure can be read statement by statement.
bool mostraIdas() {
  static const bool m = qEnvironmentVariableIsSet("VESK_IDAS_MOSTRA");
  return m;
}
// An EXECUTE is shown with the text its PREPARE gave the name.
void mostra(long ida, char tipo, const std::string& texto) {
  static std::map<std::string, std::string> preparados;
  std::string t = texto;
  const auto nome = [&](size_t inicio) {
    const size_t fim = t.find_first_of(" (", inicio);
    return t.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
  };
  if (t.rfind("PREPARE ", 0) == 0) preparados[nome(8)] = t.substr(t.find(" AS ") + 4);
  if (t.rfind("EXECUTE ", 0) == 0)
    if (const auto it = preparados.find(nome(8)); it != preparados.end()) t = "EXECUTE " + it->second;
  t = t.substr(0, 220);
  for (char& ch : t)
    if (ch == '\0' || ch == '\n') ch = ' ';
  std::fprintf(stderr, "[ida %ld] %c %s\n", ida, tipo, t.c_str());
}
}  // namespace

std::string ProxyAtraso::Contagem::texto() const {
  std::string s = std::to_string(idas) + " idas (";
  bool primeiro = true;
  for (const auto& [tipo, n] : porTipo) {
    if (!primeiro) s += ", ";
    primeiro = false;
    s += tipo;
    s += ' ' + std::to_string(n);
  }
  return s + ")";
}

ProxyAtraso::ProxyAtraso(const std::string& host, int port, double atrasoMs)
    : host_(host), portaServidor_(port), atrasoUs_(qint64(atrasoMs * 1000)) {
  escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t tam = sizeof a;
  if (escuta_ < 0 || ::bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(escuta_, 64) != 0 ||
      ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &tam) != 0 || ::pipe(acorda_) != 0) {
    if (escuta_ >= 0) ::close(escuta_);
    escuta_ = -1;
    return;
  }
  porta_ = ntohs(a.sin_port);
  aceitador_ = std::thread([this] { aceita(); });
}

ProxyAtraso::ProxyAtraso(const QString& textoConexao, double atrasoMs) : ProxyAtraso(
      [&] {
        const auto m = QRegularExpression(QStringLiteral("(?i)(?:^|;)\\s*host\\s*=\\s*([^;]*)")).match(textoConexao);
        return (m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral("127.0.0.1")).toStdString();
      }(),
      [&] {
        const auto m = QRegularExpression(QStringLiteral("(?i)(?:^|;)\\s*port\\s*=\\s*(\\d+)")).match(textoConexao);
        return m.hasMatch() ? m.captured(1).toInt() : 5432;
      }(),
      atrasoMs) {
  QString t = textoConexao;
  t.replace(QRegularExpression(QStringLiteral("(?i)((?:^|;)\\s*port\\s*=\\s*)\\d+")), QStringLiteral("\\1%1").arg(porta_));
  t.replace(QRegularExpression(QStringLiteral("(?i)((?:^|;)\\s*host\\s*=\\s*)[^;]*")), QStringLiteral("\\1127.0.0.1"));
  texto_ = t;
}

ProxyAtraso::~ProxyAtraso() {
  parando_ = true;
  if (acorda_[1] >= 0) {
    const char c = 0;
    [[maybe_unused]] const ssize_t w = ::write(acorda_[1], &c, 1);
  }
  if (aceitador_.joinable()) aceitador_.join();
  for (std::thread& t : pares_) t.join();
  for (int fd : {escuta_, acorda_[0], acorda_[1]})
    if (fd >= 0) ::close(fd);
}

void ProxyAtraso::aceita() {
  for (;;) {
    pollfd fds[2] = {{escuta_, POLLIN, 0}, {acorda_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (parando_ || (fds[1].revents & POLLIN)) return;
    const int cliente = ::accept(escuta_, nullptr, nullptr);
    if (cliente < 0) continue;
    const int um = 1;
    ::setsockopt(cliente, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    pares_.emplace_back([this, cliente] { serve(cliente); });
  }
}

void ProxyAtraso::conta(Par& par, const char* dados, long n) {
  std::lock_guard<std::mutex> trava(mutex_);
  while (n > 0) {
    if (par.restante > 0) {
      const long k = std::min(par.restante, n);
      const bool guarda = guarda_ && (par.tipo == 'Q' || par.tipo == 'P');
      if (guarda) par.texto.append(dados, size_t(k));
      else if (mostraIdas() && par.texto.size() < 400) par.texto.append(dados, size_t(std::min<long>(k, 400)));
      par.restante -= k;
      if (par.restante == 0 && (par.tipo == 'Q' || par.tipo == 'P')) {
        // A parse's text follows its statement's name; both end in a zero byte.
        std::string t = par.tipo == 'P' ? par.texto.substr(par.texto.find('\0') + 1) : par.texto;
        if (mostraIdas()) mostra(contagem_.idas, par.tipo, t);
        if (guarda) textos_.emplace_back(par.tipo, t.substr(0, t.find('\0')));
      }
      dados += k;
      n -= k;
      continue;
    }
    const int tamCabecalho = par.inicio ? 4 : 5;
    const int k = int(std::min<long>(tamCabecalho - par.noCabecalho, n));
    std::memcpy(par.cabecalho + par.noCabecalho, dados, size_t(k));
    par.noCabecalho += k;
    dados += k;
    n -= k;
    if (par.noCabecalho < tamCabecalho) continue;
    par.noCabecalho = 0;
    const unsigned char* c = reinterpret_cast<const unsigned char*>(par.cabecalho + (par.inicio ? 0 : 1));
    const long tamanho = long(quint32(c[0]) << 24 | quint32(c[1]) << 16 | quint32(c[2]) << 8 | c[3]);
    par.restante = std::max(0L, tamanho - 4);
    if (par.inicio) {
      // The SSL and GSS requests (80877103, 80877104) come before the start-up message itself.
      if (tamanho == 8 && par.restante == 4 && n >= 4) {
        const unsigned char* v = reinterpret_cast<const unsigned char*>(dados);
        const quint32 codigo = quint32(v[0]) << 24 | quint32(v[1]) << 16 | quint32(v[2]) << 8 | v[3];
        if (codigo == 80877103u || codigo == 80877104u) continue;
      }
      par.inicio = false;
      ++contagem_.partidas;
      continue;
    }
    const char tipo = par.cabecalho[0];
    par.tipo = tipo;
    par.texto.clear();
    // Authentication ('p') belongs to the start; the farewell ('X') waits for no answer.
    if (tipo == 'p' || tipo == 'X') continue;
    ++contagem_.mensagens;
    ++contagem_.porTipo[tipo];
    if (par.novaIda) {
      par.novaIda = false;
      ++contagem_.idas;
    }
  }
}

void ProxyAtraso::serve(int cliente) {
  const int servidor = conecta(host_, portaServidor_);
  if (servidor < 0) {
    ::close(cliente);
    return;
  }
  Par par;
  std::deque<std::pair<qint64, std::string>> fila;  // the client's bytes and when they go on
  char buf[65536];
  bool aberto = true;
  while (aberto && !parando_) {
    int espera = 100;
    if (!fila.empty()) espera = int(std::max<qint64>(0, (fila.front().first - agoraUs() + 999) / 1000));
    pollfd fds[3] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}, {acorda_[0], POLLIN, 0}};
    if (::poll(fds, 3, std::min(espera, 100)) < 0) continue;
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = ::recv(cliente, buf, sizeof buf, 0);
      if (n <= 0) {
        aberto = false;
      } else {
        conta(par, buf, long(n));
        fila.emplace_back(agoraUs() + atrasoUs_.load(), std::string(buf, size_t(n)));
      }
    }
    while (!fila.empty() && fila.front().first <= agoraUs()) {
      if (!escreveTudo(servidor, fila.front().second.data(), fila.front().second.size())) aberto = false;
      fila.pop_front();
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = ::recv(servidor, buf, sizeof buf, 0);
      if (n <= 0 || !escreveTudo(cliente, buf, size_t(n))) {
        aberto = false;
      } else {
        std::lock_guard<std::mutex> trava(mutex_);
        par.novaIda = true;
      }
    }
  }
  for (const auto& [quando, dados] : fila) escreveTudo(servidor, dados.data(), dados.size());
  ::close(servidor);
  ::close(cliente);
}

ProxyAtraso::Contagem ProxyAtraso::contagem() const {
  std::lock_guard<std::mutex> trava(mutex_);
  return contagem_;
}

void ProxyAtraso::zera() {
  std::lock_guard<std::mutex> trava(mutex_);
  contagem_ = {};
}

std::vector<std::pair<char, std::string>> ProxyAtraso::textos() {
  std::lock_guard<std::mutex> trava(mutex_);
  return std::exchange(textos_, {});
}

}  // namespace testkit
