#include "platform/ecf/EmulatedElgin.h"

namespace ecf {

qint16 EmulatedElgin::run(const QString& function, const QStringList& args,
                          const std::function<Outcome()>& op) {
  const auto f = enter(function, args);
  error_ = 0;
  message_.clear();
  if (f && f->result) {
    error_ = static_cast<qint16>(f->code.toInt());
    message_ = f->text;
    return static_cast<qint16>(*f->result);
  }
  const Outcome o = op();
  if (o.ok()) return 1;
  error_ = static_cast<qint16>(o.refusal);
  message_ = refusalText(o.refusal);
  return o.refusal == Refusal::InvalidParameter ? -2 : 0;
}

qint16 EmulatedElgin::Elgin_NumeroCaixa(QString& numero) {
  return run("Elgin_NumeroCaixa", {numero}, [&] {
    fillBuffer(numero, zeroFilled(emu_->state().orderNumber, 4));
    return Outcome{};
  });
}

qint16 EmulatedElgin::Elgin_NumeroCupom(QString& numero) {
  return run("Elgin_NumeroCupom", {numero}, [&] {
    fillBuffer(numero, zeroFilled(emu_->state().coo, 6));
    return Outcome{};
  });
}

qint16 EmulatedElgin::Elgin_DataHoraImpressora(QString& data, QString& hora) {
  return run("Elgin_DataHoraImpressora", {data, hora}, [&] {
    const QDateTime now = emu_->now();
    fillBuffer(data, now.toString("ddMMyy"));
    fillBuffer(hora, now.toString("HHmmss"));
    return Outcome{};
  });
}

qint16 EmulatedElgin::Elgin_RetornoImpressora(qint16& erro, QString& mensagem) {
  const auto f = enter("Elgin_RetornoImpressora", {});
  if (f && f->result) return static_cast<qint16>(*f->result);
  erro = error_;
  fillBuffer(mensagem, message_);
  return 1;
}

qint16 EmulatedElgin::Elgin_AbreCupomMFD(const QString& cpf, const QString& nome,
                                         const QString& endereco) {
  return run("Elgin_AbreCupomMFD", {cpf, nome, endereco},
             [&] { return emu_->openCoupon(cpf, nome, endereco); });
}

qint16 EmulatedElgin::Elgin_VendeItem(const QString& codigo, const QString& descricao,
                                      const QString& aliquota, const QString& tipoQuantidade,
                                      const QString& quantidade, qint16 casasDecimais,
                                      const QString& valorUnitario, const QString& tipoDesconto,
                                      const QString& desconto) {
  return run("Elgin_VendeItem",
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

qint16 EmulatedElgin::Elgin_IniciaFechamentoCupom(const QString& acrescimoDesconto, const QString& tipo,
                                                  const QString& valor) {
  return run("Elgin_IniciaFechamentoCupom", {acrescimoDesconto, tipo, valor}, [&] {
    const auto v = parseDecimal(valor, 2);
    if (!v) return invalid();
    return beginClosingWith(acrescimoDesconto, tipo, *v);
  });
}

qint16 EmulatedElgin::Elgin_EfetuaFormaPagamentoMFD(const QString& forma, const QString& valor,
                                                    const QString& parcelas, const QString& descricao) {
  return run("Elgin_EfetuaFormaPagamentoMFD", {forma, valor, parcelas, descricao}, [&] {
    const auto cents = parseDecimal(valor, 2);
    if (!cents || !parseInteger(parcelas)) return invalid();
    const auto reg = emu_->formRegister(forma);
    if (!reg) return Outcome{Refusal::UnknownPayment};
    return emu_->pay(*reg, *cents);
  });
}

qint16 EmulatedElgin::Elgin_TerminaFechamentoCupom(const QString& mensagem) {
  return run("Elgin_TerminaFechamentoCupom", {mensagem},
             [&] { return emu_->closeCoupon(printerText(mensagem)); });
}

qint16 EmulatedElgin::Elgin_CancelaCupom() {
  return run("Elgin_CancelaCupom", {}, [&] { return emu_->cancelCoupon(); });
}

Outcome EmulatedElgin::openLinked(const QString& forma, const QString& valor, const QString& cupom) {
  std::optional<qint64> amount;
  std::optional<int> coo;
  if (!valor.trimmed().isEmpty() && !(amount = parseDecimal(valor, 2))) return invalid();
  if (!cupom.trimmed().isEmpty()) {
    const auto n = parseInteger(cupom);
    if (!n) return invalid();
    coo = static_cast<int>(*n);
  }
  return emu_->openLinked(forma, amount, coo);
}

qint16 EmulatedElgin::Elgin_AbreComprovanteNaoFiscalVinculado(const QString& forma,
                                                               const QString& valor,
                                                               const QString& cupom) {
  return run("Elgin_AbreComprovanteNaoFiscalVinculado", {forma, valor, cupom},
             [&] { return openLinked(forma, valor, cupom); });
}

qint16 EmulatedElgin::Elgin_AbreComprovanteNaoFiscalVinculadoMFD(const QString& forma,
                                                                  const QString& valor,
                                                                  const QString& cupom,
                                                                  const QString& cpf,
                                                                  const QString& nome,
                                                                  const QString& endereco) {
  return run("Elgin_AbreComprovanteNaoFiscalVinculadoMFD", {forma, valor, cupom, cpf, nome, endereco},
             [&] { return openLinked(forma, valor, cupom); });
}

qint16 EmulatedElgin::Elgin_UsaComprovanteNaoFiscalVinculado(const QString& linha) {
  return run("Elgin_UsaComprovanteNaoFiscalVinculado", {linha},
             [&] { return emu_->printLinked(printerText(linha)); });
}

qint16 EmulatedElgin::Elgin_FechaComprovanteNaoFiscalVinculado() {
  return run("Elgin_FechaComprovanteNaoFiscalVinculado", {}, [&] { return emu_->closeLinked(); });
}

qint16 EmulatedElgin::Elgin_EstornoNaoFiscalVinculadoMFD(const QString& cpf, const QString& nome,
                                                         const QString& endereco) {
  return run("Elgin_EstornoNaoFiscalVinculadoMFD", {cpf, nome, endereco},
             [&] { return emu_->reverseLinked(); });
}

qint16 EmulatedElgin::Elgin_LeituraX() {
  return run("Elgin_LeituraX", {}, [&] { return emu_->readingX(); });
}

qint16 EmulatedElgin::Elgin_ReducaoZ(const QString& data, const QString& hora) {
  return run("Elgin_ReducaoZ", {data, hora}, [&] {
    if (data.trimmed().isEmpty()) return emu_->reductionZ();
    const auto d = parsePrinterDate(data);
    const QTime t = QTime::fromString(hora.trimmed(), "HH:mm:ss");
    if (!d || (!hora.trimmed().isEmpty() && !t.isValid())) return invalid();
    return emu_->reductionZ(d);
  });
}

qint16 EmulatedElgin::Elgin_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim,
                                                     const QString& tipo) {
  return run("Elgin_LeituraMemoriaFiscalData", {inicio, fim, tipo}, [&] {
    const auto a = parsePrinterDate(inicio), b = parsePrinterDate(fim);
    const QString k = tipo.trimmed().toUpper();
    if (!a || !b || (k != "C" && k != "S")) return invalid();
    return emu_->memoryByDate(*a, *b, k == "C");
  });
}

qint16 EmulatedElgin::Elgin_LeituraMemoriaFiscalReducao(const QString& inicio, const QString& fim,
                                                        const QString& tipo) {
  return run("Elgin_LeituraMemoriaFiscalReducao", {inicio, fim, tipo}, [&] {
    const auto a = parseInteger(inicio), b = parseInteger(fim);
    const QString k = tipo.trimmed().toUpper();
    if (!a || !b || (k != "C" && k != "S")) return invalid();
    return emu_->memoryByReduction(int(*a), int(*b), k == "C");
  });
}

}  // namespace ecf
