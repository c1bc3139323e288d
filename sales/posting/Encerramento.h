#pragma once
// What a sale loaded and closes (an order slip's open lines of one sequence, a service order
// with its parts and time entries), as the load read it: its version is the text of every
// column of every row the load's own statements read, so that the recording, which reads
// them again with the same statements under the record's key and row locks, closes them only
// while they are still so. A line closed, changed or added by another station, or an order
// closed or changed, refuses the sale before anything is printed; the cashier loads it again.

#include "sales/posting/VendaDocumento.h"

#include <optional>

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace vendas {

// The statements the loads read with (and the recording reads again).
// Slip: its open lines, every sequence, in (com_seq, id) order; values emp, est, com_numero.
QString SqlComandaAberta();
// Service order: its row, its parts by os_item, its time entries grouped by service and
// equipment; each with values emp, est, os_numero, os_compl.
QString SqlOrdemServico();
QString SqlPecasOS();
QString SqlServicosOS();

// The version of what a recordset of those statements holds: every row (of the sequence
// `com_seq` only, for the slip's), every column, as read. The recordset is left at its first row.
QString VersaoComandaLida(db::Recordset& linhas, int com_seq);
QString VersaoLida(db::Recordset& rs);
// The service order's version from its three reads, in the order above.
QString VersaoOSLida(const QString& os, const QString& pecas, const QString& servicos);

// The same, read now from the database.
QString VersaoComanda(db::Connection& cn, short emp, short est, qint64 com_numero, int com_seq);
QString VersaoOrdemServico(db::Connection& cn, short emp, short est, qint64 os_numero, const QString& os_compl);

// The refusal of a sale whose loaded slip or service order is no longer as loaded (compared
// when the document carries its version), read without a lock: a window asks it before its
// questions, and the recording asks it again under the locks.
std::optional<QString> ConfereCarregados(db::Connection& cn, const VendaDocumento& doc);
// A sale closes only what it loaded: a slip or service order named without the version its
// load read (typed, never loaded) is refused, so that no sale closes another's goods unsold.
std::optional<QString> RecusaSemVersao(const VendaDocumento& doc);

inline const QString kComandaAlterada = QStringLiteral(
    "A comanda foi alterada ou encerrada por outra estação depois de carregada. Carregue-a novamente.");
inline const QString kOSAlterada = QStringLiteral(
    "A OS foi alterada ou encerrada por outra estação depois de carregada. Carregue-a novamente.");
inline const QString kComandaNaoCarregada = QStringLiteral(
    "A comanda informada não foi carregada nesta venda. Carregue-a, ou apague o seu número, e grave de novo.");
inline const QString kOSNaoCarregada = QStringLiteral(
    "A OS informada não foi carregada nesta venda. Carregue-a, ou apague o seu número, e grave de novo.");

}  // namespace vendas
