#pragma once
// Exact money: a 64-bit integer of ten-thousandths, like the runtime's Currency type.
// Range +-922 337 203 685 477,5807; results beyond it raise error 6 (Overflow).

#include "platform/vb/Rounding.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <concepts>
#include <limits>
#include <optional>

namespace vb {

class Currency {
 public:
  static constexpr qint64 Scale = 10000;

  constexpr Currency() = default;
  // Whole units: Currency c = 5;
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Currency(T units) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(qint64))
      if (units > quint64(std::numeric_limits<qint64>::max())) overflow();
    raw_ = checkedUnits(qint64(units));
  }
  // A double, read as its 15-significant-digit decimal and rounded to 4 places, halves to even.
  explicit Currency(double value);

  static constexpr Currency fromRaw(qint64 tenThousandths) {
    Currency c;
    c.raw_ = tenThousandths;
    return c;
  }
  static Currency fromDouble(double value) { return Currency(value); }
  // Money text, pt_BR "1.234,56" or plain "1234.56": with a comma, the comma is the decimal
  // mark and points group; without one, a single point is the decimal mark ("1.234" reads
  // 1,234) and several points group ("1.234.567"). Blanks, "R$", a sign or parentheses are
  // accepted; more than 4 decimals round half to even. tryParse gives nothing and parse
  // raises 13 (Type mismatch) for any other text; both raise 6 beyond the range.
  static std::optional<Currency> tryParse(const QString& text);
  static Currency parse(const QString& text);

  static Currency max() { return fromRaw(std::numeric_limits<qint64>::max()); }
  static Currency min() { return fromRaw(std::numeric_limits<qint64>::min()); }

  constexpr qint64 raw() const { return raw_; }
  double toDouble() const { return double(raw_) / Scale; }
  // As CStr gives it: decimal comma, no grouping, no trailing zeros ("1234,5", "-0,0001").
  QString toString() const;
  operator QVariant() const;  // QVariant::fromValue(*this)

  // Rounded to `places` decimals (0..4; more changes nothing, fewer than 0 raises 5).
  Currency round(int places, Rounding rule = Rounding::HalfEven) const;
  Currency abs() const;
  int sign() const { return raw_ > 0 ? 1 : raw_ < 0 ? -1 : 0; }
  bool isZero() const { return raw_ == 0; }

  Currency operator-() const;
  Currency& operator+=(Currency o);
  Currency& operator-=(Currency o);
  friend Currency operator+(Currency a, Currency b) { return a += b; }
  friend Currency operator-(Currency a, Currency b) { return a -= b; }

  // Products and quotients are exact and then rounded to 4 places, halves to even. A double
  // operand (a rate, a quantity) is read as its 15-significant-digit decimal.
  friend Currency operator*(Currency a, Currency b);
  friend Currency operator*(Currency a, double b);
  friend Currency operator*(double a, Currency b) { return b * a; }
  template <std::integral T>
  friend Currency operator*(Currency a, T b) { return a * Currency(b); }
  template <std::integral T>
  friend Currency operator*(T a, Currency b) { return b * Currency(a); }
  // Division by zero raises 11.
  friend Currency operator/(Currency a, double b);
  template <std::integral T>
  friend Currency operator/(Currency a, T b) { return a.dividedBy(qint64(b)); }
  // Currency / Currency is a plain ratio, a double, as in the runtime.
  friend double operator/(Currency a, Currency b);

  Currency& operator*=(Currency o) { return *this = *this * o; }
  Currency& operator*=(double o) { return *this = *this * o; }
  Currency& operator/=(double o) { return *this = *this / o; }

  friend constexpr bool operator==(const Currency&, const Currency&) = default;
  friend constexpr auto operator<=>(const Currency&, const Currency&) = default;

 private:
  static qint64 checkedUnits(qint64 units);
  [[noreturn]] static void overflow();
  Currency dividedBy(qint64 divisor) const;
  qint64 raw_ = 0;
};

}  // namespace vb

Q_DECLARE_METATYPE(vb::Currency)
