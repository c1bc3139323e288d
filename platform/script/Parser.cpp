#include "platform/script/Parser.h"

#include "platform/script/Errors.h"
#include "platform/script/Nodes.h"
#include "platform/vb/Error.h"

#include <QSet>
#include <functional>

namespace script {

namespace {

class Parser {
 public:
  Parser(std::vector<Token> tokens, Chunk& chunk, const Runtime& rt)
      : t_(std::move(tokens)), chunk_(chunk), rt_(rt), scope_(&chunk.globalScope) {}

  void parseProgram() {
    for (;;) {
      skipSeparators();
      if (cur().kind == Tok::End) break;
      topStatement();
    }
  }

  ExprPtr parseSingleExpression() {
    skipSeparators();
    ExprPtr e = expr();
    skipSeparators();
    if (cur().kind != Tok::End) error(ErrExpectedEndOfStatement);
    return e;
  }

 private:
  std::vector<Token> t_;
  size_t i_ = 0;
  Chunk& chunk_;
  const Runtime& rt_;
  Scope* scope_;
  Procedure* proc_ = nullptr;
  QSet<QString> declared_;      // names declared in the current procedure
  QSet<QString> topNames_;      // procedures, variables and constants of the script level
  int forDepth_ = 0, doDepth_ = 0;
  int singleLine_ = 0;
  int exprDepth_ = 0;
  bool constContext_ = false;

  // ---- tokens ----

  const Token& cur() const { return t_[i_]; }
  const Token& peek(size_t k = 1) const { return t_[std::min(i_ + k, t_.size() - 1)]; }
  void next() {
    if (i_ + 1 < t_.size()) ++i_;
  }
  bool isKw(Kw k) const { return cur().kind == Tok::Keyword && cur().kw == k; }
  bool isKwAt(size_t k, Kw w) const { return peek(k).kind == Tok::Keyword && peek(k).kw == w; }
  bool isOp(P p) const { return cur().kind == Tok::Op && cur().op == p; }
  bool isName(const char* word) const {
    return cur().kind == Tok::Name && cur().key == QLatin1String(word);
  }

  [[noreturn]] void error(int number) { error(number, cur()); }
  [[noreturn]] void error(int number, const Token& at) {
    throw SyntaxError{number, at.line, at.col, errorText(number)};
  }

  void expectKw(Kw k, int err) {
    if (!isKw(k)) error(err);
    next();
  }
  void expectOp(P p, int err) {
    if (!isOp(p)) error(err);
    next();
  }
  const Token& expectName() {
    if (cur().kind != Tok::Name) error(ErrExpectedIdentifier);
    const Token& n = cur();
    next();
    return n;
  }

  bool atStatementEnd() const {
    Tok k = cur().kind;
    return k == Tok::Eol || k == Tok::Colon || k == Tok::End ||
           (singleLine_ > 0 && k == Tok::Keyword && cur().kw == Kw::Else);
  }
  void endStatement() {
    if (!atStatementEnd()) error(ErrExpectedEndOfStatement);
  }
  void skipSeparators() {
    while (cur().kind == Tok::Eol || cur().kind == Tok::Colon) next();
  }

  template <class T>
  std::unique_ptr<T> at(std::unique_ptr<T> n, const Token& tok) {
    n->line = tok.line;
    n->col = tok.col;
    return n;
  }

  // ---- script level ----

  void topStatement() {
    const Token& s = cur();
    if (isKw(Kw::Option)) {
      next();
      if (!isName("explicit")) error(ErrSyntax);
      next();
      chunk_.optionExplicit = true;
      endStatement();
      return;
    }
    if (isKw(Kw::Public) || isKw(Kw::Private)) {
      next();
      if (isName("default")) next();
      if (isKw(Kw::Sub) || isKw(Kw::Function)) { procedure(); return; }
      if (isKw(Kw::Const)) {
        next();
        constants();
        endStatement();
        return;
      }
      if (StmtPtr d = dims(s)) chunk_.code.push_back(std::move(d));
      endStatement();
      return;
    }
    if (isKw(Kw::Sub) || isKw(Kw::Function)) { procedure(); return; }
    if (isKw(Kw::Class) || isKw(Kw::Property)) error(ErrNotSupported);
    if (StmtPtr st = statement()) chunk_.code.push_back(std::move(st));
  }

  void declareTop(const Token& name) {
    if (topNames_.contains(name.key)) error(ErrNameRedefined, name);
    topNames_.insert(name.key);
  }

