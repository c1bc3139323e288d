// The sales report windows and designs over the sample of sales: totals against the test's
// own SQL read back from the PDF, groups and their table of contents, options, checks.

#include "reports/tests/RelatoriosFixture.h"
#include "tests/support/kit/EstacaoSegurando.h"
#include "tests/support/main/TelaX11.h"

#include "common/janelas/ComboCodigo.h"
#include "common/shell/Despacho.h"
#include "customers/ZeltoBrumo.h"
#include "platform/report/Section.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Screen.h"
#include "reports/sales/acrCidade.h"
#include "reports/sales/acrNatOper.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <thread>
#include <atomic>

using namespace relatoriostest;

namespace {

class RelatoriosVendasTest : public RelatoriosTest {};

const QString kIni = QStringLiteral("01/02/2026");
const QString kFin = QStringLiteral("30/04/2026");

// ---------------------------------------------------------------- the pattern

TEST_P(RelatoriosVendasTest, OptionsComeFromTheTableAndAreSavedAtClose) {
  auto* w = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  ASSERT_TRUE(w);
  // No saved options: the table's defaults.
  EXPECT_TRUE(w->chkVendas->isChecked());
  EXPECT_TRUE(w->chkMes->isChecked());
  EXPECT_TRUE(w->optSintetico->isChecked());
  EXPECT_TRUE(w->optEmissao->isChecked());
  EXPECT_TRUE(w->Tag().isEmpty());
  w->optAnalitico->setChecked(true);
  w->optSaida->setChecked(true);
  w->chkMes->setChecked(false);
  fecha(w);
  const struct {
    const char* chave;
    const char* valor;
  } gravadas[] = {{"chkVendas", "1"},    {"chkMes", "0"},     {"optSintetico", "False"},
                  {"optAnalitico", "True"}, {"optEmissao", "False"}, {"optSaida", "True"}};
  for (const auto& g : gravadas)
    EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelPeriodo", g.chave, "?"), g.valor) << g.chave;
  auto* outra = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  EXPECT_TRUE(outra->optAnalitico->isChecked());
  EXPECT_TRUE(outra->optSaida->isChecked());
  EXPECT_FALSE(outra->chkMes->isChecked());
  EXPECT_TRUE(outra->tdbPeriodoIni->text().isEmpty() || !outra->tdbPeriodoIni->data());
  fecha(outra);

  // Digits read as chosen and not chosen; both options "0" leave neither chosen, and the run
  // asks for one.
  settings::SaveSetting("Rezeza", "FRMVENRELPERIODO", "optSintetico", "0");
  settings::SaveSetting("Rezeza", "frmvenRelPeriodo", "optAnalitico", "0");
  auto* nenhuma = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  EXPECT_FALSE(nenhuma->optSintetico->isChecked());
  EXPECT_FALSE(nenhuma->optAnalitico->isChecked());
  periodo(nenhuma, kIni, kFin);
  msgs().answer(1);
  roda(nenhuma);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Escolha uma opção!");
  EXPECT_EQ(msgs().shown[0].style, 64);
  msgs().shown.clear();
  EXPECT_EQ(previews, 0);
}

TEST_P(RelatoriosVendasTest, PeriodChecksGiveTheirMessageFocusAndStatus) {
  auto* w = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  const struct {
    const char* ini;
    const char* fin;
    const char* mensagem;
    const char* foco;
  } casos[] = {{"", "", "Informe a data inicial.", "tdbPeriodoIni"},
               {"", "10/03/2026", "Informe a data inicial.", "tdbPeriodoIni"},
               {"10/03/2026", "", "Informe a data final.", "tdbPeriodoFin"},
               {"11/03/2026", "10/03/2026", "A data final deve ser maior que a data inicial.", "tdbPeriodoFin"}};
  for (const auto& c : casos) {
    periodo(w, c.ini, c.fin);
    w->cmdImprime->setFocus();
    msgs().answer(1);
    roda(w);
    esperaMensagem(QString::fromUtf8(c.mensagem), 64, "Relatório de Rezeza por Período");
    EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), c.foco) << c.mensagem;
    EXPECT_EQ(previews, 0);
  }
  // A date that is not one is named by the box's label.
  periodo(w, "31/02/2026", "32/13/2026");
  EXPECT_EQ(w->tdbPeriodoIni->erro(), QString::fromUtf8("A data de \"Inicial\" não é válida."));
  EXPECT_EQ(w->tdbPeriodoFin->erro(), QString::fromUtf8("A data de \"Final\" não é válida."));
  // Equal dates pass: one day.
  periodo(w, "05/03/2026", "05/03/2026");
  const double total = soma("select sum(a.ped_total)" + vendas() + " and a.ped_emissao = ?", {dia(2026, 3, 5)});
  if (total == 0) {
    msgs().answer(1);
    roda(w);
    esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
  } else {
    roda(w);
    semMensagem();
    EXPECT_EQ(valoresApos(linhasPdf(), "Total Geral:"), QList<double>{total});
  }
}

