#include "platform/vb/Strings.h"

#include "platform/vb/Cp1252.h"
#include "platform/vb/Raise.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace vb {

namespace {

Qt::CaseSensitivity sensitivity(int compare) {
  if (compare != vbBinaryCompare && compare != vbTextCompare) Raise(ErrInvalidCall);
  return compare == vbTextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

void requireNonNegative(qsizetype n) {
  if (n < 0) Raise(ErrInvalidCall);
}

}  // namespace

QString Left(const QString& s, qsizetype length) {
  requireNonNegative(length);
  return s.left(length);
}

QString Right(const QString& s, qsizetype length) {
  requireNonNegative(length);
  return s.right(length);
}

QString Mid(const QString& s, qsizetype start, qsizetype length) {
  if (start < 1) Raise(ErrInvalidCall);
  if (start > s.size()) return {};
  return s.mid(start - 1, length < 0 ? -1 : length);
}

qsizetype InStr(qsizetype start, const QString& s, const QString& find, int compare) {
  if (start < 1) Raise(ErrInvalidCall);
  const Qt::CaseSensitivity cs = sensitivity(compare);
  if (s.isEmpty() || start > s.size() + (find.isEmpty() ? 1 : 0)) return 0;
  if (find.isEmpty()) return start;
  return s.indexOf(find, start - 1, cs) + 1;
}

qsizetype InStr(const QString& s, const QString& find, int compare) { return InStr(1, s, find, compare); }

qsizetype InStrRev(const QString& s, const QString& find, qsizetype start, int compare) {
  if (start == 0 || start < -1) Raise(ErrInvalidCall);
  const Qt::CaseSensitivity cs = sensitivity(compare);
  if (start == -1) start = s.size();
  if (start > s.size()) return 0;
  if (find.isEmpty()) return start;
  // the match must end at or before `start`
  const qsizetype from = start - find.size();
  return from < 0 ? 0 : s.lastIndexOf(find, from, cs) + 1;
}

QString LTrim(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return s.mid(i);
}

QString RTrim(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  return s.left(n);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }

QString Space(qsizetype n) { return String(n, QChar(u' ')); }

QString String(qsizetype n, QChar ch) {
  requireNonNegative(n);
  return QString(n, ch);
}

QString String(qsizetype n, const QString& ch) {
  if (ch.isEmpty()) Raise(ErrInvalidCall);
  return String(n, ch.front());
}

QString String(qsizetype n, int charCode) { return String(n, cp1252Char(quint8(((charCode % 256) + 256) % 256))); }

QString Replace(const QString& expr, const QString& find, const QString& replaceWith, qsizetype start,
                qsizetype count, int compare) {
  if (start < 1 || count < -1) Raise(ErrInvalidCall);
  const Qt::CaseSensitivity cs = sensitivity(compare);
  const QString text = expr.mid(start - 1);
  if (find.isEmpty() || count == 0) return text;
  QString out;
  qsizetype from = 0, done = 0;
  for (qsizetype at; (count < 0 || done < count) && (at = text.indexOf(find, from, cs)) >= 0; ++done) {
    out += QStringView(text).mid(from, at - from);
    out += replaceWith;
    from = at + find.size();
  }
  return out + text.mid(from);
}

QStringList Split(const QString& expr, const QString& delimiter, qsizetype limit, int compare) {
  if (limit < -1) Raise(ErrInvalidCall);
  const Qt::CaseSensitivity cs = sensitivity(compare);
  if (expr.isEmpty() || limit == 0) return {};
  if (delimiter.isEmpty()) return {expr};
  QStringList parts;
  qsizetype from = 0;
  for (qsizetype at; (limit < 0 || parts.size() < limit - 1) && (at = expr.indexOf(delimiter, from, cs)) >= 0;) {
    parts += expr.mid(from, at - from);
    from = at + delimiter.size();
  }
  parts += expr.mid(from);
  return parts;
}

QString Join(const QStringList& list, const QString& delimiter) { return list.join(delimiter); }

QString StrReverse(const QString& s) {
  QString r = s;
  std::reverse(r.begin(), r.end());
  return r;
}

int StrComp(const QString& a, const QString& b, int compare) {
  int r = 0;
  if (sensitivity(compare) == Qt::CaseSensitive) {
    r = a.compare(b, Qt::CaseSensitive);
  } else {
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    r = collator.compare(a, b);
  }
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

bool Like(const QString& s, const QString& pattern, int compare) {
  const Qt::CaseSensitivity cs = sensitivity(compare);
  // one element of the pattern: a character class, or a single wildcard or literal
  struct Element {
    enum Kind { Literal, AnyChar, Digit, AnyRun, Class } kind;
    QChar ch;
    QString set;  // Class: pairs of range bounds
    bool negated = false;
  };
  QList<Element> elements;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'?') {
      elements.append({Element::AnyChar, {}, {}});
    } else if (c == u'#') {
      elements.append({Element::Digit, {}, {}});
    } else if (c == u'*') {
      elements.append({Element::AnyRun, {}, {}});
    } else if (c == u'[') {
      const qsizetype close = pattern.indexOf(u']', i + 1);
      if (close < 0) Raise(93);
      Element e{Element::Class, {}, {}};
      QStringView body = QStringView(pattern).mid(i + 1, close - i - 1);
      if (body.startsWith(u'!')) {
        e.negated = true;
        body = body.mid(1);
      }
      for (qsizetype k = 0; k < body.size(); ++k) {
        const bool range = k + 2 < body.size() && body[k + 1] == u'-';
        e.set += body[k];
        e.set += range ? body[k + 2] : body[k];
        if (range) k += 2;
      }
      elements.append(e);
      i = close;
    } else {
      elements.append({Element::Literal, c, {}});
    }
  }
  auto fold = [cs](QChar c) { return cs == Qt::CaseInsensitive ? c.toCaseFolded() : c; };
  auto matches = [&](const Element& e, QChar c) {
    switch (e.kind) {
      case Element::Literal: return fold(e.ch) == fold(c);
      case Element::AnyChar: return true;
      case Element::Digit: return c >= u'0' && c <= u'9';
      case Element::Class: {
        bool in = false;
        for (qsizetype k = 0; k + 1 < e.set.size() && !in; k += 2)
          in = (fold(c) >= fold(e.set[k]) && fold(c) <= fold(e.set[k + 1])) ||
               (c >= e.set[k] && c <= e.set[k + 1]);
        return in != e.negated;
      }
      case Element::AnyRun: break;
    }
    return false;
  };
  // greedy matching with backtracking to the last '*'
  qsizetype si = 0, pi = 0, starP = -1, starS = 0;
  while (si < s.size()) {
    if (pi < elements.size() && elements[pi].kind == Element::AnyRun) {
      starP = pi++;
      starS = si;
    } else if (pi < elements.size() && matches(elements[pi], s[si])) {
      ++pi;
      ++si;
    } else if (starP >= 0) {
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (pi < elements.size() && elements[pi].kind == Element::AnyRun) ++pi;
  return pi == elements.size();
}

int Asc(const QString& s) {
  if (s.isEmpty()) Raise(ErrInvalidCall);
  const int code = s.front().isSurrogate() ? -1 : cp1252Code(s.front().unicode());
  return code < 0 ? '?' : code;
}

int AscW(const QString& s) {
  if (s.isEmpty()) Raise(ErrInvalidCall);
  return s.front().unicode();
}

QString Chr(int code) {
  if (code < 0 || code > 255) Raise(ErrInvalidCall);
  return QString(cp1252Char(quint8(code)));
}

QString ChrW(int code) {
  if (code < -32768 || code > 65535) Raise(ErrInvalidCall);
  return QString(QChar(char16_t(code < 0 ? code + 65536 : code)));
}

}  // namespace vb
