// Balances of closed cash days moved by postings, from the given day on.

#include "common/regras/Regras_Caixa.h"
#include "common/regras/tests/Apoio.h"

#include "common/Sessao.h"
#include "platform/vb/Error.h"
#include "tests/support/kit/Session.h"

using namespace Regras_Caixa;

namespace {

const QDate d14(2026, 1, 14), d15(2026, 1, 15), d16(2026, 1, 16);

class CaixaTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    intEmpresa = 1;
    for (const QDate& d : {d14, d15, d16}) {
      for (const char* login : {"supervisor", "ana"}) {
        cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (?, ?, ?, 'F', 1000)",
                         {1, login, d});
        for (int esp : {1, 2})
          cnnBanco.Execute("insert into caixas_status_esp (emp_codigo, login_id, cx_data, esp_codigo, cxesp_saldo) "
                           "values (?, ?, ?, ?, 500)",
                           {1, login, d, esp});
      }
    }
    cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (2, 'supervisor', ?, 'F', 1000)",
                     {d15});
  }

  double saldo(const QString& login, const QDate& d, int emp = 1) {
    return apoio::numero("select cx_saldo from caixas_status where emp_codigo = ? and login_id = ? and cx_data = ?",
                         {emp, login, d});
  }
  double saldoEsp(const QString& login, const QDate& d, int esp) {
    return apoio::numero(
        "select cxesp_saldo from caixas_status_esp where emp_codigo = 1 and login_id = ? and cx_data = ? and esp_codigo = ?",
        {login, d, esp});
  }
};

TEST_P(CaixaTest, TheDrawerBalanceMovesFromTheDayOnForTheLoginOnly) {
  struct Case {
    const char* name;
    const char* classe;
    double valor1;
    const char* operador;
    double valor2;
    const char* login;
    double delta;  // on the rows of `who` from the 15th on
    const char* who;
  };
  const Case cases[] = {
      {"money in is taken out", "+", 100, "+", 0, "", -100, "supervisor"},
      {"money out is given back", "-", 100, "+", 0, "", 100, "supervisor"},
      {"the second amount alone", "+", 0, "+", 250, "", 250, "supervisor"},
      {"both amounts, operator minus", "-", 100, "-", 30, "", 70, "supervisor"},
      {"a negative amount of class minus lowers it", "-", -50, "+", 0, "", -50, "supervisor"},
      {"decimals", "-", 12.34, "+", 0.5, "", 12.84, "supervisor"},
      {"another class changes nothing", "x", 100, "+", 50, "", 0, "supervisor"},
      {"a given login, whoever is logged on", "+", 100, "+", 0, "ana", -100, "ana"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cnnBanco.Execute("update caixas_status set cx_saldo = 1000");
    rgr_atu_saldo_caixa(d15, c.valor1, c.classe, c.valor2, c.operador, c.login);
    const QString other = QString(c.who) == "ana" ? "supervisor" : "ana";
    EXPECT_DOUBLE_EQ(saldo(c.who, d14), 1000);
    EXPECT_NEAR(saldo(c.who, d15), 1000 + c.delta, 1e-9);
    EXPECT_NEAR(saldo(c.who, d16), 1000 + c.delta, 1e-9);
    for (const QDate& d : {d14, d15, d16}) EXPECT_DOUBLE_EQ(saldo(other, d), 1000);
    EXPECT_DOUBLE_EQ(saldo("supervisor", d15, 2), 1000);
  }
  // Decimals are written with a point whatever the locale; the login is bound, not written.
  rgr_atu_saldo_caixa(d15, 12.34, "-", 0.5, "+", "o'brien");
  EXPECT_TRUE(strCmd.contains("cx_saldo + 12.34 + 0.5")) << strCmd.toStdString();
  EXPECT_FALSE(strCmd.contains("o'brien"));
}

TEST_P(CaixaTest, TheSpeciesBalanceMovesForThatSpeciesFromTheDayOn) {
  rgr_atu_saldo_especie(d15, 40, "-", 1, "");
  rgr_atu_saldo_especie(d16, 15.5, "+", 1, "");
  rgr_atu_saldo_especie(d15, 99, "?", 1, "");
  EXPECT_DOUBLE_EQ(saldoEsp("supervisor", d14, 1), 500);
  EXPECT_DOUBLE_EQ(saldoEsp("supervisor", d15, 1), 540);
  EXPECT_DOUBLE_EQ(saldoEsp("supervisor", d16, 1), 524.5);
  for (const QDate& d : {d14, d15, d16}) {
    EXPECT_DOUBLE_EQ(saldoEsp("supervisor", d, 2), 500);
    EXPECT_DOUBLE_EQ(saldoEsp("ana", d, 1), 500);
  }
  rgr_atu_saldo_especie(d15, -10, "-", 1, "ana");
  EXPECT_DOUBLE_EQ(saldoEsp("ana", d15, 1), 490);
}

TEST_P(CaixaTest, ADayWithNoBalancesChangesNothingAndABadOperatorIsAnError) {
  rgr_atu_saldo_caixa(QDate(2026, 2, 1), 100, "+", 0, "+", "");
  rgr_atu_saldo_especie(QDate(2026, 2, 1), 100, "+", 1, "");
  EXPECT_DOUBLE_EQ(saldo("supervisor", d16), 1000);
  EXPECT_THROW(rgr_atu_saldo_caixa(d15, 1, "+", 1, "*", ""), vb::Error);
  EXPECT_DOUBLE_EQ(saldo("supervisor", d15), 1000);
}

TEST_P(CaixaTest, TheRulesRunInTheCallersTransaction) {
  cnnBanco.BeginTrans();
  rgr_atu_saldo_caixa(d15, 0, "+", 300, "+", "");
  rgr_atu_saldo_especie(d15, 300, "-", 1, "");
  EXPECT_EQ(cnnBanco.transactionLevel(), 1);
  cnnBanco.RollbackTrans();
  EXPECT_DOUBLE_EQ(saldo("supervisor", d15), 1000);
  EXPECT_DOUBLE_EQ(saldoEsp("supervisor", d15, 1), 500);
}

VESK_DB_SUITE(CaixaTest);

}  // namespace
