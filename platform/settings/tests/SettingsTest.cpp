#include "platform/crypto/PasswordHash.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

TEST_F(SettingsTest, AllSettingsOfASectionWithTheirNamesAsStored) {
  EXPECT_TRUE(settings::GetAllSettings("Rezeza", "1").isEmpty());
  settings::SaveSetting("Rezeza", "1", "chkEntregaBack", "255");
  settings::SaveSetting("Rezeza", "1", "titulo", "Loja");
  settings::SaveSetting("Rezeza", "2", "titulo", "Outra");
  const auto s = settings::GetAllSettings("Rezeza", "1");
  ASSERT_EQ(s.size(), 2);
  EXPECT_TRUE(s.contains(std::pair<QString, QString>("chkEntregaBack", "255")));
  EXPECT_TRUE(s.contains(std::pair<QString, QString>("titulo", "Loja")));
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

// The settings name the logged-on session: the folder and every file in it are the user's alone.
TEST_F(SettingsTest, TheFolderAndItsFilesAreTheUsersAlone) {
  const auto soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const auto modo = [](const QString& f) {
    return QFileInfo(f).permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
  };
  settings::SaveBoolSetting("Logado", "Geral", "tConectado", true);
  settings::Protect("x");
  EXPECT_EQ(modo(dir_.filePath("user")), soDono | QFileDevice::ExeOwner);
  EXPECT_EQ(modo(dir_.filePath("user/Logado.ini")), soDono);
  EXPECT_EQ(modo(dir_.filePath("user/.chave")), soDono);
  // A folder and file left open by an older version are closed at the next write.
  QFile::setPermissions(dir_.filePath("user"), QFileDevice::Permissions(0x7755));
  QFile::setPermissions(dir_.filePath("user/Logado.ini"), QFileDevice::Permissions(0x6644));
  settings::DeleteSetting("Logado", "Geral", "usuario");
  EXPECT_EQ(modo(dir_.filePath("user")), soDono | QFileDevice::ExeOwner);
  EXPECT_EQ(modo(dir_.filePath("user/Logado.ini")), soDono);
}

TEST_F(SettingsTest, IniFileRewritesKeepTheFilesMode) {
  const QString path = dir_.filePath("segredo.ini");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  ASSERT_TRUE(settings::IniFile::write(path, "Conexao", "PostgreSQL", "Password=x"));
  ASSERT_TRUE(settings::IniFile::write(path, "Conexao", "Nome", "estacao"));
  EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Stored password hashes: the count of each hash is bounded; weaker ones ask for a re-hash.
TEST(PasswordHash, IterationCountsAreBoundedAndWeakerHashesAskForARehash) {
  const int atual = crypto::Iterations();
  crypto::setIterations(crypto::kMinIterations);
  const QString h = crypto::HashPassword("senha");
  EXPECT_TRUE(crypto::VerifyPassword("senha", h));
  EXPECT_FALSE(crypto::VerifyPassword("Senha", h));
  EXPECT_FALSE(crypto::NeedsRehash(h));
  crypto::setIterations(crypto::kMinIterations + 1);
  EXPECT_TRUE(crypto::NeedsRehash(h));
  EXPECT_TRUE(crypto::VerifyPassword("senha", h));  // still valid until re-hashed
  crypto::setIterations(1);  // clamped to the floor
  EXPECT_EQ(crypto::Iterations(), crypto::kMinIterations);
  crypto::setIterations(atual);
  EXPECT_EQ(crypto::kDefaultIterations, 600000);

  // A stored text with a count out of bounds, or cut, matches nothing.
  QStringList p = h.split('$');
  for (const QString& n : {QString("1"), QString("9999"), QString("0"), QString("-5"), QString("99999999"), QString("x")}) {
    p[1] = n;
    EXPECT_FALSE(crypto::VerifyPassword("senha", p.join('$'))) << n.toStdString();
    EXPECT_FALSE(crypto::IsPasswordHash(p.join('$'))) << n.toStdString();
  }
  EXPECT_FALSE(crypto::VerifyPassword("senha", h.left(h.lastIndexOf('$'))));
  EXPECT_FALSE(crypto::VerifyPassword("senha", h + "AAAA"));
  EXPECT_FALSE(crypto::VerifyPassword("senha", "senha"));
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

TEST_F(SettingsTest, Utf8IniFilesAreWrittenInUtf8AndTakeOverAnOlderWindows1252File) {
  // Either encoding is read back.
  const QString path = dir_.filePath("erros.log");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Erros]\r\n01/01/2026 10:00:00=Opera\xe7\xe3o inv\xe1lida\r\n");  // written in Windows-1252 before
  }
  constexpr auto utf8 = settings::IniFile::Encoding::Utf8;
  EXPECT_EQ(settings::IniFile::read(path, "Erros", "01/01/2026 10:00:00"), QStringLiteral("Operação inválida"));
  EXPECT_TRUE(settings::IniFile::write(path, "Erros", "01/01/2026 10:00:01", QStringLiteral("Não foi possível"), utf8));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes, QStringLiteral("[Erros]\r\n01/01/2026 10:00:00=Operação inválida\r\n01/01/2026 10:00:01=Não foi possível\r\n")
                       .toUtf8());
  EXPECT_EQ(settings::IniFile::read(path, "Erros", "01/01/2026 10:00:01"), QStringLiteral("Não foi possível"));
}

}  // namespace
