#pragma once
// Running a layout script: a VBScript file that defines the document's procedure and
// leaves the document's text in its first argument.

#include "platform/script/ScriptControl.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace ImpPedOrc {

// The text of a layout file: UTF-8 when the bytes are UTF-8 (with or without a byte-order
// mark), otherwise Windows-1252, the code page layouts were written in. Raises 53 when the
// file cannot be read.
QString LeLayout(const QString& caminho);

// Discards the engine's earlier code (Reset), loads the layout file whole (AddCode),
// empties argument 1 and runs `procedimento` with `argumentos`, every one by reference
// (Run). Returns what the procedure left in argument 1; the arguments keep what the layout
// changed. Every failure (a file that cannot be read, a layout that does not compile, a
// procedure that is missing or takes another number of arguments, a failure inside the
// layout, the time-out) raises vb::Error; the engine's Error() has its line and column.
// `esvaziaSaida` false hands argument 1 over as it is (the terminal export scripts).
QVariant ExecutaLayout(script::ScriptControl& motor, const QString& caminho, const QString& procedimento,
                       QVariantList& argumentos, bool esvaziaSaida = true);
// The same in the engine of the active window (MotorAtivo).
QVariant ExecutaLayout(const QString& caminho, const QString& procedimento, QVariantList& argumentos);

}  // namespace ImpPedOrc
