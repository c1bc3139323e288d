#pragma once
// What the two product-transfer windows share, as plain routines on a connection: the nature
// of operation to select (LocNO), the transfer's positional rows mapped to the named columns
// of pedidos and pedidos_itens, the transfer number, and the postings (a line with its stock
// change, a line's deletion, discarding an unfinished transfer, the header, the deletion of a
// stored transfer). Every posting runs in one transaction: on a failure it is rolled back
// and the vb::Error passed on, so the database is as it was.
//
// A transfer is selected by company, establishment, number and complement; the number is
// taken once, at the transfer's first line, as the largest number of all orders and of all
// order lines (lines of unfinished transfers have no header yet) plus one, under the pedidos
// numbering lock, so two stations never share one.

#include "platform/vb/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QComboBox;
namespace db { class Connection; }

namespace RegrasTransferencia {

using vb::Currency;

struct Chave {
  short emp_codigo = 0;
  short est_codigo = 0;
  qint64 ped_numero = 0;  // 0: not numbered yet
  QString ped_compl;
};

// ---- Nature of operation

// The entry to select among `entradas` ("(code/comp)   descr"): the sale windows' lookup
// (RegrasPagamento::LocNO). With both
// wanted texts empty, they come from parameter 6/"13" (another state) or 6/"12"
// ("code;complement"; defaults "6102;1" and "5102;1"; a value without ";" is a code alone).
int LocNO(const QStringList& entradas, bool outroEstado, const QString& codigo = {}, const QString& complemento = {});
int LocNO(const QComboBox& caixa, bool outroEstado, const QString& codigo = {}, const QString& complemento = {});

// ---- Positional rows

// The column that receives position `posicao` (from 1) of the transfer's line row (36
// positions) or header row (76 positions); empty for a position whose value this schema keeps
// nowhere (the header's positions 46 to 76).
QString ColunaItem(int posicao);
QString ColunaCabecalho(int posicao);
inline constexpr int kPosicoesItem = 36;
inline constexpr int kPosicoesCabecalho = 76;

// ---- Postings

struct Linha {
  QString prod_codigo;
  QString item_descr;
  Currency vlunit;
  Currency qtde = Currency(1);
  QVariant col_codigo;   // seller; Null when empty
  QString natoper, nocomp;
  // The simple window's cost (Null when the product has none); nothing: prod_ultcusme of the
  // product's row is read.
  std::optional<QVariant> prod_cusme;
};

struct Cabecalho {
  QString cf_docto;
  QDate data;
  QVariant col_codigo, cpr_num;
  QString natoper, nocomp;
  QString login;
};

struct ResultadoLinha {
  qint64 ped_numero = 0;
  int item_numero = 0;
  bool nova = false;   // a new line (else the product's line got the quantity)
  Currency qtde;       // the line's quantity now
};

// Records the line of `chave` (numbered first when its number is 0; the number taken is
// written back into chave). The product's line gets the quantity added (a whole number) and
// pre_valor = item_vlunit = the price, item_subtotal = item_total = quantity x price; a new
// product gets a new line. baixaEstoque: prod_estatual goes down by the quantity (relative
// update). cabecalho (the simple window): the header is written when missing and its totals
// follow the lines. Raises vb::Error after rolling back.
ResultadoLinha GravaLinha(db::Connection& cn, Chave& chave, const Linha& linha, bool baixaEstoque,
                          const Cabecalho* cabecalho = nullptr);

// Deletes the product's line of the transfer and gives its quantity back to stock, together.
// False when there is no such line (nothing changes).
bool ExcluiLinha(db::Connection& cn, const Chave& chave, const QString& prod_codigo);

// Deletes every line of the unfinished transfer (one without header) and gives their
// quantities back to stock, together; the number of lines deleted.
int DescartaTransferencia(db::Connection& cn, const Chave& chave);

// Sum of item_subtotal of the transfer's lines (Null counts as 0).
Currency TotalLinhas(db::Connection& cn, const Chave& chave);
bool ExisteCabecalho(db::Connection& cn, const Chave& chave);

// Writes the finished transfer's header (status 2, totals the lines' sum) when it has none;
// true when it wrote one.
bool GravaCabecalho(db::Connection& cn, const Chave& chave, const Cabecalho& cabecalho);

// The deletion of a stored transfer named by the screen's number text: a refusal (text and
// message style) when there is no header, its number is not the screen's or it is confirmed;
// otherwise header and lines are deleted together and the refusal is empty.
struct Recusa {
  QString texto;
  QString estilo;
  bool vazia() const { return texto.isEmpty(); }
};
Recusa Excluir(db::Connection& cn, const Chave& chave, const QString& numeroTela);

}  // namespace RegrasTransferencia
