#include "platform/vb/Format.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Dates_p.h"
#include "platform/vb/Decimal_p.h"
#include "platform/vb/Raise.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <algorithm>

namespace vb {

using detail::Decimal;

namespace {

// ---------------------------------------------------------------- pattern reading

// Walks a pattern: literal runs ("quoted" text, \x escapes) and single format characters.
class Cursor {
 public:
  explicit Cursor(QStringView p) : p_(p) {}
  bool atEnd() const { return i_ >= p_.size(); }
  std::optional<QString> literal() {
    if (p_[i_] == u'"') {
      qsizetype end = p_.indexOf(u'"', i_ + 1);
      if (end < 0) end = p_.size();
      const QString text = p_.mid(i_ + 1, end - i_ - 1).toString();
      i_ = std::min(end + 1, p_.size());
      return text;
    }
    if (p_[i_] == u'\\') {
      const QString text = i_ + 1 < p_.size() ? QString(p_[i_ + 1]) : QString();
      i_ = std::min(i_ + 2, p_.size());
      return text;
    }
    return std::nullopt;
  }
  QChar peek() const { return i_ < p_.size() ? p_[i_] : QChar(); }
  QChar take() { return p_[i_++]; }
  // Consumes `word` (case-insensitive) when it comes next and returns it as written.
  std::optional<QString> takeWord(QStringView word) {
    if (!p_.mid(i_).startsWith(word, Qt::CaseInsensitive)) return std::nullopt;
    const QString text = p_.mid(i_, word.size()).toString();
    i_ += word.size();
    return text;
  }
  // Consumes up to `max` repetitions of the letter (any case); returns how many.
  int run(QChar lower, int max) {
    int n = 0;
    while (n < max && i_ < p_.size() && p_[i_].toLower() == lower) ++i_, ++n;
    return n;
  }

 private:
  QStringView p_;
  qsizetype i_ = 0;
};

QStringList sectionsOf(const QString& pattern) {
  QStringList sections(1);
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u';') {
      sections.append(QString());
      continue;
    }
    sections.back() += c;
    if (c == u'\\' && i + 1 < pattern.size()) {
      sections.back() += pattern[++i];
    } else if (c == u'"') {
      const qsizetype end = pattern.indexOf(u'"', i + 1);
      const qsizetype stop = end < 0 ? pattern.size() : end + 1;
      sections.back() += QStringView(pattern).mid(i + 1, stop - i - 1);
      i = stop - 1;
    }
  }
  return sections;
}

// The section's characters with quotes and escapes resolved.
QString literalText(QStringView section) {
  QString out;
  for (Cursor c(section); !c.atEnd();) {
    if (auto lit = c.literal())
      out += *lit;
    else
      out += c.take();
  }
  return out;
}

enum class Kind { Number, Date, Text };

Kind kindOf(const QString& pattern) {
  bool text = false, caseOrFill = false, digits = false, date = false;
  for (Cursor c(pattern); !c.atEnd();) {
    if (c.literal()) continue;
    const QChar ch = c.take().toLower();
    if (ch == u'@' || ch == u'&') text = true;
    else if (ch == u'<' || ch == u'>' || ch == u'!') caseOrFill = true;
    else if (ch == u'0' || ch == u'#') digits = true;
    else if (QStringView(u"dmyhnswqcta").contains(ch)) date = true;
  }
  if (text || (caseOrFill && !digits)) return Kind::Text;
  if (digits) return Kind::Number;
  return date ? Kind::Date : Kind::Number;
}

// ---------------------------------------------------------------- numbers

struct NumberToken {
  enum Kind { Literal, Zero, Optional } kind;
  QString text;
};
using NumberTokens = QList<NumberToken>;

struct NumberSection {
  NumberTokens integer, fraction, exponent;
  bool point = false, grouping = false, scientific = false, exponentPlus = false;
  QChar exponentLetter;
  int scale = 0;  // powers of ten: +2 a percent sign, -3 a thousands-scaling comma
};

