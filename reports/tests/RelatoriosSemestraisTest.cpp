// The half-year report: six month columns per seller and customer across a year's end,
// value and quantity, the station's own rows of spool_vendas and a fill that fails whole.

#include "reports/tests/RelatoriosFixture.h"

#include "platform/report/Section.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/vb/Currency.h"
#include "reports/sales/JanelasPagamento.h"
#include "sales/posting/tests/Estacoes.h"

using namespace relatoriostest;

namespace {

// The amounts of a line, or (not `decimais`) its whole numbers and numbers with a comma.
QList<double> numerosSm(const QString& linha, bool decimais) {
  if (decimais) return ValoresDaLinha(linha);
  QList<double> v;
  static const QRegularExpression inteiro(QStringLiteral("(-?\\d+(?:,\\d+)?)"));
  for (auto it = inteiro.globalMatch(linha); it.hasNext();)
    v << it.next().captured(1).remove(u'.').replace(u',', u'.').toDouble();
  return v;
}

class RelatorioSemestralTest : public RelatoriosTest {
 protected:
  // vendas() over the customers d and, for quantities, the items e too.
  static QString vendasSm(bool itens) {
    return vendas().replace(" where", itens ? ", clifor d, pedidos_itens e where" : ", clifor d where");
  }
  // The test's own figures: per seller and customer name, the six months from 11/2025.
  QMap<QString, QList<double>> esperado(bool qtde, const QString& extra = {}) {
    QMap<QString, QList<double>> m;
    QDate ini(2025, 11, 1);
    for (int k = 0; k < 6; ++k, ini = ini.addMonths(1)) {
      QSqlQuery q = cnnBanco.Run(
          QStringLiteral("select a.col_codigo, d.cf_nome, ") + (qtde ? "sum(e.item_qtde)" : "sum(a.ped_total)") +
              vendasSm(qtde) + " and a.ped_emissao >= ? and a.ped_emissao < ?" +
              (qtde ? " and e.emp_codigo = a.emp_codigo and e.est_codigo = a.est_codigo and e.ped_numero = a.ped_numero "
                      "and e.ped_compl = a.ped_compl"
                    : "") +
              " and exists (select 1 from colaboradores b where b.emp_codigo = a.emp_codigo and b.col_codigo = a.col_codigo)"
              " and d.cf_docto = a.cf_docto" + extra + " group by a.col_codigo, d.cf_nome",
          {dia(ini.year(), ini.month(), 1), dia(ini.addMonths(1).year(), ini.addMonths(1).month(), 1)});
      while (q.next()) {
        auto& l = m[q.value(0).toString() + "|" + q.value(1).toString()];
        while (l.size() < 6) l << 0;
        l[k] = std::round(q.value(2).toString().toDouble() * 100) / 100;
      }
    }
    return m;
  }
  QMap<QString, QList<double>> spool(const QString& estacao) {
    QMap<QString, QList<double>> m;
    QSqlQuery q = cnnBanco.Run("select col_codigo, cf_nome, mes01, mes02, mes03, mes04, mes05, mes06 from spool_vendas "
                               "where estacao = ?",
                               {estacao});
    while (q.next()) {
      auto& l = m[q.value(0).toString() + "|" + q.value(1).toString()];
      EXPECT_TRUE(l.isEmpty()) << "doubled " << q.value(1).toString().toStdString();
      for (int k = 2; k < 8; ++k) l << std::round(q.value(k).toString().toDouble() * 100) / 100;
    }
    return m;
  }
  frmvenRelSemestrais* janela(const QString& mes) {
    auto* w = abre<frmvenRelSemestrais>("frmvenRelSemestrais");
    if (w) w->tdbMes->setTexto(mes);
    return w;
  }
};

TEST_P(RelatorioSemestralTest, SixMonthsAcrossTheYearsEndPerSellerAndCustomer) {
  EXPECT_EQ(relatorios::SeisMeses("11/2006"),
            (std::vector<std::pair<int, int>>{{11, 2006}, {12, 2006}, {1, 2007}, {2, 2007}, {3, 2007}, {4, 2007}}));
  EXPECT_EQ(relatorios::SeisMeses("08/2006").back(), (std::pair<int, int>{1, 2007}));
  EXPECT_TRUE(relatorios::SeisMeses("13/2006").empty());

  // Another station's rows stay, and a second run at this station replaces the first's.
  cnnBanco.Execute("insert into spool_vendas (estacao, col_codigo, cf_codigo, cf_nome, mes01) values ('OUTRA', 1, 'X', "
                   "'ALHEIO', 9)");
  auto* w = janela("11/2025");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->cmbVendedor->itemText(0), "<todos os vendedores>");
  EXPECT_EQ(w->cmbGrupos->itemText(0), "<todos os Grupos>");
  EXPECT_TRUE(w->optValor->isChecked());
  roda(w);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const auto mapa = spool(Sessao::EstacaoRelatorio());
  EXPECT_EQ(mapa, esperado(false));
  EXPECT_EQ(spool("OUTRA").size(), 1);

