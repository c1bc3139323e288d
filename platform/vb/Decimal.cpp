#include "platform/vb/Decimal_p.h"

#include "platform/vb/Raise.h"

#include <charconv>
#include <cmath>

namespace vb::detail {

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0xA0);
}

void Decimal::normalize() {
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    digits.clear();
    exponent = 0;
    negative = false;
    return;
  }
  digits.erase(0, first);
  const auto last = digits.find_last_not_of('0');
  exponent += int(digits.size() - 1 - last);
  digits.erase(last + 1);
}

Decimal Decimal::fromDouble(double x, int significant) {
  if (!std::isfinite(x)) Raise(ErrOverflow);
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific,
                                 significant - 1);
  const std::string_view s(buf, res.ptr - buf);  // d.ddddde+XX
  const auto e = s.find('e');
  Decimal d;
  d.negative = x < 0;
  for (char c : s.substr(0, e))
    if (c != '.') d.digits += c;
  int exp = 0;
  std::string_view es = s.substr(e + 1);
  const bool expNeg = es.front() == '-';
  es.remove_prefix(1);
  std::from_chars(es.data(), es.data() + es.size(), exp);
  d.exponent = (expNeg ? -exp : exp) - (significant - 1);
  d.normalize();
  return d;
}

Decimal Decimal::fromInteger(qint64 v) {
  Decimal d;
  d.negative = v < 0;
  const quint64 u = v < 0 ? 0 - quint64(v) : quint64(v);
  d.digits = std::to_string(u);
  d.normalize();
  return d;
}

Decimal Decimal::fromScaled(qint64 raw, int scale) {
  Decimal d = fromInteger(raw);
  if (!d.isZero()) d.exponent -= scale;
  return d;
}

Decimal Decimal::fromParts(bool negative, std::string_view intDigits, std::string_view fracDigits,
                           int exp10) {
  Decimal d;
  d.negative = negative;
  d.digits.append(intDigits).append(fracDigits);
  d.exponent = exp10 - int(fracDigits.size());
  d.normalize();
  return d;
}

std::optional<Decimal> Decimal::parse(QStringView s, QChar point, QChar group) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  auto skipBlanks = [&] {
    while (i < n && isBlank(s[i])) ++i;
  };
  bool currency = false;
  auto takeCurrency = [&] {
    if (!currency && s.mid(i).startsWith(u"R$")) {
      i += 2;
      currency = true;
      skipBlanks();
    }
  };
  auto isDigit = [&](qsizetype k) { return k < n && s[k] >= u'0' && s[k] <= u'9'; };

  bool negative = false, signed_ = false, parens = false;
  skipBlanks();
  takeCurrency();
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i++] == u'-';
    signed_ = true;
    skipBlanks();
  } else if (i < n && s[i] == u'(') {
    parens = true;
    ++i;
    skipBlanks();
  }
  takeCurrency();

  std::string intPart, fracPart;
  while (i < n && (isDigit(i) || (s[i] == group && !group.isNull() && !intPart.empty())))
    if (s[i++] != group) intPart += char(s[i - 1].unicode());
  if (i < n && s[i] == point) {
    ++i;
    while (isDigit(i)) fracPart += char(s[i++].unicode());
  }
  if (intPart.empty() && fracPart.empty()) return std::nullopt;

  int exp = 0;
  if (i < n && QStringView(u"eEdD").contains(s[i])) {
    qsizetype j = i + 1;
    const bool expNeg = j < n && s[j] == u'-';
    if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
    if (!isDigit(j)) return std::nullopt;
    for (; isDigit(j); ++j) exp = std::min(exp * 10 + (s[j].unicode() - u'0'), 100000);
    exp = expNeg ? -exp : exp;
    i = j;
  }
  skipBlanks();
  takeCurrency();
  if (!signed_ && !parens && i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i++] == u'-';
    skipBlanks();
  }
  if (parens) {
    if (i >= n || s[i] != u')') return std::nullopt;
    ++i;
    negative = true;
    skipBlanks();
  }
  takeCurrency();
  if (i != n) return std::nullopt;
  return fromParts(negative, intPart, fracPart, exp);
}

