#pragma once
// "Largest plus one" numbers of the posting module (movement indexes, stock documents,
// movement sequences, order numbers), taken on the recording's own connection.

#include <QString>
#include <QVariantList>

namespace vendas { struct ChavePedido; }

namespace db { class Connection; }

namespace vendas {

// The largest `coluna` of `tabela` among the rows that `condicao` (a where-clause with "?"
// markers, bound to `valores`; empty for the whole table) selects, plus one; 1 when there is
// none. The key lock of `tabela` and `valores` is taken first (cn.LockKey), so the number
// holds until the transaction ends: outside a transaction it raises vb::Error.
qint64 ProximoNumero(db::Connection& cn, const QString& tabela, const QString& coluna, const QString& condicao = {},
                     const QVariantList& valores = {});

// The counter's order number, checked again inside the recording under the pedidos lock
// (another station may have taken it since the screen checked it): true when no order of the
// company and establishment, nor the lines of a transfer not finished yet, nor a slip sale's
// reservation (pedidos_contador), hold the number with the complement (compared in capitals);
// otherwise `texto` says so and `proximo` is the number to propose next for that complement,
// past the orders, those lines and the reservations.
bool ConfereNumeroPedido(db::Connection& cn, const ChavePedido& chave, QString& texto, qint64& proximo);

// An internal number nobody sees (a stock index, a stock document), reserved without holding
// the other stations until this transaction ends: PostgreSQL hands it from the column's
// sequence (vesk_reserva_<tabela>_<coluna>), brought past the largest stored number when rows
// came in by other ways; a rolled-back sale leaves a gap. SQLite: ProximoNumero.
// `confere` false: the sequence was brought past the stored numbers earlier in this
// transaction, and the next one is taken without looking again.
qint64 ReservaNumero(db::Connection& cn, const QString& tabela, const QString& coluna, const QString& condicao,
                     const QVariantList& valores, bool confere = true);

// The next stock-movement index of a company and establishment (mov_estoque.est_indice).
int ProximoIndiceEstoque(db::Connection& cn, short emp_codigo, short est_codigo, bool confere = true);

}  // namespace vendas
