#pragma once
// Deletion of a stock document with the undoing of its effect on the stock.

#include <QString>

namespace db { class Connection; }

namespace Regras_Estoque {

// Deletes the stock document (estoque and its lines estoque_detalhe) of that company,
// establishment and number: each line first gives its quantity back to (or takes it from) the
// product's current stock of the current company and establishment, and its movement in
// mov_estoque is deleted. All of it commits together; inside a caller's transaction it is a
// savepoint, so a failure undoes only the rule's changes and the caller's transaction goes
// on. True when done; false after the failure was told to the user.
bool rgr_excl_est(const QString& emp_codigo, const QString& est_codigo, int est_docto);

// The deletion itself, on the given connection inside its caller's transaction, showing
// nothing: each line's quantity goes back to (or leaves) the stock of that product in
// empProduto/estProduto by a relative update, its movement is deleted, then the lines and the
// header. Raises vb::Error when a statement fails.
void ExcluiDocumentoEstoque(db::Connection& cn, short emp_codigo, short est_codigo, int est_docto, short empProduto,
                            short estProduto);

}  // namespace Regras_Estoque