  void procedure() {
    bool isFunction = isKw(Kw::Function);
    next();
    const Token& name = expectName();
    declareTop(name);
    auto p = std::make_unique<Procedure>();
    p->name = name.text;
    p->isFunction = isFunction;
    p->line = name.line;
    p->col = name.col;
    proc_ = p.get();
    scope_ = &p->scope;
    declared_.clear();
    forDepth_ = doDepth_ = 0;
    if (isOp(P::LParen)) {
      next();
      if (!isOp(P::RParen)) {
        for (;;) {
          bool byVal = false;
          if (isKw(Kw::ByVal)) { byVal = true; next(); }
          else if (isKw(Kw::ByRef)) next();
          const Token& pn = expectName();
          if (isOp(P::LParen)) {
            next();
            expectOp(P::RParen, ErrExpectedRParen);
          }
          declareLocal(pn);
          p->byVal.push_back(byVal);
          if (!isOp(P::Comma)) break;
          next();
        }
      }
      expectOp(P::RParen, ErrExpectedRParen);
    }
    if (isFunction) {
      if (declared_.contains(name.key)) error(ErrNameRedefined, name);
      Sym* r = p->scope.get(name.key, name.text);
      p->scope.makeLocal(r);
      r->isReturn = true;
      r->proc = p.get();
      p->returnSlot = r->slot;
      declared_.insert(name.key);
    }
    endStatement();
    int endErr = isFunction ? ErrExpectedFunction : ErrExpectedSub;
    Kw endKw = isFunction ? Kw::Function : Kw::Sub;
    p->body = block([&] { return isKw(Kw::End) && isKwAt(1, endKw); }, ErrExpectedEnd);
    expectKw(Kw::End, ErrExpectedEnd);
    expectKw(endKw, endErr);
    endStatement();
    chunk_.procs.push_back(std::move(p));
    proc_ = nullptr;
    scope_ = &chunk_.globalScope;
    declared_.clear();
  }

  // ---- declarations ----

  Sym* declareLocal(const Token& name) {
    if (declared_.contains(name.key)) error(ErrNameRedefined, name);
    declared_.insert(name.key);
    Sym* s = scope_->get(name.key, name.text);
    scope_->makeLocal(s);
    s->callOnly = false;
    return s;
  }

  Sym* declareVariable(const Token& name) {
    if (proc_) return declareLocal(name);
    declareTop(name);
    Sym* s = chunk_.globalScope.get(name.key, name.text);
    s->callOnly = false;
    chunk_.globalVars.push_back(s);
    return s;
  }

  // Dim a, b(3), c(): the statement that makes the arrays, or none
  // Comma-separated array bounds, up to (not including) the closing parenthesis.
  void bounds(ExprList& out) {
    for (;;) {
      out.push_back(expr());
      if (!isOp(P::Comma)) break;
      next();
    }
  }

  StmtPtr dims(const Token& start) {
    auto d = at(std::make_unique<DimStmt>(), start);
    for (;;) {
      const Token& name = expectName();
      Sym* s = declareVariable(name);
      if (isOp(P::LParen)) {
        next();
        DimStmt::Item item;
        item.target = at(std::make_unique<NameExpr>(s), name);
        if (!isOp(P::RParen)) bounds(item.bounds);
        expectOp(P::RParen, ErrExpectedRParen);
        d->items.push_back(std::move(item));
      }
      if (!isOp(P::Comma)) break;
      next();
    }
    if (d->items.empty()) return nullptr;
    return d;
  }

  void constants() {
    for (;;) {
      const Token& name = expectName();
      expectOp(P::Eq, ErrExpectedEquals);
      const Token& valueTok = cur();
      constContext_ = true;
      ExprPtr e = expr();
      constContext_ = false;
      Value v;
      if (!e->constant(v)) error(ErrExpectedLiteral, valueTok);
      Sym* s;
      if (proc_) {
        if (declared_.contains(name.key)) error(ErrNameRedefined, name);
        declared_.insert(name.key);
        s = scope_->get(name.key, name.text);
      } else {
        declareTop(name);
        s = chunk_.globalScope.get(name.key, name.text);
        chunk_.globalConsts.emplace_back(s, v);
      }
      s->kind = Sym::Const;
      s->constant = v;
      s->callOnly = false;
      if (!isOp(P::Comma)) break;
      next();
    }
  }

  // The value of a constant named inside a Const declaration.
  ExprPtr constantReference(const Token& name) {
    auto lit = [&](const Value& v) { return at(std::make_unique<LiteralExpr>(v), name); };
    if (Sym* s = scope_->find(name.key); s && s->kind == Sym::Const) return lit(s->constant);
    if (Sym* s = chunk_.globalScope.find(name.key); s && s->kind == Sym::Const)
      return lit(s->constant);
    auto it = rt_.names.constFind(name.key);
    if (it != rt_.names.constEnd() && it->kind == Sym::Const && !it->constant.isObject())
      return lit(it->constant);
    if (const Value* c = findConstant(name.key)) return lit(*c);
    error(ErrExpectedLiteral, name);
  }

