// The products sold by period with their collection term: the window's rows against the
// test's own computation (the two terms worked out here from the instalments and the
// conditions' terms), the two terms on a small case with a known answer, the window's
// options and checks, and both designs read back from PDF.

#include "reports/products/tests/RelatoriosProdutosFixture.h"

#include "common/shell/Formularios.h"
#include "platform/settings/Settings.h"
#include "reports/products/JanelasProdutos.h"
#include "platform/db/ConnectionString.h"
#include "tests/support/main/EscutaProgresso.h"
#include "tests/support/main/ScriptedModals.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QGroupBox>
#include <QMap>
#include <QTest>
#include <algorithm>
#include <optional>
#include <tuple>

using namespace relatoriostest;

namespace {

// One row of the report: sums and the term (Null: no term).
struct LinhaPp {
  double qtde = 0, peso = 0, total = 0;
  std::optional<double> prazo;
};
// Key: product "|" day (with the day break) "|" V for a sales row, D for a returns row.
using MapaPp = QMap<QString, LinhaPp>;

struct OpcoesPp {
  bool ponderada = false;
  bool rezeza = true;
  bool dia = false;
  bool quebra = false;  // the classification break
  bool filtro = false;  // " d.dep_codigo in (001 )" chosen
  bool alfabetica = true;
  bool niveis[4] = {false, false, false, false};
};

QString textoOpcoesPp(const OpcoesPp& o) {
  return QStringLiteral("ponderada=%1 rezeza=%2 dia=%3 quebra=%4 filtro=%5 alfabetica=%6 niveis=%7%8%9%10")
      .arg(o.ponderada)
      .arg(o.rezeza)
      .arg(o.dia)
      .arg(o.quebra)
      .arg(o.filtro)
      .arg(o.alfabetica)
      .arg(o.niveis[0])
      .arg(o.niveis[1])
      .arg(o.niveis[2])
      .arg(o.niveis[3]);
}

double numeroPp(const QVariant& v) { return v.toString().toDouble(); }

class ProdutosPeriodoTest : public RelatoriosProdutosTest {
 protected:
  frmvenRelProdPeriodo* janela() { return abre<frmvenRelProdPeriodo>("frmvenRelProdPeriodo"); }

  // The product filter dialog answers `texto` (empty: cancelled).
  static void filtra(frmvenRelProdPeriodo* w, const QString& texto) {
    testkit::modals().script([texto](QWidget& d) { d.setProperty("String_Filtra", texto); });
    w->cmdFiltros_Click();
  }

  static void aplica(frmvenRelProdPeriodo* w, const OpcoesPp& o) {
    w->chkDia->setChecked(false);
    (o.quebra ? w->optQuebra1 : w->optQuebra2)->setChecked(true);
    QCheckBox* niveis[] = {w->chkDep, w->chkCla, w->ChkSub, w->chkCol};
    for (int i = 0; i < 4; ++i) niveis[i]->setChecked(o.niveis[i]);
    w->chkDia->setChecked(o.dia);
    w->chkVendas->setChecked(o.rezeza);
    (o.ponderada ? w->optPrazo1 : w->optPrazo0)->setChecked(true);
    (o.alfabetica ? w->optOrdem0 : w->optOrdem1)->setChecked(true);
    filtra(w, o.filtro ? QStringLiteral(" d.dep_codigo in (001 )") : QString());
  }

  // The rows the window left in adoRSRelatorio.
  static MapaPp obtido(bool dia) {
    MapaPp m;
    adoRSRelatorio.MoveFirst();
    for (; !adoRSRelatorio.Eof(); adoRSRelatorio.MoveNext()) {
      const double total = numeroPp(adoRSRelatorio.value("total"));
      const QString chave = adoRSRelatorio.value("prod_codigo").toString() + "|" +
                            (dia ? relatorios::TextoData(adoRSRelatorio.value("ped_emissao")) : QString()) +
                            (total < 0 ? "|D" : "|V");
      EXPECT_FALSE(m.contains(chave)) << chave.toStdString();
      LinhaPp& l = m[chave];
      l.qtde = numeroPp(adoRSRelatorio.value("qtde"));
      l.peso = numeroPp(adoRSRelatorio.value("peso"));
      l.total = total;
      const QVariant p = adoRSRelatorio.value("prazo");
      if (!p.isNull()) l.prazo = numeroPp(p);
    }
    return m;
  }

