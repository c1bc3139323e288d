#pragma once
// A batch of status moves of the delivery desk in one transaction: each listed row whose
// status (as listed) is the one the move requires is moved; a row listed in another status, or
// stored in another status by now (another station moved it), is skipped. A finish checks the
// stored status before its window opens and runs that window's postings under a savepoint of
// its own, undone when the window is cancelled or the delivery was moved meanwhile; so one
// delivery is never finished, nor paid, twice. Any failure rolls the whole batch back. The
// deliveries a batch without windows may move are locked first, all at once and in the one
// order of the recordings' keys (TravasVenda), not in the order of the list.

#include "sales/deliveries/EstadoEntrega.h"

#include <functional>

namespace entregas {

struct LinhaLote {
  ChaveEntrega chave;
  int status = 0;  // the status the list shows
};

struct ResultadoLote {
  int movidas = 0;
  int ignoradas = 0;
  bool falhou = false;
  QString erro;  // the error's description
};

// `finaliza` (finish only) shows the finishing window of one delivery and writes its postings
// on `cn`; true when it was confirmed. It may raise: the batch then fails.
ResultadoLote ExecutaLote(db::Connection& cn, const QVector<LinhaLote>& linhas, Operacao op, const QString& login,
                          const QString& motivo = {}, const DadosInicio& inicio = {},
                          const std::function<bool(const ChaveEntrega&)>& finaliza = {});

// Reactivation of one cancelled delivery in a transaction of its own; false when it is no
// longer cancelled. Raises vb::Error (rolled back) when a statement fails.
bool Reativa(db::Connection& cn, const ChaveEntrega& k, const QString& login);

}  // namespace entregas
