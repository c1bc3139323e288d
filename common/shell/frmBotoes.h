#pragma once
// frmBotoes: the hidden holder of the program's tool-bar design. Its load writes the whole
// layout to tempbotoes.tb beside the program, from which the main window and the user
// register load the same tool bar. It is never shown.

#include "platform/widgets/ToolBar.h"

#include <QWidget>
#include <functional>

class frmBotoes : public QWidget {
  Q_OBJECT
 public:
  explicit frmBotoes(std::function<void(widgets::ToolBar&)> desenho, QWidget* parent = nullptr);
  // Builds the design and writes the layout file (replacing it).
  void Form_Load();
  widgets::ToolBar& ActiveBar1() { return bar_; }

 private:
  std::function<void(widgets::ToolBar&)> desenho_;
  widgets::ToolBar bar_;
};
