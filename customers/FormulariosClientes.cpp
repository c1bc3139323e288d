#include "customers/FormulariosClientes.h"

#include "common/shell/Formularios.h"
#include "customers/Buscas.h"
#include "customers/frmCadCelTel.h"
#include "customers/frmCep.h"
#include "customers/frmVenReceita.h"
#include "customers/frmccrClientes.h"
#include "customers/frmvenVendasComandaCheque.h"
#include "customers/frmvenVendasConsultaCheque.h"

namespace Clientes {

void RegistraFormularios(bool vendas) {
  Formularios::Registra(QStringLiteral("frmccrClientes"), []() -> QWidget* { return new frmccrClientes; });
  Formularios::Registra(QStringLiteral("frmCep"), []() -> QWidget* { return new frmCep; });
  Formularios::Registra(QStringLiteral("frmcadBuscaCid"), []() -> QWidget* { return new frmcadBuscaCid; });
  Formularios::Registra(QStringLiteral("frmccrBuscaConv"), []() -> QWidget* { return new frmccrBuscaConv; });
  Formularios::Registra(QStringLiteral("frmvenVendasConsultaCheque"),
                        []() -> QWidget* { return new frmvenVendasConsultaCheque; });
  if (!vendas) return;
  Formularios::Registra(QStringLiteral("frmCadCelTel"), []() -> QWidget* { return new frmCadCelTel; });
  Formularios::Registra(QStringLiteral("frmVenReceita"), []() -> QWidget* { return new frmVenReceita; });
  Formularios::Registra(QStringLiteral("frmvenVendasComandaCheque"),
                        []() -> QWidget* { return new frmvenVendasComandaCheque; });
}

}  // namespace Clientes
