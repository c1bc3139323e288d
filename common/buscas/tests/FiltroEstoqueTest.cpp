// The stock filter: its account tree, its fragments (each run after a caller's own condition
// on both engines) and its window.

#include "common/buscas/FiltroEstoque.h"
#include "common/buscas/frmFiltroEstoque.h"

#include "common/Sessao.h"
#include "common/shell/SessaoLogada.h"
#include "common/shell/tests/ShellFixture.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Modals.h"
#include "platform/widgets/CaixaNumero.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/ScriptedModals.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

namespace {

using FiltroEstoque::Escolha;

TEST(FiltroEstoqueArvoreTest, ParentsByLevelAndAMissingParentAtTheRoot) {
  const QList<FiltroEstoque::LinhaConta> linhas = {
      {10, "Ativo", "01"},
      {11, "Circulante", "01.001"},
      {12, "Caixa", "01.001.01"},
      {13, "Caixa geral", "01.001.01.01"},
      {14, "Caixa loja", "01.001.01.01.001"},
      {15, "Sexto nível", "01.001.01.01.001.1"},
      {20, "Passivo", "02"},
      {21, "Sem pai no seu ramo", "02.001.01"},  // the last level-2 node is 01.001
      {30, "Sem pai algum", "03.001"},
      {"x", "Código sem número", "04"},
  };
  const QList<FiltroEstoque::NoConta> nos = FiltroEstoque::MontaContas(linhas);
  struct Esperado {
    const char* chave;
    const char* texto;
    const char* tag;
    int nivel;
    int pai;
  } const esperados[] = {
      {"a01", "01-Ativo", "10", 1, -1},
      {"b01.001", "01.001-Circulante", "11", 2, 0},
      {"c01.001.01", "01.001.01-Caixa", "12", 3, 1},
      {"d01.001.01.01", "01.001.01.01-Caixa geral", "13", 4, 2},
      {"e01.001.01.01.001", "01.001.01.01.00-Caixa loja", "14", 5, 3},
      {"a02", "02-Passivo", "20", 1, -1},
      {"c02.001.01", "02.001.01-Sem pai no seu ramo", "21", 3, -1},
      {"b03.001", "03.001-Sem pai algum", "30", 2, -1},
      {"a04", "04-Código sem número", "", 1, -1},
  };
  ASSERT_EQ(nos.size(), int(std::size(esperados)));
  for (int i = 0; i < nos.size(); ++i) {
    EXPECT_EQ(nos[i].chave, esperados[i].chave) << i;
    EXPECT_EQ(nos[i].texto, esperados[i].texto) << i;
    EXPECT_EQ(nos[i].tag, esperados[i].tag) << i;
    EXPECT_EQ(nos[i].nivel, esperados[i].nivel) << i;
    EXPECT_EQ(nos[i].pai, esperados[i].pai) << i;
  }
}

// ---- The fragments, run after the caller's own condition

class FiltroEstoqueSqlTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped()) return;
    cnnBanco.Execute("create table estoque_teste (id integer primary key, emp smallint, pc numeric(19,0), cc numeric(19,0), eq integer)");
    const int linhas[][5] = {{1, 1, 10, 100, 1}, {2, 1, 12, 200, 2}, {3, 1, 5, 100, 3},
                             {4, 1, 20, 300, 1}, {5, 2, 10, 100, 1}, {6, 2, 5, 200, 2}};
    for (const auto& l : linhas)
      cnnBanco.Execute("insert into estoque_teste (id, emp, pc, cc, eq) values (?, ?, ?, ?, ?)", {l[0], l[1], l[2], l[3], l[4]});
  }
  int conta(const QString& fragmento) {
    QSqlQuery q(cnnBanco.database());
    q.prepare("select count(*) from estoque_teste m where m.emp = ?" + fragmento);
    q.addBindValue(1);
    EXPECT_TRUE(q.exec()) << fragmento.toStdString() << " " << q.lastError().text().toStdString();
    return q.next() ? q.value(0).toInt() : -1;
  }
};

