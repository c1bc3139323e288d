#include "tests/support/main/TelaX11.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <iostream>

namespace testkit {

namespace {

constexpr char kFilho[] = "VESK_TELA_X11_FILHO";
constexpr char kMarcaPropriedade[] = "[ propriedade X11 ] ";

// Stops a helper process it started, at the end of the caller's test.
struct Processo {
  QProcess p;
  ~Processo() {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
      p.kill();
      p.waitForFinished(5000);
    }
  }
};

bool falta(const char* programa) {
  const QString texto = QStringLiteral("%1 not found: the test needs a real X display with a window manager")
                            .arg(QString::fromLatin1(programa));
  if (qEnvironmentVariable("CI") == QLatin1String("true")) {
    ADD_FAILURE() << texto.toStdString();
  } else {
    [&] { GTEST_SKIP() << texto.toStdString(); }();
  }
  return false;
}

}  // namespace

bool TeclasX11(const QStringList& argumentos) {
  const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (xdotool.isEmpty()) return falta("xdotool");
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(xdotool, argumentos);
  // xdotool returns once the X server has the events: the program reads them afterwards.
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    ADD_FAILURE() << "xdotool " << argumentos.join(QLatin1Char(' ')).toStdString() << ": " << p.readAll().constData();
    return false;
  }
  return true;
}

void PropriedadeX11(const QString& nome, qint64 valor) {
  std::cout << kMarcaPropriedade << nome.toStdString() << "=" << valor << std::endl;
  ::testing::Test::RecordProperty(nome.toStdString(), std::to_string(valor));
}

bool NaTelaX11(QSize tela) {
  if (qEnvironmentVariableIsSet(kFilho)) return true;
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
  if (xvfb.isEmpty()) return falta("Xvfb");
  if (openbox.isEmpty()) return falta("openbox");
  if (xprop.isEmpty()) return falta("xprop");

  // The X server picks a free display and tells its number on its output.
  Processo x;
  x.p.setProcessChannelMode(QProcess::SeparateChannels);
  x.p.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                   QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("%1x%2x24").arg(tela.width()).arg(tela.height())});
  QByteArray saida;
  QElapsedTimer prazo;
  prazo.start();
  while (!saida.contains('\n') && prazo.elapsed() < 30000 && x.p.state() != QProcess::NotRunning) {
    x.p.waitForReadyRead(200);
    saida += x.p.readAllStandardOutput();
  }
  bool ok = false;
  const int numero = saida.trimmed().toInt(&ok);
  if (!ok) {
    ADD_FAILURE() << "Xvfb did not start: " << x.p.readAllStandardError().constData();
    return false;
  }
  const QString display = QStringLiteral(":%1").arg(numero);
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("DISPLAY"), display);
  Processo gerente;
  gerente.p.setProcessEnvironment(ambiente);
  gerente.p.setProcessChannelMode(QProcess::MergedChannels);
  gerente.p.start(openbox, {QStringLiteral("--sm-disable")});
  if (!gerente.p.waitForStarted(10000)) {
    ADD_FAILURE() << "openbox did not start";
    return false;
  }
  // A window mapped while the manager is still taking the screen over may never be shown: the
  // test starts once openbox has put its mark on the root window.
  bool gerindo = false;
  for (prazo.start(); !gerindo && prazo.elapsed() < 60000 && gerente.p.state() == QProcess::Running;) {
    QProcess marca;
    marca.setProcessEnvironment(ambiente);
    marca.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    gerindo = marca.waitForFinished(10000) && marca.readAllStandardOutput().contains("window id");
    if (!gerindo) QThread::msleep(50);
  }
  if (!gerindo) {
    ADD_FAILURE() << "openbox did not take the screen: " << gerente.p.readAll().constData();
    return false;
  }

  // The same test, alone, in a process on that display (the child waits for the manager's
  // frames itself: a window it shows has them once openbox manages the screen).
  const ::testing::TestInfo* teste = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString nome = QString::fromLatin1(teste->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(teste->name());
  ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // The one test runs whole there: not as a shard of the caller's run, nor into its report.
  for (const char* v : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE", "GTEST_OUTPUT"})
    ambiente.remove(QString::fromLatin1(v));
  ambiente.insert(QString::fromLatin1(kFilho), QStringLiteral("1"));
  Processo filho;
  filho.p.setProcessEnvironment(ambiente);
  filho.p.setProcessChannelMode(QProcess::MergedChannels);
  filho.p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + nome});
  if (!filho.p.waitForFinished(600000)) {
    ADD_FAILURE() << "the test on the X display did not end: " << filho.p.readAll().constData();
    return false;
  }
  const QString texto = QString::fromLocal8Bit(filho.p.readAll());
  static const QRegularExpression propriedade(QRegularExpression::escape(QString::fromLatin1(kMarcaPropriedade)) +
                                              QStringLiteral("([^=\\n]+)=(-?\\d+)"));
  for (auto it = propriedade.globalMatch(texto); it.hasNext();) {
    const auto m = it.next();
    ::testing::Test::RecordProperty(m.captured(1).toStdString(), m.captured(2).toStdString());
    std::cout << "X11 " << m.captured(1).toStdString() << " = " << m.captured(2).toStdString() << "\n";
  }
  if (filho.p.exitStatus() != QProcess::NormalExit || filho.p.exitCode() != 0 ||
      !texto.contains(QStringLiteral("[  PASSED  ] 1 test")))
    ADD_FAILURE() << "on the X display (" << display.toStdString() << ", openbox):\n" << texto.toStdString();
  return false;
}

}  // namespace testkit
