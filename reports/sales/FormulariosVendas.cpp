#include "reports/sales/FormulariosVendas.h"

#include "common/shell/Formularios.h"
#include "reports/sales/JanelasDescontos.h"
#include "reports/sales/JanelasPagamento.h"
#include "reports/sales/JanelasVendas.h"
#include "reports/sales/frmvenRelPos.h"

namespace RelatoriosVendas {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmvenRelPeriodo"), &Formularios::CriaSeAceita<frmvenRelPeriodo>);
  Formularios::Registra(QStringLiteral("frmvenRelCidade"), &Formularios::CriaSeAceita<frmvenRelCidade>);
  Formularios::Registra(QStringLiteral("frmvenRelVendedor"), &Formularios::CriaSeAceita<frmvenRelVendedor>);
  Formularios::Registra(QStringLiteral("frmvenRelVendaNatOp"), &Formularios::CriaSeAceita<frmvenRelVendaNatOp>);
  Formularios::Registra(QStringLiteral("frmvenRelClientesNatOp"), &Formularios::CriaSeAceita<frmvenRelClientesNatOp>);
  Formularios::Registra(QStringLiteral("frmvenRelPagto"), &Formularios::CriaSeAceita<frmvenRelPagto>);
  Formularios::Registra(QStringLiteral("frmvenRelPos"), &Formularios::CriaSeAceita<frmvenRelPos>);
  Formularios::Registra(QStringLiteral("frmvenRelDescVenda"), &Formularios::CriaSeAceita<frmvenRelDescVenda>);
  Formularios::Registra(QStringLiteral("frmvenRelClienInat"), &Formularios::CriaSeAceita<frmvenRelClienInat>);
  Formularios::Registra(QStringLiteral("frmvenRelSemestrais"), &Formularios::CriaSeAceita<frmvenRelSemestrais>);
}

}  // namespace RelatoriosVendas