Escolha todos(const char* campo) { return {"m", campo, true, {}, {}, {}}; }
Escolha lista(const char* campo, QStringList marcados, std::optional<qlonglong> i = {}, std::optional<qlonglong> f = {}) {
  return {"m", campo, false, std::move(marcados), i, f};
}

TEST_P(FiltroEstoqueSqlTest, EachChoiceGivesItsFragmentAndOnlyNarrowsTheCallersCondition) {
  struct Case {
    const char* name;
    Escolha pc, cc, eq;
    const char* fragmento;
    int linhas;
  } const cases[] = {
      {"everything chosen", todos("pc"), todos("cc"), todos("eq"), "", 4},
      {"two accounts ticked", lista("pc", {"10", "12"}), todos("cc"), todos("eq"), " and m.pc in (10,12) ", 2},
      {"an account range alone", lista("pc", {}, 3, 9), todos("cc"), todos("eq"), " and   m.pc BETWEEN 3 and 9", 1},
      {"accounts ticked and a range, in brackets", lista("pc", {"10"}, 3, 9), todos("cc"), todos("eq"),
       " and (m.pc in (10)  or  m.pc BETWEEN 3 and 9)", 2},
      {"cost centres ticked and a range", todos("pc"), lista("cc", {"100"}, 250, 300), todos("eq"),
       " and (m.cc in (100)  or  m.cc BETWEEN 250 and 300)", 3},
      {"an equipment range alone", todos("pc"), todos("cc"), lista("eq", {}, 1, 2), " and  m.eq BETWEEN 1 and 2", 3},
      {"nothing chosen anywhere", lista("pc", {}), lista("cc", {}), lista("eq", {}), "", 4},
      {"a range with one bound 0 or empty", lista("pc", {}, 0, 9), lista("cc", {}, 100, {}), todos("eq"), "", 4},
      {"equal bounds", lista("pc", {}, 5, 5), todos("cc"), todos("eq"), " and   m.pc BETWEEN 5 and 5", 1},
      {"the three together", lista("pc", {"10", "12", "20"}), lista("cc", {"100", "200"}), lista("eq", {}, 1, 1),
       " and m.pc in (10,12,20)  and m.cc in (100,200)  and  m.eq BETWEEN 1 and 1", 1},
      {"tags that are not whole numbers are left out, repeats once", lista("pc", {"1) or (1=1", "abc", "12.5", "12.0", "12"}),
       todos("cc"), todos("eq"), " and m.pc in (12) ", 1},
      {"only such tags: no list", lista("pc", {"0 or 1=1"}), todos("cc"), todos("eq"), "", 4},
  };
  for (const Case& c : cases) {
    const QString f = FiltroEstoque::Fragmento(c.pc, c.cc, c.eq);
    EXPECT_EQ(f, c.fragmento) << c.name;
    EXPECT_EQ(conta(f), c.linhas) << c.name;
  }
}

VESK_DB_SUITE(FiltroEstoqueSqlTest);

// ---- The window

