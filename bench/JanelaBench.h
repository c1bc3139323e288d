#pragma once
// The main window the sale-screen benchmarks open their windows under: its tool bar has the
// shared bands a sale window takes part in. Made once per process.

#include "common/shell/Layout.h"
#include "common/shell/frmBotoes.h"
#include "common/shell/frmMenu.h"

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

}  // namespace bancobench
