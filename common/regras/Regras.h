#pragma once
// Guarded deletion of a customer or supplier.

#include <QString>

namespace Regras {

// Deletes the party of clifor with its contacts and billing rows, unless a purchase, invoice,
// title, order, quote, service order, card terminal or product purchase still names it, in any
// company (the company argument is not read). Probes and deletes run in one transaction.
// True when deleted; false after a refusal or an error, already told to the user.
bool rgr_excl_clifor(const QString& empresa, const QString& cf_docto);

}  // namespace Regras
