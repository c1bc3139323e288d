#pragma once
// File, folder and drive operations of the server-update windows, over QDir, QFileInfo and
// QStorageInfo. On this platform a "drive" is a mounted volume: a drive text is an absolute
// path, and the drive of a path is the volume that holds it (its mount point). The folder
// separator is "/"; an absolute path ("/...") plays the part of a drive path ("C:\...") and a
// path starting with "//" that of a network path.
//
// Operations that trap their errors answer false (or "0"), some after an English message box
// of their own (through ui::messages()); the others raise vb::Error to the caller (a missing
// folder or file: 76 "Path not found", 53 "File not found").

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

class clsFSO : public QObject {
  Q_OBJECT
 public:
  explicit clsFSO(QObject* parent = nullptr);
  ~clsFSO() override;

  // Running number of files that Get_FileList found through an extension filter.
  double Count() const { return count_; }
  void setCount(double dblData) { count_ = dblData; }

  // Set by the caller (an event handler) to stop Get_FileList and Get_DirList.
  bool CancelProcessing = false;

  // Whether the volume of an absolute path is mounted and ready; false for any other text.
  bool IsDriveReady(const QString& strDrive) const;
  // Creates the folder (one level: its parent must exist); true also when it exists. False
  // for an empty path, or after the message "Error creating folder".
  bool Create_Dir_Struct(const QString& strPath);
  QString Get_Extension(const QString& strFilename) const;
  QString Get_Filename(const QString& strFilename) const;
  QString Get_Path(const QString& strFilename) const;
  // Files here carry no version resource: "" for an existing file; a missing one raises 53.
  QString Get_Version(const QString& strFilename) const;
  // True when the path is absolute and its volume is ready; lngDriveType receives the volume's
  // kind: 1 removable, 2 fixed, 3 network, 4 CD-ROM, 5 RAM disk (0 when false).
  bool Drive_Exist(const QString& strSearchData, int& lngDriveType) const;
  // Whether an absolute path names an existing file (not a folder).
  bool File_Exist(const QString& strSearchItem) const;
  bool Folder_Exist(const QString& strFolder) const;
  // The mount point of every ready volume, with a trailing "/", in the system's order.
  QStringList Available_Drives() const;
  // True when a file cannot be created, appended to and deleted in the folder.
  bool IsThisRestricted(const QString& strPath) const;
  // Reads the size and the dates of a file into the current-file record; false when it fails.
  bool Get_FileInfo(const QString& strFilename);
  QString Attribute_String(long lngValue) const;
  // Move or copy a file over an existing target, keeping the source's permissions; false after
  // the operation's message.
  bool Move_File(const QString& strSource, const QString& strTarget);
  bool Copy_File(const QString& strSource, const QString& strTarget);
  // Deletes the folder with everything in it, read-only entries included; a symbolic link is
  // removed, never followed. Refuses an empty path, a volume's root and the home folder or
  // any folder holding it. False after the message "Error Detected".
  bool DelTree32(const QString& strPath);
  QString Add_Trailing_Slash(const QString& strPath) const;
  QString Remove_Trailing_Slash(const QString& strPath) const;
  // The files directly in the folder whose Windows-1252 contents hold the text, ignoring
  // case; {"N/A", ""} when none does.
  QStringList TextSearch(const QString& strPath, const QString& strText) const;
  // 1: total size of the listed files; 2, 3, 4: number of files last accessed, modified or
  // created on or after the date in strPattern. "0" for any other type or an empty path.
  QString Get_Totals(const QString& strPath, short intDataType, const QString& strPattern,
                     bool blnSearchSubfolders);
  // Paths of the folder's files, each followed by ";"; a pattern "*.ext" keeps only that
  // extension (ignoring case) and counts them; "*.*" or no "*" lists every file.
  QString Get_FileList(const QString& strFolder, bool blnSearchSubfolders, const QString& strPattern);
  // Paths of the direct subfolders separated by ";"; "" when cancelled or when there are none.
  QString Get_DirList(const QString& strPath);
  // Creates a new empty file in the folder (the temporary folder when empty, which the caller's
  // variable then receives) and returns its path; "" when it could not be created.
  QString Create_Tmp_Filename(QString& strTmpFolder);
  // Creates a new folder in the temporary folder; its path with a trailing "/".
  QString Create_Tmp_Folder();
  QString Remove_Nulls(const QString& strInput) const;
  // "_" followed by random digits and small letters, intLength characters in all.
  QString Create_Tmp_Name(short intLength);
  float Rnd2(float sngLow, float sngHigh);
  // The folder chosen in a folder dialog shown through ui::modals(); "" when cancelled.
  QString BrowseForFolder(QWidget* frm, const QString& strPrompt);
  // An absolute or network path shortened to its root, "..." and its last components.
  QString Shrink_2_Fit(const QString& strPath_to_Resize, short intMaxLen) const;
  // Size, free and used bytes of the volume holding the path; false with zeros.
  bool Get_Disk_Space(const QString& strPath, double& dblTotalSpace, double& dblFreeSpace,
                      double& dblUsedSpace) const;

  // The current-file record of Get_FileInfo: the size and the dates as texts.
  double FileSize() const { return size_; }
  const QString& FileDateCreated() const { return created_; }
  const QString& FileDateLastModified() const { return modified_; }
  const QString& FileDateLastAccessed() const { return accessed_; }

 signals:
  // Raised by Get_FileList for each file that passes its extension filter.
  void CountFiles(QString& strFilePath, double& dblCount);
  // Raised by Get_Totals for each file that enters its result.
  void CountTotals(QString& strFilePath, double& dblResult);

 private:
  void clearFile();

  double count_ = 0;
  double size_ = 0;
  QString created_, modified_, accessed_;
};
