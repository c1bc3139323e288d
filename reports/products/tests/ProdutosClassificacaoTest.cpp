// Net sales by product classification and products sold by customer: their windows' rules,
// their rows against the test's own SQL over the sample of sales, and the designs read back
// from PDF.

#include "tests/support/rede/IdasEscala.h"
#include "reports/products/tests/DepartamentosVendidos.h"
#include "reports/products/tests/RelatoriosProdutosFixture.h"

#include "customers/ZeltoBrumo.h"
#include "platform/report/Document.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Currency.h"
#include "reports/products/CalculoProdutos.h"
#include "reports/products/JanelasProdutos.h"
#include "tests/support/main/ScriptedModals.h"

#include <QDialog>
#include <QGroupBox>
#include <QMap>
#include <QSqlRecord>
#include <QTest>

using namespace relatoriostest;

namespace {

const QString kIniCv = QStringLiteral("01/02/2026");
const QString kFinCv = QStringLiteral("30/04/2026");

class ClassificacaoVendasTest : public RelatoriosProdutosTest {
 protected:
  // The next product filter dialog returns `filtro` under its detail alias.
  static void proximoFiltro(const QString& filtro) {
    testkit::modals().script([filtro](QWidget& d) {
      d.setProperty("String_Filtra",
                    filtro.isEmpty() ? QString() : " " + d.property("Letra_FiltraPD").toString() + "." + filtro);
    });
  }
  // Rows of a query: every column but the last joined as key, the last rounded to cents.
  QMap<QString, double> mapa(const QString& sql, const QVariantList& valores) {
    QMap<QString, double> out;
    QSqlQuery q = cnnBanco.Run(sql, valores);
    while (q.next()) {
      QStringList chave;
      const int n = q.record().count();
      for (int i = 0; i < n - 1; ++i) chave << QString::number(q.value(i).toLongLong());
      out[chave.join('|')] += q.value(n - 1).toString().toDouble();
    }
    for (double& v : out) v = std::round(v * 100) / 100;
    return out;
  }
  // The sample's net value per classification group, the test's own way: items of the
  // orders of type 'S' issued in the period (natures for reports with "Rezeza"), less the
  // returned items of those orders, whenever returned; products with a product and a
  // detail row only.
  QMap<QString, double> esperadoPorNivel(int niveis, bool rezeza, const QString& filtro) {
    const char* cols[] = {"dep_codigo", "clas_codigo", "sub_codigo", "col_codigo"};
    QStringList k;
    for (int i = 0; i < niveis; ++i) k << QStringLiteral("coalesce(d.%1, 0)").arg(cols[i]);
    const QString pedidos =
        "exists (select 1 from pedidos p" + QString(rezeza ? ", nat_operacao n" : "") +
        " where p.emp_codigo = x.emp_codigo and p.est_codigo = x.est_codigo and p.ped_numero = x.ped_numero and "
        "p.ped_compl = x.ped_compl and p.emp_codigo = 1 and p.est_codigo = 1 and p.ped_tipo = 'S' and p.ped_emissao "
        "between ? and ?" +
        QString(rezeza ? " and n.emp_codigo = p.emp_codigo and n.no_codigo = p.ped_natoper and n.no_comp = "
                         "p.ped_nocomp and n.no_relatorios = 1"
                       : "") +
        ")";
    const QString sql =
        "select " + k.join(", ") +
        ", sum(x.v) from (select emp_codigo, est_codigo, ped_numero, ped_compl, prod_codigo, item_total as v from "
        "pedidos_itens union all select emp_codigo, est_codigo, ped_numero, ped_compl, prod_codigo, -man_total from "
        "pedidos_manut_itens) x, produtos c, produtos_detalhe d where c.prod_codigo = x.prod_codigo and d.emp_codigo = 1 "
        "and d.est_codigo = 1 and d.prod_codigo = x.prod_codigo and " +
        pedidos + (filtro.isEmpty() ? QString() : " and d." + filtro) + " group by " + k.join(", ");
    return mapa(sql, {dia(2026, 2, 1), dia(2026, 4, 30)});
  }
  // A recorded sale of one line of P0010 and, when given, its return of `devolvido`.
  void venda(int numero, const QVariant& data, double total, double devolvido, const QVariant& dataDevolucao) {
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_emissao, ped_total, "
                     "cf_docto, col_codigo, ped_natoper, ped_nocomp, ped_tipo, ped_status, ped_rom_ent) values "
                     "(1, 1, ?, '1', ?, ?, ?, 2, '5102', '1', 'S', 2, 0)",
                     {numero, data, total, amostra::kDoctoAnonimo});
    cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, "
                     "prod_codigo, item_qtde, item_peso, item_total) values (1, 1, ?, '1', 1, 'P0010', 1, 1, ?)",
                     {numero, total});
    if (devolvido == 0) return;
    cnnBanco.Execute("insert into pedidos_manut (emp_codigo, est_codigo, ped_numero, ped_compl, man_data, man_valor) "
                     "values (1, 1, ?, '1', ?, ?)",
                     {numero, dataDevolucao, devolvido});
    cnnBanco.Execute("insert into pedidos_manut_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, "
                     "prod_codigo, man_qtde, man_peso, man_total) values (1, 1, ?, '1', 1, 'P0010', 1, 1, ?)",
                     {numero, devolvido});
  }
  // The window's last query run again: its rows keyed by the codes of the levels.
  QMap<QString, double> obtido(const JanelaRelatorio* w, int niveis, double& partes) {
    const char* cols[] = {"dep_codigo", "clas_codigo", "sub_codigo", "col_codigo"};
    QMap<QString, double> out;
    partes = 0;
    QSqlQuery q = cnnBanco.Run(w->UltimaConsulta(), w->UltimosValores());
    while (q.next()) {
      QStringList chave;
      for (int i = 0; i < niveis; ++i) chave << QString::number(q.value(cols[i]).toLongLong());
      out[chave.join('|')] += std::round(q.value("soma").toString().toDouble() * 100) / 100;
      partes += q.value("porcentagem").toString().toDouble();
    }
    return out;
  }
  // The amounts of the lines that hold the label: value and share ("%" kept apart).
  static QList<QPair<double, QString>> rodapes(const QStringList& linhas, const QString& rotulo) {
    QList<QPair<double, QString>> out;
    static const QRegularExpression num(QStringLiteral("(-?[\\d.]+,\\d\\d)\\s+(-?[\\d.]+,\\d\\d%)"));
    for (const QString& l : linhas) {
      const int i = l.indexOf(rotulo);
      if (i < 0) continue;
      const auto m = num.match(l.mid(i + rotulo.size()));
      if (m.hasMatch()) out.append({QString(m.captured(1)).remove(u'.').replace(u',', u'.').toDouble(), m.captured(2)});
      else out.append({-999999, l});
    }
    return out;
  }
};

