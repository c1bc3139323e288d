// Reports that take as many round trips to PostgreSQL whatever their rows: counted by the
// delaying proxy with 20 and with 200 rows through their windows (tests/support/rede/IdasEscala.h);
// on SQLite the same reports, uncounted. Each checks what it prints of those rows.

#include "reports/tests/RelatoriosFixture.h"

#include "reports/cadastros/JanelasCadastros.h"
#include "reports/sales/JanelasPagamento.h"
#include "reports/sales/frmvenRelPos.h"
#include "tests/support/rede/IdasEscala.h"

#include <QCheckBox>
#include <QComboBox>

using namespace relatoriostest;

namespace {

class IdasRelatoriosTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    RelatoriosCadastros::RegistraFormularios();
  }
  // How many times the text is printed on the pages of the last preview.
  int conta(const QString& texto) const {
    int vezes = 0;
    if (paginas)
      for (int p = 0; p < paginas->pageCount(); ++p) vezes += int(paginas->pageText(p).count(texto));
    return vezes;
  }
};

// The customers of a city: each one's payment condition and billing form in the session's
// company (every other one of a condition not registered: neither is printed).
TEST_P(IdasRelatoriosTest, TheCustomersOfACityTakeTheSameRoundTripsWhateverTheirNumber) {
  const QString cidade = QStringLiteral("SÃO JOSÉ DO EGITO");
  QSqlQuery q = cnnBanco.Run("select min(col_codigo) from colaboradores where emp_codigo = 1");
  ASSERT_TRUE(q.next());
  const QVariant vendedor = q.value(0);
  q.finish();
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao) values (1, 97, '30 60 DIAS')");
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao) values (2, 97, 'OUTRA EMPRESA')");
  auto* w = abre<frmCadRelCidade>("frmCadRelCidade");
  ASSERT_TRUE(w);
  int feitos = 0;
  testkit::ConfereEscalaNosMotores(
      "relatório de clientes por cidade", cnnBanco,
      [&](int n) {
        cnnBanco.BeginTrans();
        for (; feitos < n; ++feitos) {
          const QString docto = QStringLiteral("900.000.%1-%2").arg(feitos / 100, 3, 10, QLatin1Char('0')).arg(feitos % 100, 2, 10, QLatin1Char('0'));
          cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_cidade, cf_uf, cf_status) values (?, ?, ?, ?, 'PE', 4)",
                           {docto, QString::number(70000 + feitos), QStringLiteral("MARIA DAS DORES %1").arg(feitos), cidade});
          cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, col_codigo, cpr_num, cff_forma) "
                           "values (?, 1, 1, ?, ?, 1)",
                           {docto, vendedor, feitos % 2 == 0 ? 97 : 98});
        }
        cnnBanco.CommitTrans();
        w->cmbCidade->setCurrentText(cidade);
        w->cmbVend->setCurrentIndex(0);
      },
      [&](int n) {
        paginas.reset();
        w->cmdOK->click();
        semMensagem();
        ASSERT_TRUE(paginas);
        EXPECT_EQ(conta("MARIA DAS DORES"), n);
        EXPECT_EQ(conta("30 60 DIAS"), n / 2);
        EXPECT_EQ(conta("Cheq."), n / 2);
        EXPECT_EQ(conta("OUTRA EMPRESA"), 0);
      });
}

// Sales by payment condition: each condition of the period a line of the station's work table
// (a sale of 10,00 in each, none in the sample's months).
TEST_P(IdasRelatoriosTest, SalesByConditionTakeTheSameRoundTripsWhateverTheConditions) {
  auto* w = abre<frmvenRelPagto>("frmvenRelPagto");
  ASSERT_TRUE(w);
  w->chkQuebrar->setChecked(false);
  periodo(w, "01/11/2025", "30/11/2025");
  int feitas = 0;
  testkit::ConfereEscalaNosMotores(
      "relatório por forma de pagamento", cnnBanco,
      [&](int n) {
        cnnBanco.BeginTrans();
        for (; feitas < n; ++feitas) {
          const int numero = 880000 + feitas, cond = 800 + feitas;
          cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao) values (1, ?, ?)",
                           {cond, QStringLiteral("PRAZO Nº %1").arg(feitas)});
          cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_emissao, ped_tipo, "
                           "ped_status, cpr_num, col_codigo, ped_total) values (1, 1, ?, 'A', ?, 'S', 2, ?, 1, 10)",
                           {numero, dia(2025, 11, 10), cond});
          cnnBanco.Execute("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, "
                           "parc_vencto, parc_valor, parc_condicao) values (1, 1, ?, 'A', 1, ?, 10, '000000002')",
                           {numero, dia(2025, 11, 10)});
        }
        cnnBanco.CommitTrans();
      },
      [&](int n) {
        roda(w);
        semMensagem();
        ASSERT_TRUE(paginas);
        EXPECT_EQ(conta("PRAZO Nº"), n);
        EXPECT_EQ(linhasPdf().filter(QStringLiteral("Total Geral:")).join(' ').simplified(),
                  "Total Geral: " + brl(10 * n) + " 0,00 " + brl(10 * n));
      });
}