int digitSlots(const NumberTokens& tokens) {
  return int(std::count_if(tokens.begin(), tokens.end(), [](const NumberToken& t) { return t.kind != NumberToken::Literal; }));
}

NumberSection parseNumberSection(QStringView section) {
  NumberSection n;
  NumberTokens* part = &n.integer;
  QList<int> commas;  // integer placeholders before each comma
  auto addLiteral = [&](const QString& text) {
    if (!part->isEmpty() && part->back().kind == NumberToken::Literal)
      part->back().text += text;
    else
      part->append(NumberToken{NumberToken::Literal, text});
  };
  for (Cursor c(section); !c.atEnd();) {
    if (auto lit = c.literal()) {
      addLiteral(*lit);
      continue;
    }
    const QChar ch = c.take();
    if (ch == u'0' || ch == u'#') {
      part->append(NumberToken{ch == u'0' ? NumberToken::Zero : NumberToken::Optional, {}});
    } else if (ch == u'.' && part == &n.integer) {
      n.point = true;
      part = &n.fraction;
    } else if (ch == u',') {
      if (part == &n.integer) commas.append(digitSlots(n.integer));
    } else if (ch == u'%') {
      n.scale += 2;
      addLiteral(QStringLiteral("%"));
    } else if ((ch == u'E' || ch == u'e') && part != &n.exponent && (c.peek() == u'+' || c.peek() == u'-') &&
               digitSlots(n.integer) + digitSlots(n.fraction) > 0) {
      n.scientific = true;
      n.exponentLetter = ch;
      n.exponentPlus = c.take() == u'+';
      part = &n.exponent;
    } else {
      addLiteral(QString(ch));
    }
  }
  const int integerSlots = digitSlots(n.integer);
  for (int before : commas) {
    if (before > 0 && before < integerSlots) n.grouping = true;
    else if (before > 0) n.scale -= 3;
  }
  return n;
}

// Places the digits from the right, one per placeholder; digits beyond the placeholders go
// before the first one, and a "0" placeholder without a digit shows a zero.
QString renderInteger(const NumberTokens& tokens, const std::string& digits, bool grouping) {
  const int places = digitSlots(tokens), len = int(digits.size());
  QString out;
  auto put = [&](int k) {  // k: position from the right
    out += k < len ? QChar(digits[len - 1 - k]) : QChar(u'0');
    if (grouping && k > 0 && k % 3 == 0) out += u'.';
  };
  int k = places;
  for (const NumberToken& t : tokens) {
    if (t.kind == NumberToken::Literal) {
      out += t.text;
      continue;
    }
    if (--k == places - 1)
      for (int extra = len - 1; extra >= places; --extra) put(extra);
    if (k < len || t.kind == NumberToken::Zero) put(k);
  }
  if (places == 0)
    for (int extra = len - 1; extra >= 0; --extra) put(extra);
  return out;
}

// Decimal digits left to right; "#" placeholders drop trailing zeros.
QString renderFraction(const NumberTokens& tokens, const std::string& digits) {
  int last = int(digits.find_last_not_of('0'));
  if (last == int(std::string::npos)) last = -1;
  int j = 0;
  for (const NumberToken& t : tokens) {
    if (t.kind == NumberToken::Zero) last = std::max(last, j);
    if (t.kind != NumberToken::Literal) ++j;
  }
  QString out;
  j = 0;
  for (const NumberToken& t : tokens) {
    if (t.kind == NumberToken::Literal) {
      out += t.text;
      continue;
    }
    if (j <= last) out += QChar(digits[j]);
    ++j;
  }
  return out;
}

struct Rendered {
  QString text;
  bool zero;  // every digit shown is zero
};

