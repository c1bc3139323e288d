#pragma once
// Judges a failed AFRAC command (TrataRetornoAfrac): the error code and message read
// with AFRAC_PegarCodigoErro into the error dialog, then the answer map.

#include "platform/ecf/EcfAfrac.h"
#include "platform/ecf/ErrorPrompt.h"

namespace ecf {

class AfracDecoder {
 public:
  explicit AfracDecoder(EcfAfrac& driver, ErrorPrompt& prompt = errorPrompt())
      : driver_(driver), prompt_(prompt) {}

  // intRetorno takes the result of the error read. movePointer: the normal pointer
  // while the dialog is open and the hourglass after it (the fiscal-record module's
  // twin leaves the pointer alone).
  qint16 TrataRetornoAfrac(qint16& intRetorno, bool blockContinue, bool movePointer = true);
  static QString message(const QString& codErro, const QString& msgErro);

  // The buffers of the last error read: 4, 80 and 6 characters.
  const QString& strEcfCodErro() const { return cod_; }
  const QString& strEcfMsgErro() const { return msg_; }
  const QString& strEcfAux() const { return aux_; }

 private:
  EcfAfrac& driver_;
  ErrorPrompt& prompt_;
  QString cod_, msg_, aux_;
};

}  // namespace ecf
