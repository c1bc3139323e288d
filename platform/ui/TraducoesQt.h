#pragma once
// Qt's own texts (standard buttons, file and print dialogs, context menus) in Brazilian
// Portuguese: the translations that Qt installs in its translations folder.

namespace ui {

// Installs the pt_BR catalogue of Qt's base texts into the application; once per process.
// False when the catalogue is not installed (Qt's texts then stay in English).
bool CarregaTraducoesQt();

}  // namespace ui
