#include "platform/ecf/Emulator.h"

#include "platform/ecf/PrinterText.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QThread>

namespace ecf {

namespace {

constexpr int kWidth = 48;
const char* kStateFile = "ecf-estado.json";
const char* kTapeFile = "ecf-fita.txt";
const char* kFaultFile = "ecf-falhas.txt";

Outcome refuse(Refusal r) { return {r}; }
const Outcome kOk{};

QString rule() { return QString(kWidth, '-'); }

QString center(const QString& text) {
  const QString t = text.left(kWidth);
  return QString((kWidth - t.size()) / 2, ' ') + t;
}

// The left text and the right text at the two ends of a line.
QString ends(const QString& left, const QString& right) {
  const qsizetype gap = kWidth - left.size() - right.size();
  return gap >= 1 ? left + QString(gap, ' ') + right : left + ' ' + right;
}

QString money(qint64 cents) { return formatCents(cents); }
QString coo6(int n) { return zeroFilled(n, 6); }

QString price(qint64 thousandths) {
  if (thousandths % 10 == 0) return formatCents(thousandths / 10);
  return formatCents(thousandths / 10) + QString::number(thousandths % 10);
}

// Splits a text into printed lines: at its line breaks, then every 48 columns.
QStringList wrap(const QString& text) {
  QStringList out;
  for (const QString& part : QString(text).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
    if (part.isEmpty()) out.append(QString());
    for (qsizetype at = 0; at < part.size(); at += kWidth) out.append(part.mid(at, kWidth));
  }
  return out;
}

QString rtrim(QString s) {
  while (!s.isEmpty() && s.back() == ' ') s.chop(1);
  return s;
}

}  // namespace

QString refusalText(Refusal r) {
  switch (r) {
    case Refusal::None: return "COMANDO EXECUTADO";
    case Refusal::InvalidParameter: return "PARAMETRO INVALIDO";
    case Refusal::CouponOpen: return "CUPOM FISCAL ABERTO";
    case Refusal::NoCoupon: return "CUPOM FISCAL NAO ABERTO";
    case Refusal::WrongPhase: return "COMANDO FORA DE SEQUENCIA";
    case Refusal::LinkedOpen: return "COMPROVANTE VINCULADO ABERTO";
    case Refusal::NoLinked: return "COMPROVANTE VINCULADO NAO ABERTO";
    case Refusal::UnknownTax: return "ALIQUOTA NAO PROGRAMADA";
    case Refusal::UnknownPayment: return "FORMA DE PAGAMENTO NAO PROGRAMADA";
    case Refusal::NoItems: return "CUPOM SEM ITENS";
    case Refusal::NotPaid: return "PAGAMENTO NAO CONCLUIDO";
    case Refusal::PaidInFull: return "CUPOM JA PAGO";
    case Refusal::AmountInvalid: return "VALOR INVALIDO";
    case Refusal::DayClosed: return "REDUCAO Z DO DIA JA EMITIDA";
    case Refusal::ReductionPending: return "REDUCAO Z PENDENTE";
    case Refusal::PaperOut: return "FIM DE PAPEL";
    case Refusal::NotCancellable: return "CANCELAMENTO NAO PERMITIDO";
    case Refusal::NothingToReverse: return "ESTORNO NAO PERMITIDO";
    case Refusal::SalesSinceReduction: return "HA VENDAS APOS A ULTIMA REDUCAO Z";
    case Refusal::DateMismatch: return "DATA DIFERENTE DA DATA DO ECF";
    case Refusal::WrongCoupon: return "DOCUMENTO DE REFERENCIA INVALIDO";
    case Refusal::PortClosed: return "PORTA DE COMUNICACAO FECHADA";
  }
  return {};
}

Emulator::Emulator(const QString& folder, const FiscalState& initial)
    : couponDelayMs_(std::max(0, qEnvironmentVariableIntValue("VESK_ECF_ATRASO_CUPOM_MS"))), folder_(folder) {
  if (!QDir().mkpath(folder_))
    throw vb::Error(vb::ErrPathNotFound, "Pasta do emulador do ECF inacessível: " + folder_,
                    "ecf.Emulator");
  QFile f(statePath());
  if (f.exists()) {
    if (!f.open(QIODevice::ReadOnly))
      throw vb::Error(vb::ErrPermissionDenied, "Não foi possível ler " + statePath(), "ecf.Emulator");
    QJsonParseError err;
    saved_ = f.readAll();
    const QJsonDocument doc = QJsonDocument::fromJson(saved_, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
      throw vb::Error(vb::ErrInvalidCall,
                      "Estado do emulador do ECF ilegível: " + statePath() + " (" + err.errorString() + ")",
                      "ecf.Emulator");
    s_ = FiscalState::fromJson(doc.object());
  } else {
    s_ = initial;
    save();
  }
  QFile script(QDir(folder_).filePath(kFaultFile));
  if (script.open(QIODevice::ReadOnly)) faults_.load(QString::fromUtf8(script.readAll()));
}

QString Emulator::statePath() const { return QDir(folder_).filePath(kStateFile); }
QString Emulator::tapePath() const { return QDir(folder_).filePath(kTapeFile); }

QString Emulator::tape() const {
  QFile f(tapePath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  // A tape written before it was kept in UTF-8 is read in the printer's code page.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  if (utf8.hasError()) text = fromCp1252(bytes);
  return text.replace("\r\n", "\n");
}

QDateTime Emulator::now() const { return ui::clock().now(); }

// The file is replaced whole (a stop at any point leaves the old state or the new one), and
// only when the state differs from what it holds.
void Emulator::save() {
  QByteArray texto = s_.toJson();
  if (texto == saved_) return;
  QSaveFile f(statePath());
  if (!f.open(QIODevice::WriteOnly) || f.write(texto) < 0 || !f.commit())
    throw vb::Error(vb::ErrPermissionDenied, "Não foi possível gravar " + statePath(), "ecf.Emulator");
  saved_ = std::move(texto);
}

void Emulator::print(const QStringList& lines) {
  QFile f(tapePath());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
    throw vb::Error(vb::ErrPermissionDenied, "Não foi possível gravar " + tapePath(), "ecf.Emulator");
  // What the printer can print (its code page), kept in the machine's own encoding so the
  // tape reads as it would on paper.
  QByteArray out;
  for (const QString& text : lines)
    for (const QString& l : wrap(text)) out += printerText(rtrim(l)).toUtf8() + "\n";
  f.write(out);
}

void Emulator::record(const QString& function, const QStringList& args) {
  calls_.append({function, args});
  if (callHook_) callHook_(*this, calls_.last());
}

void Emulator::returned() {
  if (!callHook_ || calls_.isEmpty()) return;
  DriverCall c = calls_.last();
  c.returned = true;
  callHook_(*this, c);
}

// ---- rules shared by the commands ----

Outcome Emulator::canPrint() const {
  return s_.paper == Paper::Out ? refuse(Refusal::PaperOut) : kOk;
}

Outcome Emulator::needIdle() const {
  if (s_.phase == Phase::Idle) return kOk;
  return refuse(s_.phase == Phase::Linked ? Refusal::LinkedOpen : Refusal::CouponOpen);
}

Outcome Emulator::canOpenFiscal() const {
  const QDate today = now().date();
  if (s_.lastReduction.isValid() && s_.lastReduction >= today) return refuse(Refusal::DayClosed);
  if (s_.day.movement.isValid() && s_.day.movement < today) return refuse(Refusal::ReductionPending);
  return kOk;
}

void Emulator::touchDay() {
  if (!s_.day.movement.isValid()) s_.day.movement = now().date();
}

QStringList Emulator::documentHead(const QString& title, bool fiscal, int ccf) const {
  QStringList l;
  for (const QString& h : s_.header) l << center(h);
  l << rule();
  const QString when = now().toString("dd/MM/yyyy HH:mm:ss");
  l << ends(when, fiscal ? QString("CCF:%1 COO:%2").arg(coo6(ccf), coo6(s_.coo))
                         : QString("COO:%1").arg(coo6(s_.coo)));
  l << center(title);
  return l;
}

QStringList Emulator::documentFoot() const {
  return {rule(), ends(s_.brand + " " + s_.model, QString("ECF:%1").arg(zeroFilled(s_.orderNumber, 3))),
          ends("FAB:" + s_.fabrication, "BR"), QString()};
}

QString Emulator::taxLabel(int key) const {
  if (key == kTaxF) return "F1";
  if (key == kTaxI) return "I1";
  if (key == kTaxN) return "N1";
  return QString(s_.rates[key].kind) + zeroFilled(key + 1, 2);
}

QStringList Emulator::totalsReport(const DayTotals& d) const {
  QStringList l;
  l << ends("MOVIMENTO DO DIA:", d.movement.isValid() ? d.movement.toString("dd/MM/yyyy") : "SEM MOVIMENTO");
  l << "CONTADORES";
  l << QString("COO:%1  CCF:%2  CRZ:%3").arg(coo6(s_.coo), coo6(s_.ccf), zeroFilled(s_.crz, 4));
  l << QString("CRO:%1  GNF:%2  CDC:%3").arg(zeroFilled(s_.cro, 4), coo6(s_.gnf), zeroFilled(s_.cdc, 4));
  l << "TOTALIZADORES";
  l << ends("GRANDE TOTAL", money(s_.grandTotal));
  l << ends("VENDA BRUTA DIARIA", money(d.gross));
  l << ends("CANCELAMENTOS", money(d.cancelled));
  l << ends("DESCONTOS", money(d.discounts));
  l << ends("ACRESCIMOS", money(d.surcharges));
  l << ends("VENDA LIQUIDA", money(d.net()));
  l << "ICMS / ISS";
  for (int k = 0; k < kRates; ++k)
    if (s_.rates[k].programmed())
      l << ends(QString("%1 %2 %3%").arg(taxLabel(k), QString(s_.rates[k].kind),
                                         formatCents(s_.rates[k].hundredths)),
                money(d.tax[k]));
  l << ends("F1 SUBSTITUICAO TRIBUTARIA", money(d.tax[kTaxF]));
  l << ends("I1 ISENTO", money(d.tax[kTaxI]));
  l << ends("N1 NAO INCIDENCIA", money(d.tax[kTaxN]));
  l << "MEIOS DE PAGAMENTO";
  for (int k = 0; k < kRegisters; ++k)
    if (!s_.forms[k].isEmpty()) l << ends(zeroFilled(k + 1, 2) + " " + s_.forms[k], money(d.payments[k]));
  return l;
}

// ---- look-ups ----

std::optional<int> Emulator::taxKey(const QString& code, int base) const {
  QString t = plainUpper(code);
  t.remove(' ');
  static const QRegularExpression special(R"(^([FIN])\1?\d?$)");
  static const QRegularExpression indexed(R"(^([TS])?(\d{1,2})$)");
  static const QRegularExpression byRate(R"(^([TS])?(\d{4})$)");
  if (auto m = special.match(t); m.hasMatch()) {
    const QChar c = m.captured(1)[0];
    return c == 'F' ? kTaxF : c == 'I' ? kTaxI : kTaxN;
  }
  if (auto m = indexed.match(t); m.hasMatch()) {
    const int k = m.captured(2).toInt() - base;
    if (k < 0 || k >= kRates || !s_.rates[k].programmed()) return std::nullopt;
    if (!m.captured(1).isEmpty() && s_.rates[k].kind != m.captured(1)[0]) return std::nullopt;
    return k;
  }
  if (auto m = byRate.match(t); m.hasMatch()) {
    const int value = m.captured(2).toInt();
    for (int k = 0; k < kRates; ++k)
      if (s_.rates[k].programmed() && s_.rates[k].hundredths == value &&
          (m.captured(1).isEmpty() || s_.rates[k].kind == m.captured(1)[0]))
        return k;
  }
  return std::nullopt;
}

std::optional<int> Emulator::formRegister(const QString& name) const {
  const QString wanted = plainUpper(name);
  if (wanted.isEmpty()) return std::nullopt;
  for (int k = 0; k < kRegisters; ++k)
    if (!s_.forms[k].isEmpty() && plainUpper(s_.forms[k]) == wanted) return k + 1;
  return std::nullopt;
}

int Emulator::cashRegister() const { return formRegister("DINHEIRO").value_or(1); }

// ---- fiscal coupon ----

Outcome Emulator::openCoupon(const QString& cpf, const QString& name, const QString& address) {
  for (const Outcome& o : {needIdle(), canPrint(), canOpenFiscal()})
    if (!o.ok()) return o;
  ++s_.coo;
  ++s_.ccf;
  s_.coupon = Coupon{};
  s_.coupon.coo = s_.coo;
  s_.coupon.ccf = s_.ccf;
  s_.coupon.opened = now();
  s_.coupon.cpf = cpf.trimmed();
  s_.coupon.name = name.trimmed();
  s_.coupon.address = address.trimmed();
  s_.phase = Phase::Open;
  s_.documentAfterLast = true;
  touchDay();
  QStringList l = documentHead("CUPOM FISCAL", true, s_.ccf);
  if (!s_.coupon.cpf.isEmpty()) l << "CPF/CNPJ CONSUMIDOR: " + s_.coupon.cpf;
  if (!s_.coupon.name.isEmpty()) l << "NOME: " + s_.coupon.name;
  if (!s_.coupon.address.isEmpty()) l << "ENDERECO: " + s_.coupon.address;
  l << rule() << "ITEM CODIGO DESCRICAO" << ends("QTD.UN.VL UNIT(R$)", "ST     VL ITEM(R$)") << rule();
  print(l);
  save();
  return kOk;
}

Outcome Emulator::sellItem(const ItemSale& in) {
  switch (s_.phase) {
    case Phase::Open:
    case Phase::Items: break;
    case Phase::Idle: return refuse(Refusal::NoCoupon);
    case Phase::Linked: return refuse(Refusal::LinkedOpen);
    default: return refuse(Refusal::WrongPhase);
  }
  if (auto o = canPrint(); !o.ok()) return o;
  const auto tax = taxKey(in.taxCode, in.taxBase);
  if (!tax) return refuse(Refusal::UnknownTax);
  if (in.quantity <= 0 || in.unitPrice < 0 || in.discount < 0 || in.surcharge < 0)
    return refuse(Refusal::AmountInvalid);
  const __int128 product = static_cast<__int128>(in.quantity) * in.unitPrice;  // 10^-6
  __int128 cents = product / 10000;
  if (s_.rounding && product % 10000 >= 5000) ++cents;
  if (cents > (static_cast<__int128>(1) << 52)) return refuse(Refusal::AmountInvalid);
  CouponItem it;
  it.number = s_.coupon.items.size() + 1;
  it.code = in.code.trimmed();
  it.description = in.description.trimmed();
  it.unit = in.unit.trimmed();
  it.tax = *tax;
  it.taxLabel = taxLabel(*tax);
  it.quantity = in.quantity;
  it.unitPrice = in.unitPrice;
  it.gross = static_cast<qint64>(cents);
  it.discount = in.discount;
  it.surcharge = in.surcharge;
  if (it.discount > 0 && it.discount >= it.gross) return refuse(Refusal::AmountInvalid);
  s_.coupon.items.append(it);
  s_.phase = Phase::Items;
  s_.day.gross += it.gross + it.surcharge;
  s_.day.discounts += it.discount;
  s_.day.surcharges += it.surcharge;
  s_.day.tax[it.tax] += it.net();
  s_.grandTotal += it.gross + it.surcharge;
  QStringList l;
  l << QString("%1 %2 %3").arg(zeroFilled(it.number, 3), it.code, it.description);
  l << ends(QString("  %1 %2 X %3").arg(formatMilli(it.quantity), it.unit, price(it.unitPrice)),
            it.taxLabel + "  " + money(it.gross).rightJustified(12));
  if (it.discount > 0) l << ends("  DESCONTO ITEM " + zeroFilled(it.number, 3), "-" + money(it.discount));
  if (it.surcharge > 0) l << ends("  ACRESCIMO ITEM " + zeroFilled(it.number, 3), "+" + money(it.surcharge));
  print(l);
  save();
  return kOk;
}

Outcome Emulator::subtotal() {
  switch (s_.phase) {
    case Phase::Items: break;
    case Phase::Open: return refuse(Refusal::NoItems);
    case Phase::Idle: return refuse(Refusal::NoCoupon);
    case Phase::Linked: return refuse(Refusal::LinkedOpen);
    default: return refuse(Refusal::WrongPhase);
  }
  if (auto o = canPrint(); !o.ok()) return o;
  s_.phase = Phase::Subtotal;
  print({rule(), ends("SUBTOTAL R$", money(s_.coupon.subtotal()))});
  save();
  return kOk;
}

Outcome Emulator::adjust(qint64 cents) {
  switch (s_.phase) {
    case Phase::Items: break;
    case Phase::Subtotal:
      if (s_.coupon.adjustment != 0) return refuse(Refusal::WrongPhase);
      break;
    case Phase::Open: return refuse(Refusal::NoItems);
    case Phase::Idle: return refuse(Refusal::NoCoupon);
    case Phase::Linked: return refuse(Refusal::LinkedOpen);
    default: return refuse(Refusal::WrongPhase);
  }
  if (cents < 0 && -cents >= s_.coupon.subtotal()) return refuse(Refusal::AmountInvalid);
  if (s_.phase == Phase::Items)
    if (auto o = subtotal(); !o.ok()) return o;
  s_.coupon.adjustment = cents;
  save();
  return kOk;
}

Outcome Emulator::beginClosing() {
  const bool fromItems = s_.phase == Phase::Items;
  switch (s_.phase) {
    case Phase::Items:
    case Phase::Subtotal: break;
    case Phase::Open: return refuse(Refusal::NoItems);
    case Phase::Idle: return refuse(Refusal::NoCoupon);
    case Phase::Linked: return refuse(Refusal::LinkedOpen);
    default: return refuse(Refusal::WrongPhase);
  }
  if (auto o = canPrint(); !o.ok()) return o;
  Coupon& c = s_.coupon;
  if (c.adjustment < 0 && -c.adjustment >= c.subtotal()) return refuse(Refusal::AmountInvalid);
  const auto before = c.shares();
  c.adjusted = true;
  const auto after = c.shares();
  for (int k = 0; k < kTaxKeys; ++k) s_.day.tax[k] += after[k] - before[k];
  if (c.adjustment < 0) s_.day.discounts += -c.adjustment;
  if (c.adjustment > 0) {
    s_.day.surcharges += c.adjustment;
    s_.day.gross += c.adjustment;
    s_.grandTotal += c.adjustment;
  }
  s_.phase = Phase::Closing;
  QStringList l;
  if (fromItems) l << rule() << ends("SUBTOTAL R$", money(c.subtotal()));
  if (c.adjustment < 0) l << ends("DESCONTO R$", "-" + money(-c.adjustment));
  if (c.adjustment > 0) l << ends("ACRESCIMO R$", "+" + money(c.adjustment));
  l << ends("TOTAL R$", money(c.total()));
  print(l);
  save();
  return kOk;
}

Outcome Emulator::pay(int reg, qint64 cents) {
  switch (s_.phase) {
    case Phase::Closing: break;
    case Phase::Idle: return refuse(Refusal::NoCoupon);
    case Phase::Linked: return refuse(Refusal::LinkedOpen);
    default: return refuse(Refusal::WrongPhase);
  }
  if (reg < 1 || reg > kRegisters || s_.forms[reg - 1].isEmpty()) return refuse(Refusal::UnknownPayment);
  if (cents < 0) return refuse(Refusal::AmountInvalid);
  if (s_.coupon.paid() >= s_.coupon.total()) return refuse(Refusal::PaidInFull);
  if (auto o = canPrint(); !o.ok()) return o;
  s_.coupon.payments.append({reg, s_.forms[reg - 1], cents});
  s_.day.payments[reg - 1] += cents;
  print({ends(s_.forms[reg - 1], money(cents))});
  save();
  return kOk;
}

Outcome Emulator::giveChange(int reg) {
  if (s_.phase != Phase::Closing)
    return refuse(s_.phase == Phase::Idle ? Refusal::NoCoupon : Refusal::WrongPhase);
  if (reg < 1 || reg > kRegisters || s_.forms[reg - 1].isEmpty()) return refuse(Refusal::UnknownPayment);
  Coupon& c = s_.coupon;
  if (c.changeGiven || c.paid() <= c.total()) return refuse(Refusal::WrongPhase);
  if (auto o = canPrint(); !o.ok()) return o;
  c.change = c.paid() - c.total();
  c.changeGiven = true;
  c.changeReg = reg;
  s_.day.payments[reg - 1] -= c.change;
  print({ends("TROCO R$", money(c.change))});
  save();
  return kOk;
}

Outcome Emulator::identifyConsumer(const QString& name, const QString& address, const QString& document) {
  if (s_.phase != Phase::Closing)
    return refuse(s_.phase == Phase::Idle ? Refusal::NoCoupon : Refusal::WrongPhase);
  QStringList& l = s_.coupon.consumer;
  l.clear();
  if (!document.trimmed().isEmpty()) l << "CPF/CNPJ CONSUMIDOR: " + document.trimmed();
  if (!name.trimmed().isEmpty()) l << "NOME: " + name.trimmed();
  if (!address.trimmed().isEmpty()) l << "ENDERECO: " + address.trimmed();
  save();
  return kOk;
}

Outcome Emulator::addMessageLine(const QString& line) {
  switch (s_.phase) {
    case Phase::Items:
    case Phase::Subtotal:
    case Phase::Closing: break;
    case Phase::Idle: return refuse(Refusal::NoCoupon);
    case Phase::Linked: return refuse(Refusal::LinkedOpen);
    case Phase::Open: return refuse(Refusal::NoItems);
  }
  s_.coupon.message << line;
  save();
  return kOk;
}

Outcome Emulator::closeCoupon(const QString& message) {
  switch (s_.phase) {
    case Phase::Closing: break;
    case Phase::Idle: return refuse(Refusal::NoCoupon);
    case Phase::Open: return refuse(Refusal::NoItems);
    case Phase::Linked: return refuse(Refusal::LinkedOpen);
    default: return refuse(Refusal::WrongPhase);
  }
  Coupon& c = s_.coupon;
  if (c.paid() < c.total()) return refuse(Refusal::NotPaid);
  if (auto o = canPrint(); !o.ok()) return o;
  if (couponDelayMs_ > 0) QThread::msleep(static_cast<unsigned long>(couponDelayMs_));
  QStringList l;
  if (!c.changeGiven && c.paid() > c.total()) {
    c.change = c.paid() - c.total();
    c.changeGiven = true;
    c.changeReg = cashRegister();
    s_.day.payments[c.changeReg - 1] -= c.change;
    l << ends("TROCO R$", money(c.change));
  }
  if (!c.consumer.isEmpty()) l << rule() << c.consumer;
  QStringList text = c.message;
  if (!message.isEmpty()) text << message;
  if (!text.isEmpty()) l << rule() << text;
  l << documentFoot();
  print(l);
  ++s_.day.coupons;
  s_.last = c;
  s_.documentAfterLast = false;
  s_.coupon = Coupon{};
  s_.phase = Phase::Idle;
  save();
  return kOk;
}

void Emulator::bookCancellation(const Coupon& c) {
  const auto shares = c.shares();
  qint64 total = 0;
  for (int k = 0; k < kTaxKeys; ++k) {
    s_.day.tax[k] -= shares[k];
    total += shares[k];
  }
  s_.day.cancelled += total;
  for (const auto& p : c.payments) s_.day.payments[p.reg - 1] -= p.amount;
  if (c.changeGiven && c.changeReg > 0) s_.day.payments[c.changeReg - 1] += c.change;
}

Outcome Emulator::cancelCoupon(bool withClosedReceipts) {
  if (s_.phase == Phase::Linked) return refuse(Refusal::LinkedOpen);
  if (s_.phase != Phase::Idle) {
    if (auto o = canPrint(); !o.ok()) return o;
    Coupon& c = s_.coupon;
    bookCancellation(c);
    c.cancelled = true;
    print(QStringList{rule(), center("CUPOM FISCAL CANCELADO"),
                      ends("VALOR CANCELADO R$", money(c.adjusted ? c.total() : c.subtotal()))} +
          documentFoot());
    s_.last = c;
    s_.documentAfterLast = true;
    s_.coupon = Coupon{};
    s_.phase = Phase::Idle;
    save();
    return kOk;
  }
  if (!s_.last || s_.last->cancelled || s_.documentAfterLast) return refuse(Refusal::NotCancellable);
  if (!withClosedReceipts)
    for (const auto& r : s_.last->receipts)
      if (!r.reversed) return refuse(Refusal::NotCancellable);
  if (auto o = canPrint(); !o.ok()) return o;
  ++s_.coo;
  bookCancellation(*s_.last);
  s_.last->cancelled = true;
  s_.documentAfterLast = true;
  print(documentHead("CANCELAMENTO DE CUPOM FISCAL", false) +
        QStringList{ends("COO DO CUPOM CANCELADO:", coo6(s_.last->coo)),
                    ends("CCF DO CUPOM CANCELADO:", coo6(s_.last->ccf)),
                    ends("VALOR CANCELADO R$", money(s_.last->total()))} +
        documentFoot());
  save();
  return kOk;
}

// ---- linked receipt ----

Outcome Emulator::openLinked(const QString& form, std::optional<qint64> amount, std::optional<int> coo) {
  if (auto o = needIdle(); !o.ok()) return o;
  if (auto o = canPrint(); !o.ok()) return o;
  if (!s_.last || s_.last->cancelled || s_.documentAfterLast || s_.last->payments.isEmpty())
    return refuse(Refusal::WrongCoupon);
  if (coo && *coo != s_.last->coo) return refuse(Refusal::WrongCoupon);
  if (amount && *amount < 0) return refuse(Refusal::AmountInvalid);
  const CouponPayment* pay = nullptr;
  if (plainUpper(form).isEmpty()) {
    for (const auto& p : s_.last->payments)
      if (plainUpper(p.name) != "DINHEIRO") pay = &p;
    if (!pay) pay = &s_.last->payments.back();
  } else {
    for (const auto& p : s_.last->payments)
      if (plainUpper(p.name) == plainUpper(form)) pay = &p;
    if (!pay) return refuse(Refusal::WrongCoupon);
  }
  const LinkedReceipt r{s_.coo + 1, pay->name, amount.value_or(pay->amount), false};
  ++s_.coo;
  ++s_.gnf;
  ++s_.cdc;
  s_.last->receipts.append(r);
  s_.phase = Phase::Linked;
  print(documentHead("COMPROVANTE CREDITO OU DEBITO", false) +
        QStringList{ends("COO DO CUPOM FISCAL:", coo6(s_.last->coo)),
                    ends("FORMA DE PAGAMENTO:", r.form), ends("VALOR R$", money(r.amount)), rule()});
  save();
  return kOk;
}

Outcome Emulator::printLinked(const QString& line) {
  if (s_.phase != Phase::Linked) return refuse(Refusal::NoLinked);
  if (auto o = canPrint(); !o.ok()) return o;
  print({line});
  return kOk;
}

Outcome Emulator::closeLinked() {
  if (s_.phase != Phase::Linked) return refuse(Refusal::NoLinked);
  if (auto o = canPrint(); !o.ok()) return o;
  print(documentFoot());
  s_.phase = Phase::Idle;
  save();
  return kOk;
}

Outcome Emulator::reverseLinked() {
  if (auto o = needIdle(); !o.ok()) return o;
  if (!s_.last || s_.documentAfterLast) return refuse(Refusal::NothingToReverse);
  LinkedReceipt* r = nullptr;
  for (auto& x : s_.last->receipts)
    if (!x.reversed) r = &x;
  if (!r) return refuse(Refusal::NothingToReverse);
  if (auto o = canPrint(); !o.ok()) return o;
  ++s_.coo;
  ++s_.gnf;
  r->reversed = true;
  print(documentHead("ESTORNO DE COMPROVANTE CREDITO OU DEBITO", false) +
        QStringList{ends("COO DO COMPROVANTE:", coo6(r->coo)), ends("FORMA DE PAGAMENTO:", r->form),
                    ends("VALOR ESTORNADO R$", money(r->amount))} +
        documentFoot());
  save();
  return kOk;
}

// ---- readings ----

Outcome Emulator::readingX() {
  if (auto o = needIdle(); !o.ok()) return o;
  if (auto o = canPrint(); !o.ok()) return o;
  ++s_.coo;
  ++s_.gnf;
  s_.documentAfterLast = true;
  print(documentHead("LEITURA X", false) + totalsReport(s_.day) + documentFoot());
  save();
  return kOk;
}

Outcome Emulator::reductionZ(std::optional<QDate> given) {
  if (auto o = needIdle(); !o.ok()) return o;
  if (auto o = canPrint(); !o.ok()) return o;
  const QDate today = now().date();
  if (given && *given != today) return refuse(Refusal::DateMismatch);
  if (s_.lastReduction.isValid() && s_.lastReduction >= today && !s_.day.movement.isValid())
    return refuse(Refusal::DayClosed);
  ++s_.coo;
  ++s_.crz;
  Reduction r;
  r.crz = s_.crz;
  r.coo = s_.coo;
  r.cro = s_.cro;
  r.at = now();
  r.movement = s_.day.movement.isValid() ? s_.day.movement : today;
  r.grandTotal = s_.grandTotal;
  r.totals = s_.day;
  r.totals.movement = r.movement;
  QStringList head{ends("REDUCAO Z No", zeroFilled(r.crz, 4))};
  if (!s_.day.movement.isValid()) head << center("SEM MOVIMENTO");
  print(documentHead("REDUCAO Z", false) + head + totalsReport(r.totals) + documentFoot());
  s_.memory.append(r);
  s_.lastReduction = r.movement;
  s_.day = DayTotals{};
  s_.documentAfterLast = true;
  save();
  return kOk;
}

namespace {
QStringList memoryLines(const QList<Reduction>& entries, bool complete) {
  QStringList l;
  qint64 gross = 0;
  for (const Reduction& r : entries) {
    l << ends(QString("CRZ:%1 COO:%2").arg(zeroFilled(r.crz, 4), coo6(r.coo)),
              r.movement.toString("dd/MM/yyyy"));
    if (complete) {
      l << ends("  VENDA BRUTA", money(r.totals.gross));
      l << ends("  VENDA LIQUIDA", money(r.totals.net()));
      l << ends("  GRANDE TOTAL", money(r.grandTotal));
    }
    gross += r.totals.gross;
  }
  if (entries.isEmpty()) l << center("SEM REDUCOES NO PERIODO");
  l << rule() << ends("TOTAL DO PERIODO R$", money(gross));
  return l;
}
}  // namespace

Outcome Emulator::memoryByDate(const QDate& first, const QDate& last, bool complete) {
  if (auto o = needIdle(); !o.ok()) return o;
  if (!first.isValid() || !last.isValid() || first > last) return refuse(Refusal::InvalidParameter);
  return printMemory(
      QString("PERIODO: %1 A %2").arg(first.toString("dd/MM/yyyy"), last.toString("dd/MM/yyyy")),
      [&](const Reduction& r) { return r.movement >= first && r.movement <= last; }, complete);
}

Outcome Emulator::memoryByReduction(int first, int last, bool complete) {
  if (auto o = needIdle(); !o.ok()) return o;
  if (first < 1 || last < first) return refuse(Refusal::InvalidParameter);
  return printMemory(QString("REDUCOES: %1 A %2").arg(zeroFilled(first, 4), zeroFilled(last, 4)),
                     [&](const Reduction& r) { return r.crz >= first && r.crz <= last; }, complete);
}

Outcome Emulator::printMemory(const QString& range, const std::function<bool(const Reduction&)>& within,
                              bool complete) {
  if (auto o = canPrint(); !o.ok()) return o;
  QList<Reduction> in;
  for (const Reduction& r : s_.memory)
    if (within(r)) in << r;
  ++s_.coo;
  ++s_.gnf;
  s_.documentAfterLast = true;
  print(documentHead("LEITURA DA MEMORIA FISCAL", false) + QStringList{range} + memoryLines(in, complete) +
        documentFoot());
  save();
  return kOk;
}

Outcome Emulator::switchSensor(bool on) {
  if (auto o = needIdle(); !o.ok()) return o;
  if (s_.day.movement.isValid()) return refuse(Refusal::SalesSinceReduction);
  s_.sensor = on;
  save();
  return kOk;
}

// ---- set-up ----

void Emulator::setPaper(Paper paper) {
  s_.paper = paper;
  save();
}

void Emulator::setRounding(bool rounding) {
  s_.rounding = rounding;
  save();
}

void Emulator::programTaxRate(int index, QChar kind, int hundredths) {
  if (index < 0 || index >= kRates) return;
  s_.rates[index] = {kind, hundredths};
  save();
}

void Emulator::programPaymentForm(int reg, const QString& name) {
  if (reg < 1 || reg > kRegisters) return;
  s_.forms[reg - 1] = plainUpper(name);
  save();
}

}  // namespace ecf