// ---------------------------------------------------------------- by classification

TEST_P(ClassificacaoVendasTest, ClassificationWindowDefaultsSavedOptionsAndPeriodChecks) {
  auto* w = abre<frmvenRelDeptoCla>("frmvenRelDeptoCla");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->optQuebra[0]->isChecked());
  EXPECT_TRUE(w->chkVendas->isChecked());
  EXPECT_EQ(w->windowTitle(), "Produtos por Período - Sintético");
  EXPECT_TRUE(w->tdbPeriodoIni->text().trimmed().isEmpty() || !w->tdbPeriodoIni->data());
  const struct {
    const char *ini, *fin, *texto;
  } checks[] = {{"", "30/04/2026", "Informe a data Inicial."},
                {"01/02/2026", "", "Informe a data final."},
                {"30/04/2026", "01/02/2026", "Período final menor que o inicial."}};
  for (const auto& c : checks) {
    periodo(w, c.ini, c.fin);
    msgs().answer(1);
    roda(w);
    esperaMensagem(QString::fromUtf8(c.texto), 64, "Produtos Vendidos por Período");
  }
  EXPECT_EQ(previews, 0);
  w->optQuebra[2]->setChecked(true);
  w->chkVendas->setChecked(false);
  fecha(w);
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelDeptoCla", "optQuebra(2)", "?"), "True");
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelDeptoCla", "optQuebra(0)", "?"), "False");
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelDeptoCla", "chkVendas", "?"), "0");
  w = abre<frmvenRelDeptoCla>("frmvenRelDeptoCla");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->optQuebra[2]->isChecked());
  EXPECT_FALSE(w->optQuebra[0]->isChecked());
  EXPECT_FALSE(w->chkVendas->isChecked());
  EXPECT_EQ(w->Nivel(), 3);
}

