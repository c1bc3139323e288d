// The tree-walking interpreter: evaluation of expressions, execution of statements,
// procedure calls with by-reference arguments, the Err object and the time-out.

#include "platform/script/Errors.h"
#include "platform/script/Nodes.h"
#include "platform/script/Object.h"
#include "platform/script/VbBridge.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <malloc.h>
#include <new>

namespace script {

using ops::fail;

namespace {

// Pointers to values, a few on the stack, more on the heap.
template <int N>
class Pointers {
 public:
  explicit Pointers(int n) {
    if (n > N) {
      heap_.reset(new Value*[size_t(n)]);
      p_ = heap_.get();
    }
  }
  Pointers(const Pointers&) = delete;
  Pointers& operator=(const Pointers&) = delete;
  Value*& operator[](int i) { return p_[i]; }
  Value** data() { return p_; }

 private:
  Value* inline_[N];
  std::unique_ptr<Value*[]> heap_;
  Value** p_ = inline_;
};

// Values made one after the other where they stay (at most the capacity given), a few on the
// stack, more on the heap: each is made from what it holds, not made empty and assigned.
template <int N>
class Values {
 public:
  explicit Values(int capacity) {
    if (capacity > N) {
      heap_.reset(static_cast<Value*>(::operator new(sizeof(Value) * size_t(capacity))));
      p_ = heap_.get();
    }
  }
  ~Values() {
    while (n_ > 0) p_[--n_].~Value();
  }
  Values(const Values&) = delete;
  Values& operator=(const Values&) = delete;
  // Where the next value is made (new (vals.next()) Value(...)), then counted by made().
  void* next() { return p_ + n_; }
  Value& made() { return p_[n_++]; }
  Value* data() { return p_; }

 private:
  struct Free {
    void operator()(Value* p) const { ::operator delete(p); }
  };
  alignas(Value) unsigned char inline_[sizeof(Value) * N];
  std::unique_ptr<Value, Free> heap_;
  Value* p_ = reinterpret_cast<Value*>(inline_);
  int n_ = 0;
};

[[noreturn]] void rethrowForeign(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e)) fail(ErrOutOfMemory);
  throw vb::Error(vb::ErrInvalidCall, QString::fromUtf8(e.what()));
}

// The arguments for the host: the kept list when they are all constants, else `scratch`
// filled with their values.
const QVariantList& hostArgs(Runtime& rt, const ExprList& args, const HostArgs& kept, QVariantList& scratch) {
  kept.renew(rt.epoch);
  if (kept.state == HostArgs::Unknown) {
    QVariantList fixed;
    fixed.reserve(qsizetype(args.size()));
    for (const auto& e : args) {
      Value v;
      if (!e->constant(v) || v.isObject() || v.isArray()) break;
      fixed.append(bridge::toVariant(v));
    }
    if (fixed.size() == qsizetype(args.size())) {
      kept.fixed = std::move(fixed);
      kept.state = HostArgs::Fixed;
    } else {
      kept.state = HostArgs::Varying;
    }
  }
  if (kept.state == HostArgs::Fixed) return kept.fixed;
  scratch.reserve(qsizetype(args.size()));
  for (const auto& e : args) scratch.append(bridge::toVariant(e->eval(rt)));
  return scratch;
}

Value invokeHost(Object* o, int id, const QVariantList& args) {
  try {
    return bridge::fromVariant(o->invoke(id, args));
  } catch (const vb::Error&) {
    throw;
  } catch (const Abort&) {
    throw;
  } catch (const std::exception& e) {
    rethrowForeign(e);
  }
}

void assignHost(Object* o, int id, const QVariantList& args, const Value& v) {
  try {
    o->assign(id, args, bridge::toVariant(v));
  } catch (const vb::Error&) {
    throw;
  } catch (const Abort&) {
    throw;
  } catch (const std::exception& e) {
    rethrowForeign(e);
  }
}

// A member whose arguments are the kept constant list: the value the site kept while the
// object gives the same key, else the member's.
Value invokeFixed(Object* o, int id, const HostArgs& kept) {
  const quint64 key = o->keptKey(id, kept.fixed);
  if (key && key == kept.key && id == kept.keyMember) return kept.value;
  Value v = invokeHost(o, id, kept.fixed);
  if (key) {
    kept.value = v;
    kept.key = key;
    kept.keyMember = id;
  }
  return v;
}

constexpr int kMaxDims = 60;

struct Subscripts {
  std::array<qint32, kMaxDims> v;
  int n;
};

// Evaluated before the array is looked at: a subscript may call code that changes it.
Subscripts subscripts(Runtime& rt, const ExprList& args) {
  Subscripts s;
  s.n = int(args.size());
  if (s.n > kMaxDims) fail(vb::ErrSubscript);
  for (int k = 0; k < s.n; ++k) s.v[size_t(k)] = ops::toLong(args[size_t(k)]->eval(rt));
  return s;
}

Value& element(const Value& base, const Subscripts& s) {
  if (!base.isArray()) fail(vb::ErrTypeMismatch);
  Array& a = *base.arr();
  return a.data[a.offset(s.v.data(), s.n)];
}

// base(args): an element of an array, or an object's default member.
Value indexValue(Runtime& rt, const Value& base, const ExprList& args, const HostArgs& kept, const QString& name) {
  if (base.isArray()) {
    Subscripts s = subscripts(rt, args);
    return element(base, s);
  }
  if (base.isObject()) {
    Object* o = base.obj();
    if (!o) fail(ErrObjectNotSet);
    QVariantList scratch;
    kept.renew(rt.epoch);
    if (kept.state == HostArgs::Fixed)   // no script code runs before the call
      return invokeFixed(o, Object::DefaultMember, kept);
    ObjectPtr hold = base.objPtr();  // the arguments may change what `base` holds
    const QVariantList& a = hostArgs(rt, args, kept, scratch);
    if (kept.state == HostArgs::Fixed) return invokeFixed(o, Object::DefaultMember, kept);
    return invokeHost(o, Object::DefaultMember, a);
  }
  if (name.isEmpty()) fail(vb::ErrTypeMismatch);
  fail(vb::ErrTypeMismatch, name);
}

