#pragma once
// The customer columns of an order's documents: for the anonymous customer
// ("999.999.999-99") the order's own fields stand in for the customer's. The nine columns
// come out under the customer's names (cf_nome, cf_cidadeent, cf_cepent, cf_fone,
// cf_enderent, cf_ufent, cf_codigo, cf_bairroent, cf_apelido); cf_codigo and cf_apelido are
// Null for the anonymous customer. The Oracle form uses decode and the (+) outer join in the
// WHERE clause; every other dialect iif and a left join, so an order whose document has no
// customer row gets empty fields (Oracle) or its own fields (the others).
//
//   " select a.*" + ClienteAnonimoSql::Colunas() + " from " + ClienteAnonimoSql::Origem() +
//   " where a.emp_codigo = ? ..." + ClienteAnonimoSql::Juncao()

#include <QString>

namespace ClienteAnonimoSql {

// The anonymous customer's document.
inline constexpr const char* kDocumentoAnonimo = "999.999.999-99";

// ", <expression> as cf_nome, ..." over the order alias and the customer alias.
QString Colunas(const QString& pedido = QStringLiteral("a"), const QString& cliente = QStringLiteral("b"));
// The FROM list: "pedidos a left join clifor b on a.cf_docto = b.cf_docto", or for Oracle
// "pedidos a, clifor b" (table names through NomeTabela).
QString Origem(const QString& pedido = QStringLiteral("a"), const QString& cliente = QStringLiteral("b"));
// The Oracle outer join as " and a.cf_docto = b.cf_docto(+)"; empty for the other dialects.
QString Juncao(const QString& pedido = QStringLiteral("a"), const QString& cliente = QStringLiteral("b"));

}  // namespace ClienteAnonimoSql
