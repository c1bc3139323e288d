#pragma once
// What differs between the callers of the posting module, as data (PerfilVenda) or as hooks
// (GanchosVenda), and the outcome of a recording.

#include "sales/posting/RastroVenda.h"

#include <functional>
#include <optional>

namespace db { class Connection; }

namespace vendas {

struct PerfilVenda {
  // Steps on or off.
  bool linhas = true;
  bool taxas = true;
  bool estoque = true;       // off under a service order (bOrdemServ) and for orders
  bool parcelas = true;
  bool receber = true;
  bool caixa = true;
  bool devolucao = true;
  bool encerramentos = true;

  // The old lines' stock is undone when the stored order was confirmed (status 2).
  bool desfazLinhasAntigas = true;
  // Service lines numbered after all product lines (else in the order given, products first).
  bool servicosDepoisDosProdutos = true;
  // est_docto of an output sale's line: Null, or the composed product's document.
  bool gravaEstDocto = true;
  // pre_valor copied from the sale's price table when such a price row exists.
  bool gravaPreValor = true;
  // prod_cusme of the line copied from the product's establishment row.
  bool gravaCusto = true;
  // The order row closes a sale: ped_status 2, rec_docto Null, movto_seq and CF_DOCTO_POS. Off,
  // the status is the header's ped_status column and those sale columns are left alone.
  bool fechaVenda = true;
  // The order's number was reserved apart before the transaction (the slip's pedidos_contador):
  // the recording does not hold the complement's order-counter key, which the counter's number
  // check needs, so no counter waits on a slip's forms or printing.
  bool numeroReservado = false;
  // parc_condicao written with each instalment.
  bool condicaoParcela = true;
  // pre_valor of a product line: the product's last cost (prod_ultcusme) instead of the
  // price table's price (a transfer).
  bool preValorUltimoCusto = false;

  // Card title: party the terminal owner (pos.cf_docto) or the customer; document the typed
  // card document or the general one.
  enum class ParteCartao { DonoTerminal, Cliente };
  ParteCartao parteCartao = ParteCartao::DonoTerminal;
  // rd_parcela of a settlement movement: the instalment's number in the plan or within its title.
  enum class ParcelaBaixa { NumeroNoPlano, NumeroNoTitulo };
  ParcelaBaixa parcelaBaixa = ParcelaBaixa::NumeroNoPlano;
  // cf_docto of the cheques: the customer's document (kConsumidor when anonymous).
  bool chequeDoCliente = true;

  // The drawer movement's split by chart account: unset, as the sale's title (receber_ccusto);
  // set, one row of this account and cost centre under this history (a delivery's finish).
  struct RateioFixo {
    qint64 pc_codigo = 0;
    qint64 cc_num = 0;
    QString historico;  // at most 50 characters are written
  };
  std::optional<RateioFixo> rateioCaixa;
  // Split as the title: money received without a general title fails the recording (the
  // counter sale); off, the split writes nothing then (the slip sale).
  bool rateioExigeTitulo = true;
  // Species rows: as entered (the sale), or each rounded to two decimals half to even and a row
  // of amount 0 left out (a delivery's finish).
  bool especiesMeioPar = false;

  // Returned goods: kind code used when the document names none, history prefix, stock direction.
  QVariant devolucaoTipoPadrao;
  QString devolucaoHistorico;
  bool devolucaoEntraEstoque = true;  // an output sale's returns go back into stock
  // A returned line whose product has no row in the establishment fails the recording (its
  // cost is needed for the movement); off, such a line is written without stock.
  bool devolucaoExigeProduto = true;

  // Reason of the negative-exchange refusal (parameter 6/"83").
  QString textoTroca = QStringLiteral("O valor da troca esta menor que o valor da vendas!");
  // Texts of a refusal or failure message.
  QString textoFalha = QStringLiteral("Não foi possível incluir o pedido.");
  QString tituloFalha = QStringLiteral("Inclusão Tabela pedidos");

  static PerfilVenda Balcao();
  // A customer order or quote: header, lines and instalments only (no stock, cost, price,
  // titles, cash, cheques or returned goods).
  static PerfilVenda Pedido();
  // The order-slip sale: settlements numbered within their title, cheques of the party each names, returned goods that need their product row.
  // `orcamento`: a quote or order (lines, with returned ones as "D", and instalments only).
  static PerfilVenda Comanda(bool orcamento = false);
};

struct GanchosVenda {
  // The order number, inside the transaction under the numbering lock: the counter re-checks
  // the screen's number, the slip takes it from pedidos_contador. False refuses with `texto`.
  std::function<bool(db::Connection&, VendaDocumento&, QString& texto)> numeroPedido;
  // The customer's credit judged again, under the customer's lock, before anything is written
  // (another station may have sold to the same customer since the screen judged it): a text
  // refuses the sale with it.
  std::function<std::optional<QString>(db::Connection&, const VendaDocumento&)> limiteCredito;
  // A window the operator fills for a product line (the controlled-medicine record), for each
  // line in order, before the transaction begins (TelasDasLinhas), so that no station waits
  // on it: not even for the write lock of a SQLite file. What it gathers is written by the
  // recording's own steps.
  std::function<void(db::Connection&, const VendaDocumento&, const LinhaProduto&, int item_numero)> telaDaLinha;
  // After each product line is written (continuous use). The next line reads its product and
  // takes its stock index again, after what the step wrote.
  std::function<void(db::Connection&, const VendaDocumento&, const LinhaProduto&, int item_numero)> porLinha;
  // Once every product line is written, over all of them (continuous use): a step that reads
  // and writes nothing the lines' recording does (products, stock, movements), so that the
  // lines are written together before it.
  std::function<void(db::Connection&, const VendaDocumento&)> depoisDasLinhas;
  // Before the order row is written (agreement authorisation). False refuses with `texto`.
  std::function<bool(db::Connection&, VendaDocumento&, QString& texto)> antesDoPedido;
  // Before the instalments are written (an order's plan computed when it has none).
  std::function<void(db::Connection&, VendaDocumento&)> antesDasParcelas;
  // After the order row (deliveries).
  std::function<void(db::Connection&, const VendaDocumento&, RastroVenda&)> depoisDoPedido;
};

enum class Desfecho {
  Gravada,   // every step written (not committed)
  Recusada,  // a rule refused the sale (6/"83", 6/"82", a hook): `mensagem` says why
  Falhou,    // a statement or a read failed: `mensagem` holds the error text
};

struct ResultadoGravacao {
  Desfecho desfecho = Desfecho::Falhou;
  QString mensagem;
  RastroVenda rastro;
  // The order number actually used, and the one proposed next when the screen's was taken.
  qint64 ped_numero = 0;
  qint64 proximoNumero = 0;
  // The manual invoice's number actually used (another station may have taken the one proposed).
  QString numeroNota;
};

}  // namespace vendas
