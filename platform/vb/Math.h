#pragma once
// Rounding and the runtime's small numeric functions.
//
// Round works on the decimal form of the double as the runtime shows it (15 significant
// digits), so the value a user or a file wrote is what gets rounded: Round(2.675, 2) = 2.68 and
// Round(2.665, 2) = 2.66 (halves to even), although the binary doubles nearest to both lie just
// below the half. The binary-exact reading would give 2.67 for the first; the decimal reading
// keeps Round consistent with Format and Currency, and with the amounts as written.

#include "platform/vb/Currency.h"
#include "platform/vb/Rounding.h"

namespace vb {

// To `places` decimals, halves to even (Round(2.5) = 2, Round(3.5) = 4, Round(0.125, 2) = 0.12).
// Raises 5 for negative places.
double Round(double x, int places = 0);
// The same with an explicit rule.
double Round(double x, int places, Rounding rule);
inline Currency Round(Currency x, int places = 0) { return x.round(places, Rounding::HalfEven); }

double Int(double x);  // largest whole number not above x: Int(-2.5) = -3
double Fix(double x);  // toward zero: Fix(-2.5) = -2
inline double Abs(double x) { return x < 0 ? -x : x; }
inline int Sgn(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

}  // namespace vb
