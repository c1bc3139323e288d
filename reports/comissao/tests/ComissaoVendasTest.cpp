// The commission on sales: the selection's cents against an exact computation of the sample on both
// engines, under the four settings of the salesperson and document parameters; the Parts' worked
// examples through the three designs, read back from PDF; the window's checks, the empty period,
// two stations.

#include <QMap>
#include <QTest>
#include <QTextStream>

#include "common/relatorio/frmViewer.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Settings.h"
#include "reports/ListaVendedores.h"
#include "reports/comissao/ComissaoVendas.h"
#include "reports/comissao/tests/ComissaoFixture.h"
#include "sales/posting/tests/Estacoes.h"
#include "tests/support/main/PlanoConsulta.h"
#include "tests/support/rede/IdasEscala.h"

using namespace comissaotest;

namespace {

const QString kIniCv = QStringLiteral("01/02/2026");
const QString kFinCv = QStringLiteral("30/04/2026");

struct CentavosCv {
  qint64 total = 0, comissao = 0, deducao = 0;
  bool operator==(const CentavosCv&) const = default;
};

class ComissaoVendasTest : public ComissaoTest {
 protected:
  // Per salesperson: Σ over the sale lines of each line's rounded adjusted total and commission,
  // and Σ of the commission on each line returned in the period, rounded per line; exact integers.
  QMap<int, CentavosCv> esperado(bool porLinha, const QDate& ini, const QDate& fin) {
    const QString s = porLinha ? "d" : "a";
    QSqlQuery q = cnnBanco.Run("select " + s +
                                   ".col_codigo, a.ped_numero, d.item_comissao, a.ped_difer, "
                                   "a.ped_subtotal, d.item_total, d.item_numero "
                                   "from pedidos a, pedidos_itens d, nat_operacao n, colaboradores b "
                                   "where a.emp_codigo = 1 and "
                                   "a.est_codigo = 1 and a.ped_emissao between ? and ? and "
                                   "a.emp_codigo = n.emp_codigo and a.ped_natoper = n.no_codigo "
                                   "and a.ped_nocomp = n.no_comp and a.ped_tipo = 'S' and "
                                   "n.no_relatorios = 1 and a.ped_subtotal <> 0 and a.ped_status = 2 and "
                                   "a.emp_codigo = d.emp_codigo and a.est_codigo = d.est_codigo and "
                                   "a.ped_numero = d.ped_numero and "
                                   "a.ped_compl = d.ped_compl and " +
                                   s +
                                   ".col_codigo = b.col_codigo and b.emp_codigo = a.emp_codigo",
                               {QDateTime(ini, QTime(0, 0)), QDateTime(fin, QTime(0, 0))});
    QMap<QString, GrupoComissao> grupos;
    while (q.next())
      grupos[QStringLiteral("%1/%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(6).toInt())].adiciona(
          q.value(0), q.value(2), q.value(3), q.value(4), q.value(5));
    QMap<int, CentavosCv> r;
    for (const GrupoComissao& g : grupos) {
      r[g.vendedor].total += g.total();
      r[g.vendedor].comissao += g.comissao();
    }
    QSqlQuery m = cnnBanco.Run(QStringLiteral("select %1, e.man_total, d.item_comissao from pedidos_manut a, "
                                              "pedidos_manut_itens e, pedidos_itens d, "
                                              "pedidos b where a.emp_codigo = 1 and a.est_codigo = 1 and "
                                              "a.man_data between ? and ? and "
                                              "a.emp_codigo = e.emp_codigo and a.est_codigo = e.est_codigo and "
                                              "a.ped_numero = e.ped_numero and "
                                              "a.ped_compl = e.ped_compl and a.emp_codigo = b.emp_codigo and "
                                              "a.est_codigo = b.est_codigo and "
                                              "a.ped_numero = b.ped_numero and a.ped_compl = b.ped_compl and "
                                              "a.emp_codigo = d.emp_codigo and "
                                              "a.est_codigo = d.est_codigo and a.ped_numero = d.ped_numero and "
                                              "a.ped_compl = d.ped_compl and "
                                              "e.item_numero = d.item_numero")
                                   .arg(porLinha ? "e.col_codigo" : "b.col_codigo"),
                               {QDateTime(ini, QTime(0, 0)), QDateTime(fin, QTime(0, 0))});
    QMap<int, qint64> deducao;
    while (m.next())
      if (!m.value(0).isNull()) deducao[m.value(0).toInt()] += divide(__int128(raw(m.value(1))) * raw(m.value(2)), 100000000);
    for (auto it = r.begin(); it != r.end(); ++it) it->deducao = deducao.value(it.key());
    return r;
  }

  // Per salesperson of this station's spool rows, with the deduction query of each.
  QMap<int, CentavosCv> doSpool(bool porLinha, const QString& ini, const QString& fin) {
    QMap<int, CentavosCv> r;
    QSqlQuery q = cnnBanco.Run(
        "select col_codigo, total, comissao from "
        "spool_comissao where estacao = ?",
        {Sessao::EstacaoRelatorio()});
    while (q.next()) {
      r[q.value(0).toInt()].total += raw(q.value(1)) / 100;
      r[q.value(0).toInt()].comissao += raw(q.value(2)) / 100;
    }
    for (auto it = r.begin(); it != r.end(); ++it) {
      Comissao::Deducao d;
      EXPECT_TRUE(Comissao::LeDeducao({ini, fin, it.key(), porLinha, false}, d));
      it->deducao = raw(d.comissao) / 100;
    }
    return r;
  }
};

TEST_P(ComissaoVendasTest, SelecaoConfereAoCentavoNosQuatroAjustes) {
  const struct {
    const char* p86;
    const char* p02;
  } casos[] = {{"N", "P"}, {"S", "P"}, {"N", "N"}, {"S", "N"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("6/86 ") + c.p86 + " 6/02 " + c.p02);
    parametro("86", c.p86);
    parametro("02", c.p02);
    const Comissao::Filtro f = Comissao::FiltroSessao(kIniCv, kFinCv, 0);
    ASSERT_EQ(f.porLinha, *c.p86 == 'S');
    QVariantList v;
    strSql = Comissao::SelecaoComissao(f, v);
    db::Recordset rs;
    ASSERT_TRUE(FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1, v));
    ASSERT_GT(rs.RecordCount(), 5);  // the sample's confirmed sales of the period
    // Ordered by salesperson, day and document (the invoice number with 6/02 "N").
    QList<std::tuple<int, QString, qint64>> ordem;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
      if (!rs.value("ped_numero").isNull())  // the engines place a missing invoice number apart
        ordem << std::tuple{rs.value("col_codigo").toInt(),
                            relatorios::TextoData(rs.value("ped_emissao")).mid(6) +
                                relatorios::TextoData(rs.value("ped_emissao")).mid(3, 2) +
                                relatorios::TextoData(rs.value("ped_emissao")).left(2),
                            rs.value("ped_numero").toLongLong()};
    EXPECT_TRUE(std::is_sorted(ordem.begin(), ordem.end()));
    rs.MoveFirst();
    Comissao::PreencheSpool(rs);
    EXPECT_EQ(doSpool(f.porLinha, kIniCv, kFinCv), esperado(f.porLinha, QDate(2026, 2, 1), QDate(2026, 4, 30)));
    if (*c.p02 == 'N') {
      QSqlQuery n = cnnBanco.Run(
          "select count(*) from spool_comissao s where estacao = ? and "
          "ped_numero <> 0 and not exists "
          "(select 1 from pedidos p where p.ped_nf = s.ped_numero)",
          {Sessao::EstacaoRelatorio()});
      ASSERT_TRUE(n.next());
      EXPECT_EQ(n.value(0).toInt(), 0);  // invoice numbers
    }
  }
}

TEST_P(ComissaoVendasTest, ExemplosNosTresDesenhos) {
  auto* w = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w);
  // Resumido: one line per salesperson with the deduction; the total line pays less it.
  w->optresumido->setChecked(true);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  QString texto = linhasPdf().join('\n');
  EXPECT_EQ(toc(), QStringList({"9 - IVO TESTE", "10 - JULIA TESTE"}));
  EXPECT_TRUE(texto.contains(QRegularExpression("9 - IVO TESTE\\s+105,08\\s+0,00\\s+3,15"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression("10 - JULIA TESTE\\s+100,00\\s+3,60\\s+3,00"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression("Total :\\s+205,08\\s+3,60\\s+2,55"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains("acrComissaoVenResu.rdf"));
  EXPECT_TRUE(texto.contains("Período entre 01/08/2026 e 31/08/2026"));

  // Sintético: per day, the adjustments by kind in the closing section.
  w->optSintetico->setChecked(true);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  texto = linhasPdf().join('\n');
  EXPECT_EQ(toc(), QStringList({"9 - IVO TESTE", "10 - JULIA TESTE"}));
  EXPECT_TRUE(texto.contains(QRegularExpression("03/08/2026\\s+105,00\\s+3,15"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression("04/08/2026\\s+0,08\\s+0,00")));
  EXPECT_TRUE(texto.contains(QRegularExpression("DEVOLUCAO\\s+0,08\\s+0,00")));
  EXPECT_TRUE(texto.contains(QRegularExpression("DEVOLUCAO\\s+120,00\\s+3,60")));
  EXPECT_EQ(valoresApos(linhasPdf(), "Deduções ref. a manutenções:"), QList<double>({0.00, 3.60}));
  EXPECT_EQ(valoresApos(linhasPdf(), "Total de comissão a pagar:"), QList<double>({3.15, -0.60}));
  EXPECT_TRUE(texto.contains("acrComissaoVendSint.rdf"));

  // Analítico: each order and rate; the adjustment lines and the summary by rate per salesperson.
  w->optAnalitico->setChecked(true);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  texto = linhasPdf().join('\n');
  EXPECT_TRUE(texto.contains(QRegularExpression("03/08/2026\\s+90.001/\\s+1\\s+.*105,00\\s+3,00\\s+3,15")))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression("05/08/2026\\s+90002/\\s+2\\s+.*DEVOLUCAO\\s+0,08\\s+10,00\\s+0,00")));
  EXPECT_TRUE(texto.contains(QRegularExpression("07/08/2026\\s+90003/\\s+3\\s+.*DEVOLUCAO\\s+120,00\\s+3,00\\s+3,60")));
  EXPECT_TRUE(texto.contains(QRegularExpression("\\n\\s*3,00\\s+105,00\\s+3,15")));  // summary by rate, salesperson 9
  EXPECT_TRUE(texto.contains(QRegularExpression("\\n\\s*10,00\\s+0,08\\s+0,00")));
  EXPECT_EQ(valoresApos(linhasPdf(), "Total de comissão a pagar:"), QList<double>({3.15, -0.60}));
  EXPECT_TRUE(texto.contains("acrComissaoVendAnal.rdf"));
}

// A sale cancelled (its money went back) and an order reopened and not confirmed again earn no
// commission: the totals are those of the confirmed sales alone.
TEST_P(ComissaoVendasTest, SoVendasConfirmadasRendemComissao) {
  pedido(90004, QDate(2026, 8, 10), 9, "500", "0", {{"500", 3}});
  cnnBanco.Execute("update pedidos set ped_status = 3 where ped_numero = 90004");
  pedido(90005, QDate(2026, 8, 11), 9, "300", "0", {{"300", 3}});
  cnnBanco.Execute("update pedidos set ped_status = 0 where ped_numero = 90005");
  auto* w = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w);
  for (QRadioButton* desenho : {w->optresumido, w->optSintetico, w->optAnalitico}) {
    SCOPED_TRACE(desenho->objectName().toStdString());
    desenho->setChecked(true);
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const QString texto = linhasPdf().join('\n');
    EXPECT_FALSE(texto.contains("500,00")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("300,00")) << texto.toStdString();
    if (desenho == w->optresumido) {
      EXPECT_TRUE(texto.contains(QRegularExpression("9 - IVO TESTE\\s+105,08\\s+0,00\\s+3,15"))) << texto.toStdString();
    }
  }
}

TEST_P(ComissaoVendasTest, ChecagensPeriodoVazioEDuasEstacoes) {
  auto* w = janela("", "31/08/2026");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->optSintetico->isChecked());  // the first opening
  const QString titulo = QStringLiteral("Relatório de Rezeza por Período");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Informe a data inicial.", 64, titulo);
  periodo(w, "01/09/2026", "31/08/2026");
  msgs().answer(1);
  roda(w);
  esperaMensagem("A data final deve ser maior que a data inicial.", 64, titulo);
  msgs().answer(1);
  w->cmdCartas->click();
  esperaMensagem("A data final deve ser maior que a data inicial.", 64, titulo);
  w->cmbVendedor->setCurrentIndex(-1);
  periodo(w, "01/08/2026", "31/08/2026");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Favor selecionar um Vendedor.", 64, titulo);

  // The list: "<todos os vendedores>" first, the company's active salespeople by name.
  ASSERT_GE(w->cmbVendedor->count(), 2);
  EXPECT_EQ(w->cmbVendedor->itemText(0), "<todos os vendedores>");
  EXPECT_EQ(w->cmbVendedor->findText("GABRIELA SA"), -1);  // disabled
  EXPECT_EQ(w->cmbVendedor->findText("HUGO PIRES"), -1);   // not a salesperson
  // One salesperson: only that one's rows.
  w->cmbVendedor->setCurrentIndex(w->cmbVendedor->findText("JULIA TESTE"));
  cnnBanco.Execute(
      "insert into spool_comissao (estacao, col_codigo, total, "
      "comissao) values ('OUTRA', 1, 7, 1)");
  w->optresumido->setChecked(true);
  roda(w);
  semMensagem();
  EXPECT_EQ(toc(), QStringList({"10 - JULIA TESTE"}));
  EXPECT_EQ(linhas("spool_comissao", Sessao::EstacaoRelatorio()), 1);
  EXPECT_EQ(linhas("spool_comissao", "OUTRA"), 1);

  // A period without sales: the station's rows go, the message comes, no preview.
  w->cmbVendedor->setCurrentIndex(0);
  periodo(w, "01/10/2026", "31/10/2026");
  const int antes = previews;
  msgs().answer(1);
  msgs().answer(1);
  roda(w);
  esperaMensagem("Não existem registro para esta condições.", 16, "Comissão de vendedores");
  EXPECT_EQ(previews, antes);
  EXPECT_EQ(linhas("spool_comissao", Sessao::EstacaoRelatorio()), 0);
  EXPECT_EQ(linhas("spool_comissao", "OUTRA"), 1);

  // "Resumido" comes back at the next opening.
  fecha(w);
  auto* w2 = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w2);
  EXPECT_TRUE(w2->optresumido->isChecked());

