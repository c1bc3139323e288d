#pragma once
// frmvenUtilitarios, "Utilitários do ECF": the fiscal printer's routines outside a sale (X
// reading, Z reduction, cancellations, linked receipts, fiscal-memory readings, the paper
// sensor of Bematech MFD printers) on whichever family the station is configured for, the
// family chosen anew at every click. Every printer command runs in the command loop
// (LacoEcf) with "&Prosseguir" disabled. On a MECAF printer the actions also write the
// fiscal-record mirror, in one transaction committed before the channel is closed; a
// channel or port an action opened is closed whichever way the action ends.

#include "fiscal/EspelhoFiscal.h"
#include "platform/ecf/Family.h"

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <functional>
#include <optional>

class frmvenUtilitarios : public QDialog {
  Q_OBJECT
 public:
  explicit frmvenUtilitarios(QWidget* parent = nullptr);
  ~frmvenUtilitarios() override;

  QGroupBox* Frame2;
  QPushButton* ctbLeitura;
  QPushButton* ctbReducao;
  QPushButton* ctbCancela;
  QPushButton* Command1;
  QPushButton* cmdAbreVinculado;
  QPushButton* cmdFechaVinculado;
  QPushButton* cmdLMF_Data;
  QPushButton* cmdLMF_Reducao;
  QGroupBox* Frame1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;

  // The result of the last driver command and the last MECAF reply (2000 characters).
  qint16 intRetorno = 0;
  QString strRetornoMecaf;

  // The Bematech decoder of this window, judging intRetorno.
  qint16 VerificaRetornoImpressora(const QString& rotulo, const QString& retornoFuncao, const QString& titulo,
                                   bool bloqueia);

 public slots:
  void ctbLeitura_Click();
  void ctbReducao_Click();
  void ctbCancela_Click();
  void Command1_Click();
  void cmdAbreVinculado_Click();
  void cmdFechaVinculado_Click();
  void cmdLMF_Data_Click();
  void cmdLMF_Reducao_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();

 private:
  // Runs an action; a run-time error is logged under the place, the MECAF transaction the
  // action opened is rolled back, and the error's text is shown.
  void executa(const QString& local, const std::function<void()>& acao);
  void leituraMemoria(bool porData);
  void sensor(bool ligar);
};

namespace Utilitarios {
// The ddmmyy a MECAF fiscal-memory reading by dates takes, from dd/mm/aa or dd/mm/yyyy;
// any other text as typed.
QString DataMecaf(const QString& data);
// "Cancela Último Cupom Fiscal" on the station's printer family (the open coupon, or the last
// one closed), each answer in `intRetorno` and `strRetornoMecaf`; on MECAF the cancellation's
// document and the coupon's cancelled mark go to the mirror in a transaction of their own.
// True when the printer cancelled it; a refusal has been shown by the family's judge.
bool CancelaUltimoCupom(qint16& intRetorno, QString& strRetornoMecaf);
// What the cancellation of a coupon did, in the order the families need: a linked receipt
// still open is closed (every family), each receipt of the coupon is reversed where the
// family can (Bematech, Bematech MFD, Elgin; the others cancel the coupon with its closed
// receipts), then the coupon is cancelled. Those first steps are sent quietly (a refusal
// means nothing was to be done); a refusal of the cancellation that says it is not allowed
// shows no dialog and sets naoPermitido, any other goes to the family's judge.
struct CancelamentoCupom {
  bool cancelado = false;
  bool vinculadoEncerrado = false;  // an open linked receipt was closed first
  int estornos = 0;                 // linked receipts reversed first
  bool naoPermitido = false;        // the printer does not allow it: trying again changes nothing
  qint32 coo = 0;                   // MECAF: the coupon cancelled, as mirrored
  qint64 valorCancelado = -1;       // MECAF: what the printer's cancellations grew by (hundredths)
};
// The routine behind "Cancela Último Cupom Fiscal", the undo of a failed sale's coupon and the
// settling of an interrupted one. cooConhecido: the coupon's COO when the caller knows it
// (MECAF mirror), 0 for the printer's last coupon. On MECAF the coupon's mirror row is made
// what the printer cancelled (its value from the printer's cancellation totaliser).
// `quieto`: the cancellation is tried once with no dialog of the family's judge (the caller's
// one message says what a refusal means). `familia`: the printer's family when the caller
// knows it (the undo of a coupon it printed); the station's configured model otherwise.
CancelamentoCupom CancelaCupomComVinculado(qint16& intRetorno, QString& strRetornoMecaf, qint32 cooConhecido = 0,
                                           bool quieto = false, std::optional<ecf::Family> familia = std::nullopt);
// The mirror's writes a lost database refused once the printer had acted (a failed sale's kept
// rows, a cancellation's rows), kept in the station's file in their order, and written there
// again (each in a transaction of its own, at the settling of every start) until the database
// takes them. False when some are still waiting.
void GuardaEspelhoPendente(const FuncoesNfp::CupomGuardado& linhas);
bool GravaEspelhoPendente();
// A MECAF coupon whose cancellation the printer carried out before the station stopped (it now
// refuses it): its mirror row, written when absent, marked cancelled.
void EspelhaCupomJaCancelado(qint32 coo);
// A MECAF cancellation the station was stopped in (its readings kept before it was sent, no
// sale's mark to settle it): mirrored when the printer carried it out, forgotten when it did
// not. The message that tells the cashier, or nothing.
QString ConcluiCancelamentoInterrompido();
// The rows of a reduction the MECAF printer has just made (read before it reduced), with the
// reduction's document, in a transaction of their own; written once more after a connection
// the server dropped meanwhile. A failure that remains is raised.
// When that fails too, the rows are kept in the station's pending file (owner only, in the
// program's folder) and the failure raised; GravaReducoesPendentes writes them later.
void GravaReducaoFeita(const FuncoesNfp::ReducaoLida& reducao);
// The message of a reduction that neither the database nor the pending file took: its values
// (to be written by hand) and both reasons.
QString TextoReducaoPerdida(const FuncoesNfp::ReducaoLida& reducao, qint64 cooRz, qint64 crzRz,
                            const QString& motivoBanco, const QString& motivoArquivo);
// The reading of a reduction kept in the pending file before its Z is sent (flagged so: at
// its writing the printer is asked whether it made that Z, and an entry whose Z it never made
// is dropped), and dropped when the printer refused the Z.
void GuardaReducaoAntesDoZ(const FuncoesNfp::ReducaoLida& reducao);
void DescartaReducaoAntesDoZ(const FuncoesNfp::ReducaoLida& reducao);
// Whether the station's MECAF printer made the Z of that reading (its CRZ reached it); nothing
// when it does not answer, or is another printer.
std::optional<bool> ReducaoFeitaNaImpressora(const FuncoesNfp::ReducaoLida& reducao);
// The station's pending file of reductions not yet written.
QString ArquivoReducoesPendentes();
// The pending reductions written (each row only when absent), their file removed once they
// are committed, and the operator told; kept when the database still refuses. True when
// nothing is left pending.
bool GravaReducoesPendentes();
// The same without a message: `mensagem` says what was written (empty when nothing was pending
// or nothing could be written yet).
bool GravaReducoesPendentes(QString& mensagem);
}  // namespace Utilitarios