// A long report's run shows its advance in the status bar's text progress bar, under its status
// text, and the event loop runs meanwhile (the windows repaint); both are cleared at its end.
TEST_P(RelatoriosVendasTest, TheRunDrivesTheProgressBarAndTheWindowsRepaint) {
  auto* w = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  ASSERT_TRUE(w);
  periodo(w, QStringLiteral("01/01/2026"), QStringLiteral("30/06/2026"));
  w->optAnalitico->setChecked(true);
  QStringList barras;
  bool statusDuranteBarra = false;
  const auto c = QObject::connect(&ui::screen(), &ui::Screen::panelChanged, [&](int painel, const QString& texto) {
    if (painel != 6) return;
    barras << texto;
    if (!texto.isEmpty() && ui::screen().panelText(5).startsWith(QStringLiteral("Abrindo relatório...")))
      statusDuranteBarra = true;
  });
  int antesDoViewer = -1;  // the previews seen when a zero timer posted before the run fired
  QTimer::singleShot(0, [&] { antesDoViewer = previews; });
  roda(w);
  QObject::disconnect(c);
  ASSERT_TRUE(paginas);
  semMensagem();
  EXPECT_EQ(antesDoViewer, 0) << "the events waited for the report's end";
  QStringList cheias;
  for (const QString& b : barras)
    if (!b.isEmpty()) cheias << b;
  EXPECT_GE(cheias.size(), 2);
  EXPECT_TRUE(std::is_sorted(cheias.begin(), cheias.end(), [](const QString& a, const QString& b) { return a.size() < b.size(); }));
  EXPECT_TRUE(statusDuranteBarra);
  EXPECT_TRUE(ui::screen().panelText(6).isEmpty());
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
}

// The window's Cancelar while its selection waits for another station (which holds the sales):
// a timer of the windows' thread ticks meanwhile, the statement stops, no report and no message
// come, the window says so, and it runs the report once the station lets go.
TEST_P(RelatoriosVendasTest, CancelarStopsTheSelectionAndTheWindowRunsAgain) {
  auto* w = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  periodo(w, kIni, kFin);
  auto outra = testkit::EstacaoSegurando(fresh->connectionText(), fresh->engine(), "pedidos");
  QTimer relogio;
  relogio.setInterval(20);
  int batidas = 0;
  bool clicou = false;
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    // A Cancelar that never came or did nothing lets the station go after half a minute, so the
    // case fails instead of waiting for ever.
    if (++batidas > 1500 && outra) outra.reset();
    auto* b = w->findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho"));
    if (!clicou && b && !b->isHidden()) {
      clicou = true;
      QTest::mouseClick(b, Qt::LeftButton);
    }
  });
  relogio.start();
  roda(w);
  relogio.stop();
  EXPECT_TRUE(clicou);
  EXPECT_GE(batidas, 2) << "the windows' thread stood still";
  EXPECT_FALSE(paginas);
  semMensagem();
  EXPECT_EQ(ui::screen().panelText(5), QStringLiteral("Operação cancelada."));
  EXPECT_TRUE(ui::screen().panelText(6).isEmpty());
  EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho")), nullptr);
  outra.reset();  // the station lets go
  roda(w);
  semMensagem();
  EXPECT_TRUE(paginas);
}

// On a real X screen under a window manager, the period report window shown, its selection
// waiting for another station: a 20 ms timer of the windows' thread, started at the click, keeps
// ticking until the station lets go (after fifteen ticks) and the report shows. The longest gap
// between its ticks, from the click to the viewer, is recorded as "maior_parada_ms".
TEST_P(RelatoriosVendasTest, UnderAWindowManagerTheWindowKeepsTakingEventsWhileItsSelectionWaits) {
  if (!testkit::NaTelaX11(QSize(1366, 768))) return;
  auto* w = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  periodo(w, kIni, kFin);
  // The window in its main window, as the program shows it.
  w->window()->show();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window(), 30000));
  auto outra = testkit::EstacaoSegurando(fresh->connectionText(), fresh->engine(), "pedidos");
  QTimer relogio;
  relogio.setInterval(20);
  int batidas = 0;
  qint64 maior = 0;
  QElapsedTimer ultima;
  QObject::connect(&relogio, &QTimer::timeout, [&] {
    maior = std::max(maior, ultima.elapsed());
    ultima.start();
    if (++batidas == 15) outra.reset();  // the station lets go
  });
  ultima.start();
  relogio.start();
  roda(w);
  maior = std::max(maior, ultima.elapsed());
  relogio.stop();
  EXPECT_GE(batidas, 15) << "the windows' thread stood still";
  EXPECT_TRUE(paginas);
  semMensagem();
  testkit::PropriedadeX11(QStringLiteral("maior_parada_ms"), maior);
}

