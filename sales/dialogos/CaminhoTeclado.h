#pragma once
// The keyboard path of a sale window: Tab runs down the screen through the boxes and lists a
// cashier types or picks in, leaving out buttons and the fields the program fills (a click or
// their own key still reaches them); a box that takes the focus has its whole text selected, so
// a value the program proposed, or one it just refused, is replaced by the next keys.

#include <QWidget>
#include <initializer_list>

namespace CaminhoTeclado {

// The Tab chain of `janela` in the order given (null entries skipped); its push buttons and the
// widgets of `fora` are reached by a click only. Grids and remark boxes hand Tab on.
void OrdemTab(QWidget* janela, std::initializer_list<QWidget*> ordem, std::initializer_list<QWidget*> fora = {});

// Every editable text box of `janela` (masked boxes aside, which place the cursor at their first
// blank) selects its text when it takes the focus, by key, by a move of the program or by a click.
void SelecionaAoEntrar(QWidget* janela);

// The focus to `w` when it is enabled, a text box's whole text selected even when it already had
// the focus (a refused value typed over at once).
void Foca(QWidget* w);

}  // namespace CaminhoTeclado
