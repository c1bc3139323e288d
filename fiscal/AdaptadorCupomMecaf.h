#pragma once
// The coupon on ECF32M.DLL: command by reply, every command but CloseCif judged on the
// printer's reply code; the coupon opened before its number is read; payments by the printer's
// payment register; the message sent as one text of 48-column lines with the closing; and the
// fiscal-record mirror (nfp_e14, e15, e16, e21) written as the printer accepts each step.

#include "fiscal/AdaptadorCupom.h"

namespace ecf { class Ecf32m; }

namespace fiscal {

class AdaptadorCupomMecaf : public AdaptadorCupom {
 public:
  AdaptadorCupomMecaf();

  bool AbrePorta() override;
  bool LeNumeros(NumerosLidos& numeros) override;
  bool DepoisDosNumeros(const DadosCupom& dados) override;
  bool AbreCupom(const DadosCupom&) override { return true; }  // opened in LeNumeros
  bool DescontoNoItem(const QString& p101, vb::Currency diferenca) const override;
  bool VendeItem(const ItemCupom& item, bool descontoNoItem) override;
  void ItensAceitos(const DadosCupom& dados, const QList<ItemAceito>& itens) override;
  bool AjustaCupom(const DadosCupom& dados, vb::Currency total) override;
  bool Pagamento(const DadosCupom& dados, const PagamentoCupom& pagamento) override;
  bool FormaProgramada(const QString& nome) override;
  bool FechaCupom(const DadosCupom& dados, bool vinculadoSegue) override;
  bool AbreVinculado(DadosCupom& dados) override;
  bool LinhaVinculado(const Linha& linha) override;
  bool FechaVinculado() override;
  bool Encerra() override;

  static constexpr const char* kSemRegistrador = "Forma de pagamento não programada.";

 private:
  // The value of a printer parameter: characters 6 to 11 of the trimmed reply.
  bool LeParametro(const QString& numero, qint32& valor);
  // The payment register (01 to 30) of a description; false after telling the operator that
  // the printer has none.
  bool Registrador(const QString& descricao, QString& registrador);

  ecf::Ecf32m& mecaf_;
};

}  // namespace fiscal
