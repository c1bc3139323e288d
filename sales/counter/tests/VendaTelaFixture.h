#pragma once
// The counter-sale window's test fixture: the sale screens' base (a session on a fresh database
// with one company, a seller, a condition, a price table) with two natures of operation, fees,
// the parameters the load reads and two products.

#include "sales/counter/frmvenVendas.h"

#include "sales/tests/TelaVendaBase.h"

#include <QPointer>

namespace vendastelatest {

using vb::Currency;

inline Currency C(const char* t) { return Currency::parse(QString::fromUtf8(t)); }

class VendaTela : public telavendatest::TelaVendaBase<frmvenVendas> {
 protected:
  void SetUp() override {
    TelaVendaBase::SetUp();
    if (IsSkipped() || HasFailure()) return;
    exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) values (1, '5102', ' ', 'VENDA', 1, 'N')");
    exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) values (1, '5102', '1', 'VENDA 1', 1, 'N')");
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
  // What the payment and recording tests take of a shop: the kinds of the plan's instalments
  // (6/"14" to 6/"16"), the company in PE and the species DINHEIRO (1) and CARTAO (2).
  void pagamentosDaLoja() {
    parametro(6, "14", "Prazo;1");
    parametro(6, "15", "Recebido (caixa);2");
    parametro(6, "16", "Cartão;3");
    exec("update empresa set emp_uf = 'PE' where emp_codigo = 1");
    exec("insert into especies (esp_codigo, esp_descricao, esp_desabilitado) values (1, 'DINHEIRO', 'N')");
    exec("insert into especies (esp_codigo, esp_descricao, esp_desabilitado) values (2, 'CARTAO', 'N')");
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
  // Every row of the query, its columns joined by '|' (Null as "-").
  QStringList todas(const QString& sql) {
    db::Recordset rs;
    rs.Open(sql, cnnBanco, db::Mode::Static, {});
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList v;
      for (int i = 0; i < rs.fieldCount(); ++i) v << (rs.value(i).isNull() ? "-" : rs.value(i).toString());
      r << v.join('|');
    }
    return r;
  }
};

}  // namespace vendastelatest
