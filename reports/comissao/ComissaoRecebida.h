#pragma once
// The commission on amounts received over a period, in this station's rows of
// spool_comissao_rec: a receipt pass (each payment of a receivable of the current company in the
// period, less the part paid by cheque, spread over its order's lines by line total, each line's
// own salesperson and rate) and a cheque pass (each cheque of the company good for a day of the
// period, spread over the lines of every order its payment settled, credited to the cheque's
// salesperson). Amounts are exact decimals: each row's total and commission are one quotient
// of the source amounts, brought to the table's four places once.

#include <QString>
#include <QVariantList>

namespace Comissao {

// Deletes this station's rows and writes both passes for the period (dd/mm/yyyy texts), in one
// transaction. False when a query could not be opened (abretabela has told; the rows written so
// far stay). Raises, the run's rows rolled back, on
// a refused statement, a missing amount, and a zero payment, order or lines total; a line
// without a percentage earns no commission.
bool PreencheRecebimentos(const QString& ini, const QString& fin);

// The report query over this station's rows, one row per salesperson, day, order reference,
// customer and rate (tot, com), ordered by salesperson and reference; `vendedor` 0: all.
QString FonteRecebimentos(int vendedor, QVariantList& valores);

// Deletes this station's rows.
void LimpaRecebimentos();

}  // namespace Comissao
