#include "common/regras/clsFSO.h"
#include "platform/vb/Raise.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Modals.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cmath>

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The runtime's errors of the file operations, with its texts.
[[noreturn]] void raise(int number) {
  switch (number) {
    case 5: case 53: case 58: case 70: case 76: vb::Raise(number);
    default: vb::Raise(75);
  }
}

QString erro(const vb::Error& e) { return "Error: " + QString::number(e.number()) + "  " + e.description(); }

void events() { QCoreApplication::processEvents(); }

constexpr QDir::Filters kFiles = QDir::Files | QDir::Hidden | QDir::System;
constexpr QDir::Filters kFolders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

// The volume of a path that may not exist yet: the one of its nearest existing folder.
QStorageInfo volume(const QString& path) {
  QFileInfo fi(path);
  QString p = fi.absoluteFilePath();
  while (!QFileInfo::exists(p) && p != "/") p = QFileInfo(p).absolutePath();
  return QStorageInfo(p);
}

int driveType(const QStorageInfo& v) {
  const QString fs = QString::fromLatin1(v.fileSystemType()).toLower();
  static const QStringList network{"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p", "afs", "ceph"};
  if (network.contains(fs)) return 3;
  if (fs == "iso9660" || fs == "udf" || v.device().startsWith("/dev/sr")) return 4;
  if (fs == "tmpfs" || fs == "ramfs") return 5;
  const QString root = v.rootPath();
  if (root.startsWith("/media/") || root.startsWith("/run/media/")) return 1;
  return 2;
}

QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// Deletes a folder's entries and the folder; links are removed, never followed.
bool removeTree(const QString& dir) {
  QFile::setPermissions(dir, QFile::permissions(dir) | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  bool ok = true;
  const QFileInfoList entries = QDir(dir).entryInfoList(kFiles | kFolders);
  for (const QFileInfo& e : entries) {
    if (e.isSymLink() || !e.isDir())
      ok = QFile::remove(e.absoluteFilePath()) && ok;
    else
      ok = removeTree(e.absoluteFilePath()) && ok;
  }
  return QDir().rmdir(dir) && ok;
}

// Deletes an existing target so that it can be replaced.
void clearTarget(const QString& target) {
  const QFileInfo t(target);
  if (!t.exists() && !t.isSymLink()) return;
  if (t.isDir() && !t.isSymLink()) raise(70);
  if (!t.isSymLink()) QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
  if (!QFile::remove(target)) raise(70);
}

int failureOf(const QString& target) { return QFileInfo(QFileInfo(target).absolutePath()).isDir() ? 70 : 76; }

}  // namespace

clsFSO::clsFSO(QObject* parent) : QObject(parent) { clearFile(); }

clsFSO::~clsFSO() { clearFile(); }

void clsFSO::clearFile() {
  count_ = 0;
  size_ = 0;
  created_.clear();
  modified_.clear();
  accessed_.clear();
}

bool clsFSO::IsDriveReady(const QString& strDrive) const {
  const QString p = strDrive.trimmed();
  if (!p.startsWith('/')) return false;
  const QStorageInfo v = volume(p);
  return v.isValid() && v.isReady();
}

bool clsFSO::Create_Dir_Struct(const QString& strPath) {
  if (strPath.trimmed().isEmpty()) return false;
  const QString p = Add_Trailing_Slash(strPath);
  try {
    const QFileInfo fi(Remove_Trailing_Slash(p));
    if (fi.isDir()) return true;
    if (fi.exists()) raise(58);
    if (!QFileInfo(fi.absolutePath()).isDir()) raise(76);
    if (!QDir().mkdir(fi.absoluteFilePath())) raise(70);
    return true;
  } catch (const vb::Error& e) {
    ui::messages().show(erro(e) + CRLF + CRLF + "An error occured while trying to create " + p, ui::Information,
                        QStringLiteral("Error creating folder"));
    return false;
  }
}

QString clsFSO::Get_Extension(const QString& strFilename) const {
  const QString name = Get_Filename(strFilename);
  const qsizetype dot = name.lastIndexOf('.');
  return dot < 0 ? QString() : name.mid(dot + 1);
}

QString clsFSO::Get_Filename(const QString& strFilename) const {
  QString p = strFilename;
  while (p.size() > 1 && p.endsWith('/')) p.chop(1);
  if (p == "/") return {};
  return p.mid(p.lastIndexOf('/') + 1);
}

