// The compiled form of a script: the tree the parser built, rewritten once it is linked. A call
// of a procedure is bound to it, with what passing its arguments and running its body needs
// known beforehand. Every rewritten node keeps the tree's own, which runs where a name no
// longer stands for what it stood for when it was compiled.

#include "platform/script/Nodes.h"

#include <algorithm>

namespace script {

namespace {

// A call of a user procedure known when compiling: `f(a, b)`, `Linha s`.
struct CompiledCall : Expr {
  std::unique_ptr<CallExpr> call;
  const Procedure* proc;
  CallPlan plan;
  CompiledCall(std::unique_ptr<CallExpr> c, const Procedure* p) : call(std::move(c)), proc(p) {
    line = call->line;
    col = call->col;
  }
  Value eval(Runtime& rt) const override {
    const Sym& s = *call->sym;
    if (s.kind != Sym::Proc || s.proc != proc) return call->eval(rt);
    return callWithArgs(rt, *proc, call->args, &plan);
  }
  Value* ref(Runtime& rt, Value& keep) const override { return call->ref(rt, keep); }
  void assign(Runtime& rt, Value&& v, bool set) const override { call->assign(rt, std::move(v), set); }
};

// `Space(n)` as a part of a text join (SpaceRun).
struct CompiledSpace : SpaceRun {
  std::unique_ptr<CallExpr> call;
  const Builtin* space;
  CompiledSpace(std::unique_ptr<CallExpr> c, const Builtin* b) : call(std::move(c)), space(b) {
    line = call->line;
    col = call->col;
  }
  Value eval(Runtime& rt) const override { return call->eval(rt); }
  Value* ref(Runtime& rt, Value& keep) const override { return call->ref(rt, keep); }
  void assign(Runtime& rt, Value&& v, bool set) const override { call->assign(rt, std::move(v), set); }
  // Its argument as Runtime::callBuiltin gives a built-in of one argument its value.
  qsizetype count(Runtime& rt) const override {
    const Sym& s = *call->sym;
    if (s.kind != Sym::Builtin || s.builtin != space) return -1;
    const Expr& a = *call->args.front();
    auto large = [&](const Value& v) {
      if (v.isString() && v.str().size() >= kLargeText) rt.charge(quint64(v.str().size()) >> 9);
    };
    const Value* kept = a.peek(rt);
    if (kept && !kept->isObject()) {
      large(*kept);
      return textLength(*kept);
    }
    Value v = kept ? ops::deref(*kept) : a.eval(rt);
    if (v.isObject()) v = ops::deref(v);
    large(v);
    return textLength(v);
  }
};

// `IsNull(x) Or IsEmpty(x)` (either way round) of one variable x: its kind read once. Where x
// holds a large text, an object whose default value is not kept in place, or no longer names
// a variable, or a name no longer stands for its built-in, the tree's own runs.
struct CompiledNullOrEmpty : Expr {
  std::unique_ptr<BinaryExpr> test;
  const CallExpr* first;
  const CallExpr* second;
  const NameExpr* x;
  const Builtin* isNull;
  const Builtin* isEmpty;
  CompiledNullOrEmpty(std::unique_ptr<BinaryExpr> b, const Builtin* n, const Builtin* e)
      : test(std::move(b)), isNull(n), isEmpty(e) {
    line = test->line;
    col = test->col;
    first = static_cast<const CallExpr*>(test->l.get());
    second = static_cast<const CallExpr*>(test->r.get());
    x = static_cast<const NameExpr*>(first->args.front().get());
  }
  static bool bound(const CallExpr& c, const Builtin* b) {
    return c.sym->kind == Sym::Builtin && c.sym->builtin == b;
  }
  Value eval(Runtime& rt) const override {
    const bool nullFirst = bound(*first, isNull);
    if (!(nullFirst ? bound(*second, isEmpty) : bound(*first, isEmpty) && bound(*second, isNull)))
      return test->eval(rt);
    const Value* kept = x->peek(rt);
    if (!kept || (kept->isString() && kept->str().size() >= kLargeText)) return test->eval(rt);
    if (!kept->isObject()) return Value::boolean(kept->isNull() || kept->isEmpty());
    Value kind;
    if (!ops::defaultKind(*kept, kind)) return test->eval(rt);
    return Value::boolean(kind.isNull() || kind.isEmpty());
  }
};

// The parts of a join that are `Space(n)`, made runs of spaces (at most 16 parts: joinParts).
void compileSpaces(ExprList& parts, std::vector<const SpaceRun*>& spaces) {
  static const Builtin* const space = findBuiltin(QStringLiteral("space"));
  if (parts.size() > 16) return;
  std::vector<const SpaceRun*> found(parts.size(), nullptr);
  bool any = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    auto* c = dynamic_cast<CallExpr*>(parts[i].get());
    if (!c || c->sym->kind != Sym::Builtin || c->sym->builtin != space || c->args.size() != 1) continue;
    auto run = std::make_unique<CompiledSpace>(std::unique_ptr<CallExpr>(static_cast<CallExpr*>(parts[i].release())), space);
    found[i] = run.get();
    parts[i] = std::move(run);
    any = true;
  }
  if (any) spaces = std::move(found);
}

// Expressions whose reference is always none (Expr::ref): their value is passed as it is. A
// call of a built-in or a procedure names no storage (a name bound once stays bound).
bool valueOnly(const Expr* e) {
  if (const auto* c = dynamic_cast<const CallExpr*>(e))
    return c->sym->kind == Sym::Builtin || c->sym->kind == Sym::Proc || c->sym->isReturn;
  return dynamic_cast<const CompiledCall*>(e) || dynamic_cast<const LiteralExpr*>(e) || dynamic_cast<const ConcatExpr*>(e) ||
         dynamic_cast<const BinaryExpr*>(e) || dynamic_cast<const NegExpr*>(e) ||
         dynamic_cast<const NotExpr*>(e) || dynamic_cast<const IsExpr*>(e) ||
         dynamic_cast<const ParenExpr*>(e) || dynamic_cast<const MemberExpr*>(e) ||
         dynamic_cast<const CompiledNullOrEmpty*>(e);
}

// The statement `Name = value` of function p that is the whole of block b, or (from > 0) b's
// last statement.
const AssignStmt* resultOnly(const Procedure& p, const Block& b, size_t from = 0) {
  if (!p.isFunction || b.size() != from + 1) return nullptr;
  const auto* a = dynamic_cast<const AssignStmt*>(b.back().get());
  if (!a || a->set) return nullptr;
  const auto* n = dynamic_cast<const NameExpr*>(a->target.get());
  if (!n || n->sym->kind != Sym::Local || n->sym->slot != p.returnSlot) return nullptr;
  return a;
}

// A statement that stores into a variable or declares one, and neither leaves the procedure
// nor changes how its errors are handled.
bool storesOnly(const Stmt* s) {
  if (const auto* d = dynamic_cast<const DimStmt*>(s)) return !d->redim;
  return dynamic_cast<const AssignStmt*>(s) || dynamic_cast<const AppendStmt*>(s);
}

// How a call runs p's body when it is one such statement, or one If of them, after statements
// that only store (storesOnly).
void planBody(const Procedure& p, CallPlan& plan) {
  if (!p.isFunction || p.body.empty()) return;
  size_t before = 0;
  while (before + 1 < p.body.size() && storesOnly(p.body[before].get())) ++before;
  if (before + 1 != p.body.size()) return;
  plan.before = before;
  if (const AssignStmt* a = resultOnly(p, p.body, before)) {
    plan.result = &a->value;
    plan.resultStmt = a;
    return;
  }
  const auto* f = dynamic_cast<const IfStmt*>(p.body.back().get());
  if (!f) return;
  std::vector<std::pair<const ExprPtr*, const Stmt*>> choices;
  for (const auto& [cond, body] : f->arms) {
    const AssignStmt* a = resultOnly(p, body);
    if (!a) return;
    choices.emplace_back(&cond, a);
  }
  const AssignStmt* otherwise = nullptr;
  if (!f->otherwise.empty() && !(otherwise = resultOnly(p, f->otherwise))) return;
  plan.choiceStmt = f;
  plan.choices = std::move(choices);
  plan.otherwise = otherwise;
}

// `IsNull(x) Or IsEmpty(x)` made one test (CompiledNullOrEmpty).
void compileNullOrEmpty(ExprPtr& e) {
  static const Builtin* const isNull = findBuiltin(QStringLiteral("isnull"));
  static const Builtin* const isEmpty = findBuiltin(QStringLiteral("isempty"));
  auto* b = static_cast<BinaryExpr*>(e.get());
  if (b->op != ops::Op::Or) return;
  auto* l = dynamic_cast<CallExpr*>(b->l.get());
  auto* r = dynamic_cast<CallExpr*>(b->r.get());
  if (!l || !r || l->args.size() != 1 || r->args.size() != 1) return;
  auto is = [](const CallExpr* c, const Builtin* f) {
    return c->sym->kind == Sym::Builtin && c->sym->builtin == f;
  };
  if (!((is(l, isNull) && is(r, isEmpty)) || (is(l, isEmpty) && is(r, isNull)))) return;
  auto* a = dynamic_cast<NameExpr*>(l->args.front().get());
  auto* c = dynamic_cast<NameExpr*>(r->args.front().get());
  if (!a || !c || a->sym != c->sym) return;
  e = std::make_unique<CompiledNullOrEmpty>(std::unique_ptr<BinaryExpr>(static_cast<BinaryExpr*>(e.release())),
                                            isNull, isEmpty);
}

void compileList(ExprList& list) {
  for (ExprPtr& e : list) compile(e);
}

void compileBlock(Block& b);

void compileStmt(Stmt* s) {
  if (auto* x = dynamic_cast<ExprStmt*>(s)) {
    compile(x->e);
  } else if (auto* x = dynamic_cast<AssignStmt*>(s)) {
    compile(x->target);
    compile(x->value);
  } else if (auto* x = dynamic_cast<AppendStmt*>(s)) {
    compileList(x->parts);
    compileSpaces(x->parts, x->spaces);
  } else if (auto* x = dynamic_cast<IfStmt*>(s)) {
    for (auto& [cond, body] : x->arms) {
      compile(cond);
      compileBlock(body);
    }
    compileBlock(x->otherwise);
  } else if (auto* x = dynamic_cast<ForStmt*>(s)) {
    compile(x->var);
    compile(x->from);
    compile(x->to);
    compile(x->step);
    compileBlock(x->body);
  } else if (auto* x = dynamic_cast<ForEachStmt*>(s)) {
    compile(x->var);
    compile(x->collection);
    compileBlock(x->body);
  } else if (auto* x = dynamic_cast<DoStmt*>(s)) {
    compile(x->cond);
    compileBlock(x->body);
  } else if (auto* x = dynamic_cast<SelectStmt*>(s)) {
    compile(x->subject);
    for (auto& c : x->cases) {
      for (CaseTest& t : c.tests) {
        compile(t.a);
        compile(t.b);
      }
      compileBlock(c.body);
    }
    compileBlock(x->otherwise);
  } else if (auto* x = dynamic_cast<DimStmt*>(s)) {
    for (auto& it : x->items) {
      compile(it.target);
      compileList(it.bounds);
    }
  } else if (auto* x = dynamic_cast<EraseStmt*>(s)) {
    compileList(x->targets);
  } else if (auto* x = dynamic_cast<WithStmt*>(s)) {
    compile(x->object);
    compileBlock(x->body);
  }
}

void compileBlock(Block& b) {
  for (StmtPtr& s : b) compileStmt(s.get());
}

// Which parameters of a procedure its body only reads as values: tests (IsNull), converts
// (CStr), joins, computes with, or passes to a procedure that does no more. Worked out only for
// a body that runs no script code and touches no object (no member, no element, no call but of
// built-ins and of such procedures, no loop, no error handling), so that nothing can change an
// argument's value between the call and its reads.
struct ValueReads {
  const Procedure& p;
  std::vector<const Procedure*>& open;   // being worked out: a call back into one is not followed
  quint64 epoch;
  quint32 values;                        // parameters not yet seen used but as values