// Under the main window, which keeps the window list.
class FiltroEstoqueJanelaTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    if (IsSkipped()) return;
    janelaPrincipal();
    intEmpresa = 1;
    intEstab = 1;
    strEmpresaCodigo = "1";
    const struct {
      int emp, codigo;
      const char *desc, *conta, *desab;
    } contas[] = {
        {1, 1, "Ativo", "01", "N"},         {1, 2, "Circulante", "01.001", "N"}, {1, 3, "Caixa", "01.001.01", "N"},
        {1, 4, "Bancos", "01.001.02", "N"}, {1, 10, "Passivo", "02", "N"},       {1, 12, "Fornecedores", "02.001", "N"},
        {1, 13, "Desabilitada", "03", "S"}, {2, 14, "De outra empresa", "04", "N"},
    };
    for (const auto& c : contas)
      cnnBanco.Execute(
          "insert into plano_contas (emp_codigo, pc_codigo, pc_descricao, pc_conta, pc_desabilitado) values (?, ?, ?, ?, ?)",
          {c.emp, c.codigo, c.desc, c.conta, c.desab});
    for (const auto& [codigo, desc] : {std::pair{100, "Loja"}, std::pair{200, "Depósito"}})
      cnnBanco.Execute("insert into ccusto (emp_codigo, cc_codigo, cc_descricao, cc_desabilitado) values (1, ?, ?, 'N')",
                       {codigo, desc});
    const struct {
      int est, codigo;
      const char *desc, *desab;
    } equipamentos[] = {{1, 7, "Balança", "N"}, {1, 8, "Freezer", "N"}, {1, 9, "Velho", "S"}, {2, 6, "Outra loja", "N"}};
    for (const auto& e : equipamentos)
      cnnBanco.Execute(
          "insert into EQUIPAMENTOS (EMP_CODIGO, EST_CODIGO, EQUI_CODIGO, EQUI_DESCRICAO, EQUI_DESABILITADO) values (1, ?, ?, ?, ?)",
          {e.est, e.codigo, e.desc, e.desab});
  }
  // Opens the window, runs the script, and hands back the window's results.
  void abre(const std::function<void(frmFiltroEstoque&)>& script) {
    testkit::modals().script("frmFiltroEstoque", [&](QWidget& w) { script(static_cast<frmFiltroEstoque&>(w)); });
    frmFiltroEstoque janela;
    janela.Letra_FiltraPC = "p";
    janela.Campo_FiltraPC = "pc_codigo";
    janela.Letra_FiltraCC = "c";
    janela.Campo_FiltraCC = "cc_codigo";
    janela.Letra_FiltraEQ = "q";
    janela.Campo_FiltraEQ = "EQUI_CODIGO";
    janela.String_Filtro_est = "<antes>";
    ui::modals().exec(janela);
    fragmento = janela.String_Filtro_est;
    tudo = janela.String_filtro_est_Tudo;
  }
  static QStringList textos(QTreeWidget* t) {
    QStringList s;
    for (QTreeWidgetItemIterator it(t); *it; ++it)
      s << QString((*it)->parent() ? "  " : "") + (*it)->text(0) + ((*it)->checkState(0) == Qt::Checked ? " [x]" : "");
    return s;
  }
  static void marca(QTreeWidget* t, const QString& tag, bool sim = true) {
    frmFiltroEstoque::NoDoCodigo(t, tag)->setCheckState(0, sim ? Qt::Checked : Qt::Unchecked);
  }
  QString fragmento;
  bool tudo = false;
};

TEST_P(FiltroEstoqueJanelaTest, FirstOpeningChoosesEverythingAndTheTreesShowTheRegisters) {
  abre([](frmFiltroEstoque& w) {
    EXPECT_EQ(w.windowTitle(), "Filtros/Estoque");
    for (QCheckBox* c : {w.chkTodos, w.chkCCusto, w.chkTodosEqpto}) EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    for (QWidget* c : std::initializer_list<QWidget*>{w.tvwGRCC, w.tdbCContaInicial, w.tdbCContaFinal, w.tvwCCusto, w.tvwEqpto,
                                                       w.tdbEqptoFinal})
      EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_EQ(textos(w.tvwGRCC), (QStringList{"01-Ativo [x]", "  01.001-Circulante [x]", "  01.001.01-Caixa [x]",
                                              "  01.001.02-Bancos [x]", "02-Passivo [x]", "  02.001-Fornecedores [x]"}));
    EXPECT_TRUE(w.tvwGRCC->topLevelItem(0)->font(0).bold());
    EXPECT_FALSE(w.tvwGRCC->topLevelItem(0)->child(0)->font(0).bold());
    EXPECT_EQ(textos(w.tvwCCusto), (QStringList{"Depósito [x]", "Loja [x]"}));
    EXPECT_EQ(textos(w.tvwEqpto), (QStringList{"Balança [x]", "Freezer [x]"}));
    EXPECT_EQ(w.tdbCCustoInicial->valor(), 0.0);
    w.cmdOK->click();
  });
  EXPECT_EQ(fragmento, "");
  EXPECT_TRUE(tudo);
}