Rendered renderNumber(const NumberSection& n, const Decimal& magnitude) {
  const int fracSlots = digitSlots(n.fraction);
  Decimal v = magnitude.shifted(n.scale);
  int exp = 0;
  if (n.scientific) {
    const int intSlots = std::max(1, digitSlots(n.integer));
    if (!v.isZero()) {
      exp = v.leadingPower() - (intSlots - 1);
      Decimal m = v.shifted(-exp).rounded(fracSlots, Rounding::HalfAwayFromZero);
      if (m.leadingPower() >= intSlots) m = v.shifted(-++exp).rounded(fracSlots, Rounding::HalfAwayFromZero);
      v = m;
    }
  } else {
    v = v.rounded(fracSlots, Rounding::HalfAwayFromZero);
  }
  QString out = renderInteger(n.integer, v.integerDigits(), n.grouping && !n.scientific);
  if (n.point) out += u',';
  std::string fraction = v.fractionDigits();
  fraction.resize(size_t(fracSlots), '0');
  out += renderFraction(n.fraction, fraction);
  if (n.scientific) {
    out += n.exponentLetter;
    if (exp < 0) out += u'-';
    else if (n.exponentPlus) out += u'+';
    out += renderInteger(n.exponent, std::to_string(std::abs(exp)), false);
  }
  return {out, v.isZero()};
}

// `lidas`: the sections already parsed (the first three), when the caller keeps them.
QString formatNumber(const Decimal& value, const QStringList& sections, const QList<NumberSection>* lidas = nullptr) {
  auto parse = [&](int i) { return lidas && i < lidas->size() ? (*lidas)[i] : parseNumberSection(sections[i]); };
  Decimal magnitude = value;
  magnitude.negative = false;
  const NumberSection positive = parse(0);
  const Rendered plain = renderNumber(positive, magnitude);
  // a negative value that rounds to zero shows as zero
  const bool negative = value.negative && !plain.zero;
  const bool zero = value.isZero() || (value.negative && plain.zero);
  auto section = [&](int i) { return i < sections.size() && !sections[i].isEmpty(); };
  if (zero && section(2)) return renderNumber(parse(2), magnitude).text;
  if (negative && section(1)) return renderNumber(parse(1), magnitude).text;
  if (sections[0].isEmpty()) return (negative ? QStringLiteral("-") : QString()) + magnitude.toPlain(u',');
  return (negative ? QStringLiteral("-") : QString()) + plain.text;
}

// The value as an exact number; nothing for a text that is not one.
std::optional<Decimal> numberOf(const QVariant& v) {
  if (v.metaType() == QMetaType::fromType<Currency>()) return Decimal::fromScaled(v.value<Currency>().raw(), 4);
  switch (v.typeId()) {
    case QMetaType::Bool: return Decimal::fromInteger(v.toBool() ? -1 : 0);
    case QMetaType::Double: return Decimal::fromDouble(v.toDouble());
    case QMetaType::Float: return Decimal::fromDouble(v.toFloat(), 7);
    case QMetaType::ULongLong:
      if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max())) return Decimal::fromDouble(v.toDouble());
      return Decimal::fromInteger(v.toLongLong());
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: return Decimal::fromDouble(DateToSerial(CDate(v)));
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray: return detail::parseLocaleNumber(v.toString());
    default: break;
  }
  if (isNumberType(v)) return Decimal::fromInteger(v.toLongLong());
  return detail::parseLocaleNumber(CStr(v));
}

QString formatNumberValue(const QVariant& value, const QStringList& sections,
                          const QList<NumberSection>* lidas = nullptr) {
  if (IsNull(value) || IsEmpty(value)) return sections.size() >= 4 ? literalText(sections[3]) : QString();
  if (const auto d = numberOf(value)) return formatNumber(*d, sections, lidas);
  return CStr(value);  // a text that is no number comes back as it is
}

// ---------------------------------------------------------------- dates