TEST_P(ClassificacaoVendasTest, ClassificationGroupsMatchSalesLessReturnsOfTheirOrders) {
  // A sale of the period returned after it, and a sale of January returned in the period:
  // the first return counts, the second does not.
  venda(99101, dia(2026, 3, 3), 80, 30, dia(2026, 6, 1));
  venda(99102, dia(2026, 1, 10), 70, 70, dia(2026, 2, 10));
  // A product with no detail row counts nowhere.
  cnnBanco.Execute("delete from produtos_detalhe where emp_codigo = 1 and est_codigo = 1 and prod_codigo = "
                   "(select min(prod_codigo) from pedidos_itens where ped_numero < 99000)");
  auto* w = abre<frmvenRelDeptoCla>("frmvenRelDeptoCla");
  ASSERT_TRUE(w);
  periodo(w, kIniCv, kFinCv);
  const char* rodapeNivel[] = {nullptr, "Total do Departamento:", "Total da Classe:", "Total da Subclasse:"};
  for (int nivel = 1; nivel <= 4; ++nivel)
    for (bool rezeza : {true, false})
      for (const QString& filtro : {QString(), QStringLiteral("dep_codigo in (001 )")}) {
        SCOPED_TRACE(testing::Message() << nivel << rezeza << filtro.toStdString());
        w->optQuebra[nivel - 1]->setChecked(true);
        w->chkVendas->setChecked(rezeza);
        proximoFiltro(filtro);
        w->cmdFiltros->click();
        roda(w);
        semMensagem();
        ASSERT_TRUE(paginas);
        double partes = 0;
        const auto esperado = esperadoPorNivel(nivel, rezeza, filtro);
        ASSERT_FALSE(esperado.isEmpty());
        EXPECT_EQ(obtido(w, nivel, partes), esperado);
        EXPECT_NEAR(partes, 100, 1e-6);
        double total = 0;
        for (double v : esperado) total += v;
        const QStringList pdf = linhasPdf();
        // Under a level of rows below the department, each department opens with its heading.
        EXPECT_EQ(pdf.join('\n').contains(QRegularExpression("(^|\n)Departamento: +\\S")), nivel > 1);
        const auto periodoTotal = rodapes(pdf, "Total do período:");
        ASSERT_EQ(periodoTotal.size(), 1);
        EXPECT_NEAR(periodoTotal[0].first, total, 0.005);
        EXPECT_EQ(periodoTotal[0].second, "100,00%");
        // One footer per group of each level above the rows, in order.
        for (int acima = 1; acima < nivel; ++acima) {
          const auto grupos = esperadoPorNivel(acima, rezeza, filtro);
          const auto f = rodapes(pdf, QString::fromUtf8(rodapeNivel[acima]));
          ASSERT_EQ(f.size(), grupos.size()) << acima;
          for (int i = 0; i < f.size(); ++i) EXPECT_TRUE(f[i].second.endsWith('%'));
        }
        if (nivel == 1) { EXPECT_TRUE(rodapes(pdf, "Total do Departamento:").isEmpty()); }
      }
  EXPECT_TRUE(paginas->pageText(0).contains("Produtos por Período - Sintético"));
  EXPECT_TRUE(paginas->pageText(0).contains("Período " + kIniCv + " até " + kFinCv));
}

TEST_P(ClassificacaoVendasTest, AZeroNetPeriodGivesZeroShares) {
  // The only sale of the period, returned whole: the net total is 0.
  venda(99201, dia(2027, 3, 3), 50, 50, dia(2027, 3, 4));
  auto* w = abre<frmvenRelDeptoCla>("frmvenRelDeptoCla");
  ASSERT_TRUE(w);
  w->chkVendas->setChecked(false);
  periodo(w, "01/03/2027", "31/03/2027");
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  QSqlQuery q = cnnBanco.Run(w->UltimaConsulta(), w->UltimosValores());
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value("soma").toDouble(), 0);
  EXPECT_EQ(q.value("porcentagem").toDouble(), 0);
  const auto t = rodapes(linhasPdf(), "Total do período:");
  ASSERT_EQ(t.size(), 1);
  EXPECT_EQ(t[0].second, "0,00%");
}

// ---------------------------------------------------------------- by customer

