#include "platform/vb/Currency.h"

#include "platform/vb/Decimal_p.h"
#include "platform/vb/Raise.h"

namespace vb {

using detail::Decimal;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

qint64 narrow(__int128 v) {
  if (v > kMax || v < kMin) Raise(ErrOverflow);
  return qint64(v);
}

__int128 pow10(int n) {
  __int128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

constexpr __int128 kMax128 = ~(__int128(1) << 127);

// v x 10^n, raising 6 when that leaves 128 bits (the result could not fit 64 anyway).
__int128 scaleUp(__int128 v, int n) {
  if (v == 0) return 0;
  if (n > 38) Raise(ErrOverflow);
  const __int128 p = pow10(n);
  if ((v < 0 ? -v : v) > kMax128 / p) Raise(ErrOverflow);
  return v * p;
}

// num / den rounded to an integer by the rule; den > 0.
__int128 divRound(__int128 num, __int128 den, Rounding rule) {
  __int128 q = num / den, r = num % den;  // truncated toward zero
  if (r == 0 || rule == Rounding::TowardZero) return q;
  const __int128 twice = (r < 0 ? -r : r) * 2;
  const bool up = twice > den || (twice == den && (rule == Rounding::HalfAwayFromZero || q % 2 != 0));
  return up ? q + (num < 0 ? -1 : 1) : q;
}

// A double operand as a decimal m x 10^e with m of at most 15 digits.
struct Factor {
  __int128 mantissa = 0;
  int exponent = 0;
};
Factor factorOf(double x) {
  const Decimal d = Decimal::fromDouble(x);
  Factor f;
  for (char c : d.digits) f.mantissa = f.mantissa * 10 + (c - '0');
  if (d.negative) f.mantissa = -f.mantissa;
  f.exponent = d.exponent;
  return f;
}

}  // namespace

void Currency::overflow() { Raise(ErrOverflow); }

qint64 Currency::checkedUnits(qint64 units) {
  if (units > kMax / Scale || units < kMin / Scale) overflow();
  return units * Scale;
}

Currency::Currency(double value) {
  const auto raw = Decimal::fromDouble(value).toScaled(4, Rounding::HalfEven);
  if (!raw) overflow();
  raw_ = *raw;
}

std::optional<Currency> Currency::tryParse(const QString& text) {
  const bool comma = text.contains(u',');
  const bool decimalPoint = !comma && text.count(u'.') == 1;
  const auto d = Decimal::parse(text, comma ? QChar(u',') : QChar(u'.'),
                                decimalPoint ? QChar() : QChar(u'.'));
  if (!d) return std::nullopt;
  const auto raw = d->toScaled(4, Rounding::HalfEven);
  if (!raw) overflow();
  return fromRaw(*raw);
}

Currency Currency::parse(const QString& text) {
  if (auto c = tryParse(text)) return *c;
  Raise(ErrTypeMismatch);
}

QString Currency::toString() const { return Decimal::fromScaled(raw_, 4).toPlain(u','); }

Currency::operator QVariant() const { return QVariant::fromValue(*this); }

Currency Currency::round(int places, Rounding rule) const {
  if (places < 0) Raise(ErrInvalidCall);
  if (places >= 4) return *this;
  const __int128 unit = pow10(4 - places);
  return fromRaw(narrow(divRound(raw_, unit, rule) * unit));
}

Currency Currency::abs() const {
  if (raw_ == kMin) overflow();
  return fromRaw(raw_ < 0 ? -raw_ : raw_);
}

Currency Currency::operator-() const {
  if (raw_ == kMin) overflow();
  return fromRaw(-raw_);
}

Currency& Currency::operator+=(Currency o) {
  raw_ = narrow(__int128(raw_) + o.raw_);
  return *this;
}

Currency& Currency::operator-=(Currency o) {
  raw_ = narrow(__int128(raw_) - o.raw_);
  return *this;
}

Currency operator*(Currency a, Currency b) {
  return Currency::fromRaw(narrow(divRound(__int128(a.raw_) * b.raw_, Currency::Scale, Rounding::HalfEven)));
}

Currency operator*(Currency a, double b) {
  const Factor f = factorOf(b);
  const __int128 product = __int128(a.raw_) * f.mantissa;  // < 2^63 x 10^15, fits
  if (f.exponent >= 0) return Currency::fromRaw(narrow(scaleUp(product, f.exponent)));
  if (-f.exponent > 36) return Currency();  // |product| < 10^35: far below half a unit
  return Currency::fromRaw(narrow(divRound(product, pow10(-f.exponent), Rounding::HalfEven)));
}

Currency operator/(Currency a, double b) {
  if (b == 0) Raise(ErrDivisionByZero);
  const Factor f = factorOf(b);
  // a / (m x 10^e) = a x 10^-e / m
  __int128 num = a.raw_, den = f.mantissa;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  if (f.exponent < 0) {
    num = scaleUp(num, -f.exponent);
  } else {
    if (f.exponent > 20) return Currency();  // divisor beyond 10^20: below half a unit
    den *= pow10(f.exponent);
  }
  return Currency::fromRaw(narrow(divRound(num, den, Rounding::HalfEven)));
}

double operator/(Currency a, Currency b) {
  if (b.raw_ == 0) Raise(ErrDivisionByZero);
  return double(static_cast<long double>(a.raw_) / static_cast<long double>(b.raw_));
}

Currency Currency::dividedBy(qint64 divisor) const {
  if (divisor == 0) Raise(ErrDivisionByZero);
  __int128 num = raw_, den = divisor;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  return fromRaw(narrow(divRound(num, den, Rounding::HalfEven)));
}

}  // namespace vb
