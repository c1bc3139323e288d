#pragma once
// The script engine: an interpreter of the VBScript subset that layout and export scripts
// are written in, driven like a script control. A host discards earlier code (Reset),
// loads a script's text (AddCode: it is compiled whole and its script-level statements run
// at once), and runs one of its procedures by name (Run), every argument by reference.
//
// Scripts only compute: they cannot create objects, nor reach files, processes or the
// network. What they read comes from their arguments and from the objects a host adds.
//
// Every failure (a compilation error, a run-time error the script did not handle, the
// time-out) is thrown as vb::Error(number, description) and kept in Error(), with the
// line and column (both from 1) where it arose, until the next failure or Reset.

#include "platform/script/Errors.h"
#include "platform/script/Object.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace script {

class Runtime;
struct Chunk;

// The last error of an engine.
struct ScriptError {
  int Number = 0;
  QString Description;
  QString Source;   // compileErrorSource(), runtimeErrorSource() or the source given to Err.Raise
  QString Text;     // compilation errors: the text of the line
  int Line = 0;
  int Column = 0;
  void Clear() { *this = ScriptError(); }
};

class ScriptControl {
 public:
  static constexpr int DefaultTimeout = 10000;   // milliseconds
  static constexpr int NoTimeout = -1;

  ScriptControl();
  ~ScriptControl();
  ScriptControl(const ScriptControl&) = delete;
  ScriptControl& operator=(const ScriptControl&) = delete;

  QString Language() const { return QStringLiteral("VBScript"); }

  // Time a single AddCode, Run or Eval may take, measured with the clock service's ticks;
  // 0 or less: no limit. Checked every 1,024 statements and loop turns, and sooner when
  // statements handle large texts or arrays (a unit of work per KiB).
  int Timeout() const;
  void SetTimeout(int milliseconds);

  // Memory a single AddCode, Run or Eval may take beyond what the process held when it began
  // (256 MiB unless set); 0 or less: no limit. A large text or array is looked at before it
  // is made, the rest at the time-out checks: at every one once the run holds a quarter of
  // the ceiling, at every fourth one below that. Going over ends the run with "Memória
  // insuficiente" (7), which the script cannot trap.
  static constexpr qint64 DefaultMemoryLimit = qint64(256) << 20;
  qint64 MemoryLimit() const;
  void SetMemoryLimit(qint64 bytes);

  // Discards all code, variables, added objects and the last error.
  void Reset();

  // Compiles `code` whole and runs its script-level statements. Procedures defined by a
  // later text replace those of the same name.
  void AddCode(const QString& code);

  // Makes `object` a name that code added afterwards can use (`name.Member`).
  void AddObject(const QString& name, ObjectPtr object);

  // Runs procedure `name` (without regard to case) with `args` passed by reference: the
  // values the procedure leaves in its by-reference parameters are written back into
  // `args`, also when it fails. A missing procedure (35) and another number of arguments
  // (450) are errors. Returns a function's result, Empty for a Sub.
  QVariant Run(const QString& name, QVariantList& args);
  QVariant Run(const QString& name);

  // The value of one expression over the loaded script's names.
  QVariant Eval(const QString& expression);

  // Whether a procedure of that name is loaded, and its number of parameters (-1 if none).
  int ParameterCount(const QString& name) const;

  const ScriptError& Error() const { return error_; }

  // The form code runs in: compiled (names, procedures and calls bound once, after a text is
  // linked), or the parser's tree walked as it stands, the reference the compiled form runs
  // as. A new engine takes the process's default: Compiled, or Tree where the environment
  // has VESK_SCRIPT_FORM=tree. A change applies to the code added afterwards.
  enum class Form { Compiled, Tree };
  static Form DefaultForm();
  static void SetDefaultForm(Form form);
  Form CurrentForm() const { return form_; }
  void SetForm(Form form);

  // Called at every time-out check, before the clock is read: lets a test move a fake
  // clock while a script runs.
  void SetCheckHook(std::function<void()> hook);

 private:
  [[noreturn]] void failed(int number, const QString& description, const QString& source,
                           int line, int column, const QString& text = {});
  template <class F>
  auto guarded(F&& body);
  std::unique_ptr<Chunk> keptChunk(const QString& code);

  std::unique_ptr<Runtime> rt_;
  // The text of before the last Reset, parsed: the same text added again is not parsed again.
  std::unique_ptr<Chunk> kept_;
  ScriptError error_;
  bool busy_ = false;
  Form form_;
};

}  // namespace script
