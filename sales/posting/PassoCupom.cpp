#include "sales/posting/PassoCupom.h"

#include "fiscal/CupomFiscal.h"
#include "fiscal/DesfazCupom.h"
#include "platform/db/Connection.h"
#include "sales/posting/VendaDocumento.h"

#include <memory>
#include <utility>

namespace vendas {

void PassoCupom::Instala(TransacaoVenda& t, DadosCupomVenda dados) {
  CupomFiscal::CupomAtual() = {};
  struct Estado {
    CupomFiscal::DesfazCupom desfaz;
    QString aviso;
  };
  auto estado = std::make_shared<Estado>();
  t.desfaz({[estado](db::Connection&) { estado->desfaz.guarda(); },
            [estado](db::Connection&) { estado->aviso = estado->desfaz.desfaz(); },
            [estado] { return std::exchange(estado->aviso, QString()); }});
  t.depois([dados = std::move(dados)](db::Connection&, const VendaDocumento& d, const RastroVenda&, QString&) {
    return Emite(dados, d.chave.ped_numero, d.chave.ped_compl, dados.total.value_or(d.total));
  });
}

bool PassoCupom::Emite(const DadosCupomVenda& dados, qint64 ped_numero, const QString& ped_compl, vb::Currency total) {
  return CupomFiscal::Emite(dados.modelo, dados.conhecidos, ped_numero, ped_compl, dados.ajuste, dados.especies, total,
                            dados.comprador);
}

QString PassoCupom::DesfazFalha(db::Connection& cn, bool transacaoAberta) {
  CupomFiscal::DesfazCupom desfaz;
  if (transacaoAberta) {
    desfaz.guarda();
    try {
      cn.RollbackTrans();
    } catch (const std::exception&) {
    }
  }
  return desfaz.desfaz();
}

}  // namespace vendas
