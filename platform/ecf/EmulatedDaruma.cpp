#include "platform/ecf/EmulatedDaruma.h"

namespace ecf {

qint16 EmulatedDaruma::refused(Refusal r) {
  setStatusOf(r);
  status_.code = zeroFilled(static_cast<int>(r), 3);
  return r == Refusal::InvalidParameter ? -2 : -27;
}

qint16 EmulatedDaruma::Daruma_FI_NumeroCaixa(QString& numero) {
  return run("Daruma_FI_NumeroCaixa", {numero}, [&] { return cashRegisterInto(numero); });
}

qint16 EmulatedDaruma::Daruma_FI_NumeroCupom(QString& numero) {
  return run("Daruma_FI_NumeroCupom", {numero}, [&] { return cooInto(numero); });
}

qint16 EmulatedDaruma::Daruma_FI_VerificaFormasPagamento(QString& formas) {
  return run("Daruma_FI_VerificaFormasPagamento", {formas}, [&] { return formsInto(formas); });
}

qint16 EmulatedDaruma::Daruma_FI_RetornoImpressora(qint16& ack, qint16& st1, qint16& st2) {
  return readStatus("Daruma_FI_RetornoImpressora", ack, st1, st2);
}

qint16 EmulatedDaruma::Daruma_FI_RetornaErroExtendido(QString& erro) {
  const auto fim = returning();
  const auto f = enter("Daruma_FI_RetornaErroExtendido", {erro});
  if (f && f->result) return static_cast<qint16>(*f->result);
  fillBuffer(erro, status_.code);
  return 1;
}

qint16 EmulatedDaruma::Daruma_FI_DataHoraImpressora(QString& data, QString& hora) {
  return run("Daruma_FI_DataHoraImpressora", {data, hora}, [&] { return dateTimeInto(data, hora); });
}

qint16 EmulatedDaruma::Daruma_FI_DataMovimento(QString& data) {
  return run("Daruma_FI_DataMovimento", {data}, [&] { return movementInto(data); });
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
               return sellWithKinds(codigo, descricao, aliquota, tipoQuantidade, quantidade,
                                    casasDecimais, valorUnitario, tipoDesconto, desconto);
             });
}

qint16 EmulatedDaruma::Daruma_FI_IniciaFechamentoCupom(const QString& acrescimoDesconto,
                                                       const QString& tipo, const QString& valor) {
  return run("Daruma_FI_IniciaFechamentoCupom", {acrescimoDesconto, tipo, valor},
             [&] { return beginClosingWith(acrescimoDesconto, tipo, valor); });
}

qint16 EmulatedDaruma::Daruma_FI_EfetuaFormaPagamento(const QString& forma, const QString& valor) {
  return run("Daruma_FI_EfetuaFormaPagamento", {forma, valor}, [&] { return payWith(forma, valor); });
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
  return run("Daruma_FI_CancelaCupom", {}, [&] { return emu_->cancelCoupon(true); });
}

qint16 EmulatedDaruma::Daruma_FI_AbreComprovanteNaoFiscalVinculado(const QString& forma,
                                                                   const QString& valor,
                                                                   const QString& cupom) {
  return run("Daruma_FI_AbreComprovanteNaoFiscalVinculado", {forma, valor, cupom},
             [&] { return openLinkedWith(forma, valor, cupom); });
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
  return run("Daruma_FI_ReducaoZ", {data, hora}, [&] { return reductionOn(data); });
}

qint16 EmulatedDaruma::Daruma_FI_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim) {
  return run("Daruma_FI_LeituraMemoriaFiscalData", {inicio, fim},
             [&] { return memoryByDate(inicio, fim, true); });
}

qint16 EmulatedDaruma::Daruma_FI_LeituraMemoriaFiscalReducao(const QString& inicio, const QString& fim) {
  return run("Daruma_FI_LeituraMemoriaFiscalReducao", {inicio, fim},
             [&] { return memoryByReduction(inicio, fim, true); });
}

}  // namespace ecf
