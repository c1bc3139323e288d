#pragma once
// The counter-sale window's test fixture: a session on a fresh database with one company,
// salesperson, two natures of operation, a condition, a price table, fees, the parameters the
// load reads and two products; the windows it opens are closed after each test.

#include "sales/counter/frmvenVendas.h"

#include "common/FuncoesDiv.h"
#include "common/shell/tests/ShellFixture.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Currency.h"

#include <QPointer>

namespace vendastelatest {

using vb::Currency;

inline Currency C(const char* t) { return Currency::parse(QString::fromUtf8(t)); }

class VendaTela : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    relogio = std::make_shared<ui::FakeClock>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    relogioAntigo = ui::setClock(relogio);
    janelaPrincipal();
    intEmpresa = 1;
    intEstab = 1;
    estabelecimento(1, 1, "Loja Centro");
    exec("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values (1, 7, 'ANA', 'V', 'N')");
    exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) values (1, '5102', ' ', 'VENDA', 1, 'N')");
    exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) values (1, '5102', '1', 'VENDA 1', 1, 'N')");
    exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado) values (1, 1, 'A VISTA', 'N')");
    exec("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (1, 1, 'BALCAO', 'N')");
    exec("insert into taxas (emp_codigo, est_codigo, tax_codigo, tax_descricao, tax_aliquota, tax_tipo, tax_desabilitado) values (1, 1, 3, 'INSS', 5, 'S', 'N')");
    exec("insert into taxas (emp_codigo, est_codigo, tax_codigo, tax_descricao, tax_aliquota, tax_tipo, tax_desabilitado) values (1, 1, 4, 'VELHA', 2, 'N', 'S')");
    parametro(6, "94", "N");
    parametro(6, "123", "N");
    parametro(6, "85", "T99");
    parametro(6, "110", "N");
    parametro(6, "84", "999.99");
    parametro(6, "86", "N");
    parametro(6, "01", "V");
    parametro(6, "1111", "A");
    parametro(3, "11", "R$");
    produto("P1", "DIPIRONA 500MG", "P", "cx", 0, "0,2", "0,25", 10);
    produto("S1", "APLICACAO", "S", "un", 0, "0", "0", 0);
    preco("P1", "2,50", "10");
    preco("S1", "100", "0");
  }
  void TearDown() override {
    for (QWidget* w : abertas)
      if (w) {
        testkit::messages().answerAll();
        w->close();
        delete w;
      }
    if (relogioAntigo) ui::setClock(relogioAntigo);
    ShellTest::TearDown();
  }
  void exec(const char* sql) { cnnBanco.Execute(QString::fromUtf8(sql)); }
  void parametro(int t, const QString& p, const QString& v) {
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                     {t, p, v});
  }
  void produto(const QString& cod, const QString& descr, const QString& tipo, const QString& un, int calcpeso,
               const char* liq, const char* bruto, int estoque) {
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_calcpeso, prod_pesoliq, "
                     "prod_pesobruto) values (?, ?, ?, ?, ?, ?, ?)",
                     {cod, descr, tipo, un, calcpeso, C(liq).toDouble(), C(bruto).toDouble()});
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, "
                     "prod_ecf, prod_estatual) values (1, 1, ?, 'A', 2, 'F1', ?)",
                     {cod, estoque});
  }
  void preco(const QString& cod, const char* valor, const char* desconto) {
    cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor, pre_desconto) "
                     "values (1, 1, ?, 1, ?, ?)",
                     {cod, C(valor).toDouble(), C(desconto).toDouble()});
  }
  frmvenVendas* abre() {
    auto* w = new frmvenVendas;
    abertas << w;
    return w;
  }
  std::shared_ptr<ui::FakeClock> relogio;
  std::shared_ptr<ui::Clock> relogioAntigo;
  QList<QPointer<frmvenVendas>> abertas;
};

}  // namespace vendastelatest
