#include "sales/posting/PassoCupom.h"

#include "common/ParamChaves.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/DesfazCupom.h"
#include "platform/db/Connection.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/posting/VendaDocumento.h"

#include <memory>
#include <utility>

namespace vendas {

void PassoCupom::Instala(TransacaoVenda& t, DadosCupomVenda dados) {
  CupomFiscal::CupomAtual() = {};
  t.comCupom();
  struct Estado {
    CupomFiscal::DesfazCupom desfaz;
    QString aviso;
  };
  auto estado = std::make_shared<Estado>();
  t.desfaz({[estado](db::Connection&) { estado->desfaz.guarda(); },
            [estado](db::Connection&) { estado->aviso = estado->desfaz.desfaz(); },
            [estado] { return std::exchange(estado->aviso, QString()); }});
  t.leAntes([total = dados.total, comprador = dados.comprador](const VendaDocumento& d) {
    return CupomFiscal::LeiturasDoCupom(d.chave.ped_numero, d.chave.ped_compl, total.value_or(d.total), comprador);
  });
  t.depois([dados = std::move(dados)](db::Connection&, const VendaDocumento& d, const RastroVenda&, QString&) {
    const vb::Currency total = dados.total.value_or(d.total);
    return CupomFiscal::Emite(dados.modelo, dados.conhecidos, d.chave.ped_numero, d.chave.ped_compl, dados.ajuste,
                              EspeciesImpressas(dados, total), total, dados.comprador);
  });
}

xarray::XArray PassoCupom::EspeciesImpressas(const DadosCupomVenda& dados, vb::Currency total) {
  if (!dados.recebido) return dados.especies;
  xarray::XArray especies = RegrasPagamento::EspeciesDoCupom(dados.especies, *dados.recebido);
  if (dados.especieConvenio && dados.modelo == QLatin1String("BEMATECH") && especies.UpperBound(1) < 1 &&
      Param::LeParametro(Param::EspecieAutomaticaConvenio, true) == QLatin1String("S")) {
    const int r = especies.AppendRow();
    especies(r, 0) = Param::LeParametro(Param::EspecieConvenio, true);
    especies(r, 1) = QStringLiteral("CONVENIO");
    especies(r, 2) = QVariant::fromValue(total - dados.ajuste);
  }
  return especies;
}

}  // namespace vendas
