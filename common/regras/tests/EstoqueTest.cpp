// The stock-movement journal and the deletion of a stock document with its reversal.

#include "common/regras/MovEstoque.h"
#include "common/regras/Regras_Estoque.h"
#include "common/regras/tests/Apoio.h"

#include "common/Sessao.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "tests/support/kit/Session.h"

using FuncoesDiv::GravaMovEstoque;
using Regras_Estoque::rgr_excl_est;

namespace {

class EstoqueTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    intEmpresa = 1;
    intEstab = 1;
  }

  void produto(const QString& codigo, double estoque) {
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_estatual) values (1, 1, ?, ?)",
                     {codigo, estoque});
  }
  void movimento(int indice) {
    cnnBanco.Execute("insert into mov_estoque (emp_codigo, est_codigo, est_indice, prod_codigo) values (1, 1, ?, 'X')",
                     {indice});
  }
  void documento(int docto) {
    cnnBanco.Execute("insert into estoque (emp_codigo, est_codigo, est_docto, est_historico) values (1, 1, ?, 'Composto')",
                     {docto});
  }
  void linha(int docto, int item, const QString& prod, const QString& op, double qtde, const QVariant& indice) {
    cnnBanco.Execute("insert into estoque_detalhe (emp_codigo, est_codigo, est_docto, est_itens, prod_codigo, est_operacao,"
                     " est_quantidade, est_indice) values (1, 1, ?, ?, ?, ?, ?, ?)",
                     {docto, item, prod, op, qtde, indice});
  }
  double estoque(const QString& prod) {
    return apoio::numero("select prod_estatual from produtos_detalhe where prod_codigo = ?", {prod});
  }
  int movimentos(int indice) {
    return apoio::valor("select count(*) from mov_estoque where est_indice = ?", {indice}).toInt();
  }
  int linhas(int docto) {
    return apoio::valor("select count(*) from estoque_detalhe where est_docto = ?", {docto}).toInt();
  }
  int cabecalhos(int docto) { return apoio::valor("select count(*) from estoque where est_docto = ?", {docto}).toInt(); }

  // Document 7: "+" 3 of A, "-" 2 of B, and a line of C (no product row) without a movement.
  void documentoComposto() {
    produto("A", 10);
    produto("B", 5);
    for (int i : {0, 1, 2, 9}) movimento(i);
    documento(7);
    linha(7, 1, "A", "+", 3, 1);
    linha(7, 2, "B", "-", 2, 2);
    linha(7, 3, "C", "+", 1, QVariant::fromValue(nullptr));
    documento(8);
    linha(8, 1, "A", "+", 1, 9);
  }

  void expectFalhaEstoque() {
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.startsWith(
        QStringLiteral("Não foi possível excluir o Lançamento,\n\rverifique tabela de Estoque.\n\r")));
    EXPECT_GT(msgs().shown[0].text.size(), 70) << "the error's description is shown";
    EXPECT_EQ(msgs().shown[0].style, 16);
    EXPECT_EQ(msgs().shown[0].title, "Exclusão Tabela Estoque");
    EXPECT_TRUE(root->readFile("erros20260115.log").contains("Ajustes_Produto.rgr_excl_est"));
  }
};

// ---- GravaMovEstoque

TEST_P(EstoqueTest, InsertsRewritesAndDeletesAMovement) {
  ASSERT_TRUE(GravaMovEstoque("I", 1, 1, 5, "AB'C", 1.5, 22.75, 0, 0, "V", QDate(2026, 1, 10), 123, 0));
  EXPECT_TRUE(strCmd.contains(" 1.5,")) << strCmd.toStdString();
  EXPECT_FALSE(strCmd.contains("AB'C"));
  db::Recordset rs;
  rs.Open("select * from mov_estoque where est_indice = 5", cnnBanco, db::Mode::Static);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.value("prod_codigo").toString(), "AB'C");
  EXPECT_EQ(rs.value("ope_codigo").toString(), "V");
  EXPECT_DOUBLE_EQ(rs.value("ent_qtde").toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(rs.value("ent_valor").toDouble(), 22.75);
  EXPECT_DOUBLE_EQ(rs.value("pc_codigo").toDouble(), 123);
  EXPECT_EQ(rs.value("dat_movto").toDateTime().date(), QDate(2026, 1, 10));
  EXPECT_EQ(rs.value("dat_alteracao").toDateTime().date(), QDate(2026, 1, 15));

  static_cast<ui::FakeClock&>(ui::clock()).set(QDateTime(QDate(2026, 1, 20), QTime(9, 0)));
  ASSERT_TRUE(GravaMovEstoque("U", 1, 1, 5, "Z9", 0, 0, 2, 30.5, "D", QDate(2026, 1, 19), 0, 7));
  rs.Open("select * from mov_estoque where est_indice = 5", cnnBanco, db::Mode::Static);
  EXPECT_EQ(rs.value("prod_codigo").toString(), "Z9");
  EXPECT_EQ(rs.value("ope_codigo").toString(), "D");
  EXPECT_DOUBLE_EQ(rs.value("ent_qtde").toDouble(), 0);
  EXPECT_DOUBLE_EQ(rs.value("sai_valor").toDouble(), 30.5);
  EXPECT_DOUBLE_EQ(rs.value("cc_codigo").toDouble(), 7);
  EXPECT_EQ(rs.value("dat_movto").toDateTime().date(), QDate(2026, 1, 10));
  EXPECT_EQ(rs.value("dat_alteracao").toDateTime().date(), QDate(2026, 1, 20));

  ASSERT_TRUE(GravaMovEstoque("D", 1, 1, 5, {}, 0, 0, 0, 0, {}, {}, 0, 0));
  EXPECT_EQ(movimentos(5), 0);
  EXPECT_TRUE(GravaMovEstoque("D", 1, 1, 5, {}, 0, 0, 0, 0, {}, {}, 0, 0)) << "no row is no error";
  EXPECT_TRUE(GravaMovEstoque("U", 1, 1, 77, "A", 0, 0, 0, 0, "V", {}, 0, 0)) << "no row is no error";
}

