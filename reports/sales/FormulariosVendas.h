#pragma once
// The sales report windows registered with the window factory, above the windows it registers.

namespace RelatoriosVendas {

// Registers the windows' factories (the sales program's RegistraFormularios calls it).
void RegistraFormularios();

}  // namespace RelatoriosVendas
