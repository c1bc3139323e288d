// The reports that condense a period into a per-station work table: sales by payment
// condition (spool_pagto). Totals against the test's own SQL, read back from the PDF.

#include "reports/tests/RelatoriosFixture.h"

#include "platform/settings/Settings.h"
#include "platform/widgets/CaixaMascara.h"
#include "reports/sales/JanelasPagamento.h"

using namespace relatoriostest;

namespace {

const QString kIniPg = QStringLiteral("01/02/2026");
const QString kFinPg = QStringLiteral("30/04/2026");

QList<QList<double>> linhasComPg(const QStringList& linhas, const QString& rotulo) {
  return ValoresDasLinhasCom(linhas, rotulo);
}

class RelatorioPagamentoTest : public RelatoriosTest {
 protected:
  // Sold (every kind but the term sale) and on term, of the confirmed sales of the period
  // that have a payment condition of the company; optionally of one seller or condition.
  QPair<double, double> somas(const QString& extra = {}, const QVariantList& valores = {}) {
    const QString base = QStringLiteral(
        " from pedidos a, pedidos_parcelas b, cond_pagto c where a.emp_codigo = 1 and a.est_codigo = 1 and "
        "a.ped_emissao between ? and ? and a.ped_tipo = 'S' and a.ped_status = 2 and a.emp_codigo = b.emp_codigo and "
        "a.est_codigo = b.est_codigo and a.ped_numero = b.ped_numero and a.ped_compl = b.ped_compl and "
        "a.emp_codigo = c.emp_codigo and a.cpr_num = c.cpr_num");
    QVariantList v{dia(2026, 2, 1), dia(2026, 4, 30)};
    v << valores;
    return {soma("select sum(b.parc_valor)" + base + " and b.parc_condicao <> '000000001'" + extra, v),
            soma("select sum(b.parc_valor)" + base + " and b.parc_condicao = '000000001'" + extra, v)};
  }
  int linhasEstacao(const QString& estacao) {
    QSqlQuery q = cnnBanco.Run("select count(*) from spool_pagto where estacao = ?", {estacao});
    return q.next() ? q.value(0).toInt() : -1;
  }
};

TEST_P(RelatorioPagamentoTest, AllSellersTogetherGiveOneLinePerConditionAndTheGrandTotal) {
  auto* w = abre<frmvenRelPagto>("frmvenRelPagto");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->cmbVendedor->itemText(0), "<todos os vendedores>");
  EXPECT_TRUE(w->chkQuebrar->isChecked());
  w->chkQuebrar->setChecked(false);
  periodo(w, kIniPg, kFinPg);
  // Another station's rows are neither deleted nor shown.
  cnnBanco.Execute("insert into spool_pagto (estacao, col_codigo, col_nome, cpr_num, cpr_nome, valor_vendido, "
                   "valor_recebido) values ('OUTRA', 1, 'X', 1, 'ALHEIA', 5, 5)");
  int durante = -1;
  auto executor = relatorio::setExecutorModal([&](QDialog& d) {
    if (auto* v = dynamic_cast<frmViewer*>(&d)) {
      ++previews;
      paginas = v->pages();
      durante = linhasEstacao(Sessao::EstacaoRelatorio());
    }
    return int(QDialog::Accepted);
  });
  roda(w);
  relatorio::setExecutorModal(executor);
  semMensagem();
  ASSERT_TRUE(paginas);
  EXPECT_GT(durante, 0);
  EXPECT_EQ(linhasEstacao(Sessao::EstacaoRelatorio()), 0);  // removed after the preview
  EXPECT_EQ(linhasEstacao("OUTRA"), 1);

