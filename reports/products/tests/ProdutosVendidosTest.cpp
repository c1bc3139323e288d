// The product-sales reports over the sample of sales: their totals against the test's own
// SQL read back from the PDF, the group levels and their lookups, the table of contents,
// the windows' rules; and the shared computations.

#include "tests/support/rede/IdasEscala.h"
#include "reports/products/tests/DepartamentosVendidos.h"
#include "reports/tests/RelatoriosFixture.h"

#include "common/relatorio/Relatorio.h"
#include "customers/ZeltoBrumo.h"
#include "platform/settings/Settings.h"
#include "reports/products/CalculoProdutos.h"
#include "reports/products/ConsultaProdutos.h"
#include "reports/products/JanelasProdutos.h"
#include "reports/products/acrProdutoCidade.h"
#include "reports/products/acrProdutoCliente.h"
#include "reports/products/acrProdutoVendedor.h"
#include "tests/support/main/ScriptedModals.h"

#include <QDialog>
#include <QSqlRecord>
#include <QTest>
#include <optional>

using namespace relatoriostest;

namespace {

const QString kIniPv = QStringLiteral("01/02/2026");
const QString kFinPv = QStringLiteral("30/04/2026");

// ---------------------------------------------------------------- computations

TEST(CalculoProdutos, AveragePriceByWeightOrQuantity) {
  const struct {
    QVariant calcpeso, total, peso, qtde;
    const char* esperado;
  } casos[] = {
      {1, 10.0, 4.0, 2.0, "2,50"},         // by weight
      {0, 10.0, 4.0, 2.0, "5,00"},         // by unit
      {QVariant(), 9.0, 0.0, 3.0, "3,00"}, // empty flag: by unit
      {1, 10.0, 0.0, 2.0, "0,00"},         // zero weight
      {0, 10.0, 4.0, 0.0, "0,00"},         // zero quantity
      {1, -12.0, -4.0, -1.0, "3,00"},      // a return line: positive average
      {0, 2469.0, 0.0, 1.0, "2.469,00"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ProdutosVendidos::TextoPrecoMedio(c.calcpeso, c.total, c.peso, c.qtde), c.esperado) << c.esperado;
  EXPECT_EQ(ProdutosVendidos::TextoPrecoMedio(1, 5.0, 0.0, 1.0, "0"), "0");
  EXPECT_EQ(ProdutosVendidos::Percentual(25, 200), "12,50");
  EXPECT_EQ(ProdutosVendidos::Percentual(-25, 200), "-12,50");
  EXPECT_EQ(ProdutosVendidos::Percentual(25, 0), "");
}

TEST(ConsultaProdutos, OnlyTheFilterDialogsFormIsAppended) {
  const struct {
    const char* filtro;
    bool aceito;
  } casos[] = {
      {" d.dep_codigo in (001 ,002 )", true},
      {" d.dep_codigo in (001) and d.clas_codigo in (004 ,007 ) and c.esp_codigo in (010)", true},
      {" d.dep_codigo in (001) or 1=1", false},
      {" d.dep_codigo in (001); delete from pedidos", false},
      {" x.dep_codigo in (001)", false},
      {" d.dep_codigo in ('1')", false},
      {"", false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ProdutosVendidos::FiltroValido(QString::fromLatin1(c.filtro)).isEmpty(), !c.aceito) << c.filtro;
    // Bound: the same judgement, nothing appended for a refused one.
    QString termos;
    QVariantList codigos;
    EXPECT_EQ(ProdutosVendidos::FiltroLigado(QString::fromLatin1(c.filtro), termos, codigos), c.aceito || !*c.filtro)
        << c.filtro;
    if (!c.aceito) {
      EXPECT_TRUE(codigos.isEmpty() && termos.isEmpty()) << c.filtro;
    }
  }
  QString termos;
  QVariantList codigos{QStringLiteral("antes")};
  ASSERT_TRUE(ProdutosVendidos::FiltroLigado(
      QStringLiteral(" d.dep_codigo in (001) and d.clas_codigo in (004 ,007 ) and c.esp_codigo in (010)"), termos, codigos));
  EXPECT_EQ(termos, " d.dep_codigo in (?) and d.clas_codigo in (?, ?) and c.esp_codigo in (?)");
  EXPECT_EQ(codigos, (QVariantList{QStringLiteral("antes"), 1LL, 4LL, 7LL, 10LL}));
  // Outside the classification break the filter is left out, with the detail table.
  ProdutosVendidos::ConsultaProdutos q;
  q.ini = q.fin = QStringLiteral("01/02/2026");
  q.filtroProdutos = QStringLiteral(" d.dep_codigo in (001)");
  QVariantList v;
  EXPECT_FALSE(ProdutosVendidos::MontaConsulta(q, v).contains("dep_codigo"));
  q.classificacao = true;
  EXPECT_EQ(ProdutosVendidos::MontaConsulta(q, v).count("d.dep_codigo in (001)"), 2);
}

// ---------------------------------------------------------------- the reports

class ProdutosVendidosTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    RelatoriosProdutos::RegistraFormularios();
  }

