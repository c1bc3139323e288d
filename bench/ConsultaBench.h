#pragma once
// The counter sale consultation's sample (50,000 orders; order 1/A with 150 item lines, 12
// instalments, 10 species rows, 20 returned lines and 5 fees) and the counter window that
// shows it, shared by the benchmarks that show a stored sale.

#include "bench/BancoBench.h"
#include "bench/JanelaBench.h"
#include "platform/widgets/CaixaMascara.h"
#include "sales/counter/frmvenVendas.h"

#include <QDateTime>
#include <QLineEdit>
#include <memory>

namespace consultabench {

inline constexpr int kPedidosConsulta = 50000;
inline const char* const kClienteConsulta = "111.444.777-35";

inline void parametroConsulta(int t, const char* p, const char* v) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                   {t, QString::fromLatin1(p), QString::fromLatin1(v)});
}

// The sample's rows, written once into the kept sample (see bancobench::AbreAmostra).
inline void montaConsulta(const QString& motor) {
  const auto [serie, de] = bancobench::SerieDe(motor, kPedidosConsulta);
  cnnBanco.BeginTrans();
  cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia, emp_uf) values (1, 'Drogaria Teste Ltda.', 'Teste', 'PE')");
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_desabilitado) values (1, 1, 'Loja Centro', 'N')");
  cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values (1, 7, 'ANA', 'V', 'N')");
  cnnBanco.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) values (1, '5102', ' ', 'VENDA', 1, 'N')");
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 1, 'A VISTA', 'N')");
  cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, 1, 'BALCAO', 'N')");
  cnnBanco.Execute("insert into especies (esp_codigo, esp_descricao, esp_desabilitado) values (1, 'DINHEIRO', 'N')");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_uf, cf_status) values (?, 'JOAO', 'PE', 4)", {kClienteConsulta});
  parametroConsulta(6, "123", "N");
  parametroConsulta(6, "12", "5102; ");
  parametroConsulta(3, "11", "R$");
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values ('P1', 'PRODUTO', 'P', 'cx')");
  // Order 1 is the rich sale; the others fill the search.
  cnnBanco.Execute(serie + "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, col_codigo, "
                           "ped_status, ped_emissao, ped_data, cpr_num, tab_codigo, ped_subtotal, ped_total, login_id, movto_seq) "
                           "select 1, 1, i, 'A', '" + QString::fromLatin1(kClienteConsulta) +
                           "', 7, 2, '2026-03-01 00:00:00', '2026-03-01 00:00:00', 1, 1, 100, 100, 'ana', 9" + de);
  for (int i = 1; i <= 150; ++i)
    cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                     "item_descr, item_vlunit, item_qtde, item_subtotal, item_total) values (1, 1, 1, 'A', ?, 'P1', 'PRODUTO', 1, 1, 1, 1)",
                     {i});
  for (int i = 1; i <= 12; ++i)
    cnnBanco.Execute("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, parc_vencto, "
                     "parc_valor, parc_condicao) values (1, 1, 1, 'A', ?, ?, 10, ?)",
                     {i, QDate(2026, 3, 1).addDays(30 * i), i == 1 ? "000000002" : "000000001"});
  const QDateTime carimbo(QDate(2026, 3, 1), QTime(9, 0));
  cnnBanco.Execute("insert into mov_caixa (emp_codigo, login_id, cx_data, odc_num, movto_seq) values (1, 'ana', ?, 1, 9)", {carimbo});
  for (int i = 1; i <= 10; ++i)
    cnnBanco.Execute("insert into mov_caixa_esp (emp_codigo, login_id, cx_data, esp_codigo, esp_valor) values (1, 'ana', ?, 1, 1)",
                     {carimbo});
  cnnBanco.Execute("insert into pedidos_manut (emp_codigo, est_codigo, ped_numero, ped_compl, man_valor) values (1, 1, 1, 'A', 20)");
  for (int i = 1; i <= 20; ++i)
    cnnBanco.Execute("insert into pedidos_manut_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                     "man_valunit, man_qtde, man_total) values (1, 1, 1, 'A', ?, 'P1', 1, 1, 1)",
                     {i});
  for (int i = 1; i <= 5; ++i)
    cnnBanco.Execute("insert into pedidos_imp (emp_codigo, est_codigo, ped_numero, ped_compl, tax_codigo, ped_descricao, "
                     "ped_aliquota, ped_valor, ped_tipo) values (1, 1, 1, 'A', ?, 'TAXA', 1, 1, 'N')",
                     {i});
  cnnBanco.CommitTrans();
  if (motor != "SQLite") cnnBanco.Execute("analyze");
}

inline void preparaBancoConsulta(const QString& motor) {
  bancobench::AbreAmostra(motor, QStringLiteral("consulta"),
                          QStringLiteral("consulta 1: %1 pedidos").arg(kPedidosConsulta),
                          [&motor] { montaConsulta(motor); });
}

// The counter window showing the stored sale 1/A (found by Procurar).
inline std::unique_ptr<frmvenVendas> abreConsulta() {
  bancobench::MenuPrincipal();
  auto w = std::make_unique<frmvenVendas>();
  w->Cupom_NF = QStringLiteral("C");
  w->Form_Activate();
  w->Limpar();
  w->tdbNumPed->setTexto(QStringLiteral("1"));
  w->tdbComplemto->setText(QStringLiteral("A"));
  w->Procurar();
  return w;
}

}  // namespace consultabench
