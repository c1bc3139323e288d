#include "masterdata/registros/FormulariosRegistros.h"

#include "common/shell/Formularios.h"
#include "masterdata/registros/Registros.h"
#include "masterdata/registros/Empresas.h"
#include "masterdata/registros/frmcadCondicoes.h"
#include "masterdata/registros/frmcadPOS.h"
#include "masterdata/registros/frmcadNatOper.h"
#include "masterdata/registros/frmcadOperDC.h"
#include "masterdata/registros/frmcadPlanoContas.h"

namespace Registros {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmcadEmpresas"), &CadastroPadrao::Carrega<frmcadEmpresas>);
  Formularios::Registra(QStringLiteral("frmcadEstab"), &CadastroPadrao::Carrega<frmcadEstab>);
  Formularios::Registra(QStringLiteral("frmcadEspecies"), &CadastroPadrao::Carrega<frmcadEspecies>);
  Formularios::Registra(QStringLiteral("frmcadTipoManut"), &CadastroPadrao::Carrega<frmcadTipoManut>);
  Formularios::Registra(QStringLiteral("frmcadTipoDocto"), &CadastroPadrao::Carrega<frmcadTipoDocto>);
  Formularios::Registra(QStringLiteral("frmcadCCusto"), &CadastroPadrao::Carrega<frmcadCCusto>);
  Formularios::Registra(QStringLiteral("frmcadClasFiscal"), &CadastroPadrao::Carrega<frmcadClasFiscal>);
  Formularios::Registra(QStringLiteral("frmcadNatOper"), &CadastroPadrao::Carrega<frmcadNatOper>);
  Formularios::Registra(QStringLiteral("frmcadOperDC"), &CadastroPadrao::Carrega<frmcadOperDC>);
  Formularios::Registra(QStringLiteral("frmcadPlanoContas"), &CadastroPadrao::Carrega<frmcadPlanoContas>);
  Formularios::Registra(QStringLiteral("frmcadCondicoes"), &CadastroPadrao::Carrega<frmcadCondicoes>);
  Formularios::Registra(QStringLiteral("frmcadPOS"), &CadastroPadrao::Carrega<frmcadPOS>);
}

}  // namespace Registros
