#pragma once
// Guarded deletion of a customer or supplier.

#include <QString>

namespace db {
class Connection;
}

namespace Regras {

// Deletes the party of clifor with its contacts and billing rows, unless a purchase, invoice,
// title, order, quote, service order, card terminal or product purchase still names it, in any
// company (the company argument is not read). Probes and deletes run in one transaction.
// True when deleted; false after a refusal or an error, already told to the user.
bool rgr_excl_clifor(const QString& empresa, const QString& cf_docto);

// For a posting that names the party (a sale, an order, a title...): inside the posting's
// transaction on cn (cnnBanco by default), holds the party's clifor row until that transaction
// ends, so that rgr_excl_clifor cannot cross it: a deletion under way is waited for, and a
// deletion that starts later waits for the posting and then finds what it wrote. False when
// the party is not (or no longer) registered: the posting must not name it. Raises vb::Error
// outside a transaction and when the wait runs out.
bool TravaCliFor(const QString& cf_docto);
bool TravaCliFor(db::Connection& cn, const QString& cf_docto);

}  // namespace Regras