  // F1 with Shift and Ctrl names the window.
  msgs().answer(1);
  QTest::keyClick(w2, Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);
  esperaMensagem("(frmvenRelComisVend) / Rezeza", 64, "Nome do form e Modulo");
}

// The engine's plans of the month's commission, detailed, for every salesperson: the sales
// and their lines read by their period and sale, not whole.
TEST_P(ComissaoVendasTest, OMesLeAsVendasPeloPeriodo) {
  auto* w = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w);
  w->optAnalitico->setChecked(true);
  w->cmbVendedor->setCurrentIndex(0);
  QList<testkit::Consulta> consultas;
  {
    testkit::Gravador g;
    roda(w);
    consultas = g.consultas();
  }
  semMensagem();
  EXPECT_TRUE(paginas);
  for (const testkit::Consulta& c : consultas)
    for (const QString& achado : testkit::FullScans(cnnBanco, c) + testkit::RangesRelidos(cnnBanco, c))
      ADD_FAILURE() << achado.toStdString() << "\n  in: " << c.sql.toStdString();
}

TEST_P(ComissaoVendasTest, SairDaListaComTextoSemEntradaERecusado) {
  auto* w = janela("01/08/2026", "31/08/2026");
  ASSERT_TRUE(w);
  w->activateWindow();
  w->cmbVendedor->setFocus();
  w->cmbVendedor->setEditText("NINGUEM");
  EXPECT_FALSE(w->vendedores().Selecionado());
  w->cmdImprime->setFocus();
  EXPECT_EQ(QApplication::focusWidget() == w->cmdImprime, false);
  msgs().answer(1);
  roda(w);
  esperaMensagem("Favor selecionar um Vendedor.", 64, "Relatório de Rezeza por Período");
  w->cmbVendedor->setEditText("IVO TESTE");
  EXPECT_TRUE(w->vendedores().Selecionado() || w->cmbVendedor->findText("IVO TESTE") >= 0);
}

