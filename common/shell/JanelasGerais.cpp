#include "common/shell/JanelasGerais.h"

#include "common/parametros/FrmParametros.h"
#include "common/shell/Formularios.h"
#include "common/shell/ProtocoloBotoes.h"

namespace Formularios {

void RegistraJanelasGerais() {
  // The editor's load merges the catalogue; a failed load has told the user and the window
  // is not shown.
  Registra(QStringLiteral("FrmParametros"), []() -> QWidget* {
    FrmParametros* janela = FrmParametros::Abre();
    if (janela) ProtocoloBotoes::Participa(janela);
    return janela;
  });
}

}  // namespace Formularios