Value* elementRef(Runtime& rt, Value& base, const ExprList& args, Value& keep) {
  if (!base.isArray()) return nullptr;
  Subscripts s = subscripts(rt, args);
  keep = base;   // keeps the elements alive while the reference is in use
  return &element(base, s);
}

void assignIndexed(Runtime& rt, Value& base, const ExprList& args, const HostArgs& kept, Value v,
                   const QString& name) {
  if (base.isArray()) {
    Subscripts s = subscripts(rt, args);
    element(base, s) = std::move(v);
    return;
  }
  if (base.isObject()) {
    if (!base.obj()) fail(ErrObjectNotSet);
    ObjectPtr hold = base.objPtr();
    QVariantList scratch;
    assignHost(hold.get(), Object::DefaultMember, hostArgs(rt, args, kept, scratch), v);
    return;
  }
  fail(vb::ErrTypeMismatch, name);
}

}  // namespace

namespace {

// v, an object, made the value it keeps in place (a field's), when that value is no object and
// can be read now; else v stays as it is. A large text stays the object: a function that reads
// it counts it towards the time limit.
void readInPlace(Value& v) {
  Object* o = v.obj();
  if (!o) return;
  try {
    const QVariant* kept = o->defaultValueInPlace();
    if (!kept) return;
    if (kept->typeId() == QMetaType::QString &&
        static_cast<const QString*>(kept->constData())->size() >= kLargeText)
      return;
    Value r = bridge::fromVariant(*kept);
    if (!r.isObject()) v = std::move(r);
  } catch (const vb::Error&) {
  }
}

}  // namespace

Value callWithArgs(Runtime& rt, const Procedure& p, const ExprList& args, const CallPlan* plan) {
  const int n = int(args.size());
  if (n != p.params()) fail(ErrWrongArgCount, p.name);
  // The callee's cells are filled here: a by-reference argument with storage of its own points
  // at it, any other argument's value (and what keeps a reference's storage alive) is made in
  // `storage`, and the other locals start Empty.
  const int ns = p.scope.slotCount;
  Values<8> storage(n + ns);
  Pointers<8> cells(ns);
  bool arrays = false;
  quint32 objects = 0;   // arguments made here that hold an object
  // The parameters a compiled callee only reads as values: an argument that is no name is
  // passed by its value (its storage, an array's element, could not be told apart).
  const quint32 values = plan ? valueParams(p, rt.epoch) : 0;
  for (int i = 0; i < n; ++i) {
    const Expr& a = *args[size_t(i)];
    Value* r = nullptr;
    const quint8 kind = plan ? plan->args[size_t(i)] : quint8(CallPlan::Any);
    const bool byValue = kind == CallPlan::Plain || (kind == CallPlan::Any && i < 32 && ((values >> i) & 1));
    if (!p.byVal[size_t(i)] && !byValue) {
      if (kind == CallPlan::Name) {
        Value none;   // a name's storage needs nothing kept
        r = static_cast<const NameExpr&>(a).NameExpr::ref(rt, none);
      } else {
        Value& keep = *new (storage.next()) Value();
        storage.made();
        r = a.ref(rt, keep);
      }
    }
    if (!r) {
      new (storage.next()) Value(a.eval(rt));
      r = &storage.made();
      arrays = arrays || (p.byVal[size_t(i)] && r->isArray());
      if (r->isObject() && i < 32) objects |= quint32(1) << i;
    }
    cells[i] = r;
  }
  // An object the compiled callee only reads as a value (a field it tests and converts) is read
  // once here, after every argument, not at each test: nothing runs in between that could change
  // what it reads. Where the read fails, the callee reads it, and fails, as it would have.
  if (const quint32 read = objects & values) {
    for (int i = 0; i < n && i < 32; ++i)
      if ((read >> i) & 1) readInPlace(*cells[i]);
  }
  // A by-value array is copied once every argument is evaluated, as a later argument may
  // still change its elements.
  if (arrays) {
    for (int i = 0; i < n; ++i)
      if (p.byVal[size_t(i)] && cells[i]->isArray()) *cells[i] = Value::array(cells[i]->arr()->clone());
  }
  if (rt.depth >= Runtime::kMaxDepth) fail(ErrOutOfStack);
  for (int i = n; i < ns; ++i) {
    new (storage.next()) Value();
    cells[i] = &storage.made();
  }
  return rt.enter(p, cells.data(), plan);
}

namespace {

Q_ALWAYS_INLINE Value* varCell(Runtime& rt, Sym& s) {
  switch (s.kind) {
    case Sym::Local: return rt.frame->locals[s.slot];
    case Sym::Global: return s.cell;
    default: return nullptr;
  }
}

// The Err object of the script.
class ErrObject : public Object {
 public:
  explicit ErrObject(Runtime& rt) : rt_(rt) {}
  QString typeName() const override { return QStringLiteral("ErrObject"); }
  int memberId(const QString& name) const override {
    return indexOfName(name, {"Number", "Description", "Source", "Clear", "Raise", "HelpFile",
                              "HelpContext"});
  }
  QVariant invoke(int id, const QVariantList& args) override {
    if (id != 4 && !args.isEmpty()) fail(ErrWrongArgCount);
    switch (id) {
      case 0: return rt_.errNumber;
      case 1: return rt_.errDescription;
      case 2: return rt_.errSource;
      case 3: rt_.setErr(0, {}, {}); return {};
      case 4: raise(args);
      case 5: return QString();
      case 6: return 0;
    }
    fail(ErrNoSuchMember);
  }
  void assign(int id, const QVariantList& args, const QVariant& value) override {
    if (!args.isEmpty()) fail(ErrWrongArgCount);
    Value v = bridge::fromVariant(value);
    switch (id) {
      case 0: rt_.errNumber = ops::toLong(v); return;
      case 1: rt_.errDescription = ops::toText(v); return;
      case 2: rt_.errSource = ops::toText(v); return;
      default: fail(ErrNoSuchMember);
    }
  }

