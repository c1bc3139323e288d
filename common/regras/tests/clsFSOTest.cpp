// File, folder and volume operations of the server-update windows.

#include "common/regras/clsFSO.h"

#include "platform/ui/Messages.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"
#include "tests/support/main/ScriptedMessages.h"
#include "tests/support/main/ScriptedModals.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class clsFSOTest : public ::testing::Test {
 protected:
  QString path(const QString& rel) const { return QDir(dir.path()).filePath(rel); }
  QString escreve(const QString& rel, const QByteArray& conteudo = "x") {
    const QString p = path(rel);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return p;
  }
  testkit::ScriptedMessages& msgs() { return testkit::messages(); }

  QTemporaryDir dir;
  clsFSO fso;
};

TEST_F(clsFSOTest, PathTexts) {
  struct Case {
    QString in, add, remove, ext, name, parent;
  };
  const Case cases[] = {
      {"", "/", "", "", "", ""},
      {"  /srv/atualiza  ", "/srv/atualiza/", "/srv/atualiza", "", "atualiza", "/srv"},
      {"/srv/atualiza//", "/srv/atualiza//", "/srv/atualiza/", "", "atualiza", "/srv"},
      {"/srv/arq.tar.GZ", "/srv/arq.tar.GZ/", "/srv/arq.tar.GZ", "GZ", "arq.tar.GZ", "/srv"},
      {"/arq", "/arq/", "/arq", "", "arq", "/"},
      {"arq.txt", "arq.txt/", "arq.txt", "txt", "arq.txt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    EXPECT_EQ(fso.Add_Trailing_Slash(c.in), c.add);
    EXPECT_EQ(fso.Remove_Trailing_Slash(c.in), c.remove);
    EXPECT_EQ(fso.Get_Extension(c.in.trimmed()), c.ext);
    EXPECT_EQ(fso.Get_Filename(c.in.trimmed()), c.name);
    EXPECT_EQ(fso.Get_Path(c.in.trimmed()), c.parent);
  }
  EXPECT_EQ(fso.Remove_Nulls(QString("abc") + QChar(0) + "def"), "abc");
  EXPECT_EQ(fso.Remove_Nulls("abc"), "abc");
  const std::pair<long, const char*> attrs[] = {{33, "RA"}, {9, ""}, {36, "SA"}, {39, "RHSA"}, {55, "DRHSA"}, {64, "Alias"}};
  for (auto [v, code] : attrs) EXPECT_EQ(fso.Attribute_String(v), code) << v;
}

TEST_F(clsFSOTest, ExistenceOfVolumesFilesAndFolders) {
  const QString f = escreve("a/b.txt");
  int tipo = -1;
  EXPECT_TRUE(fso.Drive_Exist(path("nao/existe"), tipo));
  EXPECT_GE(tipo, 1);
  EXPECT_FALSE(fso.Drive_Exist("relativo/x", tipo));
  EXPECT_EQ(tipo, 0);
  EXPECT_TRUE(fso.IsDriveReady(dir.path()));
  EXPECT_FALSE(fso.IsDriveReady(""));
  EXPECT_TRUE(fso.File_Exist(f));
  for (const QString& nao : {QString(), QString("  "), path("a"), path("a/c.txt"), QString("a/b.txt"), "/" + f})
    EXPECT_FALSE(fso.File_Exist(nao)) << nao.toStdString();
  EXPECT_TRUE(fso.Folder_Exist(path("a/")));
  EXPECT_TRUE(fso.Folder_Exist("/"));
  EXPECT_FALSE(fso.Folder_Exist(f));
  EXPECT_FALSE(fso.Folder_Exist(""));
  EXPECT_FALSE(fso.Available_Drives().isEmpty());
  EXPECT_TRUE(fso.Available_Drives().contains("/"));
  EXPECT_EQ(fso.Get_Version(f), "");
  EXPECT_THROW(fso.Get_Version(path("nada.so")), vb::Error);
}

TEST_F(clsFSOTest, CreatingAFolderNeedsItsParent) {
  EXPECT_FALSE(fso.Create_Dir_Struct("  "));
  EXPECT_TRUE(fso.Create_Dir_Struct(path("nova")));
  EXPECT_TRUE(QFileInfo(path("nova")).isDir());
  EXPECT_TRUE(fso.Create_Dir_Struct(path("nova/")));
  EXPECT_TRUE(msgs().shown.isEmpty());
  msgs().answer(ui::OK);
  EXPECT_FALSE(fso.Create_Dir_Struct(path("falta/nova")));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text,
            "Error: 76  Caminho não encontrado\r\n\r\nAn error occured while trying to create " + path("falta/nova") + "/");
  EXPECT_EQ(msgs().shown[0].style, 64);
  EXPECT_EQ(msgs().shown[0].title, "Error creating folder");
}

