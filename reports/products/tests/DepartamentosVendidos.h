#pragma once
// The groups of the products-by-seller report as they grow, shared by the report's round-trip
// test and the network benchmark: departments 500, 501..., each with a product of its own sold
// once on 03/03/2026 by seller 2 to the sample's anonymous customer.

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "tests/support/amostra/AmostraVendas.h"

#include <QDateTime>

namespace produtostest {

// Department `dep` with a product of its own in the shop; the product's code.
inline QString DepartamentoComProduto(int dep) {
  const QString produto = QStringLiteral("R%1").arg(dep);
  cnnBanco.Execute("insert into departamentos (emp_codigo, dep_codigo, dep_descr, dep_desabilitado) values (1, ?, ?, 'N')",
                   {dep, QStringLiteral("HIGIENE Nº %1").arg(dep)});
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values (?, ?, 'P', 'UN')",
                   {produto, QStringLiteral("SABONETE Nº %1").arg(dep)});
  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo)"
                   " values (1, 1, ?, 'A', ?)",
                   {produto, dep});
  return produto;
}

// The departments up to `n` written; `feitos` counts those already there.
inline void DepartamentosVendidos(int& feitos, int n) {
  for (; feitos < n; ++feitos) {
    const int dep = 500 + feitos, pedido = 98000 + feitos;
    const QString produto = DepartamentoComProduto(dep);
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_emissao, ped_total, "
                     "cf_docto, col_codigo, ped_natoper, ped_nocomp, ped_tipo, ped_status, ped_rom_ent) values "
                     "(1, 1, ?, '1', ?, 4.5, ?, 2, '5102', '1', 'S', 2, 0)",
                     {pedido, QDateTime(QDate(2026, 3, 3), QTime(0, 0)), amostra::kDoctoAnonimo});
    cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, "
                     "prod_codigo, item_qtde, item_peso, item_total) values (1, 1, ?, '1', 1, ?, 1, 1, 4.5)",
                     {pedido, produto});
  }
}

}  // namespace produtostest
