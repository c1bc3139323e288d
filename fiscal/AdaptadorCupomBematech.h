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

  Leiaute leiaute() const override { return mfd_ ? Leiaute::BematechMfd : Leiaute::Bematech; }
  ModoComprador modoComprador() const override { return mfd_ ? ModoComprador::Referencia : ModoComprador::SemPreset; }
  bool LeNumeros(NumerosLidos& numeros) override;
  bool DepoisDosNumeros(const DadosCupom&) override;
  bool AbreCupom(const DadosCupom& dados) override;
  bool VendeItem(const ItemCupom& item, bool descontoNoItem) override;
  bool AjustaCupom(const DadosCupom& dados, vb::Currency total) override;
  bool EhDinheiro(const QString& descricao) const override;
  bool ContaParcelasDoPrazo() const override { return mfd_; }
  bool Pagamento(const DadosCupom& dados, const PagamentoCupom& pagamento) override;
  bool Mensagem(const QList<Linha>& linhas) override;
  bool FechaCupom(const DadosCupom& dados, bool vinculadoSegue) override;
  bool AbreVinculado(DadosCupom& dados) override;
  bool LinhaVinculado(const Linha& linha) override;
  bool FechaVinculado() override;
  bool Encerra() override { return true; }

 private:
  bool mfd_;
  ecf::Bemafi32& bema_;
  QString mensagem_;
};

}  // namespace fiscal
