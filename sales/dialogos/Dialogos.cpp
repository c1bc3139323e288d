#include "sales/dialogos/Dialogos.h"

#include "common/shell/Formularios.h"
#include "sales/dialogos/frmConfImage.h"
#include "sales/dialogos/frmConfMensage.h"
#include "sales/dialogos/frmvenSenha.h"
#include "sales/dialogos/frmvenVendasItem.h"
#include "sales/dialogos/frmvenVendasItemTaxa.h"

#include <QWidget>

namespace Dialogos {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmvenSenha"), []() -> QWidget* { return new frmvenSenha; });
  Formularios::Registra(QStringLiteral("frmvenVendasItem"), []() -> QWidget* { return new frmvenVendasItem; });
  Formularios::Registra(QStringLiteral("frmvenVendasItemTaxa"), []() -> QWidget* { return new frmvenVendasItemTaxa; });
  Formularios::Registra(QStringLiteral("frmConfMensage"), []() -> QWidget* { return new frmConfMensage; });
  Formularios::Registra(QStringLiteral("frmConfImage"), []() -> QWidget* { return new frmConfImage; });
}

}  // namespace Dialogos
