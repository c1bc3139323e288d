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

qint64 i64(const QJsonValue& v) { return v.toString().toLongLong(); }

template <class Array>
void readAmounts(const QJsonValue& v, Array& a) {
  const QJsonArray in = v.toArray();
  for (qsizetype k = 0; k < in.size() && k < qsizetype(a.size()); ++k) a[k] = i64(in[k]);
}

// The state's JSON text written straight into bytes, compact: building the document of
// QJsonValues first costs the emulator most of a command, and it writes the state after each.
class Escrita {
 public:
  QByteArray texto;
  Escrita() { texto.reserve(4096); }
  Escrita& abreObjeto() { return marca('{'); }
  Escrita& fechaObjeto() { return fecha('}'); }
  Escrita& abreLista() { return marca('['); }
  Escrita& fechaLista() { return fecha(']'); }
  Escrita& chave(const char* k) {
    item();
    texto += '"';
    texto += k;
    texto += "\":";
    primeiro_ = true;
    return *this;
  }
  Escrita& valor(int v) {
    item();
    texto += QByteArray::number(v);
    return *this;
  }
  Escrita& valor(bool v) {
    item();
    texto += v ? "true" : "false";
    return *this;
  }
  Escrita& valor(const QString& v) {
    item();
    texto += '"';
    for (const char c : v.toUtf8()) {
      const auto u = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        texto += '\\';
        texto += c;
      } else if (u < 0x20) {
        static const char hex[] = "0123456789abcdef";
        texto += "\\u00";
        texto += hex[u >> 4];
        texto += hex[u & 15];
      } else {
        texto += c;
      }
    }
    texto += '"';
    return *this;
  }
  // Amounts are kept as decimal texts.
  Escrita& quantia(qint64 v) { return valor(QString::number(v)); }
  Escrita& textos(const QStringList& l) {
    abreLista();
    for (const QString& t : l) valor(t);
    return fechaLista();
  }
  template <class Array>
  Escrita& quantias(const Array& a) {
    abreLista();
    for (qint64 v : a) quantia(v);
    return fechaLista();
  }

 private:
  void item() {
    if (!primeiro_) texto += ',';
    primeiro_ = false;
  }
  Escrita& marca(char c) {
    item();
    texto += c;
    primeiro_ = true;
    return *this;
  }
  Escrita& fecha(char c) {
    texto += c;
    primeiro_ = false;
    return *this;
  }
  bool primeiro_ = true;
};

void escreveDia(Escrita& w, const DayTotals& d) {
  w.abreObjeto()
      .chave("movement").valor(d.movement.toString(Qt::ISODate))
      .chave("gross").quantia(d.gross)
      .chave("cancelled").quantia(d.cancelled)
      .chave("discounts").quantia(d.discounts)
      .chave("surcharges").quantia(d.surcharges)
      .chave("tax").quantias(d.tax)
      .chave("payments").quantias(d.payments)
      .chave("coupons").valor(d.coupons)
      .fechaObjeto();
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

void escreveCupom(Escrita& w, const Coupon& c) {
  w.abreObjeto().chave("coo").valor(c.coo).chave("ccf").valor(c.ccf);
  w.chave("opened").valor(c.opened.toString(Qt::ISODate));
  w.chave("cpf").valor(c.cpf).chave("name").valor(c.name).chave("address").valor(c.address);
  w.chave("items").abreLista();
  for (const auto& i : c.items)
    w.abreObjeto()
        .chave("number").valor(i.number)
        .chave("code").valor(i.code)
        .chave("description").valor(i.description)
        .chave("unit").valor(i.unit)
        .chave("taxLabel").valor(i.taxLabel)
        .chave("tax").valor(i.tax)
        .chave("quantity").quantia(i.quantity)
        .chave("unitPrice").quantia(i.unitPrice)
        .chave("gross").quantia(i.gross)
        .chave("discount").quantia(i.discount)
        .chave("surcharge").quantia(i.surcharge)
        .fechaObjeto();
  w.fechaLista();
  w.chave("adjustment").quantia(c.adjustment).chave("adjusted").valor(c.adjusted);
  w.chave("payments").abreLista();
  for (const auto& p : c.payments)
    w.abreObjeto().chave("reg").valor(p.reg).chave("name").valor(p.name).chave("amount").quantia(p.amount).fechaObjeto();
  w.fechaLista();
  w.chave("change").quantia(c.change).chave("changeGiven").valor(c.changeGiven).chave("changeReg").valor(c.changeReg);
  w.chave("consumer").textos(c.consumer).chave("message").textos(c.message).chave("cancelled").valor(c.cancelled);
  w.chave("receipts").abreLista();
  for (const auto& r : c.receipts)
    w.abreObjeto()
        .chave("coo").valor(r.coo)
        .chave("form").valor(r.form)
        .chave("amount").quantia(r.amount)
        .chave("reversed").valor(r.reversed)
        .fechaObjeto();
  w.fechaLista().fechaObjeto();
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

QByteArray FiscalState::toJson() const {
  Escrita w;
  w.abreObjeto();
  w.chave("fabrication").valor(fabrication).chave("brand").valor(brand).chave("model").valor(model);
  w.chave("orderNumber").valor(orderNumber).chave("header").textos(header);
  w.chave("rates").abreLista();
  for (const auto& r : rates) w.abreObjeto().chave("kind").valor(QString(r.kind)).chave("hundredths").valor(r.hundredths).fechaObjeto();
  w.fechaLista();
  w.chave("forms").abreLista();
  for (const auto& f : forms) w.valor(f);
  w.fechaLista();
  w.chave("rounding").valor(rounding).chave("sensor").valor(sensor).chave("paper").valor(static_cast<int>(paper));
  w.chave("coo").valor(coo).chave("ccf").valor(ccf).chave("crz").valor(crz).chave("cro").valor(cro);
  w.chave("gnf").valor(gnf).chave("cdc").valor(cdc).chave("grandTotal").quantia(grandTotal);
  w.chave("day");
  escreveDia(w, day);
  w.chave("lastReduction").valor(lastReduction.toString(Qt::ISODate)).chave("phase").valor(static_cast<int>(phase));
  w.chave("coupon");
  escreveCupom(w, coupon);
  w.chave("documentAfterLast").valor(documentAfterLast);
  w.chave("memory").abreLista();
  for (const auto& m : memory) {
    w.abreObjeto().chave("crz").valor(m.crz).chave("coo").valor(m.coo).chave("cro").valor(m.cro);
    w.chave("at").valor(m.at.toString(Qt::ISODate)).chave("movement").valor(m.movement.toString(Qt::ISODate));
    w.chave("grandTotal").quantia(m.grandTotal).chave("totals");
    escreveDia(w, m.totals);
    w.fechaObjeto();
  }
  w.fechaLista();
  if (last) {
    w.chave("last");
    escreveCupom(w, *last);
  }
  w.fechaObjeto();
  return w.texto;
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