  // Every amount on the lines that hold the label, one list per line.
  static QList<QList<double>> somasApos(const QStringList& linhas, const QString& rotulo) {
    QList<QList<double>> out;
    for (const QString& l : linhas) {
      const int i = l.indexOf(rotulo);
      if (i >= 0) out << ValoresDaLinha(l.mid(i + rotulo.size()));
    }
    return out;
  }
  static QList<double> coluna(const QList<QList<double>>& linhas, int i) {
    QList<double> v;
    for (const auto& l : linhas) v << (i < l.size() ? l[i] : -999999);
    return v;
  }
  // Rows of the test's own SQL: every column but the last as text key, the last rounded.
  QList<QPair<QString, double>> grupos(const QString& sql, const QVariantList& valores) {
    QList<QPair<QString, double>> out;
    QSqlQuery q = cnnBanco.Run(sql, valores);
    while (q.next()) {
      QStringList chave;
      const int n = q.record().count();
      for (int i = 0; i < n - 1; ++i) chave << q.value(i).toString();
      out.append({chave.join('|'), std::round(q.value(n - 1).toString().toDouble() * 100) / 100});
    }
    return out;
  }
  static QList<double> valores(const QList<QPair<QString, double>>& g) {
    QList<double> v;
    for (const auto& p : g) v << p.second;
    return v;
  }
  // Sales (Rezeza natures) and returns (any nature) of the period in company 1 establishment
  // 1, one row per line, columns `cols` (aliases: p the sale, i the line, n its nature) and
  // the signed amount `valor` of item_/man_ `campo`; with `registrados` only the sales of
  // customers in clifor.
  static QString linhas(const QString& cols, const QString& campo, bool rezeza = true, bool registrados = false) {
    const QString cliente =
        registrados ? QString(" and exists (select 1 from clifor g where g.cf_docto = p.cf_docto)") : QString();
    return "select " + cols + ", i.item_" + campo +
           " as valor from pedidos p, pedidos_itens i, produtos c, nat_operacao n where p.emp_codigo = 1 and "
           "p.est_codigo = 1 and p.ped_emissao between ? and ? and i.emp_codigo = p.emp_codigo and i.est_codigo = "
           "p.est_codigo and i.ped_numero = p.ped_numero and i.ped_compl = p.ped_compl and c.prod_codigo = i.prod_codigo "
           "and n.emp_codigo = p.emp_codigo and n.no_codigo = p.ped_natoper and n.no_comp = p.ped_nocomp" +
           (rezeza ? QString(" and n.no_relatorios = 1") : QString()) + cliente + " union all select " + cols + ", -i.man_" +
           campo +
           " from pedidos_manut m, pedidos_manut_itens i, pedidos p, produtos c, nat_operacao n where m.emp_codigo = 1 "
           "and m.est_codigo = 1 and m.man_data between ? and ? and i.emp_codigo = m.emp_codigo and i.est_codigo = "
           "m.est_codigo and i.ped_numero = m.ped_numero and i.ped_compl = m.ped_compl and p.emp_codigo = m.emp_codigo "
           "and p.est_codigo = m.est_codigo and p.ped_numero = m.ped_numero and p.ped_compl = m.ped_compl and "
           "c.prod_codigo = i.prod_codigo and n.emp_codigo = p.emp_codigo and n.no_codigo = p.ped_natoper and "
           "n.no_comp = p.ped_nocomp" + cliente;
  }
  static QVariantList periodo4() { return {dia(2026, 2, 1), dia(2026, 4, 30), dia(2026, 2, 1), dia(2026, 4, 30)}; }
};

TEST_P(ProdutosVendidosTest, NatureTotalsOfBothDesignsMatchSalesMinusReturns) {
  auto* w = abre<frmvenRelProdPeriodoNtop>("frmvenRelProdPeriodoNtop");
  ASSERT_TRUE(w);
  periodo(w, kIniPv, kFinPv);
  // The sample holds a return within the period of a sale issued before it.
  ASSERT_GT(soma("select count(*) from pedidos_manut m, pedidos p where m.emp_codigo = 1 and m.est_codigo = 1 and "
                 "m.man_data between ? and ? and p.emp_codigo = m.emp_codigo and p.est_codigo = m.est_codigo and "
                 "p.ped_numero = m.ped_numero and p.ped_compl = m.ped_compl and p.ped_emissao < ?",
                 {dia(2026, 2, 1), dia(2026, 4, 30), dia(2026, 2, 1)}),
            0);
  // Only the sales of customers in the register count, with or without the customer breaks.
  ASSERT_GT(soma("select count(*) from pedidos p where p.emp_codigo = 1 and p.est_codigo = 1 and p.ped_emissao "
                 "between ? and ? and not exists (select 1 from clifor g where g.cf_docto = p.cf_docto)",
                 {dia(2026, 2, 1), dia(2026, 4, 30)}),
            0);
  QList<double> periodo;
  for (const char* campo : {"qtde", "peso", "total"})
    periodo << soma("select sum(valor) from (" + linhas("p.ped_natoper", campo, true, true) + ") x", periodo4());
  const auto naturezas = grupos("select ped_natoper, ped_nocomp, sum(valor) from (" +
                                    linhas("p.ped_natoper, p.ped_nocomp", "total", true, true) +
                                    ") x group by ped_natoper, ped_nocomp order by ped_natoper, ped_nocomp",
                                periodo4());
  // 510/21 and 5102/1 are two natures.
  ASSERT_GE(naturezas.size(), 4);
  QStringList entradas;
  for (const auto& [chave, v] : naturezas) {
    const QStringList k = chave.split('|');
    QSqlQuery q = cnnBanco.Run("select no_descr from nat_operacao where emp_codigo = 1 and no_codigo = ? and no_comp = ?",
                               {k[0], k[1]});
    ASSERT_TRUE(q.next());
    entradas << k[0] + "/" + k[1] + " - " + q.value(0).toString();
  }
  for (bool analitico : {false, true}) {
    (analitico ? w->optAnalitico : w->optSintetico)->setChecked(true);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas) << analitico;
    const QStringList pdf = linhasPdf();
    const auto total = somasApos(pdf, "Total do período:");
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(total[0].mid(0, 3), periodo) << analitico;
    EXPECT_EQ(coluna(somasApos(pdf, "Operação:"), 2), valores(naturezas)) << analitico;
    EXPECT_EQ(toc(), entradas) << analitico;
    EXPECT_TRUE(paginas->pageText(0).contains(analitico ? "Produtos Vendidos  -  Período Analítico"
                                                        : "Produtos Vendidos  -  Período"));
    EXPECT_TRUE(paginas->pageText(0).contains("Período: " + kIniPv + " à " + kFinPv));
  }
  w->chkCidade->setChecked(true);
  QTest::mouseClick(w->chkCliente, Qt::LeftButton);
  QTest::mouseClick(w->chkTodos, Qt::LeftButton);
  roda(w);
  semMensagem();
  const auto comQuebras = somasApos(linhasPdf(), "Total do período:");
  ASSERT_EQ(comQuebras.size(), 1);
  EXPECT_EQ(comQuebras[0].mid(0, 3), periodo);
}

