#include "authorisers/Autorizadores.h"

#include "authorisers/frmConsultaCartao.h"
#include "authorisers/frmConsultaCartaoAssoc.h"
#include "authorisers/comunix/frmConsultaCartaoComunix.h"
#include "authorisers/frmCadNovoProduto.h"
#include "authorisers/farmaciapopular/JanelasFPopular.h"
#include "authorisers/farmaciapopular/frmSngpcVendas.h"
#include "authorisers/funcional/JanelasFuncional.h"
#include "authorisers/trncentre/JanelasTrn.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"

#include <QComboBox>
#include <QLineEdit>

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
  // The laboratory benefit programme's windows; those opened over a programme window take it
  // from the active window.
  Formularios::Registra(QStringLiteral("frmTrnCentre"), []() -> QWidget* { return new Novartis::frmTrnCentre; });
  Formularios::Registra(QStringLiteral("frmNovartisConfirma"), []() -> QWidget* { return new Novartis::frmNovartisConfirma; });
  Formularios::Registra(QStringLiteral("frmNovartisAnulaVenda"), []() -> QWidget* { return new Novartis::frmNovartisAnulaVenda; });
  Formularios::Registra(QStringLiteral("frmNovartisInsertProdutos"), []() -> QWidget* {
    return new Novartis::frmNovartisInsertProdutos(dynamic_cast<Novartis::OrigemTrn*>(objFormAtivo.data()));
  });
  Formularios::Registra(QStringLiteral("frmNovartisMedicamentoAut"), []() -> QWidget* {
    return new Novartis::frmNovartisMedicamentoAut(dynamic_cast<Novartis::OrigemTrn*>(objFormAtivo.data()));
  });
  const auto janelaAtiva = []() -> Novartis::JanelaTrn {
    auto* o = dynamic_cast<Novartis::OrigemTrn*>(objFormAtivo.data());
    return o ? o->janelaTrn() : Novartis::JanelaTrn{};
  };
  Formularios::Registra(QStringLiteral("FrmNovartisValores"),
                        [janelaAtiva]() -> QWidget* { return new Novartis::FrmNovartisValores(janelaAtiva()); });
  Formularios::Registra(QStringLiteral("frmNovartisValeBeneficio"),
                        [janelaAtiva]() -> QWidget* { return new Novartis::frmNovartisValeBeneficio(janelaAtiva()); });
  Formularios::Registra(QStringLiteral("frmNovartisSttCancela"), []() -> QWidget* {
    auto* a = qobject_cast<Novartis::frmNovartisAnulaVenda*>(objFormAtivo.data());
    return new Novartis::frmNovartisSttCancela(a ? a->cbox_Cancelamento->currentText() : QString(),
                                               a ? a->tdbNSU->text() : QString());
  });
}

}  // namespace Autorizadores
