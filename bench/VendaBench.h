#pragma once
// The counter sale's sample (a catalogue of 20,000 products, a customer, the lists the window's
// load needs) and its sale window with 200 lines typed in, shared by the benchmarks that type a
// line at the counter; the line typed and taken out again.

#include "bench/BancoBench.h"
#include "bench/JanelaBench.h"
#include "customers/ZeltoBrumo.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/frmvenVendas.h"

#include <QLineEdit>
#include <QTabWidget>
#include <memory>

namespace vendabench {

// The product P<codigo> typed on the item line and included, as a person does.
inline void DigitaLinha(frmvenVendas& w, int codigo) {
  w.tdbCodigo->setText(QStringLiteral("P%1").arg(codigo));
  w.leprodutos();
  w.tdbQtde->setDinheiro(vb::Currency(1));
  w.Incluir();
}

// The last line taken out as the grid is told of it.
inline void TiraUltimaLinha(frmvenVendas& w) {
  const int r = w.xaVendaItens.UpperBound(1);
  w.xaVendaItens.Delete(1, r);
  w.grdItens->LinhasExcluidas(r, r);
  bancobench::Assenta();
}

inline constexpr int kProdutosVenda = 20000;  // the catalogue
inline constexpr int kLinhasVenda = 200;      // lines already in the sale
inline const char* const kClienteVenda = "111.444.777-35";

inline void parametroVenda(int t, const char* p, const char* v) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                   {t, QString::fromLatin1(p), QString::fromLatin1(v)});
}

// The sample's rows, written once into the kept sample (see bancobench::AbreAmostra).
inline void montaVenda(const QString& motor) {
  const auto [serie, de] = bancobench::SerieDe(motor, kProdutosVenda);
  cnnBanco.BeginTrans();
  cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (1, 'Drogaria Teste Ltda.', 'Teste')");
  cnnBanco.Execute("insert into estabelecimentos (emp_codigo, est_codigo, est_fantasia, est_desabilitado) values (1, 1, 'Loja Centro', 'N')");
  cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values (1, 7, 'ANA', 'V', 'N')");
  cnnBanco.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) values (1, '5102', ' ', 'VENDA', 1, 'N')");
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 1, 'A VISTA', 'N')");
  cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, 1, 'BALCAO', 'N')");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_uf, cf_status) values (?, 'JOAO', 'PE', 4)", {kClienteVenda});
  cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, cf_comissao) values (?, 1, 1, 0)", {kClienteVenda});
  cnnBanco.Execute("insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num, com_porc) values (1, 7, 2, 1, 1, 3)");
  parametroVenda(6, "94", "N");
  parametroVenda(6, "123", "N");
  parametroVenda(6, "85", "T99");
  parametroVenda(6, "110", "N");
  parametroVenda(6, "84", "999.99");
  parametroVenda(6, "86", "N");
  parametroVenda(6, "01", "V");
  parametroVenda(6, "1111", "A");
  parametroVenda(3, "11", "R$");
  cnnBanco.Execute(serie + "insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_calcpeso, "
                           "prod_pesoliq, prod_pesobruto) select 'P' || i, 'PRODUTO ' || i, 'P', 'cx', 0, 0.2, 0.25" + de);
  cnnBanco.Execute(serie + "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, "
                           "prod_ecf, prod_estatual) select 1, 1, 'P' || i, 'A', 2, 'F1', 1000" + de);
  cnnBanco.Execute(serie + "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto)"
                           " select 1, 1, 'P' || i, 1, (i % 1000) + 0.25, 10" + de);
  cnnBanco.Execute(serie + "insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_uf, imp_icms, imp_redicms, "
                           "imp_sittrib, imp_icms_2, imp_redicms_2, imp_sittrib2, imp_aipi, imp_vipi, imp_clasfiscal) "
                           "select 1, 1, 'P' || i, 'PE', 17, 0, '000', 12, 10, '020', 5, 1, '3004'" + de);
  cnnBanco.CommitTrans();
  if (motor != "SQLite") cnnBanco.Execute("analyze");
}

// The catalogue, the customer and the lists the window's load needs, once per engine.
inline void preparaBancoVenda(const QString& motor) {
  bancobench::AbreAmostra(motor, QStringLiteral("venda"),
                          QStringLiteral("venda 1: %1 produtos").arg(kProdutosVenda),
                          [&motor] { montaVenda(motor); });
}

// A sale window on the items page with the customer and kLinhasVenda lines typed in, kept open
// from one run of a case to the next (bancobench::JanelaGuardada).
inline bancobench::JanelaGuardada<frmvenVendas> venda(const QString& motor) {
  return {motor.toStdString(), {[] {
            bancobench::MenuPrincipal();
            auto w = std::make_unique<frmvenVendas>();
            w->resize(1000, 700);
            w->show();
            w->ucsCliFor->setDocto(kClienteVenda);
            w->tabDados->setCurrentIndex(1);
            QApplication::processEvents();
            for (int i = 1; i <= kLinhasVenda; ++i) DigitaLinha(*w, i);
            return w;
          }}};
}

}  // namespace vendabench
