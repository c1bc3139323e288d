#pragma once
// The documents of a sale printed through layout scripts: each reads its document into the
// argument list of its layout procedure, runs the layout in the script engine of the active
// window and sends the text raw to the printer the caller names (common/layout).

#include "platform/vb/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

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

// The delivery protocol of the sale; nothing is printed without a delivery row. The customer
// need not be registered: a consumer is named as typed on the order. Its failures
// after the printer check reach the caller as vb::Error, with the printer channel closed.
void ImprimeProtocoloEntrega(int numero, const QString& complemento, const QString& impressora);

// The printed order or quote of the order of the current company and establishment: the order
// row, then its item lines into adoRSRelatorio and the preview of acrOrcamento for a quote
// (status 0, after `simulaPlanos` has filled xaImpressaoPedido) or acrPedidos otherwise. A
// missing order and any failure are told here ("Pedidos").
void VisualizaPedido(int numero, const QString& complemento, const std::function<void()>& simulaPlanos);

// The payment plans of a quote into xaImpressaoPedido (six columns, an empty row after each
// plan): for each condition of `sqlCondicoes` (read in cpr_num order), the subtotal with its
// surcharge or discount over its terms in 30-day steps from `data`, each instalment the total
// over n to the cent (an exact half to the even cent, no intermediate rounding), the last one
// the rest to the cent. The one simulation of the counter and the order windows. False when
// a query could not be opened (reported; the plans done so far stay).
bool SimulaPlanos(vb::Currency subtotal, const QDate& data, const QString& sqlCondicoes,
                  const QVariantList& valores = {});

}  // namespace ImpPedOrc
