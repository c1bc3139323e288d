#pragma once
// The expression and statement nodes; built by the parser, run by the interpreter.

#include "platform/script/Ast.h"

namespace script {

// The arguments of a host object's member as the host takes them. When every one is a
// constant (rs("descr")) the list is made once, at the first call, and kept.
struct HostArgs {
  enum State : quint8 { Unknown, Fixed, Varying };
  mutable State state = Unknown;
  mutable QVariantList fixed;
  // What the member gave with the fixed list, for as long as the object gives the same key
  // (Object::keptKey): 0 when nothing is kept.
  mutable quint64 key = 0;
  mutable int keyMember = 0;
  mutable Value value;
  // The runtime's clearing these were found in (Runtime::epoch): a text parsed once and run
  // again after a Reset finds them again, as a text parsed anew would.
  mutable quint64 epoch = 0;
  void renew(quint64 e) const {
    if (epoch == e) return;
    state = Unknown;
    fixed.clear();
    key = 0;
    keyMember = 0;
    value = Value();
    epoch = e;
  }
};

// ---- expressions ----

struct LiteralExpr : Expr {
  Value v;
  explicit LiteralExpr(Value value) : v(std::move(value)) { kept_ = Kept::Literal; }
  Value eval(Runtime&) const override { return v; }
  ops::Hard hard() const override;
  bool constant(Value& out) const override { out = v; return true; }
};

// A name without parentheses: a variable, a constant, or a call without arguments.
struct NameExpr : Expr {
  Sym* sym;
  explicit NameExpr(Sym* s) : sym(s) { kept_ = Kept::Name; }
  Value eval(Runtime& rt) const override;
  Value* ref(Runtime& rt, Value& keep) const override;
  void assign(Runtime& rt, Value&& v, bool set) const override;
  bool constant(Value& out) const override;
  ops::Hard hard() const override;
  const Value* kept(Runtime& rt) const {
    switch (sym->kind) {
      case Sym::Local: return rt.frame->locals[sym->slot];
      case Sym::Global: return sym->cell;
      case Sym::Const: return &sym->constant;
      default: return nullptr;
    }
  }
};

inline const Value* Expr::peek(Runtime& rt) const {
  switch (kept_) {
    case Kept::None: break;
    case Kept::Literal: return &static_cast<const LiteralExpr*>(this)->v;
    case Kept::Name: return static_cast<const NameExpr*>(this)->kept(rt);
  }
  return nullptr;
}

// How hard a kept value is for a comparison (ops::relational): a text, a number, or neither.
inline ops::Hard hardnessOf(const Value& v) {
  if (v.isString()) return ops::Hard::Text;
  if (v.isNumeric() && !v.isEmpty()) return ops::Hard::Number;
  return ops::Hard::None;
}

inline ops::Hard Expr::hardness() const {
  switch (kept_) {
    case Kept::None: break;
    case Kept::Literal: return hardnessOf(static_cast<const LiteralExpr*>(this)->v);
    case Kept::Name: {
      const Sym& s = *static_cast<const NameExpr*>(this)->sym;
      return s.kind == Sym::Const ? hardnessOf(s.constant) : ops::Hard::None;
    }
  }
  return hard();
}

inline bool Expr::peekFixed() const {
  switch (kept_) {
    case Kept::None: break;
    case Kept::Literal: return true;
    case Kept::Name: return static_cast<const NameExpr*>(this)->sym->kind == Sym::Const;
  }
  return false;
}

// A name with parentheses: a call, an array element, or an object's default member.
struct CallExpr : Expr {
  Sym* sym;
  ExprList args;
  HostArgs host;
  CallExpr(Sym* s, ExprList a) : sym(s), args(std::move(a)) {}
  Value eval(Runtime& rt) const override;
  Value* ref(Runtime& rt, Value& keep) const override;
  void assign(Runtime& rt, Value&& v, bool set) const override;
};

// `base.name` or `base.name(args)`; a null base is the object of the enclosing With.
struct MemberExpr : Expr {
  ExprPtr base;
  QString name;
  ExprList args;
  HostArgs host;
  bool parens = false;      // written with an argument list in parentheses
  mutable const std::type_info* cachedType = nullptr;
  mutable int cachedId = -1;
  MemberExpr(ExprPtr b, QString n) : base(std::move(b)), name(std::move(n)) {}
  Value eval(Runtime& rt) const override;
  void assign(Runtime& rt, Value&& v, bool set) const override;
  Object* target(Runtime& rt, Value& holder) const;
  int memberOf(Object* o) const;
};

// `expr(args)` on anything but a name: an element of an array value, a default member.
struct IndexExpr : Expr {
  ExprPtr base;
  ExprList args;
  HostArgs host;
  IndexExpr(ExprPtr b, ExprList a) : base(std::move(b)), args(std::move(a)) {}
  Value eval(Runtime& rt) const override;
  Value* ref(Runtime& rt, Value& keep) const override;
  void assign(Runtime& rt, Value&& v, bool set) const override;
};

// `(expr)`: a value, never a reference (so a by-reference argument in parentheses is
// passed by value).
struct ParenExpr : Expr {
  ExprPtr e;
  explicit ParenExpr(ExprPtr x) : e(std::move(x)) {}
  Value eval(Runtime& rt) const override { return e->eval(rt); }
  ops::Hard hard() const override { return e->hard(); }
  bool constant(Value& out) const override { return e->constant(out); }
};

struct NegExpr : Expr {
  ExprPtr e;
  explicit NegExpr(ExprPtr x) : e(std::move(x)) {}
  Value eval(Runtime& rt) const override { return ops::neg(e->eval(rt)); }
  ops::Hard hard() const override { return e->hard(); }
  bool constant(Value& out) const override;
};

struct NotExpr : Expr {
  ExprPtr e;
  explicit NotExpr(ExprPtr x) : e(std::move(x)) {}
  Value eval(Runtime& rt) const override { return ops::logicNot(e->eval(rt)); }
  bool constant(Value& out) const override;
};

struct BinaryExpr : Expr {
  ops::Op op;
  ExprPtr l, r;
  BinaryExpr(ops::Op o, ExprPtr a, ExprPtr b) : op(o), l(std::move(a)), r(std::move(b)) {}
  Value eval(Runtime& rt) const override;
  bool constant(Value& out) const override;
  Value apply(const Value& a, const Value& b) const;
};

struct IsExpr : Expr {
  ExprPtr l, r;
  IsExpr(ExprPtr a, ExprPtr b) : l(std::move(a)), r(std::move(b)) {}
  Value eval(Runtime& rt) const override;
};

// a & b & c ...: Null only when every part is Null.
// A part of a text join that is a run of spaces, `Space(n)`, in the compiled form: the join
// writes the spaces into its text, they are not made as a text of their own.
struct SpaceRun : Expr {
  // The number of spaces as Space would take it (its argument evaluated, converted and checked
  // as it would be), or -1 when the name no longer stands for the built-in: `eval` it then.
  virtual qsizetype count(Runtime& rt) const = 0;
};

struct ConcatExpr : Expr {
  ExprList parts;
  std::vector<const SpaceRun*> spaces;   // compiled form: per part, its run of spaces or nullptr
  Value eval(Runtime& rt) const override;
  bool constant(Value& out) const override;
};

struct NewExpr : Expr {
  QString name;
  Value eval(Runtime& rt) const override;
};

// ---- statements ----

struct ExprStmt : Stmt {
  ExprPtr e;
  Flow exec(Runtime& rt) const override {
    e->eval(rt);
    return Flow::Normal;
  }
};

struct AssignStmt : Stmt {
  ExprPtr target, value;
  bool set = false;
  Flow exec(Runtime& rt) const override;
};

// `x = x & a & b`: appends to x's text in place.
struct AppendStmt : Stmt {
  ExprPtr target;       // a NameExpr of a variable
  ExprList parts;       // what follows `x &`
  std::vector<const SpaceRun*> spaces;   // as ConcatExpr's
  Flow exec(Runtime& rt) const override;
};

struct IfStmt : Stmt {
  std::vector<std::pair<ExprPtr, Block>> arms;
  Block otherwise;
  Flow exec(Runtime& rt) const override;
};

struct ForStmt : Stmt {
  ExprPtr var, from, to, step;
  Block body;
  Flow exec(Runtime& rt) const override;
};

struct ForEachStmt : Stmt {
  ExprPtr var, collection;
  Block body;
  Flow exec(Runtime& rt) const override;
};

struct DoStmt : Stmt {
  ExprPtr cond;           // none: an endless loop left by Exit Do
  bool until = false;     // Until instead of While
  bool post = false;      // the test after the body
  bool wend = false;      // While ... Wend: an Exit Do inside leaves the enclosing Do, not this loop
  Block body;
  Flow exec(Runtime& rt) const override;
};

struct CaseTest {
  enum Kind : quint8 { Equal, Range, Compare } kind = Equal;
  ops::Op op = ops::Op::Eq;
  ExprPtr a, b;
};

struct SelectStmt : Stmt {
  ExprPtr subject;
  struct Case {
    std::vector<CaseTest> tests;
    Block body;
  };
  std::vector<Case> cases;
  Block otherwise;
  Flow exec(Runtime& rt) const override;
};

struct ExitStmt : Stmt {
  Flow flow;
  explicit ExitStmt(Flow f) : flow(f) {}
  Flow exec(Runtime&) const override { return flow; }
};

struct OnErrorStmt : Stmt {
  bool resumeNext = false;
  Flow exec(Runtime& rt) const override;
};

// Dim a(2, 3) and ReDim [Preserve] a(n)
struct DimStmt : Stmt {
  struct Item {
    ExprPtr target;
    ExprList bounds;    // empty: a dynamic array without elements (`Dim a()`)
  };
  std::vector<Item> items;
  bool redim = false;
  bool preserve = false;
  Flow exec(Runtime& rt) const override;
};

struct EraseStmt : Stmt {
  ExprList targets;
  Flow exec(Runtime& rt) const override;
};

struct WithStmt : Stmt {
  ExprPtr object;
  Block body;
  Flow exec(Runtime& rt) const override;
};

}  // namespace script
