#include "common/ImpressoraFiscal.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/ecf/DriverFactory.h"

namespace ImpressoraFiscal {

QString EstacaoEcf() {
  return FuncoesDiv::LeParametro(6, QStringLiteral("123"), true, QString()) == QLatin1String("N")
             ? QStringLiteral("GERAL")
             : strEstacao;
}

QString ModeloEcf(bool porEstacao) {
  const QString estacao = porEstacao ? EstacaoEcf() : QStringLiteral("GERAL");
  return FuncoesDiv::LeParametro(6, QStringLiteral("08"), false,
                                 estacao == QLatin1String("GERAL") ? QString() : estacao);
}

std::shared_ptr<ecf::Driver> DriverConfigurado(bool porEstacao) { return ecf::createDriver(ModeloEcf(porEstacao)); }

}  // namespace ImpressoraFiscal
