#pragma once
// The documents of a sale printed through layout scripts: each reads its document into the
// argument list of its layout procedure, runs the layout in the script engine of the active
// window and sends the text raw to the printer the caller names (common/layout).

#include <QString>

namespace ImpPedOrc {

// The order or quote document (kind 1, layout 0/"23") or the sales receipt (any other kind,
// 0/"24") of the order of the current company and establishment; parameter 6/"140" = "S"
// shows the text in the receipt preview instead of printing it. Staff-agreement orders run
// comprov_corvane.sc$ of the layout's folder with a sixtieth argument. Shows and logs its own
// failures.
void ImprimePedido(int numero, const QString& complemento, const QString& impressora, short tipo, bool cancelado);

// One document "Notas Promissórias" per instalment owed by the customer ("000000001", by due
// date, then number), with the amount and the due date in words and the note's place ("2/3").
void ImprimePromissorias(int numero, const QString& complemento, const QString& impressora);

// The consignment slip of the items still open; nothing is printed when none is.
void ImprimeConsignacao(int numero, const QString& complemento, const QString& impressora);

// The delivery protocol of the sale; nothing is printed without a delivery row. Its failures
// after the printer check reach the caller as vb::Error, with the printer channel closed.
void ImprimeProtocoloEntrega(int numero, const QString& complemento, const QString& impressora);

}  // namespace ImpPedOrc
