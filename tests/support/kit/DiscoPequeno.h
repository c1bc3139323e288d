#pragma once
// A small file system of its own (tmpfs) in a temporary folder, for what a full disk does to a
// program: mounted when the test runs as root, unmounted when it goes. `Enche` fills it to the
// last byte, `Esvazia` gives the room back. As another user, VESK_REQUIRE_DISCO runs the test
// once more in a process of its own as root of a user and mount namespace of its own
// (`unshare -Urm`, where a tmpfs mounts), and takes that run's outcome.

#include "tests/support/main/Backends.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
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

inline const char* kVariavelDiscoNamespace = "VESK_DISCO_NAMESPACE";

// Runs the current test again in a process of its own under `unshare -Urm` (this executable
// filtered to it). Empty when that run passed; otherwise why it did not: unshare missing or
// refused by the machine (`recusado`), or the run's own failure and output.
inline QString CorreEmNamespace(bool& recusado) {
  recusado = false;
  const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
  if (unshare.isEmpty()) {
    recusado = true;
    return QStringLiteral("montar o tmpfs pequeno pede root ou o unshare, que não está instalado");
  }
  QProcess prova;
  prova.start(unshare, {QStringLiteral("-Urm"), QStringLiteral("true")});
  if (!prova.waitForFinished(60000) || prova.exitStatus() != QProcess::NormalExit || prova.exitCode() != 0) {
    recusado = true;
    return QStringLiteral("montar o tmpfs pequeno pede root ou namespaces de usuário (unshare -Urm), que esta máquina "
                          "recusou: ") +
           QString::fromLocal8Bit(prova.readAllStandardError()).trimmed();
  }
  const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
  const QString nome = QString::fromLatin1(t->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(t->name());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kVariavelDiscoNamespace), QStringLiteral("1"));
  env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
  env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(unshare, {QStringLiteral("-Urm"), QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + nome});
  p.waitForFinished(-1);
  const QString saida = QString::fromUtf8(p.readAll());
  if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && saida.contains(QStringLiteral("[  PASSED  ] 1 test")))
    return {};
  // Skipped there: the namespace's root could not mount the tmpfs either.
  recusado = saida.contains(QStringLiteral("[  SKIPPED ] 1 test"));
  return QStringLiteral("o teste, corrido como root de um namespace de usuário (unshare -Urm), não passou:\n") + saida;
}

}  // namespace testkit

// A test that needs the small disk. Without it, as a plain user the test runs again as root of a
// namespace of its own and ends with that run's outcome; where the machine refuses that too
// (or the mount failed) it is skipped, with the reason, and failed under CI.
#define VESK_REQUIRE_DISCO(disco)                                                           \
  do {                                                                                      \
    if (!(disco).montado()) {                                                               \
      if (::geteuid() != 0 && !qEnvironmentVariableIsSet(testkit::kVariavelDiscoNamespace)) { \
        bool recusado = false;                                                              \
        const QString falha = testkit::CorreEmNamespace(recusado);                          \
        if (falha.isEmpty()) return;                                                        \
        if (!recusado) FAIL() << falha.toStdString();                                       \
        if (testkit::underCI()) FAIL() << falha.toStdString();                              \
        GTEST_SKIP() << falha.toStdString();                                                \
      }                                                                                     \
      if (testkit::underCI()) FAIL() << (disco).porque().toStdString();                     \
      GTEST_SKIP() << (disco).porque().toStdString();                                       \
    }                                                                                       \
  } while (0)
