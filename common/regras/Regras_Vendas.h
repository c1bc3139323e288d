#pragma once
// Deletion of an order with its instalments and lines.

#include <QString>

namespace Regras_Vendas {

// Deletes the instalments, the lines and the order of that key (company, establishment and
// number as numbers, the complement as text). With `transacaoPropria` the deletes commit or
// roll back together; without it they run in the caller's transaction, and a failure undoes
// only the rule's own deletes. True when the deletes ran; false after an error, already told.
bool rgr_excl_ped(const QString& emp_codigo, const QString& est_codigo, const QString& ped_numero,
                  const QString& ped_compl, bool transacaoPropria);

}  // namespace Regras_Vendas
