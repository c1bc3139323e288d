#pragma once
// Deletion of a stock document with the undoing of its effect on the stock.

#include "platform/vb/Currency.h"

#include <QString>
#include <QVector>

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

// The same for several documents, in as many statements whatever their count: each product's
// stock moved once by what all of them give back.
void ExcluiDocumentosEstoque(db::Connection& cn, short emp_codigo, short est_codigo, const QVector<int>& doctos,
                             short empProduto, short estProduto);

// A line of a stock document as its removal undoes it: the product's stock moves by `delta`
// (the quantity back for a line that took it, out for one that brought it).
struct LinhaDocumento {
  int est_docto;
  QString prod_codigo;
  vb::Currency delta;
  int est_indice;
};
// The lines of those documents, read together: by document in the order first given, then by
// line.
QVector<LinhaDocumento> LeDocumentosEstoque(db::Connection& cn, short emp_codigo, short est_codigo,
                                            const QVector<int>& doctos);
// The documents' movements, lines and headers deleted, the stock left as it stands, in as many
// statements whatever their count; `linhas` as LeDocumentosEstoque read them.
void ApagaDocumentosEstoque(db::Connection& cn, short emp_codigo, short est_codigo, const QVector<int>& doctos,
                            const QVector<LinhaDocumento>& linhas);

}  // namespace Regras_Estoque
