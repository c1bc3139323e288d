#pragma once
// The commission on sales: the one selection of the commission of each salesperson, order and
// commission rate over a period (the report and the letters), the fill of this station's rows of
// spool_comissao from it, the sources of the summary designs, and the one deduction query (the
// commission on the lines returned in the period).
//
// The order's surcharge or discount (ped_difer) is spread over its lines in proportion to the
// subtotal. The unit every commission report rounds is the sale line: its adjusted value and the
// commission on it are each brought to the cent (half away from zero, as the sale's own amounts
// are) and only then summed, so reports that group the lines differently (per order, per product,
// per classification) pay a salesperson the same cents. A returned line's commission is rounded
// the same way. Divisions run on decimals on every engine (SQLite stores whole amounts as
// integers) and come last, so both engines give the same cents.

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {
class Recordset;
}
namespace relatorios {
struct CondicaoVenda;
}

namespace Comissao {

struct Filtro {
  QString ini, fin;       // the period boxes' texts, dd/mm/yyyy
  int vendedor = 0;       // 0: every salesperson
  bool porLinha = false;  // parameter 6/"86" "S": the line's salesperson earns it
  bool porNota = false;   // parameter 6/"02" "N": invoice number and series as the document
};

// What earns a commission, in every commission report: a sale as the reports count one
// (relatorios::Condicoes over c.pedidos and c.natureza) that stands confirmed (ped_status 2).
// A cancelled sale gave the money back; a reopened one is an order again until it is
// confirmed. The conditions, their values appended to `valores`.
QString CondicoesComissao(const relatorios::CondicaoVenda& c, QVariantList& valores);

// Reads parameters 6/"86" and 6/"02" into a filter of the period and salesperson.
Filtro FiltroSessao(const QString& ini, const QString& fin, int vendedor);

// The selection (strSql-ready text) and its values.
QString SelecaoComissao(const Filtro& f, QVariantList& valores);

// Deletes this station's rows of spool_comissao and writes one per row of `rs` (left on its last
// row); raises on a failed command.
void PreencheSpool(db::Recordset& rs);
// The same rows written straight from the selection (SelecaoComissao's text and values) in one
// statement on the server, for a caller that reads only the work table: the rows written, or -1
// when the engine refused it (logged and told as abretabela tells).
int GravaSpool(const QString& selecao, const QVariantList& valores);
// What GravaSpool does for any work table: this station's rows of `tabela` deleted and its
// `colunas` (after estacao) written from the `expressoes` over the selection's row s.
int GravaSelecao(const QString& tabela, const QString& colunas, const QString& expressoes, const QString& selecao,
                 const QVariantList& valores);

// The summary sources over this station's rows: per salesperson and day, per salesperson (ordered
// by name, as the summary design lists them), per salesperson code (the letters).
QString FontePorDia(QVariantList& valores);
QString FontePorVendedor(QVariantList& valores);
QString FontePorCodigo(QVariantList& valores);

// The deduction of one salesperson over the period: the value of the lines returned in it, the
// commission on them (each returned line at the rate of the sold line) and the adjustment figure
// round(sum(man_total - man_valunit)). Nulls when there are none.
struct Deducao {
  QVariant total, comissao, ajuste;
};
struct FiltroDeducao {
  QString ini, fin;
  int vendedor = 0;
  bool porLinha = false;            // the returned line's salesperson, else the order's
  bool soTiposCadastrados = false;  // only adjustments of a registered tipo_manutencao
};
// False when the query could not be opened (abretabela has told).
bool LeDeducao(const FiltroDeducao& f, Deducao& d);
// The deductions of every salesperson of the period at once (f.vendedor aside), one statement
// whatever their number: each salesperson's is what LeDeducao gives for them, a salesperson
// absent has none (all Null). False when the query could not be opened (abretabela has told).
bool LeDeducoes(const FiltroDeducao& f, QHash<int, Deducao>& porVendedor);

// The returned lines of the period that lower a commission, the one source of both commission
// reports' deductions: the adjustments a (pedidos_manut) of the current company and
// establishment dated in the period, their lines e (pedidos_manut_itens), the order b
// (pedidos) and the sold line d (pedidos_itens) of the same number, whose rate the returned
// line takes. A return counts whatever its customer (registered or not) and, unless
// `soTiposCadastrados`, whatever its kind. The FROM text (other tables may be joined after it)
// and the WHERE conditions; the values are appended in their order.
struct DevolvidasSql {
  QString origem, condicoes;
};
DevolvidasSql Devolvidas(const QString& ini, const QString& fin, bool soTiposCadastrados, QVariantList& valores);
// Whose returned line it is: the returned line's salesperson (kept as text) or the order's.
QString VendedorDevolvido(bool porLinha);

// The failure exit of the commission windows' runs: "Não existem registro para esta condições."
// (critical, "Comissão de vendedores"), the status text and the pointer put back.
void SemRegistros();

// The orders `pedido` (pedidos) with their customers `cliente` (clifor): every order, its customer
// registered or not (a walk-in consumer whose register row was never made, a document typed on a
// loaded record), so the order's lines earn their commission either way.
QString PedidosComCliente(const QString& pedido, const QString& cliente);

// The sums of a commission over the lines `item` (pedidos_itens) of the orders `pedido`, each line
// rounded to the cent first: its adjusted value and its commission.
QString SomaValorLinhas(const QString& item, const QString& pedido);
QString SomaComissaoLinhas(const QString& item, const QString& pedido);
// The commission on the returned lines `devolvido` (pedidos_manut_itens) at the rate of their sold
// lines `vendido`, each returned line rounded to the cent first.
QString SomaComissaoDevolvida(const QString& devolvido, const QString& vendido);

// A decimal of the engine for a column in a division (SQLite would divide integers).
QString DecimalSql(const QString& coluna);

}  // namespace Comissao
