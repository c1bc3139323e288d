#pragma once
// Splits script source into tokens: names and keywords (without regard to case), numbers,
// texts, date literals, operators, and the ends of statements (line ends and ':').
// Comments (' and Rem) and line continuations (" _" before the line end) vanish here.

#include "platform/script/Value.h"

#include <QString>
#include <vector>

namespace script {

enum class Tok : quint8 {
  End,        // end of the source
  Eol,        // line end
  Colon,      // ':' between statements
  Name,       // identifier (text in `text`, lower case in `key`)
  Keyword,    // reserved word (`kw`)
  Literal,    // number, text or date (`value`)
  Op,         // operator or punctuation (`op`)
};

enum class Kw : quint8 {
  None, And, ByRef, ByVal, Call, Case, Class, Const, Dim, Do, Each, Else, ElseIf, Empty, End,
  Eqv, Erase, Exit, False, For, Function, If, Imp, In, Is, Let, Loop, Mod, New, Next, Not,
  Nothing, Null, On, Option, Or, Private, Property, Public, ReDim, Select, Set, Stop, Sub,
  Then, To, True, Until, Wend, While, With, Xor,
};

enum class P : quint8 {
  None, Plus, Minus, Star, Slash, Backslash, Caret, Amp, Eq, Ne, Lt, Gt, Le, Ge,
  LParen, RParen, Comma, Dot,
};

struct Token {
  Tok kind = Tok::End;
  Kw kw = Kw::None;
  P op = P::None;
  bool spaceBefore = false;   // whitespace right before the token
  int line = 1, col = 1;      // 1-based
  QString text;               // names: as written
  QString key;                // names: lower case
  Value value;                // literals
};

// Thrown for malformed source, carrying the position.
struct SyntaxError {
  int number;
  int line, col;
  QString description;
};

// Tokens of the whole source; throws SyntaxError.
std::vector<Token> tokenize(const QString& src);

}  // namespace script
