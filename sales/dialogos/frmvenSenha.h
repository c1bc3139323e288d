#pragma once
// The sale-release password ("Autorização para Venda"), asked before a sale goes on for a
// blocked customer, one over the credit limit or one whose record is incomplete: three tries,
// the answer left in blnVendaLiberada. A refusal also empties the customer of the calling
// window (objFormAtivo): the Docto of its customer selector ucsCliFor, except on the
// order-slip sale, which reads the flag alone.

#include "common/janelas/frmvenSenhaAlt.h"

class frmvenSenha : public frmvenSenhaAlt {
  Q_OBJECT
 public:
  explicit frmvenSenha(QWidget* parent = nullptr);

 protected:
  void Recusada() override;
};
