#pragma once
// A small file system of its own (tmpfs) in a temporary folder, for what a full disk does to a
// program: mounted when the test runs as root, unmounted when it goes. `Enche` fills it to the
// last byte, `Esvazia` gives the room back.

#include "tests/support/main/Backends.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace testkit {

class DiscoPequeno {
 public:
  explicit DiscoPequeno(qint64 bytes) {
    if (!dir_.isValid()) return;
    const QByteArray alvo = QFile::encodeName(dir_.path());
    const QByteArray opcoes = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::geteuid() != 0) {
      porque_ = QStringLiteral("montar um tmpfs pequeno pede root");
      return;
    }
    montado_ = ::mount("tmpfs", alvo.constData(), "tmpfs", 0, opcoes.constData()) == 0;
    if (!montado_) porque_ = QStringLiteral("o tmpfs pequeno não montou: ") + QString::fromLocal8Bit(std::strerror(errno));
  }
  ~DiscoPequeno() {
    if (montado_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
  }
  DiscoPequeno(const DiscoPequeno&) = delete;
  DiscoPequeno& operator=(const DiscoPequeno&) = delete;

  bool montado() const { return montado_; }
  const QString& porque() const { return porque_; }  // why it is not mounted
  QString arquivo(const QString& nome) const { return QDir(dir_.path()).filePath(nome); }

  // Fills the room left with a file of its own.
  void Enche() {
    QFile f(arquivo(QStringLiteral(".enchimento")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QByteArray bloco(4096, 'x');
    while (f.write(bloco) == bloco.size() && f.flush()) {
    }
    const QByteArray byte(1, 'x');
    while (f.write(byte) == 1 && f.flush()) {
    }
  }
  void Esvazia() { QFile::remove(arquivo(QStringLiteral(".enchimento"))); }

 private:
  QTemporaryDir dir_;
  bool montado_ = false;
  QString porque_;
};

}  // namespace testkit

// A test that needs the small disk: skipped without it, failed under CI.
#define VESK_REQUIRE_DISCO(disco)                                        \
  do {                                                                   \
    if (!(disco).montado()) {                                            \
      if (testkit::underCI()) FAIL() << (disco).porque().toStdString();  \
      GTEST_SKIP() << (disco).porque().toStdString();                    \
    }                                                                    \
  } while (0)
