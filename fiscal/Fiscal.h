#pragma once
// The windows of the fiscal printer's utilities and records, registered by name.

namespace Fiscal {
void RegistraFormularios();
}  // namespace Fiscal
