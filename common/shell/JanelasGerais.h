#pragma once
// The general windows that both programs open through ExecutaBotaoGeral.

namespace Formularios {

// Registers the factories of the general windows (the parameter editor, ...).
void RegistraJanelasGerais();

}  // namespace Formularios
