#pragma once
// The raw servers of the tests as separate processes: the HTTP one
// (tests/support/peers/servidor_http_bruto.py) answers every request with the bytes given, status
// line and headers included, in pieces as a real server's writes arrive, and keeps the request
// lines; the FTP one answers each command with the reply scripted for it. Header-only.

#include "tests/support/main/Copia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace testkit {

// A scripted peer of the tests (a script of tests/support/peers/ taking its folder) as a
// separate process: started on a folder of its own, whose file "porta" it writes.
class ServidorBruto {
 public:
  explicit ServidorBruto(const char* peer) {
    const QString script = noFonte(QString::fromLatin1(peer));
    const QString python = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    proc_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc_.start(python, {script, dir_.path()});
    if (!QFile::exists(script) || !proc_.waitForStarted(5000)) return;
    for (int i = 0; i < 500 && porta_ == 0; ++i) {
      QFile f(dir_.filePath("porta"));
      if (f.open(QIODevice::ReadOnly)) porta_ = f.readAll().trimmed().toInt();
      else QThread::msleep(10);
    }
  }
  ~ServidorBruto() {
    proc_.kill();
    proc_.waitForFinished(2000);
  }
  ServidorBruto(const ServidorBruto&) = delete;
  ServidorBruto& operator=(const ServidorBruto&) = delete;

  bool iniciado() const { return porta_ > 0 && proc_.state() == QProcess::Running; }
  int porta() const { return porta_; }

 protected:
  // Writes one of the folder's files whole.
  void grava(const char* nome, const QByteArray& bruto) {
    QFile f(dir_.filePath(QString::fromLatin1(nome)));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bruto);
  }
  QStringList linhas(const char* nome) const {
    QFile f(dir_.filePath(QString::fromLatin1(nome)));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
  }

 private:
  QTemporaryDir dir_;
  QProcess proc_;
  int porta_ = 0;
};

class ServidorHttpBruto : public ServidorBruto {
 public:
  ServidorHttpBruto() : ServidorBruto("tests/support/peers/servidor_http_bruto.py") {}
  QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta()); }
  // The bytes of every answer from now on.
  void responde(const QByteArray& bruto) { grava("resposta", bruto); }
  QStringList pedidos() const { return linhas("pedidos.txt"); }
};

// The scripted FTP server (tests/support/peers/servidor_ftp_bruto.py): each command of a
// session answered with the reply given for it, byte for byte; "FECHA" closes the connection.
class ServidorFtpBruto : public ServidorBruto {
 public:
  ServidorFtpBruto() : ServidorBruto("tests/support/peers/servidor_ftp_bruto.py") {}
  QString endereco() const { return QStringLiteral("ftp://127.0.0.1:%1/").arg(porta()); }
  // The replies of the sessions from now on, by command ("SAUDACAO": the greeting).
  void roteiro(const QList<QPair<QByteArray, QByteArray>>& respostas) {
    QByteArray r;
    for (const auto& [comando, resposta] : respostas) r += comando + ' ' + resposta + '\n';
    grava("roteiro", r);
  }
  QStringList comandos() const { return linhas("comandos.txt"); }
};

}  // namespace testkit
