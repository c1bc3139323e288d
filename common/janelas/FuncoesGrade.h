#pragma once
// The routines that rebind and move a recordset-bound list grid.

namespace db { class Recordset; }
namespace widgets { class ListGrid; }

namespace FuncoesDiv {

// Rebinds the grid to the recordset keeping its columns, waits until it has loaded, and
// shows the row of the bookmark 'posicao' (cut to the record count, which the caller's
// variable then holds); with 0 the recordset's current row is selected again.
void AtualizaGrade(db::Recordset& rs, widgets::ListGrid& grade, double& posicao);

// Move the grid (and with it the recordset); first and previous do nothing before the first
// row (BOF), next and last nothing after the last (EOF).
void RegPrimeiroGrade(db::Recordset& rs, widgets::ListGrid& grade);
void RegAnteriorGrade(db::Recordset& rs, widgets::ListGrid& grade);
void RegProximoGrade(db::Recordset& rs, widgets::ListGrid& grade);
void RegUltimoGrade(db::Recordset& rs, widgets::ListGrid& grade);

}  // namespace FuncoesDiv