TEST_P(ClassificacaoVendasTest, CustomerWindowSwitchesAndProductFilter) {
  auto* w = abre<frmvenRelProdutos>("frmvenRelProdutos");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->optQuebra2->isChecked());
  EXPECT_TRUE(w->optSintetico->isChecked());
  EXPECT_TRUE(w->chkVendas->isChecked());
  EXPECT_FALSE(w->cmdFiltros->isEnabled() || w->chkDep->isEnabled());
  EXPECT_FALSE(w->frmGrupo->isEnabled() || w->chkQuebra->isEnabled());
  EXPECT_TRUE(w->ucsCliente->isEnabled());
  EXPECT_FALSE(w->cmbGrupos->isEditable());
  ASSERT_GE(w->cmbGrupos->count(), 2);
  EXPECT_EQ(w->cmbGrupos->itemText(0), "<todos os grupos>");
  EXPECT_EQ(w->cmbGrupos->itemData(0).toInt(), 0);
  EXPECT_EQ(w->cmbGrupos->count() - 1, int(soma("select count(*) from grupo where gru_desabilitado = 'N'")));

  // "Lista Grupos" enables the group and "Sem Quebras" and clears the customer; unchecked,
  // the reverse with "Sem Quebras" unchecked and the first group.
  w->ucsCliente->setDocto(amostra::kDoctoAnonimo);
  QTest::mouseClick(w->chkGrupos, Qt::LeftButton);
  EXPECT_TRUE(w->frmGrupo->isEnabled() && w->chkQuebra->isEnabled());
  EXPECT_FALSE(w->ucsCliente->isEnabled());
  EXPECT_TRUE(w->ucsCliente->Docto().isEmpty());
  w->chkQuebra->setChecked(true);
  w->cmbGrupos->setCurrentIndex(1);
  QTest::mouseClick(w->chkGrupos, Qt::LeftButton);
  EXPECT_FALSE(w->chkQuebra->isChecked() || w->chkQuebra->isEnabled() || w->frmGrupo->isEnabled());
  EXPECT_EQ(w->cmbGrupos->currentIndex(), 0);

  // The period checks under their own title.
  msgs().answer(1);
  roda(w);
  esperaMensagem("Informe a data inicial.", 64, "Relatório de Rezeza por Período");
  periodo(w, kFinCv, kIniCv);
  msgs().answer(1);
  roda(w);
  esperaMensagem("A data final deve ser maior que a data inicial.", 64, "Relatório de Rezeza por Período");

  // F7 while "Nenhuma" disables the button; the filter applies only under the break.
  proximoFiltro("dep_codigo in (001 )");
  w->activateWindow();
  w->chkVendas->setFocus();
  QTest::keyClick(w->chkVendas, Qt::Key_F7);
  EXPECT_EQ(w->strFiltroProdutos(), " d.dep_codigo in (001 )");
  periodo(w, kIniCv, kFinCv);
  roda(w);
  semMensagem();
  EXPECT_FALSE(w->UltimaConsulta().contains("dep_codigo in"));
  w->optQuebra1->setChecked(true);
  EXPECT_TRUE(w->cmdFiltros->isEnabled() && w->chkDep->isEnabled());
  roda(w);
  semMensagem();
  EXPECT_EQ(w->UltimaConsulta().count("d.dep_codigo in (001 )"), 2);
  proximoFiltro(QString());
  w->cmdFiltros->click();
  EXPECT_TRUE(w->strFiltroProdutos().isEmpty());

  w->chkDep->setChecked(true);
  w->optAnalitico->setChecked(true);
  fecha(w);
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelProdutos", "chkDep", "?"), "1");
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelProdutos", "optQuebra(1)", "?"), "True");
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelProdutos", "optAnalitico", "?"), "True");
  settings::SaveSetting("Rezeza", "frmvenRelProdutos", "chkQuebra", "1");
  w = abre<frmvenRelProdutos>("frmvenRelProdutos");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->optAnalitico->isChecked() && w->chkDep->isChecked() && w->chkDep->isEnabled());
  EXPECT_TRUE(w->chkQuebra->isChecked());  // kept, but without "Lista Grupos" it changes nothing
  EXPECT_FALSE(w->chkQuebra->isEnabled());
}