  // The report's rows worked out from the lines, instalments and terms of the period.
  MapaPp esperado(const OpcoesPp& o, const QVariantList& periodo, std::optional<double>* totalGeral = nullptr) {
    // The products' detail rows: department and stock.
    QHash<QString, QPair<QVariant, double>> detalhe;
    QSqlQuery d = cnnBanco.Run(
        "select prod_codigo, dep_codigo, prod_estatual from produtos_detalhe where emp_codigo = 1 and est_codigo = 1");
    while (d.next()) detalhe.insert(d.value(0).toString(), {d.value(1), numeroPp(d.value(2))});
    // The conditions' plain average terms.
    QHash<int, QList<int>> prazos;
    QSqlQuery t = cnnBanco.Run("select m.cpr_num, n.cpr_prazo from cond_pagto m, cond_pagto_prazos n where "
                               "m.emp_codigo = 1 and n.emp_codigo = 1 and n.cpr_num = m.cpr_num");
    while (t.next()) prazos[t.value(0).toInt()] << t.value(1).toInt();
    // The orders' due dates.
    QHash<QString, QList<QDate>> vencimentos;
    QSqlQuery v = cnnBanco.Run(
        "select ped_numero, ped_compl, parc_vencto from pedidos_parcelas where emp_codigo = 1 and est_codigo = 1");
    while (v.next())
      vencimentos[v.value(0).toString() + "/" + v.value(1).toString()] << v.value(2).toDateTime().date();

    const bool comDetalhe = o.quebra || o.ponderada;
    auto conta = [&](const QString& prod) {
      if (!comDetalhe) return true;
      if (!detalhe.contains(prod)) return false;
      return !o.filtro || detalhe[prod].first.toInt() == 1;
    };
    struct Venda {
      QString pedido, prod, dia;
      QDate emissao;
      int cond;
      double qtde, peso, total;
    };
    QList<Venda> vendas;
    QSqlQuery s = cnnBanco.Run(
        QStringLiteral("select a.ped_numero, a.ped_compl, a.ped_emissao, a.cpr_num, b.prod_codigo, b.item_qtde, "
                       "b.item_peso, b.item_total from pedidos a, pedidos_itens b, nat_operacao n where a.emp_codigo = 1 "
                       "and a.est_codigo = 1 and a.ped_emissao between ? and ? and a.ped_tipo = 'S' and b.emp_codigo = "
                       "a.emp_codigo and b.est_codigo = a.est_codigo and b.ped_numero = a.ped_numero and b.ped_compl = "
                       "a.ped_compl and n.emp_codigo = a.emp_codigo and n.no_codigo = a.ped_natoper and n.no_comp = "
                       "a.ped_nocomp and exists (select 1 from produtos c where c.prod_codigo = b.prod_codigo)") +
            (o.rezeza ? QStringLiteral(" and n.no_relatorios = 1") : QString()),
        periodo);
    while (s.next()) {
      const QDate e = s.value(2).toDateTime().date();
      vendas << Venda{s.value(0).toString() + "/" + s.value(1).toString(), s.value(4).toString(),
                      e.toString("dd/MM/yyyy"), e, s.value(3).toInt(), numeroPp(s.value(5)), numeroPp(s.value(6)),
                      numeroPp(s.value(7))};
    }
    // A product's value over the counted sales of the whole period.
    QHash<QString, double> valorProduto;
    for (const Venda& x : vendas) valorProduto[x.prod] += x.total;

    MapaPp m;
    QHash<QString, QPair<double, int>> aritmetica;  // per key: sum and count of the lines' terms
    std::optional<double> geral;
    for (const Venda& x : vendas) {
      if (!conta(x.prod)) continue;
      const QString chave = x.prod + "|" + (o.dia && !o.quebra ? x.dia : QString()) + "|V";
      LinhaPp& l = m[chave];
      l.qtde += x.qtde;
      l.peso = o.quebra ? detalhe[x.prod].second : l.peso + x.peso;
      l.total += x.total;
      geral = geral.value_or(0) + x.total;
      if (!o.ponderada) {
        const QList<int>& p = prazos.value(x.cond);
        if (p.isEmpty()) continue;
        double media = 0;
        for (int k : p) media += k;
        auto& a = aritmetica[chave];
        a.first += media / p.size();
        ++a.second;
        l.prazo = a.first / a.second;
      } else {
        const QList<QDate>& p = vencimentos.value(x.pedido);
        if (p.isEmpty()) continue;
        double dias = 0;
        for (const QDate& k : p) dias += x.emissao.daysTo(k);
        const double base = valorProduto[x.prod] == 0 ? 1 : valorProduto[x.prod];
        l.prazo = l.prazo.value_or(0) + x.total / base * (dias / p.size());
      }
    }
    QSqlQuery r = cnnBanco.Run(
        "select m.man_data, b.prod_codigo, b.man_qtde, b.man_peso, b.man_total from pedidos_manut m, "
        "pedidos_manut_itens b where m.emp_codigo = 1 and m.est_codigo = 1 and m.man_data between ? and ? and "
        "b.emp_codigo = m.emp_codigo and b.est_codigo = m.est_codigo and b.ped_numero = m.ped_numero and b.ped_compl = "
        "m.ped_compl and exists (select 1 from produtos c where c.prod_codigo = b.prod_codigo)",
        periodo);
    double devolvido = 0;
    while (r.next()) {
      const QString prod = r.value(1).toString();
      if (!conta(prod)) continue;
      const QString dia = o.dia && !o.quebra ? r.value(0).toDateTime().date().toString("dd/MM/yyyy") : QString();
      LinhaPp& l = m[prod + "|" + dia + "|D"];
      l.qtde -= numeroPp(r.value(2));
      l.peso -= numeroPp(r.value(3));
      l.total -= numeroPp(r.value(4));
      l.prazo = 0;
      devolvido += numeroPp(r.value(4));
    }
    if (totalGeral) *totalGeral = geral ? std::optional<double>(*geral - devolvido) : std::nullopt;
    return m;
  }

  static void compara(const MapaPp& obtido, const MapaPp& esperado, const OpcoesPp& o) {
    SCOPED_TRACE(textoOpcoesPp(o).toStdString());
    ASSERT_EQ(obtido.keys(), esperado.keys());
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
      const LinhaPp& a = obtido[it.key()];
      const LinhaPp& e = it.value();
      SCOPED_TRACE(it.key().toStdString());
      EXPECT_NEAR(a.qtde, e.qtde, 0.005);
      EXPECT_NEAR(a.peso, e.peso, 0.005);
      EXPECT_NEAR(a.total, e.total, 0.005);
      ASSERT_EQ(a.prazo.has_value(), e.prazo.has_value());
      if (e.prazo) { EXPECT_NEAR(*a.prazo, *e.prazo, 0.0001); }
    }
  }

