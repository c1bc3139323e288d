#pragma once
// The sales program's tool bar: every band and tool the holder window writes to
// tempbotoes.tb.

namespace widgets { class ToolBar; }

namespace Vendas {
void DesenhaBarra(widgets::ToolBar& bar);
}
