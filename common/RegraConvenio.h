#pragma once
// Whether an agreement that restricts its products (conveniadas.con_regras "S") sells a product:
// only those it lists in produtos_regras_convenio. The columns it is judged by are read in a
// statement of one row, alone or beside what else the caller reads.

#include <QString>
#include <QVariantList>

namespace db {
class Recordset;
}

namespace RegraConvenio {

// The columns conv_regras and conv_produto for agreement `convenio` and `produto`; their values
// are appended to `valores`.
QString Colunas(int convenio, const QString& produto, QVariantList& valores);
// From those columns: true when the agreement sells the product; else "Esse produto não pode ser
// vendido para esse convênio!" is told and false.
bool Julga(db::Recordset& rs);

}  // namespace RegraConvenio