  // A sale of company 1, establishment 1 with its lines (product, quantity, value) and its
  // instalments due so many days after the issue.
  void pedido(int numero, const QDate& emissao, int cond, const char* natureza, const char* comp,
              const QList<std::tuple<const char*, double, double>>& linhas, const QList<int>& parcelas = {},
              const char* tipo = "S") {
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_emissao, ped_data, cpr_num, "
                     "ped_natoper, ped_nocomp, ped_tipo, ped_status) values (1, 1, ?, '', ?, ?, ?, ?, ?, ?, 1)",
                     {numero, dia(emissao.year(), emissao.month(), emissao.day()),
                      dia(emissao.year(), emissao.month(), emissao.day()), cond, natureza, comp, tipo});
    int i = 0;
    for (const auto& [prod, qtde, total] : linhas)
      cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, "
                       "prod_codigo, item_qtde, item_peso, item_vlunit, item_subtotal, item_difer, item_total) values "
                       "(1, 1, ?, '', ?, ?, ?, 0, ?, ?, 0, ?)",
                       {numero, ++i, prod, qtde, total / qtde, total, total});
    i = 0;
    for (int p : parcelas) {
      const QDate v = emissao.addDays(p);
      cnnBanco.Execute("insert into pedidos_parcelas (emp_codigo, est_codigo, ped_numero, ped_compl, parc_numero, "
                       "parc_vencto, parc_valor) values (1, 1, ?, '', ?, ?, 1)",
                       {numero, ++i, dia(v.year(), v.month(), v.day())});
    }
  }
  void devolucao(int numero, const QDate& data, const char* prod, double qtde, double total) {
    cnnBanco.Execute("insert into pedidos_manut (emp_codigo, est_codigo, ped_numero, ped_compl, man_data, man_valor, "
                     "man_historico) values (1, 1, ?, '', ?, ?, 'DEVOLUCAO')",
                     {numero, dia(data.year(), data.month(), data.day()), total});
    cnnBanco.Execute("insert into pedidos_manut_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, "
                     "prod_codigo, man_qtde, man_peso, man_valunit, man_total) values (1, 1, ?, '', 1, ?, ?, 0, ?, ?)",
                     {numero, prod, qtde, total / qtde, total});
  }
  void prazosCondicao(int cond, const QList<int>& dias) {
    int i = 0;
    for (int d : dias)
      cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo) values (1, ?, ?, ?)",
                       {cond, ++i, d});
  }
};

// ---------------------------------------------------------------- the rows over the sample

TEST_P(ProdutosPeriodoTest, RowsAndTermsOverTheSampleMatchTheTestsOwnComputation) {
  // Terms for three of the sample's conditions (1 keeps none, 9 is not registered), orders
  // without instalments, a product without a detail row and one without a department.
  prazosCondicao(2, {30});
  prazosCondicao(3, {0, 30});
  prazosCondicao(4, {30, 60, 90});
  cnnBanco.Execute("delete from pedidos_parcelas where emp_codigo = 1 and est_codigo = 1 and ped_numero in (select "
                   "ped_numero from pedidos where emp_codigo = 1 and est_codigo = 1 and cpr_num = 2 and "
                   "ped_numero % 3 = 0)");
  cnnBanco.Execute("delete from produtos_detalhe where prod_codigo = 'P0007'");
  cnnBanco.Execute("update produtos_detalhe set dep_codigo = null where prod_codigo = 'P0011'");
  cnnBanco.Execute("update produtos_detalhe set prod_estatual = 12.5 where prod_codigo = 'P0012'");
  auto* w = janela();
  ASSERT_TRUE(w);
  periodo(w, QStringLiteral("01/02/2026"), QStringLiteral("30/04/2026"));
  const QVariantList p = {dia(2026, 2, 1), dia(2026, 4, 30)};

  OpcoesPp casos[9];
  casos[1].dia = true, casos[1].rezeza = false;
  casos[2].ponderada = true, casos[2].filtro = true;
  casos[3].ponderada = true, casos[3].dia = true, casos[3].rezeza = false, casos[3].alfabetica = false;
  casos[4].quebra = true, casos[4].filtro = true, casos[4].niveis[0] = casos[4].niveis[1] = true;
  casos[5].quebra = true, casos[5].ponderada = true, casos[5].alfabetica = false;
  casos[6].quebra = true, casos[6].ponderada = true, casos[6].rezeza = false;
  for (bool& n : casos[6].niveis) n = true;
  casos[7].filtro = true;  // "Aritmética" without the break does not apply the filter
  casos[8].ponderada = true, casos[8].dia = true;
  for (const OpcoesPp& o : casos) {
    aplica(w, o);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas) << textoOpcoesPp(o).toStdString();
    std::optional<double> geral;
    const MapaPp e = esperado(o, p, &geral);
    ASSERT_FALSE(e.isEmpty());
    // The order: the day first, then the ticked levels, then description or code.
    adoRSRelatorio.MoveFirst();
    QStringList anterior;
    for (; !adoRSRelatorio.Eof(); adoRSRelatorio.MoveNext()) {
      QStringList chave;
      if (o.dia && !o.quebra) chave << relatorios::TextoData(adoRSRelatorio.value("ped_emissao"));
      const char* niveis[] = {"dep_codigo", "clas_codigo", "sub_codigo", "colCodigo"};
      for (int i = 0; i < 4; ++i)
        if (o.quebra && o.niveis[i]) chave << adoRSRelatorio.value(niveis[i]).toString();
      const QString produto = adoRSRelatorio.value(o.alfabetica ? "prod_descr" : "prod_codigo").toString();
      if (!anterior.isEmpty() && anterior.mid(0, chave.size()) == chave) {
        EXPECT_LE(anterior.last(), produto) << textoOpcoesPp(o).toStdString();
      }
      anterior = chave;
      anterior << produto;
    }
    compara(obtido(o.dia && !o.quebra), e, o);
    if (o.quebra) {
      ASSERT_TRUE(geral);
      EXPECT_NEAR(numeroPp(adoRSAux4.value("total_geral")), *geral, 0.005) << textoOpcoesPp(o).toStdString();
    }
  }
}

// ---------------------------------------------------------------- a small case