TEST_P(ClassificacaoVendasTest, CustomerReportTotalsPerCustomerGroupAndDocument) {
  // Sales of type 'S' (natures for reports with "Rezeza") dated in the period, less every
  // return dated in the period, of the customers in clifor.
  auto esperado = [&](bool rezeza, const QString& extra, const QVariantList& mais) {
    const QString sql =
        "select sum(v) from (select i.item_total as v, p.cf_docto from pedidos p, pedidos_itens i, nat_operacao n "
        "where p.emp_codigo = 1 and p.est_codigo = 1 and p.ped_tipo = 'S' and p.ped_emissao between ? and ? and "
        "i.emp_codigo = p.emp_codigo and i.est_codigo = p.est_codigo and i.ped_numero = p.ped_numero and i.ped_compl = "
        "p.ped_compl and n.emp_codigo = p.emp_codigo and n.no_codigo = p.ped_natoper and n.no_comp = p.ped_nocomp" +
        QString(rezeza ? " and n.no_relatorios = 1" : "") +
        " union all select -i.man_total, p.cf_docto from pedidos_manut m, pedidos_manut_itens i, pedidos p where "
        "m.emp_codigo = 1 and m.est_codigo = 1 and m.man_data between ? and ? and i.emp_codigo = m.emp_codigo and "
        "i.est_codigo = m.est_codigo and i.ped_numero = m.ped_numero and i.ped_compl = m.ped_compl and p.emp_codigo = "
        "m.emp_codigo and p.est_codigo = m.est_codigo and p.ped_numero = m.ped_numero and p.ped_compl = m.ped_compl) x, "
        "clifor g where g.cf_docto = x.cf_docto" + extra;
    return soma(sql, QVariantList{dia(2026, 2, 1), dia(2026, 4, 30), dia(2026, 2, 1), dia(2026, 4, 30)} + mais);
  };
  auto* w = abre<frmvenRelProdutos>("frmvenRelProdutos");
  ASSERT_TRUE(w);
  periodo(w, kIniCv, kFinCv);
  const QVariant grupo = w->cmbGrupos->itemData(1);
  const struct {
    bool analitico, rezeza, grupos, semQuebras, umGrupo;
  } casos[] = {{false, true, false, false, false}, {true, false, false, false, false},
               {false, true, true, true, true},    {true, true, true, false, true},
               {false, false, true, true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.analitico << c.rezeza << c.grupos << c.semQuebras << c.umGrupo);
    if (w->chkGrupos->isChecked() != c.grupos) QTest::mouseClick(w->chkGrupos, Qt::LeftButton);
    w->chkQuebra->setChecked(c.semQuebras);
    w->cmbGrupos->setCurrentIndex(c.umGrupo ? 1 : 0);
    w->chkVendas->setChecked(c.rezeza);
    (c.analitico ? w->optAnalitico : w->optSintetico)->setChecked(true);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const double total = esperado(c.rezeza, c.umGrupo ? " and g.gru_codigo = ?" : "",
                                  c.umGrupo ? QVariantList{grupo} : QVariantList{});
    // Quantity, weight and value follow the label: the value is the last.
    QList<double> geral;
    for (const QString& l : linhasPdf())
      if (l.contains("Total Geral....:")) geral << ValoresDaLinha(l);
    // The customer break opens each customer's group with its heading.
    EXPECT_EQ(linhasPdf().join('\n').contains(QRegularExpression("(^|\n)Cliente: +\\S")), !(c.grupos && c.semQuebras));
    ASSERT_EQ(geral.size(), 3);
    EXPECT_NEAR(geral[2], total, 0.005);
    QSqlQuery q = cnnBanco.Run(w->UltimaConsulta(), w->UltimosValores());
    double soma = 0;
    int linhasCliente = 0;
    while (q.next()) {
      soma += q.value("total").toString().toDouble();
      linhasCliente += q.record().indexOf("cf_docto") >= 0;
    }
    EXPECT_NEAR(soma, total, 0.005);
    EXPECT_EQ(linhasCliente > 0, !(c.grupos && c.semQuebras));
    // The analytic lines carry the document's date: a return its own.
    EXPECT_EQ(w->UltimaConsulta().contains("m.man_data as ped_emissao"), c.analitico);
  }
}

// ---------------------------------------------------------------- product margin

TEST_P(ClassificacaoVendasTest, MarginWindowDayBreakForcesNoClassification) {
  settings::SaveSetting("Rezeza", "frmvenRelProdMargem", "chkDia", "1");
  settings::SaveSetting("Rezeza", "frmvenRelProdMargem", "optQuebra(1)", "True");
  settings::SaveSetting("Rezeza", "frmvenRelProdMargem", "optQuebra(2)", "False");
  settings::SaveSetting("Rezeza", "frmvenRelProdMargem", "chkDep", "1");
  auto* w = abre<frmvenRelProdMargem>("frmvenRelProdMargem");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->chkDia->isChecked());
  EXPECT_TRUE(w->optQuebra2->isChecked());
  EXPECT_FALSE(w->frameQuebra->isEnabled() || w->optQuebra1->isEnabled() || w->cmdFiltros->isEnabled());
  EXPECT_TRUE(w->chkDep->isChecked());
  // Unchecked under "Nenhuma": the frame opens, the levels and the button stay off.
  w->chkDia->click();
  EXPECT_TRUE(w->frameQuebra->isEnabled() && w->optQuebra1->isEnabled());
  EXPECT_FALSE(w->chkDep->isEnabled() || w->cmdFiltros->isEnabled());
  // F7 while the button is disabled; the filter applies under "Nenhuma" too.
  proximoFiltro("dep_codigo in (002 )");
  w->activateWindow();
  w->chkMes->setFocus();
  QTest::keyClick(w->chkMes, Qt::Key_F7);
  EXPECT_EQ(w->strFiltroProdutos(), " d.dep_codigo in (002 )");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Informe a data Inicial.", 64, "Produtos Vendidos por Período");
  periodo(w, kIniCv, kFinCv);
  roda(w);
  semMensagem();
  EXPECT_EQ(w->UltimaConsulta().count("d.dep_codigo in (002 )"), 1);
  fecha(w);
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelProdMargem", "chkDia", "?"), "0");
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelProdMargem", "optQuebra(2)", "?"), "True");
}

