#pragma once
// The sample installation's printers for the layout-script documents: one file printer per kind
// of document, a text file in the folder "impressao" of the install root, named in vesk.ini
// (section "Impressoras", key "Arquivos", as "name=path;..."), and each document kind's printer
// parameter of this station set to it where the station has none.

#include <QString>
#include <QStringList>

namespace ImpressorasAmostra {

// The entries written to vesk.ini ("name=relative path"), one per document kind in the order of
// the printer kinds 1 to 11.
QStringList Entradas();

// Writes the vesk.ini entry when the installation names no file printer yet and gives each
// printer parameter of `estacao` (2/"1"+kind) its file printer when it has no value; answers the
// printer parameters set. The parameters go through the session's connection (cnnBanco).
int Prepara(const QString& raiz, const QString& estacao);

}  // namespace ImpressorasAmostra
