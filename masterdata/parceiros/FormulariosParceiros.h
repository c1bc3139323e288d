#pragma once
// The agreement, staff and physician registers registered with the window factory, above the
// windows it registers (which share the rules of Parceiros.h).

namespace Parceiros {

// The factories of the windows, by window name.
void RegistraFormularios();

}  // namespace Parceiros