TEST_P(FiltroEstoqueJanelaTest, TickedNodesAndRangesMakeTheFragment) {
  abre([](frmFiltroEstoque& w) {
    w.chkTodos->click();
    EXPECT_TRUE(w.tvwGRCC->isEnabled());
    EXPECT_EQ(textos(w.tvwGRCC).filter("[x]"), QStringList{});
    marca(w.tvwGRCC, "10");  // ticks 12 below it
    w.cmdOK->click();
  });
  EXPECT_EQ(fragmento, " and p.pc_codigo in (10,12) ");
  EXPECT_TRUE(tudo);  // all cost centres are chosen

  abre([](frmFiltroEstoque& w) {
    EXPECT_FALSE(w.chkTodos->isChecked());  // remembered
    w.chkCCusto->click();
    w.chkTodosEqpto->click();
    marca(w.tvwCCusto, "100");
    w.tdbCCustoInicial->setText("150");
    w.tdbCCustoFinal->setText("190");
    w.tdbEqptoInicial->setText("8");
    w.tdbEqptoFinal->setText("9");
    w.cmdOK->click();
  });
  EXPECT_EQ(fragmento, " and (c.cc_codigo in (100)  or  c.cc_codigo BETWEEN 150 and 190) and  q.EQUI_CODIGO BETWEEN 8 and 9");
  EXPECT_FALSE(tudo);
  // The fragment runs after a caller's own condition on the registers.
  QSqlQuery q(cnnBanco.database());
  ASSERT_TRUE(q.exec("select count(*) from plano_contas p, ccusto c, EQUIPAMENTOS q where p.emp_codigo = 1 and "
                     "p.pc_codigo = 1 and q.EST_CODIGO = 1" + fragmento))
      << q.lastError().text().toStdString();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);  // cost centre 100 (200 is outside both) with equipment 8 and 9
}

TEST_P(FiltroEstoqueJanelaTest, TickingAnAccountTicksItsBranchAndSelectAllClearsEarlierTicks) {
  abre([](frmFiltroEstoque& w) {
    w.chkTodos->click();
    marca(w.tvwGRCC, "1");
    EXPECT_EQ(textos(w.tvwGRCC).filter("[x]").size(), 4);
    EXPECT_TRUE(w.tvwGRCC->topLevelItem(0)->isExpanded());
    marca(w.tvwGRCC, "2", false);
    EXPECT_EQ(textos(w.tvwGRCC).filter("[x]"), QStringList{"01-Ativo [x]"});
    marca(w.tvwGRCC, "1", false);
    EXPECT_EQ(textos(w.tvwGRCC).filter("[x]"), QStringList{});
    marca(w.tvwGRCC, "12");
    w.tdbCContaInicial->setText("3");
    w.tdbCContaFinal->setText("9");
    w.chkTodos->click();  // ticked: every node, ranges 0
    EXPECT_EQ(w.tdbCContaFinal->valor(), 0.0);
    w.chkTodos->click();  // unticked: none, not even those ticked before
    EXPECT_EQ(textos(w.tvwGRCC).filter("[x]"), QStringList{});
    w.cmdOK->click();
  });
  EXPECT_EQ(fragmento, "");
  EXPECT_TRUE(tudo);
}