 private:
  [[noreturn]] void raise(const QVariantList& args) {
    if (args.isEmpty() || args.size() > 5) fail(ErrWrongArgCount);
    int number = ops::toLong(bridge::fromVariant(args[0]));
    QString source = args.size() > 1 ? ops::toText(bridge::fromVariant(args[1])) : QString();
    QString description;
    if (args.size() > 2) description = ops::toText(bridge::fromVariant(args[2]));
    if (description.isEmpty()) description = errorText(number);
    if (description.isEmpty())
      description = QStringLiteral("Erro definido pelo aplicativo ou pelo objeto");
    throw vb::Error(number, description, source);
  }
  Runtime& rt_;
};

}  // namespace

// ---- scope, runtime ----

Sym* Scope::get(const QString& key, const QString& name) {
  if (Sym* s = syms.value(key)) return s;
  auto s = std::make_unique<Sym>();
  s->key = key;
  s->name = name;
  Sym* p = s.get();
  syms.insert(key, p);
  owned.push_back(std::move(s));
  return p;
}

Runtime::Runtime() : errObject(std::make_shared<ErrObject>(*this)) { clear(); }

void Runtime::clear() {
  static std::atomic<quint64> clearings{0};
  epoch = ++clearings;
  chunks.clear();
  names.clear();
  globals.clear();
  GlobalName err;
  err.kind = Sym::Const;
  err.constant = Value::object(errObject);
  names.insert(QStringLiteral("err"), err);
  setErr(0, {}, {});
  errorPlaced = false;
  errorLine = errorCol = 0;
}

void Runtime::setErr(int number, const QString& description, const QString& source) {
  errNumber = number;
  errDescription = description;
  errSource = source;
}

namespace {

// The bytes the process's allocator has handed out and not yet taken back.
qint64 heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return qint64(m.uordblks + m.hblkhd);
}

}  // namespace

thread_local Runtime* Runtime::current = nullptr;

void guardLarge(qint64 work, qint64 extra) {
  Runtime* rt = Runtime::current;
  if (!rt) return;
  rt->checkMemory(extra);
  rt->charge(quint64(work >> 10));
}

void Runtime::startClock() {
  startTicks = ui::clock().ticks();
  steps = 0;
  nextCheck = kCheckEvery;
  heapAtStart = heapLido = heapInUse();
  pedidoDesdeLeitura = 0;
  checksSinceRead = 0;
}

void Runtime::checkTime() {
  nextCheck = steps + kCheckEvery;
  if (checkHook) checkHook();
  if (timeoutMs > 0 && ui::clock().ticks() - startTicks >= timeoutMs)
    throw Abort{ErrTimedOut, errorText(ErrTimedOut)};
  if (memoryLimit > 0 && (++checksSinceRead >= kReadMemoryEvery ||
                          heapLido + pedidoDesdeLeitura - heapAtStart > memoryLimit / 4))
    leMemoria(0);
}

void Runtime::checkMemory(qint64 extra) {
  if (memoryLimit <= 0) return;
  // Far below the ceiling by the last count and what was asked for since, the count is not
  // read again: the periodic check reads it anyway.
  pedidoDesdeLeitura += extra;
  if (heapLido + pedidoDesdeLeitura - heapAtStart <= memoryLimit / 2) return;
  leMemoria(extra);
}

void Runtime::leMemoria(qint64 extra) {
  heapLido = heapInUse();
  pedidoDesdeLeitura = 0;
  checksSinceRead = 0;
  if (heapLido + extra - heapAtStart > memoryLimit) throw Abort{ErrOutOfMemory, errorText(ErrOutOfMemory)};
}

bool Runtime::bindLate(Sym& s) {
  auto it = names.constFind(s.key);
  if (it != names.constEnd()) {
    s.kind = it->kind;
    s.cell = it->cell;
    s.constant = it->constant;
    s.proc = it->proc;
    return true;
  }
  if (const script::Builtin* b = findBuiltin(s.key)) {
    s.kind = Sym::Builtin;
    s.builtin = b;
    return true;
  }
  if (const Value* c = findConstant(s.key)) {
    s.kind = Sym::Const;
    s.constant = *c;
    return true;
  }
  return false;
}

Value Runtime::callProc(const Procedure& p, Value* const* args, int n) {
  if (n != p.params()) fail(ErrWrongArgCount, p.name);
  if (depth >= kMaxDepth) fail(ErrOutOfStack);
  int ns = p.scope.slotCount;
  Values<8> storage(ns);
  Pointers<8> cells(ns);
  for (int i = 0; i < ns; ++i) {
    if (i < n && !p.byVal[size_t(i)]) {
      cells[i] = args[i];
      continue;
    }
    if (i < n) {
      new (storage.next()) Value(*args[i]);
      Value& v = storage.made();
      if (v.isArray()) v = Value::array(v.arr()->clone());
      cells[i] = &v;
    } else {
      new (storage.next()) Value();
      cells[i] = &storage.made();
    }
  }
  return enter(p, cells.data());
}

