#pragma once
// The script engine of a window that prints layout documents: a child object named
// "scScript" holding an engine of the language VBScript with a time-out of 10,000 ms.
// The printing routines reach it by that name on the window recorded as active.

#include "platform/script/ScriptControl.h"

#include <QObject>

namespace ImpPedOrc {

class ControleScript : public QObject {
  Q_OBJECT
 public:
  static constexpr int Timeout = 10000;  // milliseconds

  explicit ControleScript(QObject* janela);

  script::ScriptControl& motor() { return motor_; }

 private:
  script::ScriptControl motor_;
};

// The engine of `janela` (its child "scScript"). Raises 91 when there is no window and 438
// when the window owns no engine.
script::ScriptControl& MotorDe(QObject* janela);
// The engine of the window recorded as active (objFormAtivo).
script::ScriptControl& MotorAtivo();

}  // namespace ImpPedOrc
