#pragma once
// The laboratory benefit programme as the sale screens see it: the products its window
// confirmed for a transaction (novartis_efetivado_itens under the transaction's NSU) and the
// undo of an approved programme sale whose own recording failed.

#include "authorisers/PendenciaAutorizacao.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace TrnCentre {

// The confirmed product codes of the NSU in the order read; nothing when the read failed
// (reported).
std::optional<QStringList> ItensAprovados(const QString& nsu);

// Sends the undo of the sale of the NSU with the operator and card stored on its row and
// awaits the answer; an answered undo removes the sale's rows. Told either way, naming the
// approval and the order of `venda`. False when the undo did not go through (no such sale, no
// answer, the client's modules missing).
bool DesfazVenda(const QString& nsu, const convenio::Pendencia& venda = {});

// The settling of a sale's pending mark: a request the client never took is withdrawn; a
// refusal left in the reply folder ends it; otherwise the sale is undone (0420) under the mark's
// NSU, operator and card and, once undone, its programme rows removed. Shows no message of its
// own beyond the client's communication prompt.
convenio::DesfechoPendencia DesfazPendente(const convenio::Pendencia& p);

}  // namespace TrnCentre