QString clsFSO::Get_Path(const QString& strFilename) const {
  QString p = strFilename;
  while (p.size() > 1 && p.endsWith('/')) p.chop(1);
  const qsizetype slash = p.lastIndexOf('/');
  if (slash < 0 || p == "/") return {};
  return slash == 0 ? QStringLiteral("/") : p.left(slash);
}

QString clsFSO::Get_Version(const QString& strFilename) const {
  if (!QFileInfo(strFilename).isFile()) raise(53);
  return {};
}

bool clsFSO::Drive_Exist(const QString& strSearchData, int& lngDriveType) const {
  lngDriveType = 0;
  if (!strSearchData.startsWith('/') || strSearchData.startsWith("//")) return false;
  if (!IsDriveReady(strSearchData)) return false;
  lngDriveType = driveType(volume(strSearchData));
  return true;
}

bool clsFSO::File_Exist(const QString& strSearchItem) const {
  if (strSearchItem.trimmed().isEmpty()) return false;
  int type = 0;
  if (!Drive_Exist(strSearchItem, type) || type == 0) return false;
  return QFileInfo(strSearchItem).isFile();
}

bool clsFSO::Folder_Exist(const QString& strFolder) const {
  QString p = Remove_Trailing_Slash(strFolder);
  if (p.isEmpty()) p = strFolder.trimmed();
  return !p.isEmpty() && QFileInfo(p).isDir();
}

QStringList clsFSO::Available_Drives() const {
  QStringList roots;
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady()) roots << Add_Trailing_Slash(v.rootPath());
  return roots;
}

bool clsFSO::IsThisRestricted(const QString& strPath) const {
  if (strPath.trimmed().isEmpty()) return true;
  const QString test = Add_Trailing_Slash(strPath) + "_Test.$$$";
  QFile f(test);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write("X\n") != 2) return true;
  f.close();
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write("ABC\n") != 4) return true;
  f.close();
  return !f.remove();
}

bool clsFSO::Get_FileInfo(const QString& strFilename) {
  if (strFilename.trimmed().isEmpty()) return false;
  const QFileInfo fi(strFilename);
  if (!fi.isFile()) return false;
  auto texto = [](const QDateTime& d) { return vb::CStr(QVariant(d)); };
  size_ = double(fi.size());
  created_ = texto(fi.birthTime().isValid() ? fi.birthTime() : fi.lastModified());
  modified_ = texto(fi.lastModified());
  accessed_ = texto(fi.lastRead());
  return true;
}

QString clsFSO::Attribute_String(long lngValue) const {
  switch (lngValue) {
    case 1: return "R";
    case 2: return "H";
    case 3: return "RH";
    case 4: return "S";
    case 5: return "RS";
    case 6: return "HS";
    case 7: return "RHS";
    case 8: return "V";
    case 16: return "D";
    case 17: return "DR";
    case 18: return "DH";
    case 19: return "DRH";
    case 20: return "DS";
    case 23: return "DRHS";
    case 32: return "A";
    case 33: return "RA";
    case 34: return "HA";
    case 35: return "RHA";
    case 36: return "SA";
    case 39: return "RHSA";
    case 48: return "DA";
    case 49: return "DRA";
    case 50: return "DHA";
    case 51: return "DRHA";
    case 52: return "DSA";
    case 53: return "DRSA";
    case 54: return "DHSA";
    case 55: return "DRHSA";
    case 64: return "Alias";
    default: return {};
  }
}

bool clsFSO::Move_File(const QString& strSource, const QString& strTarget) {
  try {
    clearTarget(strTarget);
    if (!QFileInfo(strSource).isFile()) raise(53);
    const QFile::Permissions perms = QFile::permissions(strSource);
    if (!QFile::rename(strSource, strTarget)) raise(failureOf(strTarget));
    QFile::setPermissions(strTarget, perms);
    return true;
  } catch (const vb::Error& e) {
    ui::messages().show(erro(e) + CRLF + CRLF + "Error while moving a file" + CRLF + CRLF + "FROM: " + strSource +
                            CRLF + "TO: " + strTarget,
                        ui::Information, QStringLiteral("Errors detected"));
    return false;
  }
}

bool clsFSO::Copy_File(const QString& strSource, const QString& strTarget) {
  try {
    clearTarget(strTarget);
    if (!QFileInfo(strSource).isFile()) raise(53);
    const QFile::Permissions perms = QFile::permissions(strSource);
    if (!QFile::copy(strSource, strTarget)) raise(failureOf(strTarget));
    QFile::setPermissions(strTarget, perms);
    return true;
  } catch (const vb::Error& e) {
    ui::messages().show(erro(e) + CRLF + CRLF + "Error while copying a file" + CRLF + CRLF + "FROM: " + strSource +
                            CRLF + "TO: " + strTarget,
                        ui::Exclamation, QStringLiteral("Error Detected"));
    return false;
  }
}

