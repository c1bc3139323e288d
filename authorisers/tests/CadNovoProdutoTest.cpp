// The quick product registration of the order-slip sale: its refusals, and the three rows
// written together for the current company and establishment or not at all.

#include "authorisers/frmCadNovoProduto.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/CaixaNumero.h"
#include "tests/support/kit/Session.h"

#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>

namespace {

class CadNovoProdutoTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped()) return;
    intEmpresa = 3;
    intEstab = 4;
  }
  void preenche(frmCadNovoProduto& w, const QString& codigo, const QString& descricao, const QString& preco) {
    w.tdbCodigo->setText(codigo);
    w.tdbDescricao->setText(descricao);
    w.tdbPreco->clear();
    QTest::keyClicks(w.tdbPreco, preco);
  }
  int conta(const QString& tabela, const QString& codigo) {
    db::Recordset rs;
    rs.Open("select count(*) from " + tabela + " where prod_codigo = ?", cnnBanco, db::Mode::Static, {codigo});
    return rs.value(0).toInt();
  }
};

TEST_P(CadNovoProdutoTest, Recusas) {
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values ('EXISTE', 'X', 'P', 'UN')");
  frmCadNovoProduto w;
  w.show();
  struct Caso {
    QString codigo, descricao, preco, mensagem;
    QWidget* foco;
  };
  const Caso casos[] = {
      {"", "DIPIRONA", "1,00", "Informe o código do produto", w.tdbCodigo},
      {"NOVO", "", "1,00", "Informe a descrição do produto", w.tdbDescricao},
      {"NOVO", "DIPIRONA", "", "Informe o preço do produto", w.tdbPreco},
      {"NOVO", "DIPIRONA", "0", "Informe o preço do produto", w.tdbPreco},
      {"NOVO", "DIPIRONA", "-2,00", "O preço do produto não pode ser negativo.", w.tdbPreco},
      {"EXISTE", "OUTRA", "9,99", "Código já cadastrado.", w.tdbCodigo},
  };
  for (const Caso& c : casos) {
    msgs().reset();
    msgs().answer(ui::OK);
    preenche(w, c.codigo, c.descricao, c.preco);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    ASSERT_EQ(msgs().shown.size(), 1) << c.mensagem.toStdString();
    EXPECT_EQ(msgs().shown[0].text, c.mensagem);
    EXPECT_EQ(msgs().shown[0].style, ui::Information);
    EXPECT_EQ(w.focusWidget(), c.foco) << c.mensagem.toStdString();
    EXPECT_TRUE(w.isVisible());
  }
  EXPECT_EQ(conta("produtos", "NOVO"), 0);
  EXPECT_EQ(conta("precos", "EXISTE"), 0);
}

TEST_P(CadNovoProdutoTest, GravaOsTresRegistrosDaEmpresaAtual) {
  frmCadNovoProduto w;
  w.show();
  preenche(w, "7891234", "DIPIRONA 500MG", "12,34");
  msgs().answer(ui::OK);
  QTest::mouseClick(w.Command1, Qt::LeftButton);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Produto cadastrado.");
  EXPECT_EQ(w.result(), QDialog::Accepted);
  db::Recordset rs;
  rs.Open("select p.prod_descr, p.prod_descr_det, p.prod_unidade, p.prod_tipo, d.emp_codigo, d.est_codigo, "
          "d.prod_situacao, r.tab_codigo, r.pre_valor from produtos p, produtos_detalhe d, precos r "
          "where p.prod_codigo = ? and d.prod_codigo = p.prod_codigo and r.prod_codigo = p.prod_codigo",
          cnnBanco, db::Mode::Static, {"7891234"});
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.value(0).toString(), "DIPIRONA 500MG");
  EXPECT_EQ(rs.value(1).toString(), "DIPIRONA 500MG");
  EXPECT_EQ(rs.value(2).toString(), "UN");
  EXPECT_EQ(rs.value(3).toString(), "P");
  EXPECT_EQ(rs.value(4).toInt(), 3);
  EXPECT_EQ(rs.value(5).toInt(), 4);
  EXPECT_EQ(rs.value(6).toString(), "A");
  EXPECT_EQ(rs.value(7).toInt(), 1);
  EXPECT_DOUBLE_EQ(rs.value(8).toDouble(), 12.34);
}

TEST_P(CadNovoProdutoTest, FalhaNoPrecoNaoDeixaProdutoSemPreco) {
  // a price row already there for the code makes the third insert fail
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (3, 4, 'ORFAO', 1, 1)");
  frmCadNovoProduto w;
  w.show();
  preenche(w, "ORFAO", "PRODUTO", "5,00");
  msgs().answer(ui::OK);
  QTest::mouseClick(w.Command1, Qt::LeftButton);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("O produto não foi cadastrado: ")) << msgs().shown[0].text.toStdString();
  EXPECT_EQ(conta("produtos", "ORFAO"), 0);
  EXPECT_EQ(conta("produtos_detalhe", "ORFAO"), 0);
  EXPECT_EQ(conta("precos", "ORFAO"), 1);
  EXPECT_TRUE(w.isVisible());
}

VESK_DB_SUITE(CadNovoProdutoTest);

}  // namespace