// The server ends the window's connection while its selection waits for another station (a
// server restarted, an administrator ending the session), the window painting meanwhile: the
// read, outside any transaction, is taken up again on a new connection once the station lets
// go, and the report shows with no message; the window runs it again at once. (The
// administrator's statements run on a thread of their own during the window's wait.)
TEST_P(RelatoriosVendasTest, AConnectionTheServerEndsMidSelectionIsTakenUpAgainAndTheReportShows) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "only a server ends a connection";
  auto* w = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  periodo(w, kIni, kFin);
  QSqlQuery q = cnnBanco.Run("select pg_backend_pid()");
  ASSERT_TRUE(q.next());
  const qint64 backend = q.value(0).toLongLong();
  q = QSqlQuery();
  // Another station holds the sales; once the window's selection has waited for them half a
  // second, a third connection ends the window's, and the station lets go.
  std::atomic<bool> pronto{false}, derrubou{false}, fim{false};
  const QString texto = fresh->connectionText();
  std::thread estacao([&, texto, backend] {
    db::Connection dona, admin;
    dona.Open(texto);
    admin.Open(texto);
    dona.BeginTrans();
    dona.Execute("lock table pedidos in access exclusive mode");
    pronto = true;
    QElapsedTimer prazo;
    prazo.start();
    while (!derrubou && !fim && prazo.elapsed() < 60000) {
      QSqlQuery k = admin.Run("select pg_terminate_backend(pid) from pg_stat_activity where pid = ? and "
                              "wait_event_type = 'Lock' and clock_timestamp() - query_start > interval '500 milliseconds'",
                              {backend});
      if (k.next() && k.value(0).toBool()) derrubou = true;
      QThread::msleep(5);
    }
    dona.RollbackTrans();
  });
  while (!pronto) QThread::msleep(5);
  QTimer relogio;
  relogio.setInterval(20);
  int batidas = 0;
  QObject::connect(&relogio, &QTimer::timeout, [&] { ++batidas; });
  relogio.start();
  roda(w);
  relogio.stop();
  fim = true;
  estacao.join();
  ASSERT_TRUE(derrubou) << "the selection never waited for the station";
  EXPECT_GE(batidas, 2) << "the windows' thread stood still";
  EXPECT_TRUE(paginas);
  semMensagem();
  EXPECT_EQ(cnnBanco.transactionLevel(), 0);
  EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho")), nullptr);
  QSqlQuery outro = cnnBanco.Run("select pg_backend_pid()");
  ASSERT_TRUE(outro.next());
  EXPECT_NE(outro.value(0).toLongLong(), backend) << "the ended connection is not the one in use";
  outro = QSqlQuery();
  roda(w);
  EXPECT_TRUE(paginas);
  semMensagem();
}

TEST_P(RelatoriosVendasTest, AFailedRunIsLoggedToldOnceAndTheWindowStays) {
  auto* w = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  periodo(w, kIni, kFin);
  falhaNoPreview = true;
  msgs().answer(1);
  roda(w);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_TRUE(msgs().shown[0].text.contains("falha simulada"));
  msgs().shown.clear();
  const QString log = root->readFile("erros" + ui::clock().today().toString("yyyyMMdd") + ".log");
  EXPECT_TRUE(log.contains("frmvenRelPeriodo.cmdImprime_Click")) << log.toStdString();
  EXPECT_EQ(Formularios::Carregada("frmvenRelPeriodo"), w);
  falhaNoPreview = false;
  roda(w);
  semMensagem();
  EXPECT_TRUE(paginas);
}

TEST_P(RelatoriosVendasTest, TheToolOpensOneInstanceAndCloseButtonsClose) {
  for (const char* nome : {"frmvenRelPeriodo", "frmvenRelCidade", "frmvenRelVendedor", "frmvenRelVendaNatOp",
                           "frmvenRelClientesNatOp", "frmvenRelPagto", "frmvenRelSemestrais", "frmvenRelPos",
                           "frmvenRelDescVenda", "frmvenRelClienInat"}) {
    QWidget* w = Despacho::AbreUnica(QString::fromLatin1(nome), Despacho::Modo::Modeless);
    ASSERT_TRUE(w) << nome;
    abertas << w;
    EXPECT_EQ(objFormAtivo, w) << nome;
    EXPECT_EQ(Despacho::AbreUnica(QString::fromLatin1(nome), Despacho::Modo::Modeless), w) << nome;
    EXPECT_EQ(w->windowFlags() & Qt::WindowMaximizeButtonHint, 0) << nome;
  }
  // The seller window's "&Fechar" closes it (it had no action).
  QPointer<QWidget> vendedor = Formularios::Carregada("frmvenRelVendedor");
  auto* v = static_cast<frmvenRelVendedor*>(vendedor.data());
  ASSERT_TRUE(v->cmdCancela);
  EXPECT_EQ(v->cmdCancela->text(), "&Fechar");
  v->cmdCancela->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(vendedor.isNull());
  EXPECT_EQ(Formularios::Carregada("frmvenRelVendedor"), nullptr);
  EXPECT_EQ(Formularios::Carregada("frmvenRelCidade")->findChild<QPushButton*>("cmdCancela"), nullptr);
}

TEST_P(RelatoriosVendasTest, EnterMovesAsTabOrAlongTheWindowsChain) {
  auto* p = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  p->tdbPeriodoIni->setFocus();
  shelltest::tecla(p->tdbPeriodoIni, Qt::Key_Return);
  EXPECT_EQ(p->focusWidget(), p->tdbPeriodoFin);
  auto* c = abre<frmvenRelCidade>("frmvenRelCidade");
  const struct {
    QWidget* de;
    QWidget* para;
  } cadeia[] = {{c->optAnalitico, c->cmbCidade}, {c->cmbCidade, c->chkVendas}, {c->chkVendas, c->cmdImprime}};
  for (const auto& e : cadeia) {
    e.de->setFocus();
    shelltest::tecla(e.de, Qt::Key_Return);
    EXPECT_EQ(c->focusWidget(), e.para) << e.de->objectName().toStdString();
  }
  // Enter in a box without a chain is left to the box.
  c->tdbPeriodoIni->setFocus();
  shelltest::tecla(c->tdbPeriodoIni, Qt::Key_Return);
  EXPECT_EQ(c->focusWidget(), c->tdbPeriodoIni);
}

