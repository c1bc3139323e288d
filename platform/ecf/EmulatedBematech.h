#pragma once
// BEMAFI32.DLL over the emulator. Refusals come back as -27 with the status bits of
// the reason (-2 for a text the printer cannot read, -3 for a tax rate and -24 for a
// payment form not programmed); paper low sets ST1 bit 64 after a command done.

#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/EmulatedLibrary.h"

namespace ecf {

class EmulatedBematech : public Bemafi32, public StatusLibrary {
 public:
  using StatusLibrary::StatusLibrary;

  qint16 Bematech_FI_NumeroCaixa(QString& numero) override;
  qint16 Bematech_FI_NumeroCupom(QString& numero) override;
  qint16 Bematech_FI_VerificaFormasPagamento(QString& formas) override;
  qint16 Bematech_FI_DataHoraImpressora(QString& data, QString& hora) override;
  qint16 Bematech_FI_NumeroSerie(QString& numero) override;
  qint16 Bematech_FI_RetornoImpressora(qint16& ack, qint16& st1, qint16& st2) override;
  qint16 Bematech_FI_DataMovimento(QString& data) override;
  qint16 Bematech_FI_AbreCupom(const QString& cpf) override;
  qint16 Bematech_FI_AbreCupomMFD(const QString& cpf, const QString& nome,
                                  const QString& endereco) override;
  qint16 Bematech_FI_VendeItemDepartamento(const QString& codigo, const QString& descricao,
                                           const QString& aliquota, const QString& valorUnitario,
                                           const QString& quantidade, const QString& acrescimo,
                                           const QString& desconto, const QString& departamento,
                                           const QString& unidade) override;
  qint16 Bematech_FI_IniciaFechamentoCupom(const QString& acrescimoDesconto, const QString& tipo,
                                           const QString& valor) override;
  qint16 Bematech_FI_IniciaFechamentoCupomMFD(const QString& acrescimoDesconto, const QString& tipo,
                                              const QString& valorAcrescimo,
                                              const QString& valorDesconto) override;
  qint16 Bematech_FI_EfetuaFormaPagamento(const QString& forma, const QString& valor) override;
  qint16 Bematech_FI_EfetuaFormaPagamentoMFD(const QString& forma, const QString& valor,
                                             const QString& parcelas,
                                             const QString& descricao) override;
  qint16 Bematech_FI_TerminaFechamentoCupom(const QString& mensagem) override;
  qint16 Bematech_FI_CancelaCupom() override;
  qint16 Bematech_FI_CancelaCupomMFD(const QString& cpf, const QString& nome,
                                     const QString& endereco) override;
  qint16 Bematech_FI_AbreComprovanteNaoFiscalVinculado(const QString& forma, const QString& valor,
                                                       const QString& cupom) override;
  qint16 Bematech_FI_UsaComprovanteNaoFiscalVinculado(const QString& texto) override;
  qint16 Bematech_FI_FechaComprovanteNaoFiscalVinculado() override;
  qint16 Bematech_FI_EstornoNaoFiscalVinculadoMFD(const QString& cpf, const QString& nome,
                                                  const QString& endereco) override;
  qint16 Bematech_FI_LeituraX() override;
  qint16 Bematech_FI_ReducaoZ(const QString& data, const QString& hora) override;
  qint16 Bematech_FI_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim) override;
  qint16 Bematech_FI_LeituraMemoriaFiscalDataMFD(const QString& inicio, const QString& fim,
                                                 const QString& tipo) override;
  qint16 Bematech_FI_LeituraMemoriaFiscalReducao(const QString& inicio, const QString& fim) override;
  qint16 Bematech_FI_LeituraMemoriaFiscalReducaoMFD(const QString& inicio, const QString& fim,
                                                    const QString& tipo) override;
  qint16 Bematech_FI_VerificaSensorPoucoPapelMFD(QString& flag) override;
  qint16 Bematech_FI_AtivaDesativaSensorPoucoPapelMFD(qint16 ligar) override;

 private:
  qint16 refused(Refusal r) override;
};

}  // namespace ecf
