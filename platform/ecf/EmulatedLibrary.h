#pragma once
// What the five emulated driver libraries share: the emulator behind them, the record
// of each call and the fault that hits it, and the commands they take alike, from the
// argument texts as the drivers receive them to the emulator's outcome.

#include "platform/ecf/Emulator.h"
#include "platform/ecf/PrinterText.h"

#include <functional>
#include <memory>
#include <utility>

namespace ecf {

class EmulatedLibrary {
 public:
  explicit EmulatedLibrary(std::shared_ptr<Emulator> emulator) : emu_(std::move(emulator)) {}
  Emulator& emulator() const { return *emu_; }

 protected:
  // Records the call and hands back the fault of the script that hits it.
  std::optional<Fault> enter(const QString& function, const QStringList& args) {
    emu_->record(function, args);
    auto f = emu_->faults().hit(function);
    if (f && !f->paper.isEmpty())
      emu_->setPaper(f->paper == QLatin1String("out") ? Paper::Out : f->paper == QLatin1String("low") ? Paper::Low : Paper::Ok);
    return f;
  }
  static Outcome invalid() { return {Refusal::InvalidParameter}; }
  // Held by a call from its entry to its return: the emulator's hook sees it return.
  struct Returning {
    Emulator& emulator;
    ~Returning() { emulator.returned(); }
  };
  Returning returning() const { return Returning{*emu_}; }

  // Reply buffers: the cash-register number (4 digits), the COO (6 digits), the
  // printer's date as ddmmyy and time as hhmmss.
  Outcome cashRegisterInto(QString& buffer) const;
  Outcome cooInto(QString& buffer) const;
  Outcome dateTimeInto(QString& date, QString& time) const;
  // The day's movement date as ddmmyy, "000000" without movement.
  Outcome movementInto(QString& date) const;
  // The names of the programmed payment forms, separated by ",".
  Outcome formsInto(QString& buffer) const;

  // The item of a VendeItem command (Daruma and Elgin): quantity kind "I" integer or
  // "F" fractional, 2 or 3 decimals of the price, discount kind "$" value or "%" percent.
  Outcome sellWithKinds(const QString& code, const QString& description, const QString& tax,
                        const QString& quantityKind, const QString& quantity, qint16 decimals,
                        const QString& unitPrice, const QString& discountKind,
                        const QString& discount);

  // The adjustment of a closing: "A" surcharge or "D" discount, "$" value or "%" percent.
  // value: cents, or hundredths of a percent of the subtotal.
  std::optional<qint64> closingAmount(const QString& kind, const QString& type, qint64 value) const;
  // Applies the adjustment of a closing and begins it (the value as above, or a decimal
  // text of cents or percent).
  Outcome beginClosingWith(const QString& kind, const QString& type, qint64 value);
  Outcome beginClosingWith(const QString& kind, const QString& type, const QString& value);
  // A payment in the form of that name, the value as a decimal text.
  Outcome payWith(const QString& form, const QString& value);
  // The linked receipt of the last coupon; a blank value or COO is not given.
  Outcome openLinkedWith(const QString& form, const QString& value, const QString& coo);

  // The Z reduction; a blank date is the printer's own.
  Outcome reductionOn(const QString& date);
  // Fiscal-memory readings between two dates or two reduction numbers.
  Outcome memoryByDate(const QString& first, const QString& last, bool complete);
  Outcome memoryByReduction(const QString& first, const QString& last, bool complete);
  // The kind of a fiscal-memory reading: "C" complete (true), "S" simplified (false).
  static std::optional<bool> readingKind(const QString& kind);

  std::shared_ptr<Emulator> emu_;
};

// A library whose commands report through the status bytes ACK, ST1 and ST2 read after
// them (Bematech and Daruma), and an extended error code (Daruma).
class StatusLibrary : public EmulatedLibrary {
 public:
  using EmulatedLibrary::EmulatedLibrary;

 protected:
  struct Status {
    qint16 ack = 6, st1 = 0, st2 = 0;
    QString code = "000";
  };

  // Runs a command. A fault's result or an ACK of 21 (-27) refuses it before it is
  // carried out; a refusal of the emulator gives the code refused() chooses; paper low
  // sets ST1 bit 64 after a command done. The fault's status bytes and code come last.
  qint16 run(const QString& function, const QStringList& args, const std::function<Outcome()>& op);
  // The return code of a refusal; it may set the status.
  virtual qint16 refused(Refusal r) = 0;
  // ST1 and ST2 set to the bits that report the refusal.
  void setStatusOf(Refusal r);
  // The status of the last command (RetornoImpressora).
  qint16 readStatus(const QString& function, qint16& ack, qint16& st1, qint16& st2);

  Status status_;
};

}  // namespace ecf