// ---------------------------------------------------------------- by period

TEST_P(RelatoriosVendasTest, PeriodSummaryTotalsMonthGroupsAndASecondRunTheSame) {
  auto* w = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  periodo(w, kIni, kFin);
  const double geral = soma("select sum(a.ped_total)" + vendas() + " and a.ped_emissao between ? and ?",
                            {dia(2026, 2, 1), dia(2026, 4, 30)});
  ASSERT_GT(geral, 0);
  QList<double> meses;
  for (int m : {2, 3, 4})
    meses << soma("select sum(a.ped_total)" + vendas() + " and a.ped_emissao between ? and ?",
                  {dia(2026, m, 1), dia(2026, m, QDate(2026, m, 1).daysInMonth())});
  for (int vez = 0; vez < 2; ++vez) {
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const QStringList linhas = linhasPdf();
    EXPECT_EQ(valoresApos(linhas, "Total Geral Por Mês:"), meses) << vez;
    EXPECT_EQ(valoresApos(linhas, "Total Geral:"), QList<double>{geral});
    EXPECT_EQ(toc(), (QStringList{"02/2026", "03/2026", "04/2026"})) << vez;
    EXPECT_EQ(paginas->caption, "Rezeza por Período");
  }
  // Without month groups: no month lines, one average, the same grand total.
  w->chkMes->setChecked(false);
  roda(w);
  const QStringList linhas = linhasPdf();
  EXPECT_TRUE(valoresApos(linhas, "Total Geral Por Mês:").isEmpty());
  EXPECT_EQ(valoresApos(linhas, "Média de Venda Diária:").size(), 1);
  EXPECT_EQ(valoresApos(linhas, "Total Geral:"), QList<double>{geral});
  EXPECT_TRUE(toc().isEmpty());
  // chkVendas unticked: the natures not marked for the reports count too.
  w->chkVendas->setChecked(false);
  roda(w);
  const double todas = soma("select sum(a.ped_total)" + vendas(false) + " and a.ped_emissao between ? and ?",
                            {dia(2026, 2, 1), dia(2026, 4, 30)});
  EXPECT_GT(todas, geral);
  EXPECT_EQ(valoresApos(linhasPdf(), "Total Geral:"), QList<double>{todas});
}

TEST_P(RelatoriosVendasTest, PeriodDetailByExitDateAndInvoiceNumbers) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '02', 'GERAL', 'N')");
  auto* w = abre<frmvenRelPeriodo>("frmvenRelPeriodo");
  periodo(w, kIni, kFin);
  w->optAnalitico->setChecked(true);
  w->optSaida->setChecked(true);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  // Inner joins to clifor and cond_pagto; the exit date; sales without one fall outside.
  const QString base = "select sum(a.ped_total)" + vendas() +
                       " and a.ped_entrega between ? and ? and exists (select 1 from clifor b where b.cf_docto = a.cf_docto)"
                       " and exists (select 1 from cond_pagto c where c.emp_codigo = a.emp_codigo and c.cpr_num = a.cpr_num)";
  const QStringList linhas = linhasPdf();
  EXPECT_EQ(valoresApos(linhas, "Total Geral:"), QList<double>{soma(base, {dia(2026, 2, 1), dia(2026, 4, 30)})});
  EXPECT_EQ(valoresApos(linhas, "Total do Mês:").size(), 3);
  EXPECT_TRUE(paginas->pageText(0).contains("Data Saida:"));
  // The document column shows invoice number / series.
  QSqlQuery q = cnnBanco.Run("select a.ped_nf" + vendas() + " and a.ped_nf is not null and a.ped_entrega between ? and ? "
                             "and a.cpr_num <> 9 and a.cf_docto <> ?",
                             {dia(2026, 2, 1), dia(2026, 4, 30), amostra::kDoctoSemCadastro});
  ASSERT_TRUE(q.next());
  EXPECT_TRUE(linhas.join('\n').contains(q.value(0).toString() + "/1")) << q.value(0).toString().toStdString();
  // Day groups: one entry per day with sales.
  w->chkMes->setChecked(false);
  roda(w);
  EXPECT_EQ(toc().size(), valoresApos(linhasPdf(), "Total do Dia:").size());
  EXPECT_GT(toc().size(), 20);
}

// ---------------------------------------------------------------- by city

