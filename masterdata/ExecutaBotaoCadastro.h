#pragma once
// The master-data program's menu dispatcher: the general tools first, then the register,
// update or report window that the tool names, the window-list tools, and last a window
// named by the tool to the front.

#include "common/shell/Despacho.h"

#include <QList>
#include <QString>

namespace Cadastros {

struct Linha {
  QString ferramenta;
  QString janela;  // window name (Formularios)
  Despacho::Modo modo = Despacho::Modo::Modeless;
  QString tipo;    // the kind of operation handed to the debit/credit window, else empty
};

// The debit/credit operations window: the dispatcher selects the kind of operation ("B"
// banks, "C" cash, "M" commission movement) after showing it, reloading its rows.
class AlvoTipoOperacao {
 public:
  virtual ~AlvoTipoOperacao() = default;
  virtual void DefineTipo(const QString& tipo, bool recarrega) = 0;
};

// The complete tool table; a tool whose window is not built yet opens nothing.
const QList<Linha>& Tabela();

}  // namespace Cadastros

// Tool names are compared exactly, letter case included.
void ExecutaBotaoCadastro(const QString& ferramenta);
