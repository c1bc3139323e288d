#include "platform/ecf/EmulatedMecaf.h"

namespace ecf {

namespace {
QString head(int command, qint32 code) {
  return "R" + zeroFilled(command % 100, 2) + zeroFilled(qAbs(code) % 100, 2);
}
QString byte(quint8 b) { return QString::number(b); }
}  // namespace

qint32 EmulatedMecaf::run(const QString& function, const QStringList& args, int command,
                          const std::function<Answer()>& op, qint32 done) {
  const auto fim = returning();
  const auto f = enter(function, args);
  const qint32 notDone = done == 0 ? 1 : 0;
  pending_ = true;
  auto result = [&](bool carriedOut) { return f && f->result ? *f->result : carriedOut ? done : notDone; };
  if (f && f->reply && *f->reply != 0 && *f->reply != 3) {
    replyCode_ = *f->reply;
    replyText_ = head(command, replyCode_) + (f->text.isEmpty() ? "ERRO SIMULADO" : f->text);
    return result(false);
  }
  if (!open_ && function != "OpenCif") {
    replyCode_ = -87;
    replyText_ = head(command, replyCode_) + refusalText(Refusal::PortClosed);
    return result(false);
  }
  const Answer a = op();
  if (!a.outcome.ok()) {
    replyCode_ = a.outcome.refusal == Refusal::PaperOut ? -83 : -84;
    replyText_ = head(command, replyCode_) + refusalText(a.outcome.refusal);
    return result(false);
  }
  replyCode_ = f && f->reply ? *f->reply : emu_->paperLow() ? 3 : 0;
  replyText_ = head(command, replyCode_) + a.data;
  return result(true);
}

qint32 EmulatedMecaf::OpenCif() {
  return run("OpenCif", {}, 1, [&] {
    open_ = true;
    return Answer{{}, "CANAL ABERTO"};
  });
}

void EmulatedMecaf::CloseCif() {
  const auto fim = returning();
  enter("CloseCif", {});
  open_ = false;
  pending_ = false;
}

qint32 EmulatedMecaf::EsperaResposta(QString& resposta) {
  const auto fim = returning();
  const auto f = enter("EsperaResposta", {});
  if (f && f->result) {
    pending_ = false;
    fillBuffer(resposta, head(99, *f->result) + f->text);
    return *f->result;
  }
  if (!pending_) {
    fillBuffer(resposta, head(99, -99) + "SEM COMANDO A RESPONDER");
    return -99;
  }
  pending_ = false;
  fillBuffer(resposta, replyText_);
  return replyCode_;
}

qint32 EmulatedMecaf::EcfID() {
  return run("EcfID", {}, 2, [&] {
    const FiscalState& s = emu_->state();
    return Answer{{}, fitted(s.brand, 4) + fitted(s.fabrication, 10) + zeroFilled(s.orderNumber, 6)};
  });
}

EmulatedMecaf::Answer EmulatedMecaf::parameter(const QString& number) const {
  const auto n = parseInteger(number);
  if (!n || number.trimmed().size() != 2) return {{Refusal::InvalidParameter}, {}};
  const FiscalState& s = emu_->state();
  const int p = static_cast<int>(*n);
  auto amount = [](qint64 v) { return zeroFilled(v, 15); };
  if (p < kRates) return {{}, amount(s.day.tax[p])};
  switch (p) {
    case 32: return {{}, amount(s.day.tax[kTaxI])};
    case 33: return {{}, amount(s.day.tax[kTaxN])};
    case 34: return {{}, amount(s.day.tax[kTaxF])};
    case 35: return {{}, amount(s.day.cancelled)};
    case 36: return {{}, amount(s.day.discounts)};
    case 37: return {{}, amount(s.day.surcharges)};
    case 39: return {{}, zeroFilled(s.grandTotal, 19)};
    case 40: return {{}, zeroFilled(s.day.gross, 19)};
    case 41: return {{}, zeroFilled(s.coo, 6)};
    case 42: return {{}, zeroFilled(s.crz, 4)};
    case 43: return {{}, zeroFilled(s.cro, 4)};
    case 44: return {{}, zeroFilled(s.ccf, 6)};
    case 45: return {{}, zeroFilled(s.gnf, 6)};
    case 46: return {{}, zeroFilled(s.cdc, 4)};
    case 48: return {{}, zeroFilled(s.orderNumber, 6)};
    case 83: return {{}, emu_->now().toString("ddMMyyHHmmss")};
    default: break;
  }
  if (p >= 51 && p <= 80)
    return {{}, fitted(s.forms[p - 51], 16) + amount(s.day.payments[p - 51])};
  return {{Refusal::InvalidParameter}, {}};
}

qint32 EmulatedMecaf::EcfPar(const QString& parametro) {
  return run("EcfPar", {parametro}, 3, [&] { return parameter(parametro); });
}

qint32 EmulatedMecaf::TransTabAliquotas() {
  return run("TransTabAliquotas", {}, 4, [&] {
    QString rates;
    for (const auto& r : emu_->state().rates)
      rates += r.programmed() ? zeroFilled(r.hundredths, 4) : QString(4, ' ');
    return Answer{{}, rates};
  });
}

qint32 EmulatedMecaf::TransStatus(qint16 status, QString& resposta) {
  return run("TransStatus", {QString::number(status), resposta}, 5, [&] {
    const FiscalState& s = emu_->state();
    const QDate today = emu_->now().date();
    bool on = false;
    switch (status) {
      case 7: on = s.phase != Phase::Idle && s.phase != Phase::Linked; break;
      case 38: on = s.rounding; break;
      case 10: on = emu_->paperLow(); break;
      case 11: on = s.lastReduction.isValid() && s.lastReduction >= today; break;
      case 12: on = s.day.movement.isValid() && s.day.movement < today; break;
      default: return Answer{{Refusal::InvalidParameter}, {}};
    }
    resposta = on ? "1" : "0";
    return Answer{{}, resposta};
  });
}

qint32 EmulatedMecaf::TransDataHora() {
  return run("TransDataHora", {}, 6, [&] { return Answer{{}, emu_->now().toString("ddMMyyHHmmss")}; });
}

qint32 EmulatedMecaf::AbreCupomFiscal() {
  return run("AbreCupomFiscal", {}, 10, [&] {
    const Outcome o = emu_->openCoupon({}, {}, {});
    return Answer{o, zeroFilled(emu_->state().coo, 6)};
  });
}

qint32 EmulatedMecaf::VendaItemStr(const QString& modo, const QString& quantidade,
                                   const QString& precoUnitario, const QString& aliquota,
                                   const QString& tipoDesconto, const QString& desconto,
                                   const QString& unidade, const QString& codigo,
                                   const QString& arredonda, const QString& descricao,
                                   const QString& complemento) {
  return run("VendaItemStr",
             {modo, quantidade, precoUnitario, aliquota, tipoDesconto, desconto, unidade, codigo,
              arredonda, descricao, complemento},
             11, [&] {
               const auto qty = parseDecimal(quantidade, 3, 3);
               const auto price = parseDecimal(precoUnitario, 3, 2);
               const auto off = parseDecimal(desconto, 2, 2);
               if (!qty || !price || !off) return Answer{{Refusal::InvalidParameter}, {}};
               ItemSale it{codigo, printerText(descricao), unidade, aliquota, 0, *qty, *price, *off, 0};
               const Outcome o = emu_->sellItem(it);
               return Answer{o, zeroFilled(emu_->state().coupon.items.size(), 3)};
             });
}

qint32 EmulatedMecaf::TotalizarCupomParcial() {
  return run("TotalizarCupomParcial", {}, 12, [&] {
    const Outcome o = emu_->subtotal();
    return Answer{o, zeroFilled(emu_->state().coupon.subtotal(), 15)};
  });
}

EmulatedMecaf::Answer EmulatedMecaf::adjustAndClose(const QString& value, int sign) {
  const auto v = parseDecimal(value, 2, 2);
  if (!v) return {{Refusal::InvalidParameter}, {}};
  if (emu_->state().phase != Phase::Subtotal) return {{Refusal::WrongPhase}, {}};
  if (auto o = emu_->adjust(sign * *v); !o.ok()) return {o, {}};
  const Outcome o = emu_->beginClosing();
  return {o, zeroFilled(emu_->state().coupon.total(), 15)};
}

qint32 EmulatedMecaf::TotCupomAcresValor(const QString& valor, const QString& rotulo) {
  return run("TotCupomAcresValor", {valor, rotulo}, 13, [&] { return adjustAndClose(valor, 1); });
}

qint32 EmulatedMecaf::TotCupomDescValor(const QString& valor, const QString& rotulo) {
  return run("TotCupomDescValor", {valor, rotulo}, 14, [&] { return adjustAndClose(valor, -1); });
}

qint32 EmulatedMecaf::TotCupomSemDescAcres() {
  return run("TotCupomSemDescAcres", {}, 15, [&] {
    const Outcome o = emu_->beginClosing();
    return Answer{o, zeroFilled(emu_->state().coupon.total(), 15)};
  });
}

qint32 EmulatedMecaf::Pagamento(const QString& registrador, const QString& valor, quint8 modo) {
  return run("Pagamento", {registrador, valor, byte(modo)}, 16, [&] {
    const auto reg = parseInteger(registrador);
    const auto cents = parseDecimal(valor, 2, 2);
    if (!reg || !cents) return Answer{{Refusal::InvalidParameter}, {}};
    const Outcome o = emu_->pay(static_cast<int>(*reg), *cents);
    const Coupon& c = emu_->state().coupon;
    return Answer{o, zeroFilled(qMax<qint64>(0, c.total() - c.paid()), 15)};
  });
}

qint32 EmulatedMecaf::Troco(const QString& registrador) {
  return run("Troco", {registrador}, 17, [&] {
    const auto reg = parseInteger(registrador);
    if (!reg) return Answer{{Refusal::InvalidParameter}, {}};
    const Outcome o = emu_->giveChange(static_cast<int>(*reg));
    return Answer{o, zeroFilled(emu_->state().coupon.change, 15)};
  });
}

qint32 EmulatedMecaf::FechaCupomFiscal(const QString& tamanho, const QString& mensagem) {
  return run("FechaCupomFiscal", {tamanho, mensagem}, 18, [&] {
    const QString t = tamanho.trimmed().toUpper();
    const auto size = parseInteger(t.mid(1));
    const bool none = t == "N" && mensagem.isEmpty();
    if (!none && (!t.startsWith('S') || !size || *size != toCp1252(mensagem).size()))
      return Answer{{Refusal::InvalidParameter}, {}};
    const Outcome o = emu_->closeCoupon(printerText(mensagem));
    return Answer{o, zeroFilled(emu_->state().coo, 6)};
  });
}

qint32 EmulatedMecaf::CancelaCupomFiscal() {
  return run("CancelaCupomFiscal", {}, 19, [&] { return Answer{emu_->cancelCoupon(true), {}}; });
}

qint32 EmulatedMecaf::AbreCupomVinculado() {
  return run("AbreCupomVinculado", {}, 20, [&] {
    const Outcome o = emu_->openLinked({}, std::nullopt, std::nullopt);
    return Answer{o, zeroFilled(emu_->state().coo, 6)};
  });
}

qint32 EmulatedMecaf::ImprimeLinhaNaoFiscal(quint8 modo, const QString& linha) {
  return run("ImprimeLinhaNaoFiscal", {byte(modo), linha}, 21,
             [&] { return Answer{emu_->printLinked(printerText(linha)), {}}; });
}

qint32 EmulatedMecaf::EncerraCupomNaoFiscal() {
  return run("EncerraCupomNaoFiscal", {}, 22, [&] { return Answer{emu_->closeLinked(), {}}; });
}

qint32 EmulatedMecaf::LeituraX(quint8 modo) {
  return run("LeituraX", {byte(modo)}, 30, [&] { return Answer{emu_->readingX(), {}}; });
}

qint32 EmulatedMecaf::ReducaoZ(quint8 modo) {
  return run("ReducaoZ", {byte(modo)}, 31, [&] {
    const Outcome o = emu_->reductionZ();
    return Answer{o, zeroFilled(emu_->state().crz, 4)};
  });
}

qint32 EmulatedMecaf::LeMemFiscalData(const QString& inicio, const QString& fim, quint8 modo) {
  return run("LeMemFiscalData", {inicio, fim, byte(modo)}, 32,
             [&] { return Answer{memoryByDate(inicio, fim, true), {}}; }, 1);
}

qint32 EmulatedMecaf::LeMemFiscalReducao(const QString& inicio, const QString& fim, quint8 modo) {
  return run("LeMemFiscalReducao", {inicio, fim, byte(modo)}, 33,
             [&] { return Answer{memoryByReduction(inicio, fim, true), {}}; }, 1);
}

}  // namespace ecf
