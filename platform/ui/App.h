#pragma once
// The running program: its folder (whose parent holds vesk.ini, the logs and the layouts)
// and its file name without extension. Tests point the folder at a temporary install.

#include <QString>

namespace ui::App {

QString Path();      // the program folder, without a trailing separator
QString EXEName();   // "VeskVendas", "VeskCadastros"
void setPath(const QString& folder);
void setEXEName(const QString& name);

// A path under the program folder written with the system's relative forms
// ("\..\vesk.ini", "/../erros"): separators normalised and ".." resolved.
QString Relative(const QString& relative);

}  // namespace ui::App
