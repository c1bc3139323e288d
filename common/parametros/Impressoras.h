#pragma once
// The printers of this computer, for the printer list of the parameter editor.

#include <QString>
#include <QStringList>

namespace EdicaoParametros {

struct ListaImpressoras {
  QString padrao;      // the default printer; empty when there is none
  QStringList nomes;   // every installed printer, in the system's order
};

ListaImpressoras ImpressorasInstaladas();

}  // namespace EdicaoParametros
