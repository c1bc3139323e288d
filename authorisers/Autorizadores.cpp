#include "authorisers/Autorizadores.h"

#include "authorisers/frmConsultaCartao.h"
#include "authorisers/frmConsultaCartaoAssoc.h"
#include "authorisers/comunix/frmConsultaCartaoComunix.h"
#include "authorisers/frmCadNovoProduto.h"
#include "authorisers/farmaciapopular/JanelasFPopular.h"
#include "authorisers/farmaciapopular/frmSngpcVendas.h"
#include "authorisers/funcional/JanelasFuncional.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"

namespace Autorizadores {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmConsultaCartao"), []() -> QWidget* { return new frmConsultaCartao; });
  Formularios::Registra(QStringLiteral("frmConsultaCartaoAssoc"), []() -> QWidget* { return new frmConsultaCartaoAssoc; });
  Formularios::Registra(QStringLiteral("frmConsultaCartaoComunix"), []() -> QWidget* { return new frmConsultaCartaoComunix; });
  Formularios::Registra(QStringLiteral("FrmFuncionalConsulta"), []() -> QWidget* { return new FrmFuncionalConsulta; });
  Formularios::Registra(QStringLiteral("frmCadNovoProduto"), []() -> QWidget* { return new frmCadNovoProduto; });
  // The government programme's windows; the two searches write into the active window.
  Formularios::Registra(QStringLiteral("frmFarmaciaPopular"), []() -> QWidget* { return new frmFarmaciaPopular; });
  Formularios::Registra(QStringLiteral("frmFarmaciaPopularEstorno"), []() -> QWidget* { return new frmFarmaciaPopularEstorno; });
  Formularios::Registra(QStringLiteral("frmFarmaciaPopularMedicamentosAutorizados"),
                        []() -> QWidget* { return new frmFarmaciaPopularMedicamentosAutorizados; });
  Formularios::Registra(QStringLiteral("frmFarmaciaPopularConsDataSus"), []() -> QWidget* {
    return new frmFarmaciaPopularConsDataSus(dynamic_cast<AlvoDataSus*>(objFormAtivo.data()));
  });
  Formularios::Registra(QStringLiteral("frmSngpcVendas"), []() -> QWidget* { return new frmSngpcVendas; });
  Formularios::Registra(QStringLiteral("frmFarmarciaPopularConsMedico"), []() -> QWidget* {
    return new frmFarmarciaPopularConsMedico(dynamic_cast<AlvoPrescritor*>(objFormAtivo.data()));
  });
}

}  // namespace Autorizadores
