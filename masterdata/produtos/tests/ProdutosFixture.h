#pragma once
// The product master's tests: the master-data main window with its windows registered
// (the register windows' fixture), and the rows the product and price windows read.

#include "masterdata/tests/CadastroFixture.h"

namespace produtostest {

// The line break of the register's messages.
inline const QString kQuebra = QString(QChar(10)) + QChar(13);

class ProdutosTest : public cadastrotest::CadastroTest {
 protected:
  // Finds the product by its code and shows it.
  template <class W>
  static void mostra(W* w, const QString& codigo) {
    w->Limpar();
    w->tdbCodigo->setText(codigo);
    w->Procurar();
  }
  void produto(const QString& codigo, const QString& descricao, const QString& tipo = "P", const QString& unidade = "un") {
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values (?, ?, ?, ?)",
                     {codigo, descricao, tipo, unidade});
  }
  void detalhe(int emp, int est, const QString& codigo, double estini, const QDate& dtestini, double estatual) {
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_estini, prod_dtestini,"
                     " prod_estatual) values (?, ?, ?, ?, ?, ?)",
                     {emp, est, codigo, estini, QDateTime(dtestini, QTime(0, 0)), estatual});
  }
  // A price table of company `emp`.
  void tabela(int emp, int codigo, const QString& descr, const QVariant& flag = "N") {
    cnnBanco.Execute("insert into tab_precos (emp_codigo, tab_codigo, tab_descr, tab_desabilitado) values (?, ?, ?, ?)",
                     {emp, codigo, descr, flag});
  }
  // Price table 1 (the base price) of both companies: the product's own save writes into it.
  void tabelasBase() {
    for (int emp : {1, 2}) tabela(emp, 1, "BASE");
  }
  void parte(const QString& docto, const QString& nome = "Parte") {
    cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values (?, ?)", {docto, nome});
  }
  QVariant detalheDe(const char* coluna, int emp, int est, const QString& codigo) {
    return valor(QString("select %1 from produtos_detalhe where emp_codigo = ? and est_codigo = ? and prod_codigo = ?")
                     .arg(coluna),
                 {emp, est, codigo});
  }
  QVariant preco(int emp, int est, const QString& codigo, int tabela) {
    return valor("select pre_valor from precos where emp_codigo = ? and est_codigo = ? and prod_codigo = ? and tab_codigo = ?",
                 {emp, est, codigo, tabela});
  }
};

// Establishment 1 of company 1 and the product A1 in the register.
class LojaCentroTest : public ProdutosTest {
 protected:
  void SetUp() override {
    ProdutosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    estabelecimento(1, 1, "Loja Centro");
    produto("A1", "ANALGESICO");
  }
};

// The product windows' company 1 with its two shops, establishments 1 and 2.
class DuasLojasTest : public ProdutosTest {
 protected:
  void SetUp() override {
    ProdutosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    estabelecimento(1, 1, "Loja Centro");
    estabelecimento(1, 2, "Loja Bairro");
  }
};

}  // namespace produtostest