TEST_F(clsFSOTest, DelTreeDeletesEverythingButFollowsNoLinks) {
  escreve("alvo/b/c.txt");
  const QString fora = escreve("fora/guardado.txt");
  QFile::setPermissions(path("alvo/b/c.txt"), QFile::ReadOwner);
  QFile::link(path("fora"), path("alvo/link"));
  QFile::setPermissions(path("alvo/b"), QFile::ReadOwner | QFile::ExeOwner);
  ASSERT_TRUE(fso.DelTree32(path("alvo")));
  EXPECT_FALSE(QFileInfo::exists(path("alvo")));
  EXPECT_TRUE(QFileInfo::exists(fora));
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_F(clsFSOTest, DelTreeRefusesAMissingFolderAnEmptyPathAndTheHomeFolder) {
  const QByteArray homeAntes = qgetenv("HOME");
  escreve("casa/usuario/documento.txt");
  qputenv("HOME", path("casa/usuario").toUtf8());
  struct Case {
    QString path;
    QString error;
  };
  const Case cases[] = {
      {path("nao-existe"), "Error: 76  Caminho não encontrado"},
      {"   ", "Error: 5  Chamada de procedimento ou argumento inválido"},
      {path("casa/usuario"), "Error: 5  Chamada de procedimento ou argumento inválido"},
      {path("casa/usuario/../usuario/"), "Error: 5  Chamada de procedimento ou argumento inválido"},
      {path("casa"), "Error: 5  Chamada de procedimento ou argumento inválido"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    msgs().reset();
    msgs().answer(ui::OK);
    EXPECT_FALSE(fso.DelTree32(c.path));
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, c.error + "\r\n\r\nError while deleting path \r\n" + c.path);
    EXPECT_EQ(msgs().shown[0].style, 48);
    EXPECT_EQ(msgs().shown[0].title, "Error Detected");
  }
  qputenv("HOME", homeAntes);
  EXPECT_TRUE(QFileInfo::exists(path("casa/usuario/documento.txt")));
}

TEST_F(clsFSOTest, CopyAndMoveReplaceTheTargetAndKeepTheSourcesPermissions) {
  const QString origem = escreve("origem.txt", "novo");
  const QString alvo = escreve("alvo.txt", "velho");
  QFile::setPermissions(alvo, QFile::ReadOwner);
  QFile::setPermissions(origem, QFile::ReadOwner | QFile::ReadGroup);
  ASSERT_TRUE(fso.Copy_File(origem, alvo));
  QFile f(alvo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "novo");
  EXPECT_EQ(QFile::permissions(alvo) & 0x0FFF, QFile::permissions(origem) & 0x0FFF);

  ASSERT_TRUE(fso.Move_File(origem, path("movido.txt")));
  EXPECT_FALSE(QFileInfo::exists(origem));
  EXPECT_TRUE(QFileInfo::exists(path("movido.txt")));

  msgs().answer(ui::OK);
  msgs().answer(ui::OK);
  EXPECT_FALSE(fso.Move_File(origem, path("outro.txt")));
  EXPECT_FALSE(fso.Copy_File(path("movido.txt"), path("falta/x.txt")));
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Error: 53  Arquivo não encontrado\r\n\r\nError while moving a file\r\n\r\nFROM: " + origem +
                                      "\r\nTO: " + path("outro.txt"));
  EXPECT_EQ(msgs().shown[0].style, 64);
  EXPECT_EQ(msgs().shown[0].title, "Errors detected");
  EXPECT_TRUE(msgs().shown[1].text.startsWith("Error: 76  Caminho não encontrado\r\n\r\nError while copying a file"));
  EXPECT_EQ(msgs().shown[1].style, 48);
  EXPECT_EQ(msgs().shown[1].title, "Error Detected");
}

