// The cost query of the products sold by period: per product (and day) the cost of what was
// sold, its value net of returns, against the test's own SQL.

#include "reports/tests/RelatoriosFixture.h"

#include "common/shell/Formularios.h"
#include "platform/settings/Settings.h"
#include "reports/products/ConsultaProdutos.h"
#include "reports/products/JanelasProdutos.h"

#include <QMap>
#include <QSqlRecord>

using namespace relatoriostest;

namespace {

class ProdutosCustoTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    RelatoriosProdutos::RegistraFormularios();
  }
};

TEST_P(ProdutosCustoTest, CostPerProductAndDayMatchesDirectSql) {
  const struct {
    bool dia, rezeza;
  } casos[] = {{false, true}, {false, false}, {true, true}, {true, false}};
  const QVariantList periodo = {dia(2026, 2, 1), dia(2026, 4, 30)};
  for (const auto& k : casos) {
    ProdutosVendidos::ConsultaProdutos c;
    c.ini = QStringLiteral("01/02/2026");
    c.fin = QStringLiteral("30/04/2026");
    c.soVendas = true;
    c.soRelatorios = k.rezeza;
    c.naturezaDevolucoes = false;
    c.devolucoesSemVenda = true;
    const QString custo = QStringLiteral("sum(b.prod_cusme * b.item_qtde) as custo");
    c.colunas << custo;
    c.devolucoes.insert(custo, QStringLiteral("0 as custo"));
    if (k.dia) {
      c.colunas << QStringLiteral("a.ped_emissao as ped_emissao");
      c.devolucoes.insert(QStringLiteral("a.ped_emissao as ped_emissao"), QStringLiteral("m.man_data as ped_emissao"));
    }
    c.ordem << (k.dia ? QStringList{QStringLiteral("ped_emissao"), QStringLiteral("prod_codigo")}
                      : QStringList{QStringLiteral("prod_codigo")});
    QVariantList valores;
    QSqlQuery q = cnnBanco.Run(ProdutosVendidos::MontaConsulta(c, valores), valores);
    ASSERT_TRUE(q.isActive()) << k.dia << k.rezeza;
    // Per key: [cost, net value, rows with a cost other than 0 among the returns].
    QMap<QString, QList<double>> obtido, esperado;
    int devolucoesComCusto = 0;
    while (q.next()) {
      const QString chave = q.value("prod_codigo").toString() + (k.dia ? "|" + q.value("ped_emissao").toString() : QString());
      auto& v = obtido[chave];
      if (v.isEmpty()) v = {0, 0};
      v[0] += q.value("custo").toDouble();
      v[1] += q.value("total").toDouble();
      if (q.value("total").toDouble() < 0 && q.value("custo").toDouble() != 0) ++devolucoesComCusto;
    }
    EXPECT_EQ(devolucoesComCusto, 0);
    const QString dataV = k.dia ? QStringLiteral(", p.ped_emissao") : QString();
    const QString dataM = k.dia ? QStringLiteral(", m.man_data") : QString();
    QSqlQuery d = cnnBanco.Run(
        "select i.prod_codigo" + dataV + ", i.prod_cusme * i.item_qtde, i.item_total from pedidos p, pedidos_itens i, "
        "nat_operacao n where p.emp_codigo = 1 and p.est_codigo = 1 and p.ped_emissao between ? and ? and "
        "p.ped_tipo = 'S' and i.emp_codigo = p.emp_codigo and i.est_codigo = p.est_codigo and i.ped_numero = "
        "p.ped_numero and i.ped_compl = p.ped_compl and n.emp_codigo = p.emp_codigo and n.no_codigo = p.ped_natoper "
        "and n.no_comp = p.ped_nocomp" + (k.rezeza ? QString(" and n.no_relatorios = 1") : QString()) +
        " union all select i.prod_codigo" + dataM + ", 0, -i.man_total from pedidos_manut m, pedidos_manut_itens i "
        "where m.emp_codigo = 1 and m.est_codigo = 1 and m.man_data between ? and ? and i.emp_codigo = m.emp_codigo "
        "and i.est_codigo = m.est_codigo and i.ped_numero = m.ped_numero and i.ped_compl = m.ped_compl",
        periodo + periodo);
    ASSERT_TRUE(d.isActive());
    const int n = k.dia ? 2 : 1;
    while (d.next()) {
      const QString chave = d.value(0).toString() + (k.dia ? "|" + d.value(1).toString() : QString());
      auto& v = esperado[chave];
      if (v.isEmpty()) v = {0, 0};
      v[0] += d.value(n).toDouble();
      v[1] += d.value(n + 1).toDouble();
    }
    ASSERT_FALSE(esperado.isEmpty());
    ASSERT_EQ(obtido.keys(), esperado.keys()) << k.dia << k.rezeza;
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
      for (int i = 0; i < 2; ++i) EXPECT_NEAR(obtido[it.key()][i], it.value()[i], 0.005) << it.key().toStdString();
  }
}

