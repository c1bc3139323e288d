#pragma once
// Report preview: a design shown in a new report viewer, modally, over data the caller has
// prepared. An empty source is refused with a message and no viewer. The design reads its
// rows itself; these routines only put the sources on their first row before the run and
// back on the caller's row after it. Inside a cancelled long work (FuncoesDiv::TrabalhoLongo)
// they raise its cancellation instead of showing a viewer or a message.

#include "platform/xarray/XArray.h"

namespace db {
class Recordset;
}
namespace report {
class Report;
}

namespace FuncoesDiv {

// A design fed by one recordset.
void AbreRelatorio(db::Recordset& rs, report::Report& relatorio);
// A design fed by an in-memory list (rows from 1).
void AbreRelatorioLista(xarray::XArray& lista, report::Report& relatorio);
// A design fed by two recordsets; refused only when both are empty.
void AbreRelatorio2(db::Recordset& rs1, db::Recordset& rs2, report::Report& relatorio);

}  // namespace FuncoesDiv
