// The commission by product: the fixture's August (a surcharge over two lines at 3 %, two lines of
// 0,04 at 10 % returned, a sale of 100,00 returned as 120,00) through the work table and both
// designs, read back from PDF on both engines; the break levels and their lookups; the salesperson
// parameter; the checks, the empty period and the saved options.

#include <QDialog>
#include <QTest>

#include "common/shell/Formularios.h"
#include "common/Sessao.h"
#include "tests/support/main/ScriptedModals.h"

#include "reports/comissao/frmvenRelComisProd.h"
#include "reports/comissao/tests/ComissaoFixture.h"

using namespace comissaotest;

namespace {

class ComissaoProdutoTest : public ComissaoTest {
 protected:
  frmvenRelComisProd* janela(const QString& ini, const QString& fin) {
    auto* w = abre<frmvenRelComisProd>("frmvenRelComisProd");
    if (w) periodo(w, ini, fin);
    return w;
  }
  // This station's rows summed per salesperson and rate: "salesperson rate total commission".
  QStringList somas() {
    QStringList r;
    QSqlQuery q = cnnBanco.Run(
        "select col_codigo, valor_percentual, sum(valor_venda), sum(valor_comissao) from spool_comissao_prod "
        "where estacao = ? group by col_codigo, valor_percentual order by col_codigo, valor_percentual",
        {Sessao::EstacaoRelatorio()});
    while (q.next())
      r << QStringLiteral("%1 %2 %3 %4")
               .arg(q.value(0).toInt())
               .arg(brl(raw(q.value(1)) / 10000.0), brl(raw(q.value(2)) / 10000.0), brl(raw(q.value(3)) / 10000.0));
    return r;
  }
};

TEST_P(ComissaoProdutoTest, SinteticoEAnaliticoComQuebras) {
  auto* w = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->optSintetico->isChecked());
  EXPECT_TRUE(w->optQuebra2->isChecked());
  EXPECT_FALSE(w->chkDep->isEnabled());
  EXPECT_FALSE(w->cmdFiltros->isEnabled());
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  // 105,00 and 3,15; the 0,008 of each part rounded to 0,01; 100,00 less a return of 120,00.
  EXPECT_EQ(somas(), QStringList({"9 3,00 105,00 3,15", "9 10,00 0,00 0,00", "10 3,00 -20,00 -0,60"}));
  QString texto = linhasPdf().join('\n');
  EXPECT_TRUE(texto.contains(QRegularExpression("105,00\\s+3,00\\s+3,15"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression("0,00\\s+10,00\\s+0,00")));
  EXPECT_TRUE(texto.contains(QRegularExpression("Total Geral:\\s+105,00\\s+3,15")));
  EXPECT_TRUE(texto.contains(QRegularExpression("-20,00\\s+3,00\\s+-0,60")));
  EXPECT_TRUE(texto.contains(QRegularExpression("Total Geral:\\s+-20,00\\s+-0,60")));
  EXPECT_FALSE(texto.contains("Departamento:"));
  EXPECT_TRUE(texto.contains("Comissão de Vendedor por Produtos"));
  EXPECT_TRUE(texto.contains("acrComissaoProdSint.rdf"));
  EXPECT_EQ(toc(), QStringList({"9 - IVO TESTE", "10 - JULIA TESTE"}));

  // Detailed, broken by department and class: the product on each line, the level headings
  // (a class the company does not register shows "Nenhum") and their totals.
  w->optAnalitico->setChecked(true);
  w->optQuebra1->setChecked(true);
  EXPECT_TRUE(w->chkDep->isEnabled());
  EXPECT_TRUE(w->cmdFiltros->isEnabled());
  w->chkDep->setChecked(true);
  w->chkCla->setChecked(true);
  cnnBanco.Execute("delete from classes where emp_codigo = 1 and clas_codigo = 2");
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  texto = linhasPdf().join('\n');
  EXPECT_TRUE(texto.contains(QRegularExpression("Departamento:\\s+2 - DEPARTAMENTO 2"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression("Classe:\\s+2 - Nenhum")));
  EXPECT_FALSE(texto.contains("Subclasse:"));
  EXPECT_TRUE(texto.contains(QRegularExpression("P0001\\s+PRODUTO 1\\s+105,00\\s+3,00\\s+3,15")));
  EXPECT_TRUE(texto.contains(QRegularExpression("Total da Classe:\\s+105,00\\s+3,15")));
  EXPECT_TRUE(texto.contains(QRegularExpression("Total do Departamento:\\s+-20,00\\s+-0,60")));
  EXPECT_TRUE(texto.contains("acrComissaoProdAnal.rdf"));
  QSqlQuery q = cnnBanco.Run("select count(*) from spool_comissao_prod where estacao = ? and prod_codigo = 'P0001'",
                             {Sessao::EstacaoRelatorio()});
  ASSERT_TRUE(q.next());
  EXPECT_GT(q.value(0).toInt(), 0);

  // The options come back at the next opening; the break's controls follow them.
  fecha(w);
  auto* w2 = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w2);
  EXPECT_TRUE(w2->optAnalitico->isChecked());
  EXPECT_TRUE(w2->optQuebra1->isChecked());
  EXPECT_TRUE(w2->chkDep->isChecked() && w2->chkCla->isChecked() && !w2->ChkSub->isChecked());
  EXPECT_TRUE(w2->chkDep->isEnabled());
}

// The establishment's legal name as long as the register keeps it prints whole on its line,
// the period line apart under it.
TEST_P(ComissaoProdutoTest, ARazaoMaisLongaFicaInteiraNaSuaLinha) {
  const QString razao = QStringLiteral("DROGARIA E PERFUMARIA SÃO JOSÉ DOS CAMPOS DO JARDIM AMÉRICA");
  cnnBanco.Execute("update estabelecimentos set est_razao = ? where emp_codigo = 1 and est_codigo = 1", {razao});
  auto* w = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w);
  for (QRadioButton* desenho : {w->optSintetico, w->optAnalitico}) {
    desenho->setChecked(true);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const QStringList l = linhasPdf();
    EXPECT_TRUE(l.contains(razao)) << l.join('\n').toStdString();
    for (const QString& x : l.filter("Período"))
      EXPECT_FALSE(x.contains("AMÉRICA")) << "the name over the period line: " << x.toStdString();
  }
}

