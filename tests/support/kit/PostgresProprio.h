#pragma once
// A PostgreSQL server of a test's own, on a free loopback port in a temporary folder, for what
// only a test may do to a server: restart it under the stations. The Debian package's initdb
// and pg_ctl, run as the postgres user when the test runs as root. `Copia` brings a database of
// another server over (pg_dump piped into psql).

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <unistd.h>

namespace testkit {

class PostgresProprio {
 public:
  PostgresProprio() {
    QStringList pastas = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (pastas.isEmpty() || !dir_.isValid()) {
      erro_ = QStringLiteral("PostgreSQL não instalado");
      return;
    }
    bin_ = QStringLiteral("/usr/lib/postgresql/") + pastas.last() + QStringLiteral("/bin/");
    if (::geteuid() == 0) {
      roda(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), dir_.path()}, false);
      como_ = {QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")};
    }
    if (!criaDados()) return;
    // Another server of the run may take the port between its choice and this one's start: a
    // start that fails is tried again on another port.
    bool iniciado = false;
    for (int tentativa = 0; tentativa < 5 && !iniciado; ++tentativa) {
      if (!escolhePorta()) return;
      iniciado = inicia();
    }
    if (!iniciado) return;
    pronto_ = roda(bin_ + "createdb", {"-h", "127.0.0.1", "-p", QString::number(porta_), "-U", "vesk", "vesk_proprio"});
  }
  ~PostgresProprio() {
    if (!bin_.isEmpty() && QDir(dados()).exists()) roda(bin_ + "pg_ctl", {"-D", dados(), "-m", "immediate", "-w", "stop"});
  }
  bool pronto() const { return pronto_; }
  const QString& erro() const { return erro_; }
  QString conexao() const {
    return QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=%1;Database=vesk_proprio;User ID=vesk").arg(porta_);
  }
  // The database `banco` of the server at `host`:`porta` copied here, whole.
  bool Copia(const QString& host, int porta, const QString& banco) {
    QProcess dump, psql;
    dump.setStandardOutputProcess(&psql);
    dump.start(QStringLiteral("pg_dump"), {"-h", host, "-p", QString::number(porta), "-U", "vesk", "--no-owner", banco});
    psql.start(QStringLiteral("psql"), {"-q", "-h", "127.0.0.1", "-p", QString::number(porta_), "-U", "vesk", "-d",
                                        "vesk_proprio", "-v", "ON_ERROR_STOP=1"});
    const bool ok = dump.waitForFinished(120000) && dump.exitCode() == 0 && psql.waitForFinished(120000) &&
                    psql.exitCode() == 0;
    if (!ok) erro_ = QString::fromUtf8(dump.readAllStandardError() + psql.readAllStandardError());
    return ok;
  }
  // As an administrator restarts it: the connections are dropped, the server comes back.
  // As an administrator stops it: the connections are dropped and nothing answers on the port.
  bool Para() { return roda(bin_ + "pg_ctl", {"-D", dados(), "-m", "fast", "-w", "-t", "60", "stop"}); }
  bool Reinicia() {
    return roda(bin_ + "pg_ctl", {"-D", dados(), "-m", "fast", "-w", "-t", "60", "-o", opcoes(), "-l", dir_.filePath("log"),
                                  "restart"});
  }
  // Started again after Para.
  bool Volta() { return inicia(); }

 private:
  QString dados() const { return dir_.filePath(QStringLiteral("dados")); }
  bool initdb(const QString& pasta) {
    return roda(bin_ + "initdb", {"-D", pasta, "-U", "vesk", "--auth=trust", "-E", "UTF8", "--locale=C.UTF-8", "--no-sync"});
  }
  // The server's files: under ./test.sh a copy of the run's one fresh cluster, made by the first
  // test that asks (initdb costs a second of processor time, its copy a tenth of that).
  bool criaDados() {
    const QString modelos = qEnvironmentVariable("VESK_MODELOS");
    if (modelos.isEmpty()) return initdb(dados());
    const QDir dir(modelos);
    const QString modelo = dir.filePath(QStringLiteral("cluster-postgres"));
    const QString pronto = modelo + QStringLiteral(".pronto");
    if (!QFile::exists(pronto)) {
      QLockFile trava(modelo + QStringLiteral(".trava"));
      trava.setStaleLockTime(0);  // stale only when its process is gone
      trava.lock();
      if (!QFile::exists(pronto)) {
        QDir(modelo).removeRecursively();  // what a process that died half-way left
        dir.mkpath(QStringLiteral("cluster-postgres"));
        if (!como_.isEmpty()) roda(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), modelo}, false);
        if (!initdb(modelo + QStringLiteral("/dados"))) return false;
        QFile marca(pronto);
        if (!marca.open(QIODevice::WriteOnly)) {
          erro_ = QStringLiteral("marca do cluster modelo não gravada: ") + pronto;
          return false;
        }
      }
    }
    return roda(QStringLiteral("cp"), {QStringLiteral("-a"), modelo + QStringLiteral("/dados"), dados()}, false);
  }
  // A free loopback port below the range the system hands out to outgoing connections: one of
  // those (the run's clients of its other servers) cannot take it while the server restarts.
  bool escolhePorta() {
    int baixo = 32768;
    QFile faixa(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (faixa.open(QIODevice::ReadOnly)) {
      const int lido = QString::fromLatin1(faixa.readAll()).simplified().section(QLatin1Char(' '), 0, 0).toInt();
      if (lido > 2048) baixo = lido;
    }
    for (int i = 0; i < 200; ++i) {
      const auto porta = quint16(baixo / 2 + int(QRandomGenerator::global()->bounded(baixo / 2)));
      QTcpServer livre;
      if (livre.listen(QHostAddress::LocalHost, porta)) {
        porta_ = porta;
        return true;
      }
    }
    erro_ = QStringLiteral("nenhuma porta livre abaixo de %1").arg(baixo);
    return false;
  }
  QString opcoes() const {
    return QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 -c fsync=off -c synchronous_commit=off")
        .arg(porta_)
        .arg(dir_.path());
  }
  bool inicia() {
    return roda(bin_ + "pg_ctl", {"-D", dados(), "-w", "-t", "60", "-o", opcoes(), "-l", dir_.filePath("log"), "start"});
  }
  bool roda(const QString& programa, const QStringList& args, bool como = true) {
    QProcess p;
    if (como && !como_.isEmpty()) p.start(QStringLiteral("runuser"), como_ + QStringList{programa} + args);
    else p.start(programa, args);
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok) erro_ = programa + QStringLiteral(": ") + QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
    return ok;
  }
  QTemporaryDir dir_;
  QString bin_, erro_;
  QStringList como_;
  quint16 porta_ = 0;
  bool pronto_ = false;
};

}  // namespace testkit
