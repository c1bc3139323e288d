#pragma once
// The drawer balances of a closed cash day: a posting on that day moves the stored balance
// of the day and of every later day of the same user. Both rules run in the caller's
// transaction, begin none and raise their errors to the caller.

#include <QDate>
#include <QString>

namespace Regras_Caixa {

// Takes a movement of class "+" (money in) or "-" (money out) out of caixas_status of the
// current company from `dia` on: class "+" subtracts amount1, class "-" adds it, and then the
// operator ("+" or "-") applies amount2; any other class changes nothing. An empty login
// means the session user. An operator other than "+" or "-" raises error 5.
void rgr_atu_saldo_caixa(const QDate& dia, double valor1, const QString& classe, double valor2,
                         const QString& operador, const QString& login);

// The same on caixas_status_esp for one payment species, with one amount.
void rgr_atu_saldo_especie(const QDate& dia, double valor, const QString& classe, int esp_codigo,
                           const QString& login);

}  // namespace Regras_Caixa