  int param(const Expr* e) const {
    const auto* n = dynamic_cast<const NameExpr*>(e);
    if (!n || n->sym->kind != Sym::Local || n->sym->slot >= p.params() || n->sym->slot >= 32) return -1;
    return n->sym->slot;
  }
  void notValue(const Expr* e) {
    const int i = param(e);
    if (i >= 0) values &= ~(quint32(1) << i);
  }
  bool proc(const Procedure& q) {
    if (std::find(open.begin(), open.end(), &q) != open.end()) return false;
    work(q, epoch, open);
    return q.valuesPure;
  }
  // e, where only its value is used when `asValue`: false when running it may run script code
  // or touch an object.
  bool expr(const Expr* e, bool asValue) {
    if (!e) return true;
    if (!asValue) notValue(e);
    if (dynamic_cast<const LiteralExpr*>(e)) return true;
    if (const auto* n = dynamic_cast<const NameExpr*>(e)) {
      switch (n->sym->kind) {
        case Sym::Local:
        case Sym::Global:
        case Sym::Const:
        case Sym::Builtin: return true;
        case Sym::Proc: return n->sym->proc && n->sym->proc->params() == 0 && proc(*n->sym->proc);
        case Sym::Unresolved: return false;
      }
      return false;
    }
    if (const auto* c = dynamic_cast<const CompiledCall*>(e)) return call(*c->call);
    if (const auto* c = dynamic_cast<const CompiledSpace*>(e)) return call(*c->call);
    if (const auto* c = dynamic_cast<const CallExpr*>(e)) return call(*c);
    if (const auto* c = dynamic_cast<const CompiledNullOrEmpty*>(e)) return expr(c->test.get(), true);
    if (const auto* b = dynamic_cast<const BinaryExpr*>(e)) return expr(b->l.get(), true) && expr(b->r.get(), true);
    if (const auto* x = dynamic_cast<const NegExpr*>(e)) return expr(x->e.get(), true);
    if (const auto* x = dynamic_cast<const NotExpr*>(e)) return expr(x->e.get(), true);
    if (const auto* x = dynamic_cast<const ParenExpr*>(e)) return expr(x->e.get(), true);
    if (const auto* c = dynamic_cast<const ConcatExpr*>(e)) return list(c->parts);
    return false;   // a member, an element, Is, New
  }
  bool list(const ExprList& parts) {
    for (const ExprPtr& x : parts)
      if (!expr(x.get(), true)) return false;
    return true;
  }
  bool call(const CallExpr& c) {
    const Sym& s = *c.sym;
    if (s.kind == Sym::Builtin) {
      for (const ExprPtr& a : c.args)
        if (!expr(a.get(), !s.builtin->keepObjects)) return false;
      return true;
    }
    if (s.kind != Sym::Proc || !s.proc || s.isReturn || int(c.args.size()) != s.proc->params()) return false;
    const Procedure& q = *s.proc;
    if (!proc(q)) return false;
    for (size_t j = 0; j < c.args.size(); ++j)
      if (!expr(c.args[j].get(), j < 32 && ((q.valueParams >> j) & 1))) return false;
    return true;
  }
  bool stmt(const Stmt* s) {
    if (const auto* a = dynamic_cast<const AssignStmt*>(s)) {
      const auto* t = dynamic_cast<const NameExpr*>(a->target.get());
      if (a->set || !t || t->sym->kind != Sym::Local) return false;
      notValue(t);
      return expr(a->value.get(), param(a->value.get()) < 0);   // a parameter copied whole is not
    }
    if (const auto* a = dynamic_cast<const AppendStmt*>(s)) {
      const auto* t = dynamic_cast<const NameExpr*>(a->target.get());
      if (!t || t->sym->kind != Sym::Local) return false;
      notValue(t);
      return list(a->parts);
    }
    if (const auto* f = dynamic_cast<const IfStmt*>(s)) {
      for (const auto& [cond, body] : f->arms)
        if (!expr(cond.get(), true) || !block(body)) return false;
      return block(f->otherwise);
    }
    if (const auto* x = dynamic_cast<const SelectStmt*>(s)) {
      if (!expr(x->subject.get(), true)) return false;
      for (const auto& c : x->cases) {
        for (const CaseTest& t : c.tests)
          if (!expr(t.a.get(), true) || !expr(t.b.get(), true)) return false;
        if (!block(c.body)) return false;
      }
      return block(x->otherwise);
    }
    if (const auto* d = dynamic_cast<const DimStmt*>(s)) {
      if (d->redim) return false;
      for (const auto& it : d->items)
        if (!it.bounds.empty()) return false;
      return true;
    }
    if (const auto* x = dynamic_cast<const ExprStmt*>(s)) return expr(x->e.get(), true);
    return dynamic_cast<const ExitStmt*>(s) != nullptr;
  }
  bool block(const Block& b) {
    for (const StmtPtr& s : b)
      if (!stmt(s.get())) return false;
    return true;
  }
  static void work(const Procedure& p, quint64 epoch, std::vector<const Procedure*>& open) {
    if (p.valuesEpoch == epoch) return;
    open.push_back(&p);
    ValueReads r{p, open, epoch, p.params() >= 32 ? ~quint32(0) : (quint32(1) << p.params()) - 1};
    const bool pure = r.block(p.body);
    open.pop_back();
    p.valuesPure = pure;
    p.valueParams = pure ? r.values : 0;
    p.valuesEpoch = epoch;
  }
};

}  // namespace

