#pragma once
// Where every delivery begins: the order-slip sale hands this hook to the posting module
// (GanchosVenda::depoisDoPedido), which runs it inside the sale's transaction right after the
// order row, so the delivery and its first history row commit or roll back with the sale.

#include "sales/deliveries/EstadoEntrega.h"
#include "sales/posting/PerfilVenda.h"

namespace entregas {

// The change to take along: the amount paid with minus the cash-on-delivery total, rounded to
// two decimals half away from zero, 0 when not greater.
vb::Currency TrocoEntrega(vb::Currency pagoCom, vb::Currency contraEntrega);

// The hook: the delivery of the recorded order (its date the sale's, the history row's time the
// station's clock) with the address window's answer.
std::function<void(db::Connection&, const vendas::VendaDocumento&, vendas::RastroVenda&)> GanchoEntrega(
    const EnderecoEntrega& endereco, vb::Currency pagoCom, vb::Currency contraEntrega);

}  // namespace entregas
