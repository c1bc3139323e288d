#pragma once
// Document to PDF through LibreOffice headless, where it is installed. Each run has its own user
// profile (so runs never share or lock one) and a time limit, after which the process is killed and
// the conversion fails.

#include <QString>
#include <QStringList>

namespace mailmerge {

// The LibreOffice program, empty when it is not installed.
QString ProgramaLibreOffice();

// Converts `documento` to `pdf`; false with the reason in `erro` (not installed, failed, timed out,
// no PDF produced).
bool ConvertePdf(const QString& documento, const QString& pdf, QString& erro, int limiteMs = 120000);

// The same for another target format by LibreOffice's filter name ("docx", "odt"): `documento` to
// `saida`.
bool Converte(const QString& documento, const QString& formato, const QString& saida, QString& erro,
              int limiteMs = 120000);

// Converts every document of `documentos` to PDF in one LibreOffice run (one start for all),
// each PDF beside its document under the same base name (carta1.odt -> carta1.pdf). The time
// limit is per document. False with the reason in `erro`; then no PDF of the batch is kept.
bool ConvertePdfs(const QStringList& documentos, QString& erro, int limiteMsPorDocumento = 60000);

}  // namespace mailmerge
