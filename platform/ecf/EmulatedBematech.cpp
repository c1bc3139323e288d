#include "platform/ecf/EmulatedBematech.h"

namespace ecf {

qint16 EmulatedBematech::run(const QString& function, const QStringList& args,
                             const std::function<Outcome()>& op) {
  const auto f = enter(function, args);
  ack_ = 6;
  st1_ = st2_ = 0;
  auto overlay = [&] {
    if (!f) return;
    if (f->ack) ack_ = *f->ack;
    st1_ |= f->st1.value_or(0);
    st2_ |= f->st2.value_or(0);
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
  switch (o.refusal) {
    case Refusal::None: break;
    case Refusal::InvalidParameter: rc = -2; break;
    case Refusal::UnknownTax: rc = -3; break;
    case Refusal::UnknownPayment: rc = -24; break;
    default: {
      const auto [a, b] = statusOf(o.refusal);
      st1_ = a;
      st2_ = b;
      rc = -27;
    }
  }
  if (o.ok() && emu_->paperLow()) st1_ |= 64;
  overlay();
  return rc;
}

qint16 EmulatedBematech::Bematech_FI_NumeroCaixa(QString& numero) {
  return run("Bematech_FI_NumeroCaixa", {numero}, [&] {
    fillBuffer(numero, zeroFilled(emu_->state().orderNumber, 4));
    return Outcome{};
  });
}

qint16 EmulatedBematech::Bematech_FI_NumeroCupom(QString& numero) {
  return run("Bematech_FI_NumeroCupom", {numero}, [&] {
    fillBuffer(numero, zeroFilled(emu_->state().coo, 6));
    return Outcome{};
  });
}

qint16 EmulatedBematech::Bematech_FI_DataHoraImpressora(QString& data, QString& hora) {
  return run("Bematech_FI_DataHoraImpressora", {data, hora}, [&] {
    const QDateTime now = emu_->now();
    fillBuffer(data, now.toString("ddMMyy"));
    fillBuffer(hora, now.toString("HHmmss"));
    return Outcome{};
  });
}

qint16 EmulatedBematech::Bematech_FI_NumeroSerie(QString& numero) {
  return run("Bematech_FI_NumeroSerie", {numero}, [&] {
    fillBuffer(numero, emu_->state().fabrication);
    return Outcome{};
  });
}

qint16 EmulatedBematech::Bematech_FI_RetornoImpressora(qint16& ack, qint16& st1, qint16& st2) {
  const auto f = enter("Bematech_FI_RetornoImpressora", {});
  if (f && f->result) return static_cast<qint16>(*f->result);
  ack = ack_;
  st1 = st1_;
  st2 = st2_;
  return 1;
}

qint16 EmulatedBematech::Bematech_FI_AbreCupom(const QString& cpf) {
  return run("Bematech_FI_AbreCupom", {cpf}, [&] { return emu_->openCoupon(cpf, {}, {}); });
}

qint16 EmulatedBematech::Bematech_FI_AbreCupomMFD(const QString& cpf, const QString& nome,
                                                  const QString& endereco) {
  return run("Bematech_FI_AbreCupomMFD", {cpf, nome, endereco},
             [&] { return emu_->openCoupon(cpf, nome, endereco); });
}

qint16 EmulatedBematech::Bematech_FI_VendeItemDepartamento(
    const QString& codigo, const QString& descricao, const QString& aliquota,
    const QString& valorUnitario, const QString& quantidade, const QString& acrescimo,
    const QString& desconto, const QString& departamento, const QString& unidade) {
  return run("Bematech_FI_VendeItemDepartamento",
             {codigo, descricao, aliquota, valorUnitario, quantidade, acrescimo, desconto,
              departamento, unidade},
             [&] {
               const auto price = parseDecimal(valorUnitario, 3);
               const auto qty = parseDecimal(quantidade, 3);
               const auto plus = parseDecimal(acrescimo, 2);
               const auto minus = parseDecimal(desconto, 2);
               if (!price || !qty || !plus || !minus || !parseInteger(departamento)) return invalid();
               ItemSale it{codigo, descricao, unidade, aliquota, 1, *qty, *price, *minus, *plus};
               return emu_->sellItem(it);
             });
}

Outcome EmulatedBematech::closing(const QString& kind, const QString& type, qint64 surcharge,
                                  qint64 discount) {
  const bool plus = kind.trimmed().toUpper() == "A";
  return beginClosingWith(kind, type, plus ? surcharge : discount);
}

qint16 EmulatedBematech::Bematech_FI_IniciaFechamentoCupom(const QString& acrescimoDesconto,
                                                           const QString& tipo,
                                                           const QString& valor) {
  return run("Bematech_FI_IniciaFechamentoCupom", {acrescimoDesconto, tipo, valor}, [&] {
    const auto v = parseDecimal(valor, 2);
    if (!v) return invalid();
    return closing(acrescimoDesconto, tipo, *v, *v);
  });
}

qint16 EmulatedBematech::Bematech_FI_IniciaFechamentoCupomMFD(const QString& acrescimoDesconto,
                                                              const QString& tipo,
                                                              const QString& valorAcrescimo,
                                                              const QString& valorDesconto) {
  return run("Bematech_FI_IniciaFechamentoCupomMFD",
             {acrescimoDesconto, tipo, valorAcrescimo, valorDesconto}, [&] {
               const auto a = parseDecimal(valorAcrescimo, 2);
               const auto d = parseDecimal(valorDesconto, 2);
               if (!a || !d) return invalid();
               return closing(acrescimoDesconto, tipo, *a, *d);
             });
}

Outcome EmulatedBematech::payment(const QString& form, const QString& value) {
  const auto cents = parseDecimal(value, 2);
  if (!cents) return invalid();
  const auto reg = emu_->formRegister(form);
  if (!reg) return {Refusal::UnknownPayment};
  return emu_->pay(*reg, *cents);
}

qint16 EmulatedBematech::Bematech_FI_EfetuaFormaPagamento(const QString& forma, const QString& valor) {
  return run("Bematech_FI_EfetuaFormaPagamento", {forma, valor}, [&] { return payment(forma, valor); });
}

qint16 EmulatedBematech::Bematech_FI_EfetuaFormaPagamentoMFD(const QString& forma,
                                                             const QString& valor,
                                                             const QString& parcelas,
                                                             const QString& descricao) {
  return run("Bematech_FI_EfetuaFormaPagamentoMFD", {forma, valor, parcelas, descricao}, [&] {
    if (!parseInteger(parcelas)) return invalid();
    return payment(forma, valor);
  });
}

qint16 EmulatedBematech::Bematech_FI_TerminaFechamentoCupom(const QString& mensagem) {
  return run("Bematech_FI_TerminaFechamentoCupom", {mensagem},
             [&] { return emu_->closeCoupon(printerText(mensagem)); });
}

qint16 EmulatedBematech::Bematech_FI_CancelaCupom() {
  return run("Bematech_FI_CancelaCupom", {}, [&] { return emu_->cancelCoupon(); });
}

qint16 EmulatedBematech::Bematech_FI_CancelaCupomMFD(const QString& cpf, const QString& nome,
                                                     const QString& endereco) {
  return run("Bematech_FI_CancelaCupomMFD", {cpf, nome, endereco},
             [&] { return emu_->cancelCoupon(); });
}

qint16 EmulatedBematech::Bematech_FI_AbreComprovanteNaoFiscalVinculado(const QString& forma,
                                                                       const QString& valor,
                                                                       const QString& cupom) {
  return run("Bematech_FI_AbreComprovanteNaoFiscalVinculado", {forma, valor, cupom}, [&] {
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

qint16 EmulatedBematech::Bematech_FI_UsaComprovanteNaoFiscalVinculado(const QString& texto) {
  return run("Bematech_FI_UsaComprovanteNaoFiscalVinculado", {texto},
             [&] { return emu_->printLinked(printerText(texto)); });
}

qint16 EmulatedBematech::Bematech_FI_FechaComprovanteNaoFiscalVinculado() {
  return run("Bematech_FI_FechaComprovanteNaoFiscalVinculado", {}, [&] { return emu_->closeLinked(); });
}

qint16 EmulatedBematech::Bematech_FI_EstornoNaoFiscalVinculadoMFD(const QString& cpf,
                                                                  const QString& nome,
                                                                  const QString& endereco) {
  return run("Bematech_FI_EstornoNaoFiscalVinculadoMFD", {cpf, nome, endereco},
             [&] { return emu_->reverseLinked(); });
}

qint16 EmulatedBematech::Bematech_FI_LeituraX() {
  return run("Bematech_FI_LeituraX", {}, [&] { return emu_->readingX(); });
}

qint16 EmulatedBematech::Bematech_FI_ReducaoZ(const QString& data, const QString& hora) {
  return run("Bematech_FI_ReducaoZ", {data, hora}, [&] {
    if (data.trimmed().isEmpty()) return emu_->reductionZ();
    const auto d = parsePrinterDate(data);
    if (!d) return invalid();
    return emu_->reductionZ(d);
  });
}

namespace {
std::optional<bool> readingKind(const QString& tipo) {
  const QString t = tipo.trimmed().toUpper();
  if (t == "C") return true;
  if (t == "S") return false;
  return std::nullopt;
}
}  // namespace

qint16 EmulatedBematech::Bematech_FI_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim) {
  return run("Bematech_FI_LeituraMemoriaFiscalData", {inicio, fim}, [&] {
    const auto a = parsePrinterDate(inicio), b = parsePrinterDate(fim);
    if (!a || !b) return invalid();
    return emu_->memoryByDate(*a, *b, true);
  });
}

qint16 EmulatedBematech::Bematech_FI_LeituraMemoriaFiscalDataMFD(const QString& inicio,
                                                                 const QString& fim,
                                                                 const QString& tipo) {
  return run("Bematech_FI_LeituraMemoriaFiscalDataMFD", {inicio, fim, tipo}, [&] {
    const auto a = parsePrinterDate(inicio), b = parsePrinterDate(fim);
    const auto complete = readingKind(tipo);
    if (!a || !b || !complete) return invalid();
    return emu_->memoryByDate(*a, *b, *complete);
  });
}

qint16 EmulatedBematech::Bematech_FI_LeituraMemoriaFiscalReducao(const QString& inicio,
                                                                 const QString& fim) {
  return run("Bematech_FI_LeituraMemoriaFiscalReducao", {inicio, fim}, [&] {
    const auto a = parseInteger(inicio), b = parseInteger(fim);
    if (!a || !b) return invalid();
    return emu_->memoryByReduction(int(*a), int(*b), true);
  });
}

qint16 EmulatedBematech::Bematech_FI_LeituraMemoriaFiscalReducaoMFD(const QString& inicio,
                                                                    const QString& fim,
                                                                    const QString& tipo) {
  return run("Bematech_FI_LeituraMemoriaFiscalReducaoMFD", {inicio, fim, tipo}, [&] {
    const auto a = parseInteger(inicio), b = parseInteger(fim);
    const auto complete = readingKind(tipo);
    if (!a || !b || !complete) return invalid();
    return emu_->memoryByReduction(int(*a), int(*b), *complete);
  });
}

qint16 EmulatedBematech::Bematech_FI_VerificaSensorPoucoPapelMFD(QString& flag) {
  return run("Bematech_FI_VerificaSensorPoucoPapelMFD", {flag}, [&] {
    fillBuffer(flag, emu_->state().sensor ? "1" : "0");
    return Outcome{};
  });
}

qint16 EmulatedBematech::Bematech_FI_AtivaDesativaSensorPoucoPapelMFD(qint16 ligar) {
  return run("Bematech_FI_AtivaDesativaSensorPoucoPapelMFD", {QString::number(ligar)}, [&] {
    if (ligar != 0 && ligar != 1) return invalid();
    return emu_->switchSensor(ligar == 1);
  });
}

}  // namespace ecf
