#pragma once
// Deletion of a stock document with the undoing of its effect on the stock.

#include <QString>

namespace Regras_Estoque {

// Deletes the stock document (estoque and its lines estoque_detalhe) of that company,
// establishment and number: each line first gives its quantity back to (or takes it from) the
// product's current stock of the current company and establishment, and its movement in
// mov_estoque is deleted. All of it commits together; inside a caller's transaction it is a
// savepoint, so a failure undoes only the rule's changes and the caller's transaction goes
// on. True when done; false after the failure was told to the user.
bool rgr_excl_est(const QString& emp_codigo, const QString& est_codigo, int est_docto);

}  // namespace Regras_Estoque
