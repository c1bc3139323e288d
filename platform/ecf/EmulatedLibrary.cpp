#include "platform/ecf/EmulatedLibrary.h"

namespace ecf {

Outcome EmulatedLibrary::cashRegisterInto(QString& buffer) const {
  fillBuffer(buffer, zeroFilled(emu_->state().orderNumber, 4));
  return {};
}

Outcome EmulatedLibrary::formsInto(QString& buffer) const {
  QStringList formas;
  for (const QString& f : emu_->state().forms)
    if (!f.isEmpty()) formas << f;
  fillBuffer(buffer, formas.join(','));
  return {};
}

Outcome EmulatedLibrary::cooInto(QString& buffer) const {
  fillBuffer(buffer, zeroFilled(emu_->state().coo, 6));
  return {};
}

Outcome EmulatedLibrary::dateTimeInto(QString& date, QString& time) const {
  const QDateTime now = emu_->now();
  fillBuffer(date, now.toString("ddMMyy"));
  fillBuffer(time, now.toString("HHmmss"));
  return {};
}

Outcome EmulatedLibrary::movementInto(QString& date) const {
  const QDate d = emu_->state().day.movement;
  fillBuffer(date, d.isValid() ? d.toString("ddMMyy") : QStringLiteral("000000"));
  return {};
}

Outcome EmulatedLibrary::sellWithKinds(const QString& code, const QString& description,
                                       const QString& tax, const QString& quantityKind,
                                       const QString& quantity, qint16 decimals,
                                       const QString& unitPrice, const QString& discountKind,
                                       const QString& discount) {
  const QString qk = quantityKind.trimmed().toUpper();
  const QString dk = discountKind.trimmed();
  const auto qty = parseDecimal(quantity, 3);
  const auto price = parseDecimal(unitPrice, 3);
  const auto off = parseDecimal(discount, 2);
  if ((qk != "I" && qk != "F") || (dk != "$" && dk != "%") || !qty || !price || !off ||
      (decimals != 2 && decimals != 3))
    return invalid();
  if (qk == "I" && *qty % 1000 != 0) return invalid();
  ItemSale it{code, description, "UN", tax, 1, *qty, *price, *off, 0};
  if (dk == "%") {
    const qint64 gross = static_cast<qint64>(static_cast<__int128>(*qty) * *price / 10000);
    it.discount = gross * *off / 10000;
  }
  return emu_->sellItem(it);
}

std::optional<qint64> EmulatedLibrary::closingAmount(const QString& kind, const QString& type,
                                                     qint64 value) const {
  const QString k = kind.trimmed().toUpper(), t = type.trimmed();
  if ((k != "A" && k != "D") || (t != "$" && t != "%")) return std::nullopt;
  const qint64 cents = t == "%" ? emu_->state().coupon.subtotal() * value / 10000 : value;
  return k == "A" ? cents : -cents;
}

Outcome EmulatedLibrary::beginClosingWith(const QString& kind, const QString& type, qint64 value) {
  const auto cents = closingAmount(kind, type, value);
  if (!cents) return invalid();
  if (auto o = emu_->adjust(*cents); !o.ok()) return o;
  return emu_->beginClosing();
}

Outcome EmulatedLibrary::beginClosingWith(const QString& kind, const QString& type,
                                          const QString& value) {
  const auto v = parseDecimal(value, 2);
  if (!v) return invalid();
  return beginClosingWith(kind, type, *v);
}

Outcome EmulatedLibrary::payWith(const QString& form, const QString& value) {
  const auto cents = parseDecimal(value, 2);
  if (!cents) return invalid();
  const auto reg = emu_->formRegister(form);
  if (!reg) return {Refusal::UnknownPayment};
  return emu_->pay(*reg, *cents);
}

Outcome EmulatedLibrary::openLinkedWith(const QString& form, const QString& value,
                                        const QString& coo) {
  std::optional<qint64> amount;
  std::optional<int> number;
  if (!value.trimmed().isEmpty() && !(amount = parseDecimal(value, 2))) return invalid();
  if (!coo.trimmed().isEmpty()) {
    const auto n = parseInteger(coo);
    if (!n) return invalid();
    number = static_cast<int>(*n);
  }
  return emu_->openLinked(form, amount, number);
}

Outcome EmulatedLibrary::reductionOn(const QString& date) {
  if (date.trimmed().isEmpty()) return emu_->reductionZ();
  const auto d = parsePrinterDate(date);
  if (!d) return invalid();
  return emu_->reductionZ(d);
}

Outcome EmulatedLibrary::memoryByDate(const QString& first, const QString& last, bool complete) {
  const auto a = parsePrinterDate(first), b = parsePrinterDate(last);
  if (!a || !b) return invalid();
  return emu_->memoryByDate(*a, *b, complete);
}

Outcome EmulatedLibrary::memoryByReduction(const QString& first, const QString& last,
                                           bool complete) {
  const auto a = parseInteger(first), b = parseInteger(last);
  if (!a || !b) return invalid();
  return emu_->memoryByReduction(int(*a), int(*b), complete);
}

std::optional<bool> EmulatedLibrary::readingKind(const QString& kind) {
  const QString k = kind.trimmed().toUpper();
  if (k == "C") return true;
  if (k == "S") return false;
  return std::nullopt;
}

qint16 StatusLibrary::run(const QString& function, const QStringList& args,
                          const std::function<Outcome()>& op) {
  const auto fim = returning();
  const auto f = enter(function, args);
  status_ = {};
  qint16 rc = 1;
  if (f && f->result) {
    rc = static_cast<qint16>(*f->result);
  } else if (f && f->ack == 21) {
    rc = -27;
  } else if (const Outcome o = op(); !o.ok()) {
    rc = refused(o.refusal);
  } else if (emu_->paperLow()) {
    status_.st1 |= 64;
  }
  if (f) {
    if (f->ack) status_.ack = *f->ack;
    status_.st1 |= f->st1.value_or(0);
    status_.st2 |= f->st2.value_or(0);
    if (!f->code.isEmpty()) status_.code = f->code;
  }
  return rc;
}

void StatusLibrary::setStatusOf(Refusal r) {
  auto set = [&](qint16 st1, qint16 st2) {
    status_.st1 = st1;
    status_.st2 = st2;
  };
  switch (r) {
    case Refusal::None: return set(0, 0);
    case Refusal::CouponOpen: return set(2, 1);       // coupon open; command not executed
    case Refusal::PaperOut: return set(128, 1);       // end of paper
    case Refusal::UnknownTax: return set(0, 16 | 1);  // tax rate not programmed
    case Refusal::InvalidParameter: return set(0, 128 | 1);
    case Refusal::NotCancellable:
    case Refusal::NothingToReverse: return set(0, 4 | 1);  // cancellation not allowed
    default: return set(0, 1);
  }
}

qint16 StatusLibrary::readStatus(const QString& function, qint16& ack, qint16& st1, qint16& st2) {
  const auto fim = returning();
  const auto f = enter(function, {});
  if (f && f->result) return static_cast<qint16>(*f->result);
  ack = status_.ack;
  st1 = status_.st1;
  st2 = status_.st2;
  return 1;
}

}  // namespace ecf