TEST_P(EstoqueTest, AFailedStatementOrAnUnknownOperationGivesFalseSilently) {
  EXPECT_FALSE(GravaMovEstoque("X", 1, 1, 5, "A", 0, 0, 0, 0, "V", QDate(2026, 1, 10), 0, 0));
  EXPECT_TRUE(strCmd.isEmpty());
  movimento(5);
  EXPECT_FALSE(GravaMovEstoque("I", 1, 1, 5, "A", 1, 1, 0, 0, "V", QDate(2026, 1, 10), 0, 0)) << "duplicate key";
  EXPECT_FALSE(vb::Err().Description.isEmpty());
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// ---- rgr_excl_est

TEST_P(EstoqueTest, DeletingADocumentReversesEachLineAndDeletesItsMovement) {
  documentoComposto();
  ASSERT_TRUE(rgr_excl_est("1", "1", 7));
  EXPECT_DOUBLE_EQ(estoque("A"), 7);
  EXPECT_DOUBLE_EQ(estoque("B"), 7);
  EXPECT_EQ(apoio::valor("select dat_alteracao from produtos_detalhe where prod_codigo = 'A'").toDateTime().date(),
            QDate(2026, 1, 15));
  EXPECT_EQ(movimentos(1) + movimentos(2), 0);
  EXPECT_EQ(movimentos(0), 0) << "a line without a movement deletes movement 0";
  EXPECT_EQ(movimentos(9), 1);
  EXPECT_EQ(linhas(7) + cabecalhos(7), 0);
  EXPECT_EQ(linhas(8), 1);
  EXPECT_EQ(cabecalhos(8), 1);
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  EXPECT_TRUE(msgs().shown.isEmpty());
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  EXPECT_TRUE(ui::screen().panelText(5).startsWith("Empresa/Estab.: 1/1"));
}

TEST_P(EstoqueTest, ADocumentWithoutLinesLosesItsHeaderOnly) {
  produto("A", 10);
  documento(3);
  ASSERT_TRUE(rgr_excl_est("1", "1", 3));
  EXPECT_EQ(cabecalhos(3), 0);
  EXPECT_DOUBLE_EQ(estoque("A"), 10);
}

TEST_P(EstoqueTest, InsideTheCallersTransactionTheCallerDecides) {
  documentoComposto();
  cnnBanco.BeginTrans();
  cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao) values (5, 'posting')");
  ASSERT_TRUE(rgr_excl_est("1", "1", 7));
  EXPECT_EQ(cnnBanco.transactionLevel(), 1) << "the rule must not commit the caller's transaction";
  cnnBanco.RollbackTrans();
  EXPECT_DOUBLE_EQ(estoque("A"), 10);
  EXPECT_EQ(linhas(7), 3);
  EXPECT_EQ(movimentos(1), 1);
  EXPECT_EQ(apoio::conta("empresa"), 0);
}

TEST_P(EstoqueTest, AFailureUndoesTheRulesChangesAndLeavesTheCallersTransactionUsable) {
  documentoComposto();
  cnnBanco.Execute("drop table mov_estoque");
  cnnBanco.BeginTrans();
  cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao) values (5, 'posting')");
  msgs().answer(ui::OK);
  EXPECT_FALSE(rgr_excl_est("1", "1", 7));
  expectFalhaEstoque();
  EXPECT_EQ(cnnBanco.transactionLevel(), 1);
  EXPECT_DOUBLE_EQ(estoque("A"), 10) << "the first line's reversal is undone";
  cnnBanco.Execute("insert into empresa (emp_codigo, emp_razao) values (6, 'more')");
  cnnBanco.CommitTrans();
  EXPECT_EQ(apoio::conta("empresa"), 2);
  EXPECT_EQ(linhas(7), 3);
  EXPECT_EQ(cabecalhos(7), 1);
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
}

TEST_P(EstoqueTest, AFailureOnItsOwnRollsBackEverything) {
  documentoComposto();
  cnnBanco.Execute("drop table mov_estoque");
  msgs().answer(ui::OK);
  EXPECT_FALSE(rgr_excl_est("1", "1", 7));
  expectFalhaEstoque();
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  EXPECT_DOUBLE_EQ(estoque("A"), 10);
  EXPECT_DOUBLE_EQ(estoque("B"), 5);
}

TEST_P(EstoqueTest, AnUnopenableDocumentIsReportedAfterTheOpeningMessage) {
  cnnBanco.Execute("drop table estoque_detalhe");
  msgs().answer(ui::OK);
  msgs().answer(ui::OK);
  EXPECT_FALSE(rgr_excl_est("1", "1", 7));
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_TRUE(msgs().shown[0].text.startsWith(QStringLiteral("Não foi possível abrir a tabela!")));
  EXPECT_EQ(msgs().shown[1].title, "Exclusão Tabela Estoque");
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
}

VESK_DB_SUITE(EstoqueTest);

}  // namespace
