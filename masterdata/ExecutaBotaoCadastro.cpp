#include "masterdata/ExecutaBotaoCadastro.h"

#include "common/shell/ExecutaBotaoGeral.h"
#include "platform/ui/Screen.h"

namespace Cadastros {

const QList<Linha>& Tabela() {
  // Tool -> window. Add each register, update and report window here with its tool,
  // e.g. {"btnCadDepartamento", "frmcadDepartamento", Despacho::Modo::Modeless}.
  static const QList<Linha> t = {};
  return t;
}

}  // namespace Cadastros

void ExecutaBotaoCadastro(const QString& f) {
  ui::screen().setMousePointer(ui::vbHourglass);
  ExecutaBotaoGeral(f);
  if (f == QLatin1String("btnJanelasCascata")) {
    Despacho::Cascata();
  } else if (f == QLatin1String("btnJanelasFechar")) {
    Despacho::FechaTodas();
  } else {
    for (const Cadastros::Linha& l : Cadastros::Tabela())
      if (l.ferramenta == f) {
        Despacho::AbreUnica(l.janela, l.modo);
        break;
      }
  }
  Despacho::TrazParaFrente(f);
  ui::screen().setMousePointer(ui::vbDefault);
}
