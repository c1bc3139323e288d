#pragma once
// What tells the two programs apart on the shared shell: the tool-bar layout that the
// holder window writes and the menu dispatcher of the tool click. Also the program's
// version and its end.

#include <QString>
#include <functional>

namespace widgets { class ToolBar; }

namespace Shell {

struct Programa {
  // Designs every band and tool of the program's tool bar (the holder window's layout).
  std::function<void(widgets::ToolBar&)> montaBarra;
  // The menu dispatcher: ExecutaBotaoVendas or ExecutaBotaoCadastro.
  std::function<void(const QString&)> despacha;
  // Run once the user is logged in and connected, before any window opens: what an
  // interrupted run left (an open fiscal coupon, pending records) is settled and told.
  std::function<void()> acertaInterrupcoes = {};
};

// Major, minor and revision joined by "." (the application version, else "1.0.0").
QString Versao();

// Ends the program at once (the main window's unload, a cancelled login after a log-off).
// The default quits the application's event loop; tests replace it.
void Encerra();
void setEncerramento(std::function<void()> fim);

}  // namespace Shell