TEST_P(ProdutosVendidosTest, ReturnOfAnEarlierSaleUnderANatureLeftOutOfReports) {
  // A sale of January under "OUTRAS SAIDAS" (not for reports) returned in March.
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_emissao, ped_total, "
                   "cf_docto, col_codigo, ped_natoper, ped_nocomp, ped_tipo, ped_status, ped_rom_ent) values "
                   "(1, 1, 99001, '1', ?, 100, ?, 2, '5949', '', 'S', 2, 77)",
                   {dia(2026, 1, 20), amostra::kDoctoAnonimo});
  cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                   "item_qtde, item_peso, item_total) values (1, 1, 99001, '1', 1, 'P0010', 2, 4, 100)");
  cnnBanco.Execute("insert into pedidos_manut (emp_codigo, est_codigo, ped_numero, ped_compl, man_data, man_valor) "
                   "values (1, 1, 99001, '1', ?, 50)",
                   {dia(2026, 3, 10)});
  cnnBanco.Execute("insert into pedidos_manut_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, "
                   "prod_codigo, man_qtde, man_peso, man_total) values (1, 1, 99001, '1', 1, 'P0010', 1, 2, 50)");
  auto* w = abre<frmvenRelProdPeriodoNtop>("frmvenRelProdPeriodoNtop");
  periodo(w, kIniPv, kFinPv);
  w->cmbNatop->setCurrentIndex(w->cmbNatop->findText("(5949)", Qt::MatchStartsWith));
  ASSERT_GT(w->cmbNatop->currentIndex(), 0);
  ASSERT_TRUE(w->chkVendas->isChecked());
  w->optAnalitico->setChecked(true);
  roda(w);
  semMensagem();
  const double devolvido = soma("select sum(valor) from (" + linhas("p.ped_natoper", "total") +
                                    ") x where ped_natoper = '5949'",
                                periodo4());
  const QStringList pdf = linhasPdf();
  ASSERT_EQ(somasApos(pdf, "Total do período:").size(), 1);
  EXPECT_EQ(somasApos(pdf, "Total do período:")[0][2], devolvido);
  EXPECT_LE(devolvido, -50);
  // Its line carries the sale's number, manifest and issue date; the weight product's
  // average price is value over weight.
  const QString texto = pdf.join('\n');
  EXPECT_TRUE(texto.contains(QRegularExpression("99001 +77 +20/01/2026 +P0010 +PRODUTO 10 +-1,00 +-2,00 +-50,00 +25,00")))
      << texto.toStdString();
}

TEST_P(ProdutosVendidosTest, SellerCityCustomerAndClassificationLevelsWithTheirLookups) {
  auto* w = abre<frmvenRelProdPeriodoNtop>("frmvenRelProdPeriodoNtop");
  periodo(w, kIniPv, kFinPv);
  w->chkVendedor->setChecked(true);
  w->chkCidade->setChecked(true);
  QTest::mouseClick(w->chkCliente, Qt::LeftButton);
  QTest::mouseClick(w->chkTodos, Qt::LeftButton);
  w->optQuebra1->setChecked(true);
  for (QCheckBox* c : {w->chkDep, w->chkCla, w->ChkSub, w->chkCol}) c->setChecked(true);
  ProdutosVendidos::ZeraConsultas();
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const QStringList pdf = linhasPdf();
  // The sales of customers missing from clifor have no customer to break by.
  const QString comProduto = linhas("p.ped_natoper, p.ped_nocomp, p.col_codigo, p.cf_docto", "total");
  const QString vendedoresSql = "select ped_natoper, ped_nocomp, col_codigo, sum(valor) from (" + comProduto +
                                ") x where exists (select 1 from clifor g where g.cf_docto = x.cf_docto) group by "
                                "ped_natoper, ped_nocomp, col_codigo order by ped_natoper, ped_nocomp, col_codigo";
  const auto vendedores = grupos(vendedoresSql, periodo4());
  EXPECT_EQ(coluna(somasApos(pdf, "Total do Vendedor:"), 2), valores(vendedores));
  const auto clientes = somasApos(pdf, "Total do Cliente:");
  const double geral = soma("select sum(valor) from (" + comProduto +
                                ") x where exists (select 1 from clifor g where g.cf_docto = x.cf_docto)",
                            periodo4());
  double somaClientes = 0;
  for (double v : coluna(clientes, 2)) somaClientes += v;
  EXPECT_NEAR(somaClientes, geral, 0.005);
  EXPECT_EQ(somasApos(pdf, "Total do período:")[0][2], geral);

  // The staff and each classification register read whole at their first heading: one lookup
  // each, whatever the groups.
  const int semVendedor = int(soma("select count(*) from (select distinct ped_natoper, ped_nocomp from (" + comProduto +
                                       ") x where col_codigo is null and exists (select 1 from clifor g where "
                                       "g.cf_docto = x.cf_docto)) y",
                                   periodo4()));
  int esperadas = int(somasApos(pdf, "Total do Vendedor:").size()) > semVendedor ? 1 : 0;
  for (const char* r : {"Total do Departamento:", "Total da Classe:", "Total da Subclasse:", "Total da Coleção:"})
    esperadas += somasApos(pdf, r).isEmpty() ? 0 : 1;
  EXPECT_EQ(ProdutosVendidos::Consultas(), esperadas);
  // The headings: a registered department with its description, the missing one (4) and the
  // unregistered classes by their code; the path entry of every line.
  const QStringList t = toc();
  EXPECT_TRUE(t.contains("1 - DEPARTAMENTO 1"));
  EXPECT_TRUE(t.contains("4"));
  EXPECT_TRUE(t.contains("1 - DEPARTAMENTO 1\\2\\1") || t.contains("1 - DEPARTAMENTO 1\\3\\1") ||
              t.contains("1 - DEPARTAMENTO 1\\1\\1"));
  EXPECT_EQ(t.filter("\\").size(), adoRSRelatorio.RecordCount());
}


