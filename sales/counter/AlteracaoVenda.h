#pragma once
// The hooks of the recording of an altered counter sale, shared by the window's alteration
// and by whatever records an alteration as the window does.

#include "sales/posting/PerfilVenda.h"

#include <QString>

#include <memory>

namespace AlteracaoVenda {

// A refusal of the checks the alteration makes again on the locked order row: its message,
// buttons and title as the window shows them.
struct Recusa {
  QString texto, botoes, titulo;
};

// The stored order reopened on its locked row (a refusal fills `recusa`) and, with
// `rejulgaLimite` (the screen's credit check passed without a release), the customer's credit
// judged again under the customer's lock, with the sale's old titles already taken back, as
// the include judges it: another station may have sold to the customer since the screen did.
// `versao`: the stored order's version as the window showed it (VersaoPedido), which it must
// still be.
vendas::GanchosVenda Ganchos(std::shared_ptr<Recusa> recusa, const QString& cliente, bool rejulgaLimite,
                             const QString& versao);

}  // namespace AlteracaoVenda
