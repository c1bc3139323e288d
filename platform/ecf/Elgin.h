#pragma once
// Elgin.dll, the Elgin printers' driver. Every command returns 1 for success; after 0
// the caller reads the printer's error number and text with Elgin_RetornoImpressora.

#include "platform/ecf/Driver.h"

#include <QString>

namespace ecf {

class Elgin : public Driver {
 public:
  QString library() const override { return "Elgin.dll"; }

  virtual qint16 Elgin_NumeroCaixa(QString& numero) = 0;
  virtual qint16 Elgin_NumeroCupom(QString& numero) = 0;
  // The names of the programmed payment forms, separated by ",".
  virtual qint16 Elgin_VerificaFormasPagamento(QString& formas) = 0;
  // Date as ddmmyy and time as hhmmss into two buffers of 6 characters.
  virtual qint16 Elgin_DataHoraImpressora(QString& data, QString& hora) = 0;
  // Error number and message (buffer of 100 characters) of the last command.
  virtual qint16 Elgin_RetornoImpressora(qint16& erro, QString& mensagem) = 0;

  // Fiscal coupon. Amounts are decimal texts with a comma.
  virtual qint16 Elgin_AbreCupomMFD(const QString& cpf, const QString& nome,
                                    const QString& endereco) = 0;
  virtual qint16 Elgin_VendeItem(const QString& codigo, const QString& descricao,
                                 const QString& aliquota, const QString& tipoQuantidade,
                                 const QString& quantidade, qint16 casasDecimais,
                                 const QString& valorUnitario, const QString& tipoDesconto,
                                 const QString& desconto) = 0;
  virtual qint16 Elgin_IniciaFechamentoCupom(const QString& acrescimoDesconto,
                                             const QString& tipo, const QString& valor) = 0;
  virtual qint16 Elgin_EfetuaFormaPagamentoMFD(const QString& forma, const QString& valor,
                                               const QString& parcelas,
                                               const QString& descricao) = 0;
  virtual qint16 Elgin_TerminaFechamentoCupom(const QString& mensagem) = 0;
  virtual qint16 Elgin_CancelaCupom() = 0;

  // Linked receipt.
  virtual qint16 Elgin_AbreComprovanteNaoFiscalVinculado(const QString& forma, const QString& valor,
                                                         const QString& cupom) = 0;
  virtual qint16 Elgin_AbreComprovanteNaoFiscalVinculadoMFD(const QString& forma,
                                                            const QString& valor,
                                                            const QString& cupom,
                                                            const QString& cpf,
                                                            const QString& nome,
                                                            const QString& endereco) = 0;
  virtual qint16 Elgin_UsaComprovanteNaoFiscalVinculado(const QString& linha) = 0;
  virtual qint16 Elgin_FechaComprovanteNaoFiscalVinculado() = 0;
  virtual qint16 Elgin_EstornoNaoFiscalVinculadoMFD(const QString& cpf, const QString& nome,
                                                    const QString& endereco) = 0;

  // Readings: the reduction with date "dd/mm/yy" and time "hh:mm:ss"; kind "c" complete.
  virtual qint16 Elgin_LeituraX() = 0;
  virtual qint16 Elgin_ReducaoZ(const QString& data, const QString& hora) = 0;
  virtual qint16 Elgin_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim,
                                                const QString& tipo) = 0;
  virtual qint16 Elgin_LeituraMemoriaFiscalReducao(const QString& inicio, const QString& fim,
                                                   const QString& tipo) = 0;
};

}  // namespace ecf