TEST_P(ProdutosVendidosTest, CustomersWithANullAndAnEmptyCityAreOneCityGroupLastInEachNature) {
  auto* w = abre<frmvenRelProdPeriodoNtop>("frmvenRelProdPeriodoNtop");
  periodo(w, kIniPv, kFinPv);
  w->chkCidade->setChecked(true);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const QStringList pdf = linhasPdf();
  // Per nature, per city (Null and '' one, after every named city), of the customers in clifor.
  const QString sql = linhas("p.ped_natoper, p.ped_nocomp, coalesce(g.cf_cidade, '') as cidade", "total")
                          .replace("nat_operacao n where", "nat_operacao n, clifor g where g.cf_docto = p.cf_docto and");
  const auto cidades = grupos("select ped_natoper, ped_nocomp, cidade, sum(valor) from (" + sql +
                                  ") x group by ped_natoper, ped_nocomp, cidade order by ped_natoper, ped_nocomp, "
                                  "case when cidade = '' then 1 else 0 end, cidade",
                              periodo4());
  ASSERT_GT(soma("select count(*) from (" + sql + ") x where cidade = ''", periodo4()), 0);
  EXPECT_EQ(coluna(somasApos(pdf, "Total da Cidade:"), 2), valores(cidades));
  EXPECT_TRUE(pdf.join('\n').contains("Sem cidade"));
}

// A product sold without a department (its details never classified) comes first under the
// department break of every product report that offers the break, on both engines alike.
TEST_P(ProdutosVendidosTest, AProductWithoutADepartmentComesFirstInEveryReportBrokenByDepartment) {
  cnnBanco.Execute("update produtos_detalhe set dep_codigo = null where dep_codigo = 4");
  // The breaks some reports put before the classification: the department's order starts again
  // in each of their groups.
  const QStringList externas = {"ped_natoper", "ped_nocomp", "col_nome", "sem_vendedor", "cf_cidade", "cf_docto",
                                "ped_emissao"};
  for (const char* nome : {"frmvenRelProdPeriodoNtop", "frmvenRelProdVendedor", "frmvenRelProdutos",
                           "frmvenRelProdMargem", "frmvenRelProdPeriodoCusto", "frmvenRelProdPeriodo"}) {
    SCOPED_TRACE(nome);
    auto* w = abre<JanelaProdutosBase>(nome);
    ASSERT_TRUE(w);
    periodo(w, kIniPv, kFinPv);
    w->optQuebra1->setChecked(true);
    for (QCheckBox* c : {w->chkDep, w->chkCla, w->ChkSub, w->chkCol}) c->setChecked(c == w->chkDep);
    if (auto* todos = w->findChild<QCheckBox*>("chkTodos")) todos->setChecked(true);
    msgs().answerAll();
    roda(w);
    msgs().reset();
    ASSERT_TRUE(adoRSRelatorio.isOpen());
    ASSERT_GE(adoRSRelatorio.fieldIndex("dep_codigo"), 0);
    int nulos = 0, depoisDeClassificado = 0;
    QString grupoAnterior;
    bool anteriorClassificado = false;
    for (adoRSRelatorio.MoveFirst(); !adoRSRelatorio.Eof(); adoRSRelatorio.MoveNext()) {
      QString grupo;
      for (const QString& c : externas)
        if (adoRSRelatorio.fieldIndex(c) >= 0) grupo += adoRSRelatorio.value(c).toString() + u'|';
      const bool nulo = adoRSRelatorio.value("dep_codigo").isNull();
      nulos += nulo;
      if (nulo && anteriorClassificado && grupo == grupoAnterior) ++depoisDeClassificado;
      anteriorClassificado = !nulo;
      grupoAnterior = grupo;
    }
    EXPECT_GT(nulos, 0);
    EXPECT_EQ(depoisDeClassificado, 0) << "rows without a department after classified ones of their group";
    fecha(w);
    abertas.removeAll(w);
  }
}

