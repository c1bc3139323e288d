#pragma once
// The card terminal's last document: the one reading of a card document's number and its write,
// for every window that records a card sale (the counter sale, its alteration, the order-slip
// sale).

#include "sales/posting/TransacaoVenda.h"

#include <optional>

namespace db { class Connection; }

namespace vendas {

// The terminal's last document taken from a card document "TTTTTTTT/NNNNNN": the whole number
// after the "/" (a terminal past 999999 proposes seven digits, never cut); nothing when the
// document has another form (no "/", nothing or more than digits after it).
std::optional<qint64> UltimoDocumentoPOS(const QString& doctoCartao);

// pos_ultdocto of the terminal (company, establishment, pos_numero) set to that number; a
// document of another form leaves the terminal as it is.
void GravaUltimoDocumentoPOS(db::Connection& cn, int empresa, int estab, const QVariant& pos_numero,
                             const QString& doctoCartao);
// The same for the sale's terminal and card document; nothing without a card payment.
void GravaUltimoDocumentoPOS(db::Connection& cn, const VendaDocumento& doc);
// When a title of another order than `pedido` holds the card document of terminal `pos_numero`
// (another station's sale took it since the screen proposed it): the next free document past
// it and past the terminal's last. Nothing when it is free or has no "/" form.
std::optional<QString> ProximoDocumentoCartao(db::Connection& cn, const ChavePedido& pedido, const QVariant& pos_numero,
                                              const QString& doctoCartao);
// The card document the screen proposed ("terminal/last+1" of the terminal), checked again
// inside the recording under the terminal's lock, as the order number is: when a title of
// another order holds it (another station's sale took it since), the next free document past
// the terminal's last replaces it in `doc`. A document without the "/" form is left as it is.
void ConfereDocumentoCartao(db::Connection& cn, VendaDocumento& doc);
// The same as an after-step of the recording's transaction.
TransacaoVenda::PassoDepois PassoUltimoDocumentoPOS();

}  // namespace vendas
