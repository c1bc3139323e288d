#include "common/parametros/Impressoras.h"

#include <QtPrintSupport/QPrinterInfo>

namespace EdicaoParametros {

ListaImpressoras ImpressorasInstaladas() {
  return {QPrinterInfo::defaultPrinterName(), QPrinterInfo::availablePrinterNames()};
}

}  // namespace EdicaoParametros