TEST_P(ProdutosVendidosTest, PeriodWindowChecksSelectorOptionsAndProductFilter) {
  settings::SaveSetting("Rezeza", "frmvenRelProdPeriodoNtop", "optQuebra(1)", "True");
  settings::SaveSetting("Rezeza", "frmvenRelProdPeriodoNtop", "optQuebra(2)", "False");
  settings::SaveSetting("Rezeza", "frmvenRelProdPeriodoNtop", "chkVendedor", "1");
  settings::SaveSetting("Rezeza", "frmvenRelProdPeriodoNtop", "optAnalitico", "-1");
  settings::SaveSetting("Rezeza", "frmvenRelProdPeriodoNtop", "optSintetico", "0");
  auto* w = abre<frmvenRelProdPeriodoNtop>("frmvenRelProdPeriodoNtop");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->optQuebra1->isChecked());
  EXPECT_TRUE(w->optAnalitico->isChecked());
  EXPECT_TRUE(w->cmbVendedor->isEnabled());
  EXPECT_FALSE(w->cmbCidade->isEnabled());
  EXPECT_TRUE(w->chkDep->isEnabled() && w->cmdFiltros->isEnabled());
  EXPECT_FALSE(w->ucsCliente->isEnabled());
  EXPECT_EQ(w->cmbNatop->itemText(0), "<todas as natureza de operação>");
  EXPECT_EQ(w->cmbCidade->itemText(0), "<Todas as Cidades>");
  EXPECT_TRUE(w->cmbNatop->findText("(510/21)   VENDA/ENTREGA FUTURA") > 0);

  // The customer check comes first, also with the dates empty.
  QTest::mouseClick(w->chkCliente, Qt::LeftButton);
  EXPECT_TRUE(w->ucsCliente->isEnabled());
  msgs().answer(1);
  roda(w);
  esperaMensagem("Informe a dados do cliente", 64, "Produtos Vendidos por Período");
  QTest::mouseClick(w->chkTodos, Qt::LeftButton);
  EXPECT_FALSE(w->ucsCliente->isEnabled());
  msgs().answer(1);
  roda(w);
  esperaMensagem("Informe a data Inicial.", 64, "Produtos Vendidos por Período");
  periodo(w, kFinPv, kIniPv);
  msgs().answer(1);
  roda(w);
  esperaMensagem("Período final menor que o inicial.", 64, "Produtos Vendidos por Período");
  EXPECT_EQ(previews, 0);

  // The product filter: F7 also while "Nenhuma" disables the button; applied only under the
  // break; a cancelled filter clears it.
  Formularios::Registra("frmFiltraProdutos", []() -> QWidget* { return new QDialog; });
  w->optQuebra2->setChecked(true);
  EXPECT_FALSE(w->cmdFiltros->isEnabled());
  testkit::modals().script([](QWidget& d) {
    d.setProperty("String_Filtra", " " + d.property("Letra_FiltraPD").toString() + ".dep_codigo in (001 )");
  });
  w->activateWindow();
  w->cmbNatop->setFocus();
  QTest::keyClick(w->cmbNatop, Qt::Key_F7);
  EXPECT_EQ(w->strFiltroProdutos(), " d.dep_codigo in (001 )");
  periodo(w, kIniPv, kFinPv);
  roda(w);
  semMensagem();
  EXPECT_FALSE(w->UltimaConsulta().contains("dep_codigo in"));
  w->optQuebra1->setChecked(true);
  roda(w);
  EXPECT_EQ(w->UltimaConsulta().count("d.dep_codigo in (001 )"), 2);
  for (int r = 0; r < adoRSRelatorio.RecordCount(); ++r, adoRSRelatorio.MoveNext())
    EXPECT_EQ(adoRSRelatorio.value("dep_codigo").toInt(), 1);
  testkit::modals().script([](QWidget& d) { d.setProperty("String_Filtra", QString()); });
  w->cmdFiltros->click();
  EXPECT_TRUE(w->strFiltroProdutos().isEmpty());

  // "&Fechar" closes and writes the options back.
  w->chkCidade->setChecked(true);
  w->cmdCancela->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Formularios::Carregada("frmvenRelProdPeriodoNtop"));
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelProdPeriodoNtop", "chkCidade", "?"), "1");
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelProdPeriodoNtop", "optQuebra(1)", "?"), "True");
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelProdPeriodoNtop", "optSintetico", "?"), "False");
}

// ---------------------------------------------------------------- by seller

TEST_P(ProdutosVendidosTest, SellerReportTotalsSharesAndLookups) {
  for (bool porItem : {false, true}) {
    SCOPED_TRACE(porItem);
    if (porItem) {
      // Items carry their own sellers: one sale's second line goes to another seller.
      cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '86', "
                       "'GERAL', 'S')");
      cnnBanco.Execute("update pedidos_itens set col_codigo = 3 where emp_codigo = 1 and est_codigo = 1 and "
                       "item_numero = 2 and col_codigo = 1");
    }
    auto* w = abre<frmvenRelProdVendedor>("frmvenRelProdVendedor");
    ASSERT_TRUE(w);
    periodo(w, kIniPv, kFinPv);
    ProdutosVendidos::ZeraConsultas();
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const QString vend = porItem ? "cast(i.col_codigo as varchar(10))" : "cast(p.col_codigo as varchar(10))";
    // Sales of type 'S' and Rezeza natures, returns of any; the seller registered in the company.
    QString sql = linhas(vend + " as vendedor, c.prod_codigo, p.ped_tipo", "total");
    const QString porVendedor =
        "select s.col_nome, sum(valor) from (" + sql + ") x, colaboradores s where s.emp_codigo = 1 and "
        "cast(s.col_codigo as varchar(10)) = x.vendedor and (x.valor < 0 or x.ped_tipo = 'S') "
        "group by s.col_nome order by s.col_nome";
    const auto vendedores = grupos(porVendedor, periodo4());
    const QStringList pdf = linhasPdf();
    EXPECT_EQ(coluna(somasApos(pdf, "Total do vendedor:"), 2), valores(vendedores));
    QStringList nomes;
    for (const auto& v : vendedores) nomes << v.first;
    EXPECT_EQ(toc(), nomes);
    // Each seller's group opens with its heading.
    for (const QString& n : nomes)
      EXPECT_TRUE(pdf.join('\n').contains(QRegularExpression("(^|\n)Vendedor: +" + QRegularExpression::escape(n))))
          << n.toStdString();
    // The product totals over all sellers (every order type) and the sellers' totals, each
    // kind read in two grouped queries, however many sellers and products.
    const auto& pares = acrProdutoVendedor::instancia().TotaisProdutos().Pares();
    EXPECT_EQ(ProdutosVendidos::Consultas(), 4);
    ASSERT_FALSE(pares.isEmpty());
    const QString produto = pares[0].first;
    const double total = soma("select sum(v) from (select i.item_total as v from pedidos p, pedidos_itens i, "
                              "nat_operacao n where p.emp_codigo = 1 and p.est_codigo = 1 and p.ped_emissao between ? "
                              "and ? and i.emp_codigo = 1 and i.est_codigo = 1 and i.ped_numero = p.ped_numero and "
                              "i.ped_compl = p.ped_compl and i.prod_codigo = ? and n.emp_codigo = 1 and n.no_codigo = "
                              "p.ped_natoper and n.no_comp = p.ped_nocomp and n.no_relatorios = 1 union all select "
                              "-i.man_total from pedidos_manut m, pedidos_manut_itens i where m.emp_codigo = 1 and "
                              "m.est_codigo = 1 and m.man_data between ? and ? and i.emp_codigo = 1 and i.est_codigo = 1 "
                              "and i.ped_numero = m.ped_numero and i.ped_compl = m.ped_compl and i.prod_codigo = ?) y",
                              {dia(2026, 2, 1), dia(2026, 4, 30), produto, dia(2026, 2, 1), dia(2026, 4, 30), produto});
    EXPECT_NEAR(pares[0].second, total, 0.005);
    // Every line of that product: "% Total" is its value over the product's total.
    int conferidas = 0;
    for (const QString& l : pdf) {
      if (!l.startsWith(produto + " - ")) continue;
      // A weight-sold line of no weight shows its average price as a plain 0.
      static const QRegularExpression semPreco(QStringLiteral("(?<= )0(?= )"));
      const QList<double> n = ValoresDaLinha(l.mid(produto.size() + 3).replace(semPreco, QStringLiteral("0,00")));
      ASSERT_EQ(n.size(), 6) << l.toStdString();
      EXPECT_NEAR(n[5], std::round(n[2] / total * 10000) / 100, 0.011) << l.toStdString();
      ++conferidas;
    }
    EXPECT_GT(conferidas, 0);
    fecha(w);
  }
}

