#pragma once
// ECFAFRAC.DLL, the AFRAC common interface for every model without a library of its
// own. Every function returns 0 for success; after any other code the error of the last
// call is read with AFRAC_PegarCodigoErro. An action opens the port first and closes it
// last; commands sent with the port closed fail.

#include "platform/ecf/Driver.h"

#include <QString>

namespace ecf {

class EcfAfrac : public Driver {
 public:
  QString library() const override { return "ECFAFRAC.DLL"; }

  virtual qint16 AFRAC_AbrirPorta(const QString& porta) = 0;
  virtual qint16 AFRAC_FecharPorta() = 0;
  // Information codes: "001" brand and model, "002" fabrication number, "015" order
  // number in the establishment (the cashier number), "017" CCF, "020" CRZ, "021" CRO,
  // "023" COO of the last document, "024" grand total, "025" gross sale of the day
  // (amounts as digits with two decimals), "030" date ddmmyyyy, "031" time hhmmss, "040" the
  // names of the programmed payment forms separated by ",".
  virtual qint16 AFRAC_LerInformacaoImpressora(const QString& codigo, QString& resposta) = 0;
  // Error of the last call: code (4 characters), message (80), auxiliary text (6).
  virtual qint16 AFRAC_PegarCodigoErro(QString& codigo, QString& mensagem, QString& auxiliar) = 0;

  // Fiscal coupon. Quantities and amounts are left-filled regional texts (decimal
  // comma); the item discount is 16 digits with 2 implied decimals; the tax code is
  // "M" followed by the printer's tax code.
  virtual qint16 AFRAC_AbrirCupom() = 0;
  virtual qint16 AFRAC_VenderItem(const QString& codigo, const QString& descricao,
                                  const QString& quantidade, const QString& precoUnitario,
                                  const QString& tipoQuantidade, const QString& tipoDesconto,
                                  const QString& desconto, QString& resposta,
                                  const QString& aliquota, const QString& unidade,
                                  const QString& casasDecimais) = 0;
  // Kind "0" surcharge, "1" discount; mode "1" by value.
  virtual qint16 AFRAC_AcrescimoDescontoCupom(const QString& tipo, const QString& modo,
                                              const QString& valor, const QString& rotulo) = 0;
  virtual qint16 AFRAC_FecharAcrescimoDesconto(const QString& rotuloDesconto,
                                               const QString& rotuloAcrescimo,
                                               QString& resposta) = 0;
  virtual qint16 AFRAC_FormaPagamento(const QString& descricao, const QString& codigo,
                                      const QString& valor, const QString& auxiliar) = 0;
  virtual qint16 AFRAC_InformarMensagemCupom(const QString& linha) = 0;
  // Linked flag "1" when a linked receipt follows.
  virtual qint16 AFRAC_FecharCupom(const QString& vinculado, const QString& modo) = 0;
  virtual qint16 AFRAC_CancelarCupom() = 0;

  // Linked receipt: coupon number, payment name (answered into), value.
  virtual qint16 AFRAC_AbrirVinculado(const QString& coo, QString& formaPagamento,
                                      const QString& valor) = 0;
  virtual qint16 AFRAC_ImprimirVinculado(const QString& linha, const QString& auxiliar) = 0;
  virtual qint16 AFRAC_FecharVinculado() = 0;

  // Readings. The reduction takes the date as ddmmyyyy; the fiscal-memory reading kind
  // "1" by dates, "2" by reduction numbers.
  virtual qint16 AFRAC_LeituraX() = 0;
  virtual qint16 AFRAC_ReducaoZ(const QString& data) = 0;
  virtual qint16 AFRAC_EmitirLeituraMemoriaFiscal(const QString& tipo, const QString& inicio,
                                                  const QString& fim) = 0;
};

}  // namespace ecf
