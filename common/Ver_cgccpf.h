#pragma once
// Check digits of the Brazilian taxpayer numbers (modulus 11).

#include <QString>

namespace Ver_cgccpf {

// CNPJ of 14 digits; with avisa set a wrong number is told to the user.
bool dvcgc(const QString& cnpj, bool avisa);
// CPF of 11 digits; a number beginning with six zeros is accepted as it is.
bool dvcpf(const QString& cpf, bool avisa);

}  // namespace Ver_cgccpf