TEST_P(RelatoriosVendasTest, CityReportsOneCityWithAnApostropheAndAllCities) {
  auto* w = abre<frmvenRelCidade>("frmvenRelCidade");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->cmbCidade->currentText(), "<Todas as Cidades>");
  EXPECT_EQ(w->cmbCidade->itemText(0), "");  // the empty city sorts first
  EXPECT_EQ(w->cmbCidade->itemText(1), "<Todas as Cidades>");
  periodo(w, kIni, kFin);
  const QString base = "select sum(a.ped_total)" + vendas() +
                       " and a.ped_emissao between ? and ? and exists (select 1 from colaboradores b where "
                       "b.emp_codigo = a.emp_codigo and b.col_codigo = a.col_codigo)";
  w->cmbCidade->setCurrentIndex(w->cmbCidade->findText(amostra::kCidadeApostrofo));
  ASSERT_GE(w->cmbCidade->currentIndex(), 0);
  for (bool analitico : {false, true}) {
    (analitico ? w->optAnalitico : w->optSintetico)->setChecked(true);
    roda(w);
    semMensagem();
    const double esperado = soma(base + " and exists (select 1 from clifor d where d.cf_docto = a.cf_docto and d.cf_cidade = ?)",
                                 {dia(2026, 2, 1), dia(2026, 4, 30), amostra::kCidadeApostrofo});
    ASSERT_GT(esperado, 0);
    const QStringList linhas = linhasPdf();
    EXPECT_EQ(valoresApos(linhas, "Total Geral:"), QList<double>{esperado}) << analitico;
    EXPECT_EQ(valoresApos(linhas, "Total :"), QList<double>{esperado});
    EXPECT_EQ(toc(), QStringList{amostra::kCidadeApostrofo});
  }
  // All cities: the sales of customers without a city too, in a group of their own.
  w->cmbCidade->setCurrentIndex(w->cmbCidade->findText("<Todas as Cidades>"));
  roda(w);
  const double todas = soma(base + " and exists (select 1 from clifor d where d.cf_docto = a.cf_docto)",
                            {dia(2026, 2, 1), dia(2026, 4, 30)});
  const QStringList linhas = linhasPdf();
  EXPECT_EQ(valoresApos(linhas, "Total Geral:"), QList<double>{todas});
  double somaCidades = 0;
  for (double v : valoresApos(linhas, "Total :")) somaCidades += v;
  EXPECT_NEAR(somaCidades, todas, 0.001);
  EXPECT_TRUE(toc().contains(amostra::kCidadeApostrofo));
  EXPECT_TRUE(toc().contains("RECIFE"));
  // A missing city and an empty one are one group, the last, on every engine; each city's
  // subtotal is its own sales.
  QList<double> porCidade;
  QSqlQuery q = cnnBanco.Run("select coalesce(d.cf_cidade, ''), sum(a.ped_total)" +
                                 QString(vendas()).replace(" from pedidos a,", " from clifor d, pedidos a,") +
                                 " and d.cf_docto = a.cf_docto and a.ped_emissao between ? and ? and exists (select 1 "
                                 "from colaboradores b where b.emp_codigo = a.emp_codigo and b.col_codigo = a.col_codigo) "
                                 "group by coalesce(d.cf_cidade, '') order by coalesce(d.cf_cidade, '')",
                             {dia(2026, 2, 1), dia(2026, 4, 30)});
  QStringList nomes;
  while (q.next()) {
    nomes << q.value(0).toString();
    porCidade << std::round(q.value(1).toDouble() * 100) / 100;
  }
  ASSERT_EQ(nomes.value(0), "");
  // The blank group after every city, headed and listed as having none.
  porCidade.move(0, porCidade.size() - 1);
  nomes.removeFirst();
  nomes << "Sem cidade";
  for (bool analitico : {false, true}) {
    (analitico ? w->optAnalitico : w->optSintetico)->setChecked(true);
    roda(w);
    semMensagem();
    EXPECT_EQ(valoresApos(linhasPdf(), "Total :"), porCidade) << analitico;
    EXPECT_EQ(toc(), nomes) << analitico;
  }
}

TEST_P(RelatoriosVendasTest, HeaderNamesTheEstablishmentOfTheCurrentCompany) {
  // Both companies have an establishment 1; an edit moves a row on the server's pages.
  cnnBanco.Execute("update estabelecimentos set est_fantasia = 'LOJA 1/1 CENTRO' where emp_codigo = 1 and est_codigo = 1");
  for (int empresa : {1, 2}) {
    SCOPED_TRACE(empresa);
    intEmpresa = empresa;
    auto* w = abre<frmvenRelCidade>("frmvenRelCidade");
    ASSERT_TRUE(w);
    periodo(w, "01/01/2026", "30/06/2026");
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const QString texto = paginas->pageText(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("Farmácia Amostra %1/1 Ltda.").arg(empresa))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Farmácia Amostra %1/1 Ltda.").arg(3 - empresa)));
    fecha(w);
  }
  intEmpresa = 1;
}

// ---------------------------------------------------------------- by seller