Value Runtime::enter(const Procedure& p, Value** cells, const CallPlan* plan) {
  Frame f;
  f.locals = cells;
  f.proc = &p;
  struct Restore {
    Runtime& rt;
    Frame* saved;
    ~Restore() { rt.frame = saved; --rt.depth; }
  } restore{*this, frame};
  frame = &f;
  ++depth;
  if (plan && (plan->result || plan->choiceStmt)) {
    // The body is `Name = result` (or an If of such statements): the value of the one that
    // runs is the function's, as the statement would have stored it in the result's cell and
    // the call taken it from there. Each statement counts and names its errors as it would.
    // The statements before it run as a block runs them (no error is resumed in a new frame).
    for (size_t i = 0; i < plan->before; ++i) {
      const Stmt& b = *p.body[i];
      try {
        tick();
        b.exec(*this);
      } catch (const vb::Error&) {
        place(b);
        throw;
      } catch (const Abort&) {
        place(b);
        throw;
      }
    }
    const Stmt* s = plan->resultStmt;
    const ExprPtr* result = plan->result;
    if (!result) {
      s = plan->choiceStmt;
      try {
        tick();
        s = plan->otherwise;
        for (const auto& [cond, branch] : plan->choices) {
          if (ops::isTrue((*cond)->eval(*this))) {
            s = branch;
            break;
          }
        }
      } catch (const vb::Error&) {
        place(*plan->choiceStmt);
        throw;
      } catch (const Abort&) {
        place(*plan->choiceStmt);
        throw;
      }
      if (!s) return std::move(*cells[p.returnSlot]);
      result = &static_cast<const AssignStmt*>(s)->value;
    }
    try {
      tick();
      Value v = (*result)->eval(*this);
      if (v.isObject() || v.isArray()) v = letValue(std::move(v));
      return v;
    } catch (const vb::Error&) {
      place(*s);
      throw;
    } catch (const Abort&) {
      place(*s);
      throw;
    }
  }
  execBlock(*this, p.body);
  return p.isFunction ? std::move(*cells[p.returnSlot]) : Value();
}

Value Runtime::callBuiltin(const script::Builtin& b, const ExprList& args) {
  int n = int(args.size());
  if (n < b.minArgs || n > b.maxArgs) fail(ErrWrongArgCount, QString::fromLatin1(b.name));
  // One argument read where it is kept (a variable, a constant): the functions only read
  // their arguments and run no script code, so it is given as it is, not copied.
  if (n == 1) {
    const Value* kept = args[0]->peek(*this);
    if (kept && (b.keepObjects || !kept->isObject())) {
      if (kept->isString() && kept->str().size() >= kLargeText) charge(quint64(kept->str().size()) >> 9);
      else if (b.onText != Builtin::Call && kept->isString())
        return b.onText == Builtin::Itself ? *kept : Value::lng(qint32(kept->str().size()));
      return callBuiltinOn(b, const_cast<Value*>(kept), 1);
    }
    // Else the one value, made where it is given (an object's default value read once, or
    // only its kind).
    Value v;
    if (kept) {
      if (b.kindOnly && ops::defaultKind(*kept, v)) return callBuiltinOn(b, &v, 1);
      v = ops::deref(*kept);
    } else {
      v = args[0]->eval(*this);
      if (b.kindOnly && v.isObject()) {
        Value k;
        if (ops::defaultKind(v, k)) return callBuiltinOn(b, &k, 1);
      }
    }
    if (!b.keepObjects && v.isObject()) v = ops::deref(v);
    if (v.isString() && v.str().size() >= kLargeText) charge(quint64(v.str().size()) >> 9);
    else if (b.onText != Builtin::Call && v.isString())
      return b.onText == Builtin::Itself ? std::move(v) : Value::lng(qint32(v.str().size()));
    return callBuiltinOn(b, &v, 1);
  }
  Values<8> vals(n);
  qsizetype texts = 0;
  for (int i = 0; i < n; ++i) {
    const Expr& a = *args[size_t(i)];
    const Value* kept = a.peek(*this);
    if (!kept) new (vals.next()) Value(a.eval(*this));
    else if (kept->isObject() && !b.keepObjects) new (vals.next()) Value(ops::deref(*kept));
    else new (vals.next()) Value(*kept);
    Value& v = vals.made();
    if (!b.keepObjects && v.isObject()) v = ops::deref(v);
    if (v.isString()) texts += v.str().size();
  }
  // A function reads its texts whole: large ones count towards the time limit.
  if (texts >= kLargeText) charge(quint64(texts) >> 9);
  return callBuiltinOn(b, vals.data(), n);
}

Value Runtime::callBuiltinOn(const script::Builtin& b, Value* vals, int n) {
  try {
    return b.fn(*this, vals, n);
  } catch (const vb::Error&) {
    throw;
  } catch (const Abort&) {
    throw;
  } catch (const std::exception& e) {
    rethrowForeign(e);
  }
}

Flow execBlock(Runtime& rt, const Block& b) {
  for (const StmtPtr& s : b) {
    Flow f;
    try {
      rt.tick();
      f = s->exec(rt);
    } catch (const vb::Error& e) {
      rt.place(*s);
      if (!rt.frame->resumeNext) throw;
      rt.setErr(e.number(), describe(e), e.source().isEmpty() ? runtimeErrorSource() : e.source());
      rt.errorPlaced = false;
      continue;
    } catch (const Abort&) {
      rt.place(*s);
      throw;
    }
    if (f != Flow::Normal) return f;
  }
  return Flow::Normal;
}

Value letValue(Value v) {
  if (v.isObject()) return ops::deref(v);
  if (v.isArray() && v.refCount() > 1) {
    ArrayPtr c = v.arr()->clone();
    c->fixed = false;
    return Value::array(std::move(c));
  }
  return v;
}

void Expr::assign(Runtime&, Value&&, bool) const { fail(ErrIllegalAssignment); }

// ---- expressions ----

ops::Hard LiteralExpr::hard() const { return hardnessOf(v); }

ops::Hard NameExpr::hard() const {
  return sym->kind == Sym::Const ? hardnessOf(sym->constant) : ops::Hard::None;
}

Value NameExpr::eval(Runtime& rt) const {
  switch (sym->kind) {
    case Sym::Local: return *rt.frame->locals[sym->slot];
    case Sym::Global: return *sym->cell;
    case Sym::Const: return sym->constant;
    case Sym::Proc: return rt.callProc(*sym->proc, nullptr, 0);
    case Sym::Builtin: {
      static const ExprList none;
      return rt.callBuiltin(*sym->builtin, none);
    }
    case Sym::Unresolved: break;
  }
  if (!rt.bindLate(*sym)) fail(ErrUndefinedVariable, sym->name);
  return eval(rt);
}

