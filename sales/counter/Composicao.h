#pragma once
// The components of a composed product (a kit) read into the program-wide xaComposicao that
// the composition window frmvenCompoe shows: one routine for every window whose item line
// expands a kit into its components (the order window, the miscellaneous invoice). The
// windows' differences are passed as data.
//
// xaComposicao columns (rows from 1): 0 code, 1 description, 2 unit price, 3 quantity, 4 net
// weight, 5 subtotal, 6 adjustment, 7 total, 8 ICMS base, 9 ICMS rate, 10 ICMS value, 11 IPI
// rate, 12 IPI value, 13 ISS rate, 14 ISS value, 15 gross weight, 16 unit, 17 commission, 18
// priced by weight (prod_calcpeso). Money and rates "###,###,##0.00", quantities and weights
// "###,###,##0.000".

#include "platform/vb/Currency.h"
#include "platform/xarray/XArray.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace RegrasVenda {

struct EntradaComposicao {
  QString kit;              // the item line's code
  vb::Currency quantidade;  // the item line's quantity
  // The price table of the components' precos rows (company and establishment); none: the
  // components come unpriced and the user prices them in the composition window.
  std::optional<QVariant> tabela;
  // The item line's total, shared over the components in proportion to their subtotals at
  // once; none: shared only when the composition window closes.
  std::optional<vb::Currency> totalLinha;
  QString doctoCliente;  // whose delivery state (cf_ufent) picks the components' impostos rows
  bool iss = false;      // the ISS rate and value from the impostos row too (otherwise 0)
  // The commission percentage text of a component (its code and department dep_codigo);
  // none: "0,00".
  std::function<QString(const QString& codigo, const QVariant& departamento)> comissao;
};

// Empties xaComposicao and fills one row per component of the kit whose product is active
// (produtos_detalhe of the current company and establishment): quantity = item quantity x
// pc_qtde, or x pc_porc / 100 when pc_qtde is null; weights from the unit weights; subtotal
// price x quantity, or x net weight when priced by weight; then the share of the line total
// and the taxes. False when a read failed (already reported); the rows made so far stay.
bool MontaComposicao(const EntradaComposicao& e);

}  // namespace RegrasVenda