TEST_P(RelatoriosVendasTest, SellerSummaryAndDetailTotalsPagesAndContents) {
  auto* w = abre<frmvenRelVendedor>("frmvenRelVendedor");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->cmbVendedor->itemText(0), "<todos os vendedores>");
  EXPECT_EQ(w->cmbVendedor->count(), 7);  // six active sellers 'V'
  periodo(w, kIni, kFin);
  const QString base = "select sum(a.ped_total)" + vendas() +
                       " and a.ped_emissao between ? and ? and exists (select 1 from colaboradores b where "
                       "b.emp_codigo = a.emp_codigo and b.col_codigo = a.col_codigo)";
  const QVariantList per{dia(2026, 2, 1), dia(2026, 4, 30)};
  const double geral = soma(base, per);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  QStringList linhas = linhasPdf();
  // "Total Geral:" runs on from seller to seller; the last equals the grand total.
  const QList<double> correntes = valoresApos(linhas, "Total Geral:");
  ASSERT_FALSE(correntes.isEmpty());
  EXPECT_DOUBLE_EQ(correntes.last(), geral);
  EXPECT_EQ(correntes.size(), 8);  // the disabled and the non-'V' seller sold too
  EXPECT_GE(paginas->pageCount(), 8);  // "Quebrar Pagina": each seller on a new page
  // Seller entries, each with its months as path entries.
  const QStringList t = toc();
  EXPECT_EQ(t.first(), "1 - ANA PAULA");
  EXPECT_TRUE(t.contains("1 - ANA PAULA\\02/2026"));
  EXPECT_TRUE(t.contains("2 - BRUNO LIMA\\02/2026"));
  // A second run: the first seller's entry again.
  roda(w);
  EXPECT_EQ(toc(), t);

  // Detail of one seller: seller and month totals against the SQL; customers missing from
  // clifor are left out.
  w->optAnalitico->setChecked(true);
  w->cmbVendedor->setCurrentIndex(w->cmbVendedor->findData(2));
  roda(w);
  linhas = linhasPdf();
  const double vendedor2 = soma(base + " and a.col_codigo = 2 and exists (select 1 from clifor c where c.cf_docto = a.cf_docto)", per);
  EXPECT_EQ(valoresApos(linhas, "Total Vendedor:"), QList<double>{vendedor2});
  EXPECT_EQ(valoresApos(linhas, "Total Geral:"), QList<double>{vendedor2});
  EXPECT_EQ(valoresApos(linhas, "Total Por Mês:").size(), 3);
  EXPECT_EQ(toc().first(), "2 - BRUNO LIMA");
  EXPECT_EQ(paginas->caption, "Rezeza por Vendedor Analítico");
}

TEST_P(RelatoriosVendasTest, SellerDetailPrintsTheWholeNatureApartFromTheAuxiliaryOrder) {
  // A nature's description of the whole 30 characters the register holds.
  const QString natureza = QStringLiteral("VENDA SUBST. TRIBUTARIA ANTEC.");
  ASSERT_EQ(natureza.size(), 30);
  cnnBanco.Execute("update nat_operacao set no_descr = ? where emp_codigo = 1 and no_codigo = '5405'", {natureza});
  auto* w = abre<frmvenRelVendedor>("frmvenRelVendedor");
  ASSERT_TRUE(w);
  periodo(w, kIni, kFin);
  w->optAnalitico->setChecked(true);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const QString texto = linhasPdf().join('\n');
  QSqlQuery q = cnnBanco.Run("select a.ped_auxiliar" + vendas() +
                                 " and a.ped_emissao between ? and ? and a.ped_natoper = '5405' and a.ped_auxiliar is not "
                                 "null and exists (select 1 from colaboradores b where b.emp_codigo = a.emp_codigo and "
                                 "b.col_codigo = a.col_codigo) and exists (select 1 from clifor c where c.cf_docto = "
                                 "a.cf_docto)",
                             {dia(2026, 2, 1), dia(2026, 4, 30)});
  int vistas = 0;
  while (q.next()) {
    ++vistas;
    EXPECT_TRUE(texto.contains(natureza + " " + q.value(0).toString() + " ")) << q.value(0).toString().toStdString();
  }
  EXPECT_GT(vistas, 0);
}

// ---------------------------------------------------------------- by nature of operation

TEST_P(RelatoriosVendasTest, NatureReportKeeps510Over21ApartFrom5102Over1) {
  auto* w = abre<frmvenRelVendaNatOp>("frmvenRelVendaNatOp");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->cmbNatOp->itemText(0), "<todos os códigos>");
  EXPECT_GE(w->cmbNatOp->findText("(510/21)   VENDA/ENTREGA FUTURA"), 1);
  EXPECT_GE(w->cmbNatOp->findText("(5102)   VENDA"), 1);
  EXPECT_EQ(w->cmbNatOp->findText("(5929)   VENDA CUPOM ANTIGA"), -1);  // disabled
  periodo(w, kIni, kFin);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  // Every type counts; inner joins to clifor and cond_pagto.
  const QString base = "select sum(a.ped_total) from pedidos a, nat_operacao n where a.emp_codigo = 1 and a.est_codigo = 1 "
                       "and a.emp_codigo = n.emp_codigo and a.ped_natoper = n.no_codigo and a.ped_nocomp = n.no_comp and "
                       "n.no_relatorios = 1 and a.ped_emissao between ? and ? "
                       "and exists (select 1 from clifor b where b.cf_docto = a.cf_docto) "
                       "and exists (select 1 from cond_pagto c where c.emp_codigo = a.emp_codigo and c.cpr_num = a.cpr_num)";
  const QVariantList per{dia(2026, 2, 1), dia(2026, 4, 30)};
  const QStringList linhas = linhasPdf();
  EXPECT_EQ(valoresApos(linhas, "Total Geral:"), QList<double>{soma(base, per)});
  EXPECT_TRUE(linhas.join('\n').contains("Período entre 01/02/2026 e 30/04/2026"));
  const QStringList t = toc();
  EXPECT_TRUE(t.contains("510/21-VENDA/ENTREGA FUTURA")) << t.join('|').toStdString();
  EXPECT_TRUE(t.contains("5102/1-VENDA A PRAZO"));
  EXPECT_TRUE(t.contains("5102-VENDA"));
  EXPECT_FALSE(t.contains("5949-OUTRAS SAIDAS"));  // not marked for the reports
  const QList<double> grupos = valoresApos(linhas, "Total da Natureza da Operação:");
  ASSERT_EQ(grupos.size(), t.size());
  for (int i = 0; i < t.size(); ++i) {
    QString codigo, comp;
    ComboCodigo::Le("(" + t[i].section('-', 0, 0) + ")", codigo, comp);
    EXPECT_DOUBLE_EQ(grupos[i], soma(base + " and a.ped_natoper = ? and a.ped_nocomp = ?", per + QVariantList{codigo, comp}))
        << t[i].toStdString();
  }

  // One nature chosen by its parentheses, the "/" of the description not counting.
  w->cmbNatOp->setCurrentIndex(w->cmbNatOp->findText("(510/21)   VENDA/ENTREGA FUTURA"));
  roda(w);
  EXPECT_EQ(toc(), QStringList{"510/21-VENDA/ENTREGA FUTURA"});
  // A typed nature that matches no entry.
  w->cmbNatOp->setEditText("(9999)   NADA");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Favor selecionar a Natureza da Operação", 64, "Relatório de Rezeza por Período");
  EXPECT_TRUE(w->focusWidget() == w->cmbNatOp || w->focusWidget() == w->cmbNatOp->lineEdit());
  // A nature without complement selects the documents with an empty complement.
  w->cmbNatOp->setCurrentIndex(w->cmbNatOp->findText("(5102)   VENDA"));
  roda(w);
  semMensagem();
  EXPECT_EQ(toc(), QStringList{"5102-VENDA"});
  EXPECT_EQ(valoresApos(linhasPdf(), "Total Geral:"),
            QList<double>{soma(base + " and a.ped_natoper = '5102' and a.ped_nocomp = ''", per)});
}

