#pragma once
// The order-slip screen's sample (a catalogue of 100,000 products with their details, prices and
// tax rows, a weighed product, the parameters the slip's load and entry read), shared by the
// benchmarks that type a line at the slip; kept between runs (bancobench::AbreAmostra).

#include "bench/BancoBench.h"

namespace comandabench {

inline constexpr int kProdutosComanda = 100000;
inline const char* const kEtiquetaComanda = "2012340015007";  // product 0123, 15,00

inline void parametroComanda(int t, const char* p, const char* v) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                   {t, QString::fromLatin1(p), QString::fromUtf8(v)});
}

// The sample's rows, written once into the kept sample (see bancobench::AbreAmostra).
inline void montaComanda(const QString& motor) {
  const auto [serie, de] = bancobench::SerieDe(motor, kProdutosComanda);
  cnnBanco.BeginTrans();
  cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia, emp_uf) values (1, 'Drogaria Teste Ltda.', 'Teste', 'SP')");
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_desabilitado) values (1, 1, 'Loja Centro', 'N')");
  cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values (1, 7, 'ANA', 'V', 'N')");
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 1, 'A VISTA', 'N')");
  cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, 1, 'BALCAO', 'N')");
  cnnBanco.Execute("insert into especies (esp_codigo, esp_descricao, esp_desabilitado) values (1, 'DINHEIRO', 'N')");
  cnnBanco.Execute("insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) values (1, 7, 2, 1, 1, 3)");
  for (auto [p, v] : std::initializer_list<std::pair<const char*, const char*>>{
           {"102", "C"}, {"05", "S"}, {"14", "Prazo;1"}, {"15", "Recebido (caixa);2"}, {"16", "Cartão;3"},
           {"17", "Contra-Entrega;4"}, {"03", "P"}, {"73", "5102;1"}, {"76", "1"}, {"70", "1"}, {"117", "N"},
           {"128", "N"}, {"74", "1"}, {"111", "N"}, {"112", "0"}, {"113", "N"}, {"114", "0"}, {"94", "S"},
           {"86", "N"}, {"115", "N"}, {"96", "S"}, {"121", "N"}, {"122", "0"}, {"84", "999.99"}, {"123", "N"},
           {"85", "T99"}, {"01", "V"}, {"07", "S"}})
    parametroComanda(6, p, v);
  cnnBanco.Execute(serie + "insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_calcpeso, "
                           "prod_pesoliq, prod_pesobruto, prod_controlado) select 'P' || i, 'PRODUTO ' || i, 'P', 'cx', 0, "
                           "0.2, 0.25, 'N'" + de);
  cnnBanco.Execute(serie + "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, "
                           "prod_ecf, prod_estatual) select 1, 1, 'P' || i, 'A', 2, 'F1', 1000" + de);
  cnnBanco.Execute(serie + "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto)"
                           " select 1, 1, 'P' || i, 1, (i % 1000) + 0.25, 0" + de);
  cnnBanco.Execute(serie + "insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_uf, imp_icms, imp_redicms, "
                           "imp_sittrib, imp_icms_2, imp_redicms_2, imp_sittrib2, imp_aipi, imp_vipi, imp_clasfiscal) "
                           "select 1, 1, 'P' || i, 'SP', 17, 0, '000', 12, 10, '020', 5, 1, '3004'" + de);
  // The weighed product of the label.
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_calcpeso, prod_pesoliq, "
                   "prod_pesobruto, prod_controlado) values ('0123', 'QUEIJO PRATO', 'P', 'kg', 1, 1, 1, 'N')");
  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, prod_ecf, "
                   "prod_estatual) values (1, 1, '0123', 'A', 2, 'F1', 1000)");
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto) "
                   "values (1, 1, '0123', 1, 5, 0)");
  cnnBanco.CommitTrans();
  if (motor != "SQLite") cnnBanco.Execute("analyze");
}

inline void preparaBancoComanda(const QString& motor) {
  bancobench::AbreAmostra(motor, QStringLiteral("comanda"),
                          QStringLiteral("comanda 1: %1 produtos").arg(kProdutosComanda),
                          [&motor] { montaComanda(motor); });
}

}  // namespace comandabench
