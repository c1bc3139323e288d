#pragma once
// Daruma32.dll, the Daruma printers' driver. Every command returns 1 for success; after
// any other code the caller reads ACK, ST1 and ST2 and the extended error code.

#include "platform/ecf/Driver.h"

#include <QString>

namespace ecf {

class Daruma32 : public Driver {
 public:
  QString library() const override { return "Daruma32.dll"; }

  virtual qint16 Daruma_FI_NumeroCaixa(QString& numero) = 0;
  virtual qint16 Daruma_FI_NumeroCupom(QString& numero) = 0;
  // The names of the programmed payment forms, separated by ",".
  virtual qint16 Daruma_FI_VerificaFormasPagamento(QString& formas) = 0;
  virtual qint16 Daruma_FI_RetornoImpressora(qint16& ack, qint16& st1, qint16& st2) = 0;
  // The printer's date as ddmmyy and time as hhmmss (6 characters each), and the date of the
  // day's movement as ddmmyy ("000000" when the day has none).
  virtual qint16 Daruma_FI_DataHoraImpressora(QString& data, QString& hora) = 0;
  virtual qint16 Daruma_FI_DataMovimento(QString& data) = 0;
  // Fills the buffer (4 blanks) with the extended error code of the last command.
  virtual qint16 Daruma_FI_RetornaErroExtendido(QString& erro) = 0;

  // Fiscal coupon. Amounts as "0.00" texts with a point, zero-filled; the item discount
  // may carry a comma.
  virtual qint16 Daruma_FI_AbreCupom(const QString& cpf) = 0;
  virtual qint16 Daruma_FI_VendeItem(const QString& codigo, const QString& descricao,
                                     const QString& aliquota, const QString& tipoQuantidade,
                                     const QString& quantidade, qint16 casasDecimais,
                                     const QString& valorUnitario, const QString& tipoDesconto,
                                     const QString& desconto) = 0;
  virtual qint16 Daruma_FI_IniciaFechamentoCupom(const QString& acrescimoDesconto,
                                                 const QString& tipo, const QString& valor) = 0;
  virtual qint16 Daruma_FI_EfetuaFormaPagamento(const QString& forma, const QString& valor) = 0;
  virtual qint16 Daruma_FI_IdentificaConsumidor(const QString& nome, const QString& endereco,
                                                const QString& documento) = 0;
  virtual qint16 Daruma_FI_TerminaFechamentoCupom(const QString& mensagem) = 0;
  virtual qint16 Daruma_FI_CancelaCupom() = 0;

  // Linked receipt (blank value and coupon number: those of the last coupon).
  virtual qint16 Daruma_FI_AbreComprovanteNaoFiscalVinculado(const QString& forma,
                                                             const QString& valor,
                                                             const QString& cupom) = 0;
  virtual qint16 Daruma_FI_UsaComprovanteNaoFiscalVinculado(const QString& linha) = 0;
  virtual qint16 Daruma_FI_FechaComprovanteNaoFiscalVinculado() = 0;

  // Readings (blank date and time: the printer's own).
  virtual qint16 Daruma_FI_LeituraX() = 0;
  virtual qint16 Daruma_FI_ReducaoZ(const QString& data, const QString& hora) = 0;
  virtual qint16 Daruma_FI_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim) = 0;
  virtual qint16 Daruma_FI_LeituraMemoriaFiscalReducao(const QString& inicio,
                                                       const QString& fim) = 0;
};

}  // namespace ecf