TEST_P(ProdutosVendidosTest, SellerReportEndsAtAFailedLookupAndClosesWithFechar) {
  cnnBanco.Execute("drop table departamentos");
  auto* w = abre<frmvenRelProdVendedor>("frmvenRelProdVendedor");
  periodo(w, kIniPv, kFinPv);
  w->optQuebra1->setChecked(true);
  w->chkDep->setChecked(true);
  msgs().answerAll();
  roda(w);
  // One message of the opening routine, then the run ends instead of trying the row again.
  EXPECT_EQ(msgs().shown.size(), 1u);
  msgs().reset();
  w->cmdCancela->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Formularios::Carregada("frmvenRelProdVendedor"));
}

// ---------------------------------------------------------------- by customer, without its window

struct JanelaClientesFalsa : ProdutosVendidos::JanelaProdClientes {
  QString PeriodoIni() const override { return kIniPv; }
  QString PeriodoFin() const override { return kFinPv; }
  bool Classificacao() const override { return k; }
  bool Departamento() const override { return dep; }
  bool Classe() const override { return false; }
  bool Subclasse() const override { return false; }
  bool Colecao() const override { return col; }
  bool Grupos() const override { return grupos; }
  bool SemQuebras() const override { return semQuebras; }
  bool k = true, dep = true, col = true, grupos = false, semQuebras = false;
};

TEST_P(ProdutosVendidosTest, CustomerDesignsOverTheirWindowsRecordset) {
  // The recordset of the customer window: per customer, classification and product (per date
  // and document in the detail), sales and returns apart.
  for (bool analitico : {false, true}) {
    SCOPED_TRACE(analitico);
    ProdutosVendidos::ConsultaProdutos c;
    c.ini = kIniPv;
    c.fin = kFinPv;
    c.cliente = true;
    c.classificacao = true;
    c.colunas << "g.cf_docto" << "g.cf_nome" << "g.cf_codigo" << "d.col_codigo as col_codigo";
    if (analitico) c.colunas << "a.ped_emissao" << "a.ped_numero";
    c.ordem << "cf_docto";
    if (analitico) c.ordem << "ped_emissao";
    c.ordem << "dep_codigo" << "col_codigo" << "prod_codigo";
    QVariantList v;
    const QString sql = ProdutosVendidos::MontaConsulta(c, v);
    JanelaClientesFalsa janela;
    acrProdutoClienteBase& desenho = analitico ? static_cast<acrProdutoClienteBase&>(acrProdutoCliente::instancia())
                                               : acrProdClienteSintetico::instancia();
    desenho.setJanela(&janela);
    for (int vez = 0; vez < 2; ++vez) {
      ASSERT_TRUE(FuncoesDiv::abretabela(adoRSRelatorio, sql, cnnBanco, 1, v));
      ProdutosVendidos::ZeraConsultas();
      paginas.reset();
      FuncoesDiv::AbreRelatorio(adoRSRelatorio, desenho);
      semMensagem();
      ASSERT_TRUE(paginas);
      const QStringList pdf = linhasPdf();
      const QString porCliente = "select cf_docto, sum(valor) from (" + linhas("p.cf_docto, i.prod_codigo", "total", false) +
                                 ") x where exists (select 1 from clifor g where g.cf_docto = x.cf_docto) group by "
                                 "cf_docto order by cf_docto";
      const auto clientes = grupos(porCliente, periodo4());
      EXPECT_EQ(coluna(somasApos(pdf, "Total do período....:"), 2), valores(clientes));
      double geral = 0;
      for (double x : valores(clientes)) geral += x;
      ASSERT_EQ(somasApos(pdf, "Total Geral....:").size(), 1);
      EXPECT_NEAR(somasApos(pdf, "Total Geral....:")[0][2], geral, 0.005);
      // One entry per customer, this run's only; a heading only where a level's own code
      // changes from the row before (a new customer alone keeps the headings).
      EXPECT_EQ(toc().size(), clientes.size());
      int mudancas = 0;
      QString dep = "?", col = "?";
      QSqlQuery r = cnnBanco.Run(sql, v);
      while (r.next()) {
        mudancas += (r.value("dep_codigo").toString() != dep) + (r.value("col_codigo").toString() != col);
        dep = r.value("dep_codigo").toString();
        col = r.value("col_codigo").toString();
      }
      // The headings change with those codes; their registers are read once, at the first.
      EXPECT_EQ(ProdutosVendidos::Consultas(), 2);
      EXPECT_LT(mudancas, int(somasApos(pdf, "Total do Departamento:").size() + somasApos(pdf, "Total da Coleção:").size()));
      EXPECT_TRUE(paginas->pageText(0).contains(analitico ? "Produtos Vendidos por Cliente - Analítico"
                                                          : "Produtos Vendidos por Cliente - Sintético"));
    }
  }
  // A customer group without breaks: no customer sections or entries, no customer columns read.
  JanelaClientesFalsa janela;
  janela.grupos = janela.semQuebras = true;
  janela.k = false;
  acrProdClienteSintetico::instancia().setJanela(&janela);
  ASSERT_TRUE(FuncoesDiv::abretabela(adoRSRelatorio,
                                     "select 'P0001' as prod_codigo, 'PRODUTO 1' as prod_descr, 2 as qtde, 0 as peso, "
                                     "10.5 as total union all select 'P0002', 'PRODUTO 2', -1, 0, -3",
                                     cnnBanco, 1));
  paginas.reset();
  FuncoesDiv::AbreRelatorio(adoRSRelatorio, acrProdClienteSintetico::instancia());
  semMensagem();
  const QStringList pdf = linhasPdf();
  EXPECT_TRUE(toc().isEmpty());
  EXPECT_TRUE(somasApos(pdf, "Total do período....:").isEmpty());
  EXPECT_EQ(somasApos(pdf, "Total Geral....:"), (QList<QList<double>>{{1, 0, 7.5}}));
}

