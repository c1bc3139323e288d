#pragma once
// The sales program's menu dispatcher: the general tools first, then the window that the
// tool names (sale screens as new instances with their mode, the others as the program's
// single instance), the window-list tools, and last a window named by the tool to the front.

#include "common/shell/Despacho.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>

namespace Vendas {

enum class Abre {
  Unica,      // the program's one instance
  Nova,       // a new instance each time (sale screens)
  Cascata,    // btnJanelasCascata
  FechaTodas  // btnJanelasFechar
};

struct Linha {
  QString ferramenta;
  QString janela;        // window name (Formularios)
  Abre abre;
  Despacho::Modo modo;
  QString modoVenda;     // "C", "P" or "T" for the sale screens
  bool checaAtualizacao; // btnVenComPed: today's server updates first
};

// The whole table, in the order the names are compared.
const QList<Linha>& Tabela();

// The scratch recordset of the update check.
extern db::Recordset adoRSAux7;

// The caption of a sale screen for a tool (with the company's "titulo" setting for the
// slip sale).
QString CaptionVenda(const QString& ferramenta);
// Today's server updates allow the manual-invoice slip sale; otherwise the message has
// been shown.
bool AtualizacaoFeita();

}  // namespace Vendas

void ExecutaBotaoVendas(const QString& ferramenta);