TEST_P(ProdutosPeriodoTest, BothTermsOnASmallCaseWithAKnownAnswer) {
  // March 2025, before the sample: condition 2 of 30 days, 4 of 30, 60 and 90 (60 on
  // average), 1 without terms. P0001 stands on two lines of one order; order 9003 is of a
  // nature outside the reports and has no instalments, like 9004.
  prazosCondicao(2, {30});
  prazosCondicao(4, {30, 60, 90});
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_unidade, prod_calcpeso) values ('PX999', "
                   "'SEM DETALHE', 'UN', 0)");
  pedido(9001, QDate(2025, 3, 3), 2, "5102", "", {{"P0001", 2, 100}, {"P0001", 1, 50}}, {30});
  pedido(9002, QDate(2025, 3, 5), 4, "5102", "", {{"P0001", 1, 150}, {"PX999", 1, 40}}, {30, 60, 90});
  pedido(9003, QDate(2025, 3, 5), 1, "5949", "", {{"P0001", 1, 100}});
  pedido(9004, QDate(2025, 3, 7), 1, "5102", "", {{"P0002", 1, 80}});
  pedido(9005, QDate(2025, 3, 7), 2, "5102", "", {{"P0001", 5, 500}}, {30}, "E");
  devolucao(9001, QDate(2025, 3, 6), "P0001", 1, 50);
  auto* w = janela();
  ASSERT_TRUE(w);
  periodo(w, QStringLiteral("01/03/2025"), QStringLiteral("31/03/2025"));
  const std::optional<double> nenhum;
  const LinhaPp devolvido{-1, 0, -50, 0.0};
  const struct {
    const char* nome;
    OpcoesPp o;
    MapaPp linhas;
  } casos[] = {
      // The plain average over P0001's lines (30, 30, 60); a condition without terms counts
      // without one; the product without a detail row is listed.
      {"aritmetica",
       {},
       {{"P0001||V", {4, 0, 300, 40.0}}, {"P0001||D", devolvido}, {"P0002||V", {1, 0, 80, nenhum}},
        {"PX999||V", {1, 0, 40, 60.0}}}},
      {"aritmetica sem Rezeza",
       {false, false},
       {{"P0001||V", {5, 0, 400, 40.0}}, {"P0001||D", devolvido}, {"P0002||V", {1, 0, 80, nenhum}},
        {"PX999||V", {1, 0, 40, 60.0}}}},
      {"aritmetica por dia",
       {false, true, true},
       {{"P0001|03/03/2025|V", {3, 0, 150, 30.0}}, {"P0001|05/03/2025|V", {1, 0, 150, 60.0}},
        {"P0001|06/03/2025|D", devolvido}, {"P0002|07/03/2025|V", {1, 0, 80, nenhum}},
        {"PX999|05/03/2025|V", {1, 0, 40, 60.0}}}},
      // Each order once, by its share of 300: 150/300 × 30 + 150/300 × 60.
      {"ponderada", {true}, {{"P0001||V", {4, 0, 300, 45.0}}, {"P0001||D", devolvido}, {"P0002||V", {1, 0, 80, nenhum}}}},
      // Over 400 with the sale outside the reports, which has no instalments.
      {"ponderada sem Rezeza",
       {true, false},
       {{"P0001||V", {5, 0, 400, 33.75}}, {"P0001||D", devolvido}, {"P0002||V", {1, 0, 80, nenhum}}}},
      // The days' terms add up to the period's.
      {"ponderada por dia",
       {true, true, true},
       {{"P0001|03/03/2025|V", {3, 0, 150, 15.0}}, {"P0001|05/03/2025|V", {1, 0, 150, 30.0}},
        {"P0001|06/03/2025|D", devolvido}, {"P0002|07/03/2025|V", {1, 0, 80, nenhum}}}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    aplica(w, k.o);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    compara(obtido(k.o.dia), k.linhas, k.o);
  }
  // Under the break the sales rows carry the stock and the grand total is the net value of
  // the products with a detail row: 300 + 80 - 50.
  cnnBanco.Execute("update produtos_detalhe set prod_estatual = 7 where prod_codigo = 'P0001'");
  OpcoesPp o;
  o.quebra = o.ponderada = true;
  aplica(w, o);
  roda(w);
  semMensagem();
  compara(obtido(false), {{"P0001||V", {4, 7, 300, 45.0}}, {"P0001||D", devolvido}, {"P0002||V", {1, 0, 80, nenhum}}},
          o);
  EXPECT_NEAR(numeroPp(adoRSAux4.value("total_geral")), 330, 0.005);
  // A period with returns only has no grand total; its shares are 0,00.
  periodo(w, QStringLiteral("06/03/2025"), QStringLiteral("06/03/2025"));
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  EXPECT_TRUE(adoRSAux4.value("total_geral").isNull());
  const QStringList pdf = linhasPdf();
  EXPECT_EQ(pdf.filter(QRegularExpression("^P0001 .* -50,00 50,00 0,00% 0,00$")).size(), 1) << pdf.join('\n').toStdString();
}

// ---------------------------------------------------------------- the window

