#pragma once
// The card terminal's last document, written when a card sale is recorded or altered.

#include "sales/posting/TransacaoVenda.h"

namespace db { class Connection; }

namespace vendas {

// pos_ultdocto of the sale's terminal (company, establishment, pos_numero of the payment)
// set to characters 10 to 15 of the card document ("TTTTTTTT/NNNNNN" gives NNNNNN). Nothing
// without a card payment.
void GravaUltimoDocumentoPOS(db::Connection& cn, const VendaDocumento& doc);
// The same as an after-step of the recording's transaction.
TransacaoVenda::PassoDepois PassoUltimoDocumentoPOS();

}  // namespace vendas
