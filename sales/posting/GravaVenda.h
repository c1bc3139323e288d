#pragma once
// The one writer of a sale. GravaVenda runs inside the caller's transaction and never commits;
// each step below is also callable alone (the deliveries call the cash step). A step throws
// RecusaVenda when a rule refuses the sale and vb::Error (or std::exception) when a statement
// fails; GravaVenda turns both into its result.

#include "common/ParamKey.h"
#include "platform/db/Connection.h"
#include "sales/posting/PerfilVenda.h"

#include <QHash>
#include <QMap>

namespace db { class Connection; }

namespace vendas {

struct RecusaVenda {
  QString texto;  // the reason, shown after the caller's failure text
};

// What the steps pass on to each other during one recording.
struct EstadoGravacao {
  bool pedidoExiste = false;                    // the order row is already stored
  int statusAnterior = 0;                       // stored ped_status (0 when Null or new)
  QString tipoAnterior = QStringLiteral("S");   // stored ped_tipo ("S" when Null or new)
  // Receivables (left for the split and the cheques).
  vb::Currency valorGeral, valorCartao;
  bool haParcelaGeral = false, haParcelaCartao = false;
  QString doctoVenda;  // document of the title handled last
  QString cfDoctoPos;  // the card terminal's party, "" without a card payment
  // The sale's movement sequence, taken under the mov_finan lock by the first step that writes
  // a movement (SequenciaMovimento); 0 while nothing is received. The order row stores it.
  qint64 movto_seq = 0;
};

ResultadoGravacao GravaVenda(db::Connection& cn, VendaDocumento& doc, const PerfilVenda& perfil,
                             const GanchosVenda& ganchos = {});

// The operator's windows of the lines (GanchosVenda::telaDaLinha), each line in order: run by
// the caller before it begins the recording's transaction (TransacaoVenda does), never inside.
void TelasDasLinhas(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, const GanchosVenda& ganchos);

// Inside a catch: the exception under way as the recording's outcome, a RecusaVenda refused
// with its text, any other std::exception failed with its description (kept as the pending
// error for the caller's log). Anything else is thrown on.
void DesfechoDaExcecao(ResultadoGravacao& r);

// ---- Steps, in the order GravaVenda runs them

// The negative-exchange check: a total below zero (returned goods worth more than the sale)
// is refused unless parameter 6/"83" is "S". A total of zero passes.
void ConfereTroca(const VendaDocumento& doc);
// The same, refused with the profile's reason.
void ConfereTroca(const VendaDocumento& doc, const PerfilVenda& perfil);

// The manual invoice's number, under its series' lock: kept while no other sale of the company
// holds it in the series; otherwise the first free one after it and after the series' last
// number (parameter 6/"4" + series + company) goes into the document.
void TomaNotaManual(db::Connection& cn, VendaDocumento& doc);
// A series' last number (table 6, "4" + series + company, or the miscellaneous invoice's row
// of the company and series) moved on to `numero`, never back: written, under the series' lock
// (TravasVenda::serie), only when `numero` is past the stored one.
void AvancaUltimaNota(const Param::ParamKey& chave, qint64 numero);
// The companies and series whose last number is the row `par_posicao` of table 6: those of the
// manual invoices ("4" + series + company) or, with `diversas`, of the miscellaneous invoices
// ("4" + company + series). Two documents of those pairs take their numbers from one row.
QVector<std::pair<short, QString>> SeriesDaLinha(const QString& par_posicao, bool diversas);
// Stored status and type of the order (new order: 0 and "S").
void LeEstadoAnterior(db::Connection& cn, const VendaDocumento& doc, EstadoGravacao& e);
// Its read, for a step that sends it with others, and the state from its rows.
db::Connection::Leitura LeituraEstadoAnterior(const VendaDocumento& doc);
void LeEstadoAnterior(const QVector<QVariantList>& lidas, EstadoGravacao& e);
// Closing of the linked service order and of the loaded order slip's rows.
void GravaEncerramentos(db::Connection& cn, const VendaDocumento& doc);
// Old lines removed (their stock undone when the stored order was confirmed), fees replaced,
// product and service lines written with their stock, movements and composed-product documents.
void GravaLinhas(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, const GanchosVenda& g,
                 const EstadoGravacao& e, RastroVenda& rastro);
// The stock numbers an order's old lines held, in line order: a sale saved again gives its
// new lines these first, so that it keeps the numbers it had.
struct NumerosEstoque {
  QVector<int> indices;  // mov_estoque.est_indice
  QVector<int> doctos;   // estoque.est_docto of the composed products
};
// Undoes and deletes the stored lines of an order: the writer's own inverse. The numbers the
// undone lines held go into `livres` when given.
void DesfazLinhas(db::Connection& cn, const ChavePedido& chave, int statusAnterior, const QString& tipoAnterior,
                  bool desfazEstoque, NumerosEstoque* livres = nullptr);
// The stock of a cancelled confirmed order's lines given back, the lines kept: a sale's goods
// (order type `tipo` "S" or empty) come back at the weighted average of the stock's cost and
// the line's cost of the sale, their composed documents removed; an entry's leave the stock.
// Service lines move no stock. Every line's movement is deleted and its cost, list price and
// stock keys cleared.
void DevolveLinhasCanceladas(db::Connection& cn, const ChavePedido& chave, const QString& tipo);
// The stock document of a composed product sold: components out, the product in. Returns the
// document number (32-bit): `numero` when given (one its sale held before), else a new one.
int MontaComposto(db::Connection& cn, short emp, short est, const QDate& data, const QString& historico,
                  const QString& prod_codigo, Quantidade quantidade, int numero = 0);
// pedidos_parcelas replaced; receber, receber_detalhe and receber_movto of the titles.
void GravaParcelas(db::Connection& cn, const VendaDocumento& doc, EstadoGravacao& e);
// The same, parc_condicao written only when the profile says so.
void GravaParcelas(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, EstadoGravacao& e);
void GravaReceber(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, EstadoGravacao& e,
                  RastroVenda& rastro);
// The customer title of a recorded sale, found by the order's key (the order row keeps no
// document), and the number each instalment of the order's plan holds in it: counted in the
// plan's order, the card instalments left out when they went to a title of their own. An
// order without that title gives an empty document and no numbers.
struct TituloVenda {
  QString rec_docto;
  QMap<int, int> rd_parcela;  // parc_numero -> rd_parcela
};
TituloVenda TituloDaVenda(db::Connection& cn, const ChavePedido& chave);
// receber_ccusto: each title split by the chart accounts of the lines.
void DivideTitulos(db::Connection& cn, const VendaDocumento& doc, EstadoGravacao& e);
// The settlements of a title's instalments at the desk (receber_movto, '-', payment type 2),
// written together in their order: each amount rounded to two decimals half away from zero;
// movto_seq 0 writes Null.
struct BaixaParcela {
  int rd_parcela = 0;
  vb::Currency valor;
  qint64 movto_seq = 0;
};
void GravaBaixas(db::Connection& cn, short empresa, const QString& rec_docto, const QDate& data,
                 const QVector<BaixaParcela>& baixas, const QString& historico, const QString& login);
// mov_caixa_cc: the amount received split as the title's receber_ccusto rows. Returns the rows written.
// The amount divided is the sum of the title's settlements of the movement `movto_seq` (every
// settlement of the title when 0). A title of amount 0 writes nothing; a missing title raises
// vb::Error under `exigeTitulo`, else writes nothing.
int DivideCentroCusto(db::Connection& cn, short empresa, const QString& documento, const QDateTime& dataHora,
                      const QString& login, const QString& historico, qint64 movto_seq = 0, bool exigeTitulo = true);
// The sale's movement sequence (e.movto_seq), taken once per recording under the mov_finan
// lock: the largest of the company, sale day and user plus one; an alteration keeps its
// proposed sequence while no movement of that day and user holds it.
qint64 SequenciaMovimento(db::Connection& cn, const VendaDocumento& doc, EstadoGravacao& e);
// mov_finan, mov_caixa (+ split), mov_caixa_esp with the change, closed-day balances, cheques.
// The split and the species rows follow the profile (rateioCaixa, especiesMeioPar).
void GravaCaixa(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, EstadoGravacao& e,
                RastroVenda& rastro);
// pedidos_manut and its lines, the returned stock and movements (old ones undone first).
void GravaDevolucao(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil,
                    const EstadoGravacao& e, RastroVenda& rastro);
void DesfazDevolucao(db::Connection& cn, const ChavePedido& chave, int statusAnterior, const QString& tipoAnterior,
                     bool desfazEstoque);
// Last, the order row itself (inserted or updated), with rec_docto Null, movto_seq, the manual
// invoice and CF_DOCTO_POS.
void GravaPedido(db::Connection& cn, const VendaDocumento& doc, const EstadoGravacao& e);
// The same; without perfil.fechaVenda the status comes from the header and the sale's closing
// columns are not written.
void GravaPedido(db::Connection& cn, const VendaDocumento& doc, const PerfilVenda& perfil, const EstadoGravacao& e);
// The cancellation of the order row: the invoice as it stands copied into nf_canceladas with
// its lines and instalments (false, nothing written, when the order has no invoice number),
// and the row rewritten as a cancelled (3) or reopened (1) order without its invoice, issue,
// delivery and title, under the cancelling user, the motive appended to its remark.
bool GuardaNotaCancelada(db::Connection& cn, const ChavePedido& chave, const QString& motivo, const QString& login);
void ReescrevePedidoCancelado(db::Connection& cn, const ChavePedido& chave, int status, const QString& motivo,
                              const QString& login, const QDate& dataAlteracao);

}  // namespace vendas