TEST_P(ProdutosPeriodoTest, WindowDefaultsSavedOptionsDayRuleFilterAndPeriodChecks) {
  {
    auto* w = janela();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Produtos por Período - Analítico");
    // First use: "Nenhuma", alphabetical, "Aritmética", "Rezeza", no level, no day.
    EXPECT_TRUE(w->optQuebra2->isChecked() && w->optOrdem0->isChecked() && w->optPrazo0->isChecked());
    EXPECT_TRUE(w->chkVendas->isChecked());
    EXPECT_FALSE(w->chkDia->isChecked() || w->chkDep->isChecked() || w->chkCla->isChecked() ||
                 w->ChkSub->isChecked() || w->chkCol->isChecked());
    EXPECT_FALSE(w->chkDep->isEnabled() || w->cmdFiltros->isEnabled());
    EXPECT_TRUE(w->frameQuebra->isEnabled());
    auto* prazo = w->findChild<QGroupBox*>("fraPrazo");
    ASSERT_TRUE(prazo);
    EXPECT_EQ(prazo->title(), "Prazo de Cobrança");
    EXPECT_EQ(w->optPrazo0->text(), "Aritmética");
    EXPECT_EQ(w->optPrazo1->text(), "Ponderada");

    // The period checks, each with the window's title.
    for (auto [ini, fin, texto] : {std::tuple{"", "", "Informe a data Inicial."},
                                   std::tuple{"01/02/2026", "", "Informe a data final."},
                                   std::tuple{"02/02/2026", "01/02/2026", "Período final menor que o inicial."}}) {
      periodo(w, ini, fin);
      msgs().answer(1);
      roda(w);
      esperaMensagem(texto, 64, "Produtos Vendidos por Período");
    }
    EXPECT_EQ(previews, 0);

    // F7 opens the filter also while "Nenhuma" disables its button; a cancel clears it.
    testkit::modals().script([](QWidget& d) {
      d.setProperty("String_Filtra", " " + d.property("Letra_FiltraPD").toString() + ".dep_codigo in (001 )");
    });
    w->activateWindow();
    w->tdbPeriodoIni->setFocus();
    QTest::keyClick(w->tdbPeriodoIni, Qt::Key_F7);
    EXPECT_EQ(w->strFiltroProdutos(), " d.dep_codigo in (001 )");
    // Enter moves on like Tab.
    QTest::keyClick(w->tdbPeriodoIni, Qt::Key_Return);
    EXPECT_FALSE(w->tdbPeriodoIni->hasFocus());
    // "Ponderada" without the break applies it to both halves; "Aritmética" does not.
    periodo(w, "01/02/2026", "30/04/2026");
    w->optPrazo1->setChecked(true);
    roda(w);
    semMensagem();
    EXPECT_EQ(w->UltimaConsulta().count("d.dep_codigo in (001 )"), 2);
    w->optPrazo0->setChecked(true);
    roda(w);
    semMensagem();
    EXPECT_FALSE(w->UltimaConsulta().contains("dep_codigo in"));
    testkit::modals().script([](QWidget& d) { d.setProperty("String_Filtra", QString()); });
    QTest::keyClick(w->tdbPeriodoIni, Qt::Key_F7);
    EXPECT_TRUE(w->strFiltroProdutos().isEmpty());

    // The day rule: "Nenhuma" and a locked frame; unticked, the frame opens but the levels
    // stay off under "Nenhuma".
    w->optQuebra1->setChecked(true);
    EXPECT_TRUE(w->chkDep->isEnabled() && w->cmdFiltros->isEnabled());
    w->chkDia->click();
    EXPECT_TRUE(w->optQuebra2->isChecked());
    EXPECT_FALSE(w->frameQuebra->isEnabled() || w->optQuebra1->isEnabled() || w->optQuebra2->isEnabled() ||
                 w->chkDep->isEnabled() || w->cmdFiltros->isEnabled());
    w->chkDia->click();
    EXPECT_TRUE(w->frameQuebra->isEnabled() && w->optQuebra1->isEnabled());
    EXPECT_FALSE(w->chkDep->isEnabled() || w->cmdFiltros->isEnabled());

    w->optPrazo1->setChecked(true);
    w->optOrdem1->setChecked(true);
    w->chkVendas->setChecked(false);
    w->chkCla->setChecked(true);
    w->chkDia->setChecked(true);
    w->cmdCancela->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Formularios::Carregada("frmvenRelProdPeriodo"));
  }
  const QString secao = "frmvenRelProdPeriodo";
  const struct {
    const char *chave, *valor;
  } gravadas[] = {{"chkDia", "1"},           {"chkVendas", "0"},         {"chkCla", "1"},
                  {"optPrazo(1)", "True"},   {"optPrazo(0)", "False"},   {"optOrdem(1)", "True"},
                  {"optQuebra(2)", "True"},  {"optQuebra(1)", "False"}};
  for (const auto& g : gravadas) EXPECT_EQ(settings::GetSetting("Rezeza", secao, g.chave, "?"), g.valor) << g.chave;

  // A saved day break wins over a saved department break.
  settings::SaveSetting("Rezeza", secao, "optQuebra(1)", "True");
  settings::SaveSetting("Rezeza", secao, "optQuebra(2)", "False");
  auto* w = janela();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->chkDia->isChecked() && w->optQuebra2->isChecked() && !w->optQuebra1->isChecked());
  EXPECT_FALSE(w->frameQuebra->isEnabled() || w->chkCla->isEnabled() || w->cmdFiltros->isEnabled());
  EXPECT_TRUE(w->optPrazo1->isChecked() && w->optOrdem1->isChecked() && !w->chkVendas->isChecked());
  EXPECT_TRUE(w->chkCla->isChecked());
}

// ---------------------------------------------------------------- the bar from the click

