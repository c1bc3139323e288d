#pragma once
// The compiled form of a script: names bound to storage once, after a whole text is
// parsed (locals to frame slots, globals to fixed cells), expressions and statements as
// a tree that the runtime walks. Internal to the engine.

#include "platform/script/Ops.h"
#include "platform/script/Value.h"

#include <QHash>
#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace script {

class Runtime;
struct Procedure;
struct Builtin;

// What a name in one scope stands for.
struct Sym {
  enum Kind : quint8 {
    Unresolved,   // bound at run time (declared by a later text, or undefined)
    Local,        // frame slot `slot`
    Global,       // cell `cell`
    Const,        // `constant` (constants, Err, host objects)
    Proc,         // user procedure `proc`
    Builtin,      // built-in function `builtin`
  };
  Kind kind = Unresolved;
  bool assigned = false;    // written somewhere (assignment, For, ReDim): becomes a variable
  bool callOnly = true;     // used only as the head of a call statement
  bool isReturn = false;    // the function's own name inside it: its result slot
  bool redim = false;       // named by ReDim, which declares what it names
  int slot = -1;
  Value* cell = nullptr;
  Value constant;
  Procedure* proc = nullptr;
  const script::Builtin* builtin = nullptr;
  QString name;             // as first written
  QString key;              // lower case
};

// The names one procedure (or the global code) refers to.
struct Scope {
  QHash<QString, Sym*> syms;
  std::vector<std::unique_ptr<Sym>> owned;
  int slotCount = 0;            // locals of a procedure

  Sym* get(const QString& key, const QString& name);
  Sym* find(const QString& key) const { return syms.value(key); }
  void makeLocal(Sym* s) {
    if (s->kind != Sym::Local) { s->kind = Sym::Local; s->slot = slotCount++; }
  }
};

enum class Flow : quint8 { Normal, ExitFor, ExitDo, ExitProc };

struct Node {
  int line = 0, col = 0;
};

struct Expr : Node {
  virtual ~Expr() = default;
  virtual Value eval(Runtime& rt) const = 0;
  // The storage this expression names (a variable, an array element), for by-reference
  // arguments; nullptr for a plain value. `keep` may receive what keeps the storage alive.
  virtual Value* ref(Runtime&, Value& /*keep*/) const { return nullptr; }
  // Stores v (Set semantics when `set`).
  virtual void assign(Runtime& rt, Value&& v, bool set) const;
  virtual ops::Hard hard() const { return ops::Hard::None; }
  // A value known while compiling (literals and constants); false otherwise.
  virtual bool constant(Value&) const { return false; }
  // The value this expression reads where it is kept (a variable, a constant, a literal), for
  // a caller that uses it before anything else runs; nullptr when it must be evaluated.
  // Told by the kind of node, not a virtual call: the interpreter asks at every operand.
  inline const Value* peek(Runtime& rt) const;
  // Whether what peek gives stays as it is while other code runs (a literal, a constant).
  inline bool peekFixed() const;
  // hard(), told without a virtual call for a literal or a name.
  inline ops::Hard hardness() const;

 protected:
  // The nodes that read a value where it is kept (peek).
  enum class Kept : quint8 { None, Literal, Name };
  Kept kept_ = Kept::None;
};
using ExprPtr = std::unique_ptr<Expr>;
using ExprList = std::vector<ExprPtr>;

