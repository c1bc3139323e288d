#pragma once
// Undoing a sale whose coupon the printer opened: with the sale's transaction still open,
// guarda() keeps the mirror rows of that coupon (MECAF); after the rollback, desfaz() writes
// them again in a transaction of their own and cancels the coupon on the printer as the
// utilities window does ("Cancela Último Cupom Fiscal"), so the station sells again at once
// and the mirror holds every COO the printer counted. When the printer does not cancel it,
// one message tells the cashier what to do. Nothing happens when no coupon was opened: the
// recording empties CupomAtual when it starts, so an earlier sale's coupon is never touched.

#include "fiscal/CupomFiscal.h"
#include "fiscal/EspelhoFiscal.h"

namespace CupomFiscal {

class DesfazCupom {
 public:
  void guarda();
  void desfaz();

  // The message when the printer kept the coupon.
  static QString TextoNaoCancelado(qint32 coo);

 private:
  CupomDaVenda cupom_;
  FuncoesNfp::CupomGuardado linhas_;
  bool guardado_ = false;
};

}  // namespace CupomFiscal