TEST_P(ClassificacaoVendasTest, MarginsWithTheirDivisorsAndNegativesInRed) {
  // One order of May 2027: P0010 at 10 with -1 and 5% commission, cost 0; P0011 at 4 twice
  // (one line 3, one line 5: average 4), cost 5; P0012 without a detail row.
  cnnBanco.Execute("update produtos_detalhe set prod_ultcusme = 0 where prod_codigo = 'P0010'");
  cnnBanco.Execute("update produtos_detalhe set prod_ultcusme = 5 where prod_codigo = 'P0011'");
  cnnBanco.Execute("delete from produtos_detalhe where prod_codigo = 'P0012' and emp_codigo = 1 and est_codigo = 1");
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_emissao, ped_total, cf_docto, "
                   "col_codigo, ped_natoper, ped_nocomp, ped_tipo, ped_status, ped_rom_ent) values "
                   "(1, 1, 99301, '1', ?, 20, ?, 2, '5102', '1', 'S', 2, 0)",
                   {dia(2027, 5, 3), amostra::kDoctoAnonimo});
  const struct {
    int item;
    const char* produto;
    double vlunit, difer, comissao;
  } linhas[] = {{1, "P0010", 10, -1, 5}, {2, "P0011", 3, 0, 0}, {3, "P0011", 5, 0, 0}, {4, "P0012", 2, 0, 0}};
  for (const auto& l : linhas)
    cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                     "item_descr, item_qtde, item_peso, item_vlunit, item_difer, item_comissao, item_total) values "
                     "(1, 1, 99301, '1', ?, ?, ?, 1, 0, ?, ?, ?, ?)",
                     {l.item, l.produto, QString("ITEM ") + l.produto, l.vlunit, l.difer, l.comissao, l.vlunit + l.difer});
  auto* w = abre<frmvenRelProdMargem>("frmvenRelProdMargem");
  ASSERT_TRUE(w);
  w->chkMes->setChecked(true);
  periodo(w, "01/05/2027", "31/05/2027");
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  QSqlQuery q = cnnBanco.Run(w->UltimaConsulta(), w->UltimosValores());
  struct Linha {
    QString produto;
    QVariant custo, contrib, real, lucro;
  };
  QList<Linha> obtidas;
  while (q.next())
    obtidas.append({q.value("prod_codigo").toString(), q.value("prod_cusme"), q.value("contrib"), q.value("margreal"),
                    q.value("marglucro")});
  ASSERT_EQ(obtidas.size(), 3);
  auto perto = [](const QVariant& v, double x) { return !v.isNull() && std::abs(v.toDouble() - x) < 1e-6; };
  // Cost 0: divided by 1. (10 - 0) * 100; ((9 - 9 * 5 / 100) - 0) * 100; 8,55 / 10 * 100.
  EXPECT_TRUE(perto(obtidas[0].contrib, 1000) && perto(obtidas[0].real, 855) && perto(obtidas[0].lucro, 85.5));
  // (4 - 5) / 5 * 100 twice, -1 / 4 * 100.
  EXPECT_TRUE(perto(obtidas[1].contrib, -20) && perto(obtidas[1].real, -20) && perto(obtidas[1].lucro, -25));
  // No detail row: no cost, no margins.
  EXPECT_TRUE(obtidas[2].custo.isNull() && obtidas[2].contrib.isNull() && obtidas[2].lucro.isNull());

  // Landscape; the month heading; negative values red, the others black.
  EXPECT_GT(paginas->pages[0].size.width(), paginas->pages[0].size.height());
  const QStringList pdf = linhasPdf();
  EXPECT_TRUE(pdf.filter("Mês/Ano: 05/2027").size() == 1) << pdf.join('\n').toStdString();
  EXPECT_TRUE(pdf.filter("ITEM P0011").size() == 1);
  QMap<QString, QColor> cores;
  for (const report::PageItem& it : paginas->pages[0].items)
    if (it.kind == report::PageItem::Text) cores[it.text] = it.color;
  EXPECT_EQ(cores.value("-20,00"), QColor(255, 0, 0));
  EXPECT_EQ(cores.value("-25,00"), QColor(255, 0, 0));
  EXPECT_EQ(cores.value("-1,00"), QColor(255, 0, 0));
  EXPECT_EQ(cores.value("1.000,00"), QColor(0, 0, 0));
  EXPECT_EQ(cores.value("85,50"), QColor(0, 0, 0));
  // The viewer's title; the lower row of headings on one line, "Lucro" with the rest.
  EXPECT_EQ(paginas->caption, "Relatório de Margem de Rezeza por Produtos");
  QMap<QString, double> topos;
  for (const report::PageItem& it : paginas->pages[0].items)
    if (it.kind == report::PageItem::Text && !topos.contains(it.text)) topos[it.text] = it.rect.top();
  for (const char* titulo : {"Código", "Descrição", "Desc/Acrésc", "Comissão", "Venda Liq.", "Contribuição", "Lucro"})
    EXPECT_EQ(topos.value(QString::fromUtf8(titulo), -1), topos.value("Real", -2)) << titulo;
}

