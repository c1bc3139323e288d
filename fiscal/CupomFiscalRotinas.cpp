// The coupon routines of the printer families written on the shared flow.
#include "fiscal/CupomFiscalRotinas.h"

#include "fiscal/AdaptadorCupomAfrac.h"
#include "fiscal/AdaptadorCupomBematech.h"
#include "fiscal/AdaptadorCupomDaruma.h"
#include "fiscal/AdaptadorCupomElgin.h"
#include "fiscal/AdaptadorCupomMecaf.h"
#include "fiscal/FluxoCupom.h"

namespace ImpPedOrc {

bool CupomFiscalAfrac(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                      vb::Currency ped_total, const RespostaComprador& comprador) {
  fiscal::AdaptadorCupomAfrac afrac;
  return fiscal::FluxoCupom(afrac).Executa(ped_numero, ped_compl, ped_difer, pagamentos, ped_total, comprador);
}

bool CupomFiscalMecaf(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                      vb::Currency ped_total, const RespostaComprador& comprador) {
  fiscal::AdaptadorCupomMecaf mecaf;
  return fiscal::FluxoCupom(mecaf).Executa(ped_numero, ped_compl, ped_difer, pagamentos, ped_total, comprador);
}

bool CupomFiscalDaruma(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                       vb::Currency ped_total, const RespostaComprador& comprador) {
  fiscal::AdaptadorCupomDaruma daruma;
  return fiscal::FluxoCupom(daruma).Executa(ped_numero, ped_compl, ped_difer, pagamentos, ped_total, comprador);
}

bool CupomFiscalBematech(int ped_numero, const QString& ped_compl, vb::Currency ped_difer,
                         const xarray::XArray& pagamentos, vb::Currency ped_total, const RespostaComprador& comprador) {
  fiscal::AdaptadorCupomBematech bematech;
  return fiscal::FluxoCupom(bematech).Executa(ped_numero, ped_compl, ped_difer, pagamentos, ped_total, comprador);
}

bool CupomFiscalBematechMFD(int ped_numero, const QString& ped_compl, vb::Currency ped_difer,
                            const xarray::XArray& pagamentos, vb::Currency ped_total, const RespostaComprador& comprador) {
  fiscal::AdaptadorCupomBematech mfd(true);
  return fiscal::FluxoCupom(mfd).Executa(ped_numero, ped_compl, ped_difer, pagamentos, ped_total, comprador);
}

bool CupomFiscalElgin(int ped_numero, const QString& ped_compl, vb::Currency ped_difer, const xarray::XArray& pagamentos,
                      vb::Currency ped_total, const RespostaComprador& comprador) {
  fiscal::AdaptadorCupomElgin elgin;
  return fiscal::FluxoCupom(elgin).Executa(ped_numero, ped_compl, ped_difer, pagamentos, ped_total, comprador);
}

namespace {
std::unique_ptr<fiscal::AdaptadorCupom> adaptadorDaRotina(const QString& rotina) {
  if (rotina == QLatin1String("CupomFiscalDaruma")) return std::make_unique<fiscal::AdaptadorCupomDaruma>();
  if (rotina == QLatin1String("CupomFiscalBematech")) return std::make_unique<fiscal::AdaptadorCupomBematech>();
  if (rotina == QLatin1String("CupomFiscalMecaf")) return std::make_unique<fiscal::AdaptadorCupomMecaf>();
  if (rotina == QLatin1String("CupomFiscalBematechMFD")) return std::make_unique<fiscal::AdaptadorCupomBematech>(true);
  if (rotina == QLatin1String("CupomFiscalElgin")) return std::make_unique<fiscal::AdaptadorCupomElgin>();
  return std::make_unique<fiscal::AdaptadorCupomAfrac>();
}
}  // namespace

fiscal::CompradorCupom PerguntaCompradorCupom(const QString& rotina, const QVariant& cf_docto, const QString& ped_cnpj,
                                              const QString& ped_cliente) {
  return fiscal::FluxoCupom::PerguntaComprador(*adaptadorDaRotina(rotina), cf_docto, ped_cnpj, ped_cliente);
}

fiscal::CompradorCupom CompradorDoPedidoCupom(const QString& rotina, qint32 ped_numero, const QString& ped_compl) {
  return fiscal::FluxoCupom::CompradorDoPedido(*adaptadorDaRotina(rotina), ped_numero, ped_compl);
}

}  // namespace ImpPedOrc
