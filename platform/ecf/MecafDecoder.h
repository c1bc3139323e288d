#pragma once
// Waits for the MECAF printer's reply to the last command and judges it
// (TrataRetornoMecaf): 0 and 3 go on; a listed error code shows its text followed by the
// reply text and always abandons, whatever the operator answers; any other code repeats
// the command without a dialog, but only kMaxSilentRepeats times in a row: then the
// operator is asked like for an error, and "&Retransmitir" starts a new round of
// repeats while "&Cancelar" abandons.

#include "platform/ecf/Ecf32m.h"
#include "platform/ecf/ErrorPrompt.h"

namespace ecf {

// The three users of the decoder list slightly different serial-error codes.
enum class MecafTable {
  Utilities,     // the utilities window
  Coupon,        // the coupon routine
  FiscalRecord,  // the fiscal-record readers
};

class MecafDecoder {
 public:
  static constexpr int kReplyLength = 2000;
  static constexpr int kMaxSilentRepeats = 10;

  explicit MecafDecoder(Ecf32m& driver, MecafTable table = MecafTable::Utilities,
                        ErrorPrompt& prompt = errorPrompt())
      : driver_(driver), table_(table), prompt_(prompt), reply_(kReplyLength, ' ') {}

  // intRetorno takes the reply code.
  qint16 TrataRetornoMecaf(qint16& intRetorno, bool blockContinue);
  // The reply text of the last wait, kept at 2000 characters (strRetornoMecaf).
  const QString& strRetornoMecaf() const { return reply_; }

  // The text of a listed error code; empty for success and unlisted codes.
  static QString errorText(int code, MecafTable table);

 private:
  Ecf32m& driver_;
  MecafTable table_;
  ErrorPrompt& prompt_;
  QString reply_;
  int silentRepeats_ = 0;
};

}  // namespace ecf