// A figure that falls on half a cent prints rounded away from zero on both engines: the average
// price of lines of 0,01 and 0,02 is 0,015 (SQLite's average of doubles lands above the half,
// PostgreSQL's exact one reads back as a double below it), that of 1,00, 1,00 and 1,015 is 1,005.
TEST_P(ClassificacaoVendasTest, MarginFiguresOnHalfACentPrintTheSameOnBothEngines) {
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_emissao, ped_total, cf_docto, "
                   "col_codigo, ped_natoper, ped_nocomp, ped_tipo, ped_status, ped_rom_ent) values "
                   "(1, 1, 99302, '1', ?, 3, ?, 2, '5102', '1', 'S', 2, 0)",
                   {dia(2027, 6, 3), amostra::kDoctoAnonimo});
  const struct {
    const char* produto;
    const char* vlunit;
  } linhas[] = {{"P0010", "0,01"}, {"P0010", "0,02"}, {"P0011", "1"}, {"P0011", "1"}, {"P0011", "1,015"}};
  int item = 0;
  for (const auto& l : linhas) {
    const double v = vb::Currency::parse(QString::fromLatin1(l.vlunit)).toDouble();
    cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                     "item_descr, item_qtde, item_peso, item_vlunit, item_difer, item_comissao, item_total) values "
                     "(1, 1, 99302, '1', ?, ?, ?, 1, 0, ?, 0, 0, ?)",
                     {++item, l.produto, QString("ITEM ") + l.produto, v, v});
  }
  auto* w = abre<frmvenRelProdMargem>("frmvenRelProdMargem");
  ASSERT_TRUE(w);
  periodo(w, "01/06/2027", "30/06/2027");
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const QString pdf = linhasPdf().join('\n');
  // Code, description, cost, then the average price.
  EXPECT_TRUE(pdf.contains(QRegularExpression("P0010\\s+ITEM P0010\\s+\\S+\\s+0,02\\s"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QRegularExpression("P0011\\s+ITEM P0011\\s+\\S+\\s+1,01\\s"))) << pdf.toStdString();
}

// The one rounding of the reports' figures: halves away from zero, judged on nine places.
TEST(ArredondaRelatorios, HalvesGoAwayFromZeroWhateverTheLastBits) {
  const struct {
    double valor;
    int casas;
    double esperado;
  } casos[] = {{0.015, 2, 0.02},      {0.03 / 2, 2, 0.02}, {1.005, 2, 1.01},      {2.675, 2, 2.68},
               {-0.125, 2, -0.13},    {-1.005, 2, -1.01},  {1.0049999, 2, 1.00},  {0.014999999, 2, 0.01},
               {1234567.885, 2, 1234567.89}, {2.5, 0, 3}, {-2.5, 0, -3},          {7.0, 2, 7.0}};
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(relatorios::Arredonda(c.valor, c.casas), c.esperado) << c.valor << " " << c.casas;
}

