#pragma once
// The fiscal coupon as a step of the recording: printed through CupomFiscal::Emite with the
// transaction open, after the document, and undone when the sale fails (the coupon's mirror
// rows kept before the rollback, the coupon and its linked receipt cancelled in the family's
// order after it, and what the undo did added to the failure message). A sale window hands
// data only, never the wiring.
//
//   vendas::PassoCupom::Instala(transacao, {modelo, CupomFiscal::ModelosBalcao(), ajuste, especies});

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
  // The money the sale receives at the counter: `especies` is then the sale's split, and the
  // coupon prints the species the rule leaves (RegrasPagamento::EspeciesDoCupom). None: the
  // species are printed as given.
  std::optional<vb::Currency> recebido = std::nullopt;
  // The order slip: on BEMATECH, with 6/"135" "S", a coupon with no species
  // takes the agreement's species (6/"136") for what the sale leaves to it.
  bool especieConvenio = false;
};

class PassoCupom {
 public:
  // The coupon after the steps already installed, and its undo. The coupon of an earlier sale
  // is forgotten here, so it is never this sale's to cancel.
  static void Instala(TransacaoVenda& t, DadosCupomVenda dados);
  // The species the coupon prints for a sale of this total.
  static xarray::XArray EspeciesImpressas(const DadosCupomVenda& dados, vb::Currency total);

};

}  // namespace vendas
