// The commission by product: the fixture's August (a surcharge over two lines at 3 %, two lines of
// 0,04 at 10 % returned, a sale of 100,00 returned as 120,00) through the work table and both
// designs, read back from PDF on both engines; the break levels and their lookups; the salesperson
// parameter; the checks, the empty period and the saved options.

#include <QDialog>
#include <QMap>
#include <QTest>

#include "common/shell/Formularios.h"
#include "common/Sessao.h"
#include "sales/posting/TransacaoVenda.h"
#include "tests/support/main/ScriptedModals.h"

#include "reports/comissao/ComissaoVendas.h"
#include "reports/comissao/frmvenRelComisProd.h"
#include "tests/support/rede/IdasEscala.h"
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

// The sample's February to April, per salesperson, exact: the sale lines of the confirmed sales
// only, each line's adjusted value and commission rounded to the cent; the returned lines at
// their sold line's rate, each one's commission rounded to the cent. A product without the
// establishment's row counts under no level. `departamento` keeps only that department's products.
struct CentavosCp {
  qint64 total = 0, comissao = 0;
  bool operator==(const CentavosCp&) const = default;
};
void PrintTo(const CentavosCp& c, std::ostream* os) { *os << c.total << " / " << c.comissao; }
QMap<int, CentavosCp> esperadoCp(bool porLinha, const QVariant& departamento = {}) {
  const QVariantList periodo{QDateTime(QDate(2026, 2, 1), QTime(0, 0)), QDateTime(QDate(2026, 4, 30), QTime(0, 0))};
  const QString soDep = departamento.isValid() ? QStringLiteral(" and d.dep_codigo = ") + departamento.toString() : QString();
  QSqlQuery q = cnnBanco.Run(
      QStringLiteral("select %1, d.dep_codigo, d.clas_codigo, d.sub_codigo, d.col_codigo, e.cf_nome, e.cf_codigo, "
                     "i.item_comissao, a.ped_difer, a.ped_subtotal, i.item_total, a.ped_numero, i.item_numero "
                     "from pedidos a join pedidos_itens i on i.emp_codigo = a.emp_codigo and i.est_codigo = a.est_codigo "
                     "and i.ped_numero = a.ped_numero and i.ped_compl = a.ped_compl "
                     "left join produtos_detalhe d on d.emp_codigo = 1 and d.est_codigo = 1 and d.prod_codigo = i.prod_codigo "
                     "join nat_operacao n on n.emp_codigo = a.emp_codigo and n.no_codigo = a.ped_natoper "
                     "and n.no_comp = a.ped_nocomp left join clifor e on e.cf_docto = a.cf_docto "
                     "join colaboradores b on b.emp_codigo = a.emp_codigo and b.col_codigo = %1 "
                     "where a.emp_codigo = 1 and a.est_codigo = 1 and a.ped_emissao between ? and ? "
                     "and a.ped_tipo = 'S' and n.no_relatorios = 1 and a.ped_subtotal <> 0 and a.ped_status = 2")
              .arg(porLinha ? "i.col_codigo" : "a.col_codigo") +
          soDep,
      periodo);
  // One line: its order and number.
  const auto chaveDe = [](const QSqlQuery& l) { return l.value(11).toString() + '|' + l.value(12).toString(); };
  QMap<QString, GrupoComissao> grupos;
  while (q.next()) grupos[chaveDe(q)].adiciona(q.value(0), q.value(7), q.value(8), q.value(9), q.value(10));
  QMap<int, CentavosCp> r;
  for (const GrupoComissao& g : grupos) {
    r[g.vendedor].total += g.total();
    r[g.vendedor].comissao += g.comissao();
  }
  QSqlQuery m = cnnBanco.Run(
      QStringLiteral("select %1, d.dep_codigo, d.clas_codigo, d.sub_codigo, d.col_codigo, f.cf_nome, f.cf_codigo, "
                     "i.item_comissao, b.ped_difer, b.ped_subtotal, e.man_total, a.ped_numero, e.item_numero "
                     "from pedidos_manut a join pedidos_manut_itens e on e.emp_codigo = a.emp_codigo "
                     "and e.est_codigo = a.est_codigo and e.ped_numero = a.ped_numero and e.ped_compl = a.ped_compl "
                     "join pedidos b on b.emp_codigo = a.emp_codigo and b.est_codigo = a.est_codigo "
                     "and b.ped_numero = a.ped_numero and b.ped_compl = a.ped_compl "
                     "join pedidos_itens i on i.emp_codigo = a.emp_codigo and i.est_codigo = a.est_codigo "
                     "and i.ped_numero = a.ped_numero and i.ped_compl = a.ped_compl and i.item_numero = e.item_numero "
                     "left join clifor f on f.cf_docto = b.cf_docto "
                     "left join produtos_detalhe d on d.emp_codigo = 1 and d.est_codigo = 1 and d.prod_codigo = e.prod_codigo "
                     "where a.emp_codigo = 1 and a.est_codigo = 1 and a.man_data between ? and ? and %2")
              .arg(porLinha ? "e.col_codigo" : "b.col_codigo",
                   porLinha ? "exists (select 1 from colaboradores h where h.emp_codigo = e.emp_codigo and "
                              "cast(h.col_codigo as varchar(10)) = e.col_codigo)"
                            : "exists (select 1 from colaboradores h where h.emp_codigo = b.emp_codigo and "
                              "h.col_codigo = b.col_codigo)") +
          soDep,
      periodo);
  // The returned lines at their sold line's rate, each one's commission rounded to the cent.
  while (m.next()) {
    const int vendedor = m.value(0).toInt();
    r[vendedor].total -= raw(m.value(10)) / 100;
    r[vendedor].comissao -= divide(__int128(raw(m.value(10))) * raw(m.value(7)), 100000000);
  }
  return r;
}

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
  // 105,00 and 3,15; the 0,004 of each line rounded to 0,00; 100,00 less a return of 120,00.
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
// The break by department: each department's heading with its description, whatever the number
// of departments (one product of each sold in September by salesperson 9).
TEST_P(ComissaoProdutoTest, OsDepartamentosLevamAsMesmasIdasAoBancoQualquerQueSejaSeuNumero) {
  auto* w = janela("01/09/2026", "30/09/2026");
  ASSERT_TRUE(w);
  w->optAnalitico->setChecked(true);
  w->optQuebra1->setChecked(true);
  w->chkDep->setChecked(true);
  int feitos = 0;
  testkit::ConfereEscalaNosMotores(
      "comissão por produto por departamento", cnnBanco,
      [&](int n) {
        cnnBanco.BeginTrans();
        for (; feitos < n; ++feitos) {
          const QString produto = QStringLiteral("PD%1").arg(feitos, 4, 10, QLatin1Char('0'));
          const int departamento = 800 + feitos, numero = 60000 + feitos;
          cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr) values (?, ?)",
                           {produto, QStringLiteral("PRODUTO DA SEÇÃO %1").arg(feitos)});
          cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo) values (1, 1, ?, ?)",
                           {produto, departamento});
          cnnBanco.Execute("insert into departamentos (emp_codigo, dep_codigo, dep_descr) values (1, ?, ?)",
                           {departamento, QStringLiteral("SEÇÃO Nº %1").arg(feitos)});
          pedido(numero, QDate(2026, 9, 2), 9, "100", "0", {{"100", 3}});
          cnnBanco.Execute("update pedidos_itens set prod_codigo = ? where ped_numero = ?", {produto, numero});
        }
        cnnBanco.CommitTrans();
      },
      [&](int n) {
        roda(w);
        semMensagem();
        ASSERT_TRUE(paginas);
        const QString texto = linhasPdf().join('\n');
        EXPECT_EQ(texto.count(QRegularExpression("Departamento:\\s+(\\d+) - SEÇÃO Nº \\d+")), n);
        EXPECT_TRUE(texto.contains(QRegularExpression("Departamento:\\s+819 - SEÇÃO Nº 19\\b"))) << texto.toStdString();
        EXPECT_EQ(texto.count(QRegularExpression("PRODUTO DA SEÇÃO \\d+\\s+100,00\\s+3,00\\s+3,00")), n);
      });
}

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
  EXPECT_EQ(w->UltimaConsulta().count("d.dep_codigo in (?)"), 1);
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

