#include "platform/script/ScriptControl.h"

#include "platform/script/Nodes.h"
#include "platform/script/Parser.h"
#include "platform/script/VbBridge.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>
#include <atomic>

namespace script {

namespace {

QString lineOf(const QString& src, int line) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
  const QStringList lines = src.split(breaks);
  return line >= 1 && line <= lines.size() ? lines[line - 1] : QString();
}

QString named(int number, const QString& name) {
  return errorText(number) + QStringLiteral(": '") + name + QLatin1Char('\'');
}

}  // namespace

namespace {

std::atomic<ScriptControl::Form>& defaultForm() {
  static std::atomic<ScriptControl::Form> form{qgetenv("VESK_SCRIPT_FORM") == "tree" ? ScriptControl::Form::Tree
                                                                                    : ScriptControl::Form::Compiled};
  return form;
}

}  // namespace

ScriptControl::Form ScriptControl::DefaultForm() { return defaultForm().load(); }
void ScriptControl::SetDefaultForm(Form form) { defaultForm().store(form); }

void ScriptControl::SetForm(Form form) {
  if (form == form_) return;
  form_ = form;
  kept_.reset();   // parsed and compiled in the other form
}

ScriptControl::ScriptControl() : rt_(std::make_unique<Runtime>()), form_(DefaultForm()) {}
ScriptControl::~ScriptControl() = default;

int ScriptControl::Timeout() const { return rt_->timeoutMs; }
void ScriptControl::SetTimeout(int milliseconds) { rt_->timeoutMs = milliseconds; }
qint64 ScriptControl::MemoryLimit() const { return rt_->memoryLimit; }
void ScriptControl::SetMemoryLimit(qint64 bytes) { rt_->memoryLimit = bytes; }
void ScriptControl::SetCheckHook(std::function<void()> hook) { rt_->checkHook = std::move(hook); }

void ScriptControl::Reset() {
  if (busy_) failed(vb::ErrInvalidCall, errorText(vb::ErrInvalidCall), runtimeErrorSource(), 0, 0);
  // The first text's procedures, names and code stay parsed for the same text added again
  // first (a layout run for every document); its values go with the runtime's.
  kept_ = rt_->chunks.empty() ? nullptr : std::move(rt_->chunks.front());
  if (kept_) kept_->restoreParsedState();  // lets go of the objects its names were bound to
  rt_->clear();
  error_.Clear();
}

// The kept chunk of `code`, when it parses as it did: first after a Reset, with no constant
// of another text the parser could have folded into it.
std::unique_ptr<Chunk> ScriptControl::keptChunk(const QString& code) {
  std::unique_ptr<Chunk> chunk = std::move(kept_);
  if (!chunk || !rt_->chunks.empty() || chunk->source != code) return nullptr;
  for (const GlobalName& g : std::as_const(rt_->names))
    if (g.kind == Sym::Const && !g.constant.isObject()) return nullptr;
  return chunk;
}

void ScriptControl::failed(int number, const QString& description, const QString& source, int line,
                           int column, const QString& text) {
  error_.Number = number;
  error_.Description = description;
  error_.Source = source;
  error_.Line = line;
  error_.Column = column;
  error_.Text = text;
  throw vb::Error(number, description, source);
}

// Runs `body` as one run of the engine: the clock started, a frame for script-level code,
// and every failure recorded and thrown as vb::Error.
template <class F>
auto ScriptControl::guarded(F&& body) {
  if (busy_) failed(vb::ErrInvalidCall, errorText(vb::ErrInvalidCall), runtimeErrorSource(), 0, 0);
  Runtime& rt = *rt_;
  Frame top;
  rt.frame = &top;
  rt.depth = 0;
  rt.errorPlaced = false;
  rt.errorLine = rt.errorCol = 0;
  rt.startClock();
  busy_ = true;
  struct Done {
    ScriptControl& sc;
    Runtime* outer;
    ~Done() {
      sc.busy_ = false;
      sc.rt_->frame = nullptr;
      Runtime::current = outer;
    }
  } done{*this, Runtime::current};
  Runtime::current = &rt;
  try {
    return body();
  } catch (const vb::Error& e) {
    failed(e.number(), describe(e), e.source().isEmpty() ? runtimeErrorSource() : e.source(),
           rt.errorLine, rt.errorCol);
  } catch (const Abort& a) {
    failed(a.number, a.description, runtimeErrorSource(), rt.errorLine, rt.errorCol);
  } catch (const std::bad_alloc&) {
    failed(ErrOutOfMemory, errorText(ErrOutOfMemory), runtimeErrorSource(), rt.errorLine, rt.errorCol);
  } catch (const std::exception& e) {
    failed(vb::ErrInvalidCall, QString::fromUtf8(e.what()), runtimeErrorSource(), rt.errorLine,
           rt.errorCol);
  }
}

