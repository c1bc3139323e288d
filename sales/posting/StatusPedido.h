#pragma once
// Cancelling and reactivating an order that is not confirmed: the one table of transitions
// of the windows that cancel an order (the counter sale's and the order window's), and the
// change written by key under the row's lock.

#include "platform/db/Connection.h"
#include "sales/posting/VendaDocumento.h"

#include <QDate>
#include <optional>

namespace db {
class Connection;
class Recordset;
}

namespace vendas {

// Order status codes.
inline constexpr int kStatusOrcamento = 0, kStatusPedido = 1, kStatusConfirmado = 2, kStatusCancelado = 3;

enum class AcaoStatus {
  Cancelar,  // 0 quote, 1 order or none -> 3
  Reativar,  // 3 -> 1 (a cancelled quote comes back as an order)
  Recusar,   // 2 confirmed: its stock and money are posted
};

// The action of a stored status (a null QVariant: no status).
AcaoStatus AcaoDoStatus(const QVariant& ped_status);
// The status an action writes (-1 for a refusal).
int StatusDaAcao(AcaoStatus acao);

enum class DesfechoStatus {
  Gravado,
  Confirmado,     // the stored status, read under the lock, is confirmed: nothing written
  NaoEncontrado,  // no such order
  Alterado,       // the stored status is no longer the one the window read: nothing written
};

// What the windows' writes differ in.
struct GravacaoStatus {
  std::optional<int> lidoNaTela;       // written only while the stored status (Null as 0) is still this
  std::optional<QDate> dataAlteracao;  // also written into dat_alteracao
  // The window's orders, read again with the commit of a status written, for its Requery after
  // (Recordset::RequeryAposConfirmar).
  db::Recordset* releAposGravar = nullptr;
};

// Locks the stored order's row until the transaction ends (every writer of a stored order's
// status or contents takes it before judging them); false when there is no such row.
bool TravaPedido(db::Connection& cn, const ChavePedido& chave);

// What the stored order looks like: every column's value, in order, of its header, its lines
// and its instalments (empty when there is no such order). A window that shows an order keeps
// it, and a recording of that order compares it under the row's lock: any change by another
// station, under any login, makes it differ.
QString VersaoPedido(db::Connection& cn, const ChavePedido& k);
// The same in two halves, for a window that reads it with others: the reads it makes, and the
// version from their rows (lidas[0] to [2], as RunKeptLookups gives them).
QVector<db::Connection::Leitura> LeiturasVersao(const ChavePedido& k);
QString VersaoDe(const QVector<QVector<QVariantList>>& lidas);
// The refusal of a save over an order stored otherwise since the window showed it.
inline const QString kPedidoAlteradoPorOutro = QStringLiteral("O pedido foi alterado por outra estação desde que foi exibido.");

// In one short transaction: locks the order row, reads its stored status, refuses a confirmed
// order, otherwise writes the status `acao` gives and login_id. `lido` gets the stored status
// (-1 for Null or none). A statement that fails rolls back and raises vb::Error.
DesfechoStatus GravaStatusPedido(db::Connection& cn, const ChavePedido& chave, AcaoStatus acao, const QString& login,
                                 int* lido = nullptr, const GravacaoStatus& como = {});

}  // namespace vendas
