#include "common/shell/JanelasGerais.h"

#include "common/janelas/FrmCadAcesso.h"
#include "common/janelas/frmAlteraSenha.h"
#include "common/janelas/frmConsPreProd.h"
#include "common/janelas/frmConsulta.h"
#include "common/janelas/frmImpressoras.h"
#include "common/janelas/frmLoginSupervisor.h"
#include "common/parametros/FrmParametros.h"
#include "common/shell/Despacho.h"
#include "common/shell/Formularios.h"
#include "common/shell/Instalacao.h"
#include "common/shell/ProtocoloBotoes.h"
#include "common/shell/frmMenu.h"

namespace Formularios {

void RegistraJanelasGerais() {
  // The query window is a child of the main window, outside the window list.
  frmConsulta::setMostrador(&MostraModeless);
  // ImpressoraTexto asks through the printer choice window.
  setEscolhaImpressora(std::make_shared<EscolhaPorJanela>());

  // The password change clears only through the clear tool: no key preview.
  Registra(QStringLiteral("frmAlteraSenha"), []() -> QWidget* {
    auto* janela = new frmAlteraSenha;
    ProtocoloBotoes::Participa(janela, nullptr, ProtocoloBotoes::SemTeclas);
    return janela;
  });
  // The supervisor gate opens the user register once the installation's password matches.
  frmLoginSupervisor::setConfere(&Instalacao::ConfereSenhaSupervisor);
  frmLoginSupervisor::setAbreCadastro(
      [] { Despacho::AbreUnica(QStringLiteral("FrmCadAcesso"), Despacho::Modo::Modeless); });
  Registra(QStringLiteral("frmLoginSupervisor"), []() -> QWidget* { return new frmLoginSupervisor; });
  // The user register locks the main window's bar while open and gives new logins the
  // installation's default password.
  FrmCadAcesso::setLigacoes({&Menu::Barra,
                             [] {
                               if (frmMenu* m = frmMenu::instancia()) m->MDIForm_Activate();
                             },
                             &Menu::ArquivoBotoes, &Instalacao::SenhaPadraoLogin});
  Registra(QStringLiteral("FrmCadAcesso"), []() -> QWidget* {
    auto* janela = new FrmCadAcesso;
    ProtocoloBotoes::Participa(janela, nullptr, ProtocoloBotoes::SemTeclas);
    janela->Form_Load();
    return janela;
  });
  // The price lookup, shown modally by the router for btnConsultaPreco and F2.
  Registra(QStringLiteral("frmConsPreProd"), []() -> QWidget* { return new frmConsPreProd; });
  // The editor's load merges the catalogue; a failed load has told the user and the window
  // is not shown.
  Registra(QStringLiteral("FrmParametros"), []() -> QWidget* {
    FrmParametros* janela = FrmParametros::Abre();
    if (janela) ProtocoloBotoes::Participa(janela);
    return janela;
  });
}

}  // namespace Formularios