  // ---- statements ----

  using Stop = std::function<bool()>;

  // Statements up to one that `stop` recognises (not consumed). Another construct's
  // closing word, or the end of the text, is reported with `err`.
  Block block(const Stop& stop, int err) {
    Block b;
    for (;;) {
      skipSeparators();
      if (cur().kind == Tok::End) error(err);
      if (stop()) return b;
      if (closesSomething()) error(err);
      if (StmtPtr s = statement()) b.push_back(std::move(s));
    }
  }

  bool closesSomething() const {
    if (cur().kind != Tok::Keyword) return false;
    switch (cur().kw) {
      case Kw::End:
      case Kw::Next:
      case Kw::Loop:
      case Kw::Wend:
      case Kw::Else:
      case Kw::ElseIf:
      case Kw::Case: return true;
      default: return false;
    }
  }

  StmtPtr statement() {
    const Token& s = cur();
    StmtPtr r;
    if (s.kind == Tok::Keyword) {
      switch (s.kw) {
        case Kw::Dim: next(); r = dims(s); break;
        case Kw::ReDim: r = redim(); break;
        case Kw::Const: next(); constants(); break;
        case Kw::If: r = ifStatement(); break;
        case Kw::For: r = forStatement(); break;
        case Kw::Do: r = doStatement(); break;
        case Kw::While: r = whileStatement(); break;
        case Kw::Select: r = selectStatement(); break;
        case Kw::Exit: r = exitStatement(); break;
        case Kw::On: r = onError(); break;
        case Kw::Call: r = callStatement(); break;
        case Kw::Set: next(); r = assignment(s, true); break;
        case Kw::Let: next(); r = assignment(s, false); break;
        case Kw::Erase: r = erase(); break;
        case Kw::With: r = withStatement(); break;
        case Kw::Stop: next(); break;
        case Kw::Class:
        case Kw::Property: error(ErrNotSupported);
        default: error(ErrExpectedStatement);
      }
    } else if (s.kind == Tok::Name || (s.kind == Tok::Op && s.op == P::Dot)) {
      r = simpleStatement();
    } else {
      error(ErrExpectedStatement);
    }
    endStatement();
    if (r) {
      r->line = s.line;
      r->col = s.col;
    }
    return r;
  }

  void markAssigned(const Expr* target) {
    if (auto n = dynamic_cast<const NameExpr*>(target)) {
      n->sym->assigned = true;
      n->sym->callOnly = false;
    } else if (auto c = dynamic_cast<const CallExpr*>(target)) {
      c->sym->assigned = true;
      c->sym->callOnly = false;
    }
  }

  static bool assignable(const Expr* e) {
    return dynamic_cast<const NameExpr*>(e) || dynamic_cast<const CallExpr*>(e) ||
           dynamic_cast<const MemberExpr*>(e) || dynamic_cast<const IndexExpr*>(e);
  }

  StmtPtr assignment(const Token& start, bool set) {
    if (cur().kind != Tok::Name && !isOp(P::Dot)) error(ErrExpectedIdentifier);
    ExprPtr target = postfix(true, SIZE_MAX, nullptr);
    return finishAssignment(start, std::move(target), set);
  }

  StmtPtr finishAssignment(const Token& start, ExprPtr target, bool set) {
    if (!assignable(target.get())) error(ErrExpectedStatement, start);
    expectOp(P::Eq, ErrExpectedEquals);
    markAssigned(target.get());
    ExprPtr value = expr();
    if (!set) {
      auto* n = dynamic_cast<NameExpr*>(target.get());
      auto* c = dynamic_cast<ConcatExpr*>(value.get());
      if (n && c) {
        auto* first = dynamic_cast<NameExpr*>(c->parts.front().get());
        if (first && first->sym == n->sym) {
          auto a = std::make_unique<AppendStmt>();
          a->target = std::move(target);
          for (size_t k = 1; k < c->parts.size(); ++k) a->parts.push_back(std::move(c->parts[k]));
          return a;
        }
      }
    }
    auto a = std::make_unique<AssignStmt>();
    a->target = std::move(target);
    a->value = std::move(value);
    a->set = set;
    return a;
  }

