#include "authorisers/troca/Troca.h"

#include "platform/net/Espera.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <climits>

namespace troca {

QString strSequenciaComunix;

void AguardaSegundos(int segundos) {
  net::SemEntradaUsuario semEntrada;
  ui::Clock& relogio = ui::clock();
  const qint64 fim = relogio.ticks() + qint64(segundos) * 1000;
  while (relogio.ticks() < fim) relogio.sleep(int(qMin<qint64>(fim - relogio.ticks(), 1000)));
}

bool ArquivoExiste(const QString& caminho) {
  if (caminho.isEmpty()) return false;
  const QFileInfo info(caminho);
  return info.exists() && info.isFile() && !info.isHidden();
}

bool AguardaArquivoSegundos(int segundos, const QString& caminho) {
  net::SemEntradaUsuario semEntrada;
  ui::Clock& relogio = ui::clock();
  const qint64 fim = relogio.ticks() + qint64(segundos) * 1000;
  for (;;) {
    if (relogio.ticks() >= fim) return false;
    if (!caminho.isEmpty() && QFileInfo::exists(caminho)) return true;
    relogio.sleep(int(qMin<qint64>(kPassoEsperaMs, fim - relogio.ticks())));
  }
}

void AguardaArquivo(const QString& caminho) {
  if (caminho.isEmpty()) return;
  net::SemEntradaUsuario semEntrada;
  ui::Clock& relogio = ui::clock();
  const qint64 fim = relogio.ticks() + 10000;
  while (relogio.ticks() < fim && !ArquivoExiste(caminho))
    relogio.sleep(int(qMin<qint64>(kPassoEsperaMs, fim - relogio.ticks())));
}

QString ArquivoSequencia(const QString& operacao) {
  return ui::App::Path() + QLatin1Char('/') + operacao.trimmed() + QStringLiteral(".ini");
}

bool GravaPrivado(const QString& caminho, const QByteArray& bytes) {
  constexpr QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  QFile f(caminho);
  // Created the owner's alone whatever the umask; one already there is closed before it
  // takes the new bytes.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, soDono)) return false;
  if (f.permissions() != soDono && !f.setPermissions(soDono)) return false;
  return f.write(bytes) == bytes.size() && f.flush();
}

namespace {
bool gravaLinhaSequencia(const QString& caminho, const QString& linha) {
  return GravaPrivado(caminho, vb::toCp1252(linha) + "\r\n");
}
}  // namespace

struct TravaSequencia::Dados {
  explicit Dados(const QString& arquivo) : trava(arquivo + QStringLiteral(".lock")) {}
  QLockFile trava;
  bool tida = false;
};

TravaSequencia::TravaSequencia(const QString& arquivo) : d_(std::make_unique<Dados>(arquivo)) {
  d_->trava.setStaleLockTime(30000);
  d_->tida = d_->trava.tryLock(10000);
}
TravaSequencia::~TravaSequencia() = default;
bool TravaSequencia::ok() const { return d_->tida; }

bool ProximaSequenciaIni(const QString& operacao) {
  const QString caminho = ArquivoSequencia(operacao);
  const TravaSequencia trava(caminho);
  if (!trava.ok()) return false;
  auto falha = [&] {
    QFile::remove(caminho);
    return false;
  };
  QFile f(caminho);
  if (f.exists()) {
    if (!f.open(QIODevice::ReadOnly)) return falha();
    QByteArray linha = f.readLine();
    f.close();
    while (linha.endsWith('\n') || linha.endsWith('\r')) linha.chop(1);
    strSequenciaComunix = vb::fromCp1252(linha);
    bool ok = false;
    const int n = strSequenciaComunix.trimmed().toInt(&ok);
    if (!ok || n < -32768 || n >= 32767) return falha();
    if (!gravaLinhaSequencia(caminho, QString::number(n + 1))) return falha();
    return true;
  }
  if (!gravaLinhaSequencia(caminho, QStringLiteral("1"))) return falha();
  strSequenciaComunix = QStringLiteral("1");
  if (!gravaLinhaSequencia(caminho, QStringLiteral("2"))) return falha();
  return true;
}

QString CompletaEspacosLado(const QString& texto, int quantidade, bool direita) {
  const QString enchimento(qMax(0, quantidade), QLatin1Char(' '));
  return direita ? texto + enchimento : enchimento + texto;
}

QString CompletaZerosLado(const QString& texto, int quantidade, bool direita) {
  const QString enchimento(qMax(0, quantidade), QLatin1Char('0'));
  return direita ? texto + enchimento : enchimento + texto;
}

QString ZerosEsquerda(const QString& texto, int largura) {
  return CompletaZerosLado(texto, largura - int(texto.size()), false);
}

QString EspacosDireita(const QString& texto, int largura) {
  return CompletaEspacosLado(texto.left(largura), largura - int(qMin<qsizetype>(texto.size(), largura)), true);
}

bool EscreveRequisicao(const QString& pasta, const QString& nome, const QStringList& linhas) {
  const QDir dir(pasta);
  if (pasta.isEmpty() || !dir.exists()) return false;
  const QString destino = dir.filePath(nome);
  const QString temporario = dir.filePath(QStringLiteral(".%1.vesk-tmp").arg(nome));
  QByteArray bytes;
  for (const QString& l : linhas) bytes += vb::toCp1252(l) + "\r\n";
  if (!GravaPrivado(temporario, bytes)) {
    QFile::remove(temporario);
    return false;
  }
  QFile::remove(destino);
  if (!QFile::rename(temporario, destino)) {
    QFile::remove(temporario);
    return false;
  }
  return true;
}

bool RetiraRequisicao(const QString& caminho) {
  return QFile::exists(caminho) && QFile::remove(caminho);
}

namespace {
QStringList linhasResposta(const QByteArray& bytes, bool* terminada) {
  *terminada = bytes.endsWith('\n');
  QList<QByteArray> partes = bytes.split('\n');
  if (*terminada || bytes.isEmpty()) partes.removeLast();
  QStringList linhas;
  for (QByteArray& p : partes) {
    if (p.endsWith('\r')) p.chop(1);
    linhas.append(vb::fromCp1252(p));
  }
  return linhas;
}
}  // namespace

Leitura LeResposta(const QString& caminho, QStringList* linhas, const Completa& completa, int limiteMs) {
  if (linhas) linhas->clear();
  if (!ArquivoExiste(caminho)) return Leitura::Ausente;
  ui::Clock& relogio = ui::clock();
  const qint64 fim = relogio.ticks() + limiteMs;
  qint64 tamanhoAnterior = -1;
  QStringList lidas;
  for (;;) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
      // Gone (a client that removes its file and writes it again) or not yet readable: the
      // reply was there, so it is looked for again until the limit like any reply not yet whole,
      // with what was read of it kept.
      tamanhoAnterior = -1;
      if (relogio.ticks() >= fim) {
        if (linhas) *linhas = lidas;
        return Leitura::Incompleta;
      }
      net::SemEntradaUsuario semEntrada;
      relogio.sleep(kPassoEsperaMs);
      continue;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    bool terminada = false;
    lidas = linhasResposta(bytes, &terminada);
    if (bytes.size() == tamanhoAnterior && !bytes.isEmpty() && completa && completa(lidas, terminada)) {
      if (linhas) *linhas = lidas;
      return Leitura::Lida;
    }
    // Past the limit it still takes the second look that a whole reply needs.
    const bool segunda = tamanhoAnterior >= 0;
    tamanhoAnterior = bytes.size();
    if (relogio.ticks() >= fim && segunda) {
      if (linhas) *linhas = lidas;
      return Leitura::Incompleta;
    }
    net::SemEntradaUsuario semEntrada;
    relogio.sleep(kPassoEsperaMs);
  }
}

