#pragma once
// Elgin.dll over the emulator. A refusal comes back as 0, and Elgin_RetornoImpressora
// then gives the refusal's number and text; -2 for a text the printer cannot read.

#include "platform/ecf/Elgin.h"
#include "platform/ecf/EmulatedLibrary.h"

#include <functional>

namespace ecf {

class EmulatedElgin : public Elgin, public EmulatedLibrary {
 public:
  using EmulatedLibrary::EmulatedLibrary;

  qint16 Elgin_NumeroCaixa(QString& numero) override;
  qint16 Elgin_NumeroCupom(QString& numero) override;
  qint16 Elgin_VerificaFormasPagamento(QString& formas) override;
  qint16 Elgin_DataHoraImpressora(QString& data, QString& hora) override;
  qint16 Elgin_RetornoImpressora(qint16& erro, QString& mensagem) override;
  qint16 Elgin_AbreCupomMFD(const QString& cpf, const QString& nome, const QString& endereco) override;
  qint16 Elgin_VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                         const QString& tipoQuantidade, const QString& quantidade, qint16 casasDecimais,
                         const QString& valorUnitario, const QString& tipoDesconto,
                         const QString& desconto) override;
  qint16 Elgin_IniciaFechamentoCupom(const QString& acrescimoDesconto, const QString& tipo,
                                     const QString& valor) override;
  qint16 Elgin_EfetuaFormaPagamentoMFD(const QString& forma, const QString& valor,
                                       const QString& parcelas, const QString& descricao) override;
  qint16 Elgin_TerminaFechamentoCupom(const QString& mensagem) override;
  qint16 Elgin_CancelaCupom() override;
  qint16 Elgin_AbreComprovanteNaoFiscalVinculado(const QString& forma, const QString& valor,
                                                 const QString& cupom) override;
  qint16 Elgin_AbreComprovanteNaoFiscalVinculadoMFD(const QString& forma, const QString& valor,
                                                    const QString& cupom, const QString& cpf,
                                                    const QString& nome,
                                                    const QString& endereco) override;
  qint16 Elgin_UsaComprovanteNaoFiscalVinculado(const QString& linha) override;
  qint16 Elgin_FechaComprovanteNaoFiscalVinculado() override;
  qint16 Elgin_EstornoNaoFiscalVinculadoMFD(const QString& cpf, const QString& nome,
                                            const QString& endereco) override;
  qint16 Elgin_LeituraX() override;
  qint16 Elgin_ReducaoZ(const QString& data, const QString& hora) override;
  qint16 Elgin_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim,
                                        const QString& tipo) override;
  qint16 Elgin_LeituraMemoriaFiscalReducao(const QString& inicio, const QString& fim,
                                           const QString& tipo) override;

 private:
  qint16 run(const QString& function, const QStringList& args, const std::function<Outcome()>& op);

  qint16 error_ = 0;
  QString message_;
};

}  // namespace ecf
