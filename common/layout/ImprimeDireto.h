#pragma once
// Raw output of layout documents: one channel to a named printer at a time, held by the
// printing module from the moment a document routine opens it until it closes it. Each
// document is one job named by the document name, whose bytes are the text in
// Windows-1252, one byte per character, control characters untouched.

#include <QString>
#include <QVariant>

namespace ImpPedOrc::ImprimeDireto {

// Opens the channel on a printer the spooler knows (an installed printer or a file
// printer, the name compared without regard to case). False when it knows none of that
// name. A channel still open is closed first.
bool Abre(const QString& impressora);

// Sends `texto` as one job named `documento`. Raises vb::Error when no channel is open,
// when the text is Null (94), or when the spooler refuses the job (print::ErrPrinter). An
// empty text sends no job: the spooler takes none.
void Documento(const QString& documento, const QVariant& texto);

void Fecha();
bool Aberta();
// The printer of the open channel, as the spooler names it; empty when none is open.
QString Impressora();

}  // namespace ImpPedOrc::ImprimeDireto
