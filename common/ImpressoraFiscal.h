#pragma once
// The fiscal printer configured for this station: the station whose parameter rows the
// printer routines read, and the driver library of the configured model.

#include "platform/ecf/Driver.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace ImpressoraFiscal {

// "GERAL" when parameter 6/"123" (more than one printer model) is exactly "N",
// otherwise this station's name. 6/"123" is required: a missing row is reported and then
// counts as per-station reading.
QString EstacaoEcf();

// The model of parameter 6/"08", read from the row for all stations, or by the station rule
// above when porEstacao is set.
QString ModeloEcf(bool porEstacao);

// The driver library of that model.
std::shared_ptr<ecf::Driver> DriverConfigurado(bool porEstacao);

// The totaliser a service line prints under: the printer's ISS rate as the service's own
// register row gives it (its ECF, trimmed). The products' setting (6/"85") names an ICMS
// totaliser and never applies to a service. Empty when the register gives none.
QString TotalizadorServico(const QVariant& prodEcf);

}  // namespace ImpressoraFiscal