enum class DT {
  Literal, Day, Day2, DayAbbr, DayName, ShortDate, LongDate, Weekday, Week, Month, Month2, MonthAbbr,
  MonthName, Minute, Minute2, Quarter, DayOfYear, Year2, Year4, Hour, Hour2, Second, Second2, AmPm,
  GeneralDate, LongTime,
};

struct DateToken {
  DT kind;
  QString text;   // Literal: the text; AmPm: the morning form
  QString other;  // AmPm: the afternoon form
};

constexpr char16_t kLongDate[] = u"dddd, d \"de\" mmmm \"de\" yyyy";

QList<DateToken> tokenizeDate(QStringView pattern) {
  QList<DateToken> tokens;
  auto add = [&](DT kind, const QString& text = {}, const QString& other = {}) {
    if (kind == DT::Literal && !tokens.isEmpty() && tokens.back().kind == DT::Literal)
      tokens.back().text += text;
    else
      tokens.append(DateToken{kind, text, other});
  };
  static constexpr DT kDays[] = {DT::Day, DT::Day2, DT::DayAbbr, DT::DayName, DT::ShortDate, DT::LongDate};
  static constexpr DT kMonths[] = {DT::Month, DT::Month2, DT::MonthAbbr, DT::MonthName};
  // letters that stand for one thing single and another doubled
  struct Pair {
    char16_t letter;
    DT one, two;
  };
  static constexpr Pair kPairs[] = {
      {u'w', DT::Weekday, DT::Week},  {u'h', DT::Hour, DT::Hour2},        {u'n', DT::Minute, DT::Minute2},
      {u's', DT::Second, DT::Second2}, {u'q', DT::Quarter, DT::Quarter}, {u'c', DT::GeneralDate, DT::GeneralDate},
  };
  for (Cursor c(pattern); !c.atEnd();) {
    if (auto lit = c.literal()) {
      add(DT::Literal, *lit);
      continue;
    }
    if (auto w = c.takeWord(u"AM/PM")) {
      add(DT::AmPm, w->left(2), w->mid(3));
      continue;
    }
    if (auto w = c.takeWord(u"A/P")) {
      add(DT::AmPm, w->left(1), w->mid(2));
      continue;
    }
    if (c.takeWord(u"AMPM")) {
      add(DT::AmPm, QStringLiteral("AM"), QStringLiteral("PM"));
      continue;
    }
    const QChar ch = c.peek().toLower();
    if (ch == u'd') {
      add(kDays[c.run(u'd', 6) - 1]);
    } else if (ch == u'm') {
      add(kMonths[c.run(u'm', 4) - 1]);
    } else if (ch == u'y') {
      const int n = c.run(u'y', 4);
      add(n == 4 ? DT::Year4 : n == 1 ? DT::DayOfYear : DT::Year2);
      if (n == 3) add(DT::DayOfYear);
    } else if (const auto pair = std::find_if(std::begin(kPairs), std::end(kPairs),
                                              [&](const Pair& p) { return p.letter == ch; });
               pair != std::end(kPairs)) {
      add(c.run(ch, pair->two == pair->one ? 1 : 2) == 2 ? pair->two : pair->one);
    } else if (ch == u't') {
      const int n = c.run(u't', 5);
      if (n == 5) add(DT::LongTime);
      else add(DT::Literal, QString(n, u't'));
    } else {
      add(DT::Literal, QString(c.take()));
    }
  }
  // "m" right after an hour, or right before a second, is the minute
  auto neighbour = [&](qsizetype i, int step) -> std::optional<DT> {
    for (i += step; i >= 0 && i < tokens.size(); i += step)
      if (tokens[i].kind != DT::Literal) return tokens[i].kind;
    return std::nullopt;
  };
  for (qsizetype i = 0; i < tokens.size(); ++i) {
    DateToken& t = tokens[i];
    if (t.kind != DT::Month && t.kind != DT::Month2) continue;
    const auto before = neighbour(i, -1), after = neighbour(i, 1);
    if (before == DT::Hour || before == DT::Hour2 || after == DT::Second || after == DT::Second2)
      t.kind = t.kind == DT::Month ? DT::Minute : DT::Minute2;
  }
  return tokens;
}

