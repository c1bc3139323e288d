#include "common/buscas/RegistroBuscas.h"

#include "common/buscas/frmFiltraProdutos.h"
#include "common/buscas/frmvenBuscaProd.h"
#include "common/buscas/frmvenBuscaServ.h"
#include "common/buscas/frmvenDBuscaProd.h"
#include "common/shell/Formularios.h"

namespace Buscas {

void RegistraFormularios(bool vendas) {
  Formularios::Registra(QStringLiteral("frmvenBuscaProd"), []() -> QWidget* { return new frmvenBuscaProd; });
  Formularios::Registra(QStringLiteral("frmvenDBuscaProd"),
                        []() -> QWidget* { return new frmvenDBuscaProd(frmvenDBuscaProd::Modo::Produtos); });
  // One window for the run of the program: Janelas::FiltraProdutos keeps it between showings.
  Formularios::Registra(QStringLiteral("frmFiltraProdutos"), []() -> QWidget* { return new frmFiltraProdutos; });
  if (vendas) {
    Formularios::Registra(QStringLiteral("frmvenBuscaSProd"),
                          []() -> QWidget* { return new frmvenDBuscaProd(frmvenDBuscaProd::Modo::Servicos); });
    Formularios::Registra(QStringLiteral("frmvenBuscaServ"), []() -> QWidget* { return new frmvenBuscaServ; });
    Formularios::Registra(QStringLiteral("frmvenBuscaDevo"), []() -> QWidget* { return new frmvenBuscaDevo; });
  }
}

}  // namespace Buscas
