#include "common/janelas/FuncoesGrade.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/ListGrid.h"

#include <QCoreApplication>

namespace FuncoesDiv {

namespace {

// The hourglass while the grid moves, the default pointer after (also on an error).
class Ampulheta {
 public:
  Ampulheta() { ui::screen().setMousePointer(ui::vbHourglass); }
  ~Ampulheta() { ui::screen().setMousePointer(ui::vbDefault); }
};

}  // namespace

void AtualizaGrade(db::Recordset& rs, widgets::ListGrid& grade, double& posicao) {
  grade.setMantemColunas(true);
  grade.Vincula(&rs);
  // The grid loads while binding; pending window events still run, as the wait promises.
  QCoreApplication::processEvents();
  if (!grade.Pronto()) return;
  if (posicao > rs.RecordCount()) posicao = rs.RecordCount();
  if (posicao != 0)
    grade.MoveToBookmark(posicao);
  else
    grade.Sincroniza();
}

void RegPrimeiroGrade(db::Recordset& rs, widgets::ListGrid& grade) {
  Ampulheta a;
  if (!rs.Bof()) grade.MoveFirst();
}

void RegAnteriorGrade(db::Recordset& rs, widgets::ListGrid& grade) {
  Ampulheta a;
  if (!rs.Bof()) grade.MovePrevious();
}

void RegProximoGrade(db::Recordset& rs, widgets::ListGrid& grade) {
  Ampulheta a;
  if (!rs.Eof()) grade.MoveNext();
}

void RegUltimoGrade(db::Recordset& rs, widgets::ListGrid& grade) {
  Ampulheta a;
  if (!rs.Eof()) grade.MoveLast();
}

}  // namespace FuncoesDiv
