#include "reports/comissao/RelatoriosComissao.h"

#include "common/shell/Formularios.h"
#include "reports/comissao/frmvenRelComisPer.h"
#include "reports/comissao/frmvenRelComisProd.h"
#include "reports/comissao/frmvenRelComisVend.h"
#include "reports/comissao/frmvenRelComisVendReal.h"

namespace RelatoriosComissao {

namespace {
template <class T>
QWidget* criaComissao() {
  auto* w = new T;
  if (!w->Recusada()) return w;
  w->close();
  delete w;
  return nullptr;
}
}  // namespace

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmvenRelComisVend"), &criaComissao<frmvenRelComisVend>);
  Formularios::Registra(QStringLiteral("frmvenRelComisPer"), &criaComissao<frmvenRelComisPer>);
  Formularios::Registra(QStringLiteral("frmvenRelComisVendReal"), &criaComissao<frmvenRelComisVendReal>);
  Formularios::Registra(QStringLiteral("frmvenRelComisProd"), &criaComissao<frmvenRelComisProd>);
}

}  // namespace RelatoriosComissao
