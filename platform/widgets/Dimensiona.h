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

// A list shows its longest entry, entries added later included, and at least `minimo`
// characters.
void DimensionaLista(QComboBox* c, int minimo = 4);

}  // namespace widgets
