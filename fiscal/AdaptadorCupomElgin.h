#pragma once
// The coupon on Elgin.dll: the MFD form of the extended layout; every result told to
// TrataRetornoElgin, whose refusal ends the coupon without a resend; the linked receipt opened
// with the payment sum, the coupon number and the buyer.

#include "fiscal/AdaptadorCupom.h"

namespace ecf { class Elgin; }

namespace fiscal {

class AdaptadorCupomElgin : public AdaptadorCupom {
 public:
  AdaptadorCupomElgin();

  bool LeNumeros(NumerosLidos& numeros) override;
  bool DepoisDosNumeros(const DadosCupom&) override;
  bool AbreCupom(const DadosCupom& dados) override;
  bool VendeItem(const ItemCupom& item, bool descontoNoItem) override;
  bool AjustaCupom(const DadosCupom& dados, vb::Currency total) override;
  bool Pagamento(const DadosCupom& dados, const PagamentoCupom& pagamento) override;
  QStringList FormasProgramadas() override;
  bool FechaCupom(const DadosCupom& dados, bool vinculadoSegue) override;
  bool AbreVinculado(DadosCupom& dados) override;

 private:
  ecf::Elgin& elgin_;
};

}  // namespace fiscal
