#pragma once
// The company, fiscal and financial registers registered with the window factory, above the
// windows it registers (which share the rules of Registros.h).

namespace Registros {

// The factories of the windows, by window name.
void RegistraFormularios();

}  // namespace Registros