  // A statement that starts with a name: an assignment or a procedure call.
  StmtPtr simpleStatement() {
    const Token& start = cur();
    size_t startIndex = i_;
    size_t lastGroup = SIZE_MAX;
    ExprPtr target = postfix(true, SIZE_MAX, &lastGroup);
    if (isOp(P::Eq)) return finishAssignment(start, std::move(target), false);
    if (atStatementEnd()) {
      // `Name(x)`: the parentheses belong to the argument, which goes by value
      if (auto* c = dynamic_cast<CallExpr*>(target.get()); c && c->args.size() == 1)
        c->args[0] = std::make_unique<ParenExpr>(std::move(c->args[0]));
      else if (auto* m = dynamic_cast<MemberExpr*>(target.get()); m && m->args.size() == 1)
        m->args[0] = std::make_unique<ParenExpr>(std::move(m->args[0]));
      auto s = std::make_unique<ExprStmt>();
      s->e = std::move(target);
      return s;
    }
    // arguments without parentheses; a parenthesised first argument was taken for a list
    if (lastGroup != SIZE_MAX) {
      i_ = startIndex;
      target = postfix(true, lastGroup, nullptr);
    }
    ExprList args;
    for (;;) {
      args.push_back(argument());
      if (!isOp(P::Comma)) break;
      next();
    }
    ExprPtr call;
    if (auto* n = dynamic_cast<NameExpr*>(target.get())) {
      call = at(std::make_unique<CallExpr>(n->sym, std::move(args)), start);
    } else if (auto* m = dynamic_cast<MemberExpr*>(target.get()); m && !m->parens) {
      m->args = std::move(args);
      m->parens = true;
      call = std::move(target);
    } else {
      error(ErrExpectedEndOfStatement);
    }
    auto s = std::make_unique<ExprStmt>();
    s->e = std::move(call);
    return s;
  }

  StmtPtr callStatement() {
    next();
    if (cur().kind != Tok::Name && !isOp(P::Dot)) error(ErrExpectedIdentifier);
    ExprPtr e = postfix(true, SIZE_MAX, nullptr);
    auto s = std::make_unique<ExprStmt>();
    s->e = std::move(e);
    return s;
  }

  StmtPtr ifStatement() {
    next();
    auto s = std::make_unique<IfStmt>();
    ExprPtr cond = expr();
    expectKw(Kw::Then, ErrExpectedThen);
    if (cur().kind == Tok::Eol || cur().kind == Tok::End) {
      auto stop = [&] {
        return isKw(Kw::Else) || isKw(Kw::ElseIf) || (isKw(Kw::End) && isKwAt(1, Kw::If));
      };
      s->arms.emplace_back(std::move(cond), block(stop, ErrExpectedEnd));
      while (isKw(Kw::ElseIf)) {
        next();
        ExprPtr c = expr();
        expectKw(Kw::Then, ErrExpectedThen);
        s->arms.emplace_back(std::move(c), block(stop, ErrExpectedEnd));
      }
      if (isKw(Kw::Else)) {
        next();
        s->otherwise = block([&] { return isKw(Kw::End) && isKwAt(1, Kw::If); }, ErrExpectedEnd);
      }
      expectKw(Kw::End, ErrExpectedEnd);
      expectKw(Kw::If, ErrExpectedIf);
      return s;
    }
    // single line: If c Then a : b Else d : e
    ++singleLine_;
    s->arms.emplace_back(std::move(cond), lineStatements());
    if (isKw(Kw::Else)) {
      next();
      s->otherwise = lineStatements();
    }
    --singleLine_;
    return s;
  }

  Block lineStatements() {
    Block b;
    for (;;) {
      if (cur().kind == Tok::Eol || cur().kind == Tok::End || isKw(Kw::Else)) break;
      if (cur().kind == Tok::Colon) { next(); continue; }
      if (StmtPtr s = statement()) b.push_back(std::move(s));
    }
    return b;
  }

  ExprPtr loopVariable() {
    if (cur().kind != Tok::Name) error(ErrInvalidForVariable);
    const Token& n = cur();
    next();
    Sym* s = scope_->get(n.key, n.text);
    s->assigned = true;
    s->callOnly = false;
    return at(std::make_unique<NameExpr>(s), n);
  }

  Block loopBody(bool isFor, const Stop& stop, int err) {
    int& depth = isFor ? forDepth_ : doDepth_;
    ++depth;
    Block b = block(stop, err);
    --depth;
    return b;
  }

