#pragma once
// The coupon on ECFAFRAC.DLL, the common interface of every model without a library of its
// own: the port opened and closed around the coupon, left-filled regional numbers, the error
// read with AFRAC_PegarCodigoErro after any code other than 0.

#include "fiscal/AdaptadorCupom.h"

namespace ecf { class EcfAfrac; }

namespace fiscal {

class AdaptadorCupomAfrac : public AdaptadorCupom {
 public:
  AdaptadorCupomAfrac();

  bool AbrePorta() override;
  bool LeNumeros(NumerosLidos& numeros) override;
  bool DepoisDosNumeros(const DadosCupom&) override;
  bool AbreCupom(const DadosCupom&) override;
  bool VendeItem(const ItemCupom& item, bool descontoNoItem) override;
  bool AjustaCupom(const DadosCupom& dados, vb::Currency total) override;
  bool Pagamento(const DadosCupom& dados, const PagamentoCupom& pagamento) override;
  QStringList FormasProgramadas() override;
  bool Mensagem(const QList<Linha>& linhas) override;
  bool FechaCupom(const DadosCupom& dados, bool vinculadoSegue) override;
  bool AbreVinculado(DadosCupom& dados) override;
  bool LinhaVinculado(const Linha& linha) override;
  bool FechaVinculado() override;
  bool Encerra() override;

 private:
  bool LeInformacao(const QString& codigo, QString& resposta);
  ecf::EcfAfrac& afrac_;
};

}  // namespace fiscal
