#include "platform/ecf/EmulatedBematech.h"

namespace ecf {

qint16 EmulatedBematech::refused(Refusal r) {
  switch (r) {
    case Refusal::InvalidParameter: return -2;
    case Refusal::UnknownTax: return -3;
    case Refusal::UnknownPayment: return -24;
    default: setStatusOf(r); return -27;
  }
}

qint16 EmulatedBematech::Bematech_FI_NumeroCaixa(QString& numero) {
  return run("Bematech_FI_NumeroCaixa", {numero}, [&] { return cashRegisterInto(numero); });
}

qint16 EmulatedBematech::Bematech_FI_NumeroCupom(QString& numero) {
  return run("Bematech_FI_NumeroCupom", {numero}, [&] { return cooInto(numero); });
}

qint16 EmulatedBematech::Bematech_FI_VerificaFormasPagamento(QString& formas) {
  return run("Bematech_FI_VerificaFormasPagamento", {formas}, [&] { return formsInto(formas); });
}

qint16 EmulatedBematech::Bematech_FI_DataHoraImpressora(QString& data, QString& hora) {
  return run("Bematech_FI_DataHoraImpressora", {data, hora}, [&] { return dateTimeInto(data, hora); });
}

qint16 EmulatedBematech::Bematech_FI_NumeroSerie(QString& numero) {
  return run("Bematech_FI_NumeroSerie", {numero}, [&] {
    fillBuffer(numero, emu_->state().fabrication);
    return Outcome{};
  });
}

qint16 EmulatedBematech::Bematech_FI_DataMovimento(QString& data) {
  return run("Bematech_FI_DataMovimento", {data}, [&] { return movementInto(data); });
}

qint16 EmulatedBematech::Bematech_FI_RetornoImpressora(qint16& ack, qint16& st1, qint16& st2) {
  return readStatus("Bematech_FI_RetornoImpressora", ack, st1, st2);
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

qint16 EmulatedBematech::Bematech_FI_IniciaFechamentoCupom(const QString& acrescimoDesconto,
                                                           const QString& tipo,
                                                           const QString& valor) {
  return run("Bematech_FI_IniciaFechamentoCupom", {acrescimoDesconto, tipo, valor},
             [&] { return beginClosingWith(acrescimoDesconto, tipo, valor); });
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
               const bool plus = acrescimoDesconto.trimmed().toUpper() == "A";
               return beginClosingWith(acrescimoDesconto, tipo, plus ? *a : *d);
             });
}

qint16 EmulatedBematech::Bematech_FI_EfetuaFormaPagamento(const QString& forma, const QString& valor) {
  return run("Bematech_FI_EfetuaFormaPagamento", {forma, valor}, [&] { return payWith(forma, valor); });
}

qint16 EmulatedBematech::Bematech_FI_EfetuaFormaPagamentoMFD(const QString& forma,
                                                             const QString& valor,
                                                             const QString& parcelas,
                                                             const QString& descricao) {
  return run("Bematech_FI_EfetuaFormaPagamentoMFD", {forma, valor, parcelas, descricao}, [&] {
    if (!parseInteger(parcelas)) return invalid();
    return payWith(forma, valor);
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
  return run("Bematech_FI_AbreComprovanteNaoFiscalVinculado", {forma, valor, cupom},
             [&] { return openLinkedWith(forma, valor, cupom); });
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
  return run("Bematech_FI_ReducaoZ", {data, hora}, [&] { return reductionOn(data); });
}

qint16 EmulatedBematech::Bematech_FI_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim) {
  return run("Bematech_FI_LeituraMemoriaFiscalData", {inicio, fim},
             [&] { return memoryByDate(inicio, fim, true); });
}

qint16 EmulatedBematech::Bematech_FI_LeituraMemoriaFiscalDataMFD(const QString& inicio,
                                                                 const QString& fim,
                                                                 const QString& tipo) {
  return run("Bematech_FI_LeituraMemoriaFiscalDataMFD", {inicio, fim, tipo}, [&] {
    const auto complete = readingKind(tipo);
    return complete ? memoryByDate(inicio, fim, *complete) : invalid();
  });
}

qint16 EmulatedBematech::Bematech_FI_LeituraMemoriaFiscalReducao(const QString& inicio,
                                                                 const QString& fim) {
  return run("Bematech_FI_LeituraMemoriaFiscalReducao", {inicio, fim},
             [&] { return memoryByReduction(inicio, fim, true); });
}

qint16 EmulatedBematech::Bematech_FI_LeituraMemoriaFiscalReducaoMFD(const QString& inicio,
                                                                    const QString& fim,
                                                                    const QString& tipo) {
  return run("Bematech_FI_LeituraMemoriaFiscalReducaoMFD", {inicio, fim, tipo}, [&] {
    const auto complete = readingKind(tipo);
    return complete ? memoryByReduction(inicio, fim, *complete) : invalid();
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
