#pragma once
// What the small dialogs of the sale screens share, below the registration that opens them:
// the member of the calling window by name, the dialogs' place on the screen, the pickers'
// list and the speed slider of the promotional settings.

#include <QString>

class QGridLayout;
class QObject;
class QSlider;
class QWidget;
namespace widgets {
class ListGrid;
struct LayoutGrade;
}

namespace Dialogos {

// The member of a calling window by its name, matched without regard to letter case; the
// window itself is not a member. nullptr when the window is missing or has no such member.
QObject* Membro(const QWidget* janela, const QString& nome);

// Places a settings or password dialog as its load does: centred across the screen, its top
// at 4500 twips.
void PosicionaDialogo(QWidget* janela);

// The read-only list of a picker (grdConsulta) in these columns, sorted by a click on a heading
// when `ordena`.
widgets::ListGrid* GradeConsulta(QWidget* pai, const widgets::LayoutGrade& colunas, bool ordena = false);

// The speed slider (sldVel) from `minimo` to `maximo`, a step and a tick every `marcas`.
QSlider* Velocidade(QWidget* pai, int minimo, int maximo, int passo, int marcas);
// The slider in a row of the grid between "-" and "+".
void LinhaVelocidade(QGridLayout* g, int linha, QSlider* sld, QWidget* pai);

}  // namespace Dialogos
