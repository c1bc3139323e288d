#pragma once
// The COMUNIX agreement-card authoriser: its client polls a request folder and answers in a
// reply folder with fixed-width records. This module owns every record layout and width, the
// result messages and the one state of the authoriser (settings, the card validated last, the
// last sale's authorisation); the card window, the order-slip sale and the invoice cancellation
// run whole exchanges through it.

#include "authorisers/PendenciaAutorizacao.h"
#include "platform/vb/Currency.h"

#include <QList>
#include <QString>
#include <optional>

namespace comunix {

// The client's settings: parameters 6/106 to 6/109, and the pause of 6/139.
struct Configuracao {
  QString pastaPedido;   // 6/106
  QString loja;          // 6/107, the establishment code at the authoriser
  QString caixa;         // 6/108, the terminal code at the authoriser
  QString pastaRetorno;  // 6/109
  int espera = 4;        // 6/139, seconds before the reply is looked for
};

struct TipoVenda {
  qint16 codigo = 0;
  QString descricao;
};

// The state of the authoriser for the program run.
struct Estado {
  Configuracao cfg;
  QString varCartaoComunix;      // the card's id at the authoriser
  qint16 intTipoVendaComunix = 0;
  QString strAutorizacaoComunix; // the last sale's authorisation number
  QString varNomeCartaoComunix;  // the holder's name of the last sale reply
  // From the last validation (intConvenioComunix, the session global, is kept with it).
  QString nome, instrucoes;
  QList<TipoVenda> tipos;
  std::optional<vb::Currency> saldo;
};
Estado& estado();

// The available balance the card window hands to the order-slip sale when it closes after a
// validation (the sale checks its total against it, except for agreement 542).
extern vb::Currency dblRestanteComunix;

// Reads the four settings, each by its own position, and the pause. A missing one is named in
// the parameter routine's message; the answer is then false.
bool LeConfiguracao();

// The result message of a sale reply's code; empty for "01" and for a code outside the table.
QString MensagemRetorno(const QString& codigo);

// Record builders. Every field is filled to its width here.
QString MontaVenda(vb::Currency total, int parcelas, qint64 comanda, int itens);
struct ReceitaComunix {
  QString data;      // ddmmyyyy
  QString numero;
  QString conselho;
  QString registro;  // the prescriber's registration number
  QString nome;      // the prescriber's name
};
struct ItemComunix {
  QString produto;
  double quantidade = 0;
  vb::Currency subtotal, acrescimo;  // the line total and its adjustment in money
  vb::Currency precoUnitario;
  QString descricao;
  bool semReceita = false;           // "N" in the item's prescription column
};
// The product code fits the item's numeric field: digits only, at most 16.
bool CodigoProdutoAceito(const QString& codigo);
// `comReceita`: the sale kind is 1 or the sale is marked with prescription (blnCartaoComunix).
QString MontaItemVenda(const ItemComunix& item, const ReceitaComunix& receita, bool comReceita, qint16 convenio);
QString MontaCancelamento(const QString& cartao, const QString& autorizacao, vb::Currency total);

// The activity check: "9002", answered "910201ATIVO".
bool ComunixVerificaAtivo();
// The validation of a typed card (zero-filled to 16 here) and its balance; fills the state.
bool ComunixValidaCartao(const QString& cartao);
// Reads a validation reply (lines joined) into the state; deletes it.
bool ComunixLeValidacao(const QString& caminho);
bool ComunixConsultaSaldo();
// Judges a sale reply: shows the code's message; true when approved.
bool ComunixTraduzRetorno(const QString& caminho);

// The order-slip sale's whole exchange.
struct Venda {
  vb::Currency total;
  int parcelas = 0;
  qint64 comanda = 0;
  QList<ItemComunix> itens;
  ReceitaComunix receita;
  bool comReceita = false;  // blnCartaoComunix
};
struct ResultadoVenda {
  bool enviado = false;   // the request was handed over (an authorisation may stand)
  bool aprovado = false;
  QString autorizacao, cartao, portador;
  // An approval's reply, left in its folder until the sale is recorded or undone.
  QString arquivoRetorno{};
};
ResultadoVenda ComunixVenda(const Venda& venda);

// The cancellation of a sale's authorisation. `ClienteInativo`: the client did not answer the
// activity check (its message shown), nothing was sent.
enum class Cancelamento { Feito, Recusado, SemResposta, ClienteInativo };
// The order-slip sale's undo names its files by the operation's number and cleans them up; the
// invoice cancellation names them "CANCELAMENTO" + station, goes on after a numbering failure
// and leaves the files where they are.
enum class FormaCancelamento { Comanda, Nota };
struct ResultadoCancela {
  Cancelamento estado = Cancelamento::SemResposta;
  QString autorizacao;  // of the cancellation
};
ResultadoCancela ComunixCancela(const QString& cartao, const QString& autorizacao, vb::Currency total,
                                FormaCancelamento forma = FormaCancelamento::Comanda);

// The settling of a sale's pending mark (its folders in arquivo and pedido): every approved sale
// reply of this station left in the reply folder is cancelled (a refusal there is removed); with
// none, a request the client never took is withdrawn; a request taken and never answered is
// named.
convenio::DesfechoPendencia DesfazPendente(const convenio::Pendencia& p);

// File names of an exchange: base + station + sequence + extension.
QString NomeArquivo(const QString& base, const QString& extensao);

}  // namespace comunix
