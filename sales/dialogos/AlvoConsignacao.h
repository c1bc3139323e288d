#pragma once
// The window that opens the consignment window frmvendevolucaoVendas to settle consigned
// goods through a sale. The consignment window reads the customer to start from, and, as it
// closes, hands back the customer chosen in it (strCliConsignado, empty when none) and that
// customer's consigned items that were open when it was chosen, each with the sold mark and
// quantity the user stored during the visit.

#include "platform/vb/Currency.h"

#include <QList>
#include <QString>

struct ItemConsignado {
  QString prod_codigo, prod_descr;
  QString col_codigo;          // salesperson of the consignment ("" when none)
  QString cf_docto;            // customer of the consignment
  bool con_vendido = false;    // marked sold in this visit
  vb::Currency con_vend;       // sold quantity
  vb::Currency con_vlunit;     // consigned unit price
};

class AlvoConsignacao {
 public:
  virtual ~AlvoConsignacao() = default;
  // The customer document the window's selector starts from (may be empty).
  virtual QString DoctoConsignacao() const = 0;
  // Called once as the window closes: `strCliConsignado` empty when no customer was chosen.
  virtual void RecebeConsignados(const QString& strCliConsignado, const QList<ItemConsignado>& itens) = 0;
};
