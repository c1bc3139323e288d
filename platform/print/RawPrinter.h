#pragma once
// Raw text printing: a job of bytes sent untouched to a named printer of the spooler (CUPS,
// through its `lp` command), and the list of installed printers. Callers convert their text
// to Windows-1252 first (vb::toCp1252); nothing here changes a byte.
//
// A file printer is a printer name that maps to a file: each job is appended to it. Tests and
// stations without a spooler use them; they are registered here or listed in the environment
// variable VESK_FILE_PRINTERS as "name=path" entries separated by ";".

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace print {

// The error number of a job the spooler or the file printer did not take.
constexpr int ErrPrinter = 482;

// Installed printers in the system's order, then the file printers not among them.
QStringList installedPrinters();
// The default printer: the one set by the program (setDefaultPrinter), else the system's; empty
// when there is none.
QString defaultPrinter();
// Sets the program's default printer (tests: a file printer); an empty text goes back to the
// system's.
void setDefaultPrinter(const QString& name);

// Sends one raw job. A file printer appends the bytes to its file; any other name goes to
// `lp -d <printer> -o raw [-t <documentName>]` with the bytes on its standard input.
// Raises vb::Error(ErrPrinter) when the printer name is empty, the spooler command cannot
// run, refuses the job (its message is in the description) or does not end within a minute.
void printRaw(const QString& printer, const QByteArray& bytes, const QString& documentName = {});

// Sends one document job: a file the spooler prints by its kind (a PDF). A file printer keeps each
// job as a file of its own beside its file, "<its base name>-<n>.<the document's suffix>" with the
// first unused n from 1; any other name goes to `lp -d <printer> [-t <documentName>] <file>`, and
// an empty name to the spooler's default (`lp` without -d). Raises vb::Error(ErrPrinter) when the
// document is missing, and as printRaw.
void printDocument(const QString& printer, const QString& file, const QString& documentName = {});

// What a file printer keeps of a raw job: its bytes as sent, or, standing for paper a person
// reads, the text in the machine's encoding (UTF-8; the job's bytes taken as Windows-1252).
enum class Content { Raw, Text };

// File printers registered by the program (they take precedence over the environment).
void addFilePrinter(const QString& name, const QString& path, Content content = Content::Raw);
// Each "name=path" entry of a text like VESK_FILE_PRINTERS (entries separated by ";"), relative
// paths taken from `folder`; answers how many were registered.
int addFilePrinters(const QString& entries, const QString& folder, Content content);
void removeFilePrinter(const QString& name);
// The file of a file printer; empty when the name is not one.
QString filePrinterPath(const QString& name);

// The spooler command: the environment variable VESK_LP when set, else "lp". A program set
// here takes precedence (an empty text goes back to the default).
void setSpoolerCommand(const QString& program);
QString spoolerCommand();

}  // namespace print