Value* NameExpr::ref(Runtime& rt, Value& /*keep*/) const {
  if (sym->kind == Sym::Unresolved) {
    if (!rt.bindLate(*sym)) fail(ErrUndefinedVariable, sym->name);
  }
  return varCell(rt, *sym);
}

void NameExpr::assign(Runtime& rt, Value&& v, bool set) const {
  if (sym->kind == Sym::Unresolved && !rt.bindLate(*sym)) fail(ErrUndefinedVariable, sym->name);
  Value* cell = varCell(rt, *sym);
  if (!cell) fail(ErrIllegalAssignment, sym->name);
  store(*cell, std::move(v), set);
}

bool NameExpr::constant(Value& out) const {
  if (sym->kind != Sym::Const || sym->constant.isObject()) return false;
  out = sym->constant;
  return true;
}

Value CallExpr::eval(Runtime& rt) const {
  switch (sym->kind) {
    case Sym::Proc: return callWithArgs(rt, *sym->proc, args);
    case Sym::Builtin: return rt.callBuiltin(*sym->builtin, args);
    case Sym::Local:
      if (sym->isReturn) return callWithArgs(rt, *sym->proc, args);
      return indexValue(rt, *rt.frame->locals[sym->slot], args, host, sym->name);
    case Sym::Global: return indexValue(rt, *sym->cell, args, host, sym->name);
    case Sym::Const: return indexValue(rt, sym->constant, args, host, sym->name);
    case Sym::Unresolved: break;
  }
  if (!rt.bindLate(*sym)) fail(sym->callOnly ? int(ErrProcNotDefined) : int(vb::ErrTypeMismatch), sym->name);
  return eval(rt);
}

Value* CallExpr::ref(Runtime& rt, Value& keep) const {
  if (sym->kind == Sym::Unresolved && !rt.bindLate(*sym)) return nullptr;
  if (sym->isReturn) return nullptr;
  Value* cell = varCell(rt, *sym);
  return cell ? elementRef(rt, *cell, args, keep) : nullptr;
}

void CallExpr::assign(Runtime& rt, Value&& v, bool /*set*/) const {
  if (sym->kind == Sym::Unresolved && !rt.bindLate(*sym)) fail(ErrUndefinedVariable, sym->name);
  if (sym->isReturn) fail(ErrIllegalAssignment, sym->name);
  if (Value* cell = varCell(rt, *sym)) {
    assignIndexed(rt, *cell, args, host, std::move(v), sym->name);
    return;
  }
  if (sym->kind == Sym::Const && sym->constant.isObject()) {
    Value base = sym->constant;
    assignIndexed(rt, base, args, host, std::move(v), sym->name);
    return;
  }
  fail(ErrIllegalAssignment, sym->name);
}

Object* MemberExpr::target(Runtime& rt, Value& holder) const {
  if (base) {
    holder = base->eval(rt);
  } else {
    if (rt.frame->with.empty()) fail(vb::ErrObjectRequired);
    holder = rt.frame->with.back();
  }
  if (!holder.isObject()) fail(vb::ErrObjectRequired, name);
  if (!holder.obj()) fail(ErrObjectNotSet);
  return holder.obj();
}

int MemberExpr::memberOf(Object* o) const {
  const std::type_info& t = typeid(*o);
  if (cachedType && *cachedType == t) return cachedId;
  int id = o->memberId(name);
  if (id == Object::NoMember) fail(ErrNoSuchMember, name);
  cachedType = &t;
  cachedId = id;
  return id;
}

Value MemberExpr::eval(Runtime& rt) const {
  Value holder;
  Object* o = target(rt, holder);
  int id = memberOf(o);
  QVariantList scratch;
  const QVariantList& a = hostArgs(rt, args, host, scratch);
  if (host.state == HostArgs::Fixed) return invokeFixed(o, id, host);
  return invokeHost(o, id, a);
}

void MemberExpr::assign(Runtime& rt, Value&& v, bool) const {
  Value holder;
  Object* o = target(rt, holder);
  int id = memberOf(o);
  QVariantList scratch;
  assignHost(o, id, hostArgs(rt, args, host, scratch), v);
}

Value IndexExpr::eval(Runtime& rt) const {
  Value b = base->eval(rt);
  return indexValue(rt, b, args, host, {});
}

Value* IndexExpr::ref(Runtime& rt, Value& keep) const {
  Value inner;
  Value* b = base->ref(rt, inner);
  if (!b) return nullptr;
  Value* r = elementRef(rt, *b, args, keep);
  return r;
}

void IndexExpr::assign(Runtime& rt, Value&& v, bool) const {
  Value inner;
  if (Value* b = base->ref(rt, inner)) {
    assignIndexed(rt, *b, args, host, std::move(v), {});
    return;
  }
  Value b = base->eval(rt);
  if (!b.isObject()) fail(ErrIllegalAssignment);
  assignIndexed(rt, b, args, host, std::move(v), {});
}

// Stores `fold()` in `out`; false when folding raises a runtime error.
template <class F>
static bool foldConstant(Value& out, F fold) {
  try {
    out = fold();
  } catch (const vb::Error&) {
    return false;
  }
  return true;
}

bool NegExpr::constant(Value& out) const {
  Value v;
  return e->constant(v) && foldConstant(out, [&] { return ops::neg(v); });
}

bool NotExpr::constant(Value& out) const {
  Value v;
  return e->constant(v) && foldConstant(out, [&] { return ops::logicNot(v); });
}

