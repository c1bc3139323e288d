#pragma once
// Undoing a sale whose coupon the printer opened: with the sale's transaction still open,
// guarda() keeps the mirror rows of that coupon (MECAF, read with the printer's channel open);
// after the rollback, desfaz() writes them again in a transaction of their own and cancels the
// coupon in the order its family needs (Utilitarios::CancelaCupomComVinculado: the linked
// receipt still open closed, the receipts reversed where the family can, then the coupon), so
// the station sells again at once and the mirror holds every COO the printer counted, as the
// printer counted it. desfaz() hands back the one message that says what was done, or, where
// the printer did not cancel, what can be done. Nothing happens when no coupon was opened: the
// recording empties CupomAtual when it starts, so an earlier sale's coupon is never touched.

#include "fiscal/CupomFiscal.h"
#include "fiscal/EspelhoFiscal.h"

namespace Utilitarios {
struct CancelamentoCupom;
}

namespace CupomFiscal {

class DesfazCupom {
 public:
  void guarda();
  // Empty when the sale opened no coupon.
  QString desfaz();

  // The messages of the undo and of the settling of an interrupted sale.
  // The printer kept the coupon for a reason that may pass (paper, cable): cancel it later.
  static QString TextoNaoCancelado(qint32 coo);
  // The same when the database was lost on the way: nothing to check on the printer.
  static QString TextoNaoCanceladoSemBanco(qint32 coo);
  // The printer does not allow the cancellation at all.
  static QString TextoNaoPermitido(qint32 coo);
  // What was done: the coupon cancelled, and the receipt closed or reversed first.
  static QString TextoCancelado(const Utilitarios::CancelamentoCupom& c, qint32 coo);

 private:
  CupomDaVenda cupom_;
  FuncoesNfp::CupomGuardado linhas_;
  bool guardado_ = false;
};

}  // namespace CupomFiscal
