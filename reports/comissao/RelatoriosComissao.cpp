#include "reports/comissao/RelatoriosComissao.h"

#include "common/shell/Formularios.h"
#include "reports/comissao/frmvenRelComisPer.h"
#include "reports/comissao/frmvenRelComisProd.h"
#include "reports/comissao/frmvenRelComisVend.h"
#include "reports/comissao/frmvenRelComisVendReal.h"

namespace RelatoriosComissao {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmvenRelComisVend"), &Formularios::CriaSeAceita<frmvenRelComisVend>);
  Formularios::Registra(QStringLiteral("frmvenRelComisPer"), &Formularios::CriaSeAceita<frmvenRelComisPer>);
  Formularios::Registra(QStringLiteral("frmvenRelComisVendReal"), &Formularios::CriaSeAceita<frmvenRelComisVendReal>);
  Formularios::Registra(QStringLiteral("frmvenRelComisProd"), &Formularios::CriaSeAceita<frmvenRelComisProd>);
}

}  // namespace RelatoriosComissao
