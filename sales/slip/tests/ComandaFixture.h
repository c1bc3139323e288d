#pragma once
// The order-slip sale screen's test fixture: the sale screens' base (a session on a fresh
// database with one company, a seller, a condition, a price table) with a species, the
// parameters the load and the entry read, and three products (a plain one, a controlled one,
// a weighed one).

#include "sales/slip/frmvenVendasComanda.h"

#include "sales/tests/TelaVendaBase.h"

#include <QLineEdit>

namespace comandatest {

using vb::Currency;

inline Currency Cc(const char* t) { return Currency::parse(QString::fromUtf8(t)); }

class ComandaTela : public telavendatest::TelaVendaBase<frmvenVendasComanda> {
 protected:
  void SetUp() override {
    TelaVendaBase::SetUp();
    if (IsSkipped() || HasFailure()) return;
    strUsuario = "ANA";
    exec("insert into especies (esp_codigo, esp_descricao, esp_desabilitado) values (1, 'DINHEIRO', 'N')");
    for (auto [p, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"102", "C"}, {"05", "S"}, {"14", "Prazo;1"}, {"15", "Recebido (caixa);2"}, {"16", "Cartão;3"},
             {"17", "Contra-Entrega;4"}, {"03", "P"}, {"73", "5102;1"}, {"76", "1"}, {"70", "1"}, {"117", "N"},
             {"128", "N"}, {"74", "1"}, {"111", "N"}, {"112", "0"}, {"113", "N"}, {"114", "0"}, {"94", "N"},
             {"86", "N"}, {"115", "N"}, {"96", "N"}, {"121", "N"}, {"122", "0"}, {"84", "999.99"}, {"123", "N"},
             {"85", "T99"}, {"01", "V"}, {"07", "S"}})
      parametro(6, QString::fromLatin1(p), QString::fromUtf8(v));
    produto("P1", "dipirona 500mg", 2, "N", 10);
    produto("C1", "clonazepam 2mg", 4, "S", 10);
    produto("0123", "queijo prato", 1, "N", 100);
    preco("P1", "2,50", "10");
    preco("C1", "12,00", "0");
    preco("0123", "5,00", "0");
  }
  // A parameter set again replaces its row.
  void parametro(int t, const QString& p, const QString& v) {
    cnnBanco.Execute("delete from parametros where par_tabela = ? and par_posicao = ?", {t, p});
    TelaVendaBase::parametro(t, p, v);
  }
  void produto(const QString& cod, const QString& descr, int departamento, const QString& controlado, int estoque) {
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_pesoliq, prod_pesobruto, "
                     "prod_controlado) values (?, ?, 'P', 'cx ', 0.2, 0.25, ?)",
                     {cod, descr, controlado});
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, "
                     "prod_ecf, prod_estatual) values (1, 1, ?, 'A', ?, 'F1 ', ?)",
                     {cod, departamento, estoque});
  }
  // Types a code or text into the product field and presses Enter, as the cashier does.
  void digita(frmvenVendasComanda* w, const QString& texto) {
    w->tdbDescricao->setFocus();
    w->tdbDescricao->setText(texto);
    shelltest::tecla(w->tdbDescricao, Qt::Key_Return);
  }
  QString celula(frmvenVendasComanda* w, int linha, int coluna) { return w->venda.XAItens(linha, coluna).toString(); }
};

}  // namespace comandatest