class ListasTest : public clsFSOTest {
 protected:
  void SetUp() override {
    for (const char* f : {"a.txt", "B.TXT", "c.log", "semext", "sub1/d.txt", "sub1/e.dat", "sub2/f.txt"}) escreve(f, "1234");
  }
  QStringList itens(const QString& lista) { return lista.split(';', Qt::SkipEmptyParts); }
  QString r(const QString& rel) { return path(rel); }
};

TEST_F(ListasTest, FileListsFilterByExtensionAndCountOnlyFilteredFiles) {
  QStringList contados;
  QObject::connect(&fso, &clsFSO::CountFiles, [&](QString& p, double& n) { contados << QString("%1:%2").arg(QFileInfo(p).fileName()).arg(n); });
  EXPECT_EQ(fso.Get_FileList(dir.path(), false, "*.*"), r("B.TXT") + ";" + r("a.txt") + ";" + r("c.log") + ";" + r("semext") + ";");
  EXPECT_EQ(itens(fso.Get_FileList(dir.path(), true, "abc")).size(), 7) << "no \"*\": every file";
  EXPECT_EQ(fso.Count(), 0);
  EXPECT_EQ(itens(fso.Get_FileList(dir.path(), true, "*.txt")),
            (QStringList{r("B.TXT"), r("a.txt"), r("sub1/d.txt"), r("sub2/f.txt")}));
  EXPECT_EQ(fso.Count(), 4);
  EXPECT_EQ(contados, (QStringList{"B.TXT:1", "a.txt:2", "d.txt:3", "f.txt:4"}));
  EXPECT_EQ(itens(fso.Get_FileList(dir.path(), true, "*")), QStringList{r("semext")});
  EXPECT_THROW(fso.Get_FileList(r("nada"), false, "*.*"), vb::Error);
}

TEST_F(ListasTest, CancellingDropsTheListing) {
  QObject::connect(&fso, &clsFSO::CountFiles, [&](QString&, double&) { fso.CancelProcessing = true; });
  EXPECT_EQ(fso.Get_FileList(dir.path(), true, "*.TXT"), "");
  EXPECT_EQ(fso.Get_DirList(dir.path()), "");
  fso.CancelProcessing = false;
  EXPECT_EQ(fso.Get_DirList(dir.path()), r("sub1") + ";" + r("sub2"));
  EXPECT_EQ(fso.Get_DirList(r("sub1")), "");
  EXPECT_THROW(fso.Get_DirList(r("nada")), vb::Error);
}

TEST_F(ListasTest, TotalsOfSizesAndOfDatedFiles) {
  double ultimo = 0;
  QObject::connect(&fso, &clsFSO::CountTotals, [&](QString&, double& n) { ultimo = n; });
  EXPECT_EQ(fso.Get_Totals(dir.path(), 1, "*.*", true), "28");
  EXPECT_EQ(ultimo, 28);
  EXPECT_EQ(fso.Get_Totals(dir.path(), 1, "*.txt", false), "8");
  for (const char* f : {"a.txt", "B.TXT", "c.log", "semext", "sub1/d.txt", "sub1/e.dat"}) {
    QFile arq(r(f));
    arq.open(QIODevice::ReadWrite);
    arq.setFileTime(QDateTime(QDate(2020, 5, 1), QTime(12, 0)), QFileDevice::FileModificationTime);
  }
  EXPECT_EQ(fso.Get_Totals(dir.path(), 3, "01/01/2021", true), "1");
  EXPECT_EQ(fso.Get_Totals(dir.path(), 3, "01/05/2020", true), "7");
  EXPECT_EQ(fso.Get_Totals(dir.path(), 5, "*.*", true), "0");
  EXPECT_EQ(fso.Get_Totals("  ", 1, "*.*", true), "0");
  EXPECT_TRUE(msgs().shown.isEmpty());

  msgs().answer(ui::OK);
  msgs().answer(ui::OK);
  EXPECT_EQ(fso.Get_Totals(dir.path(), 2, "ontem", true), "0");
  EXPECT_EQ(fso.Get_Totals(r("nada"), 1, "*.*", true), "0");
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "An invalid date was passed.");
  EXPECT_EQ(msgs().shown[0].style, 64);
  EXPECT_EQ(msgs().shown[0].title, "Invalid date format");
  EXPECT_TRUE(msgs().shown[1].text.startsWith("Error: 76  Caminho não encontrado\r\n\r\nFile: \r\nSize: "));
  EXPECT_EQ(msgs().shown[1].title, "Errors detected");
}