TEST_P(ProdutosCustoTest, CostWindowDayAndClassificationReports) {
  // Costs on the sample's lines: 1,25 per unit, a cost of 0 on one product.
  cnnBanco.Execute("update pedidos_itens set prod_cusme = 1.25");
  cnnBanco.Execute("update pedidos_itens set prod_cusme = 0 where prod_codigo = 'P0010'");
  settings::SaveSetting("Rezeza", "frmvenRelProdPeriodoCusto", "chkDia", "1");
  settings::SaveSetting("Rezeza", "frmvenRelProdPeriodoCusto", "optQuebra(1)", "True");
  settings::SaveSetting("Rezeza", "frmvenRelProdPeriodoCusto", "optQuebra(2)", "False");
  settings::SaveSetting("Rezeza", "frmvenRelProdPeriodoCusto", "chkDep", "1");
  auto* w = abre<frmvenRelProdPeriodoCusto>("frmvenRelProdPeriodoCusto");
  ASSERT_TRUE(w);
  // A saved day break forces "Nenhuma" and locks the break frame.
  EXPECT_TRUE(w->chkDia->isChecked() && w->optQuebra2->isChecked());
  EXPECT_FALSE(w->frameQuebra->isEnabled() || w->optQuebra1->isEnabled() || w->cmdFiltros->isEnabled());
  EXPECT_FALSE(w->chkDep->isEnabled());
  msgs().answer(1);
  roda(w);
  esperaMensagem("Informe a data Inicial.", 64, "Produtos Vendidos por Período");
  periodo(w, QStringLiteral("01/02/2026"), QStringLiteral("30/04/2026"));
  const QVariantList p4 = {dia(2026, 2, 1), dia(2026, 4, 30), dia(2026, 2, 1), dia(2026, 4, 30)};
  const QString vendas =
      " from pedidos p, pedidos_itens i, nat_operacao n where p.emp_codigo = 1 and p.est_codigo = 1 and "
      "p.ped_emissao between ? and ? and p.ped_tipo = 'S' and i.emp_codigo = p.emp_codigo and i.est_codigo = "
      "p.est_codigo and i.ped_numero = p.ped_numero and i.ped_compl = p.ped_compl and n.emp_codigo = p.emp_codigo and "
      "n.no_codigo = p.ped_natoper and n.no_comp = p.ped_nocomp and n.no_relatorios = 1";
  const QString devolucoes =
      " from pedidos_manut m, pedidos_manut_itens i where m.emp_codigo = 1 and m.est_codigo = 1 and m.man_data "
      "between ? and ? and i.emp_codigo = m.emp_codigo and i.est_codigo = m.est_codigo and i.ped_numero = "
      "m.ped_numero and i.ped_compl = m.ped_compl";
  const double custo = soma("select sum(i.prod_cusme * i.item_qtde)" + vendas, {dia(2026, 2, 1), dia(2026, 4, 30)});
  const double valor = soma("select sum(v) from (select i.item_total as v" + vendas + " union all select -i.man_total" +
                                devolucoes + ") x",
                            p4);
  ASSERT_GT(custo, 0);
  {
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const QStringList pdf = linhasPdf();
    QSqlQuery q = cnnBanco.Run("select distinct d from (select p.ped_emissao as d" + vendas +
                                   " union all select m.man_data" + devolucoes + ") x order by d",
                               p4);
    QStringList dias;
    while (q.next()) dias << q.value(0).toDate().toString("dd/MM/yyyy");
    // One contents entry and one "Data:" header per day.
    EXPECT_EQ(toc(), dias);
    EXPECT_EQ(pdf.filter(QRegularExpression("^Data: \\d")).size(), dias.size());
    EXPECT_EQ(pdf.filter("Total da Data:").size(), dias.size());
    // The period's value, and its cost as the engine's plain number.
    const QStringList total = pdf.filter("Total do período:");
    ASSERT_EQ(total.size(), 1);
    const QStringList t = total[0].mid(QString("Total do período: ").size()).split(' ');
    ASSERT_EQ(t.size(), 5) << total[0].toStdString();
    EXPECT_EQ(t[2], brl(valor));
    EXPECT_FALSE(t[3].contains('.')) << t[3].toStdString();
    EXPECT_NEAR(QString(t[3]).replace(',', '.').toDouble(), custo, 0.005) << t[3].toStdString();
    EXPECT_TRUE(paginas->pageText(0).contains("Produtos Vendidos  -  Período Por Custo"));
  }
  // The classification break: department groups, every total with two decimals.
  w->chkDia->click();
  w->optQuebra1->click();
  EXPECT_TRUE(w->chkDep->isEnabled() && w->cmdFiltros->isEnabled());
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const QStringList pdf = linhasPdf();
  // Products without a detail row in the establishment are left out of this break.
  const QString comDetalhe = " and exists (select 1 from produtos_detalhe d where d.emp_codigo = 1 and d.est_codigo = 1 "
                             "and d.prod_codigo = i.prod_codigo)";
  const double valorDetalhe = soma("select sum(v) from (select i.item_total as v" + vendas + comDetalhe +
                                       " union all select -i.man_total" + devolucoes + comDetalhe + ") x",
                                   p4);
  const double custoDetalhe =
      soma("select sum(i.prod_cusme * i.item_qtde)" + vendas + comDetalhe, {dia(2026, 2, 1), dia(2026, 4, 30)});
  const auto totais = valoresApos(pdf, "Total do período:");
  ASSERT_EQ(totais.size(), 1);
  const QStringList total = pdf.filter("Total do período:");
  EXPECT_TRUE(total[0].endsWith(" " + brl(valorDetalhe) + " " + brl(custoDetalhe))) << total[0].toStdString();
  QSqlQuery q = cnnBanco.Run("select count(distinct coalesce(d.dep_codigo, -1)) from produtos_detalhe d, (select "
                             "i.prod_codigo as prod" + vendas + " union all select i.prod_codigo" + devolucoes +
                                 ") x where d.emp_codigo = 1 and d.est_codigo = 1 and d.prod_codigo = x.prod",
                             p4);
  ASSERT_TRUE(q.next());
  EXPECT_EQ(pdf.filter(QRegularExpression("^Departamento:")).size(), q.value(0).toInt());
  EXPECT_EQ(pdf.filter("Total do Departamento:").size(), q.value(0).toInt());
  // A subclass code 0 is "Nenhuma", with no lookup.
  cnnBanco.Execute("update produtos_detalhe set sub_codigo = 0 where prod_codigo = 'P0010'");
  w->chkDep->setChecked(false);
  w->ChkSub->setChecked(true);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  EXPECT_TRUE(linhasPdf().contains("Subclasse: Nenhuma"));
  EXPECT_TRUE(linhasPdf().filter("Total do período:").value(0).endsWith(" " + brl(valorDetalhe) + " " + brl(custoDetalhe)));
  fecha(w);
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelProdPeriodoCusto", "chkDia", "?"), "0");
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelProdPeriodoCusto", "optQuebra(1)", "?"), "True");
}

}  // namespace

VESK_DB_SUITE(ProdutosCustoTest);
