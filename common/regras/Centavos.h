#pragma once
// Money split into equal parts to the cent, shared by every instalment plan (the sale's plan,
// the quote's printed plan simulation).

#include "platform/vb/Currency.h"

namespace Regras {

// t / n to the cent, an exact half to the even cent (exact, no intermediate rounding); t
// itself when n is not positive.
vb::Currency DivideCentavos(vb::Currency t, int n);

}  // namespace Regras
