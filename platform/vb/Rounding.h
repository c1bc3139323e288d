#pragma once
// The rounding rules the system names explicitly wherever it rounds.

namespace vb {

enum class Rounding {
  HalfEven,          // the runtime's Round and conversions: 2.5 -> 2, 3.5 -> 4
  HalfAwayFromZero,  // formatting: 2.5 -> 3, -2.5 -> -3
  TowardZero,        // truncation: 2.9 -> 2, -2.9 -> -2
};

}  // namespace vb