struct Stmt : Node {
  virtual ~Stmt() = default;
  virtual Flow exec(Runtime& rt) const = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct Procedure {
  QString name;
  bool isFunction = false;
  int line = 0, col = 0;
  std::vector<quint8> byVal;    // per parameter: 1 ByVal (bytes, not bits: read at every call)
  int returnSlot = -1;
  Scope scope;                  // parameters take slots 0..n-1
  Block body;
  // Which of its first 32 parameters the body only reads as values, running no script code
  // and touching no object that could change what they read (valueParams), as found in the
  // runtime's clearing `valuesEpoch`.
  mutable quint64 valuesEpoch = 0;
  mutable quint32 valueParams = 0;
  mutable bool valuesPure = false;   // its body runs no script code and touches no object
  int params() const { return int(byVal.size()); }
};

// One text given to AddCode: its procedures, its global code and the names they use.
struct Chunk {
  Scope globalScope;
  Block code;
  std::vector<std::unique_ptr<Procedure>> procs;
  // top-level declarations
  std::vector<Sym*> globalVars;
  std::vector<std::pair<Sym*, Value>> globalConsts;
  bool optionExplicit = false;
  bool compiled = false;        // rewritten into the compiled form (compile)
  // The text it was parsed from, and its names' and scopes' state before linking: a chunk
  // that Reset keeps is linked again from that state when the same text is added again.
  QString source;
  std::vector<Sym> parsedSyms;
  std::vector<int> parsedSlots;
  template <class F>
  void forEachScope(F&& f) {
    f(globalScope);
    for (const auto& p : procs) f(p->scope);
  }
  void keepParsedState() {
    parsedSyms.clear();
    parsedSlots.clear();
    forEachScope([&](Scope& sc) {
      parsedSlots.push_back(sc.slotCount);
      for (const auto& sym : sc.owned) parsedSyms.push_back(*sym);
    });
  }
  void restoreParsedState() {
    size_t i = 0, k = 0;
    forEachScope([&](Scope& sc) {
      sc.slotCount = parsedSlots[k++];
      for (const auto& sym : sc.owned) *sym = parsedSyms[i++];
    });
  }
};

// Built-in functions: arguments arrive as plain values (objects replaced by their
// default values unless `keepObjects`). They run no script code. The argument of a call with
// one may be a variable's own value, which the function never changes; a call with more gives
// the function copies of its own, which it may take for its result.
struct Builtin {
  const char* name;
  Value (*fn)(Runtime& rt, Value* args, int n);
  qint8 minArgs;
  qint8 maxArgs;
  bool keepObjects = false;
  // Reads only whether its argument is Empty or Null (IsEmpty, IsNull): for an object that
  // keeps its default value, a value of the same kind stands in, the value itself (a field's
  // text, say) is not copied out.
  bool kindOnly = false;
  // Its value for one text short of kLargeText told without calling `fn`: the text itself
  // (CStr) or its length (Len).
  enum OnText : quint8 { Call, Itself, Length };
  OnText onText = Call;
};
const Builtin* findBuiltin(const QString& key);
// The length of the text Space(n) or String(n, c) makes, from n: 5 when negative, 14 when
// too long; a large one looked at as the text it will be (guardText).
qsizetype textLength(const Value& n);
// Named constants of the language (vbCrLf, vbSunday...).
const Value* findConstant(const QString& key);

// What the compiled form knows of a call to a procedure when it is compiled (Compile.cpp).
struct CallPlan {
  // Per argument: an expression with no storage of its own (Plain: a literal, an operation),
  // whose value is passed without asking for a reference; a name (Name), whose storage needs
  // nothing kept alive; else Any.
  enum Arg : quint8 { Any, Plain, Name };
  std::vector<quint8> args;
  // The callee's body ends in the one statement `Name = result` (resultStmt): a function
  // whose value is that expression's.
  const ExprPtr* result = nullptr;
  const Stmt* resultStmt = nullptr;
  // Else the body ends in one If whose every branch is such a statement (an Else may be missing):
  // the conditions, each with its branch's statement, then the Else's (nullptr when none).
  const Stmt* choiceStmt = nullptr;
  std::vector<std::pair<const ExprPtr*, const Stmt*>> choices;
  const Stmt* otherwise = nullptr;
  // Either may follow statements that store into the callee's own variables (assignments,
  // Dim): the first `before` statements of its body, run as a block runs them.
  size_t before = 0;
};

struct Frame {
  Value** locals = nullptr;
  const Procedure* proc = nullptr;
  bool resumeNext = false;
  std::vector<Value> with;      // objects of enclosing With blocks
};

// An entry of the global name table.
struct GlobalName {
  Sym::Kind kind = Sym::Unresolved;   // Global, Const or Proc
  Value* cell = nullptr;
  Value constant;
  Procedure* proc = nullptr;
};

// Thrown past every error handler when the run must stop (time-out).
struct Abort {
  int number;
  QString description;
};

// The state of a loaded script and of the run in progress.
class Runtime {
 public:
  Runtime();
  void clear();
  // The run in progress on this thread, if any.
  static thread_local Runtime* current;