  const QStringList pdf = linhasPdf();
  const QString texto = pdf.join('\n');
  for (const char* mes : {"11/2025", "12/2025", "01/2026", "02/2026", "03/2026", "04/2026"})
    EXPECT_TRUE(texto.contains(QString::fromLatin1(mes))) << mes;
  EXPECT_TRUE(texto.contains("Rezeza Semestrais por Clientes/Valor"));
  EXPECT_FALSE(texto.contains("ALHEIO"));
  EXPECT_FALSE(texto.contains("Grupo:"));
  QList<double> colunas(6, 0);
  for (const auto& l : mapa)
    for (int k = 0; k < 6; ++k) colunas[k] += l[k];
  for (double& c : colunas) c = std::round(c * 100) / 100;
  QList<QList<double>> geral;
  for (const QString& l : pdf)
    if (l.contains("Total Geral:")) geral << numerosSm(l, true);
  ASSERT_EQ(geral.size(), 1);
  EXPECT_EQ(geral[0], colunas);
  EXPECT_EQ(colunas[0], 0.0);  // the sample starts in January
  EXPECT_GT(colunas[2], 0.0);
  // One table-of-contents entry per seller.
  QSet<QString> vendedores;
  for (auto it = mapa.begin(); it != mapa.end(); ++it) vendedores << it.key().section('|', 0, 0);
  EXPECT_EQ(toc().size(), vendedores.size());
}

TEST_P(RelatorioSemestralTest, QuantityAndGroupAndSellerFilters) {
  auto* w = janela("02/2026");
  w->OptQtde->setChecked(true);
  const int g = w->cmbGrupos->findData(2);
  ASSERT_GT(g, 0);
  w->cmbGrupos->setCurrentIndex(g);
  w->cmbVendedor->setCurrentIndex(w->cmbVendedor->findText("CARLA DIAS"));
  roda(w);
  semMensagem();
  const QStringList pdf = linhasPdf();
  const QString texto = pdf.join('\n');
  EXPECT_TRUE(texto.contains("Rezeza Semestrais por Clientes/Quantidade"));
  EXPECT_TRUE(texto.contains(w->cmbGrupos->currentText())) << texto.toStdString();
  EXPECT_TRUE(texto.contains("Grupo:"));
  QSqlQuery q = cnnBanco.Run(QStringLiteral("select sum(e.item_qtde)") + vendasSm(true) +
                                 " and a.ped_emissao >= ? and a.ped_emissao < ? and a.col_codigo = 3 and e.emp_codigo = "
                                 "a.emp_codigo and e.est_codigo = a.est_codigo and e.ped_numero = a.ped_numero and "
                                 "e.ped_compl = a.ped_compl and d.cf_docto = a.cf_docto and d.gru_codigo = 2",
                             {dia(2026, 2, 1), dia(2026, 8, 1)});
  ASSERT_TRUE(q.next());
  double total = 0;
  for (const QString& l : pdf)
    if (l.contains("Total Geral:"))
      for (double v : numerosSm(l.mid(l.indexOf("Total Geral:") + 12), false)) total += v;
  EXPECT_EQ(total, q.value(0).toDouble());
  EXPECT_EQ(toc(), QStringList{"3 - CARLA DIAS"});
  fecha(w);
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelSemestrais", "OptQtde", "?"), "True");
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelSemestrais", "optValor", "?"), "False");
}

TEST_P(RelatorioSemestralTest, ChecksAndAFailedFillLeavesTheStationsRows) {
  auto* w = janela("");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Informe a data inicial.", 64, "Relatório de Rezeza por Período");
  w->tdbMes->setTexto("13/2026");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Informe a data inicial.", 64, "Relatório de Rezeza por Período");
  w->tdbMes->setTexto("01/2026");
  w->cmbVendedor->clear();
  msgs().answer(1);
  roda(w);
  esperaMensagem("Favor selecionar o colaborador", 64, "Relatório de Rezeza por Período");
  fecha(w);

  // A previous run's rows, then a fill whose insert fails halfway: nothing of it stays.
  cnnBanco.Execute("insert into spool_vendas (estacao, col_codigo, cf_codigo, cf_nome, mes01) values (?, 1, 'A', "
                   "'ANTERIOR', 1)",
                   {Sessao::EstacaoRelatorio()});
  if (strBanco == "SQLite") {
    cnnBanco.Execute("create trigger falha_spool before insert on spool_vendas when new.cf_nome = 'CLIENTE 05' "
                     "begin select raise(abort, 'falha simulada'); end");
  } else {
    cnnBanco.Execute("create function falha_spool() returns trigger as $$ begin if new.cf_nome = 'CLIENTE 05' then "
                     "raise exception 'falha simulada'; end if; return new; end $$ language plpgsql");
    cnnBanco.Execute("create trigger falha_spool before insert on spool_vendas for each row execute function falha_spool()");
  }
  auto* x = janela("01/2026");
  msgs().answer(1);
  roda(x);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_TRUE(msgs().shown[0].text.contains("falha simulada")) << msgs().shown[0].text.toStdString();
  msgs().shown.clear();
  EXPECT_EQ(previews, 0);
  EXPECT_TRUE(root->readFile("erros" + ui::clock().today().toString("yyyyMMdd") + ".log").contains("frmvenRelSemestrais"));
  const auto mapa = spool(Sessao::EstacaoRelatorio());
  EXPECT_EQ(mapa.keys(), QStringList{"1|ANTERIOR"});
}

