#include "platform/ecf/EmulatedAfrac.h"

namespace ecf {

qint16 EmulatedAfrac::run(const QString& function, const QStringList& args,
                          const std::function<Outcome()>& op, bool needsPort) {
  const auto fim = returning();
  const auto f = enter(function, args);
  code_ = "0000";
  message_.clear();
  aux_.clear();
  if (f && f->result) {
    code_ = f->code.isEmpty() ? zeroFilled(qAbs(*f->result), 4) : f->code;
    message_ = f->text;
    return static_cast<qint16>(*f->result);
  }
  const Outcome o = needsPort && !open_ ? Outcome{Refusal::PortClosed} : op();
  if (o.ok()) return 0;
  const int n = static_cast<int>(o.refusal);
  code_ = zeroFilled(n, 4);
  message_ = refusalText(o.refusal);
  return static_cast<qint16>(n);
}

qint16 EmulatedAfrac::AFRAC_AbrirPorta(const QString& porta) {
  return run("AFRAC_AbrirPorta", {porta}, [&] {
    open_ = true;
    return Outcome{};
  }, false);
}

qint16 EmulatedAfrac::AFRAC_FecharPorta() {
  return run("AFRAC_FecharPorta", {}, [&] {
    open_ = false;
    return Outcome{};
  }, false);
}

qint16 EmulatedAfrac::AFRAC_LerInformacaoImpressora(const QString& codigo, QString& resposta) {
  return run("AFRAC_LerInformacaoImpressora", {codigo, resposta}, [&] {
    const FiscalState& s = emu_->state();
    const QDateTime now = emu_->now();
    QString v;
    const QString c = codigo.trimmed();
    if (c == "001") v = s.brand + " " + s.model;
    else if (c == "002") v = s.fabrication;
    else if (c == "015") v = zeroFilled(s.orderNumber, 3);
    else if (c == "017") v = zeroFilled(s.ccf, 6);
    else if (c == "020") v = zeroFilled(s.crz, 4);
    else if (c == "021") v = zeroFilled(s.cro, 4);
    else if (c == "023") v = zeroFilled(s.coo, 6);
    else if (c == "024") v = zeroFilled(s.grandTotal, 18);
    else if (c == "025") v = zeroFilled(s.day.gross, 14);
    else if (c == "030") v = now.toString("ddMMyyyy");
    else if (c == "031") v = now.toString("HHmmss");
    else if (c == "040") {
      QStringList formas;
      for (const QString& f : s.forms)
        if (!f.isEmpty()) formas << f;
      v = formas.join(',');
    }
    else return invalid();
    fillBuffer(resposta, v);
    return Outcome{};
  });
}

qint16 EmulatedAfrac::AFRAC_PegarCodigoErro(QString& codigo, QString& mensagem, QString& auxiliar) {
  const auto fim = returning();
  if (const auto f = enter("AFRAC_PegarCodigoErro", {codigo, mensagem, auxiliar}); f && f->result)
    return static_cast<qint16>(*f->result);
  fillBuffer(codigo, code_);
  fillBuffer(mensagem, message_);
  fillBuffer(auxiliar, aux_);
  return 0;
}

qint16 EmulatedAfrac::AFRAC_AbrirCupom() {
  return run("AFRAC_AbrirCupom", {}, [&] { return emu_->openCoupon({}, {}, {}); });
}

qint16 EmulatedAfrac::AFRAC_VenderItem(const QString& codigo, const QString& descricao,
                                       const QString& quantidade, const QString& precoUnitario,
                                       const QString& tipoQuantidade, const QString& tipoDesconto,
                                       const QString& desconto, QString& resposta,
                                       const QString& aliquota, const QString& unidade,
                                       const QString& casasDecimais) {
  return run("AFRAC_VenderItem",
             {codigo, descricao, quantidade, precoUnitario, tipoQuantidade, tipoDesconto, desconto,
              resposta, aliquota, unidade, casasDecimais},
             [&] {
               const auto qty = parseDecimal(quantidade, 3);
               const auto price = parseDecimal(precoUnitario, 3);
               const auto off = parseDecimal(desconto, 2, 2);
               QString tax = aliquota.trimmed();
               if (!qty || !price || !off || !tax.startsWith('M', Qt::CaseInsensitive)) return invalid();
               tax.remove(0, 1);
               ItemSale it{codigo, descricao, unidade, tax, 1, *qty, *price, *off, 0};
               const Outcome o = emu_->sellItem(it);
               if (o.ok()) fillBuffer(resposta, zeroFilled(emu_->state().coupon.items.size(), 3));
               return o;
             });
}

qint16 EmulatedAfrac::AFRAC_AcrescimoDescontoCupom(const QString& tipo, const QString& modo,
                                                   const QString& valor, const QString& rotulo) {
  return run("AFRAC_AcrescimoDescontoCupom", {tipo, modo, valor, rotulo}, [&] {
    const QString t = tipo.trimmed(), m = modo.trimmed();
    const auto v = parseDecimal(valor, 2);
    if ((t != "0" && t != "1") || (m != "0" && m != "1") || !v) return invalid();
    const auto cents = closingAmount(t == "0" ? "A" : "D", m == "1" ? "$" : "%", *v);
    return emu_->adjust(*cents);
  });
}

qint16 EmulatedAfrac::AFRAC_FecharAcrescimoDesconto(const QString& rotuloDesconto,
                                                    const QString& rotuloAcrescimo,
                                                    QString& resposta) {
  return run("AFRAC_FecharAcrescimoDesconto", {rotuloDesconto, rotuloAcrescimo, resposta}, [&] {
    if (emu_->state().phase != Phase::Subtotal) return Outcome{Refusal::WrongPhase};
    const Outcome o = emu_->beginClosing();
    if (o.ok()) fillBuffer(resposta, zeroFilled(emu_->state().coupon.total(), 14));
    return o;
  });
}

qint16 EmulatedAfrac::AFRAC_FormaPagamento(const QString& descricao, const QString& codigo,
                                           const QString& valor, const QString& auxiliar) {
  return run("AFRAC_FormaPagamento", {descricao, codigo, valor, auxiliar}, [&] {
    const auto cents = parseDecimal(valor, 2);
    if (!cents || !parseInteger(codigo)) return invalid();
    const auto reg = emu_->formRegister(descricao);
    if (!reg) return Outcome{Refusal::UnknownPayment};
    // Without an adjustment the first payment begins the closing.
    if (emu_->state().phase == Phase::Items)
      if (auto o = emu_->beginClosing(); !o.ok()) return o;
    return emu_->pay(*reg, *cents);
  });
}

qint16 EmulatedAfrac::AFRAC_InformarMensagemCupom(const QString& linha) {
  return run("AFRAC_InformarMensagemCupom", {linha},
             [&] { return emu_->addMessageLine(printerText(linha)); });
}

qint16 EmulatedAfrac::AFRAC_FecharCupom(const QString& vinculado, const QString& modo) {
  return run("AFRAC_FecharCupom", {vinculado, modo}, [&] {
    const QString v = vinculado.trimmed();
    if (v != "0" && v != "1") return invalid();
    return emu_->closeCoupon({});
  });
}

qint16 EmulatedAfrac::AFRAC_CancelarCupom() {
  return run("AFRAC_CancelarCupom", {}, [&] { return emu_->cancelCoupon(true); });
}

qint16 EmulatedAfrac::AFRAC_AbrirVinculado(const QString& coo, QString& formaPagamento,
                                           const QString& valor) {
  return run("AFRAC_AbrirVinculado", {coo, formaPagamento, valor}, [&] {
    const Outcome o = openLinkedWith(formaPagamento, valor, coo);
    if (o.ok()) formaPagamento = emu_->state().last->receipts.back().form;
    return o;
  });
}

qint16 EmulatedAfrac::AFRAC_ImprimirVinculado(const QString& linha, const QString& auxiliar) {
  return run("AFRAC_ImprimirVinculado", {linha, auxiliar},
             [&] { return emu_->printLinked(printerText(linha)); });
}

qint16 EmulatedAfrac::AFRAC_FecharVinculado() {
  return run("AFRAC_FecharVinculado", {}, [&] { return emu_->closeLinked(); });
}

qint16 EmulatedAfrac::AFRAC_LeituraX() {
  return run("AFRAC_LeituraX", {}, [&] { return emu_->readingX(); });
}

qint16 EmulatedAfrac::AFRAC_ReducaoZ(const QString& data) {
  return run("AFRAC_ReducaoZ", {data}, [&] { return reductionOn(data); });
}

qint16 EmulatedAfrac::AFRAC_EmitirLeituraMemoriaFiscal(const QString& tipo, const QString& inicio,
                                                       const QString& fim) {
  return run("AFRAC_EmitirLeituraMemoriaFiscal", {tipo, inicio, fim}, [&] {
    const QString t = tipo.trimmed();
    if (t == "1") return memoryByDate(inicio, fim, true);
    if (t == "2") return memoryByReduction(inicio, fim, true);
    return invalid();
  });
}

}  // namespace ecf
