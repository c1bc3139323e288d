#pragma once
// The fiscal state of the emulated printer: identity, counters, the day's totalisers,
// the coupon in progress, the last coupon with its linked receipts, and the fiscal memory.
// Amounts are whole cents, quantities and unit prices thousandths.

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace ecf {

constexpr int kRates = 16;        // tax-rate totalisers 00 to 15
constexpr int kRegisters = 30;    // payment registers 01 to 30
// Totaliser keys: 0..15 the tax rates, then substitution, exemption, non-incidence.
constexpr int kTaxF = 16, kTaxI = 17, kTaxN = 18, kTaxKeys = 19;

struct TaxRate {
  QChar kind = 'T';     // T ICMS, S ISS
  int hundredths = 0;   // 1800 = 18,00 %; 0 = not programmed
  bool programmed() const { return hundredths > 0; }
};

enum class Paper { Ok, Low, Out };

// Phases of the coupon: Idle (no document open), Open (no item yet), Items, Subtotal
// (totalised, adjustment pending), Closing (closing begun, payments), Linked (a linked
// receipt open).
enum class Phase { Idle, Open, Items, Subtotal, Closing, Linked };

struct CouponItem {
  int number = 0;
  QString code, description, unit, taxLabel;
  int tax = 0;                 // totaliser key
  qint64 quantity = 0;         // thousandths
  qint64 unitPrice = 0;        // thousandths of the currency
  qint64 gross = 0, discount = 0, surcharge = 0;
  qint64 net() const { return gross - discount + surcharge; }
};

struct CouponPayment {
  int reg = 0;                 // 1..30
  QString name;
  qint64 amount = 0;
};

struct LinkedReceipt {
  int coo = 0;
  QString form;
  qint64 amount = 0;
  bool reversed = false;
};

struct Coupon {
  int coo = 0, ccf = 0;
  QDateTime opened;
  QString cpf, name, address;
  QList<CouponItem> items;
  qint64 adjustment = 0;       // + surcharge, - discount of the coupon
  bool adjusted = false;       // the closing has begun and the adjustment is booked
  QList<CouponPayment> payments;
  qint64 change = 0;
  bool changeGiven = false;
  int changeReg = 0;
  QStringList consumer;        // lines of a consumer identified at the closing
  QStringList message;         // lines given before the closing (AFRAC)
  bool cancelled = false;
  QList<LinkedReceipt> receipts;

  qint64 subtotal() const;
  qint64 total() const { return subtotal() + adjustment; }
  qint64 paid() const;
  // The coupon's share of each totaliser, the adjustment spread over them by net value.
  std::array<qint64, kTaxKeys> shares() const;
};

struct DayTotals {
  QDate movement;              // date of the day's first movement; null when none
  qint64 gross = 0, cancelled = 0, discounts = 0, surcharges = 0;
  std::array<qint64, kTaxKeys> tax{};
  std::array<qint64, kRegisters> payments{};
  int coupons = 0;
  qint64 net() const { return gross - cancelled - discounts; }
};

struct Reduction {
  int crz = 0, coo = 0, cro = 0;
  QDateTime at;
  QDate movement;
  qint64 grandTotal = 0;
  DayTotals totals;
};

struct FiscalState {
  // Identity and set-up.
  QString fabrication = "EMU0000001";
  QString brand = "VESK", model = "EMULADOR ECF";
  int orderNumber = 1;         // the ECF's order number in the establishment (cashier)
  QStringList header = {"FARMACIA EMULADA LTDA", "RUA DO ENSAIO, 100 - CENTRO",
                        "CNPJ: 00.000.000/0001-91  IE: 000.000.000.000"};
  std::array<TaxRate, kRates> rates{};
  std::array<QString, kRegisters> forms{};
  bool rounding = false;       // false truncates item values
  bool sensor = true;          // paper-low sensor
  Paper paper = Paper::Ok;

  // Counters.
  int coo = 0, ccf = 0, crz = 0, cro = 1, gnf = 0, cdc = 0;
  qint64 grandTotal = 0;
  DayTotals day;
  QDate lastReduction;

  // Documents.
  Phase phase = Phase::Idle;
  Coupon coupon;               // the coupon in progress (Open to Closing)
  std::optional<Coupon> last;  // the last closed or cancelled coupon
  bool documentAfterLast = false;  // another document followed the last coupon
  QList<Reduction> memory;     // the fiscal memory, one entry per Z reduction

  static FiscalState initial();   // default rates and payment forms
  // A printer at a new day's start: `initial()` with the counters and grand total `antes` left.
  static FiscalState nextDay(const FiscalState& antes);
  // The state as the JSON text the emulator keeps; fromJson reads its document back.
  QByteArray toJson() const;
  static FiscalState fromJson(const QJsonObject& o);
};

}  // namespace ecf
