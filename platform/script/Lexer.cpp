#include "platform/script/Lexer.h"

#include "platform/script/Errors.h"

#include <QDateTime>
#include <QHash>
#include <cmath>

namespace script {

namespace {

const QHash<QString, Kw>& keywords() {
  static const QHash<QString, Kw> k = {
      {"and", Kw::And}, {"byref", Kw::ByRef}, {"byval", Kw::ByVal}, {"call", Kw::Call},
      {"case", Kw::Case}, {"class", Kw::Class}, {"const", Kw::Const}, {"dim", Kw::Dim},
      {"do", Kw::Do}, {"each", Kw::Each}, {"else", Kw::Else}, {"elseif", Kw::ElseIf},
      {"empty", Kw::Empty}, {"end", Kw::End}, {"eqv", Kw::Eqv}, {"erase", Kw::Erase},
      {"exit", Kw::Exit}, {"false", Kw::False}, {"for", Kw::For}, {"function", Kw::Function},
      {"if", Kw::If}, {"imp", Kw::Imp}, {"in", Kw::In}, {"is", Kw::Is}, {"let", Kw::Let},
      {"loop", Kw::Loop}, {"mod", Kw::Mod}, {"new", Kw::New}, {"next", Kw::Next},
      {"not", Kw::Not}, {"nothing", Kw::Nothing}, {"null", Kw::Null}, {"on", Kw::On},
      {"option", Kw::Option}, {"or", Kw::Or}, {"private", Kw::Private},
      {"property", Kw::Property}, {"public", Kw::Public}, {"redim", Kw::ReDim},
      {"select", Kw::Select}, {"set", Kw::Set}, {"stop", Kw::Stop}, {"sub", Kw::Sub},
      {"then", Kw::Then}, {"to", Kw::To}, {"true", Kw::True}, {"until", Kw::Until},
      {"wend", Kw::Wend}, {"while", Kw::While}, {"with", Kw::With}, {"xor", Kw::Xor},
  };
  return k;
}

bool isIdentStart(QChar c) { return c.isLetter(); }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0xA0); }

// A name in lower case: an ASCII one lowered here, any other by Unicode's rules.
QString lowerCase(const QString& name) {
  bool upper = false;
  for (QChar c : name) {
    if (c.unicode() >= 0x80) return name.toLower();
    upper |= c >= u'A' && c <= u'Z';
  }
  if (!upper) return name;
  QString key(name.size(), Qt::Uninitialized);
  QChar* out = key.data();
  for (QChar c : name) *out++ = c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
  return key;
}

class Lexer {
 public:
  explicit Lexer(const QString& s) : src_(s), n_(s.size()) { out_.reserve(size_t(n_ / 5 + 16)); }

  std::vector<Token> run() {
    while (pos_ < n_) step();
    Token t;
    t.kind = Tok::End;
    t.line = line_;
    t.col = col();
    out_.push_back(std::move(t));
    return std::move(out_);
  }

 private:
  const QString& src_;
  qsizetype n_;
  qsizetype pos_ = 0;
  qsizetype lineStart_ = 0;
  int line_ = 1;
  bool space_ = false;
  std::vector<Token> out_;

  QChar at(qsizetype i) const { return i < n_ ? src_[i] : QChar(); }
  int col() const { return int(pos_ - lineStart_) + 1; }

  [[noreturn]] void error(int number, int line, int col) {
    throw SyntaxError{number, line, col, errorText(number)};
  }

  Token& push(Tok kind, int line, int col) {
    Token& t = out_.emplace_back();
    t.kind = kind;
    t.line = line;
    t.col = col;
    t.spaceBefore = space_;
    space_ = false;
    return t;
  }

  void newline() {
    if (at(pos_) == u'\r' && at(pos_ + 1) == u'\n') ++pos_;
    ++pos_;
    ++line_;
    lineStart_ = pos_;
  }

  void skipToLineEnd() {
    while (pos_ < n_ && src_[pos_] != u'\n' && src_[pos_] != u'\r') ++pos_;
  }

