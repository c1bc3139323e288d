#pragma once
// What both menu dispatchers share: opening the program's single instance of a window,
// the window-list tools (cascade, close all) and bringing a window named by a tool to the
// front.

#include <QString>

class QWidget;

namespace Despacho {

enum class Modo { Modeless, Modal };

// The program's one instance of the window becomes objFormAtivo: an open one is brought
// to the front, else it is created through Formularios (nothing happens when the window is
// not built yet). Modeless: shown and given the focus; modal: shown through the modal
// service, returning when it closes. Returns the window (null when none; after a modal
// window closed, the closed window until the next event-loop turn).
QWidget* AbreUnica(const QString& janela, Modo modo);

// btnJanelasCascata: the main window arranges its child windows in cascade.
void Cascata();
// btnJanelasFechar: every loaded window but the main window is unloaded.
void FechaTodas();

// For a name whose first three letters are "FRM" in any case: the last loaded window of
// exactly that name becomes objFormAtivo; then objFormAtivo (the window that was active
// when none bears the name) is shown and given the focus.
void TrazParaFrente(const QString& ferramenta);

// Shows an existing window and gives it the focus (its MDI frame is activated).
void Mostra(QWidget* janela);

}  // namespace Despacho
