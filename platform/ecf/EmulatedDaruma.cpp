#include "platform/ecf/EmulatedDaruma.h"

namespace ecf {

qint16 EmulatedDaruma::run(const QString& function, const QStringList& args,
                           const std::function<Outcome()>& op) {
  const auto f = enter(function, args);
  ack_ = 6;
  st1_ = st2_ = 0;
  extended_ = "000";
  auto overlay = [&] {
    if (!f) return;
    if (f->ack) ack_ = *f->ack;
    st1_ |= f->st1.value_or(0);
    st2_ |= f->st2.value_or(0);
    if (!f->code.isEmpty()) extended_ = f->code;
  };
  if (f && f->result) {
    overlay();
    return static_cast<qint16>(*f->result);
  }
  if (f && f->ack == 21) {
    overlay();
    return -27;
  }
  const Outcome o = op();
  qint16 rc = 1;
  if (!o.ok()) {
    const auto [a, b] = statusOf(o.refusal);
    st1_ = a;
    st2_ = b;
    extended_ = zeroFilled(static_cast<int>(o.refusal), 3);
    rc = o.refusal == Refusal::InvalidParameter ? -2 : -27;
  }
  if (o.ok() && emu_->paperLow()) st1_ |= 64;
  overlay();
  return rc;
}

qint16 EmulatedDaruma::Daruma_FI_NumeroCaixa(QString& numero) {
  return run("Daruma_FI_NumeroCaixa", {numero}, [&] {
    fillBuffer(numero, zeroFilled(emu_->state().orderNumber, 4));
    return Outcome{};
  });
}

qint16 EmulatedDaruma::Daruma_FI_NumeroCupom(QString& numero) {
  return run("Daruma_FI_NumeroCupom", {numero}, [&] {
    fillBuffer(numero, zeroFilled(emu_->state().coo, 6));
    return Outcome{};
  });
}

qint16 EmulatedDaruma::Daruma_FI_RetornoImpressora(qint16& ack, qint16& st1, qint16& st2) {
  const auto f = enter("Daruma_FI_RetornoImpressora", {});
  if (f && f->result) return static_cast<qint16>(*f->result);
  ack = ack_;
  st1 = st1_;
  st2 = st2_;
  return 1;
}

qint16 EmulatedDaruma::Daruma_FI_RetornaErroExtendido(QString& erro) {
  const auto f = enter("Daruma_FI_RetornaErroExtendido", {erro});
  if (f && f->result) return static_cast<qint16>(*f->result);
  fillBuffer(erro, extended_);
  return 1;
}

qint16 EmulatedDaruma::Daruma_FI_AbreCupom(const QString& cpf) {
  return run("Daruma_FI_AbreCupom", {cpf}, [&] { return emu_->openCoupon(cpf, {}, {}); });
}

qint16 EmulatedDaruma::Daruma_FI_VendeItem(const QString& codigo, const QString& descricao,
                                           const QString& aliquota, const QString& tipoQuantidade,
                                           const QString& quantidade, qint16 casasDecimais,
                                           const QString& valorUnitario, const QString& tipoDesconto,
                                           const QString& desconto) {
  return run("Daruma_FI_VendeItem",
             {codigo, descricao, aliquota, tipoQuantidade, quantidade, QString::number(casasDecimais),
              valorUnitario, tipoDesconto, desconto},
             [&] {
               const QString qk = tipoQuantidade.trimmed().toUpper();
               const QString dk = tipoDesconto.trimmed();
               const auto qty = parseDecimal(quantidade, 3);
               const auto price = parseDecimal(valorUnitario, 3);
               const auto off = parseDecimal(desconto, 2);
               if ((qk != "I" && qk != "F") || (dk != "$" && dk != "%") || !qty || !price || !off ||
                   (casasDecimais != 2 && casasDecimais != 3))
                 return invalid();
               if (qk == "I" && *qty % 1000 != 0) return invalid();
               ItemSale it{codigo, descricao, "UN", aliquota, 1, *qty, *price, *off, 0};
               if (dk == "%") {
                 const qint64 gross = static_cast<qint64>(static_cast<__int128>(*qty) * *price / 10000);
                 it.discount = gross * *off / 10000;
               }
               return emu_->sellItem(it);
             });
}

qint16 EmulatedDaruma::Daruma_FI_IniciaFechamentoCupom(const QString& acrescimoDesconto,
                                                       const QString& tipo, const QString& valor) {
  return run("Daruma_FI_IniciaFechamentoCupom", {acrescimoDesconto, tipo, valor}, [&] {
    const auto v = parseDecimal(valor, 2);
    if (!v) return invalid();
    return beginClosingWith(acrescimoDesconto, tipo, *v);
  });
}

qint16 EmulatedDaruma::Daruma_FI_EfetuaFormaPagamento(const QString& forma, const QString& valor) {
  return run("Daruma_FI_EfetuaFormaPagamento", {forma, valor}, [&] {
    const auto cents = parseDecimal(valor, 2);
    if (!cents) return invalid();
    const auto reg = emu_->formRegister(forma);
    if (!reg) return Outcome{Refusal::UnknownPayment};
    return emu_->pay(*reg, *cents);
  });
}

qint16 EmulatedDaruma::Daruma_FI_IdentificaConsumidor(const QString& nome, const QString& endereco,
                                                      const QString& documento) {
  return run("Daruma_FI_IdentificaConsumidor", {nome, endereco, documento},
             [&] { return emu_->identifyConsumer(nome, endereco, documento); });
}

qint16 EmulatedDaruma::Daruma_FI_TerminaFechamentoCupom(const QString& mensagem) {
  return run("Daruma_FI_TerminaFechamentoCupom", {mensagem},
             [&] { return emu_->closeCoupon(printerText(mensagem)); });
}

qint16 EmulatedDaruma::Daruma_FI_CancelaCupom() {
  return run("Daruma_FI_CancelaCupom", {}, [&] { return emu_->cancelCoupon(); });
}

qint16 EmulatedDaruma::Daruma_FI_AbreComprovanteNaoFiscalVinculado(const QString& forma,
                                                                   const QString& valor,
                                                                   const QString& cupom) {
  return run("Daruma_FI_AbreComprovanteNaoFiscalVinculado", {forma, valor, cupom}, [&] {
    std::optional<qint64> amount;
    std::optional<int> coo;
    if (!valor.trimmed().isEmpty() && !(amount = parseDecimal(valor, 2))) return invalid();
    if (!cupom.trimmed().isEmpty()) {
      const auto n = parseInteger(cupom);
      if (!n) return invalid();
      coo = static_cast<int>(*n);
    }
    return emu_->openLinked(forma, amount, coo);
  });
}

qint16 EmulatedDaruma::Daruma_FI_UsaComprovanteNaoFiscalVinculado(const QString& linha) {
  return run("Daruma_FI_UsaComprovanteNaoFiscalVinculado", {linha},
             [&] { return emu_->printLinked(printerText(linha)); });
}

qint16 EmulatedDaruma::Daruma_FI_FechaComprovanteNaoFiscalVinculado() {
  return run("Daruma_FI_FechaComprovanteNaoFiscalVinculado", {}, [&] { return emu_->closeLinked(); });
}

qint16 EmulatedDaruma::Daruma_FI_LeituraX() {
  return run("Daruma_FI_LeituraX", {}, [&] { return emu_->readingX(); });
}

qint16 EmulatedDaruma::Daruma_FI_ReducaoZ(const QString& data, const QString& hora) {
  return run("Daruma_FI_ReducaoZ", {data, hora}, [&] {
    if (data.trimmed().isEmpty()) return emu_->reductionZ();
    const auto d = parsePrinterDate(data);
    if (!d) return invalid();
    return emu_->reductionZ(d);
  });
}

qint16 EmulatedDaruma::Daruma_FI_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim) {
  return run("Daruma_FI_LeituraMemoriaFiscalData", {inicio, fim}, [&] {
    const auto a = parsePrinterDate(inicio), b = parsePrinterDate(fim);
    if (!a || !b) return invalid();
    return emu_->memoryByDate(*a, *b, true);
  });
}

qint16 EmulatedDaruma::Daruma_FI_LeituraMemoriaFiscalReducao(const QString& inicio, const QString& fim) {
  return run("Daruma_FI_LeituraMemoriaFiscalReducao", {inicio, fim}, [&] {
    const auto a = parseInteger(inicio), b = parseInteger(fim);
    if (!a || !b) return invalid();
    return emu_->memoryByReduction(int(*a), int(*b), true);
  });
}

}  // namespace ecf