  void step() {
    QChar c = src_[pos_];
    if (isBlank(c)) { ++pos_; space_ = true; return; }
    if (c == u'\n' || c == u'\r') {
      push(Tok::Eol, line_, col());
      newline();
      return;
    }
    if (c == u'\'') { skipToLineEnd(); return; }
    if (c == u'_' && (pos_ == 0 || isBlank(at(pos_ - 1)) || space_)) {
      // line continuation: only blanks may follow before the line end
      qsizetype p = pos_ + 1;
      while (p < n_ && isBlank(src_[p])) ++p;
      if (p >= n_ || src_[p] == u'\n' || src_[p] == u'\r') {
        pos_ = p;
        if (pos_ < n_) newline();
        space_ = true;
        return;
      }
      error(ErrInvalidCharacter, line_, col());
    }
    if (c == u':') { push(Tok::Colon, line_, col()); ++pos_; return; }
    if (c == u'"') { stringLiteral(); return; }
    if (c == u'#') { dateLiteral(); return; }
    if (c.isDigit() || (c == u'.' && at(pos_ + 1).isDigit() && !afterOperand())) {
      number();
      return;
    }
    if (c == u'&' && (at(pos_ + 1) == u'H' || at(pos_ + 1) == u'h' || at(pos_ + 1) == u'O' ||
                      at(pos_ + 1) == u'o' || at(pos_ + 1).isDigit())) {
      if (radixNumber()) return;
    }
    if (isIdentStart(c)) { identifier(); return; }
    if (c == u'[') { bracketName(); return; }
    punctuation();
  }

  bool afterOperand() const {
    if (out_.empty() || space_) return false;
    const Token& t = out_.back();
    return t.kind == Tok::Name || (t.kind == Tok::Op && t.op == P::RParen);
  }

  void stringLiteral() {
    int l = line_, cl = col();
    ++pos_;
    QString s;
    for (;;) {
      // the run of characters up to the next quote, taken whole
      const qsizetype start = pos_;
      while (pos_ < n_ && src_[pos_] != u'"' && src_[pos_] != u'\n' && src_[pos_] != u'\r') ++pos_;
      if (pos_ >= n_ || src_[pos_] != u'"') error(ErrUnterminatedString, l, cl);
      const QStringView run = QStringView(src_).sliced(start, pos_ - start);
      ++pos_;
      const bool doubled = at(pos_) == u'"';
      if (s.isEmpty() && !doubled) {
        s = run.toString();
        break;
      }
      s += run;
      if (!doubled) break;
      s += u'"';
      ++pos_;
    }
    push(Tok::Literal, l, cl).value = Value::string(std::move(s));
  }

