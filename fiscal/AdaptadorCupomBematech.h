#pragma once
// The coupon on BEMAFI32.DLL, the extended layout: every call judged, also after a success
// (the printer's status bits); decimal texts by format patterns; the whole closing message in
// the closing call. The MFD generation opens the coupon with the buyer's name, closes its
// adjustment and payments with the MFD calls (the "PRAZO" remainder with the count of the
// order's instalments) and takes the buyer dialog of the reference.

#include "fiscal/AdaptadorCupom.h"

namespace ecf { class Bemafi32; }

namespace fiscal {

class AdaptadorCupomBematech : public AdaptadorCupom {
 public:
  explicit AdaptadorCupomBematech(bool mfd = false);

  bool LeNumeros(NumerosLidos& numeros) override;
  bool DepoisDosNumeros(const DadosCupom&) override;
  bool AbreCupom(const DadosCupom& dados) override;
  bool VendeItem(const ItemCupom& item, bool descontoNoItem) override;
  bool AjustaCupom(const DadosCupom& dados, vb::Currency total) override;
  bool EhDinheiro(const QString& descricao) const override;
  bool Pagamento(const DadosCupom& dados, const PagamentoCupom& pagamento) override;
  QStringList FormasProgramadas() override;
  bool FechaCupom(const DadosCupom& dados, bool vinculadoSegue) override;
  bool AbreVinculado(DadosCupom& dados) override;

 private:
  bool mfd_;
  ecf::Bemafi32& bema_;
};

}  // namespace fiscal
