#pragma once
// The coupon on Daruma32.dll: success is 1; the buyer's document opens the coupon; one call
// begins the closing with the adjustment (always sent) and one ends it with the whole
// message, the seller line and the agreement block; the basic linked receipt; run-time
// errors from the closing message on end the coupon with a message of their own.

#include "fiscal/AdaptadorCupom.h"

namespace ecf { class Daruma32; }

namespace fiscal {

class AdaptadorCupomDaruma : public AdaptadorCupom {
 public:
  AdaptadorCupomDaruma();

  bool LeNumeros(NumerosLidos& numeros) override;
  bool AbreCupom(const DadosCupom& dados) override;
  bool VendeItem(const ItemCupom& item, bool descontoNoItem) override;
  bool AjustaCupom(const DadosCupom& dados, vb::Currency total) override;
  bool Pagamento(const DadosCupom& dados, const PagamentoCupom& pagamento) override;
  QStringList FormasProgramadas() override;
  bool IdentificaConsumidor(const QString& nome) override;
  bool FechaCupom(const DadosCupom& dados, bool vinculadoSegue) override;
  bool AbreVinculado(DadosCupom& dados) override;

 private:
  ecf::Daruma32& daruma_;
};

}  // namespace fiscal
