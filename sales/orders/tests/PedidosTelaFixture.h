#pragma once
// The order window's test fixture: the counter-sale screens' fixture (company, seller,
// natures, condition "A VISTA", price table, products P1 and S1) with the order windows a
// test opens, closed after it; a walk-in quote typed on the items page; the stored order's
// three tables read as text for before-and-after comparisons.

#include "sales/orders/frmvenPedidos.h"
#include "sales/orders/tests/DigitaPedido.h"

#include "sales/counter/tests/VendaTelaFixture.h"

#include "customers/ZeltoBrumo.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>

namespace pedidostelatest {

using vendastelatest::C;

class PedidosTela : public vendastelatest::VendaTela {
 protected:
  void TearDown() override {
    for (frmvenPedidos* w : pedidos)
      if (w) {
        testkit::messages().answerAll();
        w->close();
        delete w;
      }
    VendaTela::TearDown();
  }
  frmvenPedidos* abrePedidos() {
    auto* w = new frmvenPedidos;
    pedidos << w;
    return w;
  }
  QString um(const QString& sql) {
    db::Recordset rs;
    rs.Open(sql, cnnBanco, db::Mode::Static, {});
    QStringList v;
    if (!rs.Eof())
      for (int i = 0; i < rs.fieldCount(); ++i) v << (rs.value(i).isNull() ? "-" : rs.value(i).toString());
    return v.join('|');
  }
  // The rows of the order's three tables, in key order.
  QStringList tabelas() {
    return todas("select * from pedidos order by ped_numero, ped_compl") +
           todas("select * from pedidos_itens order by ped_numero, item_numero") +
           todas("select * from pedidos_parcelas order by ped_numero, parc_numero");
  }
  // A walk-in quote of two lines of P1, typed on the items page.
  void digitaOrcamento(frmvenPedidos* w, int numero) {
    DigitaCabecalhoPedido(*w, numero, 0, QDate(2026, 3, 10));
    for (const char* qtde : {"2", "3"}) ASSERT_TRUE(DigitaLinhaPedido(*w, "p1", C(qtde)));
  }
  // A payment condition with its terms in days (read by a window opened afterwards).
  void condicao(int numero, const char* descricao, const char* carencia, const char* apartir, QList<int> prazos,
                const char* operacao = "+", int valor = 0) {
    cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_desabilitado, cpr_operacao, cpr_valor, "
                     "cpr_carencia, cpr_apartir, cpr_dia_mes, cpr_vencto) values (1, ?, ?, 'N', ?, ?, ?, ?, 'D', 'S')",
                     {numero, descricao, operacao, valor, carencia, apartir});
    for (int i = 0; i < prazos.size(); ++i)
      cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo) values (1, ?, ?, ?)",
                       {numero, i + 1, prazos[i]});
  }
  QList<QPointer<frmvenPedidos>> pedidos;
};

}  // namespace pedidostelatest