// On the server the work rows go many to a statement (a COPY a batch), not one round trip each:
// a statement trigger counts the statements that wrote them; the rows are the report's whole.
TEST_P(RelatorioSemestralTest, TheWorkRowsGoInBatchesOnTheServer) {
  if (strBanco != "PostgreSQL") GTEST_SKIP() << "round trips to a server";
  cnnBanco.Execute("create table lotes_spool (id serial primary key)");
  cnnBanco.Execute("create function conta_lote() returns trigger as $$ begin insert into lotes_spool default values; "
                   "return null; end $$ language plpgsql");
  cnnBanco.Execute("create trigger conta_lote after insert on spool_vendas for each statement execute function conta_lote()");
  auto* w = janela("11/2025");
  ASSERT_TRUE(w);
  roda(w);
  semMensagem();
  const auto mapa = spool(Sessao::EstacaoRelatorio());
  EXPECT_EQ(mapa, esperado(false));
  ASSERT_GT(mapa.size(), 20);
  QSqlQuery q = cnnBanco.Run("select count(*) from lotes_spool");
  ASSERT_TRUE(q.next());
  EXPECT_GE(q.value(0).toInt(), 1);
  EXPECT_LE(q.value(0).toInt(), 1 + mapa.size() / 100) << mapa.size() << " rows";
}

// What a session reads back of its half-year work rows: their count and the sum of the six months.
QString LidaSm() {
  QSqlQuery q = cnnBanco.Run("select count(*), sum(mes01 + mes02 + mes03 + mes04 + mes05 + mes06) from spool_vendas "
                             "where estacao = ?",
                             {Sessao::EstacaoRelatorio()});
  if (!q.next()) return {};
  return QStringLiteral("LIDA %1 %2").arg(q.value(0).toInt()).arg(vb::Currency(q.value(1).toDouble()).toString());
}

// Two sessions of one station name (two copies of the program on one computer), each a process
// of its own, fill the half-year work rows from different months at once: each reads back its
// own rows only, the same as a session alone gets, whatever the other deleted and wrote.
TEST_P(RelatorioSemestralTest, TwoSessionsOfOneStationNameReadBackTheirOwnRows) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "two sessions writing at once: PostgreSQL";
  const QStringList periodos[] = {{"11", "2025"}, {"02", "2026"}};
  QStringList esperado;
  for (const QStringList& p : periodos) {
    frmvenRelSemestrais w;
    w.PreencheSemestre(p[0].toInt(), p[1].toInt());
    esperado << LidaSm();
  }
  ASSERT_NE(esperado[0], esperado[1]);
  const QStringList falhas = postingtest::SessoesDeUmNome(
      QStringLiteral("VESK_SM"), QStringLiteral("SemestralTrabalhador.DISABLED_Sessao"), fresh->connectionText(),
      {std::begin(periodos), std::end(periodos)}, esperado, [&](const QString& n) { return root->file(n); });
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

VESK_DB_SUITE(RelatorioSemestralTest);

// One session of the test above (VESK_SM_* name its database, its first month and year, its
// output and the file that tells it to read): station "CAIXA-UNICO" like the other one.
TEST(SemestralTrabalhador, DISABLED_Sessao) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_SM_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_SM_CONEXAO"), QStringLiteral("CAIXA-UNICO"),
                                             QStringLiteral("ANA"));
  {
    shelltest::MenuDeTeste menu;  // the tool bar the window takes part in
    frmvenRelSemestrais w;
    w.PreencheSemestre(qEnvironmentVariableIntValue("VESK_SM_INI"), qEnvironmentVariableIntValue("VESK_SM_FIN"));
  }
  diz(QStringLiteral("GRAVADA"));
  postingtest::EsperaSinal(qEnvironmentVariable("VESK_SM_SEGUE"), 60000);
  diz(LidaSm());
  cnnBanco.Close();
  Sessao::Reinicia();
}

}  // namespace
