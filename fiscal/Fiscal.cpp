#include "fiscal/Fiscal.h"

#include "common/shell/Formularios.h"
#include "fiscal/frmParametrosECF.h"
#include "fiscal/frmvenUtilitarios.h"

namespace Fiscal {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmvenUtilitarios"), []() -> QWidget* { return new frmvenUtilitarios; });
  // Refused to a user who is not a supervisor: no window stays.
  Formularios::Registra(QStringLiteral("frmParametrosECF"), []() -> QWidget* {
    auto* w = new frmParametrosECF;
    if (!w->Recusada()) return w;
    delete w;
    return nullptr;
  });
}

}  // namespace Fiscal
