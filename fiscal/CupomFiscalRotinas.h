#pragma once
// The coupon routine of each printer family. Arguments: the recorded order's number and
// complement, its own adjustment (below zero a discount), the payment rows (1..n: code,
// description, amount), its total and the buyer's answer taken before the transaction (none:
// the routine asks). True when every step was carried out.

#include "fiscal/AdaptadorCupom.h"
#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"

#include <QString>
#include <optional>

namespace ImpPedOrc {

using RespostaComprador = std::optional<fiscal::CompradorCupom>;

// Step 1 of the routine of that name ("CupomFiscalDaruma" ...), asked on its own before the
// transaction (see fiscal::FluxoCupom::PerguntaComprador).
fiscal::CompradorCupom PerguntaCompradorCupom(const QString& rotina, const QVariant& cf_docto, const QString& ped_cnpj,
                                              const QString& ped_cliente);
fiscal::CompradorCupom CompradorDoPedidoCupom(const QString& rotina, qint32 ped_numero, const QString& ped_compl);

bool CupomFiscalAfrac(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                      vb::Currency ped_total, const RespostaComprador& comprador = {});
bool CupomFiscalMecaf(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                      vb::Currency ped_total, const RespostaComprador& comprador = {});
bool CupomFiscalDaruma(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                       vb::Currency ped_total, const RespostaComprador& comprador = {});
bool CupomFiscalBematech(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                         vb::Currency ped_total, const RespostaComprador& comprador = {});
bool CupomFiscalBematechMFD(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                            vb::Currency ped_total, const RespostaComprador& comprador = {});
bool CupomFiscalElgin(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                      vb::Currency ped_total, const RespostaComprador& comprador = {});

}  // namespace ImpPedOrc
