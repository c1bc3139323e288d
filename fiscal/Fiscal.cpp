#include "fiscal/Fiscal.h"

#include "common/shell/Formularios.h"
#include "fiscal/frmGeracaoArquivo.h"
#include "fiscal/frmGeracaoArquivoCAT.h"
#include "fiscal/frmParametrosECF.h"
#include "fiscal/frmvenUtilitarios.h"

namespace Fiscal {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmvenUtilitarios"), []() -> QWidget* { return new frmvenUtilitarios; });
  Formularios::Registra(QStringLiteral("frmGeracaoArquivoCAT"), []() -> QWidget* { return new frmGeracaoArquivoCAT; });
  // The test file generator: registered, opened by no tool.
  Formularios::Registra(QStringLiteral("frmGeracaoArquivo"), []() -> QWidget* { return new frmGeracaoArquivo; });
  // Refused to a user who is not a supervisor: no window stays.
  Formularios::Registra(QStringLiteral("frmParametrosECF"), &Formularios::CriaSeAceita<frmParametrosECF>);
}

}  // namespace Fiscal
