#pragma once
// The small dialogs of the sale screens (the sale-release password, the line descriptions,
// and the settings of the order-slip sale's promotional message and pictures) registered with
// the window factory. What the dialogs themselves share is in DialogoBase.h.

#include <QString>

namespace Dialogos {

// Registers the dialogs' windows with the program's window factory (the sales program).
void RegistraFormularios();

}  // namespace Dialogos
