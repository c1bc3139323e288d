#pragma once
// The card windows of the card web service, registered by name with the program's window
// factories (the order-slip sale opens them by the agreement company's authoriser kind and
// hands them their members through JanelaCartao::Prepara).

namespace Autorizadores {

void RegistraFormularios();

}  // namespace Autorizadores
