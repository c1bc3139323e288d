#pragma once
// Plain routines of the order-slip sale's include: the order number reserved in
// pedidos_contador before the sale's transaction, the receivable document of the sale, and the
// card terminal's last document.

#include <QString>
#include <optional>

namespace db { class Connection; }
namespace xarray { class XArray; }

namespace IncluirComanda {

// The complement of the slip sale's numbers: parameter 6/"11" + company + establishment (for
// all stations, "1" when missing).
QString Complemento();

// Reserves the next order number of the company, establishment and complement (the largest of
// the reservations and of the stored orders whose complement matches in capitals, plus one; 1
// for the first) by inserting its row in a short transaction of its own, committed at once; the
// row keeps the complement as given. A number another station took meanwhile (the key refuses
// the insert) makes it take the next one, so two stations never get the same number. Raises
// vb::Error when the table cannot be written.
qint64 ReservaNumero(db::Connection& cn, short empresa, short estab, const QString& complemento);

// strTiposParcela: one digit per instalment of xaParcelasVenda (column 3 the kind code), in
// row order: credit "000000001" gives "0", received at the till "000000002" "2", paid on
// delivery "000000004" "3", any other (the card) "1".
QString TiposParcela(const xarray::XArray& parcelas);

// strDocumento: the number in six digits with leading zeros, "/", the complement in capitals.
QString Documento(qint64 numero, const QString& complemento);

}  // namespace IncluirComanda
