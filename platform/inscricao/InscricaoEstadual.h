#pragma once
// The state registration (inscrição estadual) check of the 27 states: lengths, fixed parts and
// check digits as each state's registry publishes them.

#include <QString>

namespace inscricao {

// 1 when the registration is invalid for the state, 0 when it is valid. The state is its
// two-letter code (blanks and case ignored); an unknown state answers 1. The registration is
// its digits; dots, hyphens, slashes and blanks between them are dropped, and São Paulo's
// rural producer form keeps its leading "P". A registration without digits, one of zeros only
// or one with any other character answers 1.
int ConsisteInscricaoEstadual(const QString& numero, const QString& uf);

// A typed registration as the check takes it: its digits only, with a leading "P" (São Paulo's
// rural producer form) kept.
QString DigitosInscricao(const QString& texto);

}  // namespace inscricao