// Two sessions of one station name (two copies of the program on one computer), each a process
// of its own, fill the commission's work rows for different periods at once: each reads back
// its own rows only, the same as a session alone gets, whatever the other deleted and wrote
// meanwhile.
TEST_P(ComissaoVendasTest, DuasSessoesDoMesmoNomeDeEstacaoNaoMisturamAsLinhas) {
  if (fresh->engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "two sessions writing at once: PostgreSQL";
  const QStringList periodos[] = {{"01/02/2026", "28/02/2026"}, {"01/02/2026", "30/04/2026"}};
  QStringList esperado;
  for (const QStringList& p : periodos) {
    QVariantList v;
    const QString selecao = Comissao::SelecaoComissao(Comissao::FiltroSessao(p[0], p[1], 0), v);
    ASSERT_GT(Comissao::GravaSpool(selecao, v), 0);
    QSqlQuery q = cnnBanco.Run("select count(*), sum(total) from spool_comissao where estacao = ?",
                               {Sessao::EstacaoRelatorio()});
    ASSERT_TRUE(q.next());
    esperado << QStringLiteral("LIDA %1 %2").arg(q.value(0).toInt()).arg(vb::Currency(q.value(1).toDouble()).toString());
  }
  ASSERT_NE(esperado[0], esperado[1]);
  const QStringList falhas = postingtest::SessoesDeUmNome(
      QStringLiteral("VESK_CS"), QStringLiteral("ComissaoTrabalhador.DISABLED_Sessao"), fresh->connectionText(),
      {std::begin(periodos), std::end(periodos)}, esperado, [&](const QString& n) { return root->file(n); });
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

// The summary takes as many round trips to PostgreSQL whatever its salespeople, each with their
// deduction (every other one with a return of 10,00 of a sale of 100,00 at 3 %, 0,30 less):
// counted by the delaying proxy with 20 and with 200 salespeople selling in September
// (tests/support/rede/IdasEscala.h); on SQLite the same report, uncounted.
TEST_P(ComissaoVendasTest, TheDesignsTakeTheSameRoundTripsWhateverTheirSalespeople) {
  auto* w = janela("01/09/2026", "30/09/2026");
  ASSERT_TRUE(w);
  struct Caso {
    const char* nome;
    QRadioButton* frmvenRelComisVend::*desenho;
    // a salesperson with a return, one without, as each design prints them
    const char* comDevolucao;
    const char* semDevolucao;
  };
  const Caso casos[] = {
      {"comissão por vendedor resumida", &frmvenRelComisVend::optresumido, "VENDEDORA Nº \\d+\\s+100,00\\s+0,30\\s",
       "VENDEDORA Nº \\d+\\s+100,00\\s+0,00\\s"},
      {"comissão por vendedor por dia", &frmvenRelComisVend::optSintetico,
       "DEVOLUCAO\\s+10,00\\s+0,30\\s+Deduções ref. a manutenções:\\s+0,30\\s+Total de comissão a pagar:\\s+2,70",
       "Deduções ref. a manutenções:\\s+0,00\\s+Total de comissão a pagar:\\s+3,00"},
      {"comissão por vendedor analítica", &frmvenRelComisVend::optAnalitico,
       "DEVOLUCAO\\s+10,00\\s+3,00\\s+0,30\\s+Deduções ref. a manutenções:\\s+0,30\\s+Total de comissão a pagar:\\s+2,70"
       "\\s+Item Comissão\\s+Total de Rezeza\\s+Comissão\\s+3,00\\s+100,00\\s+3,00",
       "Manutenções em Pedidos[^\\n]*(\\n[^\\n]*){1}\\s+Deduções ref. a manutenções:\\s+0,00\\s+Total de comissão a pagar:\\s+3,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    (w->*c.desenho)->setChecked(true);
    testkit::ConfereEscalaNosMotores(
        c.nome, cnnBanco, [&](int n) { vendedoras(n); },
        [&](int n) {
          roda(w);
          semMensagem();
          ASSERT_TRUE(paginas);
          const QString texto = linhasPdf().join('\n');
          EXPECT_EQ(texto.count(QRegularExpression(QString::fromUtf8(c.comDevolucao))), n / 2) << texto.left(3000).toStdString();
          EXPECT_EQ(texto.count(QRegularExpression(QString::fromUtf8(c.semDevolucao))), n / 2);
        });
  }
}

VESK_DB_SUITE(ComissaoVendasTest);

// One session of the test above (VESK_CS_* name its database, its period, its output and the
// file that tells it to read): station "CAIXA-UNICO" like the other one.
TEST(ComissaoTrabalhador, DISABLED_Sessao) {
  postingtest::RelatoEstacao diz(qEnvironmentVariable("VESK_CS_SAIDA"));
  ASSERT_TRUE(diz.aberto());
  const auto raiz = postingtest::AbreEstacao(qEnvironmentVariable("VESK_CS_CONEXAO"), QStringLiteral("CAIXA-UNICO"),
                                             QStringLiteral("ANA"));
  QVariantList v;
  const QString selecao = Comissao::SelecaoComissao(
      Comissao::FiltroSessao(qEnvironmentVariable("VESK_CS_INI"), qEnvironmentVariable("VESK_CS_FIN"), 0), v);
  diz(QStringLiteral("GRAVADA %1").arg(Comissao::GravaSpool(selecao, v)));
  postingtest::EsperaSinal(qEnvironmentVariable("VESK_CS_SEGUE"), 60000);
  QSqlQuery q = cnnBanco.Run("select count(*), sum(total) from spool_comissao where estacao = ?",
                             {Sessao::EstacaoRelatorio()});
  if (q.next())
    diz(QStringLiteral("LIDA %1 %2").arg(q.value(0).toInt()).arg(vb::Currency(q.value(1).toDouble()).toString()));
  q.finish();
  cnnBanco.Close();
  Sessao::Reinicia();
}

}  // namespace