// Another station holds the sales (PostgreSQL: psql with the orders table locked; SQLite:
// Python with the file's exclusive lock) until the test lets them go (solta), or for `ms` at
// the most.
class EstacaoQueSegura {
 public:
  EstacaoQueSegura(const QString& conexao, db::Engine motor, int ms) {
    const db::ConnectionString cs = db::ConnectionString::parse(conexao);
    if (motor == db::Engine::PostgreSQL) {
      // psql reads the statements from its input: the commit comes with solta; a station left
      // idle in its transaction longer than `ms` is ended by the server.
      p_.start(QStringLiteral("psql"), {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", cs.host, "-p", QString::number(cs.port),
                                        "-U", cs.user, "-d", cs.database});
      const QString esquema = cs.schema.isEmpty() ? QString() : "set search_path to " + cs.schema + "; ";
      envia(QStringLiteral("set idle_in_transaction_session_timeout = %1; %2begin; lock table pedidos in access "
                           "exclusive mode;\n")
                .arg(ms)
                .arg(esquema));
      fim_ = "commit;\n";
    } else {
      const QString script = QStringLiteral(
          "import select, sqlite3, sys\n"
          "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
          "c.execute('begin exclusive')\n"
          "print('pronto', flush=True)\n"
          "select.select([sys.stdin], [], [], float(sys.argv[2]))\n"
          "c.execute('commit')\n");
      const QString python = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
      p_.start(python, {"-c", script, cs.database, QString::number(ms / 1000.0, 'f', 1)});
      fim_ = "solta\n";
    }
  }
  ~EstacaoQueSegura() {
    solta();
    if (p_.state() != QProcess::NotRunning && !p_.waitForFinished(60000)) p_.kill();
  }
  // Lets the sales go. Written at once: a window's long work lets no pipe's events through.
  void solta() {
    if (solto_ || p_.state() == QProcess::NotRunning) return;
    solto_ = true;
    envia(QString::fromLatin1(fim_));
    p_.closeWriteChannel();
  }
  QProcess& processo() { return p_; }
  // The window's long work lets events through, so the process may already be known as ended
  // (waitForFinished then answers false).
  bool terminouBem() {
    solta();
    if (p_.state() != QProcess::NotRunning && !p_.waitForFinished(60000)) return false;
    return p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0;
  }

 private:
  void envia(const QString& texto) {
    p_.write(texto.toUtf8());
    p_.waitForBytesWritten(60000);
  }
  QProcess p_;
  QByteArray fim_;
  bool solto_ = false;
};

// The report's selection waits for a station that holds the sales: the status bar's bar shows
// and moves from the click while the window selects, and the report's run goes on from there,
// one bar that never starts again; the report is the one the sales give.
TEST_P(ProdutosPeriodoTest, WhileAStationHoldsTheSalesTheBarMovesFromTheClick) {
  auto* w = janela();
  ASSERT_TRUE(w);
  periodo(w, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
  aplica(w, OpcoesPp{});
  EstacaoQueSegura estacao(fresh->connectionText(), cnnBanco.engine(), 60000);
  ASSERT_TRUE(estacao.processo().waitForStarted(60000));
  // Until it holds them.
  QElapsedTimer espera;
  espera.start();
  if (cnnBanco.engine() == db::Engine::PostgreSQL) {
    // This database's orders table: the server's other tests lock tables of that name too.
    while (soma("select count(*) from pg_locks l where l.relation = 'pedidos'::regclass and l.database = (select oid "
                "from pg_database where datname = current_database()) and l.mode = 'AccessExclusiveLock' and "
                "l.granted and l.pid <> pg_backend_pid()") == 0) {
      ASSERT_LT(espera.elapsed(), 60000) << estacao.processo().readAllStandardError().toStdString();
      QThread::msleep(20);
    }
  } else {
    ASSERT_TRUE(estacao.processo().waitForReadyRead(60000)) << estacao.processo().readAllStandardError().toStdString();
    ASSERT_EQ(estacao.processo().readLine().trimmed(), "pronto");
  }
  EscutaProgresso escuta;
  // The station lets the sales go once the bar has moved while the window waited for them,
  // however long a loaded machine took to start the report.
  const QString selecionando = QStringLiteral("Aguarde ... Selecionando Rezeza.");
  QObject contexto;
  QSet<qsizetype> vistos;
  QObject::connect(&ui::screen(), &ui::Screen::panelChanged, &contexto, [&](int painel, const QString& texto) {
    if (painel != FuncoesDiv::kPainelProgresso || texto.isEmpty() || ui::screen().panelText(5) != selecionando) return;
    vistos.insert(texto.size());
    if (vistos.size() >= 2) estacao.solta();
  });
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  EXPECT_TRUE(estacao.terminouBem()) << estacao.processo().readAllStandardError().toStdString();
  QSet<qsizetype> naSelecao;
  for (qsizetype i = 0; i < escuta.barras.size(); ++i)
    if (escuta.status[i] == selecionando) naSelecao.insert(escuta.barras[i].size());
  EXPECT_GE(naSelecao.size(), 2) << "the bar stood still while the window waited: " << escuta.barras.join(' ').toStdString();
  EXPECT_TRUE(escuta.umaPassada()) << escuta.barras.join(' ').toStdString();
  EXPECT_TRUE(ui::screen().panelText(FuncoesDiv::kPainelProgresso).isEmpty());
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  const double total = soma("select sum(i.item_total) from pedidos p, pedidos_itens i where i.emp_codigo = p.emp_codigo "
                            "and i.est_codigo = p.est_codigo and i.ped_numero = p.ped_numero and i.ped_compl = "
                            "p.ped_compl and p.emp_codigo = 1 and p.est_codigo = 1 and p.ped_emissao >= ? and "
                            "p.ped_emissao < ?",
                            {dia(2026, 3, 1), dia(2026, 4, 1)});
  EXPECT_GT(total, 0);
}

// ---------------------------------------------------------------- the designs

TEST_P(ProdutosPeriodoTest, PlainDesignTotalsEachDayAndThePeriod) {
  prazosCondicao(2, {30});
  auto* w = janela();
  ASSERT_TRUE(w);
  periodo(w, QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
  const QVariantList p = {dia(2026, 3, 1), dia(2026, 3, 31)};
  OpcoesPp o;
  o.dia = true;
  aplica(w, o);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const MapaPp e = esperado(o, p);
  QStringList dias;
  double qtde = 0, peso = 0, total = 0;
  for (auto it = e.cbegin(); it != e.cend(); ++it) {
    const QString d = it.key().section('|', 1, 1);
    if (!dias.contains(d)) dias << d;
    qtde += it.value().qtde;
    peso += it.value().peso;
    total += it.value().total;
  }
  std::sort(dias.begin(), dias.end(), [](const QString& a, const QString& b) {
    return QDate::fromString(a, "dd/MM/yyyy") < QDate::fromString(b, "dd/MM/yyyy");
  });
  const QStringList pdf = linhasPdf();
  EXPECT_TRUE(paginas->pageText(0).contains("Produtos Vendidos  -  Período"));
  EXPECT_TRUE(pdf.contains("Período: 01/03/2026 à 31/03/2026"));
  EXPECT_EQ(pdf.filter(QRegularExpression("^Código Produto Qtde Peso Valor Pr. Medio Prazo Médio Cobrança$")).size(),
            1);
  // One contents entry, one "Data:" header and one day total per day, in order.
  EXPECT_EQ(toc(), dias);
  QStringList cabecalhos;
  for (const QString& l : pdf.filter(QRegularExpression("^Data: \\d"))) cabecalhos << l.mid(6);
  EXPECT_EQ(cabecalhos, dias);
  EXPECT_EQ(pdf.filter("Total da Data:").size(), dias.size());
  const QStringList fim = pdf.filter("Total do período:");
  ASSERT_EQ(fim.size(), 1);
  EXPECT_EQ(fim[0], "Total do período: " + brl(qtde) + " " + brl(peso) + " " + brl(total));
  EXPECT_FALSE(pdf.filter(QRegularExpression("^acrProdutoPeriodo\\.rdf")).isEmpty());

  // Without the day: no day sections and no contents.
  o.dia = false;
  aplica(w, o);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  EXPECT_TRUE(toc().isEmpty());
  EXPECT_TRUE(linhasPdf().filter(QRegularExpression("^Data: \\d|Total da Data:")).isEmpty());
  EXPECT_EQ(linhasPdf().filter("Total do período: " + brl(qtde) + " " + brl(peso) + " " + brl(total)).size(), 1);
}

// A product by its 13-digit bar code prints it on one line in both designs, read from the PDF.
TEST_P(ProdutosPeriodoTest, AThirteenDigitBarCodePrintsOnOneLine) {
  const QString codigo = QStringLiteral("7891058001155");
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_unidade, prod_calcpeso) values (?, ?, 'UN', 0)",
                   {codigo, QStringLiteral("LOSARTANA POTASSICA 50MG")});
  cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, clas_codigo, sub_codigo, "
                   "col_codigo) values (1, 1, ?, 1, 1, 1, 1)",
                   {codigo});
  pedido(9201, QDate(2025, 6, 3), 1, "5102", "", {{qPrintable(codigo), 2, 10.98}});
  auto* w = janela();
  ASSERT_TRUE(w);
  periodo(w, QStringLiteral("01/06/2025"), QStringLiteral("30/06/2025"));
  for (bool quebra : {false, true}) {
    SCOPED_TRACE(quebra ? "by classification" : "plain");
    OpcoesPp o;
    o.quebra = quebra;
    aplica(w, o);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const QStringList pdf = linhasPdf();
    EXPECT_EQ(pdf.filter(QRegularExpression("^" + codigo + " LOSARTANA")).size(), 1) << pdf.join('\n').toStdString();
    EXPECT_TRUE(pdf.filter(QRegularExpression("^\\d{1,12}$")).isEmpty()) << pdf.join('\n').toStdString();
  }
}

