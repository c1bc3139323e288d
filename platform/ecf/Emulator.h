#pragma once
// The emulated fiscal printer behind the five driver families: the fiscal state and the
// coupon state machine with the refusals a real printer gives, the readings and the
// reduction, the 48-column tape in a text file, and the fault script. The state is kept
// in a file of the emulator's folder after every change, so a restart finds it as it was
// (an open coupon stays open). The family adapters translate their driver calls into
// the operations below and the refusals into their own codes.

#include "platform/ecf/Faults.h"
#include "platform/ecf/FiscalState.h"

#include <algorithm>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace ecf {

// Why the printer refused a command.
enum class Refusal {
  None,
  InvalidParameter,   // a text the printer cannot read
  CouponOpen,         // a command that needs no open document, with a coupon open
  NoCoupon,           // a coupon command with no coupon open
  WrongPhase,         // out of sequence: an item after the closing began, a payment before it
  LinkedOpen,         // a linked receipt is open
  NoLinked,           // no linked receipt is open
  UnknownTax,         // tax rate not programmed
  UnknownPayment,     // payment form not programmed
  NoItems,            // closing a coupon without items
  NotPaid,            // closing before the payments cover the total
  PaidInFull,         // a payment on a coupon already paid
  AmountInvalid,      // a discount not below the value it applies to, a zero quantity
  DayClosed,          // the day's Z reduction was already made
  ReductionPending,   // a Z reduction of an earlier day is due
  PaperOut,
  NotCancellable,     // nothing to cancel, or a later document blocks the cancellation
  NothingToReverse,   // no linked receipt to reverse
  SalesSinceReduction,  // the sensor cannot be switched after sales
  DateMismatch,       // the date given is not the printer's
  WrongCoupon,        // the linked receipt refers to another coupon or payment form
  PortClosed,         // the port or channel of the driver is not open
};

// Upper-case text of a refusal, as the printer reports it; its number is the enum value.
QString refusalText(Refusal r);

struct Outcome {
  Refusal refusal = Refusal::None;
  bool ok() const { return refusal == Refusal::None; }
};

struct ItemSale {
  QString code, description, unit;
  QString taxCode;      // the printer's tax code as the family sends it
  int taxBase = 1;      // numbering of two-digit tax codes: 0 ("00".."15") or 1 ("01".."16")
  qint64 quantity = 0;  // thousandths
  qint64 unitPrice = 0; // thousandths of the currency
  qint64 discount = 0, surcharge = 0;  // cents
};

struct DriverCall {
  QString function;
  QStringList args;
  bool returned = false;  // seen as the driver returns, the command carried out or refused
};

class Emulator {
 public:
  // Loads the state kept in the folder, or starts from the initial state.
  explicit Emulator(const QString& folder, const FiscalState& initial = FiscalState::initial());

  const QString& folder() const { return folder_; }
  QString statePath() const;
  QString tapePath() const;
  // The tape printed so far (the file read back).
  QString tape() const;

  const FiscalState& state() const { return s_; }
  // The printer's clock (the clock service).
  QDateTime now() const;
  bool paperLow() const { return s_.sensor && s_.paper == Paper::Low; }

  // Fiscal coupon.
  Outcome openCoupon(const QString& cpf, const QString& name, const QString& address);
  Outcome sellItem(const ItemSale& item);
  Outcome subtotal();                      // Items -> Subtotal
  // + surcharge, - discount of the coupon, once; from Items it totalises first.
  Outcome adjust(qint64 cents);
  Outcome beginClosing();                  // Items or Subtotal -> Closing, books the adjustment
  Outcome pay(int reg, qint64 cents);
  Outcome giveChange(int reg);
  Outcome identifyConsumer(const QString& name, const QString& address, const QString& document);
  Outcome addMessageLine(const QString& line);
  Outcome closeCoupon(const QString& message);   // message: 48-column lines in one text
  // The time a coupon takes to print, as a real printer's does: closing a coupon waits this
  // long first. From $VESK_ECF_ATRASO_CUPOM_MS (milliseconds, 0 when unset), or set here.
  int couponDelayMs() const { return couponDelayMs_; }
  void setCouponDelayMs(int ms) { couponDelayMs_ = std::max(0, ms); }
  // The open coupon, or the last one. A family whose library has no reversal of a linked
  // receipt (MECAF, Daruma, AFRAC) cancels the last coupon with its closed receipts
  // (withClosedReceipts); the others must reverse each receipt first.
  Outcome cancelCoupon(bool withClosedReceipts = false);

  // Linked receipt of the last coupon. An empty form takes the coupon's last payment
  // that is not cash; an absent amount, that payment's amount; an absent COO is not checked.
  Outcome openLinked(const QString& form, std::optional<qint64> amount, std::optional<int> coo);
  Outcome printLinked(const QString& line);
  Outcome closeLinked();
  Outcome reverseLinked();

  // Readings.
  Outcome readingX();
  // given: the date (and time) handed with the command; it must be the printer's date.
  Outcome reductionZ(std::optional<QDate> given = std::nullopt);
  Outcome memoryByDate(const QDate& first, const QDate& last, bool complete);
  Outcome memoryByReduction(int first, int last, bool complete);
  Outcome switchSensor(bool on);

  // Look-ups of the adapters.
  std::optional<int> taxKey(const QString& code, int base) const;
  std::optional<int> formRegister(const QString& name) const;   // 1..30
  int cashRegister() const;
  // The tape's label of a totaliser: T01.. for an ICMS rate, S01.. for an ISS one, F1, I1, N1.
  QString taxLabel(int key) const;

  // Set-up and test hooks (kept in the state file).
  void setPaper(Paper paper);
  void setRounding(bool rounding);
  void programTaxRate(int index, QChar kind, int hundredths);
  void programPaymentForm(int reg, const QString& name);

  // Faults and the record of driver calls (not kept between runs).
  FaultScript& faults() { return faults_; }
  void record(const QString& function, const QStringList& args);
  const QList<DriverCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // Called with each driver call twice: as it comes, before the command is carried out (the
  // state still as before it), and as the driver returns (`returned`, the state as the
  // command left it). A test learns there at which step of a document the station is.
  using CallHook = std::function<void(Emulator&, const DriverCall&)>;
  void setCallHook(CallHook hook) { callHook_ = std::move(hook); }
  // The library's call ends (the hook's second turn).
  void returned();

 private:
  int couponDelayMs_ = 0;
  Outcome canPrint() const;
  Outcome canOpenFiscal() const;
  Outcome needIdle() const;
  void touchDay();
  void save();
  void print(const QStringList& lines);
  QStringList documentHead(const QString& title, bool fiscal, int ccf = 0) const;
  QStringList documentFoot() const;
  QStringList totalsReport(const DayTotals& d) const;
  void bookCancellation(const Coupon& c);
  // The fiscal-memory reading of the reductions within the range the line names.
  Outcome printMemory(const QString& range, const std::function<bool(const Reduction&)>& within,
                      bool complete);

  QString folder_;
  FiscalState s_;
  QByteArray saved_;  // what the state file holds, as this emulator read or wrote it
  FaultScript faults_;
  QList<DriverCall> calls_;
  CallHook callHook_;
};

}  // namespace ecf