Value BinaryExpr::apply(const Value& a, const Value& b) const {
  using ops::Op;
  // Two Booleans (IsNull(v) Or IsEmpty(v)), as ops::logic gives them
  if (a.type() == Type::Boolean && b.type() == Type::Boolean) {
    if (op == Op::Or) return Value::boolean(a.boolValue() || b.boolValue());
    if (op == Op::And) return Value::boolean(a.boolValue() && b.boolValue());
  }
  switch (op) {
    case Op::Add: return ops::add(a, b);
    case Op::Sub: return ops::sub(a, b);
    case Op::Mul: return ops::mul(a, b);
    case Op::Div: return ops::div(a, b);
    case Op::IntDiv: return ops::intDiv(a, b);
    case Op::Mod: return ops::mod(a, b);
    case Op::Pow: return ops::pow(a, b);
    case Op::Concat: return ops::concat(a, b);
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Gt:
    case Op::Le:
    case Op::Ge: return ops::relational(op, a, b, l->hardness(), r->hardness());
    default: return ops::logic(op, a, b);
  }
}

Value BinaryExpr::eval(Runtime& rt) const {
  // The right side is read last, so where it is kept; the left side too when reading the right
  // side runs nothing that could change it.
  if (const Value* kb = r->peek(rt)) {
    if (const Value* ka = l->peek(rt)) return apply(*ka, *kb);
    const Value a = l->eval(rt);
    return apply(a, *kb);
  }
  // A literal or a constant on the left stays as it is while the right side runs; a variable
  // is copied first, as evaluating it would.
  const Value* ka = l->peek(rt);
  if (ka && l->peekFixed()) {
    const Value b = r->eval(rt);
    return apply(*ka, b);
  }
  const Value a = ka ? *ka : l->eval(rt);
  const Value b = r->eval(rt);
  return apply(a, b);
}

bool BinaryExpr::constant(Value& out) const {
  Value a, b;
  if (!l->constant(a) || !r->constant(b)) return false;
  return foldConstant(out, [&] { return apply(a, b); });
}

Value IsExpr::eval(Runtime& rt) const {
  Value a = l->eval(rt);
  Value b = r->eval(rt);
  if (!a.isObject() || !b.isObject()) fail(vb::ErrObjectRequired);
  return Value::boolean(a.obj() == b.obj());
}

// Evaluates and joins `parts` into `s`, skipping Null; true if any part was not Null. Each
// part is read (and written as text) in its turn, and the text is then made once at its whole
// size, not grown part by part. A part read where it is kept is used from there (a literal, a
// constant); a variable's value is copied (its text shared) only when a later part runs code.
// `spaces` (the compiled form's, at most 16 parts) marks the runs of spaces, written straight
// into the text.
// n spaces at out, copied a block at a time.
static void fillSpaces(char16_t* out, qsizetype n) {
  static constexpr qsizetype kBlock = 64;
  static const auto spaces = [] {
    std::array<char16_t, kBlock> a;
    a.fill(u' ');
    return a;
  }();
  for (; n >= kBlock; n -= kBlock, out += kBlock) std::memcpy(out, spaces.data(), sizeof spaces);
  std::memcpy(out, spaces.data(), size_t(n) * sizeof(char16_t));
}

static bool joinParts(const ExprList& parts, Runtime& rt, QString& s,
                      const std::vector<const SpaceRun*>& spaces) {
  const int n = int(parts.size());
  static const Value spaceMark;   // texts[i] of a run of runs[i] spaces
  qsizetype runs[16];
  Values<16> owned(n);
  auto own = [&](Value&& x) {
    Value* p = new (owned.next()) Value(std::move(x));
    owned.made();
    return p;
  };
  Pointers<16> texts(n);   // each part's text, or null for a Null
  int waiting[16], nWaiting = 0;   // variables read where they are kept, not yet copied
  const bool copyAtOnce = n > 16;
  qsizetype total = s.size();
  int count = 0;
  Value* only = nullptr;
  for (int i = 0; i < n; ++i) {
    const Expr& p = *parts[size_t(i)];
    if (!spaces.empty() && spaces[size_t(i)]) {
      // code may run (the count's argument): as below
      for (int k = 0; k < nWaiting; ++k)
        if (Value*& w = texts[waiting[k]]) w = own(Value(*w));
      nWaiting = 0;
      const qsizetype run = spaces[size_t(i)]->count(rt);
      if (run >= 0 && run < kLargeText) {
        texts[i] = const_cast<Value*>(&spaceMark);
        runs[i] = run;
        total += run;
        guardText(total);
        ++count;
        only = texts[i];
        continue;
      }
      // a large run is made as Space makes it; a name bound to something else is evaluated
      Value* v = nullptr;
      if (run < 0) {
        v = own(p.eval(rt));
      } else {
        try {
          v = own(Value::string(QString(run, QChar(u' '))));
        } catch (const std::bad_alloc&) {
          fail(ErrOutOfMemory);
        }
      }
      if (v->isObject()) *v = ops::deref(*v);
      if (!v->isNull() && !v->isString()) *v = Value::string(ops::toText(*v));
      texts[i] = v->isNull() ? nullptr : v;
      if (v->isNull()) continue;
      total += v->str().size();
      guardText(total);
      ++count;
      only = v;
      continue;
    }
    const Value* kept = p.peek(rt);
    Value* v = nullptr;
    if (kept && (kept->isString() || kept->isNull())) {
      if (p.peekFixed()) {
        v = const_cast<Value*>(kept);
      } else if (copyAtOnce) {
        v = own(Value(*kept));
      } else {
        v = const_cast<Value*>(kept);
        waiting[nWaiting++] = i;
      }
    } else {
      if (!kept || kept->isObject()) {
        // code runs: the variables read before it are copied first, as they were
        for (int k = 0; k < nWaiting; ++k)
          if (Value*& w = texts[waiting[k]]) w = own(Value(*w));
        nWaiting = 0;
      }
      v = own(!kept ? p.eval(rt) : kept->isObject() ? ops::deref(*kept) : Value(*kept));
      if (v->isObject()) *v = ops::deref(*v);
      if (!v->isNull() && !v->isString()) *v = Value::string(ops::toText(*v));
    }
    if (v->isNull()) {
      texts[i] = nullptr;
      continue;
    }
    texts[i] = v;
    total += v->str().size();
    guardText(total);
    ++count;
    only = v;
  }
  if (count == 0) return false;
  if (count == 1 && s.isEmpty() && only != &spaceMark) {
    s = only->str();
    return true;
  }
  // the whole text made at once and written part by part
  qsizetype at = s.size();
  if (at == 0) s = QString(total, Qt::Uninitialized);
  else s.resize(total);
  QChar* out = s.data();
  for (int i = 0; i < n; ++i) {
    if (texts[i] == &spaceMark) {
      fillSpaces(reinterpret_cast<char16_t*>(out + at), runs[i]);
      at += runs[i];
    } else if (texts[i]) {
      const QString& t = texts[i]->str();
      std::copy_n(t.constData(), t.size(), out + at);
      at += t.size();
    }
  }
  return true;
}