  const QStringList pdf = linhasPdf();
  const auto [vendido, termo] = somas();
  const auto geral = linhasComPg(pdf, "Total Geral:");
  ASSERT_EQ(geral.size(), 1);
  EXPECT_EQ(geral[0], (QList<double>{vendido, termo, std::round((vendido + termo) * 100) / 100}));
  EXPECT_TRUE(linhasComPg(pdf, "Total..:").isEmpty());
  EXPECT_FALSE(pdf.join('\n').contains("Vendedor..:"));
  EXPECT_FALSE(pdf.join('\n').contains("ALHEIA"));
  EXPECT_TRUE(pdf.join('\n').contains("Período entre " + kIniPg + " e " + kFinPg));
  EXPECT_TRUE(toc().isEmpty());
  // One line per condition, in capitals, with its own sums ("30 DIAS" is sold on term only).
  for (auto [num, nome] : {std::pair{1, "A VISTA"}, std::pair{2, "30 DIAS"}, std::pair{3, "CARTAO CREDITO"}}) {
    const auto [v, t] = somas(" and a.cpr_num = ?", {num});
    const auto linhas = linhasComPg(pdf, QString::fromLatin1(nome));
    ASSERT_EQ(linhas.size(), 1) << nome;
    EXPECT_EQ(linhas[0], (QList<double>{v, t, std::round((v + t) * 100) / 100})) << nome;
  }
  EXPECT_EQ(linhasComPg(pdf, "30 DIAS")[0][0], 0.0);
}

TEST_P(RelatorioPagamentoTest, OneSellerTicksTheBreakAndNamesComeFromTheCompany) {
  // A seller code used in the other company under another name must not leak in.
  auto* w = abre<frmvenRelPagto>("frmvenRelPagto");
  w->chkQuebrar->setChecked(false);
  const int i = w->cmbVendedor->findText("BRUNO LIMA");
  ASSERT_GT(i, 0);
  w->cmbVendedor->setCurrentIndex(i);
  periodo(w, kIniPg, kFinPg);
  roda(w);
  semMensagem();
  EXPECT_TRUE(w->chkQuebrar->isChecked());
  const QStringList pdf = linhasPdf();
  const auto [v, t] = somas(" and a.col_codigo = 2");
  const auto vend = linhasComPg(pdf, "Total..:");
  ASSERT_EQ(vend.size(), 1);
  EXPECT_EQ(vend[0], (QList<double>{v, t, std::round((v + t) * 100) / 100}));
  EXPECT_EQ(linhasComPg(pdf, "Total Geral:"), vend);
  EXPECT_EQ(toc(), QStringList{"2 - BRUNO LIMA"});
  EXPECT_FALSE(pdf.join('\n').contains("EMPRESA 2"));
  fecha(w);
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelPagto", "chkQuebrar", "?"), "1");
}

TEST_P(RelatorioPagamentoTest, SplitBySellerSumsEachSellerAndAnUnknownSellerHasNoName) {
  // One confirmed sale of the period by a seller missing from colaboradores.
  QSqlQuery q = cnnBanco.Run("select min(ped_numero) from pedidos where emp_codigo = 1 and est_codigo = 1 and "
                             "ped_tipo = 'S' and ped_status = 2 and cpr_num = 1 and ped_emissao between ? and ?",
                             {dia(2026, 3, 1), dia(2026, 3, 31)});
  ASSERT_TRUE(q.next());
  cnnBanco.Execute("update pedidos set col_codigo = 99 where emp_codigo = 1 and est_codigo = 1 and ped_numero = ?",
                   {q.value(0)});
  auto* w = abre<frmvenRelPagto>("frmvenRelPagto");
  periodo(w, kIniPg, kFinPg);
  roda(w);
  semMensagem();
  const QStringList pdf = linhasPdf();
  const QStringList t = toc();
  ASSERT_FALSE(t.isEmpty());
  EXPECT_TRUE(t.contains("99 - ")) << t.join('|').toStdString();
  // The seller footers add up to the grand total, and each matches its own SQL.
  const auto vend = linhasComPg(pdf, "Total..:");
  ASSERT_EQ(vend.size(), t.size());
  double soma3 = 0;
  for (int k = 0; k < t.size(); ++k) {
    if (t[k] == "Sem vendedor") {
      // The sales without a seller, their own group after every seller.
      EXPECT_EQ(k, t.size() - 1);
      const auto [v, r] = somas(" and a.col_codigo is null");
      EXPECT_EQ(vend[k], (QList<double>{v, r, std::round((v + r) * 100) / 100}));
      soma3 += vend[k][2];
      continue;
    }
    const int codigo = t[k].section(" - ", 0, 0).toInt();
    const auto [v, r] = somas(" and a.col_codigo = ?", {codigo});
    EXPECT_EQ(vend[k], (QList<double>{v, r, std::round((v + r) * 100) / 100})) << t[k].toStdString();
    soma3 += vend[k][2];
  }
  const auto [v, r] = somas();
  EXPECT_NEAR(soma3, v + r, 0.005);
}

