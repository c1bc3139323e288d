#pragma once
// The laboratory benefit programme's exchange with the TrnCentre client: one request file per
// exchange in "TRNCENTR/Req" named by the six-digit sequence, its reply of the same name in
// "TRNCENTR/Resp"; one field a line ("fff-sss = value"), each line followed by an empty one.
// The writers and readers of every transaction (eligibility, pre-authorisation and its query,
// sale with its confirmation and undo, benefit voucher, cancellation with its confirmation and
// undo), the translation of the result code, and the module state the windows read.
//
// The readers take the whole reply; a reply without a result line, or whose product group is
// cut short, is refused with a message and leaves nothing stored. Work rows (the product list
// and the pre-authorised products) belong to the station. NSUs are stored as the reply
// gives them, leading zeros kept.

#include "authorisers/PendenciaAutorizacao.h"
#include "platform/vb/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Novartis {

// ---- Module state

struct EstadoTrn {
  QString strTrnPastaReq{}, strTrnPastaResp{};
  QString strSequenciaAutorizador{};
  QString varTrnLinhaResultado{};
  QString strTrnCodigoResultado{};
  QString strTrnRetorno{};
  QString strTrnMensagem{};
  bool blnTrnAprovado = false;
  bool blnTrnFalha = false;
  bool blnTrnAvisoW809 = false;
  // The NSU of the transaction in hand: the session's own strNsuTrnCentre, which the
  // order-slip sale reads after the programme window closes.
  QString& varTrnNsuAdm;
  QString strTrnCnpjEstab{};
  QString strTrnDadosAdicionais{};
  int intTrnExcedeLista = 0;
  bool blnTrnPreAutorizado = false;
  // Sale, voucher and cancellation replies.
  QStringList varTrnLinhasVenda{};
  QStringList varTrnLinhasCancelamento{};
  int intTrnQtdLinhas = 0;
  bool blnTrnResultadoVenda = false;
  bool blnTrnRecusadosVenda = false;  // a product came back refused above 21
  QString strTrnOperador{};
  // Voucher fields kept from the last voucher reading.
  QString campo007{}, campo013{}, campo014{};
  // Hides the calling window's wait label when a reading approves.
  std::function<void()> ocultaAguarde{};
  // The writer of the exchange under way, run again when the user asks to retry.
  std::function<bool()> reenvio{};
};
EstadoTrn& estado();
// A database transaction is open on the shared connection (the connection's own state).
bool blnTransacaoAberta();
// Clears the whole module state: folders, results, the additional data, the voucher fields,
// the NSU and the callbacks into a window.
void LimpaEstado();

// ---- Folders and files

// "<install root>/../TRNCENTR", or the folder a test set.
QString PastaCliente();
void DefinePastaCliente(const QString& pasta);  // empty: back to the install root's
// The 14 digits of the current establishment's CNPJ (field 942-000).
QString CnpjEstabelecimento();
// Sets strTrnPastaReq and strTrnPastaResp ("Req" and "Resp" in the client folder).
void DefinePastas();
QString ArquivoSequencia();  // AUTORIZADOR.SEQ
QString ArquivoOperadoras(); // TCTB_OPR.TXT
QString ArquivoPedido();     // the request of the current sequence (".001")
QString ArquivoResposta();   // its reply

// ---- Exchange frame

// The next number: missing file "000001"; otherwise the stored number plus one (a text that
// is not a number counts as 0), after 999999 back to 000001. False when the file cannot be
// written.
bool TrnProximaSequencia();
// "fff-sss = value".
QString LinhaCampo(const QString& campo, const QString& valor);
// Writes the field lines as the request of the current sequence. False when it cannot.
bool EscreveRequisicaoTrn(const QStringList& campos);
// Waits for the reply, offers to retry (the writer of the exchange under way runs again) and
// checks the client modules; clears or sets blnTrnFalha.
void TrnAguardaResposta();
// Reads the result line and the message line of the state into strTrnMensagem, blnTrnAprovado
// and blnTrnAvisoW809 (the W809 warning shown once).
void TrnTraduzRetorno();