QString renderDate(const QList<DateToken>& tokens, const QDateTime& dt, int firstDayOfWeek, int firstWeekOfYear) {
  const auto [d, t] = detail::partsOf(dt);
  const bool twelveHour = std::any_of(tokens.begin(), tokens.end(), [](const DateToken& k) { return k.kind == DT::AmPm; });
  const int hour = twelveHour ? (t.hour() % 12 == 0 ? 12 : t.hour() % 12) : t.hour();
  auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
  const int sundayBased = detail::weekdayOf(d, vbSunday);
  QString out;
  for (const DateToken& k : tokens) {
    switch (k.kind) {
      case DT::Literal: out += k.text; break;
      case DT::Day: out += QString::number(d.day()); break;
      case DT::Day2: out += two(d.day()); break;
      case DT::DayAbbr: out += WeekdayName(sundayBased, true); break;
      case DT::DayName: out += WeekdayName(sundayBased, false); break;
      case DT::ShortDate: out += d.toString(u"dd/MM/yyyy"); break;
      case DT::LongDate: out += renderDate(tokenizeDate(kLongDate), dt, firstDayOfWeek, firstWeekOfYear); break;
      case DT::Weekday: out += QString::number(detail::weekdayOf(d, firstDayOfWeek)); break;
      case DT::Week: out += QString::number(detail::weekOfYear(d, firstDayOfWeek, firstWeekOfYear)); break;
      case DT::Month: out += QString::number(d.month()); break;
      case DT::Month2: out += two(d.month()); break;
      case DT::MonthAbbr: out += MonthName(d.month(), true); break;
      case DT::MonthName: out += MonthName(d.month(), false); break;
      case DT::Minute: out += QString::number(t.minute()); break;
      case DT::Minute2: out += two(t.minute()); break;
      case DT::Quarter: out += QString::number((d.month() - 1) / 3 + 1); break;
      case DT::DayOfYear: out += QString::number(d.dayOfYear()); break;
      case DT::Year2: out += two(d.year() % 100); break;
      case DT::Year4: out += QString::number(d.year()); break;
      case DT::Hour: out += QString::number(hour); break;
      case DT::Hour2: out += two(hour); break;
      case DT::Second: out += QString::number(t.second()); break;
      case DT::Second2: out += two(t.second()); break;
      case DT::AmPm: out += t.hour() < 12 ? k.text : k.other; break;
      case DT::GeneralDate: out += CStr(dt); break;
      case DT::LongTime: out += t.toString(u"HH:mm:ss"); break;
    }
  }
  return out;
}

// The value as a date; nothing for a text that is neither a date nor a number.
std::optional<QDateTime> dateOf(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray: {
      if (auto d = parseDate(v.toString())) return d;
      if (auto n = parseNumber(v.toString())) return SerialToDate(*n);
      return std::nullopt;
    }
    default: return CDate(v);
  }
}

QString formatDateValue(const QVariant& value, QStringView pattern, int firstDayOfWeek, int firstWeekOfYear) {
  if (IsNull(value) || IsEmpty(value)) return {};
  if (const auto d = dateOf(value)) return renderDate(tokenizeDate(pattern), *d, firstDayOfWeek, firstWeekOfYear);
  return CStr(value);
}

// ---------------------------------------------------------------- texts

