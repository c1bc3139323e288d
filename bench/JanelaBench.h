#pragma once
// The main window the sale-screen benchmarks open their windows under (its tool bar has the
// shared bands a sale window takes part in, made once per process), and the wait until what
// the windows were asked to do has been done.

#include "common/shell/Layout.h"
#include "common/shell/frmBotoes.h"
#include "common/shell/frmMenu.h"

#include <QApplication>
#include <memory>

namespace bancobench {

inline frmMenu& MenuPrincipal() {
  static std::unique_ptr<frmMenu> menu;
  if (!menu) {
    frmBotoes b([](widgets::ToolBar& bar) {
      Layout::FerramentasComuns(bar);
      Layout::BandaMovBanco(bar);
      Layout::BandasJanelasEmpresasAjuda(bar);
    });
    b.Form_Load();
    menu = std::make_unique<frmMenu>([](const QString&) {});
    menu->Form_Load();
  }
  return *menu;
}

// Runs the events until the windows settle: a layout that a zero timer runs in one pass posts
// its repaint for the next, so a single pass would leave that repaint to whatever runs after.
inline void Assenta() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace bancobench
