#pragma once
// ECFAFRAC.DLL over the emulator. A refusal returns the refusal's number, and
// AFRAC_PegarCodigoErro then gives it as a four-digit code with its text; commands
// other than the port calls and the error read fail while the port is closed.

#include "platform/ecf/EcfAfrac.h"
#include "platform/ecf/EmulatedLibrary.h"

#include <functional>

namespace ecf {

class EmulatedAfrac : public EcfAfrac, public EmulatedLibrary {
 public:
  using EmulatedLibrary::EmulatedLibrary;

  qint16 AFRAC_AbrirPorta(const QString& porta) override;
  qint16 AFRAC_FecharPorta() override;
  qint16 AFRAC_LerInformacaoImpressora(const QString& codigo, QString& resposta) override;
  qint16 AFRAC_PegarCodigoErro(QString& codigo, QString& mensagem, QString& auxiliar) override;
  qint16 AFRAC_AbrirCupom() override;
  qint16 AFRAC_VenderItem(const QString& codigo, const QString& descricao, const QString& quantidade,
                          const QString& precoUnitario, const QString& tipoQuantidade,
                          const QString& tipoDesconto, const QString& desconto, QString& resposta,
                          const QString& aliquota, const QString& unidade,
                          const QString& casasDecimais) override;
  qint16 AFRAC_AcrescimoDescontoCupom(const QString& tipo, const QString& modo, const QString& valor,
                                      const QString& rotulo) override;
  qint16 AFRAC_FecharAcrescimoDesconto(const QString& rotuloDesconto, const QString& rotuloAcrescimo,
                                       QString& resposta) override;
  qint16 AFRAC_FormaPagamento(const QString& descricao, const QString& codigo, const QString& valor,
                              const QString& auxiliar) override;
  qint16 AFRAC_InformarMensagemCupom(const QString& linha) override;
  qint16 AFRAC_FecharCupom(const QString& vinculado, const QString& modo) override;
  qint16 AFRAC_CancelarCupom() override;
  qint16 AFRAC_AbrirVinculado(const QString& coo, QString& formaPagamento, const QString& valor) override;
  qint16 AFRAC_ImprimirVinculado(const QString& linha, const QString& auxiliar) override;
  qint16 AFRAC_FecharVinculado() override;
  qint16 AFRAC_LeituraX() override;
  qint16 AFRAC_ReducaoZ(const QString& data) override;
  qint16 AFRAC_EmitirLeituraMemoriaFiscal(const QString& tipo, const QString& inicio,
                                          const QString& fim) override;

  bool portOpen() const { return open_; }

 private:
  qint16 run(const QString& function, const QStringList& args, const std::function<Outcome()>& op,
             bool needsPort = true);

  bool open_ = false;
  QString code_ = "0000", message_, aux_;
};

}  // namespace ecf
