#pragma once
// Judges the result of a Bematech command (VerificaRetornoImpressora): the driver's
// code to its text, and for the codes 1 and -27 the printer's status bits, then the
// error dialog and the decision (1 abandon, 2 repeat, 3 go on, 0 neither).

#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/ErrorPrompt.h"

namespace ecf {

class BematechDecoder {
 public:
  explicit BematechDecoder(Bemafi32& driver, ErrorPrompt& prompt = errorPrompt())
      : driver_(driver), prompt_(prompt) {}

  // No message gives 3 without a dialog; a message goes to the dialog and the answer
  // map gives the decision. The title is not shown (the dialog has its own).
  qint16 VerificaRetornoImpressora(qint16 intRetorno, const QString& rotulo,
                                   const QString& retornoFuncao, const QString& titulo,
                                   bool blockContinue);
  // The message for a result, reading the status for 1 and -27; empty when none.
  QString message(qint16 intRetorno, const QString& rotulo, const QString& retornoFuncao);

  // The text of a driver code other than 1 and -27; empty when the code has none.
  static QString codeText(int code);
  static QString statusText(qint16 ack, qint16 st1, qint16 st2, const QString& rotulo,
                            const QString& retornoFuncao);

 private:
  Bemafi32& driver_;
  ErrorPrompt& prompt_;
};

}  // namespace ecf
