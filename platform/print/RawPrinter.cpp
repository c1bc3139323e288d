#include "platform/print/RawPrinter.h"

#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QPrinterInfo>
#include <QProcess>
#include <QSet>

namespace print {

namespace {

constexpr int kTimeoutMs = 60000;

QMutex g_mutex;
QMap<QString, QString> g_files;  // registered file printers
QSet<QString> g_texts;           // those of them that keep their jobs as text
QString g_spooler;
QString g_default;

// "name=path;name=path": each entry with a name and a path, the path taken from `folder` when
// relative (as given without a folder).
QList<std::pair<QString, QString>> parseEntries(const QString& entries, const QString& folder = {}) {
  QList<std::pair<QString, QString>> all;
  for (const QString& entry : entries.split(';', Qt::SkipEmptyParts)) {
    const qsizetype eq = entry.indexOf('=');
    if (eq <= 0) continue;
    const QString name = entry.left(eq).trimmed();
    QString path = entry.mid(eq + 1).trimmed();
    if (name.isEmpty() || path.isEmpty()) continue;
    if (!folder.isEmpty() && QDir::isRelativePath(path)) path = QDir(folder).filePath(path);
    all.append({name, path});
  }
  return all;
}

// The file printers of the environment, then the registered ones over them.
QMap<QString, QString> filePrinters() {
  QMap<QString, QString> all;
  for (const auto& [name, path] : parseEntries(qEnvironmentVariable("VESK_FILE_PRINTERS"))) all.insert(name, path);
  QMutexLocker lock(&g_mutex);
  for (auto it = g_files.cbegin(); it != g_files.cend(); ++it) all.insert(it.key(), it.value());
  return all;
}

[[noreturn]] void fail(const QString& text) { throw vb::Error(ErrPrinter, text); }

void printToFile(const QString& printer, const QString& path, const QByteArray& raw) {
  bool text;
  {
    QMutexLocker lock(&g_mutex);
    text = g_texts.contains(printer);
  }
  // A text printer stands for paper a person reads: the printer's code page as the machine's text.
  const QByteArray bytes = text ? vb::fromCp1252(raw).toUtf8() : raw;
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
    fail(QStringLiteral("A impressora %1 não pôde abrir o arquivo %2: %3").arg(printer, path, f.errorString()));
  if (f.write(bytes) != bytes.size() || !f.flush())
    fail(QStringLiteral("A impressora %1 não pôde gravar o arquivo %2: %3").arg(printer, path, f.errorString()));
}

// Runs the spooler with `args`, the bytes (if any) on its standard input.
void runSpooler(const QString& printer, const QStringList& args, const QByteArray& bytes) {
  const QString program = spoolerCommand();
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(kTimeoutMs))
    fail(QStringLiteral("Não foi possível executar o spooler de impressão (%1): %2").arg(program, p.errorString()));
  p.write(bytes);
  p.closeWriteChannel();
  if (!p.waitForFinished(kTimeoutMs)) {
    p.kill();
    p.waitForFinished(1000);
    fail(QStringLiteral("O spooler de impressão não respondeu ao enviar para a impressora %1.").arg(printer));
  }
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    QString why = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (why.isEmpty()) why = QStringLiteral("código de saída %1").arg(p.exitCode());
    fail(QStringLiteral("A impressora %1 não aceitou o documento: %2").arg(printer, why));
  }
}

void printToSpooler(const QString& printer, const QByteArray& bytes, const QString& documentName) {
  QStringList args{QStringLiteral("-d"), printer, QStringLiteral("-o"), QStringLiteral("raw")};
  if (!documentName.isEmpty()) args << QStringLiteral("-t") << documentName;
  runSpooler(printer, args, bytes);
}

}  // namespace

QStringList installedPrinters() {
  QStringList names = QPrinterInfo::availablePrinterNames();
  const QMap<QString, QString> files = filePrinters();
  for (auto it = files.cbegin(); it != files.cend(); ++it)
    if (!names.contains(it.key())) names << it.key();
  return names;
}

QString defaultPrinter() {
  {
    QMutexLocker lock(&g_mutex);
    if (!g_default.isEmpty()) return g_default;
  }
  return QPrinterInfo::defaultPrinterName();
}

void setDefaultPrinter(const QString& name) {
  QMutexLocker lock(&g_mutex);
  g_default = name;
}

void printDocument(const QString& printer, const QString& file, const QString& documentName) {
  const QFileInfo doc(file);
  if (!doc.isFile()) fail(QStringLiteral("O documento %1 não existe.").arg(file));
  const QString path = printer.trimmed().isEmpty() ? QString() : filePrinterPath(printer);
  if (!path.isEmpty()) {
    const QFileInfo base(path);
    const QString suffix = doc.suffix().isEmpty() ? QString() : QStringLiteral(".") + doc.suffix();
    QString job;
    for (int n = 1;; ++n) {
      job = base.dir().filePath(QStringLiteral("%1-%2%3").arg(base.completeBaseName()).arg(n).arg(suffix));
      if (!QFileInfo::exists(job)) break;
    }
    if (!QFile::copy(file, job))
      fail(QStringLiteral("A impressora %1 não pôde gravar o arquivo %2.").arg(printer, job));
    return;
  }
  QStringList args;
  if (!printer.trimmed().isEmpty()) args << QStringLiteral("-d") << printer;
  if (!documentName.isEmpty()) args << QStringLiteral("-t") << documentName;
  args << doc.absoluteFilePath();
  runSpooler(printer.trimmed().isEmpty() ? QStringLiteral("padrão") : printer, args, {});
}

void printRaw(const QString& printer, const QByteArray& bytes, const QString& documentName) {
  if (printer.trimmed().isEmpty()) fail(QStringLiteral("Nenhuma impressora foi informada."));
  const QString path = filePrinterPath(printer);
  if (!path.isEmpty()) {
    printToFile(printer, path, bytes);
    return;
  }
  printToSpooler(printer, bytes, documentName);
}

void addFilePrinter(const QString& name, const QString& path, Content content) {
  QMutexLocker lock(&g_mutex);
  g_files.insert(name, path);
  if (content == Content::Text) g_texts.insert(name);
  else g_texts.remove(name);
}

int addFilePrinters(const QString& entries, const QString& folder, Content content) {
  const auto all = parseEntries(entries, folder);
  for (const auto& [name, path] : all) addFilePrinter(name, path, content);
  return int(all.size());
}

void removeFilePrinter(const QString& name) {
  QMutexLocker lock(&g_mutex);
  g_files.remove(name);
  g_texts.remove(name);
}

QString filePrinterPath(const QString& name) { return filePrinters().value(name); }

void setSpoolerCommand(const QString& program) {
  QMutexLocker lock(&g_mutex);
  g_spooler = program;
}

QString spoolerCommand() {
  {
    QMutexLocker lock(&g_mutex);
    if (!g_spooler.isEmpty()) return g_spooler;
  }
  const QString env = qEnvironmentVariable("VESK_LP");
  return env.isEmpty() ? QStringLiteral("lp") : env;
}

}  // namespace print
