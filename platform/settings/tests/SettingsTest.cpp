#include "platform/settings/IniFile.h"
#include "platform/settings/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = settings::settingsFolder();
    settings::setSettingsFolder(dir_.filePath("user"));
  }
  void TearDown() override { settings::setSettingsFolder(previous_); }
  QTemporaryDir dir_;
  QString previous_;
};

TEST_F(SettingsTest, TextsByApplicationSectionAndKey) {
  EXPECT_EQ(settings::GetSetting("Rezeza", "FrmParametros", "Height", "8500"), "8500");
  settings::SaveSetting("Rezeza", "FrmParametros", "Height", "9000");
  settings::SaveSetting("Rezeza", "1", "titulo", "Loja Centro");
  EXPECT_EQ(settings::GetSetting("Rezeza", "FrmParametros", "Height"), "9000");
  EXPECT_EQ(settings::GetSetting("Rezeza", "1", "titulo"), "Loja Centro");
  EXPECT_EQ(settings::GetSetting("Logado", "FrmParametros", "Height"), "");  // another application
  settings::DeleteSetting("Rezeza", "FrmParametros");
  EXPECT_EQ(settings::GetSetting("Rezeza", "FrmParametros", "Height"), "");
  EXPECT_EQ(settings::GetSetting("Rezeza", "1", "titulo"), "Loja Centro");
}

TEST_F(SettingsTest, BooleansAreTextsAndMissingReadsFalse) {
  EXPECT_FALSE(settings::GetBoolSetting("Logado", "Geral", "tConectado"));
  settings::SaveBoolSetting("Logado", "Geral", "tConectado", true);
  EXPECT_TRUE(settings::GetBoolSetting("Logado", "Geral", "tConectado"));
  EXPECT_EQ(settings::GetSetting("Logado", "Geral", "tConectado"), "True");
  settings::SaveSetting("Logado", "Geral", "tConectado", "");
  EXPECT_FALSE(settings::GetBoolSetting("Logado", "Geral", "tConectado"));
}

TEST_F(SettingsTest, ProtectedValuesAreNeverStoredInTheClear) {
  const QString stored = settings::Protect("senha secreta");
  EXPECT_FALSE(stored.contains("secreta"));
  EXPECT_NE(stored, settings::Protect("senha secreta"));  // a fresh nonce each time
  EXPECT_EQ(settings::Unprotect(stored), "senha secreta");
  EXPECT_EQ(settings::Unprotect("v1:lixo"), "");
  EXPECT_EQ(settings::Unprotect("senha secreta"), "");
  EXPECT_EQ(settings::Protect(""), "");

  // Another user has another key: he cannot read it back.
  settings::setSettingsFolder(dir_.filePath("outro"));
  EXPECT_EQ(settings::Unprotect(stored), "");
  QFile key(dir_.filePath("user/.chave"));
  EXPECT_EQ(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(SettingsTest, IniFilesKeepOtherLinesAndUseWindows1252) {
  const QString path = dir_.filePath("vesk.ini");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; coment\xe1rio\r\n[Conexao]\r\nBanco=Oracle\r\nOracle=Provider=OraOLEDB;\r\n\r\n[Outra]\r\nx=1\r\n");
  }
  EXPECT_EQ(settings::IniFile::read(path, "conexao", "BANCO"), "Oracle");  // names without case
  EXPECT_TRUE(settings::IniFile::write(path, "Conexao", "Banco", "SQLite"));
  EXPECT_TRUE(settings::IniFile::write(path, "Conexao", "Nome", QStringLiteral("São Paulo")));
  EXPECT_TRUE(settings::IniFile::write(path, "Nova", "chave", "linha1\r\nlinha2"));
  EXPECT_EQ(settings::IniFile::read(path, "Conexao", "Banco"), "SQLite");
  EXPECT_EQ(settings::IniFile::read(path, "Conexao", "Nome"), QStringLiteral("São Paulo"));
  EXPECT_EQ(settings::IniFile::read(path, "Outra", "x"), "1");
  EXPECT_EQ(settings::IniFile::read(path, "Nova", "chave"), "linha1 linha2");
  EXPECT_EQ(settings::IniFile::read(path, "Nada", "x", "padrão"), QStringLiteral("padrão"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  SCOPED_TRACE(bytes.toStdString());
  EXPECT_TRUE(bytes.contains("Nome=S\xe3o Paulo\r\n"));
  EXPECT_TRUE(bytes.startsWith("; coment\xe1rio\r\n[Conexao]\r\nBanco=SQLite\r\nOracle=Provider=OraOLEDB;\r\nNome="));
  EXPECT_FALSE(settings::IniFile::write(dir_.filePath("nao/existe/x.ini"), "a", "b", "c"));
  EXPECT_EQ(settings::IniFile::read(dir_.filePath("nao/existe/x.ini"), "a", "b"), "");
}

}  // namespace