  // storage and names
  std::deque<Value> globals;
  QHash<QString, GlobalName> names;
  std::vector<std::unique_ptr<Chunk>> chunks;

  // the run in progress
  Frame* frame = nullptr;
  int depth = 0;
  static constexpr int kMaxDepth = 400;

  // Err
  int errNumber = 0;
  QString errDescription, errSource;
  ObjectPtr errObject;
  void setErr(int number, const QString& description, const QString& source);

  // time-out and memory ceiling: checked every kCheckEvery statements or loop turns, large
  // data counting a unit of work per KiB
  static constexpr quint32 kCheckEvery = 1024;
  quint64 steps = 0, nextCheck = kCheckEvery;
  quint64 epoch = 0;  // a new number at every clearing (HostArgs::epoch)
  qint64 startTicks = 0;
  int timeoutMs = 10000;
  qint64 memoryLimit = qint64(256) << 20;  // ScriptControl::DefaultMemoryLimit: bytes beyond what the process held when the run began
  qint64 heapAtStart = 0;
  // The allocator's count read last (it walks the allocator's lists, so a large text grown
  // piece by piece does not read it at every piece) and the large data asked for since.
  qint64 heapLido = 0, pedidoDesdeLeitura = 0;
  // Far below the ceiling by that count, the time-out checks read it again only every
  // kReadMemoryEvery of them; nearer, at each one.
  static constexpr int kReadMemoryEvery = 4;
  int checksSinceRead = 0;
  std::function<void()> checkHook;
  void startClock();
  void tick() {
    if (++steps >= nextCheck) checkTime();
  }
  void charge(quint64 units) {
    steps += units;
    if (steps >= nextCheck) checkTime();
  }
  void checkTime();
  // Ends the run when `extra` more bytes would take it over its ceiling.
  void checkMemory(qint64 extra);
  void leMemoria(qint64 extra);

  // position of the statement where the last error arose
  bool errorPlaced = false;
  int errorLine = 0, errorCol = 0;
  void place(const Node& n) {
    if (!errorPlaced) { errorPlaced = true; errorLine = n.line; errorCol = n.col; }
  }

  // binds a name left open when its text was compiled; false when nothing defines it
  bool bindLate(Sym& s);
  Value callProc(const Procedure& p, Value* const* args, int n);
  // Runs `p` on its filled cells (its parameters, then its other locals).
  Value enter(const Procedure& p, Value** cells, const CallPlan* plan = nullptr);
  Value callBuiltin(const Builtin& b, const ExprList& args);
  Value callBuiltinOn(const Builtin& b, Value* args, int n);
};

Flow execBlock(Runtime& rt, const Block& b);
// Calls `p` with the values or the storage of `args` (their count is the caller's to check).
Value callWithArgs(Runtime& rt, const Procedure& p, const ExprList& args, const CallPlan* plan = nullptr);
// The parameters of p its body only reads as values (Procedure::valueParams), worked out once
// for each clearing of the runtime, as names are bound anew after one.
quint32 valueParams(const Procedure& p, quint64 epoch);

// The compiled form: rewrites the chunk's procedures and global code, once linked, into nodes
// bound to what their names stood for when it was compiled; each falls back on the tree's own
// node when a name stands for something else when it is reached. Runs as the tree does.
void compile(Chunk& chunk);
void compile(ExprPtr& e);

// Assigns as the language does: Let takes an object's default value and copies arrays,
// Set requires an object.
inline void store(Value& dst, Value&& v, bool) { dst = std::move(v); }
Value letValue(Value v);

}  // namespace script