void ScriptControl::AddCode(const QString& code) {
  if (busy_) failed(vb::ErrInvalidCall, errorText(vb::ErrInvalidCall), runtimeErrorSource(), 0, 0);
  std::unique_ptr<Chunk> chunk = keptChunk(code);
  if (!chunk) {
    try {
      chunk = parseChunk(code, *rt_);
    } catch (const SyntaxError& e) {
      failed(e.number, e.description, compileErrorSource(), e.line, e.col, lineOf(code, e.line));
    }
    chunk->source = code;
    chunk->keepParsedState();
  }
  link(*rt_, *chunk);
  if (form_ == Form::Compiled) compile(*chunk);
  Chunk* c = chunk.get();
  rt_->chunks.push_back(std::move(chunk));
  guarded([&] { execBlock(*rt_, c->code); });
}

void ScriptControl::AddObject(const QString& name, ObjectPtr object) {
  GlobalName g;
  g.kind = Sym::Const;
  g.constant = Value::object(std::move(object));
  rt_->names.insert(name.toLower(), g);
}

int ScriptControl::ParameterCount(const QString& name) const {
  auto it = rt_->names.constFind(name.toLower());
  return it != rt_->names.constEnd() && it->kind == Sym::Proc ? it->proc->params() : -1;
}

QVariant ScriptControl::Run(const QString& name) {
  QVariantList none;
  return Run(name, none);
}

QVariant ScriptControl::Run(const QString& name, QVariantList& args) {
  auto it = rt_->names.constFind(name.toLower());
  if (it == rt_->names.constEnd() || it->kind != Sym::Proc)
    failed(ErrProcNotDefined, named(ErrProcNotDefined, name), runtimeErrorSource(), 0, 0);
  const Procedure& p = *it->proc;
  int n = int(args.size());
  if (n != p.params())
    failed(ErrWrongArgCount, named(ErrWrongArgCount, p.name), runtimeErrorSource(), p.line, p.col);

  std::vector<Value> values;
  values.reserve(size_t(n));
  try {
    for (const QVariant& a : args) values.push_back(bridge::fromVariant(a));
  } catch (const vb::Error& e) {
    failed(e.number(), describe(e), runtimeErrorSource(), 0, 0);
  }
  std::vector<Value*> refs;
  refs.reserve(size_t(n));
  for (Value& v : values) refs.push_back(&v);

  auto writeBack = [&](bool strict) {
    for (int i = 0; i < n; ++i) {
      try {
        args[i] = bridge::toVariant(values[size_t(i)]);
      } catch (const vb::Error& e) {
        if (strict) failed(e.number(), describe(e), runtimeErrorSource(), 0, 0);
      }
    }
  };
  QVariant result;
  try {
    result = guarded([&] { return bridge::toVariant(rt_->callProc(p, refs.data(), n)); });
  } catch (const vb::Error&) {
    writeBack(false);
    throw;
  }
  writeBack(true);
  return result;
}

QVariant ScriptControl::Eval(const QString& expression) {
  Chunk chunk;
  ExprPtr e;
  try {
    e = parseExpression(expression, chunk, *rt_);
  } catch (const SyntaxError& err) {
    failed(err.number, err.description, compileErrorSource(), err.line, err.col,
           lineOf(expression, err.line));
  }
  link(*rt_, chunk, false);
  if (form_ == Form::Compiled) compile(e);
  return guarded([&] { return bridge::toVariant(e->eval(*rt_)); });
}

}  // namespace script
