#pragma once
// The program's windows by name. Each program registers, in one place at start-up
// (RegistraFormularios of the sales and master-data programs), a factory for every window
// that its tools open; the dispatchers, the general tools and the toolbar router create
// windows only through here. A name with no factory yet opens nothing and says nothing.
//
// A factory creates and loads the window (its constructor is its load): it sets the
// objectName to the window's name and its caption, and a window that takes part in the
// toolbar protocol calls ProtocoloBotoes::Participa (see ProtocoloBotoes.h).

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace Formularios {

using Fabrica = std::function<QWidget*()>;

void Registra(const QString& nome, Fabrica fabrica);

// The factory of a window whose load may refuse it (its Recusada() true after the
// constructor): the window, or nothing, the refused window closed and deleted.
template <class T>
QWidget* CriaSeAceita() {
  auto* w = new T;
  if (!w->Recusada()) return w;
  w->close();
  delete w;
  return nullptr;
}
bool Registrado(const QString& nome);
// Every registered name, in order.
QStringList Nomes();
// A new, loaded instance; nullptr when the name has no factory.
QWidget* Cria(const QString& nome);
// Removes every factory (tests).
void LimpaRegistro();

// The loaded windows of the program in their load order: the windows registered by
// IncluiJanela and every MDI child of the main window, the main window excepted.
QList<QWidget*> Carregadas();
// The last loaded window of that name (exact case), or nullptr.
QWidget* Carregada(const QString& nome);
// Notes a window as loaded (IncluiJanela does it); it leaves the list when destroyed.
void NotaCarregada(QWidget* janela);

// Shows a window modeless: as an MDI child of the main window when there is one (the
// window is deleted when it closes), else as a window of its own; brings it to the front
// and gives it the focus.
// Widens a frame (a window, or the MDI frame of one) whose title would be cut, drawn in bold
// beside the frame's icon and buttons, as far as `limite` allows; a frame of fixed size keeps
// its fixed width at the new one. MostraModeless and MostraModal do it, and follow the title.
void CabeTitulo(QWidget* quadro, const QString& titulo, int limite);
void MostraModeless(QWidget* janela);
// Every child window of the main window's area moved back inside it where it went past its
// right or bottom edge (one larger than the area keeps its top left corner in it).
void RecolocaNaArea();
// The keys to a window in the main window's area as it is shown or brought forward: to the field
// the window gave them itself (or last had them), else to the first field of its Tab order, so
// that a keyboard user types at once.
void FocaCampo(QWidget* janela);
// Marks a window that MostraModeless keeps a top-level window (over the main window, never
// an MDI child); it still joins the window list and becomes objFormAtivo when activated.
void MantemDeTopo(QWidget* janela);
// Shows a window modally through the modal service and returns when it closes.
int MostraModal(QWidget* janela);
// Unloads a window: closes it (its MDI frame too); its close handler may refuse (false).
bool Descarrega(QWidget* janela);
// A window that refused to close while its work runs and closes itself at the work's end
// (marked by its close handler, with marca false when the work is over or the close dropped).
void FechaAoTerminar(QWidget* janela, bool marca = true);
bool FecharaAoTerminar(const QWidget* janela);
// Unloads every loaded window but the main window.
void DescarregaTodas();
// Unloads every loaded window but the main window, the last loaded first, as the program's end
// and the log-off do: false as soon as one refuses (its user kept it open), the windows loaded
// before it left as they are. A window whose work closes it at the work's end
// (FechaAoTerminar) goes into `aguardadas`: it is still there, the work still running.
bool FechaTodas(QList<QPointer<QWidget>>& aguardadas);

}  // namespace Formularios