bool clsFSO::DelTree32(const QString& strPath) {
  try {
    const QString p = strPath.trimmed();
    if (p.isEmpty()) raise(5);
    const QFileInfo fi(p);
    if (fi.isSymLink()) {
      if (!QFile::remove(p)) raise(70);
      return true;
    }
    if (!fi.isDir()) raise(76);
    const QString real = canonical(p);
    const QString home = canonical(QDir::homePath());
    if (real == "/" || QStorageInfo(real).rootPath() == real) raise(5);
    if (!home.isEmpty() && (home == real || home.startsWith(real + "/"))) raise(5);
    if (!removeTree(real)) raise(70);
    return true;
  } catch (const vb::Error& e) {
    ui::messages().show(erro(e) + CRLF + CRLF + "Error while deleting path " + CRLF + strPath, ui::Exclamation,
                        QStringLiteral("Error Detected"));
    return false;
  }
}

QString clsFSO::Add_Trailing_Slash(const QString& strPath) const {
  QString p = strPath.trimmed();
  if (!p.endsWith('/')) p += '/';
  return p;
}

QString clsFSO::Remove_Trailing_Slash(const QString& strPath) const {
  QString p = strPath.trimmed();
  if (p.endsWith('/')) p.chop(1);
  return p;
}

QStringList clsFSO::TextSearch(const QString& strPath, const QString& strText) const {
  const QDir d(strPath);
  if (!d.exists()) raise(76);
  QStringList found;
  for (const QFileInfo& f : d.entryInfoList(kFiles, QDir::Name)) {
    QFile file(f.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) raise(70);
    const QString text = vb::fromCp1252(file.readAll());
    if (!text.isEmpty() && text.contains(strText, Qt::CaseInsensitive)) found << f.absoluteFilePath();
  }
  if (found.isEmpty()) return {QStringLiteral("N/A"), QString()};
  return found;
}

QString clsFSO::Get_Totals(const QString& strPath, short intDataType, const QString& strPattern,
                           bool blnSearchSubfolders) {
  double total = 0;
  if (intDataType < 1 || intDataType > 4 || strPath.trimmed().isEmpty()) return QStringLiteral("0");
  QDateTime desde;
  if (intDataType > 1) {
    if (!vb::IsDate(strPattern)) {
      ui::messages().show(QStringLiteral("An invalid date was passed."), ui::Information,
                          QStringLiteral("Invalid date format"));
      return QStringLiteral("0");
    }
    desde = vb::CDate(strPattern);
  }
  QString item;
  try {
    QString lista = Get_FileList(strPath, blnSearchSubfolders, strPattern);
    if (lista.endsWith(';')) lista.chop(1);
    for (const QString& it : lista.split(';')) {
      item = it;
      if (item.trimmed().isEmpty()) break;
      if (!Get_FileInfo(item)) continue;
      if (intDataType == 1) {
        total += size_;
      } else {
        const QString& quando = intDataType == 2 ? accessed_ : intDataType == 3 ? modified_ : created_;
        if (desde > vb::CDate(quando.section(' ', 0, 0))) continue;
        total += 1;
      }
      QString caminho = item;
      emit CountTotals(caminho, total);
    }
  } catch (const vb::Error& e) {
    ui::messages().show(erro(e) + CRLF + CRLF + "File: " + item + CRLF + "Size: " + vb::Format(size_, "#,0") + CRLF +
                            "Created:  " + created_ + CRLF + "Modified: " + modified_ + CRLF +
                            "Accessed: " + accessed_,
                        ui::Information, QStringLiteral("Errors detected"));
    return QStringLiteral("0");
  }
  return vb::CStr(total);
}

QString clsFSO::Get_FileList(const QString& strFolder, bool blnSearchSubfolders, const QString& strPattern) {
  events();
  if (CancelProcessing) return {};
  const QDir d(strFolder);
  if (!d.exists()) raise(76);
  const bool filtra = strPattern != "*.*" && strPattern.contains('*');
  const QString extensao = Get_Extension(strPattern).toLower();

  QString lista;
  for (const QFileInfo& f : d.entryInfoList(kFiles, QDir::Name)) {
    events();
    if (CancelProcessing) break;
    QString caminho = d.filePath(f.fileName());
    if (!filtra) {
      lista += caminho + ';';
    } else if (Get_Extension(caminho).compare(extensao, Qt::CaseInsensitive) == 0) {
      lista += caminho + ';';
      count_ += 1;
      emit CountFiles(caminho, count_);
    }
  }
  events();
  if (CancelProcessing) return {};
  if (blnSearchSubfolders) {
    for (const QFileInfo& sub : d.entryInfoList(kFolders | QDir::NoSymLinks, QDir::Name)) {
      events();
      if (CancelProcessing) break;
      lista += Get_FileList(d.filePath(sub.fileName()), blnSearchSubfolders, strPattern);
    }
  }
  return lista;
}