QString formatText(const QVariant& value, const QStringList& sections) {
  QString s = IsNull(value) || IsEmpty(value) ? QString() : CStr(value);
  const QString& section = s.isEmpty() && sections.size() >= 2 ? sections[1] : sections[0];
  struct Token {
    enum Kind { Literal, At, Amp } kind;
    QString text;
  };
  QList<Token> tokens;
  bool leftToRight = false;
  for (Cursor c(section); !c.atEnd();) {
    if (auto lit = c.literal()) {
      tokens.append(Token{Token::Literal, *lit});
      continue;
    }
    const QChar ch = c.take();
    if (ch == u'@') tokens.append(Token{Token::At, {}});
    else if (ch == u'&') tokens.append(Token{Token::Amp, {}});
    else if (ch == u'<') s = s.toLower();
    else if (ch == u'>') s = s.toUpper();
    else if (ch == u'!') leftToRight = true;
    else tokens.append(Token{Token::Literal, QString(ch)});
  }
  const int places = int(std::count_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind != Token::Literal; }));
  const int len = int(s.size());
  if (places == 0) {
    QString out = s;
    for (const Token& t : tokens) out += t.text;
    return out;
  }
  // character index for placeholder q; the characters that find no placeholder stay, before
  // the first one (right-to-left filling) or after the last (left-to-right)
  const int offset = leftToRight ? 0 : len - places;
  QString out;
  int q = 0;
  for (const Token& t : tokens) {
    if (t.kind == Token::Literal) {
      out += t.text;
      continue;
    }
    if (q == 0 && offset > 0) out += s.left(offset);
    const int at = q + offset;
    if (at >= 0 && at < len) out += s[at];
    else if (t.kind == Token::At) out += u' ';
    if (++q == places && leftToRight && len > places) out += s.mid(places);
  }
  return out;
}

// ---------------------------------------------------------------- named formats

enum Rule { General, Numeric, DateWith, GeneralDate, Words };
struct Named {
  const char16_t* name;
  Rule rule;
  const char16_t* a = nullptr;
  const char16_t* b = nullptr;
};

const Named* findNamed(const QString& name) {
  static constexpr Named kNamed[] = {
      {u"General Number", General},
      {u"Currency", Numeric, u"R$ #,##0.00;-R$ #,##0.00"},
      {u"Fixed", Numeric, u"0.00"},
      {u"Standard", Numeric, u"#,##0.00"},
      {u"Percent", Numeric, u"0.00%"},
      {u"Scientific", Numeric, u"0.00E+00"},
      {u"Yes/No", Words, u"Sim", u"Não"},
      {u"True/False", Words, u"Verdadeiro", u"Falso"},
      {u"On/Off", Words, u"Ligado", u"Desligado"},
      {u"General Date", GeneralDate},
      {u"Long Date", DateWith, kLongDate},
      {u"Medium Date", DateWith, u"dd-mmm-yy"},
      {u"Short Date", DateWith, u"dd/mm/yyyy"},
      {u"Long Time", DateWith, u"hh:mm:ss"},
      {u"Medium Time", DateWith, u"hh:mm AMPM"},
      {u"Short Time", DateWith, u"hh:mm"},
  };
  const auto it = std::find_if(std::begin(kNamed), std::end(kNamed), [&](const Named& n) {
    return name.compare(QStringView(n.name), Qt::CaseInsensitive) == 0;
  });
  return it == std::end(kNamed) ? nullptr : it;
}

std::optional<QString> namedFormat(const QVariant& value, const Named* it, int fdw, int fwy) {
  if (IsNull(value) || IsEmpty(value)) return QString();
  switch (it->rule) {
    case Numeric: return formatNumberValue(value, sectionsOf(QString::fromUtf16(it->a)));
    case DateWith: return formatDateValue(value, QStringView(it->a), fdw, fwy);
    case GeneralDate: {
      const auto d = dateOf(value);
      return d ? CStr(*d) : CStr(value);
    }
    case General:
    case Words: {
      const auto d = numberOf(value);
      if (!d) return CStr(value);
      if (it->rule == Words) return QString::fromUtf16(d->isZero() ? it->b : it->a);
      return isNumberType(value) ? CStr(value) : CStr(d->toDouble());
    }
  }
  return std::nullopt;
}

