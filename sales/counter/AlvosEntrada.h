#pragma once
// What the adjustment calculator and the composition dialog need of the window that opens
// them. A window that implements these is reached through them; one that does not is reached
// through its boxes by name (tdbSubtotal, tdbAjuste, tdbTotalProd).

#include "platform/vb/Currency.h"

class AlvoAjuste {
 public:
  virtual ~AlvoAjuste() = default;
  // The subtotal the percentages apply to.
  virtual vb::Currency subtotalAjuste() const = 0;
  // The adjustment worked out, written back on every way out of the calculator.
  virtual void recebeAjuste(vb::Currency ajuste) = 0;
};

class AlvoComposicao {
 public:
  virtual ~AlvoComposicao() = default;
  // The composed product's line total shared over its components when the dialog closes.
  virtual vb::Currency totalComposicao() const = 0;
};