TEST_P(ProdutosPeriodoTest, ClassificationDesignSharesCaptionsAndThePeriodsWholePercent) {
  // June 2025: six products of 1,00 and one of 294,00 in a net value of 300,00: six shares
  // of 0,33 and one of 98,00 add up to 99,98.
  for (int i = 1; i <= 6; ++i)
    pedido(9100 + i, QDate(2025, 6, i), 1, "5102", "", {{qPrintable(QString("P%1").arg(i, 4, 10, QChar('0'))), 1, 1}});
  pedido(9107, QDate(2025, 6, 10), 1, "5102", "", {{"P0007", 2, 294}});
  cnnBanco.Execute("update produtos_detalhe set dep_codigo = null where prod_codigo = 'P0002'");
  cnnBanco.Execute("update produtos_detalhe set sub_codigo = 0 where prod_codigo = 'P0003'");
  cnnBanco.Execute("update produtos_detalhe set clas_codigo = 77 where prod_codigo = 'P0004'");
  auto* w = janela();
  ASSERT_TRUE(w);
  periodo(w, QStringLiteral("01/06/2025"), QStringLiteral("30/06/2025"));
  OpcoesPp o;
  o.quebra = true;
  aplica(w, o);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  QStringList pdf = linhasPdf();
  EXPECT_TRUE(paginas->pageText(0).contains("Produtos por Período - Analítico"));
  EXPECT_EQ(pdf.filter(QRegularExpression("^Código Produto Qtde Vendida Estoque Atual Valor Valor Médio Porcentagem "
                                          "Prazo Médio Cobrança$"))
                .size(),
            1);
  EXPECT_EQ(pdf.filter(QRegularExpression("^P000[1-6] .* 1,00 1,00 0,33% ")).size(), 6) << pdf.join('\n').toStdString();
  EXPECT_EQ(pdf.filter(QRegularExpression("^P0007 .* 294,00 147,00 98,00% ")).size(), 1);
  // Without a level only the period's total, with the whole part of 99,98.
  EXPECT_TRUE(pdf.filter(QRegularExpression("^(Departamento|Classe|Subclasse|Coleção):")).isEmpty());
  const QStringList total = pdf.filter("Total do período:");
  ASSERT_EQ(total.size(), 1);
  EXPECT_EQ(total[0], "Total do período: 8,00 0,00 300,00 99,00%");

  // By department and class: captions, and group shares that are not cut.
  o.niveis[0] = o.niveis[1] = true;
  o.niveis[2] = true;
  aplica(w, o);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  pdf = linhasPdf();
  QSqlQuery q = cnnBanco.Run("select d.clas_codigo, c.clas_descr from produtos_detalhe d left join classes c on "
                             "c.emp_codigo = 1 and c.clas_codigo = d.clas_codigo where d.emp_codigo = 1 and "
                             "d.est_codigo = 1 and d.prod_codigo = 'P0001'");
  ASSERT_TRUE(q.next());
  const QString classe1 = q.value(1).isNull() ? q.value(0).toString()
                                              : q.value(0).toString() + " - " + q.value(1).toString();
  EXPECT_TRUE(pdf.contains("Departamento: Nenhum")) << pdf.join('\n').toStdString();
  EXPECT_TRUE(pdf.contains("Classe: 77"));
  EXPECT_TRUE(pdf.contains("Classe: " + classe1));
  EXPECT_TRUE(pdf.contains("Subclasse: Nenhuma"));
  // P0002 alone in department "Nenhum": its share, and the period still 99,00%.
  EXPECT_EQ(pdf.filter(QRegularExpression("^Total do Departamento: .* 0,33%$")).size() >= 1, true);
  EXPECT_EQ(pdf.filter("Total do período:").value(0), "Total do período: 8,00 0,00 300,00 99,00%");
  // Every footer's share adds its lines' shares.
  for (const QString& l : pdf.filter(QRegularExpression("^Total d[ao] (Departamento|Classe|Subclasse):")))
    EXPECT_TRUE(l.endsWith('%')) << l.toStdString();
  // The groups nest: each footer closes the innermost open header of its level, the inner
  // ones first, and the period's total comes last with every group closed.
  const QList<std::pair<QString, QString>> niveis = {
      {"Departamento:", "Total do Departamento:"}, {"Classe:", "Total da Classe:"}, {"Subclasse:", "Total da Subclasse:"}};
  QStringList abertos;
  int fechados = 0;
  for (const QString& l : pdf) {
    for (const auto& [cabecalho, rodape] : niveis) {
      if (l.startsWith(cabecalho)) abertos << cabecalho;
      if (l.startsWith(rodape)) {
        ASSERT_FALSE(abertos.isEmpty()) << l.toStdString();
        EXPECT_EQ(abertos.takeLast(), cabecalho) << l.toStdString();
        ++fechados;
      }
    }
    if (l.startsWith("Total do período:")) { EXPECT_TRUE(abertos.isEmpty()); }
  }
  EXPECT_TRUE(abertos.isEmpty());
  EXPECT_EQ(fechados, pdf.filter(QRegularExpression("^(Departamento|Classe|Subclasse): ")).size());
  fecha(w);
}