QString numberPattern(int decimals, bool leadingDigit, bool groupDigits) {
  if (decimals < -1) Raise(ErrInvalidCall);
  QString p = groupDigits ? (leadingDigit ? QStringLiteral("#,##0") : QStringLiteral("#,###"))
                          : (leadingDigit ? QStringLiteral("0") : QStringLiteral("#"));
  const int places = decimals < 0 ? 2 : decimals;
  if (places > 0) p += u'.' + QString(places, u'0');
  return p;
}

QString formatWith(const QVariant& value, const QString& positive, const QString& negative) {
  if (IsNull(value)) return {};
  const auto d = IsEmpty(value) ? Decimal() : numberOf(value);
  if (!d) Raise(ErrTypeMismatch);
  return formatNumber(*d, {positive, negative});
}

// A pattern as read once: its name's entry, its sections, its kind and, for numbers, the
// first three sections parsed. Kept per thread by pattern text (a program uses few).
struct PatternRead {
  const Named* named = nullptr;
  QStringList sections;
  Kind kind = Kind::Number;
  QList<NumberSection> numbers;
};

PatternRead readPattern(const QString& pattern) {
  thread_local QHash<QString, PatternRead> read;
  if (const auto it = read.constFind(pattern); it != read.cend()) return *it;
  if (read.size() >= 512) read.clear();
  PatternRead r;
  r.named = findNamed(pattern);
  r.sections = sectionsOf(pattern);
  r.kind = kindOf(pattern);
  if (r.kind == Kind::Number)
    for (qsizetype i = 0; i < std::min<qsizetype>(3, r.sections.size()); ++i) r.numbers << parseNumberSection(r.sections[i]);
  read.insert(pattern, r);
  return r;
}

}  // namespace

QString Format(const QVariant& value, const QString& pattern, int firstDayOfWeek, int firstWeekOfYear) {
  if (pattern.isEmpty()) return IsNull(value) || IsEmpty(value) ? QString() : CStr(value);
  const PatternRead r = readPattern(pattern);
  if (r.named) {
    if (auto named = namedFormat(value, r.named, firstDayOfWeek, firstWeekOfYear)) return *named;
  }
  switch (r.kind) {
    case Kind::Text: return formatText(value, r.sections);
    case Kind::Date: return formatDateValue(value, r.sections[0], firstDayOfWeek, firstWeekOfYear);
    case Kind::Number: break;
  }
  return formatNumberValue(value, r.sections, &r.numbers);
}

QString FormatNumber(const QVariant& value, int decimals, bool leadingDigit, bool parensForNegative, bool groupDigits) {
  const QString p = numberPattern(decimals, leadingDigit, groupDigits);
  return formatWith(value, p, parensForNegative ? u'(' + p + u')' : u'-' + p);
}

QString FormatCurrency(const QVariant& value, int decimals, bool leadingDigit, bool parensForNegative, bool groupDigits) {
  const QString p = QStringLiteral("R$ ") + numberPattern(decimals, leadingDigit, groupDigits);
  return formatWith(value, p, parensForNegative ? u'(' + p + u')' : u'-' + p);
}

QString FormatPercent(const QVariant& value, int decimals, bool leadingDigit, bool parensForNegative, bool groupDigits) {
  const QString p = numberPattern(decimals, leadingDigit, groupDigits) + u'%';
  return formatWith(value, p, parensForNegative ? u'(' + p + u')' : u'-' + p);
}

QString FormatDateTime(const QVariant& value, int namedFormat) {
  static constexpr const char16_t* kNames[] = {u"General Date", u"Long Date", u"Short Date", u"Long Time", u"Short Time"};
  if (namedFormat < 0 || namedFormat > 4) Raise(ErrInvalidCall);
  return Format(value, QString::fromUtf16(kNames[namedFormat]));
}

}  // namespace vb
