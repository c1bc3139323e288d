// gtest entry of every test executable: an offscreen QApplication with the Brazilian
// formats and Qt's Portuguese texts the programs use, and a fresh scripted responder and
// fake clock per test.

#include "platform/crypto/PasswordHash.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TraducoesQt.h"
#include "platform/widgets/Estilo.h"
#include "tests/support/main/Backends.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testkit {

namespace {
std::shared_ptr<ScriptedMessages> g_messages;
}

ScriptedMessages& messages() { return *g_messages; }

class FreshServices : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    g_messages = std::make_shared<ScriptedMessages>();
    ui::setMessageService(g_messages);
    ui::setClock(std::make_shared<ui::FakeClock>());
    ui::screen().setMousePointer(ui::vbDefault);
  }
};

}  // namespace testkit

int main(int argc, char** argv) {
  // Offscreen; on a screen of the size VESK_TESTE_TELA gives ("1366x800": the sale windows'
  // suites, which check what a cashier's screen shows), else the plugin's own (800x800).
  QTemporaryDir tela;
  QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
  if (plataforma.isEmpty()) plataforma = "offscreen";
  const QList<QByteArray> medidas = qgetenv("VESK_TESTE_TELA").split('x');
  if (plataforma == "offscreen" && medidas.size() == 2 && medidas[0].toInt() > 0 && medidas[1].toInt() > 0) {
    QFile f(tela.filePath(QStringLiteral("tela.json")));
    if (f.open(QIODevice::WriteOnly))
      f.write(QStringLiteral(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96,
                                "logicalBaseDpi": 96, "dpr": 1}]})")
                  .arg(medidas[0].toInt())
                  .arg(medidas[1].toInt())
                  .toUtf8());
    plataforma = "offscreen:configfile=" + f.fileName().toLocal8Bit();
  }
  qputenv("QT_QPA_PLATFORM", plataforma);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  QApplication app(argc, argv);
  app.setApplicationName("VeskTests");
  // Qt's own texts in Portuguese, as the programs show them.
  ui::CarregaTraducoesQt();
  // The programs' style.
  widgets::InstalaEstilo();
  // Logs, settings and files of tests that set up no install root of their own land here.
  QTemporaryDir scratch;
  QDir(scratch.path()).mkpath("bin");
  QDir(scratch.path()).mkpath("settings");
  ui::App::setPath(scratch.filePath("bin"));
  settings::setSettingsFolder(scratch.filePath("settings"));
  // Password hashes at the lowest accepted count: the suites hash and check many passwords.
  crypto::setIterations(crypto::kMinIterations);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new testkit::FreshServices);
  const int result = RUN_ALL_TESTS();
  testkit::dropModels();
  // Qt's font database, destroyed with the application, asks fontconfig for its configuration to
  // let it go: in a process that drew no text, that first question would read every file of the
  // machine's configuration. An empty one, in a root of its own, stands in then (once read, the
  // configuration stays: a process that drew text keeps the machine's).
  QFile vazio(tela.filePath(QStringLiteral("fontconfig-vazio.conf")));
  if (vazio.open(QIODevice::WriteOnly) && vazio.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n") > 0) {
    vazio.close();
    qputenv("FONTCONFIG_SYSROOT", QFile::encodeName(tela.path()));
    qputenv("FONTCONFIG_FILE", "/fontconfig-vazio.conf");
  }
  return result;
}
