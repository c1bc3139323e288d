// The deletion rules of the master-data registers: refusals by the first table in use,
// deletions, questions, transactions and failures.

#include "masterdata/RegrasExclusao.h"

#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "tests/support/kit/Session.h"

#include <functional>

using namespace Regras_Estoque;
using namespace Regras_Cadastro;

namespace {

int conta(const QString& sql) {
  db::Recordset rs;
  rs.Open(sql, cnnBanco, db::Mode::Static, {});
  return rs.Eof() ? -1 : rs.value(0).toInt();
}

class RegrasExclusaoTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    intEmpresa = 1;
    intEstab = 1;
  }
  void sql(const QString& s) { cnnBanco.Execute(s); }
  void expectFim() {
    EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
    EXPECT_TRUE(ui::screen().panelText(5).startsWith("Empresa/Estab.: 1/1"));
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  }
};

struct Caso {
  const char* nome;
  QStringList linhas;          // the row and, for a refusal, what refers to it
  std::function<bool()> regra;
  QString alvo;                // counts the row the rule deletes
  QString recusa;              // empty: the rule deletes
  QString titulo = QStringLiteral("Exclusão");
};

const QString DEP = "insert into departamentos (emp_codigo, dep_codigo) values (1, 5)";
const QString EMP = "insert into empresa (emp_codigo, emp_cgc) values (3, '11.111.111/0001-11')";
const QString COLAB = "insert into colaboradores (emp_codigo, col_codigo) values (1, 7)";