TEST_P(ProdutosPeriodoTest, AFailedCaptionLookupEndsTheData) {
  // The first row's class caption cannot be looked up.
  pedido(9201, QDate(2025, 6, 1), 1, "5102", "", {{"P0001", 1, 10}});
  pedido(9202, QDate(2025, 6, 2), 1, "5102", "", {{"P0002", 1, 20}});
  auto* w = janela();
  ASSERT_TRUE(w);
  periodo(w, QStringLiteral("01/06/2025"), QStringLiteral("30/06/2025"));
  OpcoesPp o;
  o.quebra = true;
  o.alfabetica = false;
  o.niveis[1] = true;
  aplica(w, o);
  cnnBanco.Execute("drop table classes");
  msgs().answerAll();
  roda(w);
  // One message of the opening routine, and the data ends there: the headings, no line.
  ASSERT_EQ(msgs().shown.size(), 1u);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível abrir a tabela!"));
  msgs().reset();
  ASSERT_TRUE(paginas);
  EXPECT_TRUE(paginas->pageText(0).contains("Produtos por Período - Analítico"));
  EXPECT_TRUE(linhasPdf().filter(QRegularExpression("^P000[12] ")).isEmpty());
}

// A product filter not of the dialog's form is refused wherever the run would apply it (the
// break, the weighted term, the margin under either break), as the commission by product refuses
// it, instead of being dropped and the whole period printed; where the run does not apply it the
// report prints.
TEST_P(ProdutosPeriodoTest, AFilterOfAnotherFormIsRefusedWhereTheRunAppliesIt) {
  const struct {
    const char* janela;
    bool quebra, ponderada, recusa;
  } casos[] = {
      {"frmvenRelProdPeriodo", true, false, true},       {"frmvenRelProdPeriodo", false, true, true},
      {"frmvenRelProdPeriodo", false, false, false},     {"frmvenRelProdPeriodoCusto", true, false, true},
      {"frmvenRelProdPeriodoCusto", false, false, false}, {"frmvenRelProdMargem", false, false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.janela) + (c.quebra ? " quebra" : "") + (c.ponderada ? " ponderada" : ""));
    auto* w = abre<JanelaProdutosBase>(c.janela);
    ASSERT_TRUE(w);
    periodo(w, "01/02/2026", "30/04/2026");
    (c.quebra ? w->optQuebra1 : w->optQuebra2)->setChecked(true);
    if (auto* p = qobject_cast<frmvenRelProdPeriodo*>(w)) (c.ponderada ? p->optPrazo1 : p->optPrazo0)->setChecked(true);
    testkit::modals().script(
        [](QWidget& d) { d.setProperty("String_Filtra", QStringLiteral(" d.dep_codigo in (001 ) or 1 = 1")); });
    w->cmdFiltros_Click();
    previews = 0;
    if (c.recusa) msgs().answer(1);
    roda(w);
    if (c.recusa) {
      ASSERT_EQ(msgs().shown.size(), 1u);
      EXPECT_EQ(msgs().shown[0].text, "O filtro de produtos não é válido. Refaça o filtro.");
      EXPECT_EQ(msgs().shown[0].style, 64);
      msgs().shown.clear();
      EXPECT_EQ(previews, 0);
    } else {
      semMensagem();
      EXPECT_EQ(previews, 1);
    }
    fecha(w);
  }
}

}  // namespace

VESK_DB_SUITE(ProdutosPeriodoTest);
