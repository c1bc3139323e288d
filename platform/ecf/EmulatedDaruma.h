#pragma once
// Daruma32.dll over the emulator. Refusals come back as -27 with the status bits of the
// reason and the refusal's number as the extended error code (three digits; "000" after
// a command done); -2 for a text the printer cannot read.

#include "platform/ecf/Daruma32.h"
#include "platform/ecf/EmulatedLibrary.h"

namespace ecf {

class EmulatedDaruma : public Daruma32, public StatusLibrary {
 public:
  using StatusLibrary::StatusLibrary;

  qint16 Daruma_FI_NumeroCaixa(QString& numero) override;
  qint16 Daruma_FI_NumeroCupom(QString& numero) override;
  qint16 Daruma_FI_VerificaFormasPagamento(QString& formas) override;
  qint16 Daruma_FI_RetornoImpressora(qint16& ack, qint16& st1, qint16& st2) override;
  qint16 Daruma_FI_RetornaErroExtendido(QString& erro) override;
  qint16 Daruma_FI_DataHoraImpressora(QString& data, QString& hora) override;
  qint16 Daruma_FI_DataMovimento(QString& data) override;
  qint16 Daruma_FI_AbreCupom(const QString& cpf) override;
  qint16 Daruma_FI_VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                             const QString& tipoQuantidade, const QString& quantidade,
                             qint16 casasDecimais, const QString& valorUnitario,
                             const QString& tipoDesconto, const QString& desconto) override;
  qint16 Daruma_FI_IniciaFechamentoCupom(const QString& acrescimoDesconto, const QString& tipo,
                                         const QString& valor) override;
  qint16 Daruma_FI_EfetuaFormaPagamento(const QString& forma, const QString& valor) override;
  qint16 Daruma_FI_IdentificaConsumidor(const QString& nome, const QString& endereco,
                                        const QString& documento) override;
  qint16 Daruma_FI_TerminaFechamentoCupom(const QString& mensagem) override;
  qint16 Daruma_FI_CancelaCupom() override;
  qint16 Daruma_FI_AbreComprovanteNaoFiscalVinculado(const QString& forma, const QString& valor,
                                                     const QString& cupom) override;
  qint16 Daruma_FI_UsaComprovanteNaoFiscalVinculado(const QString& linha) override;
  qint16 Daruma_FI_FechaComprovanteNaoFiscalVinculado() override;
  qint16 Daruma_FI_LeituraX() override;
  qint16 Daruma_FI_ReducaoZ(const QString& data, const QString& hora) override;
  qint16 Daruma_FI_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim) override;
  qint16 Daruma_FI_LeituraMemoriaFiscalReducao(const QString& inicio, const QString& fim) override;

 private:
  qint16 refused(Refusal r) override;
};

}  // namespace ecf