std::vector<Caso> casos() {
  const QString dep = "select count(*) from departamentos where emp_codigo = 1 and dep_codigo = 5";
  const QString emp = "select count(*) from empresa where emp_codigo = 3";
  const QString colab = "select count(*) from colaboradores where emp_codigo = 1 and col_codigo = 7";
  return {
      {"department used by a product", {DEP, "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo) values (1, 2, 'A', 5)"},
       [] { return rgr_excl_dep("1", "5"); }, dep,
       "Existe(m) produto(s) cadastrado(s) nesse departamento! Exclusão não permitida!"},
      {"department used by a commission", {DEP, "insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num) values (1, 1, 5, 1, 1)"},
       [] { return rgr_excl_dep("1", "5"); }, dep,
       "Existe(m) comissão(ões) cadastrada(s) nesse departamento! Exclusão não permitida!"},
      {"department used in another company only", {DEP, "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo) values (2, 1, 'A', 5)"},
       [] { return rgr_excl_dep("1", "5"); }, dep, {}},
      {"especificação row used by a product of any company",
       {"insert into especificacoes (emp_codigo, esp_codigo) values (1, 4)", "insert into produtos (prod_codigo, esp_codigo) values ('X', 4)"},
       [] { return rgr_excl_especificacoes("1", "4"); }, "select count(*) from especificacoes",
       "Existe(m) produto(s) cadastrado(s) com esta especificação! Exclusão não permitida!"},
      {"company with cheques and routes: cheques first",
       {EMP, "insert into cheques (emp_codigo) values (3)", "insert into rotas (emp_codigo) values (3)"},
       [] { return rgr_excl_emp("11.111.111/0001-11"); }, emp,
       "Existe(m) cheque(s) pré-datado(s) para essa empresa! Exclusão não permitida!", "Exclusão de empresa"},
      {"company with rows only outside the probed tables", {EMP, "insert into cheques (emp_codigo) values (1)"},
       [] { return rgr_excl_emp("11.111.111/0001-11"); }, emp, {}},
      {"establishment with prices",
       {"insert into estabelecimentos (emp_codigo, est_codigo) values (1, 2)",
        "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo) values (1, 2, 'A', 1)"},
       [] { return rgr_excl_estab("2", "1"); }, "select count(*) from estabelecimentos where est_codigo = 2",
       "Existe(m) preco(s) de produtos cadastrado(s) para esse estabelecimento! Exclusão não permitida!",
       "Exclusão de Estabelecimento"},
      {"establishment whose number another company uses",
       {"insert into estabelecimentos (emp_codigo, est_codigo) values (1, 2)", "insert into entrada (emp_codigo, est_codigo) values (2, 2)"},
       [] { return rgr_excl_estab("2", "1"); }, "select count(*) from estabelecimentos where est_codigo = 2", {}},
      {"cash operation used by a cash movement",
       {"insert into operacoes_dc (odc_num, odc_tipo) values (9, 'C')", "insert into mov_caixa (emp_codigo, login_id, cx_data, odc_num) values (2, 'ana', '2026-01-15 10:00:00', 9)"},
       [] { return rgr_excl_odc("9", "C"); }, "select count(*) from operacoes_dc",
       "Existe movimentação de caixa com essa operação! Exclusão não permitida!", "Exclusão de Operação"},
      {"cash operation used only by bank movements",
       {"insert into operacoes_dc (odc_num, odc_tipo) values (9, 'C')", "insert into mov_bancos (emp_codigo, odc_num) values (1, 9)"},
       [] { return rgr_excl_odc("9", "C"); }, "select count(*) from operacoes_dc", {}},
      {"bank operation used by a bank movement",
       {"insert into operacoes_dc (odc_num, odc_tipo) values (9, 'B')", "insert into mov_bancos (emp_codigo, odc_num) values (1, 9)"},
       [] { return rgr_excl_odc("9", "B"); }, "select count(*) from operacoes_dc",
       "Existe movimentação bancária com essa operação! Exclusão não permitida!", "Exclusão de Operação"},
      {"condition named only as a purchase condition",
       {"insert into cond_pagto (emp_codigo, cpr_num) values (1, 3)",
        "insert into clifor_fat (cf_docto, emp_codigo, est_codigo, cpr_numcompra) values ('D', 1, 1, 3)"},
       [] { return rgr_excl_cpr(1, "3"); }, "select count(*) from cond_pagto",
       "Existe(m) cliente(s) com esta condição de pagamento! Exclusão não permitida!", "Exclusão de condição"},
      {"fiscal class taxed only in another company",
       {"insert into clasfiscal (emp_codigo, cf_codigo) values (1, '0101')", "insert into impostos (emp_codigo, imp_clasfiscal) values (2, '0101')"},
       [] { return rgr_excl_cf("1", "0101"); }, "select count(*) from clasfiscal", {}},
      {"nature of operation on an order",
       {"insert into nat_operacao (emp_codigo, no_codigo, no_comp) values (1, '5102', 'A')",
        "insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_natoper, ped_nocomp) values (1, 1, 1, 'X', '5102', 'A')"},
       [] { return rgr_excl_no(1, "5102", "A"); }, "select count(*) from nat_operacao",
       "Existe(m) pedidos dessa natureza de operação fiscal! Exclusão não permitida!"},
      {"document type on a payable of another company",
       {"insert into tipo_docto (tip_codigo) values (2)", "insert into pagar (emp_codigo, tip_codigo) values (5, 2)"},
       [] { return rgr_excl_tip("2"); }, "select count(*) from tipo_docto",
       "Esse Tipo de Documento está associado na Tabela de Títulos a Pagar ! Exclusão não permitida!",
       "Exclusão de Tipo de Documento"},
      {"species with cash entries",
       {"insert into especies (esp_codigo) values (1)", "insert into mov_caixa_esp (esp_codigo) values (1)"},
       [] { return rgr_excl_especie(1); }, "select count(*) from especies",
       "Existem lançamentos para esta espécie! Exclusão não permitida!", "Exclusão de Espécie"},
      {"terminal, no probe", {"insert into pos (emp_codigo, est_codigo, pos_numero) values (1, 1, 4)"},
       [] { return rgr_excl_pos(1, 1, 4); }, "select count(*) from pos", {}},
      {"collaborator only the buyer of a billing row",
       {COLAB, "insert into clifor_fat (cf_docto, emp_codigo, est_codigo, com_codigo) values ('D', 1, 1, 7)"},
       [] { return rgr_excl_colab("1", "7", "A"); }, colab,
       "Existe(m) dados para faturamento cadastrados para esse colaborador! Exclusão não permitida!",
       "Exclusão de Colaborador"},
      {"collaborator with payables of another company", {COLAB, "insert into pagar (emp_codigo, pag_comprador) values (2, 7)"},
       [] { return rgr_excl_colab("1", "7", "A"); }, colab, {}},
      {"agreement with a customer",
       {"insert into convenios (emp_codigo, conv_docto) values (1, 'C1')",
        "insert into clifor_fat (cf_docto, emp_codigo, est_codigo, conv_docto) values ('D', 1, 1, 'C1')"},
       [] { return rgr_excl_conv("1", "C1"); }, "select count(*) from convenios",
       "Existem Clientes para esse convênio. Exclusão não permitida!"},
      {"group of a party", {"insert into grupo (gru_codigo) values (3)", "insert into clifor (cf_docto, gru_codigo) values ('D', 3)"},
       [] { return rgr_excl_gru("3"); }, "select count(*) from grupo",
       "Existem participantes com esse grupo! Exclusão não permitida!", "Exclusão de grupos"},
      {"agreement company of a party",
       {"insert into conveniadas (con_codigo) values (8)", "insert into clifor (cf_docto, con_codigo) values ('D', 8)"},
       [] { return rgr_excl_EmpConv("8"); }, "select count(*) from conveniadas",
       "Existe(m) cliente(s) cadastrado(s) com esta empresa! Exclusão não permitida!"},
      {"physician, no probe", {"insert into medicos (med_codigo) values (6)"}, [] { return rgr_excl_medicos("6"); },
       "select count(*) from medicos", {}},
  };
}