// The sample's months through the window, per salesperson, against the exact computation above:
// a cancelled sale and a reopened order earn nothing here as in the commission on sales, under
// either salesperson parameter; with a department filter under the break, its codes bound.
TEST_P(ComissaoProdutoTest, OsTotaisConferemComASelecaoPropriaSoDasVendasConfirmadas) {
  QSqlQuery n = cnnBanco.Run(
      "select count(*) from pedidos where emp_codigo = 1 and est_codigo = 1 and ped_status in (0, 3) and "
      "ped_emissao between ? and ?",
      {QDateTime(QDate(2026, 2, 1), QTime(0, 0)), QDateTime(QDate(2026, 4, 30), QTime(0, 0))});
  ASSERT_TRUE(n.next());
  ASSERT_GT(n.value(0).toInt(), 5);  // the sample holds cancelled and reopened orders in the period
  const auto doSpool = [&] {
    QMap<int, CentavosCp> r;
    QSqlQuery q = cnnBanco.Run("select col_codigo, valor_venda, valor_comissao from spool_comissao_prod where estacao = ?",
                               {Sessao::EstacaoRelatorio()});
    while (q.next()) {
      r[q.value(0).toInt()].total += raw(q.value(1)) / 100;
      r[q.value(0).toInt()].comissao += raw(q.value(2)) / 100;
    }
    return r;
  };
  auto* w = janela("01/02/2026", "30/04/2026");
  ASSERT_TRUE(w);
  for (const char* p86 : {"N", "S"}) {
    SCOPED_TRACE(std::string("6/86 ") + p86);
    parametro("86", p86);
    w->optQuebra2->setChecked(true);
    roda(w);
    semMensagem();
    const QMap<int, CentavosCp> esperado = esperadoCp(*p86 == 'S');
    ASSERT_GT(esperado.size(), 2);
    EXPECT_EQ(doSpool(), esperado);
  }
  // Under the break, one department: bound as a value, the totals of its products alone.
  parametro("86", "N");
  QSqlQuery d = cnnBanco.Run("select min(dep_codigo) from produtos_detalhe where emp_codigo = 1 and est_codigo = 1");
  ASSERT_TRUE(d.next());
  const int dep = d.value(0).toInt();
  Formularios::Registra("frmFiltraProdutos", []() -> QWidget* { return new QDialog; });
  w->optQuebra1->setChecked(true);
  testkit::modals().script([dep](QWidget& dlg) {
    dlg.setProperty("String_Filtra", QStringLiteral(" %1.dep_codigo in (%2 )")
                                         .arg(dlg.property("Letra_FiltraPD").toString())
                                         .arg(dep, 3, 10, QLatin1Char('0')));
  });
  w->cmdFiltros->click();
  roda(w);
  semMensagem();
  EXPECT_TRUE(w->UltimaConsulta().contains("d.dep_codigo in (?)"));
  EXPECT_FALSE(w->UltimaConsulta().contains(QStringLiteral("(%1").arg(dep, 3, 10, QLatin1Char('0'))));
  EXPECT_EQ(doSpool(), esperadoCp(false, dep));
}

