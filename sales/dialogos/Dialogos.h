#pragma once
// The small dialogs of the sale screens: the sale-release password, the line descriptions,
// and the settings of the order-slip sale's promotional message and pictures.

#include <QString>

class QObject;
class QWidget;

namespace Dialogos {

// Registers the dialogs' windows with the program's window factory (the sales program).
void RegistraFormularios();

// The member of a calling window by its name, matched without regard to letter case; the
// window itself is not a member. nullptr when the window is missing or has no such member.
QObject* Membro(const QWidget* janela, const QString& nome);

// Places a settings or password dialog as its load does: centred across the screen, its top
// at 4500 twips.
void PosicionaDialogo(QWidget* janela);

}  // namespace Dialogos
