#pragma once
// Internal: an exact decimal number, the common ground of rounding, formatting, text
// conversion and Currency. A double enters as its 15-significant-digit decimal form, the
// precision the runtime shows and rounds with.

#include "platform/vb/Rounding.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <string>
#include <string_view>

namespace vb::detail {

struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
  int exponent = 0;    // value = digits x 10^exponent

  // Raises 6 (Overflow) for infinities and NaN.
  static Decimal fromDouble(double x, int significant = 15);
  static Decimal fromInteger(qint64 v);
  static Decimal fromScaled(qint64 raw, int scale);  // raw x 10^-scale
  static Decimal fromParts(bool negative, std::string_view intDigits, std::string_view fracDigits,
                           int exp10 = 0);
  // A number with the given decimal mark and optional grouping mark, between blanks, with a
  // sign (leading or trailing) or parentheses, "R$" before or after, and an exponent
  // (E or D). Group marks are accepted anywhere in the integer digits.
  static std::optional<Decimal> parse(QStringView text, QChar point, QChar group);

  bool isZero() const { return digits.empty(); }
  // Power of ten of the first significant digit (0 for 1..9); meaningless for zero.
  int leadingPower() const { return exponent + int(digits.size()) - 1; }

  Decimal rounded(int places, Rounding rule) const;  // to `places` decimals (may be negative)
  Decimal shifted(int powers) const;                 // x 10^powers
  std::string integerDigits() const;                 // "" when the value is below one
  std::string fractionDigits() const;                // after the point, no trailing zeros
  double toDouble() const;                           // +-inf beyond the double range
  // value x 10^scale rounded by the rule, or nothing when it does not fit 64 bits.
  std::optional<qint64> toScaled(int scale, Rounding rule) const;
  // "-1234.5" with the given decimal mark, no grouping, no exponent.
  QString toPlain(QChar point) const;

 private:
  void normalize();
};

// Blanks around numbers and dates: space, tab, CR, LF, no-break space.
bool isBlank(QChar c);

// "&H1F", "&O17", "&17" with s[i] == '&': reads the digits the base allows and moves i past
// them. Up to 4 hex (6 octal) digits make a signed 16-bit value, up to 32 bits a signed 32-bit
// one; more raises 6. Nothing when no digit follows.
std::optional<qint64> radixLiteral(QStringView s, qsizetype& i);

// Text read as a pt_BR number, exactly: Decimal::parse with comma and point, or a radix literal.
std::optional<Decimal> parseLocaleNumber(QStringView text);

}  // namespace vb::detail