TEST_P(RelatorioPagamentoTest, ChecksEmptySelectionAndAFailureThatLeavesNoRows) {
  auto* w = abre<frmvenRelPagto>("frmvenRelPagto");
  periodo(w, "01/01/2020", "31/01/2020");
  msgs().answer(1);
  roda(w);
  esperaMensagem("Não exitem linha para esta condição.", 64, "Relatório de Rezeza por forma de pagamento");
  EXPECT_EQ(previews, 0);

  w->cmbVendedor->clear();
  periodo(w, kIniPg, kFinPg);
  msgs().answer(1);
  roda(w);
  esperaMensagem("Favor selecionar um Vendedor.", 64, "Relatório de Rezeza por Período");
  fecha(w);

  // A failing preview: logged, told in the window's own words, and the station's rows gone.
  auto* x = abre<frmvenRelPagto>("frmvenRelPagto");
  periodo(x, kIniPg, kFinPg);
  falhaNoPreview = true;
  msgs().answer(1);
  roda(x);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível gerar o relatório.\n\r"));
  EXPECT_TRUE(msgs().shown[0].text.contains("falha simulada"));
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "relatório de forma de pagamento");
  msgs().shown.clear();
  EXPECT_TRUE(root->readFile("erros" + ui::clock().today().toString("yyyyMMdd") + ".log")
                  .contains("frmvenRelPagto.Relatorio (item)"));
  EXPECT_EQ(linhasEstacao(Sessao::EstacaoRelatorio()), 0);
}

TEST_P(RelatorioPagamentoTest, TwoStationsOnTwoConnectionsKeepTheirOwnRows) {
  if (strBanco != "PostgreSQL") GTEST_SKIP() << "one writer at a time on SQLite";
  // Station B, on a connection of its own, is halfway through its fills of both work tables
  // (its transaction open) while this station runs both reports.
  db::Connection outra;
  outra.Open(fresh->connectionText());
  outra.BeginTrans();
  outra.Execute("insert into spool_pagto (estacao, col_codigo, col_nome, cpr_num, cpr_nome, valor_vendido, valor_recebido) "
                "values ('ESTACAO2', 1, 'B', 1, 'DA OUTRA', 7, 0)");
  outra.Execute("insert into spool_vendas (estacao, col_codigo, cf_codigo, cf_nome, mes01) values ('ESTACAO2', 1, 'X', "
                "'DA OUTRA', 7)");
  auto* w = abre<frmvenRelPagto>("frmvenRelPagto");
  periodo(w, kIniPg, kFinPg);
  roda(w);
  semMensagem();
  ASSERT_TRUE(paginas);
  EXPECT_FALSE(linhasPdf().join('\n').contains("DA OUTRA"));
  auto* s = abre<frmvenRelSemestrais>("frmvenRelSemestrais");
  s->tdbMes->setTexto("01/2026");
  roda(s);
  semMensagem();
  EXPECT_FALSE(linhasPdf().join('\n').contains("DA OUTRA"));
  outra.CommitTrans();
  EXPECT_EQ(linhasEstacao("ESTACAO2"), 1);
  EXPECT_EQ(linhasEstacao(Sessao::EstacaoRelatorio()), 0);
  QSqlQuery q = cnnBanco.Run("select count(*) from spool_vendas where estacao = 'ESTACAO2'");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 1);
  // And B's run now leaves this station's half-year rows alone.
  QSqlQuery minhas = cnnBanco.Run("select count(*) from spool_vendas where estacao = ?", {Sessao::EstacaoRelatorio()});
  ASSERT_TRUE(minhas.next());
  const int antes = minhas.value(0).toInt();
  EXPECT_GT(antes, 0);
  outra.Execute("delete from spool_vendas where estacao = 'ESTACAO2'");
  QSqlQuery depois = cnnBanco.Run("select count(*) from spool_vendas where estacao = ?", {Sessao::EstacaoRelatorio()});
  ASSERT_TRUE(depois.next());
  EXPECT_EQ(depois.value(0).toInt(), antes);
}

VESK_DB_SUITE(RelatorioPagamentoTest);

}  // namespace
