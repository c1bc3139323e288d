// The sale-adjustment reports (by salesperson and by period), the cancelled invoices and
// orders, over the fixture's August rows and the sample's months.

#include "reports/manutencao/tests/ManutencaoFixture.h"

#include "platform/settings/Settings.h"

using namespace manutencaotest;

namespace {

class RelatoriosManutencaoTest : public ManutencaoTest {};

TEST_P(RelatoriosManutencaoTest, AdjustmentReportsTotalEachGroupWithOrWithoutTheSalesperson) {
  const struct Caso {
    const char* janela;
    bool analitico;
    QList<double> vendas, dias, vendedores;
    double geral;
    QStringList toc;
    const char* titulo;
  } casos[] = {
      // ANA: the 3rd (DEVOLUCAO 10 + TROCA 7,50 + 2) and the 4th (ABATIMENTO 4); BRUNO 6.
      // The sale without salesperson (9003) is not counted by salesperson.
      {"frmvenRelManutVend", false, {}, {19.5, 4, 6}, {23.5, 6}, 29.5, {"1 - ANA PAULA", "2 - BRUNO LIMA"},
       "Manutenções por Vendedor - Sintético"},
      // Only adjustments with returned lines; the two orders 9001 keep their own sale totals.
      {"frmvenRelManutVend", true, {10, 7.5, 2, 6}, {19.5, 6}, {19.5, 6}, 25.5, {"1 - ANA PAULA", "2 - BRUNO LIMA"},
       "Manutenções por Vendedor - Analítico"},
      {"frmvenRelManut", false, {}, {25.5, 7}, {}, 32.5, {"03/08/2026", "04/08/2026"},
       "Manutenções por Período - Sintético"},
      {"frmvenRelManut", true, {10, 7.5, 2, 6, 3}, {25.5, 3}, {}, 28.5, {"03/08/2026", "04/08/2026"},
       "Manutenções por Período - Analítico"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.janela) + (c.analitico ? " analítico" : " sintético"));
    auto* w = abre<JanelaManutencao>(c.janela);
    ASSERT_TRUE(w);
    (c.analitico ? w->optAnalitico : w->optSintetico)->setChecked(true);
    periodo(w, "01/08/2026", "31/08/2026");
    roda(w);
    semMensagem();
    ASSERT_TRUE(paginas);
    const QStringList pdf = linhasPdf();
    EXPECT_TRUE(pdf.join('\n').contains(QString::fromUtf8(c.titulo)));
    EXPECT_TRUE(pdf.join('\n').contains("Período entre 01/08/2026 e 31/08/2026"));
    EXPECT_EQ(valoresApos(pdf, "Total:"), c.vendas);
    EXPECT_EQ(valoresApos(pdf, "Total do Dia:"), c.dias);
    EXPECT_EQ(valoresApos(pdf, "Total do Vendedor:"), c.vendedores);
    EXPECT_EQ(valoresApos(pdf, "Total Geral:"), QList<double>{c.geral});
    EXPECT_EQ(toc(), c.toc);
    fecha(w);
  }
}

TEST_P(RelatoriosManutencaoTest, SyntheticLinesFollowTheKindsDescriptionAndTheSampleMatchesSql) {
  auto* w = abre<frmvenRelManut>("frmvenRelManut");
  periodo(w, "03/08/2026", "03/08/2026");
  roda(w);
  ASSERT_TRUE(paginas);
  QStringList detalhe;
  for (const QString& l : linhasPdf())
    if (l.startsWith("DEVOLUCAO") || l.startsWith("TROCA") || l.startsWith("ABATIMENTO")) detalhe << l.simplified();
  EXPECT_EQ(detalhe, (QStringList{"DEVOLUCAO 16,00", "TROCA 9,50"}));

  // The sample's months: the day totals and the grand total against the test's own SQL.
  periodo(w, "01/01/2026", "30/06/2026");
  roda(w);
  ASSERT_TRUE(paginas);
  const QString from = QStringLiteral(
      " from pedidos_manut a, tipo_manutencao b where a.emp_codigo = 1 and a.est_codigo = 1 and a.man_codigo = b.man_codigo "
      "and a.man_data between ? and ?");
  const QVariantList p{dia(2026, 1, 1), dia(2026, 6, 30)};
  const QStringList pdf = linhasPdf();
  EXPECT_EQ(valoresApos(pdf, "Total do Dia:"), somas("select sum(a.man_valor)" + from + " group by a.man_data order by a.man_data", p));
  EXPECT_EQ(valoresApos(pdf, "Total Geral:"), QList<double>{soma("select sum(a.man_valor)" + from, p)});
  EXPECT_GT(valoresApos(pdf, "Total do Dia:").size(), 3);

  // By salesperson, over the same months: one total per salesperson found in its register.
  auto* v = abre<frmvenRelManutVend>("frmvenRelManutVend");
  periodo(v, "01/01/2026", "30/06/2026");
  roda(v);
  ASSERT_TRUE(paginas);
  const QString porVendedor = from.left(from.indexOf(" where")) + ", pedidos c, colaboradores d" + from.mid(from.indexOf(" where")) +
                              " and c.emp_codigo = a.emp_codigo and c.est_codigo = a.est_codigo and c.ped_numero = a.ped_numero"
                              " and c.ped_compl = a.ped_compl and d.emp_codigo = c.emp_codigo and d.col_codigo = c.col_codigo";
  EXPECT_EQ(valoresApos(linhasPdf(), "Total do Vendedor:"),
            somas("select sum(a.man_valor)" + porVendedor + " group by c.col_codigo order by c.col_codigo", p));
}

