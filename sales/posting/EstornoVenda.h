#pragma once
// The reversal of a recorded sale. It removes only what a RastroVenda names: the trail of a
// recording, or the one RastroDoPedido rebuilds for a stored order by the writers' own keys.
// It runs in the caller's transaction, begins none and raises vb::Error when a statement
// fails or a cash movement's day has no drawer row for its user.
//
// Each part is also callable alone, so a caller puts its own work beside the part it belongs
// to (the invoice cancellation copies the invoice before the titles go, and so on).

#include "sales/posting/RastroVenda.h"

namespace db { class Connection; }

namespace vendas {

// The parts of a reversal, run in this order.
struct PartesEstorno {
  bool titulos = true;      // receber with receber_detalhe, receber_ccusto, receber_movto
  bool caixa = true;        // mov_caixa with its species and split, closed-day balances, cheques, mov_finan
  bool linhas = false;      // the lines' stock, movements and composed documents undone; the lines removed
  bool devolucao = false;   // the returned goods' stock and movements undone; their rows removed
  bool pedido = false;      // the order row with its fees and instalments removed

  static PartesEstorno Dinheiro() { return {}; }  // what an alteration takes back before it records again
  static PartesEstorno Tudo() { return {true, true, true, true, true}; }
};

// The trail of a stored order: its titles, the cash movement of its sale day (ped_emissao, the
// day the cash was stamped with; ped_data when Null), movement sequence and recording user,
// the cheques of that movement, the stock movements and composed documents of its lines and
// returned goods. An order that is not stored gives a trail with only its key.
RastroVenda RastroDoPedido(db::Connection& cn, const ChavePedido& chave);

void EstornoVenda(db::Connection& cn, const RastroVenda& rastro, const PartesEstorno& partes);

// ---- Parts

// Each title with its instalments, settlements and split (an empty document's rows are looked
// up under "0").
void EstornaTitulos(db::Connection& cn, const RastroVenda& rastro);
// Each drawer movement of the trail's company, user, sale day and sequence: a closed day's
// balances (and those of later days) of the movement's own user put back through the cash
// rules by the movement's class, its split and species removed, then the movement; then the
// trail's cheques and the financial movement.
void EstornaCaixa(db::Connection& cn, const RastroVenda& rastro);
// The recording's own undo of the lines and of the returned goods (stock only when the stored
// order is confirmed).
void EstornaLinhas(db::Connection& cn, const RastroVenda& rastro);
void EstornaDevolucao(db::Connection& cn, const RastroVenda& rastro);
void EstornaPedido(db::Connection& cn, const RastroVenda& rastro);

// ---- The alteration of a stored sale

// Why the stored order cannot be altered, as found on its locked row.
enum class RecusaAlteracao {
  Nenhuma,
  NaoEncontrado,  // no such order (removed meanwhile)
  Cancelado,      // ped_status 3
  AlteradoPorOutro,  // stored differently now than in the version the window showed
  OutroUsuario,   // money received, recorded by another user (`login` of ReaberturaVenda)
  Movimentado,    // a title of the order holds a movement other than the sale's own
  CupomImpresso,  // its coupon printed (ped_numcf) and the document has another total
  PagamentoImpresso,  // its coupon printed and the document has another condition or instalments
                      // (number, value or kind) than the stored order, or another amount
                      // received or split by species
  MercadoriasImpressas,  // its coupon printed and the document has other lines (product or
                         // service, quantity, unit price, adjustment or value) than the stored order
};
// Settlements of a title (receber_movto by company and document, "0" for an empty one) other
// than those the sale itself posted: another movement sequence, day or user.
bool MovimentosAlheios(db::Connection& cn, short emp, const QString& docto, qint64 movto_seq, const QDate& dia,
                       const QString& login);
// Its read, for a work that reads it ahead with others (FuncoesDiv::LeiturasProntas).
std::pair<QString, QVariantList> LeituraMovimentosAlheios(short emp, const QString& docto, qint64 movto_seq,
                                                          const QDate& dia, const QString& login);

struct ReaberturaVenda {
  RecusaAlteracao recusa = RecusaAlteracao::Nenhuma;
  QString login;  // the recording user stored on the order row
  qint64 cupom = 0;  // the coupon stored on the order row (ped_numcf), 0 when none
};

// The first step of an alteration, inside the recording's transaction (TransacaoVenda's
// numeroPedido hook, before GravaVenda rewrites the row): locks the stored order row, makes
// again on it the checks another station may have invalidated since the screen made them
// (status, recording user, payments posted on its titles by another movement, day or user
// than the sale's own: every stored title is checked, since every one is removed) and, when
// they hold,
// takes the stored sale's money back (PartesEstorno::Dinheiro) by the trail read from the
// stored order. The document is marked a re-recording and keeps the stored movement sequence
// (the proposal of the screen only when the order has none). `versao`, when given, is the
// order's VersaoPedido as the window showed it: an order stored otherwise now (another
// window's or station's save since) is refused, whether its coupon printed or not. A refusal
// writes nothing.
ReaberturaVenda ReabreVenda(db::Connection& cn, VendaDocumento& doc, const QString& versao = QString());

// ---- The cancellation of an invoiced sale

struct CancelamentoVenda {
  ChavePedido pedido;
  int status = 3;            // 3 cancelled, 1 reopened as an order
  QString motivo;
  QString login;             // the cancelling user
  QDate dataAlteracao;       // the order row's dat_alteracao
  bool guardaNota = false;   // the invoice is copied into nf_canceladas (parameter 0/"11")
};
enum class DesfechoCancelamento {
  Feito,
  NaoEncontrado,   // no such order (removed meanwhile)
  NaoConfirmado,   // the order is no longer confirmed (status 2): another station took it
};
// Inside the caller's transaction: locks the order row, checks it is still confirmed, then
// undoes the sale by the trail read from it (titles, cash with the closed days' balances of
// the movement's own user, cheques, the financial movement), copies the invoice, rewrites the
// row, gives the lines' stock back and undoes the returned goods. Raises vb::Error when a
// statement fails or a cash day has no drawer row; a refusal writes nothing.
DesfechoCancelamento CancelaVenda(db::Connection& cn, const CancelamentoVenda& c);

}  // namespace vendas
