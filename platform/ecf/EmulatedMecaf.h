#pragma once
// ECF32M.DLL over the emulator. Each command is carried out when it is sent and its
// reply waits for EsperaResposta: code 0 (3 when the paper is low), -84 CIF_ERR for a
// refused command with the printer's text, -83 at the end of the paper, -87
// CIF_ERR_SERIAL for a command sent with the channel closed. A reply text is a
// 5-character head, "R", the command's number and the code's two last digits, and the
// values from character 6.

#include "platform/ecf/Ecf32m.h"
#include "platform/ecf/EmulatedLibrary.h"

#include <functional>

namespace ecf {

class EmulatedMecaf : public Ecf32m, public EmulatedLibrary {
 public:
  using EmulatedLibrary::EmulatedLibrary;

  qint32 OpenCif() override;
  void CloseCif() override;
  qint32 EsperaResposta(QString& resposta) override;
  qint32 EcfID() override;
  qint32 EcfPar(const QString& parametro) override;
  qint32 TransTabAliquotas() override;
  qint32 TransStatus(qint16 status, QString& resposta) override;
  qint32 TransDataHora() override;
  qint32 AbreCupomFiscal() override;
  qint32 VendaItemStr(const QString& modo, const QString& quantidade, const QString& precoUnitario,
                      const QString& aliquota, const QString& tipoDesconto, const QString& desconto,
                      const QString& unidade, const QString& codigo, const QString& arredonda,
                      const QString& descricao, const QString& complemento) override;
  qint32 TotalizarCupomParcial() override;
  qint32 TotCupomAcresValor(const QString& valor, const QString& rotulo) override;
  qint32 TotCupomDescValor(const QString& valor, const QString& rotulo) override;
  qint32 TotCupomSemDescAcres() override;
  qint32 Pagamento(const QString& registrador, const QString& valor, quint8 modo) override;
  qint32 Troco(const QString& registrador) override;
  qint32 FechaCupomFiscal(const QString& tamanho, const QString& mensagem) override;
  qint32 CancelaCupomFiscal() override;
  qint32 AbreCupomVinculado() override;
  qint32 ImprimeLinhaNaoFiscal(quint8 modo, const QString& linha) override;
  qint32 EncerraCupomNaoFiscal() override;
  qint32 LeituraX(quint8 modo) override;
  qint32 ReducaoZ(quint8 modo) override;
  qint32 LeMemFiscalData(const QString& inicio, const QString& fim, quint8 modo) override;
  qint32 LeMemFiscalReducao(const QString& inicio, const QString& fim, quint8 modo) override;

  bool channelOpen() const { return open_; }

 private:
  // The values of a reply, or the refusal.
  struct Answer {
    Outcome outcome;
    QString data;
  };
  // done: the result of a command carried out at once (0, or 1 for the readings).
  qint32 run(const QString& function, const QStringList& args, int command,
             const std::function<Answer()>& op, qint32 done = 0);
  Answer parameter(const QString& number) const;
  Answer adjustAndClose(const QString& value, int sign);

  bool open_ = false;
  bool pending_ = false;
  qint32 replyCode_ = 0;
  QString replyText_;
};

}  // namespace ecf