TEST_P(RegrasExclusaoTest, EachRuleRefusesAtItsFirstTableInUseOrDeletes) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.nome);
    msgs().reset();
    for (const QString& s : c.linhas) sql(s);
    if (!c.recusa.isEmpty()) msgs().answer(ui::OK);
    const bool feito = c.regra();
    EXPECT_EQ(feito, c.recusa.isEmpty());
    if (c.recusa.isEmpty()) {
      EXPECT_TRUE(msgs().shown.isEmpty());
      EXPECT_EQ(conta(c.alvo), 0);
    } else {
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, c.recusa);
      EXPECT_EQ(msgs().shown[0].style, 48);
      EXPECT_EQ(msgs().shown[0].title, c.titulo);
      EXPECT_EQ(conta(c.alvo), 1);
    }
    expectFim();
    // A clean slate for the next case.
    for (const QString& s : c.linhas) sql("delete from " + s.section(' ', 2, 2));
  }
}

TEST_P(RegrasExclusaoTest, ACommissionIsDeletedByItsWholeKeyOnly) {
  for (const char* k : {"1, 7, 0, 0, 0", "1, 7, 1, 0, 0", "1, 7, 2, 0, 0", "1, 7, 0, 3, 0", "2, 7, 1, 0, 0"})
    sql(QString("insert into comissoes (emp_codigo, col_codigo, dep_codigo, tab_codigo, cpr_num) values (%1)").arg(k));
  EXPECT_TRUE(rgr_excl_com("1", "7", "1", "0", "0"));
  EXPECT_EQ(conta("select count(*) from comissoes"), 4);
  EXPECT_EQ(conta("select count(*) from comissoes where emp_codigo = 1 and dep_codigo = 1"), 0);
  EXPECT_TRUE(rgr_excl_com("1", "7", "0", "0", "0"));  // the general percentage; the classified rows stay
  EXPECT_EQ(conta("select count(*) from comissoes where emp_codigo = 1"), 2);
  EXPECT_TRUE(rgr_excl_com("1", "8", "0", "0", "0")) << "nothing to delete";
  EXPECT_EQ(conta("select count(*) from comissoes"), 3);
}

TEST_P(RegrasExclusaoTest, APriceTableWithPricesIsDeletedWithThemOnlyAfterYes) {
  sql("insert into tab_precos (emp_codigo, tab_codigo) values (1, 2)");
  sql("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo) values (1, 1, 'A', 2)");
  msgs().answer(ui::No);
  EXPECT_FALSE(rgr_excl_tab("1", "2"));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Existe(m) preço(s) cadastrado(s) nessa tabela! Exclui a tabela e todos os seus preços?");
  EXPECT_EQ(msgs().shown[0].style, 292);
  EXPECT_EQ(conta("select count(*) from precos"), 1);
  msgs().answer(ui::Yes);
  EXPECT_TRUE(rgr_excl_tab("1", "2"));
  EXPECT_EQ(conta("select count(*) from precos") + conta("select count(*) from tab_precos"), 0);
  expectFim();
}

// A product stocked by two companies, moved by a stock document, bought every month by a
// customer, certified, with a supplier's code and offered with another product.
TEST_P(RegrasExclusaoTest, AProductGoesWithItsDetailsInEveryCompanyAfterTheCertificationQuestion) {
  for (const char* p : {"DIPIRONA500", "AAS100"}) {
    sql(QString("insert into produtos (prod_codigo) values ('%1')").arg(p));
    sql(QString("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo) values (1, 1, '%1')").arg(p));
    sql(QString("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo) values (2, 3, '%1')").arg(p));
  }
  sql("insert into estoque_detalhe (emp_codigo, est_codigo, est_docto, est_itens, prod_codigo, est_operacao, "
      "est_quantidade) values (1, 1, 57, 1, 'DIPIRONA500', '+', 24)");
  sql("insert into clientes_continuo (cf_docto, prod_codigo, cont_qtde_dia, cont_qtde_compra) "
      "values ('123.456.789-09', 'DIPIRONA500', 2, 20)");
  sql("insert into produtos_fornec (prod_codigo, cf_docto, forn_codigo) values ('DIPIRONA500', '12.345.678/0001-95', 'D-500')");
  sql("insert into produtos_oferecer (prod_codigo, prod_oferecer) values ('DIPIRONA500', 'AAS100')");
  sql("insert into produtos_oferecer (prod_codigo, prod_oferecer) values ('AAS100', 'DIPIRONA500')");
  sql("insert into cert_detalhe (prod_codigo) values ('DIPIRONA500')");
  msgs().answer(ui::No);
  EXPECT_FALSE(rgr_excl_prod("dipirona500"));
  ASSERT_EQ(msgs().shown.size(), 1) << "no refusal before the question";
  EXPECT_EQ(msgs().shown[0].text, "Existe(m) certificação(ões) para esse produto! Deseja realmente excluir o produto?");
  EXPECT_EQ(msgs().shown[0].style, 36);
  EXPECT_EQ(conta("select count(*) from produtos_detalhe"), 4);
  msgs().answer(ui::Yes);
  EXPECT_TRUE(rgr_excl_prod("dipirona500")) << "lower case finds the stored code";
  EXPECT_EQ(conta("select count(*) from produtos where prod_codigo = 'DIPIRONA500'"), 0);
  EXPECT_EQ(conta("select count(*) from produtos_detalhe where prod_codigo = 'DIPIRONA500'"), 0) << "in both companies";
  EXPECT_EQ(conta("select count(*) from produtos_detalhe where prod_codigo = 'AAS100'"), 2);
  for (const char* t : {"estoque_detalhe", "clientes_continuo", "produtos_fornec", "cert_detalhe"})
    EXPECT_EQ(conta(QString("select count(*) from %1 where prod_codigo = 'DIPIRONA500'").arg(t)), 1) << t << " stays";
  EXPECT_EQ(conta("select count(*) from produtos_oferecer"), 2);
  expectFim();
}

