#pragma once
// BEMAFI32.DLL, the Bematech printers' driver, with the MFD variants of some commands.
// Every function returns 1 when it succeeded; after the codes 1 and -27 the caller
// reads the printer's status with Bematech_FI_RetornoImpressora (ACK 6 acknowledged,
// 21 refused; ST1 and ST2 status bits). Amounts are decimal texts with a comma.

#include "platform/ecf/Driver.h"

#include <QString>

namespace ecf {

class Bemafi32 : public Driver {
 public:
  QString library() const override { return "BEMAFI32.DLL"; }

  // Identity and numbers (reply buffers: 4, 6, 6 + 6, 300 characters).
  virtual qint16 Bematech_FI_NumeroCaixa(QString& numero) = 0;
  virtual qint16 Bematech_FI_NumeroCupom(QString& numero) = 0;
  // The names of the programmed payment forms, separated by ",".
  virtual qint16 Bematech_FI_VerificaFormasPagamento(QString& formas) = 0;
  virtual qint16 Bematech_FI_DataHoraImpressora(QString& data, QString& hora) = 0;
  virtual qint16 Bematech_FI_NumeroSerie(QString& numero) = 0;
  virtual qint16 Bematech_FI_RetornoImpressora(qint16& ack, qint16& st1, qint16& st2) = 0;
  // The date of the day's movement as ddmmyy (6 characters); "000000" when the day has none.
  virtual qint16 Bematech_FI_DataMovimento(QString& data) = 0;

  // Fiscal coupon.
  virtual qint16 Bematech_FI_AbreCupom(const QString& cpf) = 0;
  virtual qint16 Bematech_FI_AbreCupomMFD(const QString& cpf, const QString& nome,
                                          const QString& endereco) = 0;
  // Unit price with 3 decimals, quantity with 3 decimals, surcharge and discount with 2.
  virtual qint16 Bematech_FI_VendeItemDepartamento(const QString& codigo, const QString& descricao,
                                                   const QString& aliquota,
                                                   const QString& valorUnitario,
                                                   const QString& quantidade,
                                                   const QString& acrescimo,
                                                   const QString& desconto,
                                                   const QString& departamento,
                                                   const QString& unidade) = 0;
  // "A" surcharge or "D" discount, "$" value or "%" percent, amount.
  virtual qint16 Bematech_FI_IniciaFechamentoCupom(const QString& acrescimoDesconto,
                                                   const QString& tipo, const QString& valor) = 0;
  virtual qint16 Bematech_FI_IniciaFechamentoCupomMFD(const QString& acrescimoDesconto,
                                                      const QString& tipo,
                                                      const QString& valorAcrescimo,
                                                      const QString& valorDesconto) = 0;
  virtual qint16 Bematech_FI_EfetuaFormaPagamento(const QString& forma, const QString& valor) = 0;
  virtual qint16 Bematech_FI_EfetuaFormaPagamentoMFD(const QString& forma, const QString& valor,
                                                     const QString& parcelas,
                                                     const QString& descricao) = 0;
  virtual qint16 Bematech_FI_TerminaFechamentoCupom(const QString& mensagem) = 0;
  virtual qint16 Bematech_FI_CancelaCupom() = 0;
  virtual qint16 Bematech_FI_CancelaCupomMFD(const QString& cpf, const QString& nome,
                                             const QString& endereco) = 0;

  // Linked receipt (empty value and coupon number: those of the last coupon).
  virtual qint16 Bematech_FI_AbreComprovanteNaoFiscalVinculado(const QString& forma,
                                                               const QString& valor,
                                                               const QString& cupom) = 0;
  virtual qint16 Bematech_FI_UsaComprovanteNaoFiscalVinculado(const QString& texto) = 0;
  virtual qint16 Bematech_FI_FechaComprovanteNaoFiscalVinculado() = 0;
  virtual qint16 Bematech_FI_EstornoNaoFiscalVinculadoMFD(const QString& cpf, const QString& nome,
                                                          const QString& endereco) = 0;

  // Readings (empty date and time: the printer's own); kind "C" complete, "S" simplified.
  virtual qint16 Bematech_FI_LeituraX() = 0;
  virtual qint16 Bematech_FI_ReducaoZ(const QString& data, const QString& hora) = 0;
  virtual qint16 Bematech_FI_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim) = 0;
  virtual qint16 Bematech_FI_LeituraMemoriaFiscalDataMFD(const QString& inicio, const QString& fim,
                                                         const QString& tipo) = 0;
  virtual qint16 Bematech_FI_LeituraMemoriaFiscalReducao(const QString& inicio,
                                                         const QString& fim) = 0;
  virtual qint16 Bematech_FI_LeituraMemoriaFiscalReducaoMFD(const QString& inicio,
                                                            const QString& fim,
                                                            const QString& tipo) = 0;

  // Paper-low sensor: the flag text gets "1" when on, "0" when off.
  virtual qint16 Bematech_FI_VerificaSensorPoucoPapelMFD(QString& flag) = 0;
  virtual qint16 Bematech_FI_AtivaDesativaSensorPoucoPapelMFD(qint16 ligar) = 0;
};

}  // namespace ecf