// ---------------------------------------------------------------- by city

TEST_P(ProdutosVendidosTest, CityReportTotalsSharesAndLookups) {
  auto* w = abre<frmvenRelProdcidade>("frmvenRelProdcidade");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->cmbCidade->currentText(), "<Todas as Cidades>");
  EXPECT_EQ(w->cmbCidade->itemText(0), "");  // sorted by text: the empty city first
  periodo(w, kIniPv, kFinPv);
  ProdutosVendidos::ZeraConsultas();
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const QStringList pdf = linhasPdf();
  // Lines: sales of type 'S' sold by a registered seller, returns of any sale; grouped by city.
  const QString sql = linhas("g.cf_cidade, p.col_codigo, p.ped_tipo", "total")
                          .replace("nat_operacao n where", "nat_operacao n, clifor g where g.cf_docto = p.cf_docto and");
  const QString porCidade = "select coalesce(cf_cidade, ''), sum(valor) from (" + sql +
                            ") x where exists (select 1 from colaboradores s where s.emp_codigo = 1 and s.col_codigo = "
                            "x.col_codigo) and (x.valor < 0 or x.ped_tipo = 'S') group by coalesce(cf_cidade, '') order by "
                            "coalesce(cf_cidade, '')";
  const auto cidades = grupos(porCidade, periodo4());
  QList<double> esperado = valores(cidades), obtido = coluna(somasApos(pdf, "Total por Cidade:"), 2);
  std::sort(esperado.begin(), esperado.end());
  std::sort(obtido.begin(), obtido.end());
  EXPECT_EQ(obtido, esperado);
  double geral = 0;
  for (double v : esperado) geral += v;
  EXPECT_NEAR(somasApos(pdf, "Total do período:")[0][2], geral, 0.005);
  // The cities' and the products' totals, each kind in two grouped queries.
  const auto& pares = acrProdutoCidade::instancia().TotaisProdutos().Pares();
  ASSERT_FALSE(pares.isEmpty());
  EXPECT_EQ(ProdutosVendidos::Consultas(), 4);
  // One city: its lines only.
  w->cmbCidade->setCurrentIndex(w->cmbCidade->findText(amostra::kCidadeApostrofo));
  roda(w);
  semMensagem();
  EXPECT_EQ(toc(), QStringList{amostra::kCidadeApostrofo});
  double umaCidade = 0;
  for (const auto& [c, v] : cidades)
    if (c == amostra::kCidadeApostrofo) umaCidade = v;
  EXPECT_EQ(coluna(somasApos(linhasPdf(), "Total por Cidade:"), 2), QList<double>{umaCidade});
}

// ---------------------------------------------------------------- per vehicle