TEST_P(RelatoriosVendasTest, CustomerNatureNeedsACustomerAndListsOnlyHis) {
  auto* w = abre<frmvenRelClientesNatOp>("frmvenRelClientesNatOp");
  ASSERT_TRUE(w && w->ucsCliente);
  EXPECT_EQ(w->ucsCliente->tabela(), "clifor");
  EXPECT_EQ(w->ucsCliente->condicao(), " cf_status >= 2");
  EXPECT_EQ(w->ucsCliente->caption(), "Cliente");
  periodo(w, "01/01/2026", "30/06/2026");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Favor digitar o nome do cliente", 64, "Relatório de Rezeza por Período");
  // The customer with most orders in the half-year.
  QSqlQuery q = cnnBanco.Run("select a.cf_docto, count(*) from pedidos a, clifor b where a.cf_docto = b.cf_docto and "
                             "a.emp_codigo = 1 and a.est_codigo = 1 and b.cf_codigo is null group by a.cf_docto "
                             "order by 2 desc, 1");
  ASSERT_TRUE(q.next());
  const QString docto = q.value(0).toString();
  w->ucsCliente->setDocto(docto);
  w->chkVendas->setChecked(false);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  const double esperado =
      soma("select sum(a.ped_total) from pedidos a, nat_operacao n, cond_pagto c where a.emp_codigo = 1 and "
           "a.est_codigo = 1 and a.emp_codigo = n.emp_codigo and a.ped_natoper = n.no_codigo and a.ped_nocomp = n.no_comp "
           "and c.emp_codigo = a.emp_codigo and c.cpr_num = a.cpr_num and a.ped_emissao between ? and ? and a.cf_docto = ?",
           {dia(2026, 1, 1), dia(2026, 6, 30), docto});
  const QStringList linhas = linhasPdf();
  EXPECT_EQ(valoresApos(linhas, "Total Geral:"), QList<double>{esperado});
  EXPECT_TRUE(linhas.join('\n').contains("Período entre 01/01/2026 e 30/06/2026"));
  double grupos = 0;
  for (double v : valoresApos(linhas, "Total da Natureza da Operação:")) grupos += v;
  EXPECT_NEAR(grupos, esperado, 0.001);
  // A customer without a code shows his name alone, once per page.
  EXPECT_TRUE(paginas->pageText(0).contains(w->ucsCliente->Nome()));
  EXPECT_FALSE(paginas->pageText(0).contains(" - " + w->ucsCliente->Nome()));
}

TEST_P(RelatoriosVendasTest, ACompanyWithoutNaturesClosesTheWindowAtLoad) {
  intEmpresa = 3;
  msgs().answer(1);
  EXPECT_EQ(Formularios::Cria("frmvenRelVendaNatOp"), nullptr);
  esperaMensagem("Não há nenhuma natureza de operação fiscal de saída cadastrada para essa empresa!", 64, strTitulo);
}

// A design alone, through a stand-in of its window, over rows of its own.
struct PeriodoFixo : relatorios::JanelaPeriodo {
  QString PeriodoIni() const override { return "01/03/2026"; }
  QString PeriodoFin() const override { return "31/03/2026"; }
};

