#pragma once
// The windows of the customer side registered with the program's window factory. It sits above
// the windows it registers (which use the rules of Clientes.h), so that nothing below includes it.

namespace Clientes {

// Registers the windows of the customer side with the program's window factories; the
// sales program (vendas) also gets the windows of its sale screens.
void RegistraFormularios(bool vendas);

}  // namespace Clientes