// The two commission reports pay every salesperson the same cents over the sample's months, under
// either salesperson parameter and whatever the product report groups by: each line is rounded
// alone, and a product without the establishment's row earns in both (under no level in the
// product report); the returned lines lower both alike, of a kind the register lacks or of a
// customer it lacks, as the sales of a customer it lacks earn in both.
TEST_P(ComissaoProdutoTest, OsDoisRelatoriosPaganOMesmoAoVendedor) {
  // The walk-in consumer's row never made, a customer's row gone, a kind of return not registered.
  cnnBanco.Execute("delete from clifor where cf_docto = ? or cf_docto = (select min(cf_docto) from pedidos where "
                   "cf_docto <> ?)",
                   {amostra::kDoctoAnonimo, amostra::kDoctoAnonimo});
  cnnBanco.Execute("update pedidos_manut set man_codigo = 7 where ped_numero in (select ped_numero from pedidos_manut "
                   "where emp_codigo = 1 and est_codigo = 1 and man_data between ? and ? order by ped_numero limit 5)",
                   {QDateTime(QDate(2026, 2, 1), QTime(0, 0)), QDateTime(QDate(2026, 4, 30), QTime(0, 0))});
  QSqlQuery semCadastro = cnnBanco.Run(
      "select count(*) from pedidos a where a.emp_codigo = 1 and a.ped_emissao between ? and ? and a.ped_status = 2 and "
      "not exists (select 1 from clifor c where c.cf_docto = a.cf_docto)",
      {QDateTime(QDate(2026, 2, 1), QTime(0, 0)), QDateTime(QDate(2026, 4, 30), QTime(0, 0))});
  ASSERT_TRUE(semCadastro.next());
  ASSERT_GT(semCadastro.value(0).toInt(), 2);
  // The best-selling product of the period loses its establishment row.
  QSqlQuery p = cnnBanco.Run(
      "select i.prod_codigo from pedidos_itens i join pedidos a on a.emp_codigo = i.emp_codigo and "
      "a.est_codigo = i.est_codigo and a.ped_numero = i.ped_numero and a.ped_compl = i.ped_compl "
      "where a.emp_codigo = 1 and a.est_codigo = 1 and a.ped_emissao between ? and ? and a.ped_status = 2 "
      "group by i.prod_codigo order by count(*) desc, i.prod_codigo",
      {QDateTime(QDate(2026, 2, 1), QTime(0, 0)), QDateTime(QDate(2026, 4, 30), QTime(0, 0))});
  ASSERT_TRUE(p.next());
  const QString semDetalhe = p.value(0).toString();
  cnnBanco.Execute("delete from produtos_detalhe where emp_codigo = 1 and est_codigo = 1 and prod_codigo = ?",
                   {semDetalhe});
  const auto porVendedor = [](const char* tabela, const char* total, const char* comissao) {
    QMap<int, CentavosCp> r;
    QSqlQuery q = cnnBanco.Run(QStringLiteral("select col_codigo, %1, %2 from %3 where estacao = ?")
                                   .arg(QLatin1String(total), QLatin1String(comissao), QLatin1String(tabela)),
                               {Sessao::EstacaoRelatorio()});
    while (q.next()) {
      r[q.value(0).toInt()].total += raw(q.value(1)) / 100;
      r[q.value(0).toInt()].comissao += raw(q.value(2)) / 100;
    }
    return r;
  };
  auto* vendas = ComissaoTest::janela("01/02/2026", "30/04/2026");
  ASSERT_TRUE(vendas);
  vendas->optresumido->setChecked(true);
  auto* w = janela("01/02/2026", "30/04/2026");
  ASSERT_TRUE(w);
  for (const char* p86 : {"N", "S"}) {
    SCOPED_TRACE(std::string("6/86 ") + p86);
    parametro("86", p86);
    roda(vendas);
    semMensagem();
    // What the commission on sales pays: its lines less each salesperson's deduction.
    QMap<int, CentavosCp> pago = porVendedor("spool_comissao", "total", "comissao");
    ASSERT_GT(pago.size(), 2);
    const QMap<int, CentavosCp> esperado = esperadoCp(*p86 == 'S');
    // A salesperson with returns and no sale in the period has no line of sales, only the deduction.
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) pago[it.key()];
    for (auto it = pago.begin(); it != pago.end(); ++it) {
      Comissao::Deducao d;
      ASSERT_TRUE(Comissao::LeDeducao({"01/02/2026", "30/04/2026", it.key(), *p86 == 'S', false}, d));
      it->total -= raw(d.total) / 100;
      it->comissao -= raw(d.comissao) / 100;
    }
    EXPECT_EQ(pago, esperado);
    for (const bool analitico : {false, true}) {
      SCOPED_TRACE(analitico ? "analítico por departamento e classe" : "sintético");
      w->optAnalitico->setChecked(analitico);
      w->optSintetico->setChecked(!analitico);
      (analitico ? w->optQuebra1 : w->optQuebra2)->setChecked(true);
      w->chkDep->setChecked(analitico);
      w->chkCla->setChecked(analitico);
      roda(w);
      semMensagem();
      EXPECT_EQ(porVendedor("spool_comissao_prod", "valor_venda", "valor_comissao"), pago);
      // The product without its row, under no level (its lines' own sellers are not registered).
      if (*p86 == 'S') continue;
      QSqlQuery n = cnnBanco.Run(
          "select count(*) from spool_comissao_prod where estacao = ? and dep_codigo = 0 and valor_venda > 0",
          {Sessao::EstacaoRelatorio()});
      ASSERT_TRUE(n.next());
      EXPECT_GT(n.value(0).toInt(), 0);
    }
  }
}