qint64 Prazo(int ms) { return ui::clock().ticks() + qMax(0, ms); }

int Restante(qint64 prazo) { return int(qBound(qint64(0), prazo - ui::clock().ticks(), qint64(INT_MAX))); }

Leitura AguardaResposta(const QString& caminho, QStringList* linhas, const Completa& completa, qint64 prazo) {
  if (linhas) linhas->clear();
  {
    net::SemEntradaUsuario semEntrada;
    ui::Clock& relogio = ui::clock();
    while (!ArquivoExiste(caminho)) {
      if (relogio.ticks() >= prazo) return Leitura::Ausente;
      relogio.sleep(int(qMin<qint64>(kPassoEsperaMs, prazo - relogio.ticks())));
    }
  }
  return LeResposta(caminho, linhas, completa, Restante(prazo));
}

bool RetiraAnteriores(const QStringList& caminhos) {
  bool ok = true;
  for (const QString& c : caminhos)
    if (!c.isEmpty() && QFileInfo::exists(c) && !QFile::remove(c)) ok = false;
  return ok;
}

Completa FimDeCampos() {
  return [](const QStringList& linhas, bool) {
    for (const QString& l : linhas)
      if (l.startsWith(QLatin1String("999"))) return true;
    return false;
  };
}

Completa RegistroFixo(int largura, int minimoComFim) {
  return [=](const QStringList& linhas, bool terminada) {
    if (linhas.isEmpty()) return false;
    const qsizetype n = linhas.first().size();
    return n >= largura || ((terminada || linhas.size() > 1) && n >= minimoComFim);
  };
}

Completa RegistrosJuntos(int largura) {
  return [=](const QStringList& linhas, bool) { return linhas.join(QString()).size() >= largura; };
}

Completa LinhasDeCampo(const QStringList& exigidos, const QHash<QString, int>& larguras, bool fimDeLinha) {
  return [=](const QStringList& linhas, bool terminada) {
    // The start of a field line, cut before its value.
    static const QRegularExpression comeco(QStringLiteral("^\\d{1,3}(-(\\d{1,3}( =?)?)?)?$"));
    QHash<QString, QString> valores;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
      const QString& l = linhas[i];
      if (l.isEmpty()) continue;
      if (l.startsWith(QLatin1String("999"))) return true;
      // A line out of the syntax ends the records: junk after the last record is no part of the
      // reply. The last line, unended and the start of a field line, is a record still cut.
      bool okCampo = false, okOcorrencia = false;
      if (l.size() >= 10 && l.at(3) == QLatin1Char('-') && l.mid(7, 3) == QLatin1String(" = ")) {
        l.left(3).toInt(&okCampo);
        l.mid(4, 3).toInt(&okOcorrencia);
      }
      if (!okCampo || !okOcorrencia) {
        if (i == linhas.size() - 1 && !terminada && comeco.match(l).hasMatch()) return false;
        break;
      }
      valores.insert(l.left(7), l.mid(10));
    }
    if (fimDeLinha && !terminada) return false;
    for (const QString& c : exigidos)
      if (!valores.contains(c)) return false;
    for (auto it = larguras.begin(); it != larguras.end(); ++it)
      if (valores.contains(it.key()) && valores.value(it.key()).size() < it.value()) return false;
    return true;
  };
}

}  // namespace troca
