#include "common/shell/frmBotoes.h"

#include "common/shell/frmMenu.h"

frmBotoes::frmBotoes(std::function<void(widgets::ToolBar&)> desenho, QWidget* parent)
    : QWidget(parent), desenho_(std::move(desenho)) {
  setObjectName(QStringLiteral("frmBotoes"));
  setWindowTitle(QStringLiteral("Form1"));
}

void frmBotoes::Form_Load() {
  bar_.clear();
  if (desenho_) desenho_(bar_);
  bar_.Save(Menu::ArquivoBotoes());
}