// The counter records a walk-in sale under the anonymous consumer's document, which no installation
// registers, and a sale under a document typed on a loaded record that the register lacks. Both
// pay their salesperson in both reports, the weighed line by its weight, and the goods the
// walk-in brought back in the same sale (of a kind the register lacks) are deducted alike.
TEST_P(ComissaoProdutoTest, VendasDeBalcaoSemClienteCadastradoPaganNosDoisRelatorios) {
  using namespace vendas;
  cnnBanco.Execute("delete from clifor where cf_docto = ?", {amostra::kDoctoAnonimo});
  cnnBanco.Execute("update produtos_detalhe set prod_estatual = 1000");
  // The sale's chart account and cost centre, an exchange allowed.
  parametro("21", "1");
  parametro("22", "5");
  parametro("83", "S");
  const QDate dia(2026, 9, 10);
  cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (1, ?, ?, 'A', 0)",
                   {strUsuario, dia.startOfDay()});
  const auto linha = [](const char* codigo, const char* qtde, const char* peso, const char* unitario, const char* total,
                        double comissao) {
    LinhaProduto p;
    p.prod_codigo = QString::fromLatin1(codigo);
    p.item_descr = QStringLiteral("PRODUTO %1 AÇÚCAR").arg(p.prod_codigo);
    p.item_unidade = *peso ? QStringLiteral("KG") : QStringLiteral("UN");
    p.item_qtde = vb::Currency::parse(QString::fromLatin1(qtde));
    p.item_peso = vb::Currency::parse(QString::fromLatin1(*peso ? peso : "0"));
    p.item_vlunit = vb::Currency::parse(QString::fromLatin1(unitario));
    p.item_subtotal = p.item_total = vb::Currency::parse(QString::fromLatin1(total));
    p.item_comissao = comissao;
    p.imp_ecf = QStringLiteral("F1");
    return p;
  };
  const auto grava = [&](qint64 numero, const QString& cliente, int vendedor, QVector<LinhaProduto> linhas,
                         const Devolucao& devolucao) {
    VendaDocumento d;
    d.chave = {1, 1, numero, QStringLiteral("")};
    d.dataVenda = dia;
    d.login = strUsuario;
    d.cf_docto = cliente;
    d.tab_codigo = 1;
    d.produtos = linhas;
    d.devolucao = devolucao;
    vb::Currency subtotal;
    for (const LinhaProduto& p : linhas) subtotal += p.item_total;
    d.total = subtotal - devolucao.total;
    d.cabecalho = {{"ped_natoper", natureza.first},
                   {"ped_nocomp", natureza.second},
                   {"ped_data", dia, Escrita::SoSeNulo},
                   {"ped_emissao", dia},
                   {"login_id", strUsuario},
                   {"col_codigo", vendedor},
                   {"ped_subtotal", QVariant::fromValue(subtotal)},
                   {"ped_difer", QVariant::fromValue(vb::Currency())}};
    d.pagamento.col_codigo = vendedor;
    d.pagamento.valorRecebido = d.total;
    d.pagamento.odc_num = 1;
    d.pagamento.parcelas << Parcela{1, dia, d.total, kParcelaCaixa};
    d.pagamento.especies << Especie{1, QStringLiteral("DINHEIRO"), d.total};
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao(), {});
    t.mostraMensagem(false);
    const ResultadoGravacao r = t.executa(d);
    return r.desfecho == Desfecho::Gravada ? QString() : r.mensagem;
  };
  Devolucao trazido;
  trazido.man_codigo = 7;  // no such kind registered
  trazido.historico = QStringLiteral("TROCA");
  trazido.total = vb::Currency::parse("12,5");
  trazido.linhas << LinhaDevolvida{QStringLiteral("P0003"), vb::Currency::parse("12,5"), vb::Currency::parse("12,5"),
                                   vb::Currency(1), vb::Currency(), QStringLiteral("9"), 1};
  ASSERT_EQ(grava(97001, kConsumidor, 9,
                  {linha("P0003", "2", "", "12,5", "25", 5), linha("P0010", "1", "0,75", "39,9", "29,92", 3)}, trazido),
            QString());
  ASSERT_EQ(grava(97002, QStringLiteral("123.456.789-09"), 10, {linha("P0005", "1", "", "100", "100", 2.5)}, {}),
            QString());
  QSqlQuery n = cnnBanco.Run("select count(*) from pedidos p where p.ped_numero in (97001, 97002) and p.ped_status = 2 "
                             "and not exists (select 1 from clifor c where c.cf_docto = p.cf_docto)");
  ASSERT_TRUE(n.next());
  ASSERT_EQ(n.value(0).toInt(), 2);

  // The commission on sales: 25,00 at 5 % and 29,92 at 3 % (0,8976) less 12,50 back at 5 %
  // (0,625); 100,00 at 2,5 %.
  auto* vendas = ComissaoTest::janela("01/09/2026", "30/09/2026");
  ASSERT_TRUE(vendas);
  vendas->optresumido->setChecked(true);
  roda(vendas);
  semMensagem();
  ASSERT_TRUE(paginas);
  const QString texto = linhasPdf().join('\n');
  EXPECT_TRUE(texto.contains(QRegularExpression("9 - IVO TESTE\\s+54,92\\s+0,63\\s+2,15"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression("10 - JULIA TESTE\\s+100,00\\s+0,00\\s+2,50"))) << texto.toStdString();
  // The commission by product: the same, the return inside each salesperson's figures.
  auto* w = janela("01/09/2026", "30/09/2026");
  ASSERT_TRUE(w);
  roda(w);
  semMensagem();
  EXPECT_EQ(somas(), QStringList({"9 3,00 29,92 0,90", "9 5,00 12,50 0,62", "10 2,50 100,00 2,50"}));
}

