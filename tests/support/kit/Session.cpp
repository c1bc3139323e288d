#include "tests/support/kit/Session.h"

#include "common/Sessao.h"
#include "db/lib/Schema.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Settings.h"
#include "platform/ui/App.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>

namespace testkit {

InstallRoot::InstallRoot() : previousPath_(ui::App::Path()), previousSettings_(settings::settingsFolder()) {
  QDir(dir_.path()).mkpath("bin");
  QDir(dir_.path()).mkpath("settings");
  ui::App::setPath(programFolder());
  ui::App::setEXEName("VeskVendas");
  settings::setSettingsFolder(dir_.filePath("settings"));
  settings::IniFile::write(file("instalacao.ini"), "Seguranca", "ChaveCripto", "chave-de-teste");
}

InstallRoot::~InstallRoot() {
  settings::setSettingsFolder(previousSettings_);
  ui::App::setPath(previousPath_);
}

QString InstallRoot::parent() const { return dir_.path(); }
QString InstallRoot::programFolder() const { return dir_.filePath("bin"); }
QString InstallRoot::iniFile() const { return file("vesk.ini"); }
QString InstallRoot::file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

QString InstallRoot::readFile(const QString& name) const {
  QFile f(file(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll());
}

void SessionTest::SetUp() {
  Sessao::Reinicia();
  vb::Err().Clear();
  root = std::make_unique<InstallRoot>();
  fresh = std::make_unique<FreshDatabase>(GetParam(), modelo(),
                                          [this](db::Connection& cn) { preparaModelo(cn); });
  VESK_REQUIRE_DB(*fresh);
  settings::IniFile::write(root->iniFile(), "Conexao", "Banco", fresh->dialect());
  settings::IniFile::write(root->iniFile(), "Conexao", fresh->dialect(), fresh->connectionText());
  strArquivoIni = root->iniFile();
  strEstacao = "ESTACAO1";
  strBanco = fresh->dialect();
  strConexao = fresh->connectionText();
  strUsuario = "supervisor";
  blnSupervisor = true;
  strServidor = "servidor";
  cnnBanco.Open(strConexao);
  blnConectado = true;
}

QString SessionTest::modelo() const { return QStringLiteral("esquema"); }

void SessionTest::preparaModelo(db::Connection& cn) { Schema::Aplica(cn); }

void SessionTest::TearDown() {
  Sessao::Reinicia();
  fresh.reset();
  root.reset();
}

}  // namespace testkit
