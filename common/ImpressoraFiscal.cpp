#include "common/ImpressoraFiscal.h"

#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "platform/ecf/DriverFactory.h"

namespace ImpressoraFiscal {

QString EstacaoEcf() {
  return Param::LeParametro(Param::VariosModelosImpressora, true) == QLatin1String("N")
             ? QStringLiteral("GERAL")
             : strEstacao;
}

QString ModeloEcf(bool porEstacao) {
  const QString estacao = porEstacao ? EstacaoEcf() : QStringLiteral("GERAL");
  return Param::LeParametro(Param::ModeloImpressora, false,
                            estacao == QLatin1String("GERAL") ? QString() : estacao);
}

std::shared_ptr<ecf::Driver> DriverConfigurado(bool porEstacao) { return ecf::createDriver(ModeloEcf(porEstacao)); }

QString TotalizadorServico(const QVariant& prodEcf) {
  return prodEcf.isNull() || !prodEcf.isValid() ? QString() : prodEcf.toString().trimmed();
}

}  // namespace ImpressoraFiscal