Value ConcatExpr::eval(Runtime& rt) const {
  QString s;
  bool any = joinParts(parts, rt, s, spaces);
  return any ? Value::string(std::move(s)) : Value::null();
}

bool ConcatExpr::constant(Value& out) const {
  QString s;
  bool any = false;
  for (const auto& p : parts) {
    Value v;
    if (!p->constant(v)) return false;
    if (v.isNull()) continue;
    any = true;
    try {
      s += ops::toText(v);
    } catch (const vb::Error&) {
      return false;
    }
  }
  out = any ? Value::string(s) : Value::null();
  return true;
}

Value NewExpr::eval(Runtime&) const { fail(ErrCantCreateObject, name); }

// ---- statements ----

Flow AssignStmt::exec(Runtime& rt) const {
  Value v = value->eval(rt);
  if (set) {
    if (!v.isObject()) fail(vb::ErrObjectRequired);
  } else if (v.isObject() || v.isArray()) {
    v = letValue(std::move(v));   // anything else it leaves as it is
  }
  target->assign(rt, std::move(v), set);
  return Flow::Normal;
}

Flow AppendStmt::exec(Runtime& rt) const {
  Value keep;
  Value* dst = target->ref(rt, keep);
  if (!dst) fail(ErrIllegalAssignment);
  if (dst->isString()) {
    // Parts that are texts (or Null) read where they are kept, short together as the joined
    // tail below would be: straight onto the target's text, nothing runs in between.
    qsizetype tail = 0;
    bool inPlace = true;
    for (const ExprPtr& p : parts) {
      const Value* v = p->peek(rt);
      // the target itself is read as it was before the first part is written: joined below
      if (!v || v == dst || !(v->isString() || v->isNull())) {
        inPlace = false;
        break;
      }
      tail += v->str().size();
    }
    if (inPlace && tail < kLargeText) {
      guardText(dst->str().size() + tail);
      for (const ExprPtr& p : parts) {
        const Value& v = *p->peek(rt);
        if (v.isString()) dst->str() += v.str();
      }
      return Flow::Normal;
    }
  }
  Value before = *dst;
  QString tail;
  bool any = joinParts(parts, rt, tail, spaces);
  // Unchanged while the parts were evaluated: append in place.
  bool same = dst && dst->type() == before.type() &&
              (!dst->isString() || (dst->str().constData() == before.str().constData() &&
                                    dst->str().size() == before.str().size()));
  if (same) {
    before = Value();
    if (dst->isString()) {
      guardText(dst->str().size() + tail.size());
      dst->str() += tail;
      return Flow::Normal;
    }
    if (!any && dst->isNull()) return Flow::Normal;
    Value cur = dst->isObject() ? ops::deref(*dst) : *dst;
    QString s = cur.isNull() ? QString() : ops::toText(cur);
    s += tail;
    *dst = Value::string(std::move(s));
    return Flow::Normal;
  }
  Value cur = before.isObject() ? ops::deref(before) : before;
  Value result;
  if (!any && cur.isNull()) {
    result = Value::null();
  } else {
    QString s = cur.isNull() ? QString() : ops::toText(cur);
    s += tail;
    result = Value::string(std::move(s));
  }
  target->assign(rt, std::move(result), false);
  return Flow::Normal;
}

Flow IfStmt::exec(Runtime& rt) const {
  for (const auto& [cond, body] : arms) {
    if (ops::isTrue(cond->eval(rt))) return execBlock(rt, body);
  }
  return execBlock(rt, otherwise);
}

namespace {
Value loopNumber(Value v) {
  v = ops::deref(v);
  switch (v.type()) {
    case Type::Empty: return Value::integer(0);
    case Type::Boolean: return Value::integer(v.intValue());
    case Type::Null: fail(vb::ErrInvalidUseOfNull);
    case Type::String: return Value::dbl(ops::toDouble(v));
    case Type::Array: fail(vb::ErrTypeMismatch);
    default: return v;
  }
}
}  // namespace

Flow ForStmt::exec(Runtime& rt) const {
  Value keep;
  Value* v = var->ref(rt, keep);
  if (!v) fail(ErrIllegalAssignment);
  Value first = loopNumber(from->eval(rt));
  Value last = loopNumber(to->eval(rt));
  Value inc = step ? loopNumber(step->eval(rt)) : Value::integer(1);
  bool down = ops::toDouble(inc) < 0;
  *v = std::move(first);
  for (;;) {
    rt.tick();
    bool isNull;
    int c = ops::compare(*v, last, ops::Hard::None, ops::Hard::None, isNull);
    if (isNull) fail(vb::ErrInvalidUseOfNull);
    if (down ? c < 0 : c > 0) break;
    Flow f = execBlock(rt, body);
    if (f == Flow::ExitFor) break;
    if (f != Flow::Normal) return f;
    *v = ops::add(*v, inc);
  }
  return Flow::Normal;
}

