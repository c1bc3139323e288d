#include "platform/ecf/FiscalState.h"

#include <QJsonArray>

namespace ecf {

qint64 Coupon::subtotal() const {
  qint64 s = 0;
  for (const auto& i : items) s += i.net();
  return s;
}

qint64 Coupon::paid() const {
  qint64 s = 0;
  for (const auto& p : payments) s += p.amount;
  return s;
}

std::array<qint64, kTaxKeys> Coupon::shares() const {
  std::array<qint64, kTaxKeys> s{};
  for (const auto& i : items) s[i.tax] += i.net();
  const qint64 base = subtotal();
  if (!adjusted || adjustment == 0 || base <= 0) return s;
  qint64 spread = 0;
  int largest = 0;
  std::array<qint64, kTaxKeys> parts{};
  for (int k = 0; k < kTaxKeys; ++k) {
    parts[k] = static_cast<qint64>(static_cast<__int128>(adjustment) * s[k] / base);
    spread += parts[k];
    if (s[k] > s[largest]) largest = k;
  }
  parts[largest] += adjustment - spread;
  for (int k = 0; k < kTaxKeys; ++k) s[k] += parts[k];
  return s;
}

FiscalState FiscalState::nextDay(const FiscalState& antes) {
  FiscalState s = initial();
  s.coo = antes.coo;
  s.ccf = antes.ccf;
  s.crz = antes.crz;
  s.gnf = antes.gnf;
  s.cdc = antes.cdc;
  s.grandTotal = antes.grandTotal;
  return s;
}

FiscalState FiscalState::initial() {
  FiscalState s;
  const int rates[] = {1800, 1200, 700, 2500, 400};
  for (int i = 0; i < 5; ++i) s.rates[i].hundredths = rates[i];
  s.rates[5] = {QChar('S'), 500};
  const char* forms[] = {"DINHEIRO", "CHEQUE", "CARTAO", "PRAZO", "CONVENIO",
                         "CARTAO CREDITO", "CARTAO DEBITO", "TICKET"};
  for (int i = 0; i < 8; ++i) s.forms[i] = QString::fromLatin1(forms[i]);
  return s;
}

namespace {

QString n(qint64 v) { return QString::number(v); }
qint64 i64(const QJsonValue& v) { return v.toString().toLongLong(); }

template <class Array>
QJsonArray amounts(const Array& a) {
  QJsonArray out;
  for (qint64 v : a) out.append(n(v));
  return out;
}

template <class Array>
void readAmounts(const QJsonValue& v, Array& a) {
  const QJsonArray in = v.toArray();
  for (qsizetype k = 0; k < in.size() && k < qsizetype(a.size()); ++k) a[k] = i64(in[k]);
}

QJsonObject dayJson(const DayTotals& d) {
  return {{"movement", d.movement.toString(Qt::ISODate)},
          {"gross", n(d.gross)},
          {"cancelled", n(d.cancelled)},
          {"discounts", n(d.discounts)},
          {"surcharges", n(d.surcharges)},
          {"tax", amounts(d.tax)},
          {"payments", amounts(d.payments)},
          {"coupons", d.coupons}};
}

DayTotals dayFrom(const QJsonObject& o) {
  DayTotals d;
  d.movement = QDate::fromString(o["movement"].toString(), Qt::ISODate);
  d.gross = i64(o["gross"]);
  d.cancelled = i64(o["cancelled"]);
  d.discounts = i64(o["discounts"]);
  d.surcharges = i64(o["surcharges"]);
  readAmounts(o["tax"], d.tax);
  readAmounts(o["payments"], d.payments);
  d.coupons = o["coupons"].toInt();
  return d;
}

QJsonObject couponJson(const Coupon& c) {
  QJsonArray items, payments, receipts;
  for (const auto& i : c.items)
    items.append(QJsonObject{{"number", i.number}, {"code", i.code}, {"description", i.description},
                             {"unit", i.unit}, {"taxLabel", i.taxLabel}, {"tax", i.tax},
                             {"quantity", n(i.quantity)}, {"unitPrice", n(i.unitPrice)},
                             {"gross", n(i.gross)}, {"discount", n(i.discount)},
                             {"surcharge", n(i.surcharge)}});
  for (const auto& p : c.payments)
    payments.append(QJsonObject{{"reg", p.reg}, {"name", p.name}, {"amount", n(p.amount)}});
  for (const auto& r : c.receipts)
    receipts.append(QJsonObject{{"coo", r.coo}, {"form", r.form}, {"amount", n(r.amount)},
                                {"reversed", r.reversed}});
  return {{"coo", c.coo}, {"ccf", c.ccf}, {"opened", c.opened.toString(Qt::ISODate)},
          {"cpf", c.cpf}, {"name", c.name}, {"address", c.address}, {"items", items},
          {"adjustment", n(c.adjustment)}, {"adjusted", c.adjusted}, {"payments", payments},
          {"change", n(c.change)}, {"changeGiven", c.changeGiven}, {"changeReg", c.changeReg},
          {"consumer", QJsonArray::fromStringList(c.consumer)},
          {"message", QJsonArray::fromStringList(c.message)}, {"cancelled", c.cancelled},
          {"receipts", receipts}};
}

QStringList strings(const QJsonValue& v) {
  QStringList out;
  for (const auto& s : v.toArray()) out.append(s.toString());
  return out;
}

Coupon couponFrom(const QJsonObject& o) {
  Coupon c;
  c.coo = o["coo"].toInt();
  c.ccf = o["ccf"].toInt();
  c.opened = QDateTime::fromString(o["opened"].toString(), Qt::ISODate);
  c.cpf = o["cpf"].toString();
  c.name = o["name"].toString();
  c.address = o["address"].toString();
  for (const auto& v : o["items"].toArray()) {
    const QJsonObject i = v.toObject();
    CouponItem it;
    it.number = i["number"].toInt();
    it.code = i["code"].toString();
    it.description = i["description"].toString();
    it.unit = i["unit"].toString();
    it.taxLabel = i["taxLabel"].toString();
    it.tax = qBound(0, i["tax"].toInt(), kTaxKeys - 1);
    it.quantity = i64(i["quantity"]);
    it.unitPrice = i64(i["unitPrice"]);
    it.gross = i64(i["gross"]);
    it.discount = i64(i["discount"]);
    it.surcharge = i64(i["surcharge"]);
    c.items.append(it);
  }
  c.adjustment = i64(o["adjustment"]);
  c.adjusted = o["adjusted"].toBool();
  for (const auto& v : o["payments"].toArray()) {
    const QJsonObject p = v.toObject();
    c.payments.append({p["reg"].toInt(), p["name"].toString(), i64(p["amount"])});
  }
  c.change = i64(o["change"]);
  c.changeGiven = o["changeGiven"].toBool();
  c.changeReg = o["changeReg"].toInt();
  c.consumer = strings(o["consumer"]);
  c.message = strings(o["message"]);
  c.cancelled = o["cancelled"].toBool();
  for (const auto& v : o["receipts"].toArray()) {
    const QJsonObject r = v.toObject();
    c.receipts.append({r["coo"].toInt(), r["form"].toString(), i64(r["amount"]),
                       r["reversed"].toBool()});
  }
  return c;
}

}  // namespace

QJsonObject FiscalState::toJson() const {
  QJsonArray rateArray, formArray, memoryArray;
  for (const auto& r : rates)
    rateArray.append(QJsonObject{{"kind", QString(r.kind)}, {"hundredths", r.hundredths}});
  for (const auto& f : forms) formArray.append(f);
  for (const auto& m : memory)
    memoryArray.append(QJsonObject{{"crz", m.crz}, {"coo", m.coo}, {"cro", m.cro},
                                   {"at", m.at.toString(Qt::ISODate)},
                                   {"movement", m.movement.toString(Qt::ISODate)},
                                   {"grandTotal", n(m.grandTotal)}, {"totals", dayJson(m.totals)}});
  QJsonObject o{{"fabrication", fabrication}, {"brand", brand}, {"model", model},
                {"orderNumber", orderNumber}, {"header", QJsonArray::fromStringList(header)},
                {"rates", rateArray}, {"forms", formArray}, {"rounding", rounding},
                {"sensor", sensor}, {"paper", static_cast<int>(paper)}, {"coo", coo},
                {"ccf", ccf}, {"crz", crz}, {"cro", cro}, {"gnf", gnf}, {"cdc", cdc},
                {"grandTotal", n(grandTotal)}, {"day", dayJson(day)},
                {"lastReduction", lastReduction.toString(Qt::ISODate)},
                {"phase", static_cast<int>(phase)}, {"coupon", couponJson(coupon)},
                {"documentAfterLast", documentAfterLast}, {"memory", memoryArray}};
  if (last) o["last"] = couponJson(*last);
  return o;
}

FiscalState FiscalState::fromJson(const QJsonObject& o) {
  FiscalState s;
  s.fabrication = o["fabrication"].toString();
  s.brand = o["brand"].toString();
  s.model = o["model"].toString();
  s.orderNumber = o["orderNumber"].toInt();
  s.header = strings(o["header"]);
  const QJsonArray rateArray = o["rates"].toArray();
  for (int k = 0; k < kRates && k < rateArray.size(); ++k) {
    const QJsonObject r = rateArray[k].toObject();
    const QString kind = r["kind"].toString();
    s.rates[k] = {kind.isEmpty() ? QChar('T') : kind[0], r["hundredths"].toInt()};
  }
  const QJsonArray formArray = o["forms"].toArray();
  for (int k = 0; k < kRegisters && k < formArray.size(); ++k) s.forms[k] = formArray[k].toString();
  s.rounding = o["rounding"].toBool();
  s.sensor = o["sensor"].toBool(true);
  s.paper = static_cast<Paper>(qBound(0, o["paper"].toInt(), 2));
  s.coo = o["coo"].toInt();
  s.ccf = o["ccf"].toInt();
  s.crz = o["crz"].toInt();
  s.cro = o["cro"].toInt();
  s.gnf = o["gnf"].toInt();
  s.cdc = o["cdc"].toInt();
  s.grandTotal = i64(o["grandTotal"]);
  s.day = dayFrom(o["day"].toObject());
  s.lastReduction = QDate::fromString(o["lastReduction"].toString(), Qt::ISODate);
  s.phase = static_cast<Phase>(qBound(0, o["phase"].toInt(), static_cast<int>(Phase::Linked)));
  s.coupon = couponFrom(o["coupon"].toObject());
  if (o.contains("last")) s.last = couponFrom(o["last"].toObject());
  s.documentAfterLast = o["documentAfterLast"].toBool();
  for (const auto& v : o["memory"].toArray()) {
    const QJsonObject m = v.toObject();
    Reduction r;
    r.crz = m["crz"].toInt();
    r.coo = m["coo"].toInt();
    r.cro = m["cro"].toInt();
    r.at = QDateTime::fromString(m["at"].toString(), Qt::ISODate);
    r.movement = QDate::fromString(m["movement"].toString(), Qt::ISODate);
    r.grandTotal = i64(m["grandTotal"]);
    r.totals = dayFrom(m["totals"].toObject());
    s.memory.append(r);
  }
  return s;
}

}  // namespace ecf
