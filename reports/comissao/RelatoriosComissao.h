#pragma once
// The commission report windows, registered by name for the sales menu's tools.

namespace RelatoriosComissao {
void RegistraFormularios();
}