  void dateLiteral() {
    int l = line_, cl = col();
    qsizetype start = ++pos_;
    while (pos_ < n_ && src_[pos_] != u'#' && src_[pos_] != u'\n' && src_[pos_] != u'\r') ++pos_;
    if (at(pos_) != u'#') error(ErrSyntax, l, cl);
    QString body = src_.mid(start, pos_ - start).trimmed();
    ++pos_;
    // Date literals are read month first, as the language writes them, whatever the locale;
    // a first number that cannot be a month is the day.
    static const char* formats[] = {
        "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP",
        "M/d/yyyy", "M/d/yy", "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm", "d/M/yyyy",
        "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd H:mm", "yyyy-MM-dd",
    };
    for (const char* f : formats) {
      QDateTime dt = QDateTime::fromString(body, QString::fromLatin1(f));
      if (dt.isValid()) {
        push(Tok::Literal, l, cl).value = Value::date(toOleDate(dt));
        return;
      }
    }
    for (const char* f : {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP"}) {
      QTime t = QTime::fromString(body, QString::fromLatin1(f));
      if (t.isValid()) {
        push(Tok::Literal, l, cl).value = Value::date(t.msecsSinceStartOfDay() / 86400000.0);
        return;
      }
    }
    error(ErrSyntax, l, cl);
  }

  void number() {
    int l = line_, cl = col();
    qsizetype start = pos_;
    bool real = false;
    while (at(pos_).isDigit()) ++pos_;
    if (at(pos_) == u'.') {
      real = true;
      ++pos_;
      while (at(pos_).isDigit()) ++pos_;
    }
    if ((at(pos_) == u'e' || at(pos_) == u'E') &&
        (at(pos_ + 1).isDigit() ||
         ((at(pos_ + 1) == u'+' || at(pos_ + 1) == u'-') && at(pos_ + 2).isDigit()))) {
      real = true;
      pos_ += 2;
      while (at(pos_).isDigit()) ++pos_;
    }
    if (isIdentStart(at(pos_))) error(ErrExpectedEndOfStatement, line_, col());
    QString text = src_.mid(start, pos_ - start);
    Value v;
    if (!real) {
      bool ok = false;
      qint64 n = text.toLongLong(&ok);
      if (ok) {
        v = n <= 32767 ? Value::integer(qint32(n))
            : n <= INT32_MAX ? Value::lng(qint32(n)) : Value::dbl(double(n));
      } else {
        real = true;
      }
    }
    if (real) {
      bool ok = false;
      double d = text.toDouble(&ok);
      if (!ok || !std::isfinite(d)) error(ErrInvalidNumber, l, cl);
      v = Value::dbl(d);
    }
    push(Tok::Literal, l, cl).value = std::move(v);
  }

  bool radixNumber() {
    int l = line_, cl = col();
    qsizetype p = pos_ + 1;
    int base = 8;
    if (at(p) == u'H' || at(p) == u'h') { base = 16; ++p; }
    else if (at(p) == u'O' || at(p) == u'o') ++p;
    qsizetype start = p;
    auto digit = [&](QChar c) {
      return base == 16 ? (c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'))
                        : (c >= u'0' && c <= u'7');
    };
    while (digit(at(p))) ++p;
    if (p == start) return false;
    bool ok = false;
    quint64 n = src_.mid(start, p - start).toULongLong(&ok, base);
    if (!ok || n > 0xFFFFFFFFull) error(ErrInvalidNumber, l, cl);
    if (at(p) == u'&') ++p;
    pos_ = p;
    Value v = n <= 0xFFFF ? Value::integer(qint16(quint16(n))) : Value::lng(qint32(quint32(n)));
    push(Tok::Literal, l, cl).value = v;
    return true;
  }

  void identifier() {
    int l = line_, cl = col();
    qsizetype start = pos_;
    while (isIdentChar(at(pos_))) ++pos_;
    QString text = src_.mid(start, pos_ - start);
    QString key = lowerCase(text);
    if (key == u"rem") { skipToLineEnd(); return; }
    auto it = keywords().constFind(key);
    if (it != keywords().constEnd()) {
      Token& t = push(Tok::Keyword, l, cl);
      t.kw = *it;
      t.text = text;
      t.key = key;
      return;
    }
    Token& t = push(Tok::Name, l, cl);
    t.text = std::move(text);
    t.key = std::move(key);
  }

  void bracketName() {
    int l = line_, cl = col();
    qsizetype start = ++pos_;
    while (pos_ < n_ && src_[pos_] != u']' && src_[pos_] != u'\n' && src_[pos_] != u'\r') ++pos_;
    if (at(pos_) != u']') error(ErrExpectedIdentifier, l, cl);
    QString text = src_.mid(start, pos_ - start);
    ++pos_;
    Token& t = push(Tok::Name, l, cl);
    t.key = text.toLower();
    t.text = std::move(text);
  }

  void punctuation() {
    int l = line_, cl = col();
    QChar c = src_[pos_];
    QChar d = at(pos_ + 1);
    P op = P::None;
    int len = 1;
    switch (c.unicode()) {
      case '+': op = P::Plus; break;
      case '-': op = P::Minus; break;
      case '*': op = P::Star; break;
      case '/': op = P::Slash; break;
      case '\\': op = P::Backslash; break;
      case '^': op = P::Caret; break;
      case '&': op = P::Amp; break;
      case '=': op = P::Eq; break;
      case '(': op = P::LParen; break;
      case ')': op = P::RParen; break;
      case ',': op = P::Comma; break;
      case '.': op = P::Dot; break;
      case '<':
        if (d == u'>') { op = P::Ne; len = 2; }
        else if (d == u'=') { op = P::Le; len = 2; }
        else op = P::Lt;
        break;
      case '>':
        if (d == u'=') { op = P::Ge; len = 2; }
        else op = P::Gt;
        break;
      default: error(ErrInvalidCharacter, l, cl);
    }
    pos_ += len;
    push(Tok::Op, l, cl).op = op;
  }
};

}  // namespace

std::vector<Token> tokenize(const QString& src) { return Lexer(src).run(); }

}  // namespace script
