#pragma once
// Judges a failed Daruma command (TrataRetornoDaruma): ACK, ST1, ST2 and the extended
// error code into the error dialog, always, then the answer map.

#include "platform/ecf/Daruma32.h"
#include "platform/ecf/ErrorPrompt.h"

namespace ecf {

class DarumaDecoder {
 public:
  explicit DarumaDecoder(Daruma32& driver, ErrorPrompt& prompt = errorPrompt())
      : driver_(driver), prompt_(prompt) {}

  // The normal pointer while the dialog is open, the hourglass after it.
  qint16 TrataRetornoDaruma(bool blockContinue);
  static QString message(qint16 ack, qint16 st1, qint16 st2, const QString& erroExtendido);

 private:
  Daruma32& driver_;
  ErrorPrompt& prompt_;
};

}  // namespace ecf
