// The coupon routines of the printer families written on the shared flow.
#include "fiscal/CupomFiscalRotinas.h"

#include "fiscal/AdaptadorCupomAfrac.h"
#include "fiscal/AdaptadorCupomBematech.h"
#include "fiscal/AdaptadorCupomDaruma.h"
#include "fiscal/AdaptadorCupomElgin.h"
#include "fiscal/AdaptadorCupomMecaf.h"
#include "fiscal/FluxoCupom.h"

namespace ImpPedOrc {

bool CupomFiscalAfrac(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                      vb::Currency ped_total) {
  fiscal::AdaptadorCupomAfrac afrac;
  return fiscal::FluxoCupom(afrac).Executa(ped_numero, ped_compl, ped_difer, pagamentos, ped_total);
}

bool CupomFiscalMecaf(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                      vb::Currency ped_total) {
  fiscal::AdaptadorCupomMecaf mecaf;
  return fiscal::FluxoCupom(mecaf).Executa(ped_numero, ped_compl, ped_difer, pagamentos, ped_total);
}

bool CupomFiscalDaruma(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                       vb::Currency ped_total) {
  fiscal::AdaptadorCupomDaruma daruma;
  return fiscal::FluxoCupom(daruma).Executa(ped_numero, ped_compl, ped_difer, pagamentos, ped_total);
}

bool CupomFiscalBematech(int ped_numero, const QString& ped_compl, vb::Currency ped_difer,
                         const xarray::XArray& pagamentos, vb::Currency ped_total) {
  fiscal::AdaptadorCupomBematech bematech;
  return fiscal::FluxoCupom(bematech).Executa(ped_numero, ped_compl, ped_difer, pagamentos, ped_total);
}

bool CupomFiscalBematechMFD(int ped_numero, const QString& ped_compl, vb::Currency ped_difer,
                            const xarray::XArray& pagamentos, vb::Currency ped_total) {
  fiscal::AdaptadorCupomBematech mfd(true);
  return fiscal::FluxoCupom(mfd).Executa(ped_numero, ped_compl, ped_difer, pagamentos, ped_total);
}

bool CupomFiscalElgin(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                      vb::Currency ped_total) {
  fiscal::AdaptadorCupomElgin elgin;
  return fiscal::FluxoCupom(elgin).Executa(ped_numero, ped_compl, ped_difer, pagamentos, ped_total);
}

}  // namespace ImpPedOrc
