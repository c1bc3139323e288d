#pragma once
// The raw HTTP server of the tests (tests/support/peers/servidor_http_bruto.py) as a separate
// process: it answers every request with the bytes given, status line and headers included,
// in pieces as a real server's writes arrive, and keeps the request lines. Header-only.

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

class ServidorHttpBruto {
 public:
  ServidorHttpBruto() {
    const QString script = noFonte(QStringLiteral("tests/support/peers/servidor_http_bruto.py"));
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
  ~ServidorHttpBruto() {
    proc_.kill();
    proc_.waitForFinished(2000);
  }
  ServidorHttpBruto(const ServidorHttpBruto&) = delete;
  ServidorHttpBruto& operator=(const ServidorHttpBruto&) = delete;

  bool iniciado() const { return porta_ > 0 && proc_.state() == QProcess::Running; }
  QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta_); }
  // The bytes of every answer from now on.
  void responde(const QByteArray& bruto) {
    QFile f(dir_.filePath("resposta"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bruto);
  }
  QStringList pedidos() const {
    QFile f(dir_.filePath("pedidos.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
  }

 private:
  QTemporaryDir dir_;
  QProcess proc_;
  int porta_ = 0;
};

}  // namespace testkit
