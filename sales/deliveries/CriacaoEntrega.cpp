#include "sales/deliveries/CriacaoEntrega.h"

#include "platform/ui/Clock.h"
#include "sales/posting/VendaDocumento.h"

namespace entregas {

vb::Currency TrocoEntrega(vb::Currency pagoCom, vb::Currency contraEntrega) {
  const vb::Currency t = (pagoCom - contraEntrega).round(2, vb::Rounding::HalfAwayFromZero);
  return t.sign() > 0 ? t : vb::Currency();
}

std::function<void(db::Connection&, const vendas::VendaDocumento&, vendas::RastroVenda&)> GanchoEntrega(
    const EnderecoEntrega& endereco, vb::Currency pagoCom, vb::Currency contraEntrega) {
  const vb::Currency troco = TrocoEntrega(pagoCom, contraEntrega);
  return [endereco, troco](db::Connection& cn, const vendas::VendaDocumento& doc, vendas::RastroVenda&) {
    const ChaveEntrega k{doc.chave.emp_codigo, doc.chave.est_codigo, doc.chave.ped_numero, doc.chave.ped_compl};
    CriaEntrega(cn, k, endereco, troco, doc.dataVenda, ui::clock().now().time(), doc.login);
  };
}

}  // namespace entregas