  StmtPtr forStatement() {
    next();
    auto stopNext = [&] { return isKw(Kw::Next); };
    if (isKw(Kw::Each)) {
      next();
      auto s = std::make_unique<ForEachStmt>();
      s->var = loopVariable();
      expectKw(Kw::In, ErrExpectedIn);
      s->collection = expr();
      endStatement();
      s->body = loopBody(true, stopNext, ErrExpectedNext);
      closeNext();
      return s;
    }
    auto s = std::make_unique<ForStmt>();
    s->var = loopVariable();
    expectOp(P::Eq, ErrExpectedEquals);
    s->from = expr();
    expectKw(Kw::To, ErrExpectedTo);
    s->to = expr();
    if (isName("step")) {
      next();
      s->step = expr();
    }
    endStatement();
    s->body = loopBody(true, stopNext, ErrExpectedNext);
    closeNext();
    return s;
  }

  void closeNext() {
    expectKw(Kw::Next, ErrExpectedNext);
    if (cur().kind == Tok::Name) next();
  }

  StmtPtr doStatement() {
    next();
    auto s = std::make_unique<DoStmt>();
    if (isKw(Kw::While) || isKw(Kw::Until)) {
      s->until = isKw(Kw::Until);
      next();
      s->cond = expr();
    }
    endStatement();
    s->body = loopBody(false, [&] { return isKw(Kw::Loop); }, ErrExpectedLoop);
    next();
    if (isKw(Kw::While) || isKw(Kw::Until)) {
      if (s->cond) error(ErrExpectedEndOfStatement);
      s->until = isKw(Kw::Until);
      s->post = true;
      next();
      s->cond = expr();
    }
    return s;
  }

  StmtPtr whileStatement() {
    // Not a loop for Exit Do: the body keeps the Do depth around it, and at run time an
    // Exit Do passes through to that Do.
    next();
    auto s = std::make_unique<DoStmt>();
    s->wend = true;
    s->cond = expr();
    endStatement();
    s->body = block([&] { return isKw(Kw::Wend); }, ErrExpectedWend);
    next();
    return s;
  }

  StmtPtr selectStatement() {
    next();
    expectKw(Kw::Case, ErrExpectedCase);
    auto s = std::make_unique<SelectStmt>();
    s->subject = expr();
    endStatement();
    auto stop = [&] { return isKw(Kw::Case) || (isKw(Kw::End) && isKwAt(1, Kw::Select)); };
    skipSeparators();
    bool hadElse = false;
    while (isKw(Kw::Case)) {
      if (hadElse) error(ErrExpectedEnd);
      next();
      if (isKw(Kw::Else)) {
        next();
        hadElse = true;
        s->otherwise = block(stop, ErrExpectedEnd);
        continue;
      }
      SelectStmt::Case c;
      for (;;) {
        CaseTest t;
        if (isKw(Kw::Is)) {
          next();
          t.kind = CaseTest::Compare;
          t.op = relationalOp();
          if (t.op == ops::Op::Is || t.op == ops::Op::Add) error(ErrSyntax);
          next();
          t.a = expr();
        } else {
          t.a = expr();
          if (isKw(Kw::To)) {
            next();
            t.kind = CaseTest::Range;
            t.b = expr();
          }
        }
        c.tests.push_back(std::move(t));
        if (!isOp(P::Comma)) break;
        next();
      }
      endStatement();
      c.body = block(stop, ErrExpectedEnd);
      s->cases.push_back(std::move(c));
    }
    if (!isKw(Kw::End)) error(ErrExpectedCase);
    next();
    expectKw(Kw::Select, ErrExpectedSelect);
    return s;
  }

  StmtPtr exitStatement() {
    next();
    Flow f;
    if (isKw(Kw::Sub)) {
      if (!proc_ || proc_->isFunction) error(ErrInvalidExit);
      f = Flow::ExitProc;
    } else if (isKw(Kw::Function)) {
      if (!proc_ || !proc_->isFunction) error(ErrInvalidExit);
      f = Flow::ExitProc;
    } else if (isKw(Kw::For)) {
      if (forDepth_ == 0) error(ErrInvalidExit);
      f = Flow::ExitFor;
    } else if (isKw(Kw::Do)) {
      if (doDepth_ == 0) error(ErrInvalidExit);
      f = Flow::ExitDo;
    } else {
      error(ErrInvalidExit);
    }
    next();
    return std::make_unique<ExitStmt>(f);
  }

  StmtPtr onError() {
    next();
    if (!isName("error")) error(ErrSyntax);
    next();
    auto s = std::make_unique<OnErrorStmt>();
    if (isName("resume")) {
      next();
      expectKw(Kw::Next, ErrSyntax);
      s->resumeNext = true;
    } else if (isName("goto")) {
      next();
      if (cur().kind != Tok::Literal || !cur().value.isNumeric() || ops::toDouble(cur().value) != 0)
        error(ErrSyntax);
      next();
    } else {
      error(ErrSyntax);
    }
    return s;
  }