// ---- Values of the requests

// Quantity in three digits; nothing when it does not fit.
std::optional<QString> CampoQuantidade(int qtd);
// Cents of the amount rounded half to even, in `largura` digits; nothing when negative or wider.
std::optional<QString> CampoCentavos(vb::Currency valor, int largura);
// A reply amount in cents ("0001250") as an exact decimal (12,50).
vb::Currency ValorCentavos(const QString& digitos);
// The NSU in its stored form: twelve digits as the replies give them (a shorter number typed
// is zero-filled; a text that is not a number is kept trimmed).
QString NsuForma(const QString& nsu);

// ---- The window's values that the requests carry

struct JanelaTrn {
  QString operador;  // CBox_Ope
  QString cartao;    // tdbCartao
};

// ---- Transactions. Each writer returns false (nothing written, message shown) when it cannot
// write its request; each reader reports through the state.

bool TrnEnviaElegibilidade(const JanelaTrn& j);
void TrnLeElegibilidade(const JanelaTrn& j);

// The product list: the station's rows of NOVARTIS_MEDICAMENTOS.
bool TrnEnviaPreAutorizacao(const JanelaTrn& j);
void TrnLePreAutorizacao(const JanelaTrn& j);
bool TrnEnviaConsultaPre(const JanelaTrn& j);
void TrnLeConsultaPre(const JanelaTrn& j);

bool TrnEnviaVenda(const JanelaTrn& j);
void TrnLeVenda(const JanelaTrn& j);
// Confirmation 0202 of the sale or voucher of this NSU.
bool TrnConfirmaVenda(const JanelaTrn& j, const QString& nsu);
// Undo 0420 of the sale of varTrnNsuAdm.
bool TrnDesfazVenda(const JanelaTrn& j);
// Awaits the undo's reply and judges it: blnTrnFalha stays set unless the client accepted the
// undo (a result from 00 to 09). No row changes (their removal is the cancellation's).
void TrnLeDesfazVenda();
// The approval of this NSU (a sale's or a voucher's) as its messages name it: what is given,
// completed by the mark the program holds for it.
convenio::Pendencia AprovacaoTrn(const QString& nsu, const QString& cartao = {}, const QString& autorizacao = {},
                                 vb::Currency valor = {});
// Tells the cashier that this approval may stand, its undo unanswered or refused (the refusal's
// line named).
void AvisaDesfazimentoPendente(const convenio::Pendencia& p);
// The undo of a cancellation sent under `nsu` and not answered legibly: the cashier is told.
void AvisaDesfazimentoCancelamentoPendente(const QString& nsu);
// What became of the last undo, as the warnings word it ("não teve resposta", "foi recusado
// (...)").
QString DestinoDesfazimento();

bool TrnEnviaVale(const JanelaTrn& j, vb::Currency valor);
void TrnLeVale(const JanelaTrn& j, vb::Currency valor);

struct ItemCancelamento {
  QString produto;
  int qtd = 0;
  bool marcado = false;
};
struct Cancelamento {
  QString tipo;  // "CANCELAMENTO TOTAL" or "CANCELAMENTO PARCIAL"
  QString nsuVenda;  // as typed
  QList<ItemCancelamento> itens;  // the grid's rows
};
bool TrnEnviaCancelamento(const Cancelamento& c);
void TrnLeCancelamento(const JanelaTrn& j, const Cancelamento& c);
bool TrnConfirmaCancelamento(const JanelaTrn& j);
bool TrnDesfazCancelamento();
void TrnLeDesfazCancelamento();

// The refusal of a value that does not fit its field, shown before any request.
extern const QString kTrnValorNaoCabe;

}  // namespace Novartis
