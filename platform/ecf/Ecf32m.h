#pragma once
// ECF32M.DLL, the MECAF printer's driver. Command by reply: every command returns the
// result of its transmission, and EsperaResposta then gives the printer's reply code to
// it (0 and 3 success) and the reply text. Values of a reply start at its 6th character.

#include "platform/ecf/Driver.h"

#include <QString>

namespace ecf {

class Ecf32m : public Driver {
 public:
  QString library() const override { return "ECF32M.DLL"; }

  // Channel.
  virtual qint32 OpenCif() = 0;
  virtual void CloseCif() = 0;
  // Waits for the reply to the last command: its code, and its text in the buffer.
  virtual qint32 EsperaResposta(QString& resposta) = 0;

  // Identity, parameters and status.
  // Reply: fabrication number at characters 10 to 19, order number at 20 to 25.
  virtual qint32 EcfID() = 0;
  // Reply: the value of the printer parameter from character 6: "00".."15" tax-rate
  // totalisers, "32" I0, "33" N0, "34" F0, "35" cancellations, "36" discounts,
  // "37" surcharges, "39" grand total, "40" gross sale, "41" COO, "42" CRZ, "43" CRO,
  // "44" CCF, "45" GNF, "46" CDC, "48" cashier number, "51".."80" payment registers,
  // "83" date and time (ddmmyyhhmmss).
  virtual qint32 EcfPar(const QString& parametro) = 0;
  // Reply: sixteen 4-character tax rates at characters 6 to 71 (blanks when unset).
  virtual qint32 TransTabAliquotas() = 0;
  // Writes the status value into the reply ("1" or "0"); 0 means done without waiting.
  // 7 coupon open, 38 rounding (1) or truncation (0), 10 paper low, 11 day closed by
  // its reduction, 12 reduction pending.
  virtual qint32 TransStatus(qint16 status, QString& resposta) = 0;
  // Reply: the printer's date and time, ddmmyyhhmmss from character 6.
  virtual qint32 TransDataHora() = 0;

  // Fiscal coupon.
  virtual qint32 AbreCupomFiscal() = 0;
  // Quantity: 6 digits with 3 decimals; unit price: 11 digits with 2 decimals;
  // discount: 15 digits with 2 decimals; unit 2 characters; code 13; description 20.
  virtual qint32 VendaItemStr(const QString& modo, const QString& quantidade,
                              const QString& precoUnitario, const QString& aliquota,
                              const QString& tipoDesconto, const QString& desconto,
                              const QString& unidade, const QString& codigo,
                              const QString& arredonda, const QString& descricao,
                              const QString& complemento) = 0;
  virtual qint32 TotalizarCupomParcial() = 0;
  // Amount: 15 digits with 2 decimals; label 14 characters.
  virtual qint32 TotCupomAcresValor(const QString& valor, const QString& rotulo) = 0;
  virtual qint32 TotCupomDescValor(const QString& valor, const QString& rotulo) = 0;
  virtual qint32 TotCupomSemDescAcres() = 0;
  // Register: "01" to "30"; amount: 15 digits with 2 decimals.
  virtual qint32 Pagamento(const QString& registrador, const QString& valor, quint8 modo) = 0;
  virtual qint32 Troco(const QString& registrador) = 0;
  // Size: "S" followed by the message's length in three digits; the message of
  // 48-column lines.
  virtual qint32 FechaCupomFiscal(const QString& tamanho, const QString& mensagem) = 0;
  virtual qint32 CancelaCupomFiscal() = 0;

  // Linked receipt.
  virtual qint32 AbreCupomVinculado() = 0;
  virtual qint32 ImprimeLinhaNaoFiscal(quint8 modo, const QString& linha) = 0;
  // 0 means done without waiting.
  virtual qint32 EncerraCupomNaoFiscal() = 0;

  // Readings.
  virtual qint32 LeituraX(quint8 modo) = 0;
  virtual qint32 ReducaoZ(quint8 modo) = 0;
  // Dates as ddmmyy (or dd/mm/yy, dd/mm/yyyy); 1 means done without waiting.
  virtual qint32 LeMemFiscalData(const QString& inicio, const QString& fim, quint8 modo) = 0;
  virtual qint32 LeMemFiscalReducao(const QString& inicio, const QString& fim, quint8 modo) = 0;
};

}  // namespace ecf