  StmtPtr redim() {
    const Token& start = cur();
    next();
    auto d = at(std::make_unique<DimStmt>(), start);
    d->redim = true;
    if (isName("preserve")) {
      next();
      d->preserve = true;
    }
    for (;;) {
      const Token& name = expectName();
      Sym* s = scope_->get(name.key, name.text);
      s->assigned = true;
      s->redim = true;
      s->callOnly = false;
      DimStmt::Item item;
      item.target = at(std::make_unique<NameExpr>(s), name);
      expectOp(P::LParen, ErrExpectedLParen);
      bounds(item.bounds);
      expectOp(P::RParen, ErrExpectedRParen);
      d->items.push_back(std::move(item));
      if (!isOp(P::Comma)) break;
      next();
    }
    return d;
  }

  StmtPtr erase() {
    next();
    auto s = std::make_unique<EraseStmt>();
    for (;;) {
      const Token& name = expectName();
      Sym* sym = scope_->get(name.key, name.text);
      sym->callOnly = false;
      s->targets.push_back(at(std::make_unique<NameExpr>(sym), name));
      if (!isOp(P::Comma)) break;
      next();
    }
    return s;
  }

  StmtPtr withStatement() {
    next();
    auto s = std::make_unique<WithStmt>();
    s->object = expr();
    endStatement();
    s->body = block([&] { return isKw(Kw::End) && isKwAt(1, Kw::With); }, ErrExpectedEnd);
    next();
    expectKw(Kw::With, ErrExpectedWith);
    return s;
  }

  // ---- expressions ----

  struct DepthGuard {
    int& d;
    explicit DepthGuard(int& depth, Parser& p) : d(depth) {
      if (++d > 250) p.error(ErrSyntax);
    }
    ~DepthGuard() { --d; }
  };

  ExprPtr binary(ops::Op op, ExprPtr l, ExprPtr r, const Token& at_) {
    return at(std::make_unique<BinaryExpr>(op, std::move(l), std::move(r)), at_);
  }

  // Left-associative binary levels, loosest first. A level with no operators
  // hands over to the next grammar rule (Not, then unary).
  struct LevelOp {
    bool keyword;
    int code;  // Kw or P
    ops::Op op;
  };
  struct Level {
    LevelOp ops[2];
    int count;
  };
  enum : int { LvImp, LvEqv, LvXor, LvOr, LvAnd, LvNot, LvAdd, LvMod, LvIntDiv, LvMul, LvUnary };
  static constexpr Level kLevels[] = {
      {{{true, int(Kw::Imp), ops::Op::Imp}}, 1},
      {{{true, int(Kw::Eqv), ops::Op::Eqv}}, 1},
      {{{true, int(Kw::Xor), ops::Op::Xor}}, 1},
      {{{true, int(Kw::Or), ops::Op::Or}}, 1},
      {{{true, int(Kw::And), ops::Op::And}}, 1},
      {{}, 0},
      {{{false, int(P::Plus), ops::Op::Add}, {false, int(P::Minus), ops::Op::Sub}}, 2},
      {{{true, int(Kw::Mod), ops::Op::Mod}}, 1},
      {{{false, int(P::Backslash), ops::Op::IntDiv}}, 1},
      {{{false, int(P::Star), ops::Op::Mul}, {false, int(P::Slash), ops::Op::Div}}, 2},
      {{}, 0},
  };

  const LevelOp* levelOp(const Level& lv) const {
    const Token& t = cur();
    bool keyword = t.kind == Tok::Keyword;
    if (!keyword && t.kind != Tok::Op) return nullptr;
    int code = keyword ? int(t.kw) : int(t.op);
    for (int i = 0; i < lv.count; ++i) {
      const LevelOp& o = lv.ops[i];
      if (o.keyword == keyword && o.code == code) return &o;
    }
    return nullptr;
  }

  ExprPtr binaryLevel(int level) {
    if (level == LvNot) return notExpr();
    if (level == LvUnary) return unaryExpr();
    ExprPtr l = binaryLevel(level + 1);
    while (const LevelOp* lo = levelOp(kLevels[level])) {
      const Token& o = cur();
      next();
      l = binary(lo->op, std::move(l), binaryLevel(level + 1), o);
    }
    return l;
  }

  ExprPtr expr() { return binaryLevel(LvImp); }
  ExprPtr notExpr() {
    if (isKw(Kw::Not)) {
      DepthGuard g(exprDepth_, *this);
      const Token& o = cur();
      next();
      return at(std::make_unique<NotExpr>(notExpr()), o);
    }
    return compareExpr();
  }

