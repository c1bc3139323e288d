#pragma once
// The net stock movement of a product in an establishment since a day: what the sales,
// entry-type orders, purchase entries, stock adjustments, sale adjustments (returned goods)
// and stock documents dated on or after that day add to or take from the stock.

#include "platform/vb/Currency.h"

#include <QDate>
#include <QString>

namespace Produtos {

// Eight read-only sums, in order: minus sales (orders of kind "S"), plus entry-type orders
// ("E"), plus purchase entries, plus adjustments in, minus adjustments out, plus returned
// lines, plus stock-document lines in, minus stock-document lines out. Orders and entries
// count only when their party exists in clifor; a returned line counts once when its order
// has at least one adjustment dated from the day on. Quantities are summed exactly (four
// decimals). False, with the opening routine's message shown, when a sum cannot be read.
bool SomaMovimentosEstoque(int empresa, int estab, const QString& produto, const QDate& desde,
                           vb::Currency& movimento);

}  // namespace Produtos
