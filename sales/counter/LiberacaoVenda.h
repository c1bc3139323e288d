#pragma once
// The customer checks a sale window runs before it records (the counter sale, the order
// window): the credit check, the sale-release password when it blocks the customer, and the
// completeness check of the customer's register. A refused password calls the asking
// window's `limpaCliente` (the selector's windows empty their customer; the order-slip sale
// keeps it). The ZeltoBrumo overloads are the selector's windows' form of the same checks.

#include "sales/posting/RegrasPagamento.h"
#include "sales/posting/PerfilVenda.h"

#include <functional>

class QString;
class QWidget;
class ZeltoBrumo;

namespace LiberacaoVenda {

// The credit check of a registered customer (an empty document holds nothing): off when
// parameter 0/"09" is "N"; the overdue and limit warnings shown ("Rezeza", style 48); true
// when the customer is blocked (the limit test only with parameter 0/"10" at "S"). What the
// window adds (the order slip's grace days and its current purchase) comes in `opcoes`.
bool ChecaLimite(const QString& docto, const RegrasPagamento::OpcoesLimite& opcoes = {});

// The same credit check judged again inside the recording, under the customer's lock (another
// station may have sold to the customer meanwhile), for a sale whose check passed without a
// release: the limit message refuses it. Nothing to judge (no limit test, no customer): empty.
decltype(vendas::GanchosVenda::limiteCredito) RejulgaLimite(const QString& docto,
                                                            const RegrasPagamento::OpcoesLimite& opcoes = {});

// When `bloqueado` (the window's credit check held the customer), asks the sale-release
// password; false when it was refused. Without a block: true, nothing asked.
bool LiberaCredito(QWidget* janela, bool bloqueado, const std::function<void()>& limpaCliente);
bool LiberaCredito(QWidget* janela, ZeltoBrumo* cliente, bool bloqueado);

// With parameter 0/"17" at "S": a registered customer without state registration or identity
// card, without income, or whose CPF digits are zeros is told incomplete ("Rezeza", style 16)
// and the password is asked; false when it was refused or the register could not be read
// (reported). `incompleto` (when given) tells whether the register was found incomplete.
bool ConsisteCadastro(QWidget* janela, const QString& docto, const std::function<void()>& limpaCliente,
                      bool* incompleto = nullptr);
bool ConsisteCadastro(QWidget* janela, ZeltoBrumo* cliente, bool* incompleto = nullptr);

}  // namespace LiberacaoVenda