TEST_P(ClassificacaoVendasTest, MarginRowsPerDayAndLevelMatchTheSalesLines) {
  auto* w = abre<frmvenRelProdMargem>("frmvenRelProdMargem");
  ASSERT_TRUE(w);
  periodo(w, kIniCv, kFinCv);
  const struct {
    bool mes, quebra, dep, col, rezeza, descricao;
  } casos[] = {{false, false, false, false, true, false},
               {true, false, false, false, false, true},
               {false, true, true, true, true, false},
               {true, true, true, false, true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.mes << c.quebra << c.dep << c.col << c.rezeza << c.descricao);
    w->chkMes->setChecked(c.mes);
    (c.quebra ? w->optQuebra1 : w->optQuebra2)->setChecked(true);
    w->chkDep->setChecked(c.dep);
    w->chkCol->setChecked(c.col);
    w->chkVendas->setChecked(c.rezeza);
    (c.descricao ? w->optOrdem1 : w->optOrdem0)->setChecked(true);
    ProdutosVendidos::ZeraConsultas();
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    // The test's own grouping of the sales lines: per day (by month too), level and product
    // with its line description, the average net sale of the lines.
    QStringList chave;
    if (c.mes) chave << "p.ped_emissao";
    if (c.quebra && c.dep) chave << "d.dep_codigo";
    if (c.quebra && c.col) chave << "d.col_codigo";
    chave << "i.prod_codigo" << "i.item_descr";
    const QString sql =
        "select " + chave.join(", ") +
        ", avg((i.item_vlunit + i.item_difer) * (1 - i.item_comissao / 100.0)) from pedidos p join pedidos_itens i on "
        "i.emp_codigo = p.emp_codigo and i.est_codigo = p.est_codigo and i.ped_numero = p.ped_numero and i.ped_compl = "
        "p.ped_compl left join nat_operacao n on n.emp_codigo = p.emp_codigo and n.no_codigo = p.ped_natoper and "
        "n.no_comp = p.ped_nocomp left join produtos_detalhe d on d.emp_codigo = 1 and d.est_codigo = 1 and d.prod_codigo "
        "= i.prod_codigo where p.emp_codigo = 1 and p.est_codigo = 1 and p.ped_tipo = 'S' and p.ped_emissao between ? and "
        "?" + QString(c.rezeza ? " and n.no_relatorios = 1" : "") + " group by " + chave.join(", ");
    QSqlQuery e = cnnBanco.Run(sql, {dia(2026, 2, 1), dia(2026, 4, 30)});
    QList<double> esperado, obtido;
    while (e.next()) esperado << std::round(e.value(chave.size()).toDouble() * 100) / 100;
    QSqlQuery r = cnnBanco.Run(w->UltimaConsulta(), w->UltimosValores());
    QStringList ordem;
    while (r.next()) {
      obtido << std::round(r.value("venda_liq").toDouble() * 100) / 100;
      ordem << (c.descricao ? r.value("item_descr").toString() : r.value("prod_codigo").toString());
    }
    std::sort(esperado.begin(), esperado.end());
    QList<double> ordenado = obtido;
    std::sort(ordenado.begin(), ordenado.end());
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(ordenado, esperado);
    // One detail line per row, and one lookup per new heading of a ticked level.
    const QStringList pdf = linhasPdf();
    EXPECT_EQ(pdf.filter(QRegularExpression("^P\\d{4} ")).size(), obtido.size());
    if (!c.mes && !c.quebra) {
      QStringList ordenada = ordem;
      std::sort(ordenada.begin(), ordenada.end());
      EXPECT_EQ(ordem, ordenada);
    }
    if (!c.quebra) EXPECT_EQ(ProdutosVendidos::Consultas(), 0);
    else EXPECT_GT(pdf.filter("Departamento:").size(), 0);
  }
}

// The report by department takes as many round trips to PostgreSQL whatever its groups: counted
// by the delaying proxy with 20 and with 200 departments more, each with a sale in the period
// (tests/support/rede/IdasEscala.h).
TEST_P(ClassificacaoVendasTest, TheReportTakesTheSameRoundTripsWhateverItsGroups) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "as idas contam-se no PostgreSQL";
  JanelaRelatorio* w = nullptr;
  int feitos = 0;
  testkit::ConfereEscala(
      "relatório por departamento", cnnBanco,
      [&](int n) {
        for (; feitos < n; ++feitos) {
          const QString produto = produtostest::DepartamentoComProduto(500 + feitos);
          venda(98000 + feitos, dia(2026, 3, 3), 4.5, 0, QVariant());
          cnnBanco.Execute("update pedidos_itens set prod_codigo = ? where ped_numero = ?", {produto, 98000 + feitos});
        }
        if (!w) {
          w = abre<frmvenRelDeptoCla>("frmvenRelDeptoCla");
          ASSERT_TRUE(w);
          periodo(w, kIniCv, kFinCv);
          static_cast<frmvenRelDeptoCla*>(w)->optQuebra[1]->setChecked(true);
        }
      },
      [&](int) {
        roda(w);
        semMensagem();
        EXPECT_TRUE(paginas);
      });
}

VESK_DB_SUITE(ClassificacaoVendasTest);

}  // namespace
