#pragma once
// Widths of input controls from what they hold, for windows built with Qt layouts: a box
// as wide as the text it takes (up to a cap), a list as wide as its longest entry.

class QComboBox;
class QLineEdit;
class QWidget;

namespace widgets {

// Pixels of `caracteres` average characters of the widget's font, with a box's frame.
int LarguraCaracteres(const QWidget* w, int caracteres);

// Gives a text box the minimum width of its maximum length (a masked box: its mask), capped
// at `maximo` characters. True for a short box (up to `curta` characters), which its window
// keeps at that width; a long box is free to fill its column.
bool DimensionaCaixa(QLineEdit* e, int curta = 20, int maximo = 40);

// The width a window needs for its whole title in its title bar (an MDI child's, as the style
// draws it, else the window manager's, taken as the application's title font with room for
// the icon and the buttons).
int LarguraTitulo(const QWidget* janela);
// An MDI child as wide as its title needs (within the area it lives in), a window of its own
// within its screen, now and whenever the title changes.
void CabeTitulo(QWidget* janela);

// A window of its own keeps its frame (the window manager's title bar and borders) inside its
// screen's work area, narrowed and moved as far as it must: now when the manager has framed
// it, else as soon as it has (a window just shown is framed a moment later).
void MantemNaTela(QWidget* janela);

// A box that holds a file's path, which may be longer than any window: it shows the path's
// end (the file's name) and its tooltip the whole path; marked as a text that scrolls.
void CaixaCaminho(QLineEdit* e);

// A list shows its longest entry, entries added later included, and at least `minimo`
// characters.
void DimensionaLista(QComboBox* c, int minimo = 4);

}  // namespace widgets
