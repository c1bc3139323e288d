#pragma once
// The coupon routine of each printer family. Arguments: the recorded order's number and
// complement, its own adjustment (below zero a discount), the payment rows (1..n: code,
// description, amount) and its total. True when every step was carried out.

#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"

#include <QString>

namespace ImpPedOrc {

bool CupomFiscalAfrac(int ped_numero, const QString& ped_compl, vb::Currency ped_difer,
                      const xarray::XArray& pagamentos, vb::Currency ped_total);
bool CupomFiscalMecaf(int ped_numero, const QString& ped_compl, vb::Currency ped_difer,
                      const xarray::XArray& pagamentos, vb::Currency ped_total);
bool CupomFiscalDaruma(int ped_numero, const QString& ped_compl, vb::Currency ped_difer,
                       const xarray::XArray& pagamentos, vb::Currency ped_total);
bool CupomFiscalBematech(int ped_numero, const QString& ped_compl, vb::Currency ped_difer,
                         const xarray::XArray& pagamentos, vb::Currency ped_total);
bool CupomFiscalBematechMFD(int ped_numero, const QString& ped_compl, vb::Currency ped_difer,
                            const xarray::XArray& pagamentos, vb::Currency ped_total);
bool CupomFiscalElgin(int ped_numero, const QString& ped_compl, vb::Currency ped_difer,
                      const xarray::XArray& pagamentos, vb::Currency ped_total);

}  // namespace ImpPedOrc
