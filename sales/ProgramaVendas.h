#pragma once
// VeskVendas on the shared shell: its tool bar, its dispatcher and its windows.

#include "common/shell/Programa.h"

namespace Vendas {

// The program's tool-bar design and dispatcher.
Shell::Programa Programa();

// Registers the factory of every window the program opens (the one place where a new
// window is added) and installs the fiscal-printer error dialog.
void RegistraFormularios();

}  // namespace Vendas
