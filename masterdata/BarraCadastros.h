#pragma once
// The master-data program's tool bar, written by the holder window to tempbotoes.tb.

namespace widgets { class ToolBar; }

namespace Cadastros {
void DesenhaBarra(widgets::ToolBar& bar);
}
