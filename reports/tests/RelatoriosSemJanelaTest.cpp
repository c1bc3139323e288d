// The designs that no window opens, each over a recordset the test opens itself.

#include "reports/tests/RelatoriosFixture.h"

#include "common/relatorio/Relatorio.h"
#include "reports/sales/acrMovtoCertifProd.h"
#include "reports/sales/acrPedSintet.h"
#include "reports/sales/acrVisualiza.h"

using namespace relatoriostest;

namespace {

class RelatoriosSemJanelaTest : public RelatoriosTest {
 protected:
  void mostra(const QString& sql, report::Report& desenho, const QVariantList& valores = {}) {
    ASSERT_TRUE(FuncoesDiv::abretabela(adoRSRelatorio, sql, cnnBanco, 1, valores));
    paginas.reset();
    FuncoesDiv::AbreRelatorio(adoRSRelatorio, desenho);
  }
};

TEST_P(RelatoriosSemJanelaTest, OrderSummaryGroupsBySellerAndDayAsTheRowsCome) {
  const QString sql = QStringLiteral(
      "select b.col_nome, a.ped_data, a.ped_numero, a.cf_docto, c.cf_codigo, c.cf_nome, a.ped_previsao, "
      "d.cpr_descricao, n.no_descr, a.ped_total from pedidos a, colaboradores b, clifor c, cond_pagto d, nat_operacao n "
      "where a.emp_codigo = 1 and a.est_codigo = 1 and b.emp_codigo = a.emp_codigo and b.col_codigo = a.col_codigo and "
      "c.cf_docto = a.cf_docto and d.emp_codigo = a.emp_codigo and d.cpr_num = a.cpr_num and n.emp_codigo = a.emp_codigo "
      "and n.no_codigo = a.ped_natoper and n.no_comp = a.ped_nocomp and a.ped_data between ? and ? "
      "order by b.col_nome, a.ped_data, a.ped_numero");
  const QVariantList periodo{dia(2026, 3, 1), dia(2026, 3, 31)};
  mostra(sql, acrPedSintet::instancia(), periodo);
  semMensagem();
  ASSERT_TRUE(paginas);
  const QStringList pdf = linhasPdf();
  const QString from = sql.mid(sql.indexOf(" from "), sql.indexOf(" order by") - sql.indexOf(" from "));
  EXPECT_EQ(valoresApos(pdf, "Total Geral:"), QList<double>{soma("select sum(a.ped_total)" + from, periodo)});
  // One seller total per seller, one day total per seller and day.
  QList<double> vendedores;
  QSqlQuery q = cnnBanco.Run("select b.col_nome, sum(a.ped_total)" + from + " group by b.col_nome order by b.col_nome", periodo);
  while (q.next()) vendedores << std::round(q.value(1).toString().toDouble() * 100) / 100;
  EXPECT_EQ(valoresApos(pdf, "Total Vendedor:"), vendedores);
  QSqlQuery d = cnnBanco.Run("select count(*) from (select b.col_nome, a.ped_data" + from + " group by b.col_nome, a.ped_data) x",
                             periodo);
  ASSERT_TRUE(d.next());
  EXPECT_EQ(valoresApos(pdf, "Total do Dia:").size(), d.value(0).toInt());
  EXPECT_GT(d.value(0).toInt(), vendedores.size());

  // A second run of the same instance gives the same report.
  const QList<double> dias = valoresApos(pdf, "Total do Dia:");
  mostra(sql, acrPedSintet::instancia(), periodo);
  EXPECT_EQ(valoresApos(linhasPdf(), "Total do Dia:"), dias);
}

TEST_P(RelatoriosSemJanelaTest, CertificateBalancesRunDownPerCertificateAndASecondPreviewKeepsItsEntries) {
  // Certificate C1: 100 less 30 and 20; C2: 10 less 25 (negative); C1 again, apart: a group
  // of its own starting again from its initial balance.
  const QString linha = QStringLiteral("select %1 as ordem, '%2' as chave, ") + FuncoesDiv::DataSQL("01/03/2026") +
                        QStringLiteral(" as dt_saldo, %3 as saldo_ini, 'PRODUTO %4' as descricao, %5 as saldo_atu");
  const QStringList partes{linha.arg(1).arg("C1").arg(100).arg("A").arg(30), linha.arg(2).arg("C1").arg(100).arg("B").arg(20),
                           linha.arg(3).arg("C2").arg(10).arg("C").arg(25), linha.arg(4).arg("C1").arg(100).arg("D").arg(5)};
  const QString sql = "select * from (" + partes.join(" union all ") + ") x order by ordem";
  for (int vez = 0; vez < 2; ++vez) {
    mostra(sql, acrMovtoCertifProd::instancia());
    semMensagem();
    ASSERT_TRUE(paginas);
    const QStringList pdf = linhasPdf();
    EXPECT_EQ(valoresApos(pdf, "Saldo Atual:"), (QList<double>{50, -15, 95})) << pdf.join('\n').toStdString();
    EXPECT_EQ(valoresApos(pdf, "PRODUTO A"), QList<double>{30});
    EXPECT_EQ(toc(), (QStringList{"C1", "C2", "C1"})) << vez;
  }
}

TEST_P(RelatoriosSemJanelaTest, TheLayoutTextPrintsWholeOverSeveralPagesInCourier) {
  QString texto;
  for (int i = 1; i <= 150; ++i) texto += QStringLiteral("LINHA %1 ÇÃO\r\n").arg(i, 3, 10, QLatin1Char('0'));
  varTextoLayout = texto + QChar(27) + QStringLiteral("FIM");
  struct Caso {
    DesenhoTextoLayout* desenho;
    report::Orientation orientacao;
  };
  for (const Caso& c : {Caso{&acrVisualiza::instancia(), report::Orientation::Portrait},
                        Caso{&acrVisualizaDesigner::instancia(), report::Orientation::Landscape}}) {
    for (int vez = 0; vez < 2; ++vez) {
      mostra(QStringLiteral("select 1 as um"), *c.desenho);
      semMensagem();
      ASSERT_TRUE(paginas);
      EXPECT_EQ(c.desenho->pageSettings().orientation, c.orientacao);
      const QStringList pdf = linhasPdf();
      EXPECT_GE(paginas->pages.size(), 2);
      EXPECT_EQ(pdf.filter(QRegularExpression("^LINHA \\d{3} ÇÃO$")).size(), 150) << vez;  // each line once
      EXPECT_TRUE(pdf.contains("FIM"));
      EXPECT_EQ(c.desenho->caixa()->font().family, "Courier New");
    }
  }
  // Nothing set: one empty page.
  varTextoLayout = QVariant();
  mostra(QStringLiteral("select 1 as um"), acrVisualiza::instancia());
  ASSERT_TRUE(paginas);
  EXPECT_EQ(paginas->pages.size(), 1);
}

VESK_DB_SUITE(RelatoriosSemJanelaTest);

}  // namespace