TEST_P(RelatoriosVendasTest, CityDesignPutsEachRunOfRowsWithoutACityInAGroupOfItsOwn) {
  const char* linha = "select %1 as n, %2 as cf_cidade, '2026-03-0%1' as ped_emissao, %3 as total ";
  QStringList partes;
  const struct {
    const char* cidade;
    const char* total;
  } linhas[] = {{"cast(null as varchar(30))", "10"}, {"'RECIFE'", "20"}, {"cast(null as varchar(30))", "5"}, {"'OLINDA'", "7.25"}};
  for (int i = 0; i < 4; ++i) partes << QString::fromLatin1(linha).arg(i + 1).arg(linhas[i].cidade, linhas[i].total);
  ASSERT_TRUE(FuncoesDiv::abretabela(adoRSRelatorio, partes.join(" union all ") + " order by n", cnnBanco, 1));
  PeriodoFixo janela;
  acrCidadeSintetico& d = acrCidadeSintetico::instancia();
  d.setJanela(&janela);
  for (int vez = 0; vez < 2; ++vez) {
    adoRSRelatorio.MoveFirst();
    d.restart();
    d.run();
    const QStringList linhasPdf = [&] {
      QStringList out;
      for (const QStringList& p : reporttest::pdfPages(d.document(), dir)) out << p;
      return out;
    }();
    // Rows in the order they come (the window's query sorts the rows without a city last).
    EXPECT_EQ(valoresApos(linhasPdf, "Total :"), (QList<double>{10, 20, 5, 7.25})) << vez;
    EXPECT_EQ(valoresApos(linhasPdf, "Total Geral:"), QList<double>{42.25});
    QStringList entradas;
    for (const report::TocEntry& e : d.document().toc) entradas << e.text;
    EXPECT_EQ(entradas, (QStringList{"Sem cidade", "RECIFE", "Sem cidade", "OLINDA"})) << vez;
    EXPECT_TRUE(linhasPdf.join(u'\n').contains("Período entre 01/03/2026 e 31/03/2026"));
  }
}

VESK_DB_SUITE(RelatoriosVendasTest);

// ---------------------------------------------------------------- parts without a database

TEST(ComboCodigoTest, ReadsCodeAndComplementInsideTheParentheses) {
  const struct {
    const char* texto;
    bool ok;
    const char* codigo;
    const char* comp;
  } casos[] = {{"(5102/1)   VENDA", true, "5102", "1"},   {"(5102)   VENDA", true, "5102", ""},
               {"(510/21)   VENDA/ENTREGA", true, "510", "21"}, {"(5102)   A (B/C)", true, "5102", ""},
               {"<todos os códigos>", false, "", ""},    {"(5102", false, "", ""}};
  for (const auto& c : casos) {
    QString codigo, comp;
    EXPECT_EQ(ComboCodigo::Le(QString::fromUtf8(c.texto), codigo, comp), c.ok) << c.texto;
    EXPECT_EQ(codigo, c.codigo) << c.texto;
    EXPECT_EQ(comp, c.comp) << c.texto;
  }
  EXPECT_EQ(ComboCodigo::Texto("5102", "1", "VENDA"), "(5102/1)   VENDA");
  EXPECT_EQ(ComboCodigo::Texto("5102", "", "VENDA"), "(5102)   VENDA");
}

TEST(PassoGruposTest, NoKeyIsAGroupOfItsOwnAndAChangeRestartsInnerLevels) {
  report::Report r;
  const report::Group a = r.addGroup("A", "FA");
  const report::Group b = r.addGroup("B", "FB");
  relatorios::PassoGrupos g({a.header, b.header});
  g.Inicia();
  EXPECT_TRUE(g.Novo(0, QVariant()));  // the first row opens a group, key or not
  EXPECT_FALSE(g.Novo(0, QString()));  // Null and '' are one key
  EXPECT_FALSE(g.Novo(0, QStringLiteral(" ")));
  EXPECT_TRUE(g.Novo(0, 1));
  EXPECT_TRUE(g.Novo(1, "jan"));
  EXPECT_FALSE(g.Novo(1, "jan"));
  EXPECT_TRUE(g.Novo(1, QVariant()));  // never under the key before it
  EXPECT_FALSE(g.Novo(1, ""));
  EXPECT_TRUE(g.Novo(0, 2));
  EXPECT_TRUE(g.Novo(1, "jan"));  // restarted with the outer level
  EXPECT_FALSE(g.Novo(0, 2));
  g.Inicia();
  EXPECT_TRUE(g.Novo(0, 2));  // a new run opens every group again
  EXPECT_EQ(acrNatOperBase::ChaveNatureza("510", "21") == acrNatOperBase::ChaveNatureza("5102", "1"), false);
}

TEST(DesenhoVendasTest, TextsOfTheLines) {
  EXPECT_EQ(relatorios::DuasCasas(1234.5), "1.234,50");
  EXPECT_EQ(relatorios::DuasCasas(QString("1234.5600")), "1.234,56");
  EXPECT_EQ(relatorios::DuasCasas(QVariant()), "0,00");
  EXPECT_EQ(relatorios::TextoCliente(QVariant(), "ANA"), "ANA");
  EXPECT_EQ(relatorios::TextoCliente(" C01 ", "ANA"), "C01 - ANA");
  EXPECT_EQ(relatorios::TextoMes(QDateTime(QDate(2009, 3, 4), QTime())), "03/2009");
  EXPECT_NE(relatorios::ChaveMes(QDate(2009, 1, 1)), relatorios::ChaveMes(QDate(2011, 1, 1)));
  EXPECT_NE(relatorios::ChaveMes(QDate(2001, 11, 1)), relatorios::ChaveMes(QDate(2011, 1, 1)));
}

}  // namespace
