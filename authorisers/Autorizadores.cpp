#include "authorisers/Autorizadores.h"

#include "authorisers/frmConsultaCartao.h"
#include "authorisers/frmConsultaCartaoAssoc.h"
#include "authorisers/comunix/frmConsultaCartaoComunix.h"
#include "authorisers/frmCadNovoProduto.h"
#include "authorisers/funcional/JanelasFuncional.h"
#include "common/shell/Formularios.h"

namespace Autorizadores {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmConsultaCartao"), []() -> QWidget* { return new frmConsultaCartao; });
  Formularios::Registra(QStringLiteral("frmConsultaCartaoAssoc"), []() -> QWidget* { return new frmConsultaCartaoAssoc; });
  Formularios::Registra(QStringLiteral("frmConsultaCartaoComunix"), []() -> QWidget* { return new frmConsultaCartaoComunix; });
  Formularios::Registra(QStringLiteral("FrmFuncionalConsulta"), []() -> QWidget* { return new FrmFuncionalConsulta; });
  Formularios::Registra(QStringLiteral("frmCadNovoProduto"), []() -> QWidget* { return new frmCadNovoProduto; });
}

}  // namespace Autorizadores