TEST_P(RegrasExclusaoTest, AComposedProductOrAComponentIsRefused) {
  sql("insert into produtos (prod_codigo) values ('ABC')");
  for (const char* composto : {"insert into produtos_compostos (prod_codigo, pc_codigo) values ('ABC', 'K')",
                               "insert into produtos_compostos (prod_codigo, pc_codigo) values ('K', 'ABC')"}) {
    sql("delete from produtos_compostos");
    sql(composto);
    msgs().answer(ui::OK);
    EXPECT_FALSE(rgr_excl_prod("ABC"));
  }
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Esse produto é um produto composto! Exclusão não permitida!");
  EXPECT_EQ(msgs().shown[1].text, "Esse produto faz parte de um produto composto! Exclusão não permitida!");
  EXPECT_EQ(conta("select count(*) from produtos"), 1);
}

TEST_P(RegrasExclusaoTest, AFailedSecondDeleteRollsBackTheInstalmentTerms) {
  sql("insert into cond_pagto_prazos (emp_codigo, cpr_num) values (1, 3)");
  sql("drop table cond_pagto");
  msgs().answer(ui::OK);
  EXPECT_FALSE(rgr_excl_cpr(1, "3"));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível excluir a condição,\n\rverifique tabela de condições.\n\r"));
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Exclusão Tabela cond_pagto");
  EXPECT_EQ(conta("select count(*) from cond_pagto_prazos"), 1);
  EXPECT_TRUE(root->readFile("erros20260115.log").contains("regras_cadastro.rgr_excl_cpr"));
  expectFim();
}

TEST_P(RegrasExclusaoTest, AFailedCostCentreDeletionNamesTheCostCentreTable) {
  sql("drop table ccusto");
  msgs().answer(ui::OK);
  EXPECT_FALSE(rgr_excl_cc(1, "3"));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível excluir o centro,\n\rverifique tabela de centros de custo.\n\r"))
      << msgs().shown[0].text.toStdString();
  EXPECT_EQ(msgs().shown[0].title, "Exclusão Tabela Centros de Custos");
  expectFim();
}

TEST_P(RegrasExclusaoTest, ACompanyIsFoundByItsCnpjAndDeletedByItsKey) {
  sql("insert into empresa (emp_codigo, emp_cgc) values (3, 'X')");
  sql("insert into empresa (emp_codigo, emp_cgc) values (4, 'X')");
  EXPECT_TRUE(rgr_excl_emp("X"));
  EXPECT_EQ(conta("select count(*) from empresa where emp_cgc = 'X'"), 1) << "one row, the one probed";
  msgs().answer(ui::OK);
  EXPECT_FALSE(rgr_excl_emp("no such"));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível excluir a empresa,\n\rverifique tabela de empresas.\n\r"));
  EXPECT_EQ(msgs().shown[0].title, "Exclusão Tabela empresas");
  expectFim();
}

TEST_P(RegrasExclusaoTest, ACodeThatIsNoNumberDeletesNothing) {
  sql(DEP);
  msgs().answer(ui::OK);
  EXPECT_FALSE(rgr_excl_dep("1", ""));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível excluir o departamento,\n\r"));
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(conta("select count(*) from departamentos"), 1);
  msgs().answer(ui::OK);
  EXPECT_FALSE(rgr_excl_prod(" "));
  expectFim();
}

}  // namespace

VESK_DB_SUITE(RegrasExclusaoTest);
