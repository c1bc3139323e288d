#pragma once
// The drawer balances of a closed cash day: a posting on that day moves the stored balance
// of the day and of every later day of the same user. Both rules run in the caller's
// transaction, begin none and raise their errors to the caller.

#include "platform/vb/Currency.h"

#include <QDate>
#include <QString>

namespace db { class Connection; }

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

// The same two rules with exact amounts, all values bound, on the given connection, for the
// given company and login (an empty login names the session user, as above).
void rgr_atu_saldo_caixa(db::Connection& cn, short emp_codigo, const QDate& dia, vb::Currency valor1,
                         const QString& classe, vb::Currency valor2, const QString& operador, const QString& login);
void rgr_atu_saldo_especie(db::Connection& cn, short emp_codigo, const QDate& dia, vb::Currency valor,
                           const QString& classe, int esp_codigo, const QString& login);

}  // namespace Regras_Caixa
