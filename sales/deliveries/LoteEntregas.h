#pragma once
// A batch of status moves of the delivery desk: each listed row whose status (as listed) is
// the one the move requires is moved; a row listed in another status, or stored in another
// status by now (another station moved it), is skipped. A start, return or cancellation moves
// its deliveries in one transaction, locked first, all at once and in the one order of the
// recordings' keys (TravasVenda), not in the order of the list; any failure rolls it all back.
// A finish runs each delivery's window and postings in a transaction of its own, committed
// before the next window opens: no lock is held while a person fills a window, two stations
// finishing one list in any orders never wait on each other crosswise, one delivery is never
// finished nor paid twice, and a failure undoes the delivery in hand only (the ones finished
// before it stay finished and are counted).

#include "sales/deliveries/EstadoEntrega.h"

#include <functional>

namespace entregas {

struct LinhaLote {
  ChaveEntrega chave;
  int status = 0;  // the status the list shows
};

struct ResultadoLote {
  int movidas = 0;  // a failed finish batch counts those committed before the failure
  int ignoradas = 0;
  bool falhou = false;
  QString erro;  // the error's description
};

// The start of one finish's transaction, called by its window at Confirm, before its postings:
// begins the transaction on the batch's connection, takes the delivery's key and reads its
// status again; false, with nothing left open, when another station moved it meanwhile. A
// second call is free.
using ComecaFinalizacao = std::function<bool()>;
// `finaliza` (finish only) shows the finishing window of one delivery, with no transaction
// open while a person fills it; at its Confirm the window calls `comeca` and writes its
// postings on `cn`; true when it was confirmed. It may raise: that delivery is undone and the
// batch stops there.
using Finalizacao = std::function<bool(const ChaveEntrega&, const ComecaFinalizacao& comeca)>;
ResultadoLote ExecutaLote(db::Connection& cn, const QVector<LinhaLote>& linhas, Operacao op, const QString& login,
                          const QString& motivo = {}, const DadosInicio& inicio = {}, const Finalizacao& finaliza = {});

// Reactivation of one cancelled delivery in a transaction of its own; false when it is no
// longer cancelled. Raises vb::Error (rolled back) when a statement fails.
bool Reativa(db::Connection& cn, const ChaveEntrega& k, const QString& login);

}  // namespace entregas
