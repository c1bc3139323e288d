#pragma once
// VeskCadastros on the shared shell: its tool bar, its dispatcher and its windows.

#include "common/shell/Programa.h"

namespace Cadastros {

Shell::Programa Programa();
// Registers the factory of every window the program opens (the one place where a new
// window is added).
void RegistraFormularios();

}  // namespace Cadastros
