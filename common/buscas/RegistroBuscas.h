#pragma once
// The product searches and the product filter in the program's window factories.

namespace Buscas {

// frmvenBuscaProd, frmvenDBuscaProd and frmFiltraProdutos in both programs; the service
// search frmvenBuscaSProd and the simple pickers frmvenBuscaServ and frmvenBuscaDevo in the
// sales program (vendas).
void RegistraFormularios(bool vendas);

}  // namespace Buscas
