#pragma once
// Document to PDF through LibreOffice headless, where it is installed. Each run has its own user
// profile (so runs never share or lock one) and a time limit, after which the process is killed and
// the conversion fails.

#include <QString>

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

}  // namespace mailmerge
