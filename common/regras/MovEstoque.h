#pragma once
// The stock-movement journal mov_estoque: one routine inserts, rewrites or deletes a row.

#include "platform/db/BatchUpdate.h"
#include "platform/vb/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db { class Connection; }

namespace FuncoesDiv {

// Operation "I" inserts the movement, "U" rewrites the one with that key (its dat_movto
// stays), "D" deletes it (only the key is read). Runs in the caller's transaction and shows
// nothing. False when the statement failed, the engine's error left in vb::Err(); any other
// operation runs nothing and gives false. Product and operation codes are bound values.
bool GravaMovEstoque(const QString& operacao, short emp_codigo, short est_codigo, int est_indice,
                     const QString& prod_codigo, double ent_qtde, double ent_valor, double sai_qtde,
                     double sai_valor, const QString& ope_codigo, const QDate& dat_movto, double pc_codigo,
                     double cc_codigo);

// The same on the given connection, every value bound and the quantities and amounts exact.
// Raises vb::Error when the statement fails; an unknown operation raises too.
void GravaMovEstoque(db::Connection& cn, const QString& operacao, short emp_codigo, short est_codigo, int est_indice,
                     const QString& prod_codigo, vb::Currency ent_qtde, vb::Currency ent_valor, vb::Currency sai_qtde,
                     vb::Currency sai_valor, const QString& ope_codigo, const QDate& dat_movto, double pc_codigo,
                     double cc_codigo);

// Movements deleted together by their keys (emp_codigo, est_codigo, est_indice), each as
// operation "D" would: add({emp, est, est_indice}), then run().
db::BatchUpdate ApagaMovimentos(db::Connection& cn);

// The columns of a movement's insert, and one movement's values in their order, as operation
// "I" writes them (several are written together through db::BatchInsert).
const QStringList& ColunasMovEstoque();
QVariantList ValoresMovEstoque(short emp_codigo, short est_codigo, int est_indice, const QString& prod_codigo,
                               vb::Currency ent_qtde, vb::Currency ent_valor, vb::Currency sai_qtde, vb::Currency sai_valor,
                               const QString& ope_codigo, const QDate& dat_movto, double pc_codigo, double cc_codigo);

}  // namespace FuncoesDiv