// A product filter not of the dialog's form is refused before anything runs: the station's rows
// of the last run stay, no statement carries its text.
TEST_P(ComissaoProdutoTest, UmFiltroForaDaFormaDoDialogoERecusado) {
  auto* w = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w);
  roda(w);
  semMensagem();
  const QStringList antes = somas();
  ASSERT_FALSE(antes.isEmpty());
  Formularios::Registra("frmFiltraProdutos", []() -> QWidget* { return new QDialog; });
  w->optQuebra1->setChecked(true);
  for (const char* filtro : {" d.dep_codigo in (001 ) or 1 = 1", " d.dep_codigo in (001); delete from pedidos",
                             " x.dep_codigo in (001 )", " d.dep_codigo in (1e3 )"}) {
    SCOPED_TRACE(filtro);
    const QString texto = QString::fromLatin1(filtro);
    testkit::modals().script([texto](QWidget& dlg) { dlg.setProperty("String_Filtra", texto); });
    w->cmdFiltros->click();
    msgs().answer(1);
    roda(w);
    esperaMensagem("O filtro de produtos não é válido. Refaça o filtro.", 64, "Relatório de Rezeza por Período");
    EXPECT_EQ(somas(), antes);
  }
  QSqlQuery q = cnnBanco.Run("select count(*) from pedidos");
  ASSERT_TRUE(q.next());
  EXPECT_GT(q.value(0).toInt(), 0);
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