TEST_P(ProdutosVendidosTest, VehicleReportsSumTheLoadedSalesPerVehicle) {
  // Two vehicles of the same model, a third the company does not hold.
  cnnBanco.Execute("update veiculos set veic_modelo = 'BAU' where emp_codigo = 1");
  cnnBanco.Execute("update pedidos set veic_codigo = 2 where ped_numero % 7 = 0");
  cnnBanco.Execute("update pedidos set veic_codigo = 9 where ped_numero % 7 = 1");
  cnnBanco.Execute("update pedidos set veic_codigo = 1 where ped_numero % 7 = 3");
  auto* w = abre<frmvenRelProdVeiculo>("frmvenRelProdVeiculo");
  ASSERT_TRUE(w);
  msgs().answer(1);
  roda(w);
  esperaMensagem("Informe a data Inicial.", 64, "Produtos Vendidos por Veículos");
  periodo(w, kIniPv, kFinPv);
  const QString base = " from pedidos p, pedidos_itens i, veiculos v where p.emp_codigo = 1 and p.est_codigo = 1 and "
                       "p.ped_tipo = 'S' and p.ped_emissao between ? and ? and i.emp_codigo = 1 and i.est_codigo = 1 and "
                       "i.ped_numero = p.ped_numero and i.ped_compl = p.ped_compl and v.emp_codigo = 1 and "
                       "v.veic_codigo = p.veic_codigo and exists (select 1 from produtos c where c.prod_codigo = "
                       "i.prod_codigo)";
  const QVariantList per{dia(2026, 2, 1), dia(2026, 4, 30)};
  const auto veiculos =
      grupos("select v.veic_modelo, v.veic_codigo, sum(i.item_total)" + base +
                 " group by v.veic_modelo, v.veic_codigo order by v.veic_modelo, v.veic_codigo",
             per);
  ASSERT_GE(veiculos.size(), 2);
  // The long title stands on one line, whole, above the establishment's name.
  auto tituloNumaLinha = [&](const char* tipo) {
    ASSERT_TRUE(paginas);
    std::optional<report::PageItem> titulo, firma;
    for (const report::PageItem& it : paginas->pages[0].items) {
      if (it.kind != report::PageItem::Text) continue;
      if (it.text.contains("carregados") || it.text.contains(tipo)) {
        EXPECT_FALSE(titulo) << it.text.toStdString();
        titulo = it;
      }
      if (it.text.contains("Farmácia Amostra 1/1 Ltda.")) firma = it;
    }
    ASSERT_TRUE(titulo && firma) << tipo;
    EXPECT_TRUE(titulo->text.contains(QString("Produtos carregados por veículo            ") + tipo)) << tipo;
    EXPECT_LE(titulo->textWidth, titulo->rect.width()) << tipo;
    EXPECT_LE(titulo->rect.bottom(), firma->rect.top()) << tipo;
  };
  roda(w);
  semMensagem();
  EXPECT_EQ(coluna(somasApos(linhasPdf(), "Total Geral:"), 0), valores(veiculos));
  EXPECT_TRUE(toc().isEmpty());
  tituloNumaLinha("( Sintético )");
  w->optAnalitico->setChecked(true);
  roda(w);
  semMensagem();
  EXPECT_EQ(coluna(somasApos(linhasPdf(), "Total Geral:"), 0),
            QList<double>{soma("select sum(i.item_total)" + base, per)});
  tituloNumaLinha("( Analítico )");
}

}  // namespace

// The products sold by seller, broken by department, takes as many round trips to PostgreSQL
// whatever its groups: counted by the delaying proxy with 20 and with 200 departments more, each
// with a sale in the period (tests/support/rede/IdasEscala.h).
TEST_P(ProdutosVendidosTest, TheReportBySellerTakesTheSameRoundTripsWhateverItsGroups) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "as idas contam-se no PostgreSQL";
  frmvenRelProdVendedor* w = nullptr;
  int feitos = 0;
  testkit::ConfereEscala(
      "produtos por vendedor", cnnBanco,
      [&](int n) {
        produtostest::DepartamentosVendidos(feitos, n);
        if (!w) {
          w = abre<frmvenRelProdVendedor>("frmvenRelProdVendedor");
          ASSERT_TRUE(w);
          periodo(w, kIniPv, kFinPv);
          w->optQuebra1->setChecked(true);
          for (QCheckBox* c : {w->chkDep, w->chkCla, w->ChkSub, w->chkCol}) c->setChecked(c == w->chkDep);
        }
      },
      [&](int) {
        msgs().answerAll();
        roda(w);
        msgs().reset();
        EXPECT_TRUE(adoRSRelatorio.isOpen());
      });
}

// The products by nature broken by seller takes as many round trips whatever its sellers: each
// seller's heading with the name, every seller with a sale in the period.
TEST_P(ProdutosVendidosTest, TheReportByNatureTakesTheSameRoundTripsWhateverItsSellers) {
  auto* w = abre<frmvenRelProdPeriodoNtop>("frmvenRelProdPeriodoNtop");
  ASSERT_TRUE(w);
  periodo(w, kIniPv, kFinPv);
  w->chkVendedor->setChecked(true);
  for (QCheckBox* c : {w->chkDep, w->chkCla, w->ChkSub, w->chkCol}) c->setChecked(false);
  int feitos = 0;
  auto conta = [&](const QString& texto) {
    int vezes = 0;
    if (paginas)
      for (int p = 0; p < paginas->pageCount(); ++p) vezes += int(paginas->pageText(p).count(texto));
    return vezes;
  };
  testkit::ConfereEscalaNosMotores(
      "produtos por natureza com vendedor", cnnBanco,
      [&](int n) {
        cnnBanco.BeginTrans();
        for (; feitos < n; ++feitos) {
          const int vendedor = 600 + feitos, pedido = 97000 + feitos;
          cnnBanco.Execute("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
                           "values (1, ?, ?, 'V', 'N')",
                           {vendedor, QStringLiteral("JOSÉ BALCONISTA %1").arg(feitos)});
          cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_emissao, ped_total, "
                           "cf_docto, col_codigo, ped_natoper, ped_nocomp, ped_tipo, ped_status, ped_rom_ent) values "
                           "(1, 1, ?, '1', ?, 4.5, ?, ?, '5102', '1', 'S', 2, 0)",
                           {pedido, QDateTime(QDate(2026, 3, 3), QTime(0, 0)), amostra::kDoctoAnonimo, vendedor});
          cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, "
                           "prod_codigo, item_qtde, item_peso, item_total) values (1, 1, ?, '1', 1, 'P0010', 1, 1, 4.5)",
                           {pedido});
        }
        cnnBanco.CommitTrans();
      },
      [&](int n) {
        msgs().answerAll();
        roda(w);
        msgs().reset();
        ASSERT_TRUE(paginas);
        EXPECT_EQ(conta("JOSÉ BALCONISTA"), n);
      });
}

VESK_DB_SUITE(ProdutosVendidosTest);
