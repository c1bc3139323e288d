#include "platform/vb/Math.h"

#include "platform/vb/Decimal_p.h"
#include "platform/vb/Raise.h"

#include <cmath>

namespace vb {

double Round(double x, int places) { return Round(x, places, Rounding::HalfEven); }

double Round(double x, int places, Rounding rule) {
  if (places < 0) Raise(ErrInvalidCall);
  if (x == 0 || !std::isfinite(x)) return x;
  const detail::Decimal d = detail::Decimal::fromDouble(x);
  if (d.exponent >= -places) return x;  // nothing to round away
  return d.rounded(places, rule).toDouble();
}

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

}  // namespace vb
