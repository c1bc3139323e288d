#include "masterdata/parceiros/FormulariosParceiros.h"

#include "common/shell/Formularios.h"
#include "masterdata/parceiros/Parceiros.h"
#include "masterdata/parceiros/frmcadComissoes.h"
#include "masterdata/parceiros/frmcadEmpConveniadas.h"
#include "masterdata/parceiros/frmcadMedicos.h"
#include "masterdata/parceiros/frmccpFornecedores.h"
#include "masterdata/parceiros/frmcadManutClientes.h"

namespace Parceiros {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmcadConvenios"), &CadastroPadrao::Carrega<frmcadConvenios>);
  Formularios::Registra(QStringLiteral("frmcadGrupos"), &CadastroPadrao::Carrega<frmcadGrupos>);
  Formularios::Registra(QStringLiteral("frmcadColaboradores"), &CadastroPadrao::Carrega<frmcadColaboradores>);
  Formularios::Registra(QStringLiteral("frmcadComissoes"), &CadastroPadrao::Carrega<frmcadComissoes>);
  Formularios::Registra(QStringLiteral("frmcadEmpConveniadas"), &CadastroPadrao::Carrega<frmcadEmpConveniadas>);
  Formularios::Registra(QStringLiteral("frmcadMedicos"), &CadastroPadrao::Carrega<frmcadMedicos>);
  Formularios::Registra(QStringLiteral("frmccpFornecedores"), []() -> QWidget* { return new frmccpFornecedores; });
  Formularios::Registra(QStringLiteral("frmcadManutClientes"), []() -> QWidget* { return new frmcadManutClientes; });
}

}  // namespace Parceiros
