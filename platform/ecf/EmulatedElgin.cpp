#include "platform/ecf/EmulatedElgin.h"

namespace ecf {

qint16 EmulatedElgin::run(const QString& function, const QStringList& args,
                          const std::function<Outcome()>& op) {
  const auto fim = returning();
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
  return run("Elgin_NumeroCaixa", {numero}, [&] { return cashRegisterInto(numero); });
}

qint16 EmulatedElgin::Elgin_NumeroCupom(QString& numero) {
  return run("Elgin_NumeroCupom", {numero}, [&] { return cooInto(numero); });
}

qint16 EmulatedElgin::Elgin_VerificaFormasPagamento(QString& formas) {
  return run("Elgin_VerificaFormasPagamento", {formas}, [&] { return formsInto(formas); });
}

qint16 EmulatedElgin::Elgin_DataHoraImpressora(QString& data, QString& hora) {
  return run("Elgin_DataHoraImpressora", {data, hora}, [&] { return dateTimeInto(data, hora); });
}

qint16 EmulatedElgin::Elgin_RetornoImpressora(qint16& erro, QString& mensagem) {
  const auto fim = returning();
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
               return sellWithKinds(codigo, descricao, aliquota, tipoQuantidade, quantidade,
                                    casasDecimais, valorUnitario, tipoDesconto, desconto);
             });
}

qint16 EmulatedElgin::Elgin_IniciaFechamentoCupom(const QString& acrescimoDesconto, const QString& tipo,
                                                  const QString& valor) {
  return run("Elgin_IniciaFechamentoCupom", {acrescimoDesconto, tipo, valor},
             [&] { return beginClosingWith(acrescimoDesconto, tipo, valor); });
}

qint16 EmulatedElgin::Elgin_EfetuaFormaPagamentoMFD(const QString& forma, const QString& valor,
                                                    const QString& parcelas, const QString& descricao) {
  return run("Elgin_EfetuaFormaPagamentoMFD", {forma, valor, parcelas, descricao}, [&] {
    if (!parseInteger(parcelas)) return invalid();
    return payWith(forma, valor);
  });
}

qint16 EmulatedElgin::Elgin_TerminaFechamentoCupom(const QString& mensagem) {
  return run("Elgin_TerminaFechamentoCupom", {mensagem},
             [&] { return emu_->closeCoupon(printerText(mensagem)); });
}

qint16 EmulatedElgin::Elgin_CancelaCupom() {
  return run("Elgin_CancelaCupom", {}, [&] { return emu_->cancelCoupon(); });
}

qint16 EmulatedElgin::Elgin_AbreComprovanteNaoFiscalVinculado(const QString& forma,
                                                               const QString& valor,
                                                               const QString& cupom) {
  return run("Elgin_AbreComprovanteNaoFiscalVinculado", {forma, valor, cupom},
             [&] { return openLinkedWith(forma, valor, cupom); });
}

qint16 EmulatedElgin::Elgin_AbreComprovanteNaoFiscalVinculadoMFD(const QString& forma,
                                                                  const QString& valor,
                                                                  const QString& cupom,
                                                                  const QString& cpf,
                                                                  const QString& nome,
                                                                  const QString& endereco) {
  return run("Elgin_AbreComprovanteNaoFiscalVinculadoMFD", {forma, valor, cupom, cpf, nome, endereco},
             [&] { return openLinkedWith(forma, valor, cupom); });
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
    // With a date, a time given must read as hh:mm:ss.
    const QString t = hora.trimmed();
    if (!data.trimmed().isEmpty() && !t.isEmpty() && !QTime::fromString(t, "HH:mm:ss").isValid())
      return invalid();
    return reductionOn(data);
  });
}

qint16 EmulatedElgin::Elgin_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim,
                                                     const QString& tipo) {
  return run("Elgin_LeituraMemoriaFiscalData", {inicio, fim, tipo}, [&] {
    const auto complete = readingKind(tipo);
    return complete ? memoryByDate(inicio, fim, *complete) : invalid();
  });
}

qint16 EmulatedElgin::Elgin_LeituraMemoriaFiscalReducao(const QString& inicio, const QString& fim,
                                                        const QString& tipo) {
  return run("Elgin_LeituraMemoriaFiscalReducao", {inicio, fim, tipo}, [&] {
    const auto complete = readingKind(tipo);
    return complete ? memoryByReduction(inicio, fim, *complete) : invalid();
  });
}

}  // namespace ecf
