#pragma once
// The writers of the fiscal-record mirror (tables nfp_e01 ... nfp_e21), called on the MECAF
// printer model only, inside the caller's transaction: they never begin, commit or roll
// back. Each reads the printer's fabrication number and counters itself, looks for the row
// of its key first and inserts only when none exists (nfp_e21 excepted); each code column
// is taken as the largest plus one by the insert. A lookup that cannot be opened has been
// reported and stops the writer; a refused statement or a failed conversion is raised.

#include "platform/vb/Currency.h"

#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace FuncoesNfp {

// Whether an order line sells by its weight: a product priced by the kilo (prod_calcpeso 1)
// whose line holds a net weight. Its coupon item is that weight in "KG" at the line's price.
bool VendidoPorPeso(const QVariant& prod_calcpeso, const QVariant& item_peso);

// Coupon records.
void GravaCupomE14(short empresa, short estab, qint32 pedido, const QString& complemento,
                   const QString& documentoCliente, const QString& nomeCliente);
void GravaItemE15(short empresa, short estab, qint32 pedido, const QString& complemento, qint32 contador,
                  int item);
// The items the printer sold of a coupon, written together: each order line's item and, when
// the printer took the line's discount with it, that discount (negative), as AjustaItemE15
// writes it. An item mirrored already is left as it is.
struct ItemEspelho {
  int item;
  std::optional<vb::Currency> desconto;
};
void GravaItensE15(short empresa, short estab, qint32 pedido, const QString& complemento, qint32 contador,
                   const QList<ItemEspelho>& itens);
// Kind "D": the item's discount (a negative amount); "A": its surcharge.
void AjustaItemE15(qint32 contador, int item, vb::Currency ajuste, const QString& tipo, const QString& tipoAjuste);
// The coupon's subtotal: its items as the printer sold them, once the last one was sold.
void TotalizaCupomE14(qint32 contador);
// Kind "A" surcharge or "D" discount of the coupon; a zero amount writes nothing.
void AjustaCupomE14(qint32 contador, vb::Currency ajuste, const QString& tipo, const QString& tipoAjuste);
// Every call inserts a row; the amount is a text with the decimal comma.
void GravaPagamentoE21(qint32 contador, const QString& descricao, const QString& valor);
// Marks this printer's coupon of that COO and its items as cancelled; the coupon keeps its
// values and each item records its quantity and value as cancelled (the status is not used).
void MarcaCupomCanceladoE14(qint32 contador, const QString& status);

// The coupon's row made what the printer cancelled: its subtotal the items it sold (the value
// cancelled when no item is mirrored), its net the value cancelled (hundredths, as the
// printer's cancellation totaliser grew), the difference its discount or surcharge. A coupon
// given up before its closing began is cancelled at its items' value, whatever the order
// held.
void AcertaCupomCanceladoE14(qint32 contador, qint64 valorCancelado);
// The rows of this printer's coupon of that COO (nfp_e14, nfp_e15, nfp_e21) and of the
// documents after it (its linked receipts, nfp_e16), read inside the
// sale's transaction before it is rolled back; written again, under new codes, in a
// transaction of their own, so the coupon the printer counted stays in the mirror.
struct LinhaGuardada {
  QString tabela, coluna;  // the table and its code column
  QSqlRecord registro;
};
using CupomGuardado = QList<LinhaGuardada>;
CupomGuardado GuardaCupom(qint32 contador);
void RegravaCupom(const CupomGuardado& linhas);
// The nfp_e14 row of this printer's coupon of that COO whose sale was undone before its rows
// could be kept (a refused commit): its counter, the printer's date and its number, no values;
// nothing when the row is there.
void GravaCupomSemVendaE14(qint32 contador);

// Documents and the Z reduction.
// "RZ" Z reduction (read after it: the counter as read), "LX", "MF", "CN", "NC" (CRZ + 1).
void GravaDocumentoE16(const QString& denominacao);
// The same with the values given (as read earlier), each written only when absent.
void GravaDocumentoE16(const QString& denominacao, const QString& ecf, qint64 coo, qint64 crz, const QDateTime& dia,
                       const QString& hora);
// What the printer holds of the coming reduction, read before it reduces (its counters and
// totals start again after): the fabrication number, the counters (CRZ as read and + 1, COO +
// 1, CRO), the day's gross sale in hundredths, the grand total's digits and the partial
// totalisers (one per programmed rate, then F0, I0, N0 and the day's cancellations, discounts
// and surcharges: Can-T, DT, AT).
struct ReducaoLida {
  QString ecf;
  qint64 crzLido = 0, crz = 0, coo = 0, cro = 0, vendaBruta = 0;
  QDateTime hoje;
  QString hora, issqn, grandeTotal;
  struct Totalizador {
    QString nome;
    qint64 valor = 0;
  };
  QList<Totalizador> totalizadores;
};
ReducaoLida LeReducao(qint64 vendaBruta);
// The partial totalisers as the printer holds them now (one per programmed rate, F0, I0, N0).
QList<ReducaoLida::Totalizador> LeTotalizadoresParciais();
// The number of item rows this printer's coupon of that COO has in the mirror.
qint64 ContaItensE15(qint32 contador);
// The items of a coupon whose sale left no rows (a station killed with it open), one per
// totaliser with what the printer cancelled of it (hundredths; nothing for none), so that the
// coupon adds up as the printer counted it.
void GravaItensSemVendaE15(qint32 contador, const QList<ReducaoLida::Totalizador>& partes);
// The reduction's rows, each written only when absent (so they may be written again after a
// lost connection): nfp_e12, nfp_e01 and nfp_e02, then nfp_e13.
void GravaReducao(const ReducaoLida& reducao);
void GravaReducaoE12(const ReducaoLida& reducao);
void GravaTotalizadoresE13(const ReducaoLida& reducao);
// The same, read from the printer now.
void GravaReducaoE12(qint64 vendaBruta);
void GravaTotalizadoresE13();

}  // namespace FuncoesNfp