TEST_P(FiltroEstoqueJanelaTest, AReversedRangeIsRefusedAndEqualBoundsPass) {
  abre([this](frmFiltroEstoque& w) {
    w.show();
    w.activateWindow();
    w.chkCCusto->click();
    w.tdbCCustoInicial->setText("9");
    w.tdbCCustoFinal->setText("3");
    msgs().answer(1);
    w.cmdOK->click();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "A data final do centro de custo deve ser maior que a data inicial.");
    EXPECT_EQ(msgs().shown[0].title, "Geral");
    EXPECT_EQ(msgs().shown[0].style, 64);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.tdbCCustoFinal);
    w.tdbCCustoFinal->setText("9");
    w.tdbCCustoInicial->setText("3");
    w.cmdOK->click();  // the first check now passes ...
  });
  EXPECT_EQ(fragmento, " and   c.cc_codigo BETWEEN 3 and 9");
  abre([](frmFiltroEstoque& w) {
    w.tdbCCustoInicial->setText("3");
    w.tdbCCustoFinal->setText("3");
    w.cmdOK->click();
  });
  EXPECT_EQ(fragmento, " and   c.cc_codigo BETWEEN 3 and 3");
}

TEST_P(FiltroEstoqueJanelaTest, TheBoxesAreRememberedAlsoAfterCancelAndCancelKeepsTheResults) {
  abre([](frmFiltroEstoque& w) {
    w.chkTodosEqpto->click();
    w.chkTodos->click();
    w.cmdCancela->click();
  });
  EXPECT_EQ(fragmento, "<antes>");
  EXPECT_EQ(settings::GetSetting("Geral", "frmFiltroEstoque", "chkTodos"), "0");
  EXPECT_EQ(settings::GetSetting("Geral", "frmFiltroEstoque", "chkTodosEqpto"), "0");
  EXPECT_EQ(settings::GetSetting("Geral", "frmFiltroEstoque", "chkCCusto"), "1");
  abre([](frmFiltroEstoque& w) {
    EXPECT_FALSE(w.chkTodos->isChecked());
    EXPECT_TRUE(w.chkCCusto->isChecked());
    EXPECT_FALSE(w.chkTodosEqpto->isChecked());
    EXPECT_TRUE(w.tvwEqpto->isEnabled());
    EXPECT_EQ(textos(w.tvwEqpto).filter("[x]"), QStringList{});
  });
}

TEST_P(FiltroEstoqueJanelaTest, EnterOnASelectAllBoxMovesOn) {
  abre([](frmFiltroEstoque& w) {
    w.show();
    w.activateWindow();
    w.chkTodos->setFocus();
    QTest::keyClick(w.chkTodos, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.chkCCusto);
    w.chkCCusto->click();
    QTest::keyClick(w.chkCCusto, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.tvwCCusto);
    w.chkTodosEqpto->setFocus();
    QTest::keyClick(w.chkTodosEqpto, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), w.cmdOK);
  });
}

TEST_P(FiltroEstoqueJanelaTest, AQueryThatFailsStopsTheLoadAndKeepsTheRememberedChoice) {
  settings::SaveSetting("Geral", "frmFiltroEstoque", "chkTodos", "0");
  cnnBanco.Execute("drop table EQUIPAMENTOS");
  msgs().answer(1);
  abre([](frmFiltroEstoque& w) {
    EXPECT_EQ(w.tvwGRCC->topLevelItemCount(), 2);
    EXPECT_EQ(w.tvwCCusto->topLevelItemCount(), 2);
    EXPECT_EQ(w.tvwEqpto->topLevelItemCount(), 0);
    w.cmdCancela->click();
  });
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível abrir a tabela!"));
  EXPECT_EQ(settings::GetSetting("Geral", "frmFiltroEstoque", "chkTodos"), "0");
  EXPECT_EQ(settings::GetSetting("Geral", "frmFiltroEstoque", "chkCCusto", "<none>"), "<none>");
}

VESK_DB_SUITE(FiltroEstoqueJanelaTest);

}  // namespace