  ops::Op relationalOp() const {
    if (isKw(Kw::Is)) return ops::Op::Is;
    if (cur().kind != Tok::Op) return ops::Op::Add;
    switch (cur().op) {
      case P::Eq: return ops::Op::Eq;
      case P::Ne: return ops::Op::Ne;
      case P::Lt: return ops::Op::Lt;
      case P::Gt: return ops::Op::Gt;
      case P::Le: return ops::Op::Le;
      case P::Ge: return ops::Op::Ge;
      default: return ops::Op::Add;
    }
  }

  ExprPtr compareExpr() {
    ExprPtr l = concatExpr();
    for (;;) {
      ops::Op op = relationalOp();
      if (op == ops::Op::Add) return l;
      const Token& o = cur();
      next();
      ExprPtr r = concatExpr();
      if (op == ops::Op::Is)
        l = at(std::make_unique<IsExpr>(std::move(l), std::move(r)), o);
      else
        l = binary(op, std::move(l), std::move(r), o);
    }
  }

  ExprPtr concatExpr() {
    ExprPtr l = binaryLevel(LvAdd);
    if (!isOp(P::Amp)) return l;
    auto c = std::make_unique<ConcatExpr>();
    c->line = l->line;
    c->col = l->col;
    c->parts.push_back(std::move(l));
    while (isOp(P::Amp)) {
      next();
      c->parts.push_back(binaryLevel(LvAdd));
    }
    return c;
  }

  ExprPtr unaryExpr() {
    DepthGuard g(exprDepth_, *this);
    if (isOp(P::Minus)) {
      const Token& o = cur();
      next();
      ExprPtr e = unaryExpr();
      Value v;
      if (auto* lit = dynamic_cast<LiteralExpr*>(e.get()); lit && e->constant(v)) {
        try {
          return at(std::make_unique<LiteralExpr>(ops::neg(v)), o);
        } catch (const vb::Error&) {
        }
      }
      return at(std::make_unique<NegExpr>(std::move(e)), o);
    }
    if (isOp(P::Plus)) {
      next();
      return unaryExpr();
    }
    return powExpr();
  }
  ExprPtr powExpr() {
    ExprPtr l = primary();
    while (isOp(P::Caret)) {
      const Token& o = cur();
      next();
      ExprPtr r;
      if (isOp(P::Minus) || isOp(P::Plus)) r = unaryExpr();
      else r = primary();
      l = binary(ops::Op::Pow, std::move(l), std::move(r), o);
    }
    return l;
  }

  ExprPtr primary() {
    DepthGuard g(exprDepth_, *this);
    const Token& tok = cur();
    switch (tok.kind) {
      case Tok::Literal: next(); return at(std::make_unique<LiteralExpr>(tok.value), tok);
      case Tok::Keyword:
        switch (tok.kw) {
          case Kw::True: next(); return at(std::make_unique<LiteralExpr>(Value::boolean(true)), tok);
          case Kw::False: next(); return at(std::make_unique<LiteralExpr>(Value::boolean(false)), tok);
          case Kw::Empty: next(); return at(std::make_unique<LiteralExpr>(Value()), tok);
          case Kw::Null: next(); return at(std::make_unique<LiteralExpr>(Value::null()), tok);
          case Kw::Nothing:
            next();
            return at(std::make_unique<LiteralExpr>(Value::object(nullptr)), tok);
          case Kw::New: {
            next();
            auto n = at(std::make_unique<NewExpr>(), tok);
            n->name = expectName().text;
            return n;
          }
          case Kw::Not: next(); return at(std::make_unique<NotExpr>(unaryExpr()), tok);
          default: error(ErrExpectedExpression);
        }
      case Tok::Name:
        if (constContext_) {
          next();
          return constantReference(tok);
        }
        return postfix(false, SIZE_MAX, nullptr);
      case Tok::Op:
        if (tok.op == P::LParen) {
          next();
          ExprPtr e = expr();
          expectOp(P::RParen, ErrExpectedRParen);
          if (dynamic_cast<NameExpr*>(e.get()) || dynamic_cast<CallExpr*>(e.get()) ||
              dynamic_cast<IndexExpr*>(e.get()))
            e = at(std::make_unique<ParenExpr>(std::move(e)), tok);
          return e;
        }
        if (tok.op == P::Dot) return postfix(false, SIZE_MAX, nullptr);
        error(ErrExpectedExpression);
      default: error(ErrExpectedExpression);
    }
  }

  // An argument left out (`f(a, , c)`) is passed as Empty.
  ExprPtr argument() {
    if (isOp(P::Comma) || isOp(P::RParen) || atStatementEnd())
      return at(std::make_unique<LiteralExpr>(Value()), cur());
    return expr();
  }

