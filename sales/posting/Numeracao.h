#pragma once
// "Largest plus one" numbers of the posting module (movement indexes, stock documents,
// movement sequences, order numbers), taken on the recording's own connection; the general
// ProximoNumero and ReservaNumero live in common/NumeroReservado.

#include "common/NumeroReservado.h"

#include <QString>
#include <QVariantList>
#include <QVector>

namespace vendas { struct ChavePedido; }

namespace db { class Connection; }

namespace vendas {

using numeracao::ProximoNumero;
using numeracao::ReservaNumero;
using numeracao::ReservaNumeros;

// The counter's order number, checked again inside the recording under the pedidos lock
// (another station may have taken it since the screen checked it): true when no order of the
// company and establishment, nor the lines of a transfer not finished yet, nor a slip sale's
// reservation (pedidos_contador), hold the number with the complement (compared in capitals);
// otherwise `texto` says so and `proximo` is the number to propose next for that complement,
// past the orders, those lines and the reservations.
bool ConfereNumeroPedido(db::Connection& cn, const ChavePedido& chave, QString& texto, qint64& proximo);

// The next stock-movement index of a company and establishment (mov_estoque.est_indice).
int ProximoIndiceEstoque(db::Connection& cn, short emp_codigo, short est_codigo, bool confere = true);
// `quantos` of them at once, ascending and past `acimaDe` (numbers this transaction is about to
// write again).
QVector<int> ProximosIndicesEstoque(db::Connection& cn, short emp_codigo, short est_codigo, int quantos,
                                    qint64 acimaDe = 0);

}  // namespace vendas
