#pragma once
// The query of the product-sales reports: the items sold and the items returned in a
// period, in one union all whose returns half negates its sums. Both halves use the same
// alias for the same role, so a report states its columns and conditions once:
//
//   a  pedidos (the sale; in the returns half the sale the return belongs to)
//   b  pedidos_itens / pedidos_manut_itens (the line sold or returned)
//   c  produtos          d  produtos_detalhe (current company and establishment)
//   e  nat_operacao of the sale          g  clifor of the sale's customer
//   s  colaboradores: the seller (the item's with VendedorItem, else the sale's)
//   m  pedidos_manut (returns half only)
//
// Every value is bound; the product filter is appended only when it has the form the
// product filter dialog builds (codes only), otherwise it is dropped.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace ProdutosVendidos {

// The aliases that the product filter dialog is called with.
inline const QString kAliasDetalhe = QStringLiteral("d");
inline const QString kAliasProduto = QStringLiteral("c");

// A condition written with the aliases above, with its values; it holds in both halves.
struct Condicao {
  QString texto;  // e.g. "a.col_codigo = ?"
  QVariantList valores;
};

struct ConsultaProdutos {
  QString ini, fin;             // the period (dd/mm/yyyy): a.ped_emissao, m.man_data
  bool classificacao = false;   // joins d, selects dep_codigo, clas_codigo, sub_codigo, colCodigo
  bool detalhe = false;         // joins d (and applies the product filter) without those columns
  bool cliente = false;         // joins g
  bool vendedor = false;        // joins s on the seller (VendedorItem decides whose)
  bool vendedorItem = false;    // the seller of a line is the item's, not the sale's
  bool naturezaDevolucoes = true;  // the returns half joins e too (else only the sales half)
  // The returns half reads the return and its lines alone, without the sale (a): a return
  // whose sale row is gone still counts. Its columns and conditions then name no a.
  bool devolucoesSemVenda = false;
  bool soVendas = false;        // sales half: a.ped_tipo = 'S'
  bool soRelatorios = false;    // sales half: e.no_relatorios = 1
  bool naturezaVendas = true;   // the sales half joins e also without soRelatorios
  // Returns counted in their sale's period (a.ped_emissao) and under its type and nature
  // (soVendas, soRelatorios), instead of by m.man_data over every sale.
  bool devolucoesPelaVenda = false;
  QHash<QString, QString> devolucoes;  // a column's expression in the returns half
  QVariant umVendedor;          // not Null: only the lines of that seller (ColunaVendedor)
  // After the product and classification columns ("expr" or "expr as name"); sums and
  // constants are not grouped.
  QStringList colunas;
  QList<Condicao> condicoes;
  QString filtroProdutos;       // the product filter dialog's text, where d is joined
  // The sales half's peso when it is not the weight sold (e.g. "d.prod_estatual", grouped).
  QString pesoVendas;
  // The values of a column's text in the sales half (a subquery's), by the column.
  QHash<QString, QVariantList> valoresColunas;
  QStringList ordem;            // result column names
};

// The seller's code column of a line: "b.col_codigo" for the item's seller, else "a.col_codigo".
QString ColunaVendedor(const ConsultaProdutos& c);
// The text of the product filter when it has the dialog's form (aliases d and c, codes of
// digits), else empty.
QString FiltroValido(const QString& filtro);
// The same filter as bound terms: its form checked as FiltroValido checks it, each code passed
// as a value ("d.dep_codigo in (?, ?)"), the terms joined by " and " after a blank. An empty
// filter gives an empty text; false, with nothing appended, for a filter of another form.
bool FiltroLigado(const QString& filtro, QString& termos, QVariantList& valores);
// The terms of an order by, ascending, each with the rows where it is Null first on the two
// engines this build runs on (SQLite puts them first, PostgreSQL last, of its own).
QString OrdemSql(const QStringList& chaves);
// The whole statement; its values are appended to `valores`.
QString MontaConsulta(const ConsultaProdutos& c, QVariantList& valores);
// The net value of the statement (with classificacao) per classification group of the first
// `niveis` levels (1 department ... 4 collection), outermost first: soma, per level its code
// and description (0 and 'NENHUM' where missing: dep_codigo, dep_descr, clas_codigo, ...)
// and porcentagem, the group's share of the whole net value (0 where that is 0). Ordered by
// the codes.
QString MontaPorClassificacao(const ConsultaProdutos& c, int niveis, QVariantList& valores);

// How a product's average collection term (the column prazo of the sales half, 0 in the
// returns half) is worked out:
//   Aritmetica  the average over the product's lines of their payment condition's plain
//               average term; a condition without terms gives its lines no term.
//   Ponderada   the sum over the product's orders of the order's average days from issue to
//               its instalments' due dates, weighted by the order's share of the product's
//               value over the sales the query counts in the whole period (so the terms of
//               the days of a period add up to the period's); an order without instalments
//               adds no days, a product whose value is 0 is divided by 1.
// Each counts every sale of the query, with or without a term.
enum class Prazo { Aritmetica, Ponderada };
void AdicionaPrazo(ConsultaProdutos& c, Prazo forma);
// The period's net value of the query (sales less returns) in one row, column total_geral:
// Null when the query holds no sales line.
QString MontaTotalGeral(const ConsultaProdutos& c, QVariantList& valores);

}  // namespace ProdutosVendidos