  ExprList argumentList() {
    ExprList args;
    if (isOp(P::RParen)) return args;
    for (;;) {
      args.push_back(argument());
      if (!isOp(P::Comma)) break;
      next();
    }
    return args;
  }

  QString memberName() {
    if (cur().kind != Tok::Name && cur().kind != Tok::Keyword) error(ErrExpectedIdentifier);
    QString n = cur().text;
    next();
    return n;
  }

  // A name or a With member, followed by member accesses and argument lists. Stops before
  // token `stopAt`; `lastGroup` receives where a final argument list began.
  ExprPtr postfix(bool head, size_t stopAt, size_t* lastGroup) {
    const Token& first = cur();
    ExprPtr e;
    if (first.kind == Tok::Name) {
      Sym* s = scope_->get(first.key, first.text);
      if (!head) s->callOnly = false;
      next();
      e = at(std::make_unique<NameExpr>(s), first);
    } else {
      next();   // the dot of a With member
      e = at(std::make_unique<MemberExpr>(nullptr, memberName()), first);
    }
    for (;;) {
      if (i_ == stopAt) break;
      if (isOp(P::LParen)) {
        size_t group = i_;
        const Token& lp = cur();
        next();
        ExprList args = argumentList();
        expectOp(P::RParen, ErrExpectedRParen);
        if (auto* n = dynamic_cast<NameExpr*>(e.get())) {
          e = at(std::make_unique<CallExpr>(n->sym, std::move(args)), first);
        } else if (auto* m = dynamic_cast<MemberExpr*>(e.get()); m && !m->parens) {
          m->args = std::move(args);
          m->parens = true;
        } else {
          e = at(std::make_unique<IndexExpr>(std::move(e), std::move(args)), lp);
        }
        if (lastGroup) *lastGroup = group;
        continue;
      }
      if (isOp(P::Dot) && !cur().spaceBefore) {
        if (auto* n = dynamic_cast<NameExpr*>(e.get())) n->sym->callOnly = false;
        if (auto* c = dynamic_cast<CallExpr*>(e.get())) c->sym->callOnly = false;
        const Token& d = cur();
        next();
        e = at(std::make_unique<MemberExpr>(std::move(e), memberName()), d);
        if (lastGroup) *lastGroup = SIZE_MAX;
        continue;
      }
      break;
    }
    return e;
  }
};

Value* newGlobal(Runtime& rt, const QString& key) {
  rt.globals.emplace_back();
  Value* cell = &rt.globals.back();
  GlobalName g;
  g.kind = Sym::Global;
  g.cell = cell;
  rt.names.insert(key, g);
  return cell;
}

}  // namespace

std::unique_ptr<Chunk> parseChunk(const QString& src, const Runtime& rt) {
  auto chunk = std::make_unique<Chunk>();
  Parser p(tokenize(src), *chunk, rt);
  p.parseProgram();
  return chunk;
}

ExprPtr parseExpression(const QString& src, Chunk& chunk, const Runtime& rt) {
  Parser p(tokenize(src), chunk, rt);
  return p.parseSingleExpression();
}

void link(Runtime& rt, Chunk& c, bool implicit) {
  bool mayCreate = implicit && !c.optionExplicit;
  for (const auto& p : c.procs) {
    GlobalName g;
    g.kind = Sym::Proc;
    g.proc = p.get();
    rt.names.insert(p->name.toLower(), g);
  }
  for (const auto& [sym, value] : c.globalConsts) {
    GlobalName g;
    g.kind = Sym::Const;
    g.constant = value;
    rt.names.insert(sym->key, g);
  }
  for (Sym* s : c.globalVars) {
    auto it = rt.names.constFind(s->key);
    Value* cell = it != rt.names.constEnd() && it->kind == Sym::Global ? it->cell
                                                                        : newGlobal(rt, s->key);
    s->kind = Sym::Global;
    s->cell = cell;
  }
  auto resolve = [&](Sym& s, Scope* local) {
    if (s.kind != Sym::Unresolved) return;
    if (rt.bindLate(s)) return;
    if ((mayCreate && !s.callOnly) || (implicit && s.redim)) {
      if (local) {
        local->makeLocal(&s);
      } else {
        s.kind = Sym::Global;
        s.cell = newGlobal(rt, s.key);
      }
    }
  };
  for (const auto& s : c.globalScope.owned) resolve(*s, nullptr);
  for (const auto& p : c.procs)
    for (const auto& s : p->scope.owned) resolve(*s, &p->scope);
}

}  // namespace script
