#pragma once
// What an interrupted sale left on the station's printer, settled at the start of the program
// and of each sale, before its coupon: a coupon or linked receipt the printer still holds for a
// sale the books do not hold (the station killed, the power cut) is closed or cancelled in the
// order its family needs (the receipt first) and mirrored as the printer counts it, and the
// Z reduction rows kept on this station are written. One message says what was done.
//
// The coupon flow marks the station (a small file of its own) before it asks the printer to
// open a sale's coupon, with the order and the COO the coupon takes, and marks it again before
// each cancellation it sends; the undo of a failed sale clears it once the coupon is cancelled.
// A mark found at the start names a coupon whose sale was stored (the order holds that COO:
// nothing to do), one the printer never opened (its COO is still below the mark's: nothing to
// do), or one to cancel; a cancellation already sent that the printer now refuses was carried
// out. On MECAF the printer's own status tells an open coupon even without a mark.

#include <QString>
#include <optional>

namespace CupomFiscal {

struct AcertoCupom {
  bool houve = false;
  QString mensagem;
};
AcertoCupom AcertaInterrupcao();
// The settling's message, when there is one, shown to the cashier ("Cupom Fiscal").
void MostraAcerto(const AcertoCupom& acerto);

// The coupon the printer opened for a sale not yet stored.
struct MarcaCupom {
  int empresa = 0, estab = 0;
  qint64 ped_numero = 0;
  QString ped_compl;
  qint32 coo = 0;  // the COO the coupon takes (0: not known yet, the coupon opened to read it)
  // The last act the station asked of the printer for this coupon, and whether its
  // cancellation was sent since.
  enum class Passo { Abrindo, Aberto, Fechando, Vinculado };
  Passo passo = Passo::Aberto;
  bool cancelando = false;
  // Its sale was stored with it (written just after the commit): nothing to settle, nothing to
  // read.
  bool gravada = false;
};
// Written whole (owner only) and replaced by each coupon; a failure to write is logged only.
void MarcaCupomAberto(const MarcaCupom& marca);
std::optional<MarcaCupom> LeMarcaCupom();
// The mark, when there is one, says a cancellation of its coupon is being sent.
void MarcaCancelando();
// The mark, when there is one, says its sale was stored.
void MarcaCupomGravado();
void LimpaMarcaCupom();
// The station's file of the mark, in the program's folder.
QString ArquivoMarcaCupom();

}  // namespace CupomFiscal
