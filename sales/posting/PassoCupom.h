#pragma once
// The fiscal coupon as a step of the recording: printed through CupomFiscal::Emite with the
// transaction open, after the document, and undone when the sale fails (the coupon's mirror
// rows kept before the rollback, the coupon and its linked receipt cancelled in the family's
// order after it, and what the undo did added to the failure message). A sale window hands
// data only, never the wiring.
//
//   vendas::PassoCupom::Instala(transacao, {modelo, CupomFiscal::ModelosBalcao(), ajuste, especies});
//
// A caller that runs its own transaction (the order-slip sale) takes the same step in its two
// halves: Emite inside the transaction, DesfazFalha where it gives the sale up.

#include "fiscal/CupomFiscalRotinas.h"
#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"
#include "sales/posting/TransacaoVenda.h"

#include <QStringList>
#include <optional>

namespace vendas {

struct DadosCupomVenda {
  QString modelo;                       // the station's model (6/"08", by 6/"123")
  QStringList conhecidos;               // the model names the window tests
  vb::Currency ajuste;                  // ped_difer: what makes the coupon total the order
  xarray::XArray especies;              // rows 1..n: code, description, amount received
  std::optional<vb::Currency> total = std::nullopt;  // none: the document's total
  ImpPedOrc::RespostaComprador comprador = {};  // the buyer's answer asked before the transaction
};

class PassoCupom {
 public:
  // The coupon after the steps already installed, and its undo. The coupon of an earlier sale
  // is forgotten here, so it is never this sale's to cancel.
  static void Instala(TransacaoVenda& t, DadosCupomVenda dados);

  // The coupon of a stored order, inside the caller's transaction (CupomAtual left for the undo).
  static bool Emite(const DadosCupomVenda& dados, qint64 ped_numero, const QString& ped_compl,
                    vb::Currency total);
  // The undo where the caller gives the sale up: the mirror rows kept while its transaction is
  // still open (transacaoAberta), the transaction rolled back, the coupon cancelled. The undo's
  // message, empty when the sale opened no coupon.
  static QString DesfazFalha(db::Connection& cn, bool transacaoAberta);
};

}  // namespace vendas
