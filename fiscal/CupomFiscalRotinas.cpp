// Placeholder bodies while the printer-family routines are written: each refuses the coupon.
#include "fiscal/CupomFiscalRotinas.h"

namespace ImpPedOrc {
bool CupomFiscalAfrac(int, const QString&, vb::Currency, const xarray::XArray&, vb::Currency) { return false; }
bool CupomFiscalMecaf(int, const QString&, vb::Currency, const xarray::XArray&, vb::Currency) { return false; }
bool CupomFiscalDaruma(int, const QString&, vb::Currency, const xarray::XArray&, vb::Currency) { return false; }
bool CupomFiscalBematech(int, const QString&, vb::Currency, const xarray::XArray&, vb::Currency) { return false; }
bool CupomFiscalBematechMFD(int, const QString&, vb::Currency, const xarray::XArray&, vb::Currency) { return false; }
bool CupomFiscalElgin(int, const QString&, vb::Currency, const xarray::XArray&, vb::Currency) { return false; }
}  // namespace ImpPedOrc
