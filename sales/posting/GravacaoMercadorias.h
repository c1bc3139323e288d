#pragma once
// Helpers shared by the goods steps (lines, composed products, returned goods, order row).

#include "sales/posting/VendaDocumento.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

namespace db {
class BatchUpdate;
class Connection;
}  // namespace db

namespace vendas::mercadorias {

// A number column of the current row of `q` as an exact decimal; Null is zero.
vb::Currency Quantia(const db::Connection& cn, const QSqlQuery& q, int i);
// A value as the connection read it (fromDb) as an exact decimal; Null is zero.
vb::Currency Quantia(const QVariant& v);

// The per-establishment row of a product: its average cost, stock, chart account and kind of
// composition (prod_tp_comp of produtos, "" when none).
struct ProdutoEstab {
  vb::Currency prod_cusme, prod_estatual;
  bool estatualNulo = false;  // prod_estatual Null (read as zero)
  vb::Currency prod_ultcusme;  // last cost
  double pc_codigo = 0;
  QString prod_tp_comp;
  QVariant prod_ecf;  // the register's fiscal-printer totaliser as stored
  std::optional<vb::Currency> pre_valor;  // the price row's value, when a price table was asked for
};
// With `tab_codigo` (not Null) the same statement reads the product's price row of that table
// in the company and establishment.
std::optional<ProdutoEstab> LeProdutoEstab(db::Connection& cn, short emp, short est, const QString& prod_codigo,
                                           const QVariant& tab_codigo = {});

// The rows of several products in one statement (the price row as above), by code as stored; a
// code without a row in the company and establishment is missing.
QHash<QString, ProdutoEstab> LeProdutosEstab(db::Connection& cn, short emp, short est, const QStringList& codigos,
                                             const QVariant& tab_codigo = {});

// prod_estatual moved by `delta` in one relative update (dat_alteracao today); false when the
// product has no row in that company and establishment.
bool MoveEstoque(db::Connection& cn, short emp, short est, const QString& prod_codigo, Quantidade delta);

// Several such moves written together (one statement on PostgreSQL whatever their number), each
// as MoveEstoque would, in the order added.
class MovimentosEstoque {
 public:
  // Without `leEstoque` the stock left is not read back (and the moves may go with the next
  // statement: Connection::Adia).
  explicit MovimentosEstoque(db::Connection& cn, bool leEstoque = true);
  ~MovimentosEstoque();
  void add(short emp, short est, const QString& prod_codigo, Quantidade delta);
  // For each move, in the order added, the stock it left, or nothing when the
  // product has no row in that company and establishment (always nothing without
  // `leEstoque`). Raises vb::Error.
  QVector<std::optional<Quantidade>> run();

 private:
  std::unique_ptr<db::BatchUpdate> lote_;
  QDate hoje_;
};

// The stock now held (after MoveEstoque, inside the same transaction).
Quantidade EstoqueAtual(db::Connection& cn, short emp, short est, const QString& prod_codigo);

// A column name given by a caller, refused unless it is a plain identifier (it goes into SQL text).
const QString& NomeColuna(const QString& nome);

// The order key's four values (complement in upper case) and its where-clause.
QVariantList ValoresChave(const ChavePedido& k);
inline const QString kOndePedido =
    QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?");

}  // namespace vendas::mercadorias