Flow ForEachStmt::exec(Runtime& rt) const {
  Value c = collection->eval(rt);
  std::vector<Value> items;
  ArrayPtr arr;
  if (c.isArray()) {
    arr = c.arrPtr();
  } else if (c.isObject()) {
    if (!c.obj()) fail(ErrObjectNotSet);
    QVariantList list;
    try {
      list = c.obj()->items();
    } catch (const vb::Error&) {
      throw;
    } catch (const std::exception& e) {
      rethrowForeign(e);
    }
    items.reserve(size_t(list.size()));
    for (const QVariant& x : list) items.push_back(bridge::fromVariant(x));
  } else {
    fail(ErrNotCollection);
  }
  size_t n = arr ? arr->data.size() : items.size();
  for (size_t i = 0; i < n; ++i) {
    rt.tick();
    Value e = arr ? (i < arr->data.size() ? arr->data[i] : Value()) : items[i];
    bool isObj = e.isObject();
    if (e.isArray()) e = Value::array(e.arr()->clone());
    var->assign(rt, std::move(e), isObj);
    Flow f = execBlock(rt, body);
    if (f == Flow::ExitFor) break;
    if (f != Flow::Normal) return f;
  }
  return Flow::Normal;
}

Flow DoStmt::exec(Runtime& rt) const {
  for (;;) {
    rt.tick();
    if (!post && cond && ops::isTrue(cond->eval(rt)) == until) break;
    Flow f = execBlock(rt, body);
    if (f == Flow::ExitDo && !wend) break;
    if (f != Flow::Normal) return f;
    if (post && cond && ops::isTrue(cond->eval(rt)) == until) break;
  }
  return Flow::Normal;
}

namespace {
// The value of a Case's test: a literal's or a constant's where it is kept, else evaluated
// into `scratch`.
const Value& valueOf(const Expr& e, Runtime& rt, Value& scratch) {
  if (e.peekFixed()) return *e.peek(rt);
  scratch = e.eval(rt);
  return scratch;
}
}  // namespace

Flow SelectStmt::exec(Runtime& rt) const {
  Value v = ops::deref(subject->eval(rt));
  ops::Hard hv = subject->hardness();
  Value kept;
  for (const Case& c : cases) {
    for (const CaseTest& t : c.tests) {
      bool match = false;
      bool isNull;
      switch (t.kind) {
        case CaseTest::Equal: {
          int r = ops::compare(v, valueOf(*t.a, rt, kept), hv, t.a->hardness(), isNull);
          match = !isNull && r == 0;
          break;
        }
        case CaseTest::Range: {
          int lo = ops::compare(v, valueOf(*t.a, rt, kept), hv, t.a->hardness(), isNull);
          if (isNull || lo < 0) break;
          int hi = ops::compare(v, valueOf(*t.b, rt, kept), hv, t.b->hardness(), isNull);
          match = !isNull && hi <= 0;
          break;
        }
        case CaseTest::Compare:
          match = ops::isTrue(ops::relational(t.op, v, valueOf(*t.a, rt, kept), hv, t.a->hardness()));
          break;
      }
      if (match) return execBlock(rt, c.body);
    }
  }
  return execBlock(rt, otherwise);
}

Flow OnErrorStmt::exec(Runtime& rt) const {
  rt.frame->resumeNext = resumeNext;
  rt.setErr(0, {}, {});
  return Flow::Normal;
}

Flow DimStmt::exec(Runtime& rt) const {
  for (const Item& it : items) {
    std::vector<qint32> bounds;
    bounds.reserve(it.bounds.size());
    if (it.bounds.size() > size_t(kMaxDims)) fail(vb::ErrSubscript);
    for (const auto& b : it.bounds) bounds.push_back(ops::toLong(b->eval(rt)));
    if (!redim) {
      // a declaration: run again (in a loop), it leaves the array as it is
      Value keep;
      if (Value* cur = it.target->ref(rt, keep); cur && cur->isArray()) continue;
      bool fixed = !bounds.empty();
      it.target->assign(rt, Value::array(Array::make(std::move(bounds), fixed)), false);
      continue;
    }
    Value keep;
    Value* dst = it.target->ref(rt, keep);
    if (!dst) fail(vb::ErrTypeMismatch);
    if (dst->isArray() && dst->arr()->fixed) fail(ErrArrayFixed);
    if (!preserve || !dst->isArray() || dst->arr()->dims() == 0) {
      *dst = Value::array(Array::make(std::move(bounds)));
      continue;
    }
    const Array& old = *dst->arr();
    if (old.dims() != int(bounds.size())) fail(vb::ErrSubscript);
    for (int k = 0; k + 1 < old.dims(); ++k)
      if (old.ubound[size_t(k)] != bounds[size_t(k)]) fail(vb::ErrSubscript);
    ArrayPtr grown = Array::make(std::move(bounds));
    size_t n = std::min(old.data.size(), grown->data.size());
    for (size_t i = 0; i < n; ++i) grown->data[i] = old.data[i];
    *dst = Value::array(std::move(grown));
  }
  return Flow::Normal;
}

Flow EraseStmt::exec(Runtime& rt) const {
  for (const auto& t : targets) {
    Value keep;
    Value* dst = t->ref(rt, keep);
    if (!dst || !dst->isArray()) fail(vb::ErrTypeMismatch);
    if (dst->arr()->fixed) {
      for (Value& e : dst->arr()->data) e = Value();
    } else {
      *dst = Value::array(Array::make({}));
    }
  }
  return Flow::Normal;
}

Flow WithStmt::exec(Runtime& rt) const {
  Value o = object->eval(rt);
  if (!o.isObject()) fail(vb::ErrObjectRequired);
  rt.frame->with.push_back(std::move(o));
  struct Pop {
    Frame* f;
    ~Pop() { f->with.pop_back(); }
  } pop{rt.frame};
  return execBlock(rt, body);
}

}  // namespace script
