#pragma once
// Numbers taken inside the transaction that writes them: the largest plus one under the key
// lock of the table, or (numbers nobody sees) handed by a sequence that no other station's
// open transaction can hand again.

#include <QString>
#include <QVariantList>
#include <QVector>
#include <utility>

namespace db { class Connection; }

namespace numeracao {

// The largest `coluna` of `tabela` among the rows that `condicao` (a where-clause with "?"
// markers, bound to `valores`; empty for the whole table) selects, plus one; 1 when there is
// none. The key lock of `tabela` and `valores` is taken first (cn.LockKey), so the number
// holds until the transaction ends: outside a transaction it raises vb::Error.
qint64 ProximoNumero(db::Connection& cn, const QString& tabela, const QString& coluna, const QString& condicao = {},
                     const QVariantList& valores = {});

// An internal number nobody sees (a stock index, a stock document, a fiscal-record code),
// reserved without holding the other stations until this transaction ends: PostgreSQL hands
// it from the column's sequence (vesk_reserva_<tabela>_<coluna>), brought past the largest
// stored number when rows came in by other ways; a rolled-back transaction leaves a gap.
// SQLite: ProximoNumero. `confere` false: the sequence was brought past the stored numbers
// earlier in this transaction, and the next one is taken without looking again.
qint64 ReservaNumero(db::Connection& cn, const QString& tabela, const QString& coluna, const QString& condicao,
                     const QVariantList& valores, bool confere = true);
// `quantos` such numbers at once, in ascending order (PostgreSQL: one round trip, checked against
// the stored ones by the first; SQLite: ProximoNumero and the ones after it), all past
// `acimaDe` (numbers the caller holds and has not written yet).
QVector<qint64> ReservaNumeros(db::Connection& cn, const QString& tabela, const QString& coluna, const QString& condicao,
                               const QVariantList& valores, int quantos, bool confere = true, qint64 acimaDe = 0);

// ReservaNumeros' numbers of a whole table taken by a read sent with others (PostgreSQL inside a
// transaction, db::Connection::RunKeptLookups): each of its rows a number of the sequence and the
// largest stored. NumerosLidos hands them back in ascending order, reserved again apart when the
// sequence was not past the stored ones (the numbers read are then a gap).
std::pair<QString, QVariantList> LeituraReserva(const QString& tabela, const QString& coluna, int quantos);
QVector<qint64> NumerosLidos(db::Connection& cn, const QString& tabela, const QString& coluna, int quantos,
                             const QVector<QVariantList>& linhas);

}  // namespace numeracao