// The customers by group: each group's heading with its description (every group with one
// customer), whatever the number of groups.
TEST_P(IdasRelatoriosTest, TheCustomersByGroupTakeTheSameRoundTripsWhateverTheGroups) {
  auto* w = abre<frmcadRelGrupos>("frmcadRelGrupos");
  ASSERT_TRUE(w);
  int feitos = 0;
  testkit::ConfereEscalaNosMotores(
      "relatório de clientes por grupo", cnnBanco,
      [&](int n) {
        cnnBanco.BeginTrans();
        for (; feitos < n; ++feitos) {
          const int grupo = 700 + feitos;
          cnnBanco.Execute("insert into grupo (gru_codigo, gru_descricao) values (?, ?)",
                           {grupo, QStringLiteral("ASSOCIAÇÃO Nº %1").arg(feitos)});
          cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_cidade, cf_uf, cf_status, gru_codigo) "
                           "values (?, ?, ?, 'RECIFE', 'PE', 4, ?)",
                           {QStringLiteral("800.000.%1-00").arg(feitos, 3, 10, QLatin1Char('0')), QString::number(60000 + feitos),
                            QStringLiteral("JOÃO DO GRUPO %1").arg(feitos), grupo});
        }
        cnnBanco.CommitTrans();
        w->cmbGrupo->setCurrentIndex(0);
        w->cmbStatus->setCurrentIndex(0);
      },
      [&](int n) {
        paginas.reset();
        w->cmdOK->click();
        semMensagem();
        ASSERT_TRUE(paginas);
        EXPECT_EQ(conta(" - ASSOCIAÇÃO Nº "), n);
        EXPECT_EQ(conta("JOÃO DO GRUPO"), n);
      });
}

// The card-terminal report: each terminal's heading with its description (every terminal with
// one card instalment of 10,00, in a month of no sample sales), whatever the terminals.
TEST_P(IdasRelatoriosTest, TheCardTerminalReportTakesTheSameRoundTripsWhateverTheTerminals) {
  // A sale of the sample the report lists lends its customer, condition and nature.
  QSqlQuery q = cnnBanco.Run(
      "select a.cf_docto, a.cpr_num, a.ped_natoper, a.ped_nocomp from pedidos a, nat_operacao n, cond_pagto c, clifor b "
      "where a.emp_codigo = 1 and a.est_codigo = 1 and a.ped_tipo = 'S' and n.emp_codigo = a.emp_codigo and "
      "n.no_codigo = a.ped_natoper and n.no_comp = a.ped_nocomp and n.no_relatorios = 1 and c.emp_codigo = a.emp_codigo "
      "and c.cpr_num = a.cpr_num and b.cf_docto = a.cf_docto order by a.ped_numero");
  ASSERT_TRUE(q.next());
  const QVariantList venda{q.value(0), q.value(1), q.value(2), q.value(3)};
  q.finish();
  auto* w = abre<frmvenRelPos>("frmvenRelPos");
  ASSERT_TRUE(w);
  periodo(w, "01/11/2025", "30/11/2025");
  int feitos = 0;
  testkit::ConfereEscalaNosMotores(
      "relatório por P.O.S", cnnBanco,
      [&](int n) {
        cnnBanco.BeginTrans();
        for (; feitos < n; ++feitos) {
          const int pos = 500 + feitos, numero = 890000 + feitos;
          cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_desabilitado) "
                           "values (1, 1, ?, ?, 'N')",
                           {pos, QStringLiteral("MÁQUINA Nº %1").arg(feitos)});
          cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_emissao, ped_tipo, "
                           "ped_status, cf_docto, cpr_num, ped_natoper, ped_nocomp, col_codigo, ped_total, rec_docto) "
                           "values (1, 1, ?, 'A', ?, 'S', 2, ?, ?, ?, ?, 1, 10, ?)",
                           QVariantList{numero, dia(2025, 11, 10)} + venda +
                               QVariantList{QStringLiteral("%1/000001").arg(pos, 8, 10, QLatin1Char('0'))});
          cnnBanco.Execute("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, "
                           "parc_vencto, parc_valor, parc_condicao) values (1, 1, ?, 'A', 1, ?, 10, '000000003')",
                           {numero, dia(2025, 12, 10)});
        }
        cnnBanco.CommitTrans();
        w->cmbPOS->setCurrentIndex(0);
      },
      [&](int n) {
        roda(w);
        semMensagem();
        ASSERT_TRUE(paginas);
        EXPECT_EQ(conta(" - MÁQUINA Nº "), n);
        EXPECT_EQ(valoresApos(linhasPdf(), "Total Geral:"), QList<double>{10.0 * n});
      });
}

VESK_DB_SUITE(IdasRelatoriosTest);

}  // namespace