Decimal Decimal::rounded(int places, Rounding rule) const {
  const int drop = -places - exponent;  // digits to remove from the right
  if (isZero() || drop <= 0) return *this;
  const int n = int(digits.size());
  const int keep = n - drop;
  bool up = false;
  if (keep >= 0 && rule != Rounding::TowardZero) {
    const char first = digits[keep];
    // digits are normalised, so anything after the first dropped digit is non-zero
    const bool tie = first == '5' && keep + 1 == n;
    if (rule == Rounding::HalfAwayFromZero)
      up = first >= '5';
    else
      up = first > '5' || (first == '5' && !tie) || (tie && keep > 0 && (digits[keep - 1] - '0') % 2);
  }
  Decimal r;
  r.negative = negative;
  r.exponent = -places;
  r.digits = keep > 0 ? digits.substr(0, keep) : std::string();
  if (up) {
    int k = int(r.digits.size()) - 1;
    for (; k >= 0 && r.digits[k] == '9'; --k) r.digits[k] = '0';
    if (k >= 0)
      ++r.digits[k];
    else
      r.digits.insert(r.digits.begin(), '1');
  }
  r.normalize();
  return r;
}

Decimal Decimal::shifted(int powers) const {
  Decimal d = *this;
  if (!d.isZero()) d.exponent += powers;
  return d;
}

std::string Decimal::integerDigits() const {
  if (exponent >= 0) return isZero() ? std::string() : digits + std::string(exponent, '0');
  const int n = int(digits.size()) + exponent;
  return n > 0 ? digits.substr(0, n) : std::string();
}

std::string Decimal::fractionDigits() const {
  if (exponent >= 0) return {};
  const int n = int(digits.size()) + exponent;
  return n >= 0 ? digits.substr(n) : std::string(-n, '0') + digits;
}

double Decimal::toDouble() const {
  if (isZero()) return 0.0;
  const std::string text = digits + "e" + std::to_string(exponent);
  double v = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec == std::errc::result_out_of_range)
    v = leadingPower() > 0 ? HUGE_VAL : 0.0;
  return negative ? -v : v;
}

std::optional<qint64> Decimal::toScaled(int scale, Rounding rule) const {
  const Decimal r = rounded(scale, rule);
  if (r.isZero()) return 0;
  const int zeros = r.exponent + scale;
  if (int(r.digits.size()) + zeros > 19) return std::nullopt;
  __int128 v = 0;
  for (char c : r.digits) v = v * 10 + (c - '0');
  for (int k = 0; k < zeros; ++k) v *= 10;
  const __int128 limit = __int128(std::numeric_limits<qint64>::max()) + (r.negative ? 1 : 0);
  if (v > limit) return std::nullopt;
  return qint64(r.negative ? -v : v);
}

QString Decimal::toPlain(QChar point) const {
  const std::string ip = integerDigits(), fp = fractionDigits();
  QString s = negative ? QStringLiteral("-") : QString();
  s += ip.empty() ? QStringLiteral("0") : QString::fromLatin1(ip.data(), qsizetype(ip.size()));
  if (!fp.empty()) s += point + QString::fromLatin1(fp.data(), qsizetype(fp.size()));
  return s;
}

// "&H1F", "&O17", "&17" starting at s[i] == '&'; reads as many digits as the base allows and
// moves i past them. Up to 4 hex (6 octal) digits make a 16-bit value, up to 32 bits a 32-bit
// one, both signed in two's complement; more raises 6. Nothing when no digit follows.
std::optional<qint64> radixLiteral(QStringView s, qsizetype& i) {
  qsizetype j = i + 1;
  int base = 8;
  if (j < s.size() && (s[j] == u'H' || s[j] == u'h')) {
    base = 16;
    ++j;
  } else if (j < s.size() && (s[j] == u'O' || s[j] == u'o')) {
    ++j;
  }
  quint64 value = 0;
  int count = 0;
  for (; j < s.size(); ++j) {
    const char16_t c = s[j].unicode();
    const int d = c >= u'0' && c <= u'9'   ? c - u'0'
                  : c >= u'a' && c <= u'f' ? c - u'a' + 10
                  : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                           : 99;
    if (d >= base) break;
    if (value > 0xFFFFFFFFu) Raise(ErrOverflow);
    value = value * base + d;
    ++count;
  }
  if (count == 0) return std::nullopt;
  if (value > 0xFFFFFFFFu) Raise(ErrOverflow);
  i = j;
  if (value <= 0xFFFF && count <= (base == 16 ? 4 : 6)) return qint64(qint16(quint16(value)));
  return qint64(qint32(quint32(value)));
}

std::optional<Decimal> parseLocaleNumber(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i < text.size() && text[i] == u'&') {
    const auto v = radixLiteral(text, i);
    while (i < text.size() && isBlank(text[i])) ++i;
    if (!v || i != text.size()) return std::nullopt;
    return Decimal::fromInteger(*v);
  }
  return Decimal::parse(text, u',', u'.');
}

}  // namespace vb::detail
