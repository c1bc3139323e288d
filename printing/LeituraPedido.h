#pragma once
// The order as its printed documents read it, one reader for the order, quote and receipt
// and for the promissory notes: the pedidos row of the current company and establishment
// with the nine customer fields (ClienteAnonimoSql), the customer's own agreement company (con_codigo_cli), the
// seller's col_nome, the payment condition's cpr_descricao and the nature of operation's
// no_descr.

#include "printing/Argumentos.h"

#include <QString>
#include <QVariant>
#include <span>

namespace db {
class Recordset;
}

namespace ImpPedOrc {

namespace LeituraPedido {

// Opens `rs` read-only on the order (composed in strSql). In the Oracle dialect the seller,
// condition and nature must exist; in the others all four joins are outer. A query that
// cannot be opened gives false (the opening routine has told the user); an order that is
// not there gives an empty recordset, whose first read raises 3021.
bool Abre(db::Recordset& rs, int numero, const QString& complemento);

// A value of the order's row by name, or one of the values both documents work out from it:
// "docto" (the customer's document; for the anonymous customer the one typed on the order,
// an empty text when none was typed)
// and "cidade_uf" (city, "/", state of the customer fields). Raises 3021 without a row.
QVariant Campo(db::Recordset& rs, const QString& nome);

// The order's dates on the documents, and the text of an empty one.
inline constexpr const char* kData = "dd/mm/yyyy";
inline constexpr const char* kSemData = "  /  /    ";

// Positions 2 to 16 of both documents' argument lists, read through Campo: the order's
// difference, seller, subtotal, complement, delivery and order dates, number, the customer's
// document (as a text), city and state, delivery postal code, name, phone and delivery
// address, the seller's name and the total.
std::span<const Posicao> Cabecalho();

}  // namespace LeituraPedido
}  // namespace ImpPedOrc