TEST_F(clsFSOTest, TextSearchLooksIntoTheFilesOfTheFolder) {
  const QString a = escreve("a.txt", vb::toCp1252(u"Linha de Ação\r\n"));
  escreve("b.txt", "nada aqui");
  escreve("vazio.txt", "");
  escreve("sub/c.txt", vb::toCp1252(u"ação"));
  EXPECT_EQ(fso.TextSearch(dir.path(), QStringLiteral("AÇÃO")), QStringList{a});
  EXPECT_EQ(fso.TextSearch(dir.path(), "inexistente"), (QStringList{"N/A", ""}));
  EXPECT_THROW(fso.TextSearch(path("nada"), "x"), vb::Error);
}

TEST_F(clsFSOTest, TemporaryNamesFilesAndFolders) {
  EXPECT_EQ(fso.Create_Tmp_Name(0), "");
  EXPECT_EQ(fso.Create_Tmp_Name(1), "_");
  const QRegularExpression forma("^_[0-9a-z]{7}$");
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(forma.match(fso.Create_Tmp_Name(8)).hasMatch());
  for (int i = 0; i < 50; ++i) {
    const float x = fso.Rnd2(48, 122);
    EXPECT_GE(x, 48);
    EXPECT_LT(x, 122);
  }

  QString pasta = dir.path();
  const QString arq = fso.Create_Tmp_Filename(pasta);
  EXPECT_EQ(QFileInfo(arq).absolutePath(), dir.path());
  EXPECT_EQ(QFileInfo(arq).size(), 0);
  QString vazia;
  const QString temp = fso.Create_Tmp_Filename(vazia);
  EXPECT_EQ(vazia, QDir::tempPath() + "/");
  EXPECT_TRUE(QFileInfo(temp).isFile());
  QFile::remove(temp);

  const QString nova = fso.Create_Tmp_Folder();
  EXPECT_TRUE(nova.endsWith('/'));
  EXPECT_TRUE(QFileInfo(nova).isDir());
  QDir().rmdir(nova);
}

TEST_F(clsFSOTest, WritableFoldersDiskSpaceAndShortenedPaths) {
  EXPECT_FALSE(fso.IsThisRestricted(dir.path()));
  EXPECT_FALSE(QFileInfo::exists(path("_Test.$$$")));
  EXPECT_TRUE(fso.IsThisRestricted(path("nada")));
  EXPECT_TRUE(fso.IsThisRestricted(""));

  double total = -1, livre = -1, usado = -1;
  ASSERT_TRUE(fso.Get_Disk_Space(dir.path(), total, livre, usado));
  EXPECT_GT(total, 0);
  EXPECT_DOUBLE_EQ(usado, total - livre);
  EXPECT_FALSE(fso.Get_Disk_Space(" ", total, livre, usado));
  EXPECT_EQ(total + livre + usado, 0);

  const QString longo = "/home/user/docs/file.txt";
  EXPECT_EQ(fso.Shrink_2_Fit("  " + longo + " ", 40), longo);
  EXPECT_EQ(fso.Shrink_2_Fit(longo, 15), "/.../file.txt");
  EXPECT_EQ(fso.Shrink_2_Fit(longo, 20), "/.../docs/file.txt");
  EXPECT_EQ(fso.Shrink_2_Fit(" relativo/a/b/c/d/e.txt", 5), "relativo/a/b/c/d/e.txt");
  EXPECT_TRUE(fso.Shrink_2_Fit("//servidor/compart/pasta/arquivo.txt", 10).startsWith("//servidor/..."));
}

TEST_F(clsFSOTest, BrowseForFolderGivesTheChosenFolderOrNothing) {
  testkit::modals().script([&](QWidget& w) {
    auto& dlg = static_cast<QFileDialog&>(w);
    EXPECT_EQ(dlg.windowTitle(), "Escolha a pasta");
    dlg.setDirectory(dir.path());
    static_cast<QDialog&>(dlg).accept();
  });
  testkit::modals().script([](QWidget& w) { static_cast<QFileDialog&>(w).reject(); });
  EXPECT_EQ(QDir(fso.BrowseForFolder(nullptr, "Escolha a pasta")).canonicalPath(), QDir(dir.path()).canonicalPath());
  EXPECT_EQ(fso.BrowseForFolder(nullptr, "Escolha a pasta"), "");
}

}  // namespace
