#pragma once
// A NUL character never enters a text box: typed, pasted, dropped or set, it is dropped from the
// text before the box takes it (no engine stores it, and PostgreSQL refuses it in a statement).
// A box with a validator of its own keeps it: those accept only their own characters.

class QLineEdit;

namespace widgets {

// Gives the box a validator that drops NUL characters, unless it has one already.
void DescartaNul(QLineEdit* caixa);

}  // namespace widgets