TEST_P(ComissaoProdutoTest, VendedorDaLinhaEUmVendedor) {
  // 6/86 "S": the line's own salesperson, also on the returned line.
  cnnBanco.Execute("update pedidos_itens set col_codigo = 9 where emp_codigo = 1 and ped_numero = 90003");
  cnnBanco.Execute("update pedidos_manut_itens set col_codigo = '9' where emp_codigo = 1 and ped_numero = 90003");
  parametro("86", "S");
  auto* w = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w);
  roda(w);
  semMensagem();
  EXPECT_EQ(somas(), QStringList({"9 3,00 85,00 2,55", "9 10,00 0,00 0,00"}));
  parametro("86", "N");
  w->cmbVendedor->setCurrentIndex(w->cmbVendedor->findText("JULIA TESTE"));
  roda(w);
  semMensagem();
  EXPECT_EQ(somas(), QStringList({"10 3,00 -20,00 -0,60"}));
  EXPECT_EQ(toc(), QStringList({"10 - JULIA TESTE"}));
}

TEST_P(ComissaoProdutoTest, FiltroDeProdutosSoNaQuebra) {
  auto* w = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w);
  Formularios::Registra("frmFiltraProdutos", []() -> QWidget* { return new QDialog; });
  w->optQuebra1->setChecked(true);
  testkit::modals().script([](QWidget& d) {
    d.setProperty("String_Filtra", " " + d.property("Letra_FiltraPD").toString() + ".dep_codigo in (001 )");
  });
  w->cmdFiltros->click();
  // Under the break the filter applies to the product rows both parts read, and leaves no line
  // (the product is of department 2), sold or returned.
  msgs().answer(1);
  roda(w);
  EXPECT_EQ(w->UltimaConsulta().count("d.dep_codigo in (001 )"), 1);
  esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
  // "Nenhuma": stored, not applied.
  w->optQuebra2->setChecked(true);
  roda(w);
  semMensagem();
  EXPECT_FALSE(w->UltimaConsulta().contains("dep_codigo in"));
  EXPECT_EQ(somas().size(), 3);
  // A cancelled dialog removes it.
  testkit::modals().script([](QWidget& d) { d.setProperty("String_Filtra", QString()); });
  w->optQuebra1->setChecked(true);
  w->cmdFiltros->click();
  roda(w);
  semMensagem();
  EXPECT_EQ(somas().size(), 3);
}

TEST_P(ComissaoProdutoTest, ChecagensEPeriodoVazio) {
  auto* w = janela("", "31/08/2026");
  ASSERT_TRUE(w);
  const QString titulo = QStringLiteral("Relatório de Rezeza por Período");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Informe a data inicial.", 64, titulo);
  periodo(w, "01/08/2026", "");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Informe a data final.", 64, titulo);
  periodo(w, "01/09/2026", "31/08/2026");
  msgs().answer(1);
  roda(w);
  esperaMensagem("A data final deve ser maior que a data inicial.", 64, titulo);

  periodo(w, "01/10/2026", "31/10/2026");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
  w->optAnalitico->setChecked(true);
  msgs().answer(1);
  roda(w);
  esperaMensagem("Não existem registro para esta condições.", 16, "Comissão de vendedores");
  EXPECT_EQ(previews, 0);
}

VESK_DB_SUITE(ComissaoProdutoTest);

}  // namespace