QString clsFSO::Get_DirList(const QString& strPath) {
  const QDir d(strPath);
  if (!d.exists()) raise(76);
  QString lista;
  for (const QFileInfo& sub : d.entryInfoList(kFolders, QDir::Name)) {
    events();
    if (CancelProcessing) break;
    lista += d.filePath(sub.fileName()) + ';';
  }
  events();
  if (CancelProcessing) return {};
  if (lista.endsWith(';')) lista.chop(1);
  return lista;
}

QString clsFSO::Create_Tmp_Filename(QString& strTmpFolder) {
  if (strTmpFolder.trimmed().isEmpty()) strTmpFolder = Add_Trailing_Slash(QDir::tempPath());
  const QString prefixo = Create_Tmp_Name(4).left(3);
  QTemporaryFile f(QDir(strTmpFolder).filePath(prefixo + "XXXXXX.tmp"));
  f.setAutoRemove(false);
  if (!f.open()) return {};
  return f.fileName();
}

QString clsFSO::Create_Tmp_Folder() {
  const QString pasta = Add_Trailing_Slash(QDir::tempPath()) + Create_Tmp_Name(8);
  if (!QFileInfo(pasta).isDir() && !QDir().mkdir(pasta)) raise(75);
  return pasta + '/';
}

QString clsFSO::Remove_Nulls(const QString& strInput) const {
  const qsizetype nul = strInput.indexOf(QChar(0));
  return nul < 0 ? strInput : strInput.left(nul);
}

QString clsFSO::Create_Tmp_Name(short intLength) {
  if (intLength < 1) return {};
  QString nome = QStringLiteral("_");
  while (nome.size() < intLength) {
    int code = int(Rnd2(48, 122));
    if ((code >= 58 && code <= 64) || (code >= 91 && code <= 96)) code += 7;
    nome += QChar(code);
  }
  return nome.toLower();
}

float clsFSO::Rnd2(float sngLow, float sngHigh) {
  events();
  float r = sngLow + float(QRandomGenerator::global()->generateDouble()) * (sngHigh - sngLow);
  if (sngHigh > sngLow && r >= sngHigh) r = std::nextafter(sngHigh, sngLow);
  return r;
}

QString clsFSO::BrowseForFolder(QWidget* frm, const QString& strPrompt) {
  QFileDialog dlg(frm, strPrompt);
  dlg.setObjectName(QStringLiteral("BrowseForFolder"));
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  dlg.setDirectory(QFileInfo(desktop).isDir() ? desktop : QDir::homePath());
  if (ui::modals().exec(dlg) != QDialog::Accepted) return {};
  return dlg.selectedFiles().value(0);
}

QString clsFSO::Shrink_2_Fit(const QString& strPath_to_Resize, short intMaxLen) const {
  const QString s = strPath_to_Resize.trimmed();
  if (intMaxLen >= s.size()) return s;
  if (!s.startsWith('/')) return s;
  const qsizetype primeira = s.indexOf('/', s.startsWith("//") ? 2 : 0);
  const QString cabeca = primeira < 0 ? QString() : s.left(primeira + 1);
  const qsizetype base = qMax<qsizetype>(cabeca.size(), 1);
  QString resto = s;
  do {
    const qsizetype pos = resto.indexOf('/', base);
    if (pos < 0) break;
    resto = resto.mid(pos);
  } while (resto.size() > intMaxLen - cabeca.size() - 3);
  return cabeca + "..." + resto;
}

bool clsFSO::Get_Disk_Space(const QString& strPath, double& dblTotalSpace, double& dblFreeSpace,
                            double& dblUsedSpace) const {
  dblTotalSpace = dblFreeSpace = dblUsedSpace = 0;
  if (strPath.trimmed().isEmpty()) return false;
  const QStorageInfo v = volume(strPath.trimmed());
  if (!v.isValid() || !v.isReady() || v.bytesTotal() <= 0) return false;
  dblTotalSpace = double(v.bytesTotal());
  dblFreeSpace = double(v.bytesFree());
  dblUsedSpace = dblTotalSpace - dblFreeSpace;
  return true;
}