TEST_P(RelatoriosManutencaoTest, SalespersonFilterInvoiceNumberAndSavedOption) {
  auto* w = abre<frmvenRelManutVend>("frmvenRelManutVend");
  ASSERT_EQ(w->cmbVendedor->itemText(0), "<todos os vendedores>");
  EXPECT_EQ(w->cmbVendedor->itemData(0).toInt(), 0);
  w->cmbVendedor->setCurrentIndex(w->cmbVendedor->findText("BRUNO LIMA"));
  w->optAnalitico->setChecked(true);
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, '02', 'GERAL', 'N')");
  periodo(w, "01/08/2026", "31/08/2026");
  roda(w);
  ASSERT_TRUE(paginas);
  const QStringList pdf = linhasPdf();
  EXPECT_EQ(toc(), QStringList{"2 - BRUNO LIMA"});
  EXPECT_EQ(valoresApos(pdf, "Total Geral:"), QList<double>{6});
  EXPECT_TRUE(pdf.join('\n').contains("89005")) << "the invoice number in Docto.";
  fecha(w);
  EXPECT_EQ(settings::GetSetting("Rezeza", "frmvenRelManutVend", "optAnalitico", "?"), "True");
  auto* outra = abre<frmvenRelManutVend>("frmvenRelManutVend");
  EXPECT_TRUE(outra->optAnalitico->isChecked());
  EXPECT_FALSE(outra->optSintetico->isChecked());

  // The period checks, with the window's title; equal dates pass.
  const struct {
    const char* ini;
    const char* fin;
    const char* mensagem;
  } erros[] = {{"", "01/08/2026", "Informe a data inicial."},
               {"01/08/2026", "", "Informe a data final."},
               {"02/08/2026", "01/08/2026", "A data final deve ser maior que a data inicial."}};
  for (const auto& e : erros) {
    periodo(outra, e.ini, e.fin);
    msgs().answer(1);
    roda(outra);
    esperaMensagem(QString::fromUtf8(e.mensagem), 64, "Relatório de Manutenção por Período");
  }
  EXPECT_EQ(previews, 1);
}

TEST_P(RelatoriosManutencaoTest, CancelledInvoicesAndOrdersGroupByDateAsTheRowsCome) {
  auto* nf = abre<JanelaCancelados>("frmvenRelNFCancel");
  ASSERT_TRUE(nf);
  EXPECT_EQ(nf->windowTitle(), "Relatório de Notas Fiscais Canceladas");
  periodo(nf, "01/08/2026", "31/08/2026");
  roda(nf);
  semMensagem();
  ASSERT_TRUE(paginas);
  QStringList pdf = linhasPdf();
  // Invoice order 101 (5th), 102 (3rd), 103 (5th): the 5th makes two groups.
  EXPECT_EQ(toc(), (QStringList{"05/08/2026", "03/08/2026", "05/08/2026"}));
  EXPECT_EQ(valoresApos(pdf, "Total do Dia:"), (QList<double>{50, 20, 30}));
  EXPECT_EQ(valoresApos(pdf, "Total Geral:"), QList<double>{100});
  const QString texto = pdf.join('\n');
  EXPECT_TRUE(texto.contains("Notas Fiscais Canceladas"));
  EXPECT_TRUE(texto.contains("Período entre 01/08/2026 e 31/08/2026"));
  EXPECT_TRUE(texto.contains("Motivo: ERRO DE DIGITACAO"));
  EXPECT_TRUE(texto.contains("C001 - CLIENTE 01"));
  EXPECT_FALSE(texto.contains("SEM CONDICAO"));
  EXPECT_FALSE(texto.contains("- CLIENTE 07"));
  EXPECT_TRUE(texto.contains("CLIENTE 07"));

  auto* ped = abre<JanelaCancelados>("frmvenRelPedidoCancel");
  periodo(ped, "01/08/2026", "31/08/2026");
  roda(ped);
  ASSERT_TRUE(paginas);
  pdf = linhasPdf();
  EXPECT_EQ(toc(), (QStringList{"02/08/2026", "03/08/2026"}));
  EXPECT_EQ(valoresApos(pdf, "Total do Dia:"), (QList<double>{23, 14}));
  EXPECT_TRUE(pdf.join('\n').contains("Pedidos Cancelados"));
  EXPECT_TRUE(pdf.join('\n').contains("Período entre 01/08/2026 e 31/08/2026"));
  EXPECT_EQ(pdf.join('\n').count("Data do Pedido:"), 2);

  // The sample's months against SQL, on both windows.
  const QVariantList p{dia(2026, 1, 1), dia(2026, 6, 30)};
  periodo(ped, "01/01/2026", "30/06/2026");
  roda(ped);
  const QString join = QStringLiteral(
      " from pedidos a, clifor b, cond_pagto c, nat_operacao d where a.cf_docto = b.cf_docto and a.emp_codigo = c.emp_codigo "
      "and a.cpr_num = c.cpr_num and a.emp_codigo = d.emp_codigo and a.ped_natoper = d.no_codigo and a.ped_nocomp = d.no_comp "
      "and a.emp_codigo = 1 and a.est_codigo = 1 and a.ped_status = 3 and a.ped_data between ? and ?");
  EXPECT_EQ(valoresApos(linhasPdf(), "Total do Dia:"),
            somas("select sum(a.ped_total)" + join + " group by a.ped_data order by a.ped_data", p));
  EXPECT_EQ(valoresApos(linhasPdf(), "Total Geral:"), QList<double>{soma("select sum(a.ped_total)" + join, p)});

  // A period without rows: the preview's refusal.
  periodo(nf, "01/01/2020", "31/01/2020");
  msgs().answer(1);
  roda(nf);
  esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
}

}  // namespace

VESK_DB_SUITE(RelatoriosManutencaoTest);