quint32 valueParams(const Procedure& p, quint64 epoch) {
  if (p.valuesEpoch != epoch) {
    std::vector<const Procedure*> open;
    ValueReads::work(p, epoch, open);
  }
  return p.valueParams;
}

void compile(ExprPtr& e) {
  Expr* x = e.get();
  if (!x) return;
  if (auto* c = dynamic_cast<CallExpr*>(x)) {
    compileList(c->args);
    const Sym& s = *c->sym;
    if (s.kind == Sym::Proc && s.proc && int(c->args.size()) == s.proc->params()) {
      const Procedure* p = s.proc;
      auto cc = std::make_unique<CompiledCall>(std::unique_ptr<CallExpr>(static_cast<CallExpr*>(e.release())), p);
      for (const ExprPtr& a : cc->call->args)
        cc->plan.args.push_back(valueOnly(a.get())                           ? CallPlan::Plain
                                : dynamic_cast<const NameExpr*>(a.get()) ? CallPlan::Name
                                                                         : CallPlan::Any);
      planBody(*p, cc->plan);
      e = std::move(cc);
    }
  } else if (auto* m = dynamic_cast<MemberExpr*>(x)) {
    compile(m->base);
    compileList(m->args);
  } else if (auto* i = dynamic_cast<IndexExpr*>(x)) {
    compile(i->base);
    compileList(i->args);
  } else if (auto* p = dynamic_cast<ParenExpr*>(x)) {
    compile(p->e);
  } else if (auto* n = dynamic_cast<NegExpr*>(x)) {
    compile(n->e);
  } else if (auto* n = dynamic_cast<NotExpr*>(x)) {
    compile(n->e);
  } else if (auto* b = dynamic_cast<BinaryExpr*>(x)) {
    compile(b->l);
    compile(b->r);
    compileNullOrEmpty(e);
  } else if (auto* b = dynamic_cast<IsExpr*>(x)) {
    compile(b->l);
    compile(b->r);
  } else if (auto* c = dynamic_cast<ConcatExpr*>(x)) {
    compileList(c->parts);
    compileSpaces(c->parts, c->spaces);
  }
}

void compile(Chunk& chunk) {
  if (chunk.compiled) return;
  chunk.compiled = true;
  compileBlock(chunk.code);
  for (const auto& p : chunk.procs) compileBlock(p->body);
}

}  // namespace script
