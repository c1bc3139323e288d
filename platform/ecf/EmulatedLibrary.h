#pragma once
// What the five emulated driver libraries share: the emulator behind them, the record
// of each call and the fault that hits it.

#include "platform/ecf/Emulator.h"
#include "platform/ecf/PrinterText.h"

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
    return emu_->faults().hit(function);
  }
  static Outcome invalid() { return {Refusal::InvalidParameter}; }

  // The status bytes ST1 and ST2 that report a refusal (Bematech and Daruma).
  static std::pair<qint16, qint16> statusOf(Refusal r) {
    switch (r) {
      case Refusal::None: return {0, 0};
      case Refusal::CouponOpen: return {2, 1};        // coupon open; command not executed
      case Refusal::PaperOut: return {128, 1};        // end of paper
      case Refusal::UnknownTax: return {0, 16 | 1};   // tax rate not programmed
      case Refusal::InvalidParameter: return {0, 128 | 1};
      case Refusal::NotCancellable:
      case Refusal::NothingToReverse: return {0, 4 | 1};  // cancellation not allowed
      default: return {0, 1};
    }
  }
  // The adjustment of a closing: "A" surcharge or "D" discount, "$" value or "%" percent.
  // value: cents, or hundredths of a percent of the subtotal.
  std::optional<qint64> closingAmount(const QString& kind, const QString& type, qint64 value) const {
    const QString k = kind.trimmed().toUpper(), t = type.trimmed();
    if ((k != "A" && k != "D") || (t != "$" && t != "%")) return std::nullopt;
    const qint64 cents = t == "%" ? emu_->state().coupon.subtotal() * value / 10000 : value;
    return k == "A" ? cents : -cents;
  }
  // Applies the adjustment of a closing and begins it.
  Outcome beginClosingWith(const QString& kind, const QString& type, qint64 value) {
    const auto cents = closingAmount(kind, type, value);
    if (!cents) return invalid();
    if (auto o = emu_->adjust(*cents); !o.ok()) return o;
    return emu_->beginClosing();
  }

  std::shared_ptr<Emulator> emu_;
};

}  // namespace ecf
