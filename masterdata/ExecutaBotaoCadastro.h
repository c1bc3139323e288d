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
  Despacho::Modo modo;
};

// The tool table (the register and report windows join it as they are built).
const QList<Linha>& Tabela();

}  // namespace Cadastros

void ExecutaBotaoCadastro(const QString& ferramenta);
