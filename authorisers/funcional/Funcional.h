#pragma once
// The Funcional benefit card: its client (TVAT) watches a request folder and answers in a reply
// folder with lines "FFF-OOO = value". This module holds the exchange (sequence, hand-over,
// reply table), the authoriser's item messages, the reading of every reply layout, the
// pre-authorisation, the confirmation, the cancellation and the copy of a confirmed
// authorisation to the staff-agreement data centre. Amounts are exact decimals.

#include "authorisers/PendenciaAutorizacao.h"
#include "platform/vb/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class AlvoFuncional;

namespace funcional {

constexpr int kCampos = 373;      // field codes 0..372
constexpr int kOcorrencias = 21;  // occurrences 0..20
constexpr int kLinhasRetorno = 10;
constexpr int kItensAutorizados = 20;

// One reply read into fields and occurrences; an empty cell is a field the reply did not name.
class TabelaFuncional {
 public:
  TabelaFuncional() : celulas_(kCampos * kOcorrencias) {}
  const QString& operator()(int campo, int ocorrencia = 0) const { return celulas_[campo * kOcorrencias + ocorrencia]; }
  void define(int campo, int ocorrencia, const QString& valor) { celulas_[campo * kOcorrencias + ocorrencia] = valor; }
  bool vazia() const;

 private:
  std::vector<QString> celulas_;
};

// A row of the answer window.
struct ItemRetorno {
  QString codigo, descricao, precoMaximo, precoAutorizado, quantidade, observacao, status, valorDinheiro;
};
// A requested item: unit price in cents and quantity.
struct ItemSolicitado {
  qint64 precoCentavos = 0;
  qint64 quantidade = 0;
};
// An item of the pre-authorisation request.
struct ItemPreAutorizacao {
  QString produto;     // the product's bar code
  qint64 quantidade = 0;
  vb::Currency precoUnitario;
};
struct ReceitaPreAutorizacao {
  QString numero, data, conselho, codConselho, ufConselho;
};

// The totals of an answered sale (the answer window computes them, the confirmation window
// shows them).
struct TotaisFuncional {
  QDate data;
  QTime hora;
  vb::Currency bruto, desconto, totalPagar, vista, cartao;
};
// The totals of the answer rows: every row counts in the gross and the discount, rows not
// refused in the card amount, less the cash amount (column 8) when there is one.
TotaisFuncional CalculaTotais(const QList<ItemRetorno>& itens, const QDateTime& agora);

// What the answer window shows; the hook that opens it (modal) is set by the window layer.
struct TelaRetorno {
  QString titulo, subtitulo, layout;
  bool confirmaVisivel = false;
};

struct Estado {
  QString strPastaEnvioFuncional, strPastaRespostaFuncional, strArquivoSeqFuncional;
  QString strPastaTvatFuncional;                // 6/124, the client's own folder
  TabelaFuncional varRespostaFuncional;         // the reply read last
  TabelaFuncional varPreAutorizacaoFuncional;   // the last "7.4" reply, kept
  QList<ItemRetorno> varItensFuncional;
  QList<ItemSolicitado> varItensSolicitadosFuncional;
  QList<std::array<QString, 14>> varItensAutorizadosFuncional;  // fields 313-322, 324-327
  QString wNumCartao;                            // the card of the pre-authorised sale
  // The confirmation reply's authorisation (012) and sequential number (013).
  QString autorizacaoConfirmada, sequencialConfirmado;
  // The pending mark of the approved pre-authorisation (105) the sale holds (0: none), until its
  // confirmation's mark takes over or its cancellation is answered.
  qint64 marcaPreAutorizacao = 0;
  std::array<QString, 101> strMensagensFuncional;
  TotaisFuncional varTotaisFuncional;
  // Opens the answer window (modal) over the active window; nothing when unset.
  std::function<void(const TelaRetorno&)> mostraRetorno;
  // Shows the confirmation window with the numbers filled to 12 digits.
  std::function<void(const QString& numero, const QString& nsu)> mostraConfirmacao;
  // Enables the sale's pre-authorisation command again ("Pré-Autorização").
  std::function<void()> reativaPreAutorizacao;
};
Estado& estado();

// One global serves the Funcional and the laboratory programme exchanges, which never overlap.
extern QString strSequenciaAutorizador;

// The settings 6/118, 6/119, 6/120 (required, station "GERAL") and 6/124; false when one of
// the first three is missing.
bool LeConfiguracao();
void FuncionalCarregaMensagens();
// The next exchange number, eight digits: after 99999999 comes 00000001.
void FuncionalProximaSequencia();

// "FFF-OOO = value".
QString LinhaFuncional(int campo, int ocorrencia, const QString& valor);
// A request: "000-000 = CRT", "001-000 = " + sequence, the lines given, "999-999 = ".
QStringList MontaSolicitacao(const QStringList& linhas);
// Writes the request whole as sequence + ".ENV" in the request folder (under another name
// first) and waits 5 seconds for the acknowledgement. A request the client has not taken is
// withdrawn.
bool FuncionalEnviaSolicitacao(const QStringList& linhas);
// Reads the reply of the current exchange with the expected layout ("7.2", "7.4", "7.7",
// "7.8", "7.9").
bool FuncionalLeResposta(const QString& layout);

// Parses a reply into a fresh table; nothing on a line out of its syntax or range.
std::optional<TabelaFuncional> LeTabela(const QStringList& linhas);

// The pre-authorisation of a sale: the items, the card and the prescription. Fills the requested
// items, and reads the reply as "7.4" when field 009 is "00", else as "7.2". True when the
// reply was read (the answer window has been shown).
bool PreAutoriza(const QList<ItemPreAutorizacao>& itens, const QString& cartao, const ReceitaPreAutorizacao& receita);
inline constexpr char kTransacaoPreAutorizacao[] = "105";

// The answer window's choice: "00" confirms (106) and copies to the data centre; any other
// status undoes the pre-authorisation (52). The sale's lines total (column 8) and card come
// from the target. True only when the confirmation was answered approved.
bool FuncionalConfirmaVenda(const QString& status, const AlvoFuncional& venda);
// Cancels the pre-authorisation kept (fields 003, 012, 013 of the "7.4" reply). True when the
// authoriser answered it with "00".
bool FuncionalCancelaVenda();
// Undoes a confirmed authorisation whose sale could not be recorded (transaction 52 with the
// confirmation's numbers). True when the authoriser answered.
bool CancelaAutorizacao();
// The settling of a confirmation's pending mark: a request never taken is withdrawn, otherwise
// the authorisation the mark holds is cancelled (52).
convenio::DesfechoPendencia DesfazPendente(const convenio::Pendencia& p);

// The copy of a confirmed authorisation: one header row and one row per kept item, in one
// transaction of the data centre. Empty on success, else the error's description.
QString CopiaDataCenter(const QString& loja);
// Columns 71 to 76 of the last line of pestab.dat in the client's folder (6/124); empty when
// the file is missing or its last line shorter.
QString LojaFuncional();

}  // namespace funcional
